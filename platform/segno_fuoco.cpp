#include "segno_fuoco.h"

#include <QPainter>

namespace dq::piattaforma {

void disegna_segno_fuoco(QPainter &p, const QRect &r, int nero) {
    if (nero < 1 || r.width() < 2 * nero + 2 || r.height() < 2 * nero + 2) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Filled strips rather than pen lines: whole pixels at any scale.
    auto anello = [&p](const QRect &a, const QColor &c) {
        p.fillRect(QRect(a.left(), a.top(), a.width(), 1), c);
        p.fillRect(QRect(a.left(), a.bottom(), a.width(), 1), c);
        p.fillRect(QRect(a.left(), a.top(), 1, a.height()), c);
        p.fillRect(QRect(a.right(), a.top(), 1, a.height()), c);
    };
    for (int i = 0; i < nero; ++i) anello(r.adjusted(i, i, -i, -i), Qt::black);
    anello(r.adjusted(nero, nero, -nero, -nero), Qt::white);
    p.restore();
}

}  // namespace dq::piattaforma
