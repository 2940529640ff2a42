// The method panel beside the table ("Metodi Previsionali") as a computation:
// the three repeated-figure blocks and the leading-sector block over the spins
// drawn so far, and the blinking of the four blocks. The engines are background
// play's; the table shows only the stake and the play of each block.
#pragma once

#include "calcolo_gioco.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace dq {

// Spins the sector block needs before it scans (below it shows only "Attesa"
// on its stake label); a repeated-figure block needs kMinimoBouleChances.
inline constexpr int kMinimoBouleSestine = 1;

// The captions of one block; an empty optional leaves the caption as it is.
struct CaptionBlocco {
    std::optional<QString> puntata;  // under "Puntata": lblgioco(0), (1), (2), (4)
    std::optional<QString> gioco;    // under "Gioco":   lblgioco(6), (7), (8), (3)
};

struct PannelloTavolo {
    // Red/black, manque/passe, even/odd, leading sector.
    std::array<CaptionBlocco, 4> blocchi;
    // Whether the blinking is brought up to date (`controllo_previsioni`):
    // only a method that scanned does it.
    bool controllo_lampeggio = false;
};

// Runs the four methods after a spin or when a saved game is continued.
// `boules`: only the spins drawn so far (a replay passes those played, never
// the rest of its permanence). The sector stake is shown per number with the
// locale's decimal separator ("+1,666667" in Italian).
PannelloTavolo metodi_tavolo(std::span<const int> boules, const ImpostazioniMetodi &impostazioni,
                             const QLocale &locale = QLocale());

// The blinking of the four blocks: one 500 ms timer each, labels white and red
// in turn while the block proposes a bet. The window keeps its four timers
// running as `attivo` says and paints both labels of a block with `colore`.
class LampeggioTavolo {
public:
    static constexpr int kBlocchi = 4;
    static constexpr int kIntervalloMs = 500;
    // The labels' background: the system's window colour until the first tick.
    enum class Colore { Sistema, Bianco, Rosso };

    // After the methods: a block whose stake label shows anything but "Attesa"
    // blinks (its colour kept); the others stop, white.
    void controllo_previsioni(const std::array<QString, kBlocchi> &puntate);
    // One tick of a block's timer: exactly white turns red, anything else white.
    void scatto(int blocco);
    // The spin starts: each repeated-figure block that blinks stops, red, so its
    // proposal stays lit while the ball turns; the sector block goes on.
    void inizio_spin();
    // "&Nuova Partita": the four blocks stop, white.
    void nuova_partita();

    bool attivo(int blocco) const { return attivo_[std::size_t(blocco)]; }
    Colore colore(int blocco) const { return colore_[std::size_t(blocco)]; }

private:
    std::array<bool, kBlocchi> attivo_{};
    std::array<Colore, kBlocchi> colore_{Colore::Sistema, Colore::Sistema, Colore::Sistema,
                                         Colore::Sistema};
};

}  // namespace dq
