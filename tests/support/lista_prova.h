// Checks on a report list as a player sees it.
#pragma once

#include <QScrollBar>
#include <QtTest>

#include "lista_report.h"

namespace dq::prova {

// A pop-up list of 8 rows or more inside `cornice`: whole rows only (at least
// three), a vertical bar and no horizontal one, the list inside its frame.
// Call through QVERIFY(...).
inline bool righe_intere(piattaforma::ListaReport *l, const QWidget *cornice) {
    if (!l->isVisible() || l->righe() == 0) return false;
    const int riga = l->visualItemRect(l->riga(0)).height();
    return riga > 0 && l->viewport()->height() % riga == 0 && l->viewport()->height() / riga >= 3 &&
           l->verticalScrollBar()->isVisible() && !l->horizontalScrollBar()->isVisible() &&
           l->geometry().right() < cornice->width() && l->geometry().bottom() < cornice->height();
}

}  // namespace dq::prova
