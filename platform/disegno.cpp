#include "disegno.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

namespace dq::piattaforma {

namespace {

// Holds back the redraws of the frozen window. Its controls go on marking what
// changed, so that the release draws those areas only, in one pass.
class Trattenuta final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override {
        return e->type() == QEvent::UpdateRequest || e->type() == QEvent::UpdateLater;
    }
};

QPointer<QWidget> g_bloccata;
Trattenuta *trattenuta() {
    static Trattenuta t;
    return &t;
}

// Drawing comes back: what changed during the freeze is drawn at the next pass
// of the event loop. The window's own redraw request is sent again, as the one
// held back during the freeze would otherwise keep the window from asking anew.
void rilascia(QWidget *finestra) {
    finestra->removeEventFilter(trattenuta());
    if (!finestra->isVisible()) return;
    QCoreApplication::postEvent(finestra, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
}  // namespace

void blocca_aggiornamento(QWidget *finestra) {
    if (g_bloccata && g_bloccata != finestra) rilascia(g_bloccata);
    g_bloccata = finestra;
    if (finestra) finestra->installEventFilter(trattenuta());
}

void sblocca_aggiornamento() {
    QPointer<QWidget> finestra = g_bloccata;
    g_bloccata = nullptr;
    if (finestra) rilascia(finestra);
}

QWidget *finestra_bloccata() { return g_bloccata; }

Clessidra::Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Clessidra::~Clessidra() { QApplication::restoreOverrideCursor(); }

namespace {
int g_lascia_eventi = 0;  // lascia_eventi() calls under way
}  // namespace

void lascia_eventi() {
    ++g_lascia_eventi;
    struct Uscita {
        ~Uscita() { --g_lascia_eventi; }
    } uscita;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool eventi_annidati() {
    // The program's own loop is the first (QApplication::exec); a message
    // box, a wait for the printer or for a sound runs a second one.
    return g_lascia_eventi > 0 || QThread::currentThread()->loopLevel() > 1;
}

}  // namespace dq::piattaforma
