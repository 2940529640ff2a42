// The guide launcher: brings the guide program's window forward, or starts the
// guide from the program folder when it is not running.
#pragma once

#include <QString>

namespace dq {

// The guide program, an executable of this name in the program folder.
inline constexpr char kNomeGuida[] = "Dariz Orizedav";
// What the guide's window title begins with.
inline constexpr char kModelloTitoloGuida[] = "Guida R*";

// Whether a window title matches a pattern in which "*" stands for any run of
// characters (the whole title must match); with `maiuscole` false, case is ignored.
bool titolo_corrisponde(const QString &modello, const QString &titolo, bool maiuscole);

// The first visible top-level window without a parent whose title matches the
// pattern; 0 when none does.
quintptr trova_finestra(const QString &modello, bool maiuscole);

// Writes the hand-over file "open" in the program folder (the quoted name, CR LF)
// and starts the program folder's executable of that name from that folder.
// False, after a message naming the path, when the executable is missing or
// cannot be started.
bool avvia_programma(const QString &nome);

// From the frame's toolbar and Guida menu, the operating menu and background play.
void apri_guida();

}  // namespace dq
