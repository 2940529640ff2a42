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

}  // namespace dq::piattaforma
