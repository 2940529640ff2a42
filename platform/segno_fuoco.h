// The keyboard's mark on controls that draw their own focus: a ring of two
// lines, black outside and white inside, so that one of them stands out from
// whatever colour lies under it, in every skin.
#pragma once

class QPainter;
class QRect;

namespace dq::piattaforma {

// Draws the ring along the inside of `r`: its black line `nero` pixels wide,
// its white line one.
void disegna_segno_fuoco(QPainter &p, const QRect &r, int nero = 1);

}  // namespace dq::piattaforma
