#include "disegno.h"

#include <QApplication>
#include <QEventLoop>

namespace dq::piattaforma {

namespace {
QPointer<QWidget> g_bloccata;
}

void blocca_aggiornamento(QWidget *finestra) {
    if (g_bloccata && g_bloccata != finestra) g_bloccata->setUpdatesEnabled(true);
    g_bloccata = finestra;
    if (finestra) finestra->setUpdatesEnabled(false);
}

void sblocca_aggiornamento() {
    if (g_bloccata) g_bloccata->setUpdatesEnabled(true);
    g_bloccata = nullptr;
}

QWidget *finestra_bloccata() { return g_bloccata; }

Clessidra::Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Clessidra::~Clessidra() { QApplication::restoreOverrideCursor(); }

void lascia_eventi() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace dq::piattaforma
