// The two printouts of statistical research, described on a print surface: the
// statistics of the 24 chances (the permanence block and three tables) and one
// family of multiple chances as the multiple-chance window shows it (one table,
// or two side by side for the splits). They take the texts the windows show and
// compute nothing; the windows only gather the texts and call them.
//
// A table that does not fit on the page goes on over the next one, which
// repeats the page header, the table's title band and its headings: no row is
// lost on a paper shorter than the report.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "chances_stat.h"
#include "stampa.h"
#include "superficie_stampa.h"

namespace dq {

inline const QString kTitoloStatistiche = QStringLiteral("Ricerche Statistiche");
inline const QString kTitoloChanceMultiple = QStringLiteral("Ricerche Statistiche - Chance Mutiple");

struct StatisticheStampa {
    PermanenzaStampa permanenza;
    // Per chance (in the window's order): current delay, hits, historical delay.
    std::array<std::array<QString, 3>, kChances> valori;
};

struct FamigliaStampa {
    PermanenzaStampa permanenza;
    // Caption of the tab shown ("Sestine", "Cavalli", "Numeri Pieni", ...): the
    // table's title; it picks the row pitch and, for "Cavalli", two tables.
    QString famiglia;
    // The grid's member rows in the order shown: label, delay, hits, historical.
    QList<std::array<QString, 4>> righe;
};

// Row pitch of a family's table: 1.25 for "Numeri Pieni" and "Cavalli", else 1.5.
double passo_famiglia(const QString &famiglia);

// Both print nothing at all, not even the page header, when the permanence has
// no name (none chosen yet).
void stampa_statistiche(piattaforma::SuperficieStampa &s, const StatisticheStampa &st);
void stampa_famiglia(piattaforma::SuperficieStampa &s, const FamigliaStampa &f);

}  // namespace dq
