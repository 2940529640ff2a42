/*
 * Gives the steady clock: the replacement installed with imposta when one is set, else one
 * QElapsedTimer started on the first call to cronometro().
 */
#include "cronometro.h"

#include <QElapsedTimer>

namespace dq::piattaforma {

namespace {

class CronometroReale final : public Cronometro {
public:
    CronometroReale() { tempo_.start(); }
    qint64 ms() override { return tempo_.elapsed(); }

private:
    QElapsedTimer tempo_;
};

Cronometro *g_cronometro = nullptr;

}  // namespace

Cronometro &cronometro() {
    static CronometroReale reale;
    return g_cronometro ? *g_cronometro : reale;
}

void imposta(Cronometro *c) { g_cronometro = c; }

}  // namespace dq::piattaforma
