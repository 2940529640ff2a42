/*
 * Counts down each armed label's ticks, flipping its red state on every tick and asking for a
 * sound only on the first.
 */
#include "lampeggio.h"

namespace dq {

void Lampeggio::arma(int etichetta) {
    if (etichetta >= 0 && etichetta < kEtichette) contatori_[etichetta] = kScatti;
}

Lampeggio::Scatto Lampeggio::scatto(bool sestina_in_attesa) {
    if (sestina_in_attesa) segnale_sestina_ = true;
    Scatto s;
    for (int k = 0; k < kEtichette; ++k) {
        if (contatori_[k] <= 0) {
            rosso_[k] = false;
            s.rosso[k] = false;
            continue;
        }
        if (k < 3) {
            if (contatori_[k] == kScatti) s.suono[k] = Suono::Chance;
        } else if (segnale_sestina_) {
            if (contatori_[k] == kScatti) s.suono[k] = Suono::Sestina;
            segnale_sestina_ = false;
        }
        --contatori_[k];
        rosso_[k] = !rosso_[k];
        s.rosso[k] = rosso_[k];
    }
    return s;
}

}  // namespace dq
