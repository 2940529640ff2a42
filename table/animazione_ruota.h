// The spin as the table window runs it, without the window: the ordered steps
// of the click; the wheel picture turning frame by frame on a 10 ms tick until,
// after passing its last frame twice, it stops on the drawn position; the spin
// button's three pictures; the sound files; the grid of the numbers drawn; and
// the ordered steps the window takes when the ball stops.
//
// The window owns one `GiroRuota` for its whole life (the frame shown carries
// over from one spin to the next) and gives it a `Temporizzatore`, a QTimer in
// the window and a hand-driven one in the tests.
#pragma once

#include "partita_tavolo.h"

#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

namespace dq {

inline constexpr int kFotogrammiRuota = 37;   // frame k shows wheel position k
inline constexpr int kIntervalloRuotaMs = 10;  // one frame per tick
inline constexpr int kGiriMinimi = 2;          // full turns before the ball may stop

// The spin button's pictures in "bnr": at rest, from the click, from the end of
// the first full turn.
inline const QString kPulsanteRiposo = QStringLiteral("gioca_b1.gif");
inline const QString kPulsantePremuto = QStringLiteral("gioca_b2.gif");
inline const QString kPulsanteGiro = QStringLiteral("gioca_b3.gif");

// The sound files in "sfx".
inline const QString kSuonoPallina = QStringLiteral("ball.wav");
inline const QString kSuonoRosso = QStringLiteral("red.wav");
inline const QString kSuonoNero = QStringLiteral("black.wav");
// "17.wav", then "red.wav" or "black.wav"; "0.wav" alone for zero.
std::vector<QString> suoni_numero(int numero);

// Ticks of a spin that starts on frame `da` and stops on position `a`:
// (37 - da) + 37 + a, from 38 (frame 36 to position 0) to 110 (0 to 36).
int scatti_spin(int da, int a);

// The frames, turns and stop of one spin; no timer of its own.
class AnimazioneRuota {
public:
    struct Scatto {
        int fotogramma = 0;
        bool giro_completo = false;  // the picture went back to its first frame
        bool fermata = false;        // the ball stopped: complete the spin
    };

    // Starts turning towards wheel position `posizione` (0..36) from the frame
    // shown now. False (nothing changes) out of range or while turning.
    bool avvia(int posizione);
    // One tick; a tick while at rest changes nothing.
    Scatto scatto();
    // Stops at once on the drawn position (the window closes during a spin).
    void ferma_subito();

    bool in_corso() const { return in_corso_; }
    int fotogramma() const { return fotogramma_; }
    int giri() const { return giri_; }
    int posizione() const { return posizione_; }

private:
    int fotogramma_ = 0;  // 0 in a new window; not reset between spins
    int giri_ = 0;
    int posizione_ = 0;
    bool in_corso_ = false;
};

// The timer of the animation: started with an interval, stopped, asked.
class Temporizzatore {
public:
    virtual ~Temporizzatore() = default;
    virtual void avvia(int intervallo_ms) = 0;
    virtual void ferma() = 0;
    virtual bool attivo() const = 0;
};

// The window's timer: a precise QTimer whose ticks go to `al_scatto`.
class TemporizzatoreQt final : public Temporizzatore {
public:
    TemporizzatoreQt();
    void al_scatto(std::function<void()> f) { scatto_ = std::move(f); }
    void avvia(int intervallo_ms) override { timer_.start(intervallo_ms); }
    void ferma() override { timer_.stop(); }
    bool attivo() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> scatto_;
};

// The animation on its timer. The window connects the timer's timeout to
// `scatto()` and hears back through the callbacks: each new frame (with the
// spin button's picture when it changes) and, once, the stop, after the timer
// has been stopped. A tick that arrives while the previous one is still being
// handled (a callback letting events run) is dropped, so ticks never overlap.
class GiroRuota {
public:
    struct Azioni {
        std::function<void(int fotogramma)> mostra_fotogramma;
        std::function<void(const QString &immagine)> pulsante;  // kPulsante...
        std::function<void(int posizione)> fermata;
    };

    GiroRuota(Temporizzatore &timer, Azioni azioni);

    // The click has drawn `posizione`: the button shows kPulsantePremuto and the
    // timer starts at 10 ms. False while a spin is turning.
    bool avvia(int posizione);
    // One timer tick.
    void scatto();
    // Brings a turning wheel to its stop at once (closing the window): the
    // frame jumps to the position and `fermata` runs as on the last tick.
    // False when nothing was turning.
    bool completa_subito();

    const AnimazioneRuota &animazione() const { return animazione_; }
    bool in_corso() const { return animazione_.in_corso(); }

private:
    void ferma_e_avvisa();

    Temporizzatore &timer_;
    Azioni azioni_;
    AnimazioneRuota animazione_;
    bool in_scatto_ = false;
};

// The grid of the numbers drawn (`MSFlexGrid1`) once spin `numero_boules`
// (1 or more) is in it; a continued game shows the figures of its last spin.
struct GrigliaEstratti {
    int righe = 21;                // 21 up to the 21st spin, then one per spin
    int riga = 0;                  // the row of the new number: spin n in row n - 1
    bool barra = false;            // the vertical scroll bar, from the 22nd spin
    int larghezza_colonna = 985;   // twips; 725 beside the scroll bar
    int riga_in_cima = 0;          // the top visible row: the new row less 19
};
GrigliaEstratti griglia_estratti(int numero_boules);
// Text colour of a number in the grid, as the design's BGR number: green
// (&HFF00) for 0, red (&HFF) for a red number, black (0) otherwise.
std::uint32_t colore_estratto(int numero);

// What the window does on a click of the spin button, after asking the model
// for the spin (`PartitaTavolo::inizia_spin`), in this order. The spin is drawn
// first, so a refused one (finished replay, 20000 spins, the permanence not
// written) only shows its message: no wheel turns and nothing is counted.
enum class PassoAvvio {
    NascondiMarcatore,  // the dolly marker goes
    Avviso,             // the refusal's message (`testo`), title kTitoloTavolo
    PulsanteRiposo,     // after a refusal the button stays at rest
    Etichette,          // the labels the draw changed ("Vincita Lorda" blank)
    Disabilita,         // the table window disabled until the ball stops
    FermaLampeggio,     // LampeggioTavolo::inizio_spin: proposals stay red
    SuonoPallina,       // the ball's loop (`testo`, only with "Audio")
    AvviaRuota,         // GiroRuota::avvia(posizione): pressed picture, timer on
};
struct PassoClic {
    PassoAvvio passo;
    QString testo;
    bool operator==(const PassoClic &) const = default;
};
std::vector<PassoClic> passi_avvio(const PartitaTavolo::Estrazione &estrazione, bool audio);

// What the window does when the ball stops, in this order. Regolamento is the
// model's `PartitaTavolo::completa_spin` (payout, exposure, bets kept or
// cleared, save; a failed save is shown and the game goes on).
enum class PassoCompletamento {
    Marcatore,      // the dolly marker on the winning number
    FermaPallina,   // the ball's loop stops (only with "Audio")
    Griglia,        // the grid of the numbers drawn, then "N. Boules"
    Regolamento,    // payout, exposure, kept bets, save; then the labels
    Metodi,         // the four live methods and their blinking
    Riposo,         // the spin button back to kPulsanteRiposo
    Abilita,        // the table window enabled again
    SuonoNumero,    // "n.wav" (only with "Audio")
    SuonoColore,    // "red.wav" / "black.wav" (only with "Audio", not for 0)
};

struct Passo {
    PassoCompletamento passo;
    QString suono;  // the sound file of SuonoNumero and SuonoColore
    bool operator==(const Passo &) const = default;
};

std::vector<Passo> passi_completamento(int numero, bool audio);

}  // namespace dq
