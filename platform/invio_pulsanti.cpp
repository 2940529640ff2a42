#include "invio_pulsanti.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace dq::piattaforma {

namespace {

class FiltroInvio : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        auto *b = qobject_cast<QPushButton *>(o);
        if (!b || !b->isEnabled() || !b->isVisible()) return false;
        // A dialog's buttons (message boxes included) and a default button press
        // themselves on Enter.
        if (b->autoDefault() || b->isDefault() || qobject_cast<QDialog *>(b->window())) return false;
        // Held down, the key presses the button once.
        if (!k->isAutoRepeat()) b->click();
        return true;
    }
};

}  // namespace

void installa_invio_pulsanti() {
    static QPointer<FiltroInvio> filtro;
    if (filtro || !qApp) return;
    filtro = new FiltroInvio(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace dq::piattaforma
