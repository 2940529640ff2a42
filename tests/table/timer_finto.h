// The wheel's timer fired by hand, and one turn of the event loop that also
// runs the deletions it posted: what the table's tests drive the spin with.
#pragma once

#include "animazione_ruota.h"

#include <QCoreApplication>

namespace dq::prova {

class TimerFinto final : public Temporizzatore {
public:
    bool acceso = false;
    int intervallo = 0;
    int avvii = 0;
    void avvia(int ms) override {
        acceso = true;
        intervallo = ms;
        ++avvii;
    }
    void ferma() override { acceso = false; }
    bool attivo() const override { return acceso; }
};

inline void lascia() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace dq::prova
