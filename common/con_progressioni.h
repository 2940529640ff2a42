// A window that plays the methods keeps its own copy of the two progressions;
// the progression editor makes it reload them after a save.
#pragma once

namespace dq {

class ConProgressioni {
public:
    virtual ~ConProgressioni() = default;
    // Reloads "prg.dat" and "prg2.dat" into the window's own progressions.
    virtual void controllo_progressione() = 0;
};

}  // namespace dq
