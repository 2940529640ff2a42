// The printed tabulation of a back-test, described on a print surface: the
// titles, the summary of the totals, a box with the first four rows of the wins
// list and the per-spin table, which goes on over as many pages as it needs,
// each with the page header, the titles and the column headings again. It
// prints the texts the window shows and computes nothing.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "analisi_metodo.h"
#include "superficie_stampa.h"

namespace dq {

struct TabulatoStampa {
    QString permanenza;        // the permanence chosen
    QString titolo;            // the method's title
    QString boules_totali, serie, utile, esposizione;
    QString didascalia_utile = QStringLiteral("Utile nella Permanenza");
    // Coup label, count and percentage of the wins list's rows, in list order;
    // the box prints the first four.
    QList<std::array<QString, 3>> esiti;
    // The spin table: its number of rows and the texts of row i (from 0), asked
    // for row by row as the table is printed.
    int righe = 0;
    std::function<RigaTabulato(int)> riga;
};

// Geometry of the spin table: its width, the row pitch, and the centres of its
// four columns from its left edge.
inline constexpr double kLarghezzaTabulato = 64;
inline constexpr double kPassoRigaTabulato = 1.125;
inline constexpr std::array<double, 4> kCentriTabulato = {5, 18, 36, 55};
inline constexpr int kRigheRiquadroEsiti = 4;

// Every page of the tabulation.
void stampa_tabulato(piattaforma::SuperficieStampa &s, const TabulatoStampa &t);

// Page break of the tabulation: ends the page, starts the next with the page
// header, its number, the titles and the headings of the spin table; y becomes
// the top of the table's first row slot less one pitch (the table's Y).
void nuova_pagina(piattaforma::SuperficieStampa &s, const TabulatoStampa &t, double &y);

}  // namespace dq
