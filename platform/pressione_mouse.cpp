#include "pressione_mouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>

namespace dq::piattaforma {

namespace {

// Installed on the application for one double-click time. A double click
// reaches the application as press, release, a second press that Qt marks as
// the start of a double click (Qt::MouseEventCreatedDoubleClick), the
// MouseButtonDblClick it makes of it, and the release: the marked press, the
// double click and that release are dropped, and the filter goes with the
// release. A press without the mark is a new click: it passes and the filter
// goes, as it does once the double-click time is over.
class SecondoClic final : public QObject {
public:
    explicit SecondoClic(QObject *app) : QObject(app) {
        tempo_.start();
        app->installEventFilter(this);
    }

    bool finito() const { return finito_; }
    // A new choice: the double-click time starts again.
    void riavvia() {
        tempo_.restart();
        in_corso_ = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (finito_) return false;
        if (tempo_.elapsed() > QApplication::doubleClickInterval() && !in_corso_) return fine(false);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (!(static_cast<const QMouseEvent *>(e)->flags() & Qt::MouseEventCreatedDoubleClick)) return fine(false);
            in_corso_ = true;
            return true;
        case QEvent::MouseButtonDblClick:
            in_corso_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            return in_corso_ ? fine(true) : false;
        default:
            return false;
        }
    }

private:
    bool fine(bool mangiato) {
        if (!finito_) {
            finito_ = true;
            deleteLater();
        }
        return mangiato;
    }
    QElapsedTimer tempo_;
    bool in_corso_ = false;
    bool finito_ = false;
};

QPointer<SecondoClic> g_attivo;

}  // namespace

void ignora_secondo_clic() {
    auto *app = QCoreApplication::instance();
    if (!app) return;
    if (g_attivo && !g_attivo->finito())
        g_attivo->riavvia();
    else
        g_attivo = new SecondoClic(app);
}

}  // namespace dq::piattaforma
