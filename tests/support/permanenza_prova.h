// Permanences made up in tests.
#pragma once

#include <QList>

#include <vector>

#include "permanenza.h"

namespace dq::prova {

// The numbers (any list of int) as a permanence under the header `h`, spins
// numbered from 1.
template <class Numeri>
Permanenza permanenza_numerata(const Numeri &numeri, const IntestazionePerm &h = {"prova", "", "", ""}) {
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

// The numbers of the spins a permanence file holds, in order; none when it
// cannot be read.
inline QList<int> numeri_nel_file(const QString &percorso) {
    QList<int> v;
    if (const auto p = leggi_permanenza(percorso))
        for (const RigaBoule &r : p->righe) v << r.numero;
    return v;
}

}  // namespace dq::prova
