// A steady clock in milliseconds (it never goes back), for what is timed on
// the player's scale: how long ago a message appeared. Tests install their own
// (finti.h: CronometroFinto).
#pragma once

#include <QtGlobal>

namespace dq::piattaforma {

class Cronometro {
public:
    virtual ~Cronometro() = default;
    virtual qint64 ms() = 0;
};
Cronometro &cronometro();
// Install a replacement (not owned); nullptr restores the real clock.
void imposta(Cronometro *c);

}  // namespace dq::piattaforma
