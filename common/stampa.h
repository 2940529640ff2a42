// Shared printing routines: the page header every report opens its pages with,
// a title centred on the page, a text centred on a column, the page number at
// the foot of the page and the ruled block of the permanence's header. They keep
// nothing between calls: they work on the surface's drawing state and the
// reports rely on the state they leave behind.
#pragma once

#include <QString>

#include "superficie_stampa.h"

namespace dq {

// Sets the surface up for a page (fill solid white, Courier New 10 bold, line
// width 4), draws the title box with "Durireva Quintaro 2015" and leaves the
// position at the report's first line: x = 0, two 14-point lines below 9h - 4
// (h the 10-point line height), in Courier New 14 bold.
void stampa_intestazione(piattaforma::SuperficieStampa &s);

// Writes the text centred on the page width at the current height in the given
// size, ends the line, then gives the font its previous size back, rounded to a
// whole number of points. Weight and font name stay.
void stampa_titolo(piattaforma::SuperficieStampa &s, const QString &testo, int dimensione);

// Writes the text centred on x with its top at y, in the given size and weight,
// and ends the line; size and weight stay set. An empty text only moves down.
void stampa_testo(piattaforma::SuperficieStampa &s, const QString &testo, double x, int dimensione,
                  bool grassetto, double y);

// "Pagina n. " and the page number, centred two lines above the foot of the
// page, in the current font; the current height is kept.
void stampa_numero_pagina(piattaforma::SuperficieStampa &s);

// The header fields of a permanence as a report prints them.
struct PermanenzaStampa {
    QString nome, casino, tavolo, data, boules;
};

// Two ruled boxes side by side with the permanence's header, the top at y0:
// on the left "Permanenza" and "Casinò di" with the name and the casino, on the
// right "Data", "Tavolo" and "N. Boules" with the date, the table and the spin
// count. Thick lines; labels 11 points, values 12 points bold, which stays set.
void stampa_blocco_permanenza(piattaforma::SuperficieStampa &s, const PermanenzaStampa &p, double y0);

}  // namespace dq
