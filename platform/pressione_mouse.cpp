#include "pressione_mouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace dq::piattaforma {

namespace {

// Installed on the application for one double-click time; gone once it has
// dropped a second press and its release, or once a new press comes.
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
        if (tempo_.elapsed() > QApplication::doubleClickInterval() && !in_corso_) return fine(false);
        switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            in_corso_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            return in_corso_ ? fine(true) : false;
        case QEvent::MouseButtonPress:
            return fine(false);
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
