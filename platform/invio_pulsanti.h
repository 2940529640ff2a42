// Enter on a focused command button presses it, in every window of the program.
// Qt presses a focused button on Space only, outside dialogs; a player who sees
// the focus on a button expects Enter to press it too.
#pragma once

namespace dq::piattaforma {

// Installs, once for the whole program, the filter that turns Return or the
// keypad's Enter on a focused QPushButton into one click. Buttons that take
// Enter themselves (in a dialog or a message box, or a default button) keep
// their own handling; other controls (text boxes, lists) are never touched.
// A held key clicks once: its repeats reach no button and no dialog (a box
// that the first press opened is not answered by the same hold).
void installa_invio_pulsanti();

}  // namespace dq::piattaforma
