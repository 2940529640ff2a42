// The player's gestures, and the clock they are timed on. A gesture is a key
// pressed or released, a mouse button pressed, released or double-clicked, or
// the wheel turned, anywhere in the program; the pointer merely moving is
// none. What comes by itself (what the watch of a print finds) waits until
// the player has made none for a while, so that it never lands under his
// fingers.
#pragma once

#include <QtGlobal>

class QEvent;

namespace dq::piattaforma {

// A steady clock in milliseconds (it never goes back); tests install their
// own (finti.h: CronometroFinto).
class Cronometro {
public:
    virtual ~Cronometro() = default;
    virtual qint64 ms() = 0;
};
Cronometro &cronometro();
// Install a replacement (not owned); nullptr restores the real clock.
void imposta(Cronometro *c);

// Starts following the player's gestures; later calls do nothing. Needs the
// application.
void segui_gesti();
// Milliseconds since the player's last gesture, or since the following began
// when he has made none since.
qint64 ms_dall_ultimo_gesto();
// Whether the event is one of the player's gestures.
bool gesto(const QEvent *e);
// A gesture that whoever sees it first keeps from the others (a box that
// takes a key away) is noted here.
void nota_gesto();

}  // namespace dq::piattaforma
