#include "disegno.h"

#include <QApplication>
#include <QEventLoop>

namespace dq::piattaforma {

namespace {
QPointer<QWidget> g_bloccata;

// A control shown while its window's drawing is frozen stays unmapped: it is
// mapped here, so that it appears.
void mappa_mostrati(QWidget *w) {
    for (QObject *o : w->children()) {
        auto *figlio = qobject_cast<QWidget *>(o);
        if (!figlio || figlio->isWindow() || figlio->isHidden()) continue;
        if (!figlio->testAttribute(Qt::WA_Mapped)) {
            figlio->setAttribute(Qt::WA_Mapped);
            figlio->update();
        }
        mappa_mostrati(figlio);
    }
}

// Drawing comes back: the window is marked for drawing whole, which the next
// pass of the event loop does in one go (several freezes in a row cost one
// drawing, not one each). Controls shown during the freeze are mapped first.
void rilascia(QWidget *finestra) {
    finestra->setUpdatesEnabled(true);
    if (!finestra->isVisible()) return;
    mappa_mostrati(finestra);
    finestra->update();
    QCoreApplication::postEvent(finestra, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
}  // namespace

void blocca_aggiornamento(QWidget *finestra) {
    if (g_bloccata && g_bloccata != finestra) rilascia(g_bloccata);
    g_bloccata = finestra;
    if (finestra) finestra->setUpdatesEnabled(false);
}

void sblocca_aggiornamento() {
    QPointer<QWidget> finestra = g_bloccata;
    g_bloccata = nullptr;
    if (finestra) rilascia(finestra);
}

QWidget *finestra_bloccata() { return g_bloccata; }

Clessidra::Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Clessidra::~Clessidra() { QApplication::restoreOverrideCursor(); }

void lascia_eventi() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace dq::piattaforma
