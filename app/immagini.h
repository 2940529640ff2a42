// The program's own pictures, drawn at run time.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace dq {

// Toolbar picture of the given index (0..8, no 5); a picture that cannot be
// used is drawn in greys on the same plate.
QPixmap icona_barra(int indice, bool attiva = true);
// The splash pictures: 0 the blinking wheel, 1 the title.
QPixmap immagine_splash(int indice);
// The program's icon (the wheel), for the title bar of every window.
QIcon icona_programma();
// The banner of the About box.
QPixmap immagine_about();

}  // namespace dq
