// The table window's own pictures, drawn at run time: the betting layout, the
// chips, the highlight of an area, and the title.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QSize>

namespace dq {

// The betting layout, 3915 x 7875 twips: the zero at the top, twelve rows of
// three numbers, the three columns at the foot, the dozens and the six simple
// chances in two strips on the left. Every bet area lies centred on the cell,
// line or crossing it bets on.
QPixmap disegno_tavolo();
// Where the layout centres the text of the number 0..36, in its pixels: the
// middle of a number's cell, and for the zero the middle of the part of its
// place under the arch.
QPointF centro_numero(int numero);
// The marker of the winning number sits this far (twips) below the centre of
// the number's text.
inline constexpr int kScostamentoMarcatore = 25;
// The marker of the winning number: a white ring outlined in black, wide
// enough to leave every number of the layout whole inside it.
QPixmap immagine_marcatore();
// A chip of 5, 25, 100 or 500 at the given size in pixels.
QPixmap immagine_fiche(int valore, QSize dimensione);
// The highlight of an area without a bet: a translucent yellow disc.
QPixmap immagine_evidenziata(QSize dimensione);
// The title picture over the table.
QPixmap immagine_titolo(QSize dimensione);

}  // namespace dq
