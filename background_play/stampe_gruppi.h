// The two printouts of background play, described on a print surface: the spin
// table as the window shows it (the page of spins on screen, with the permanence
// header and the delay summary) and the detail of one group (its panel and the
// table of the delays it ended). They take the texts the window shows and
// compute nothing; the window only gathers the texts and calls them.
#pragma once

#include <QList>
#include <QStringList>
#include <array>

#include "stampa.h"
#include "superficie_stampa.h"

namespace dq {

struct TabellaBouleStampa {
    PermanenzaStampa permanenza;
    // Row 0: the group codes; then one row per spin of the page (at most 10),
    // one text per column. In the columns after the first three a non-empty
    // text (a delay or a dot) prints as a dot.
    QList<QStringList> righe;
    // Current and historical delays of the groups, and the two rows' names.
    std::array<QStringList, 2> riepilogo;
    std::array<QString, 2> etichette_riepilogo{QStringLiteral("RA"), QStringLiteral("RS")};
};

struct DettaglioStampa {
    PermanenzaStampa permanenza;
    // Name of the group, hits, current and historical delay, as shown.
    QString tipologia, frequenza, ritardo_attuale, ritardo_storico;
    // Delay, how many times it ended, percentage: in the order the list shows.
    QList<std::array<QString, 3>> righe;
};

// Layout of the spin table: column pitch, row pitch, and the left edge of a
// table of `colonne` columns on a page `larghezza_pagina` wide. The table is
// centred; where the summary's row names would fall past the right edge it
// moves left just enough, never past the left edge.
inline constexpr double kPassoColonna = 3.75;
inline constexpr double kPassoRiga = 1.125;
double sinistra_tabella(double larghezza_pagina, int colonne);

// Every page of the spin table: the first one with the page header, its number,
// the permanence boxes, the table and (on the page where the rows end) the
// summary; continuation pages repeat the header, the number and the code row.
void stampa_tabella_boule(piattaforma::SuperficieStampa &s, const TabellaBouleStampa &t);
// The dot of a cell whose text would be centred on x with its top at y.
void centro(piattaforma::SuperficieStampa &s, double x, double y);

// The detail of one group; the delay table goes on over as many pages as it
// needs, each with the page header, its number and the table's headings.
void stampa_dettaglio(piattaforma::SuperficieStampa &s, const DettaglioStampa &d);

}  // namespace dq
