// How far two colours stand apart to the eye: the luminance contrast ratio
// (1:1 the same, 21:1 black on white), what a text or a mark shows over its
// background, and what a change of the drawn pixels shows.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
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

// A ring `spessore` pixels deep along the inside of `esterno`, as `dopo` shows
// it over what `prima` drew there: each position along the ring (a pixel of
// its outer edge, a corner's square taken as one) counts as seen when one of
// its pixels stands out from what it covers by `soglia` and, along a side,
// the ring's depth there is drawn anew, all but one pixel of it (a line of
// the ring may fall on a line of the same colour). An edge a pixel thicker in
// its own colour is no ring. Positions off the images are left out.
struct Anello {
    int posizioni = 0;     // positions looked at
    int non_viste = 0;     // positions where nothing stands out by `soglia`
    double minimo = 21.0;  // the weakest position: its best pixel's contrast
    QPoint dove;           // the first position not seen, else the weakest
};

inline Anello anello(const QImage &prima, const QImage &dopo, const QRect &esterno, int spessore, double soglia) {
    Anello a;
    const QRect immagine = prima.rect() & dopo.rect();
    auto guarda = [&](const QRect &pixel) {
        const QRect r = pixel & immagine;
        if (r.isEmpty()) return;
        double meglio = 1.0;
        int uguali = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                meglio = std::max(meglio, rapporto(prima.pixelColor(x, y), dopo.pixelColor(x, y)));
                uguali += prima.pixel(x, y) == dopo.pixel(x, y);
            }
        ++a.posizioni;
        // Across a side all its pixels but one; a corner, where the lines of
        // two sides meet, one pixel that stands out.
        const bool angolo = r.width() > 1 && r.height() > 1;
        const bool vista = meglio >= soglia && (angolo || uguali <= 1);
        if (!vista && a.non_viste++ == 0) a.dove = pixel.topLeft();
        if (meglio < a.minimo) {
            a.minimo = meglio;
            if (a.non_viste == 0) a.dove = pixel.topLeft();
        }
    };
    const QRect r = esterno;
    const int s = spessore;
    for (int x = r.left() + s; x <= r.right() - s; ++x) {
        guarda(QRect(x, r.top(), 1, s));
        guarda(QRect(x, r.bottom() - s + 1, 1, s));
    }
    for (int y = r.top() + s; y <= r.bottom() - s; ++y) {
        guarda(QRect(r.left(), y, s, 1));
        guarda(QRect(r.right() - s + 1, y, s, 1));
    }
    for (const QPoint &angolo : {r.topLeft(), QPoint(r.right() - s + 1, r.top()), QPoint(r.left(), r.bottom() - s + 1),
                                 QPoint(r.right() - s + 1, r.bottom() - s + 1)})
        guarda(QRect(angolo, QSize(s, s)));
    return a;
}

}  // namespace dq::prova
