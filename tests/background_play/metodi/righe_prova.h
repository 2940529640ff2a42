// Back-test rows as short texts, "13 perso G1 c1 1 Nero", shared by the method tests.
#pragma once

#include <QStringList>
#include <vector>

#include "metodo_chances.h"

namespace dq::prova {

// One line per row that is not empty: spin, outcome, series, coup, amount, then
// what `ultimo` says of the row.
template <class Riga, class Ultimo>
QStringList righe_giocate(const std::vector<Riga> &righe, Ultimo ultimo) {
    QStringList testo;
    for (std::size_t j = 0; j < righe.size(); ++j) {
        const Riga &riga = righe[j];
        const char *esito = nullptr;
        switch (riga.esito) {
        case EsitoColpo::Nessuno: continue;
        case EsitoColpo::Perso: esito = "perso"; break;
        case EsitoColpo::Vinto: esito = "vinto"; break;
        case EsitoColpo::Concluso: esito = "concluso"; break;
        }
        testo << QStringLiteral("%1 %2 G%3 c%4 %5 %6")
                     .arg(j + 1)
                     .arg(QLatin1String(esito))
                     .arg(riga.serie)
                     .arg(riga.colpo)
                     .arg(riga.importo)
                     .arg(ultimo(riga));
    }
    return testo;
}

}  // namespace dq::prova
