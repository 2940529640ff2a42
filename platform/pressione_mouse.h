// A mouse press as the controls of the program take it.
#pragma once

#include <QEvent>

namespace dq::piattaforma {

// Qt delivers the second press of a double click as MouseButtonDblClick, not
// as a second MouseButtonPress. Every control that acts on a press (a number
// picture that enters its spin, a pressed look, a drag) takes both, so that a
// quick double click acts twice, as two presses do.
inline bool pressione_mouse(const QEvent *e) {
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

// A choice that closes its pop-up on the first click of a double click would
// leave the second press to whatever lay beneath (a button, pressed by a
// player who only meant to choose): within the system's double-click time,
// the second press of a double click (the press Qt marks as one, and the
// MouseButtonDblClick after it) and its release are dropped. A press not so
// marked is a new click and reaches its control.
void ignora_secondo_clic();

}  // namespace dq::piattaforma
