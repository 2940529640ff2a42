#include "gesti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>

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

// Sees every event the application delivers, before its receiver does, and
// notes when the last gesture came. It lives as long as the application.
class Osservatore final : public QObject {
public:
    explicit Osservatore(QObject *app) : QObject(app), ultimo_(cronometro().ms()) {
        app->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override {
        if (gesto(e)) ultimo_ = cronometro().ms();
        return false;
    }
    qint64 ultimo() const { return ultimo_; }
    // Now; or, for another clock, the following begins again on it.
    void nota() { ultimo_ = cronometro().ms(); }

private:
    qint64 ultimo_;
};

QPointer<Osservatore> g_osservatore;

}  // namespace

Cronometro &cronometro() {
    static CronometroReale reale;
    return g_cronometro ? *g_cronometro : reale;
}

void imposta(Cronometro *c) {
    g_cronometro = c;
    if (g_osservatore) g_osservatore->nota();
}

bool gesto(const QEvent *e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void segui_gesti() {
    if (!g_osservatore && QCoreApplication::instance()) g_osservatore = new Osservatore(QCoreApplication::instance());
}

void nota_gesto() {
    segui_gesti();
    if (g_osservatore) g_osservatore->nota();
}

qint64 ms_dall_ultimo_gesto() {
    segui_gesti();
    if (!g_osservatore) return 0;
    return cronometro().ms() - g_osservatore->ultimo();
}

}  // namespace dq::piattaforma
