// The rows of a grid as the player reads them.
#pragma once

#include <QStringList>

#include "griglia.h"

namespace dq::prova {

// Every cell of row `r`, left to right.
inline QStringList riga_griglia(piattaforma::Griglia *g, int r) {
    QStringList v;
    for (int c = 0; c < g->colonne(); ++c) v << g->testo(r, c);
    return v;
}

}  // namespace dq::prova
