// Blinking of the four play labels of the predictions panel (red/black,
// manque/passe, even/odd, sector) and the beeps that go with it. A label that
// changes to a bet is armed for five ticks of the panel's timer: it beeps on the
// first one and turns red, normal, red, normal, red, then normal again. The sector
// label beeps only on the first proposal after a tick that found it waiting.
#pragma once

#include <array>

namespace dq {

class Lampeggio {
public:
    static constexpr int kEtichette = 4;
    static constexpr int kScatti = 5;

    // Which sound a tick asks for, per label.
    enum class Suono { Nessuno, Chance, Sestina };

    struct Scatto {
        std::array<bool, kEtichette> rosso{};
        std::array<Suono, kEtichette> suono{};
    };

    // A play label changed its caption to a bet.
    void arma(int etichetta);
    // One timer tick; `sestina_in_attesa` when the sector label shows no play.
    Scatto scatto(bool sestina_in_attesa);

    int contatore(int etichetta) const { return contatori_[etichetta]; }
    bool rosso(int etichetta) const { return rosso_[etichetta]; }
    bool segnale_sestina() const { return segnale_sestina_; }

private:
    std::array<int, kEtichette> contatori_{};
    std::array<bool, kEtichette> rosso_{};
    bool segnale_sestina_ = true;  // the window has just been opened
};

}  // namespace dq
