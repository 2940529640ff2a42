// Permanences made up in tests, and the rows of a grid as the player reads them.
#pragma once

#include <QStringList>

#include <vector>

#include "griglia.h"
#include "permanenza.h"

namespace dq::prova {

// The numbers as a permanence under the header `h`, spins numbered from 1.
inline Permanenza permanenza_numerata(const std::vector<int> &numeri,
                                      const IntestazionePerm &h = {"prova", "", "", ""}) {
    Permanenza p;
    p.intestazione = h;
    for (int n : numeri) p.righe.push_back({int(p.righe.size()) + 1, n});
    return p;
}

// Numbers with repeats, so that the delays of later spins depend on earlier ones.
inline std::vector<int> sequenza_ripetuta(int quante) {
    std::vector<int> v;
    for (int i = 1; i <= quante; ++i) v.push_back((i * 7) % 37 % 19);
    return v;
}

// Every cell of row `r`, left to right.
inline QStringList riga_griglia(Griglia *g, int r) {
    QStringList v;
    for (int c = 0; c < g->colonne(); ++c) v << g->testo(r, c);
    return v;
}

}  // namespace dq::prova
