// How far two colours stand apart to the eye: the luminance contrast ratio
// (1:1 the same, 21:1 black on white), what a text or a mark shows over its
// background, and what a change of the drawn pixels shows.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace dq::prova {

inline double luminanza(const QColor &c) {
    auto lineare = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}

inline double rapporto(const QColor &a, const QColor &b) {
    const double la = luminanza(a), lb = luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a text or a mark shows over its background in `area`.
struct Misura {
    QColor sfondo;  // the commonest colour of the area
    QColor primo;   // the pixel that stands out most from it
    double contrasto = 1.0;
};

inline Misura misura(const QImage &img, const QRect &area) {
    Misura m;
    const QRect r = area & img.rect();
    QHash<QRgb, int> conta;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++conta[img.pixel(x, y) | 0xFF000000];
    int massimo = 0;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > massimo) {
            massimo = it.value();
            m.sfondo = QColor(it.key());
        }
    for (auto it = conta.cbegin(); it != conta.cend(); ++it) {
        const double c = rapporto(QColor(it.key()), m.sfondo);
        if (c > m.contrasto) {
            m.contrasto = c;
            m.primo = QColor(it.key());
        }
    }
    return m;
}

// The pixels of `area` that `dopo` shows differently from `prima`: how many
// stand out from what was there by at least `soglia`, the most any stands out,
// and the smallest rectangle holding every changed pixel.
struct Cambio {
    int evidenti = 0;
    double massimo = 1.0;
    QColor prima, dopo;  // the pair that stands apart most
    QRect dove;
};

inline Cambio cambio(const QImage &prima, const QImage &dopo, const QRect &area, double soglia) {
    Cambio c;
    const QRect r = area & prima.rect() & dopo.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor a = prima.pixelColor(x, y), b = dopo.pixelColor(x, y);
            if (a == b) continue;
            c.dove |= QRect(x, y, 1, 1);
            const double k = rapporto(a, b);
            if (k >= soglia) ++c.evidenti;
            if (k > c.massimo) {
                c.massimo = k;
                c.prima = a;
                c.dopo = b;
            }
        }
    return c;
}

}  // namespace dq::prova
