// Enter on a focused command button presses it, in every window of the program.
// Qt presses a focused button on Space only, outside dialogs; a player who sees
// the focus on a button expects Enter to press it too.
#pragma once

namespace dq::piattaforma {

// Installs, once for the whole program, the filter that turns Return or the
// keypad's Enter on a focused QPushButton into one click. Buttons that take
// Enter themselves (in a dialog or a message box, or a default button) keep
// their own handling. A held key clicks once: its repeats are eaten on a
// button, and in a dialog whatever control has the focus there, so that a box
// the first press opened is not answered by the same hold. Outside dialogs,
// other controls (text boxes, lists) take Enter as they always do, repeats
// included.
void installa_invio_pulsanti();

}  // namespace dq::piattaforma
