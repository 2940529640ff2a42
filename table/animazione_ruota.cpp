/*
 * Runs one spin of the wheel picture and lists what the table window does around it.
 * AnimazioneRuota counts frames and full turns on each tick and flags the stop. GiroRuota wraps it
 * with a Temporizzatore, drops overlapping ticks, and reports frames, button pictures and the stop
 * through its Azioni callbacks. The free functions turn a draw or a stopped ball into ordered step
 * lists, sound file names and grid layout figures that the window then acts on.
 */
#include "animazione_ruota.h"

#include "modello_roulette.h"

namespace dq {

std::vector<QString> suoni_numero(int numero) {
    // Outside 0..36 there is no sound at all, so passi_completamento adds no sound steps for such
    // a number.
    if (numero < 0 || numero >= kNumeri) return {};
    std::vector<QString> v{QString::number(numero) + QStringLiteral(".wav")};
    // Zero gets no colour file.
    if (numero != 0) v.push_back(numero_rosso(numero) ? kSuonoRosso : kSuonoNero);
    return v;
}

// This matches scatto(): 37 - da ticks reach the first wrap, 37 more reach the second (the two
// turns of kGiriMinimi), then a ticks reach the stop. For example, da 5 and a 20 give 32 + 37 + 20
// = 89.
int scatti_spin(int da, int a) { return (kFotogrammiRuota - da) + kFotogrammiRuota + a; }

bool AnimazioneRuota::avvia(int posizione) {
    // The turn count restarts but the frame is kept, so the spin begins from the picture last
    // shown.
    if (in_corso_ || posizione < 0 || posizione >= kFotogrammiRuota) return false;
    posizione_ = posizione;
    giri_ = 0;
    in_corso_ = true;
    return true;
}

AnimazioneRuota::Scatto AnimazioneRuota::scatto() {
    Scatto s;
    s.fotogramma = fotogramma_;
    if (!in_corso_) return s;
    // The frame advances first, so the returned frame is the new one; passing frame 36 wraps to 0
    // and counts a turn.
    if (++fotogramma_ == kFotogrammiRuota) {
        fotogramma_ = 0;
        ++giri_;
        s.giro_completo = true;
    }
    s.fotogramma = fotogramma_;
    // The stop needs two wraps, so the position is passed over during the first turns. With
    // position 0 the stop falls on the same tick as the second wrap, with both flags set.
    if (fotogramma_ == posizione_ && giri_ >= kGiriMinimi) {
        s.fermata = true;
        in_corso_ = false;
        giri_ = 0;
    }
    return s;
}

void AnimazioneRuota::ferma_subito() {
    // At rest it does nothing, so a second call, or a call after the last tick, leaves the frame
    // alone.
    if (!in_corso_) return;
    fotogramma_ = posizione_;
    giri_ = 0;
    in_corso_ = false;
}

TemporizzatoreQt::TemporizzatoreQt() {
    // Asks Qt for millisecond accuracy at the 10 ms frame interval.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Ticks that arrive before al_scatto has set a function are dropped.
        if (scatto_) scatto_();
    });
}

GiroRuota::GiroRuota(Temporizzatore &timer, Azioni azioni)
    : timer_(timer), azioni_(std::move(azioni)) {}

bool GiroRuota::avvia(int posizione) {
    if (!animazione_.avvia(posizione)) return false;
    // The animation is checked first, so a refused start changes neither the button nor the timer.
    if (azioni_.pulsante) azioni_.pulsante(kPulsantePremuto);
    timer_.avvia(kIntervalloRuotaMs);
    return true;
}

void GiroRuota::ferma_e_avvisa() {
    // The timer is stopped before fermata runs, so the window handles the stop with the timer
    // already off.
    timer_.ferma();
    if (azioni_.fermata) azioni_.fermata(animazione_.posizione());
}

void GiroRuota::scatto() {
    // A tick is dropped while the previous one is still inside its callbacks, or when no spin is
    // turning, such as a timeout queued before the stop.
    if (in_scatto_ || !animazione_.in_corso()) return;
    in_scatto_ = true;
    const auto s = animazione_.scatto();
    if (azioni_.mostra_fotogramma) azioni_.mostra_fotogramma(s.fotogramma);
    // The button is sent kPulsanteGiro at every wrap, not only the first one.
    if (s.giro_completo && azioni_.pulsante) azioni_.pulsante(kPulsanteGiro);
    if (s.fermata) ferma_e_avvisa();
    in_scatto_ = false;
}

bool GiroRuota::completa_subito() {
    if (!animazione_.in_corso()) return false;
    // ferma_subito moves the frame to the drawn position. That frame is shown, then the same stop
    // path as a last tick follows.
    animazione_.ferma_subito();
    if (azioni_.mostra_fotogramma) azioni_.mostra_fotogramma(animazione_.fotogramma());
    ferma_e_avvisa();
    return true;
}

GrigliaEstratti griglia_estratti(int numero_boules) {
    GrigliaEstratti g;
    // Counts below 1 are read as the first spin.
    const int n = qMax(1, numero_boules);
    g.righe = qMax(21, n);
    g.riga = n - 1;
    // Spin 25 gives 25 rows, the new number in row 24, the scroll bar, the narrower column and row
    // 5 at the top. Spin 21 keeps 21 rows, row 20 and no bar.
    g.barra = n >= 22;
    if (g.barra) {
        g.larghezza_colonna = 725;
        g.riga_in_cima = g.riga - 19;
    }
    return g;
}

std::uint32_t colore_estratto(int numero) {
    // In the BGR layout 0xFF00 is the green byte and 0xFF the red one.
    if (numero == 0) return 0xFF00;
    return numero_rosso(numero) ? 0xFF : 0;
}

std::vector<PassoClic> passi_avvio(const PartitaTavolo::Estrazione &e, bool audio) {
    using P = PassoAvvio;
    using E = PartitaTavolo::EsitoEstrazione;
    switch (e.esito) {
    // With no draw ready, the click does nothing.
    case E::NonPronta:
        return {};
    case E::Completata:
    case E::Limite:
    case E::FileNonScritto:
        // A refusal shows its message and leaves the button at rest; the wheel is not started.
        return {{P::NascondiMarcatore, {}}, {P::Avviso, e.messaggio}, {P::PulsanteRiposo, {}}};
    case E::Estratta:
        break;
    }
    std::vector<PassoClic> v{
        {P::NascondiMarcatore, {}}, {P::Etichette, {}}, {P::Disabilita, {}}, {P::FermaLampeggio, {}}};
    // Only the ball sound depends on audio; the wheel is started either way, as the last step.
    if (audio) v.push_back({P::SuonoPallina, kSuonoPallina});
    v.push_back({P::AvviaRuota, {}});
    return v;
}

std::vector<Passo> passi_completamento(int numero, bool audio) {
    using P = PassoCompletamento;
    // The marker comes first. Without audio the list is the marker and five fixed steps; with
    // audio the ball sound stops second and the number sounds come last.
    std::vector<Passo> v{{P::Marcatore, {}}};
    if (audio) v.push_back({P::FermaPallina, {}});
    for (P p : {P::Griglia, P::Regolamento, P::Metodi, P::Riposo, P::Abilita}) v.push_back({p, {}});
    if (audio) {
        const auto suoni = suoni_numero(numero);
        // The first file is the number's; a second file, if any, is the colour's.
        for (std::size_t i = 0; i < suoni.size(); ++i)
            v.push_back({i == 0 ? P::SuonoNumero : P::SuonoColore, suoni[i]});
    }
    return v;
}

}  // namespace dq
