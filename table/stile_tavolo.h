// The colours the table window gives its own controls from code: they stay
// whatever skin the frame carries.
#pragma once

#include <QString>
#include <cstdint>

#include "disegno.h"

namespace dq {

// A control's sheet: its background and text colour (numbers of the design,
// BGR), then any further rules.
inline QString foglio_tavolo(std::uint32_t sfondo, std::uint32_t testo, const QString &altro = {}) {
    return QStringLiteral("background-color: %1; color: %2; %3")
        .arg(piattaforma::colore_vb(sfondo).name(), piattaforma::colore_vb(testo).name(), altro);
}

}  // namespace dq
