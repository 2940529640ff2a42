/*
 * Paints the table window's pictures with QPainter at run time. The layout is measured in twips
 * and turned into pixels by px at 15 twips a pixel. The same helpers (riquadro_zero,
 * riquadro_testo_zero, cella_numero) both paint the layout and tell centro_numero where each
 * number's text sits, so a marker placed from centro_numero falls on the drawn number. The chip,
 * highlight and title pictures depend only on the size asked for.
 */
#include "immagini_tavolo.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "modello_roulette.h"
#include "nome_programma.h"

namespace dq {

namespace {

// Twips to pixels of the drawing.
constexpr double px(double twip) { return twip / 15.0; }

// Edges of the layout in twips: the strips on the left, the number grid, the
// zero above it and the columns below.
constexpr double kSempliciX = 0, kDozzineX = 540, kGrigliaX = 1020, kDestra = 3855;
constexpr double kZeroY = 0, kPrimaRigaY = 630, kUltimaRigaY = 7335, kFondo = 7875;
// Each of the three columns is (3855 - 1020) / 3 = 945 twips, 63 px wide.
constexpr double kLarghezzaColonna = (kDestra - kGrigliaX) / 3;
// Each of the twelve rows is (7335 - 630) / 12 = 558.75 twips, 37.25 px high.
constexpr double kAltezzaRiga = (kUltimaRigaY - kPrimaRigaY) / 12;

const QColor kPanno(0x10, 0x6B, 0x35);
const QColor kLinee(0xF2, 0xF2, 0xE6);
const QColor kRosso(0xC8, 0x14, 0x1E);
const QColor kNero(0x18, 0x18, 0x18);

// The numbers of the layout, white on a disc of their colour.
QFont carattere_numeri() {
    QFont f(QStringLiteral("Sans"));
    f.setBold(true);
    f.setPixelSize(13);
    return f;
}
// The radius in pixels of the coloured disc behind each number, and the smallest radius the
// marker's ring can take.
constexpr double kRaggioDisco = 10;

// Draws text running bottom to top: the origin moves to the box's centre and turns by -90 degrees,
// and the text box swaps width and height to fit the tall cell.
void testo_ruotato(QPainter &p, const QRectF &r, const QString &t) {
    p.save();
    p.translate(r.center());
    p.rotate(-90);
    p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter, t);
    p.restore();
}

void rombo(QPainter &p, const QRectF &r, const QColor &c) {
    const QPointF m = r.center();
    // The diamond spans 64% of the cell's width and 60% of its height, centred.
    const double w = r.width() * 0.32, h = r.height() * 0.3;
    QPainterPath path;
    path.moveTo(m.x(), m.y() - h);
    path.lineTo(m.x() + w, m.y());
    path.lineTo(m.x(), m.y() + h);
    path.lineTo(m.x() - w, m.y());
    path.closeSubpath();
    p.fillPath(path, c);
    p.setPen(QPen(kLinee, 1));
    p.drawPath(path);
}

// The zero's place under its arch, and the box its "0" is centred in: the
// lower part, clear of the curve.
QRectF riquadro_zero() {
    // Spans the grid's width from 2 px below the top to the first row: px(630) = 42, so 40 px
    // high.
    return {px(kGrigliaX), px(kZeroY) + 2, px(kDestra - kGrigliaX), px(kPrimaRigaY - kZeroY) - 2};
}
QRectF riquadro_testo_zero() {
    const QRectF zero = riquadro_zero();
    // Dropping the top fifth of the 40 px place gives a box 32 px high from y = 10, centred at y =
    // 26.
    return zero.adjusted(0, zero.height() * 0.2, 0, 0);
}

// The cell of a number 1..36, its text centred in it.
QRectF cella_numero(int n) {
    // Numbers run left to right, then down: 17 gives row k = 5, column c = 1, so x = 1965 twips
    // (131 px) and y = 3423.75 twips (228.25 px).
    const int k = (n - 1) / 3, c = (n - 1) % 3;
    return {px(kGrigliaX + c * kLarghezzaColonna), px(kPrimaRigaY + k * kAltezzaRiga), px(kLarghezzaColonna),
            px(kAltezzaRiga)};
}

}  // namespace

QPointF centro_numero(int numero) {
    // A number outside 0..kNumeri-1 gives a null point, (0, 0).
    if (numero < 0 || numero >= kNumeri) return {};
    return numero == 0 ? riquadro_testo_zero().center() : cella_numero(numero).center();
}

QPixmap disegno_tavolo() {
    // 3915 x 7875 twips give 261 x 525 px; the width runs 60 twips (4 px) past kDestra.
    QPixmap pm(int(px(3915)), int(px(kFondo)));
    pm.fill(kPanno);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = carattere_numeri();
    p.setFont(f);
    const QPen linea(kLinee, 1.2);

    // The zero.
    const QRectF zero = riquadro_zero();
    QPainterPath arco;
    arco.moveTo(zero.bottomLeft());
    arco.lineTo(zero.left(), zero.top() + zero.height() * 0.55);
    // The control point lies 0.3 of the height above the box, so the curve's top sits at 0.25 *
    // 0.55 * 2 - 0.5 * 0.3 = 0.125 of the height below the box top, 5 px for 40 px.
    arco.quadTo(zero.center().x(), zero.top() - zero.height() * 0.3, zero.right(), zero.top() + zero.height() * 0.55);
    arco.lineTo(zero.bottomRight());
    arco.closeSubpath();
    p.fillPath(arco, QColor(0x0A, 0x8A, 0x3C));
    p.setPen(linea);
    p.drawPath(arco);
    p.setPen(Qt::white);
    p.drawText(riquadro_testo_zero(), Qt::AlignCenter, QStringLiteral("0"));

    // The numbers.
    for (int n = 1; n <= 36; ++n) {
        const QRectF cella = cella_numero(n);
        p.setPen(linea);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cella);
        // A disc of radius 10 centred in a 63 x 37.25 px cell fits inside its lines.
        const QRectF disco(cella.center() - QPointF(kRaggioDisco, kRaggioDisco),
                           QSizeF(2 * kRaggioDisco, 2 * kRaggioDisco));
        p.setPen(Qt::NoPen);
        p.setBrush(numero_rosso(n) ? kRosso : kNero);
        p.drawEllipse(disco);
        p.setPen(Qt::white);
        p.drawText(cella, Qt::AlignCenter, QString::number(n));
    }

    // The columns.
    QFont piccolo = f;
    piccolo.setPixelSize(10);
    p.setFont(piccolo);
    for (int c = 0; c < 3; ++c) {
        const QRectF cella(px(kGrigliaX + c * kLarghezzaColonna), px(kUltimaRigaY), px(kLarghezzaColonna),
                           px(kFondo - kUltimaRigaY) - 1);
        p.setPen(linea);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cella);
        p.setPen(Qt::white);
        p.drawText(cella, Qt::AlignCenter, QStringLiteral("2 a 1"));
    }

    // The dozens.
    const double alt_dozzina = (kUltimaRigaY - kPrimaRigaY) / 3;
    const char *dozzine[3] = {"1\u00AA 12", "2\u00AA 12", "3\u00AA 12"};
    for (int d = 0; d < 3; ++d) {
        const QRectF cella(px(kDozzineX), px(kPrimaRigaY + d * alt_dozzina), px(kGrigliaX - kDozzineX),
                           px(alt_dozzina));
        p.setPen(linea);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cella);
        p.setPen(Qt::white);
        testo_ruotato(p, cella, QString::fromUtf8(dozzine[d]));
    }

    // The simple chances, from the top: Manque, Pari, Nero, Rosso, Dispari, Passe.
    const double alt_semplice = (kUltimaRigaY - kPrimaRigaY) / 6;
    const char *semplici[6] = {"1 - 18", "PARI", "", "", "DISPARI", "19 - 36"};
    for (int s = 0; s < 6; ++s) {
        // The 1 px inset on the left keeps the left line inside the picture.
        const QRectF cella(px(kSempliciX) + 1, px(kPrimaRigaY + s * alt_semplice), px(kDozzineX - kSempliciX) - 1,
                           px(alt_semplice));
        p.setPen(linea);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cella);
        // Strips 2 and 3 show black and red diamonds instead of text, so their empty entries in
        // semplici go unused.
        if (s == 2) {
            rombo(p, cella, kNero);
        } else if (s == 3) {
            rombo(p, cella, kRosso);
        } else {
            p.setPen(Qt::white);
            testo_ruotato(p, cella, QString::fromLatin1(semplici[s]));
        }
    }
    return pm;
}

QPixmap immagine_marcatore() {
    // The ring goes round the number's disc and round its widest text, as the
    // font draws it, with room for the marker's place a little below centre.
    const QFontMetricsF metrica(carattere_numeri());
    double raggio = kRaggioDisco;
    for (int n = 0; n < kNumeri; ++n) {
        const QRectF r = metrica.tightBoundingRect(QString::number(n));
        // The radius is the largest of the disc's and half the diagonal of each number's tight
        // text box, 0 to 36.
        raggio = std::max(raggio, std::hypot(r.width() / 2, r.height() / 2));
    }
    constexpr double kTratto = 4;  // the black stroke, the white one inside it
    // One spare pixel plus px(25), about 1.67 px, keeps the text clear of the ring after the
    // marker is moved down.
    const double interno = raggio + 1 + px(kScostamentoMarcatore);
    // With a radius of 10, interno is about 12.67 and the side is ceil(33.33) + 2 = 36 px.
    const int lato = int(std::ceil(2 * (interno + kTratto))) + 2;
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The black stroke, 4 px wide, is centred on a circle of radius medio, so its inner edge is at
    // interno; the white stroke, half as wide, sits on the same circle.
    const double centro = lato / 2.0, medio = interno + kTratto / 2;
    const QRectF cerchio(centro - medio, centro - medio, 2 * medio, 2 * medio);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, kTratto));
    p.drawEllipse(cerchio);
    p.setPen(QPen(Qt::white, kTratto / 2));
    p.drawEllipse(cerchio);
    return pm;
}

QPixmap immagine_fiche(int valore, QSize dimensione) {
    QColor colore;
    switch (valore) {
    case 5: colore = QColor(0xE8, 0xE8, 0xE8); break;
    case 25: colore = QColor(0x2E, 0x7D, 0x32); break;
    case 100: colore = QColor(0x15, 0x3E, 0x9C); break;
    // Any value other than 5, 25 and 100 takes the 500 chip's colour.
    default: colore = QColor(0x6A, 0x1B, 0x9A); break;
    }
    QPixmap pm(dimensione);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The chip is the largest square that fits, less 1 px, centred in the picture.
    const double lato = std::min(dimensione.width(), dimensione.height()) - 1;
    const QRectF r((dimensione.width() - lato) / 2, (dimensione.height() - lato) / 2, lato, lato);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(colore);
    p.drawEllipse(r);
    // The edge marks.
    p.setPen(QPen(Qt::white, std::max(1.0, lato / 9), Qt::SolidLine, Qt::FlatCap));
    // Qt angles are in sixteenths of a degree: six marks of 25 degrees each, one every 60 degrees.
    for (int i = 0; i < 6; ++i) p.drawArc(r.adjusted(lato / 16, lato / 16, -lato / 16, -lato / 16), i * 960, 400);
    const QRectF interno = r.adjusted(lato * 0.22, lato * 0.22, -lato * 0.22, -lato * 0.22);
    p.setPen(Qt::NoPen);
    // The 5 chip has a white centre; every other chip has its own colour lightened by 25%.
    p.setBrush(valore == 5 ? QColor(0xFF, 0xFF, 0xFF) : colore.lighter(125));
    p.drawEllipse(interno);
    // The value is written only on chips of 16 px or more; at 39 px it is 13 px high for 25 (39 /
    // 2.8) and 11 px for 100 (39 / 3.4), never under 7.
    if (lato >= 16) {
        QFont f(QStringLiteral("Sans"));
        f.setBold(true);
        f.setPixelSize(std::max(7, int(lato / (valore >= 100 ? 3.4 : 2.8))));
        p.setFont(f);
        p.setPen(valore == 5 ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
        p.drawText(r, Qt::AlignCenter, QString::number(valore));
    }
    return pm;
}

QPixmap immagine_evidenziata(QSize dimensione) {
    QPixmap pm(dimensione);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Yellow at alpha 150 of 255 lets the cloth show through.
    p.setBrush(QColor(0xFF, 0xEB, 0x3B, 150));
    const double lato = std::min(dimensione.width(), dimensione.height()) - 2;
    p.drawEllipse(QRectF((dimensione.width() - lato) / 2, (dimensione.height() - lato) / 2, lato, lato));
    return pm;
}

QPixmap immagine_titolo(QSize dimensione) {
    QPixmap pm(dimensione);
    pm.fill(QColor(0x22, 0x48, 0x44));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, dimensione.height());
    g.setColorAt(0, QColor(0x3A, 0x2A, 0x10));
    g.setColorAt(1, QColor(0x1A, 0x12, 0x06));
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, dimensione.width() - 2, dimensione.height() - 2), 8, 8);
    QFont f(QStringLiteral("Serif"));
    f.setBold(true);
    f.setItalic(true);
    // The title's text is half the picture's height, at least 10 px.
    f.setPixelSize(std::max(10, dimensione.height() / 2));
    p.setFont(f);
    p.setPen(QColor(0xF5, 0xD7, 0x6E));
    p.drawText(pm.rect(), Qt::AlignCenter, QString(kNomeProgramma));
    return pm;
}

}  // namespace dq
