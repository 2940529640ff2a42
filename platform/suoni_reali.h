// The real sound player behind the Suoni seam (servizi.h): wave files checked
// and decoded by the program (wave.h), each sound played on a stream of its
// own by the sound thread (uscita_pulse.h).
#pragma once

#include "servizi.h"

namespace dq::piattaforma {

Suoni &suoni_reali();

}  // namespace dq::piattaforma
