// The keyboard's mark: a ring of two lines, black outside and white inside, so
// that one of them stands out from whatever colour lies under it, in every
// skin. Controls that draw their own focus (the grids, the tab strip) draw it
// with `disegna_segno_fuoco`; the command buttons, check boxes and option
// buttons of every window wear it through `installa_segni_fuoco`.
#pragma once

#include <QRect>

class QPainter;
class QWidget;

namespace dq::piattaforma {

// Width of the ring as the focus filter lays it: two black lines and a white one.
inline constexpr int kLarghezzaSegnoFuoco = 3;

// Draws the ring along the inside of `r`: its black line `nero` pixels wide,
// its white line one.
void disegna_segno_fuoco(QPainter &p, const QRect &r, int nero = 1);

// Installs, once for the whole program, the ring on the command button, check
// box or option button that has the focus, wherever it lies and whatever its
// skin: a command button is ringed along the inside of its edge (the ring
// takes the place of the edge the skin draws); a check box or an option
// button, which has no edge of its own, is ringed just outside its box and its
// caption, so that neither is covered. The ring follows the control when it
// moves, and goes when the focus leaves it or the window loses it.
void installa_segni_fuoco();

// The ring of `controllo` drawn round `mostrato` instead: for a button that lies
// out of sight and stands for a panel the player sees (a chooser whose caption
// takes the key). `mostrato` is ringed along the inside of its edge.
void segna_fuoco_su(QWidget *controllo, QWidget *mostrato);

// The widget whose ring shows the focus of `w`: `w` itself, or the one given
// with `segna_fuoco_su`; null when `w` wears no ring.
QWidget *segnato_per(const QWidget *w);

// Where the ring for `w` lies, in the coordinates of the parent of
// `segnato_per(w)`; empty when `w` wears none.
QRect area_segno_fuoco(const QWidget *w);

}  // namespace dq::piattaforma
