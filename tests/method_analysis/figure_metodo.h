// Spin lists the method-analysis tests build their cases on.
#pragma once

#include <QList>

namespace dq::prova {

// A figure on red/black (R R N R N N twice): the series bets Nero, Nero, Rosso,
// Nero, Rosso, Rosso.
inline const QList<int> kFigura = {1, 3, 2, 5, 4, 6, 7, 9, 8, 12, 10, 11};

// Sector 1 leads sector 2 by 9 hits to 7 and stays away for five counted spins:
// with the setting 5 a series on "2,4,15,19,21,32" starts after spin 21.
inline QList<int> kInnesco() {
    QList<int> b;
    for (int k = 0; k < 7; ++k) b << 2 << 6;
    b << 2 << 2 << 8 << 9 << 1 << 3 << 8;
    return b;
}

}  // namespace dq::prova
