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

// Drawing comes back and the window is drawn at once, whole. Waiting for the
// next pass of the event loop is not enough: letting events run while a window
// is frozen can leave its pending redraw forgotten, so that nothing is drawn
// again until a later input forces it.
void rilascia(QWidget *finestra) {
    finestra->setUpdatesEnabled(true);
    if (!finestra->isVisible()) return;
    mappa_mostrati(finestra);
    finestra->repaint();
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
