// The real sound player behind the Suoni seam (servizi.h): wave files checked
// and decoded by the program (wave.h), each sound played on a stream of its own.
#pragma once

#include "servizi.h"

namespace dq::piattaforma {

Suoni &suoni_reali();

// Ends the process with `esito` once the application object is gone, without
// the global destructors: Qt 6.4's sound engine leaves the sound server at
// exit without holding its own thread's lock, and can abort the process there.
// Standard streams are flushed first.
[[noreturn]] void termina_senza_distruttori(int esito);

}  // namespace dq::piattaforma
