#include "disegno.h"

#include <QApplication>
#include <QEventLoop>

namespace dq::piattaforma {

namespace {
QPointer<QWidget> g_bloccata;

// A control shown while its window's drawing is frozen stays unmapped, and
// what the window would have painted while frozen (events let run inside the
// freeze) is lost: the control never appears. Maps what was shown, then the
// whole window is drawn once.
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

void sblocca(QWidget *w) {
    w->setUpdatesEnabled(true);
    if (!w->isVisible()) return;
    mappa_mostrati(w);
    w->repaint();
}
}  // namespace

void blocca_aggiornamento(QWidget *finestra) {
    if (g_bloccata && g_bloccata != finestra) sblocca(g_bloccata);
    g_bloccata = finestra;
    if (finestra) finestra->setUpdatesEnabled(false);
}

void sblocca_aggiornamento() {
    if (g_bloccata) sblocca(g_bloccata);
    g_bloccata = nullptr;
}

QWidget *finestra_bloccata() { return g_bloccata; }

Clessidra::Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Clessidra::~Clessidra() { QApplication::restoreOverrideCursor(); }

void lascia_eventi() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace dq::piattaforma
