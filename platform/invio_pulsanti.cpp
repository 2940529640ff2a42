#include "invio_pulsanti.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace dq::piattaforma {

namespace {

bool tasto_invio(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

class FiltroInvio : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (tasto_invio(k)) {
                ultimo_rilascio_ = k->timestamp();
                tasto_rilasciato_ = k->key();
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (!tasto_invio(k)) return false;
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) return false;
        auto *b = qobject_cast<QPushButton *>(w);
        const bool dialogo = qobject_cast<QDialog *>(w->window()) != nullptr;
        if (!b && !dialogo) return false;
        // Held down, the key presses a button once: its repeats press no button
        // and answer no dialog, not even the box that the first press opened.
        if (ripetizione(k)) return true;
        if (!b || !b->isEnabled() || !b->isVisible()) return false;
        // A dialog's buttons (message boxes included) and a default button press
        // themselves on Enter.
        if (b->autoDefault() || b->isDefault() || dialogo) return false;
        b->click();
        return true;
    }

private:
    // Under X11 a held key repeats as a release and a press that carry the same
    // time stamp; Qt does not always mark such a press as a repeat. No hand
    // releases and presses a key again within one millisecond. Events made up
    // by the program carry no time stamp and are never taken for a repeat.
    bool ripetizione(const QKeyEvent *k) const {
        if (k->isAutoRepeat()) return true;
        return k->timestamp() != 0 && k->timestamp() == ultimo_rilascio_ && k->key() == tasto_rilasciato_;
    }

    quint64 ultimo_rilascio_ = 0;
    int tasto_rilasciato_ = 0;
};

}  // namespace

void installa_invio_pulsanti() {
    static QPointer<FiltroInvio> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroInvio(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace dq::piattaforma
