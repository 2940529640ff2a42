/*
 * Runs one spin of the table. clic asks the game for a spin and walks the start steps from
 * passi_avvio, disabling the window and starting the wheel. Each timer tick moves GiroRuota, whose
 * callbacks send out the wheel's frame, change the button picture and, when the ball stops, call
 * completa. completa walks the completion steps, settling and saving through the game. While it
 * runs (in_regolamento_), the frame's close is held back by the event filter and closes passed to
 * rinvia are kept; both are replayed from the event loop once it ends. chiudi_spin settles a spin
 * at once for a closing window.
 */
#include "giro_tavolo.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "modello_roulette.h"
#include "partita_tavolo.h"
#include "percorsi.h"
#include "servizi.h"
#include "servizi_cornice.h"

namespace dq {

using namespace piattaforma;

// The three callbacks handed to GiroRuota are, in order, the new frame (its index picks the
// picture in fotogrammi_), the new button picture and the ball's stop.
GiroTavolo::GiroTavolo(QWidget &finestra, PartitaTavolo &partita, std::function<Scelte()> scelte, int lato,
                       const QColor &sfondo)
    : QObject(&finestra),
      finestra_(finestra),
      partita_(partita),
      scelte_(std::move(scelte)),
      giro_(timer_ruota_, {[this](int f) { emit ruota_cambiata(fotogrammi_[f]); },
                           [this](const QString &immagine) { mostra_pulsante(immagine); },
                           [this](int) { completa(); }}),
      fotogrammi_(lato, sfondo) {
    // The forwarding timer must have a target before the wheel can start; by default it is the Qt
    // timer, each of whose firings runs one tick.
    timer_ruota_.uso = &timer_qt_;
    timer_qt_.al_scatto([this] { scatto(); });
}

void GiroTavolo::usa_temporizzatore(Temporizzatore *timer) {
    // The timer is only swapped while no wheel turns, so a running animation keeps the timer it
    // started; a null timer goes back to the Qt one.
    if (giro_.in_corso()) return;
    timer_ruota_.uso = timer ? timer : &timer_qt_;
}

void GiroTavolo::mostra_pulsante(const QString &immagine) {
    immagine_pulsante_ = immagine;
    // The pictures laid beside the program, or the same painting when they are missing.
    QImage img(cartella_programma() + QStringLiteral("bnr/") + immagine);
    // When the file under bnr/ is missing or unreadable the button is painted instead:
    // kPulsantePremuto maps to state 2, kPulsanteGiro to 3, any other name to 1.
    if (img.isNull()) {
        const int stato = immagine == kPulsantePremuto ? 2 : (immagine == kPulsanteGiro ? 3 : 1);
        img = pulsante_spin(stato);
    }
    emit pulsante_cambiato(img);
}

void GiroTavolo::clic() {
    // A click is ignored while the wheel turns, the game still holds an open spin, or a completion
    // is settling.
    if (giro_.in_corso() || partita_.spin_in_corso() || in_regolamento_) return;
    // The number is drawn uniformly over 0..kNumeri-1; inizia_spin judges the spin and passi_avvio
    // turns that result into the steps run below.
    const auto estrazione = partita_.inizia_spin([] { return casuale().intero(0, kNumeri - 1); });
    for (const PassoClic &p : passi_avvio(estrazione, scelte_().audio)) {
        switch (p.passo) {
        case PassoAvvio::NascondiMarcatore:
            emit spin_estratto();
            break;
        case PassoAvvio::Avviso:
            messaggi().avviso(&finestra_, p.testo, kTitoloTavolo);
            break;
        case PassoAvvio::PulsanteRiposo:
            mostra_pulsante(kPulsanteRiposo);
            break;
        case PassoAvvio::Etichette:
            emit vincita_azzerata();
            break;
        case PassoAvvio::Disabilita:
            // The focused control is remembered only if it lies inside this window, so giving the
            // focus back never moves it to another window.
            fuoco_prima_spin_ =
                finestra_.isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
            finestra_.setEnabled(false);
            break;
        case PassoAvvio::FermaLampeggio:
            emit lampeggio_fermato();
            break;
        case PassoAvvio::SuonoPallina:
            suoni().suona_in_ciclo(percorso_sfx() + p.testo);
            break;
        case PassoAvvio::AvviaRuota:
            giro_.avvia(estrazione.posizione);
            break;
        }
    }
}

// The ball has stopped: the steps of the completion, in their order.
void GiroTavolo::completa() {
    // chiudi_spin runs completa_subito with in_chiusura_ set; the stop callback lands here and is
    // sent back to chiudi_spin, so none of the normal steps, sounds or messages run.
    if (in_chiusura_) {
        chiudi_spin();
        return;
    }
    // A repeated stop callback, an empty permanence or a settlement already under way leaves
    // nothing to do, so a spin is never settled twice here.
    if (!partita_.spin_in_corso() || partita_.boule().empty() || in_regolamento_) return;
    const int n = partita_.boule().back();
    // The sounds at the end wait in a loop of their own with the window enabled:
    // a close asked meanwhile is done once this has returned (the wheel's tick
    // that called it is still on the stack).
    in_regolamento_ = true;
    // The frame is watched only for the length of the completion; eventFilter holds back its
    // close.
    cornice_ = finestra_cornice();
    if (cornice_) cornice_->installEventFilter(this);
    for (const Passo &p : passi_completamento(n, scelte_().audio)) {
        switch (p.passo) {
        case PassoCompletamento::Marcatore:
            emit marcatore(n);
            break;
        case PassoCompletamento::FermaPallina:
            suoni().ferma_ciclo();
            break;
        case PassoCompletamento::Griglia:
            emit estratto(n);
            break;
        case PassoCompletamento::Regolamento: {
            // The "Mantieni" choice is read at this moment, not at the click.
            const auto c = partita_.completa_spin(scelte_().mantieni);
            emit regolato();
            // The game goes on; the next save tries again.
            if (!c.salvata) messaggi().avviso(&finestra_, c.errore, kTitoloTavolo);
            break;
        }
        case PassoCompletamento::Metodi:
            emit metodi();
            break;
        case PassoCompletamento::Riposo:
            mostra_pulsante(kPulsanteRiposo);
            break;
        case PassoCompletamento::Abilita:
            finestra_.setEnabled(true);
            // The focus goes back only to a control that still exists and can take it.
            if (fuoco_prima_spin_ && fuoco_prima_spin_->isVisible() && fuoco_prima_spin_->isEnabled())
                fuoco_prima_spin_->setFocus(Qt::OtherFocusReason);
            break;
        case PassoCompletamento::SuonoNumero:
        case PassoCompletamento::SuonoColore:
            suoni().suona(percorso_sfx() + p.suono, true);
            break;
        }
    }
    in_regolamento_ = false;
    // Clearing cornice_ first stops the filter holding closes back. A held close of the frame wins
    // over a kept close; either runs on a zero-delay timer, after the wheel's tick that led here
    // has returned.
    QPointer<QWidget> cornice = std::exchange(cornice_, nullptr);
    if (cornice) cornice->removeEventFilter(this);
    if (std::exchange(cornice_da_chiudere_, false) && cornice)
        QTimer::singleShot(0, cornice, [cornice] { cornice->close(); });
    else if (chiusura_rinviata_)
        QTimer::singleShot(0, this, &GiroTavolo::esegui_chiusura_rinviata);
}

bool GiroTavolo::rinvia(Chiusura chiusura, bool prevale) {
    if (!in_regolamento_) return false;
    // The first kept close stays unless the new one prevails: Comando kept, then Finestra without
    // prevale, leaves Comando.
    if (prevale || !chiusura_rinviata_) chiusura_rinviata_ = chiusura;
    return true;
}

void GiroTavolo::esegui_chiusura_rinviata() {
    // The kept close is taken and cleared in one step, so it runs at most once.
    const auto c = std::exchange(chiusura_rinviata_, std::nullopt);
    if (c == Chiusura::Comando)
        emit chiusura_comando();
    else if (c == Chiusura::Finestra)
        emit chiusura_finestra();
}

void GiroTavolo::chiudi_spin() {
    // The in_chiusura_ guard also stops a second entry while completa_subito calls back.
    if (giro_.in_corso() && !in_chiusura_) {
        in_chiusura_ = true;
        giro_.completa_subito();  // calls back here through completa
        in_chiusura_ = false;
    }
    // An open spin is settled here whether or not the wheel was still turning, with the ball's
    // loop sound stopped; the message has no parent because the window is closing.
    if (!partita_.spin_in_corso()) return;
    suoni().ferma_ciclo();
    const auto c = partita_.completa_spin(scelte_().mantieni);
    if (!c.salvata) messaggi().avviso(nullptr, c.errore, kTitoloTavolo);
}

bool GiroTavolo::eventFilter(QObject *o, QEvent *e) {
    // Only a close of the watched frame during a completion is swallowed; it is remembered for the
    // end of the completion.
    if (e->type() == QEvent::Close && in_regolamento_ && cornice_ && o == cornice_) {
        e->ignore();
        cornice_da_chiudere_ = true;
        return true;
    }
    return QObject::eventFilter(o, e);
}

}  // namespace dq
