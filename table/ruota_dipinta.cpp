/*
 * Paints the roulette wheel and the spin button in code with QPainter. fotogramma_ruota draws one
 * frame: the wooden rim, one wedge per pocket in the order of `ruota` starting from the frame's
 * position at the top, the hub with four arms turned with the frame, and the ball fixed in the top
 * pocket. FotogrammiRuota paints each frame the first time it is indexed and then keeps it.
 * centro_casella and centro_pallina compute their points with the same radii and angles as the
 * painting, so callers can find a pocket's colour or the ball on any frame.
 */
#include "ruota_dipinta.h"

#include "modello_roulette.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace dq {

namespace {

// Degrees per pocket: the full circle divided by the number of pockets.
constexpr double kGradiCasella = 360.0 / kNumeri;
// Radii as fractions of half the side: rim, pockets (outer, inner), hub.
constexpr double kBordo = 0.98, kEsterno = 0.90, kInterno = 0.62, kMozzo = 0.40;
// Middle of the numbers, of the ball and of the plain colour between them.
constexpr double kNumeri_ = 0.86, kPallina = 0.70, kColore = 0.785;

// Angle, in degrees clockwise from the top, of the middle of a pocket.
double angolo(int passi) { return passi * kGradiCasella; }

// Turns an angle measured clockwise from the top into a point. x uses sin and y uses minus cos
// because screen y grows downwards: 0 degrees gives (centro, centro - raggio), the top, and 90
// gives the point on the right.
QPointF punto(double centro, double raggio, double gradi) {
    const double r = qDegreesToRadians(gradi);
    return {centro + raggio * std::sin(r), centro - raggio * std::cos(r)};
}

}  // namespace

// Used both for the wedges and by callers that compare a pixel against a pocket's colour.
QColor colore_casella(int numero) {
    if (numero == 0) return QColor(0x00, 0x80, 0x00);
    return numero_rosso(numero) ? QColor(0xC0, 0x10, 0x10) : QColor(0x10, 0x10, 0x10);
}

// Radius kPallina at angle 0 is the same point fotogramma_ruota paints the ball on, whatever the
// frame.
QPointF centro_pallina(int lato) {
    const double c = lato / 2.0;
    return punto(c, c * kPallina, 0.0);
}

// kColore lies between the ball's track (0.70) and the numbers (0.86), so the point falls on plain
// wedge colour. With lato 240, c = 120 and the radius is 94.2, so passi 0 gives (120, 25.8).
QPointF centro_casella(int passi, int lato) {
    const double c = lato / 2.0;
    return punto(c, c * kColore, angolo(passi));
}

QImage fotogramma_ruota(int fotogramma, int lato, const QColor &sfondo) {
    // Brings any frame number, negative ones included, into 0..kNumeri-1. The C++ % keeps the
    // sign, so -1 becomes kNumeri - 1 and not -1.
    fotogramma = ((fotogramma % kNumeri) + kNumeri) % kNumeri;
    QImage img(lato, lato, QImage::Format_ARGB32_Premultiplied);
    img.fill(sfondo);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = lato / 2.0;
    const QPointF centro(c, c);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6B, 0x3A, 0x1A));  // wooden rim
    // The rim disc is painted first. The wedges then cover it out to kEsterno, which leaves the
    // ring between 0.90 and 0.98 showing.
    p.drawEllipse(centro, c * kBordo, c * kBordo);

    QFont font(QStringLiteral("DejaVu Sans"));
    // The font size grows with the picture, with a floor of 6 px: lato 240 gives 8 px.
    font.setPixelSize(qMax(6, int(lato * 0.035)));
    font.setBold(true);
    p.setFont(font);
    for (int passi = 0; passi < kNumeri; ++passi) {
        // Pocket `passi` shows the wheel entry that many steps after the frame's one, so frame k
        // puts ruota[k] at the top and the entries after it clockwise.
        const int numero = ruota[std::size_t((fotogramma + passi) % kNumeri)];
        // Qt angles run anticlockwise from three o'clock.
        const double inizio = 90.0 - angolo(passi) - kGradiCasella / 2.0;
        QPainterPath spicchio;
        // The wedge is a ring sector. It moves to the start of the outer arc, sweeps kGradiCasella
        // along it, comes back along the inner arc with a negative sweep, and is then closed. For
        // passi 0 the start is 90 minus half a pocket, so the wedge is centred on Qt's 90 degrees,
        // the top.
        spicchio.arcMoveTo(QRectF(centro - QPointF(c * kEsterno, c * kEsterno),
                                  QSizeF(2 * c * kEsterno, 2 * c * kEsterno)),
                           inizio);
        spicchio.arcTo(QRectF(centro - QPointF(c * kEsterno, c * kEsterno),
                              QSizeF(2 * c * kEsterno, 2 * c * kEsterno)),
                       inizio, kGradiCasella);
        spicchio.arcTo(QRectF(centro - QPointF(c * kInterno, c * kInterno),
                              QSizeF(2 * c * kInterno, 2 * c * kInterno)),
                       inizio + kGradiCasella, -kGradiCasella);
        spicchio.closeSubpath();
        p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), qMax(1.0, lato / 240.0)));  // brass frets
        p.setBrush(colore_casella(numero));
        p.drawPath(spicchio);

        // The number, upright along its radius, near the outer edge.
        p.save();
        // Moves the origin to the number's place and turns it by the pocket's clockwise angle, so
        // the text lies along the radius. save/restore keeps this transform from carrying over to
        // the next pocket.
        p.translate(punto(c, c * kNumeri_, angolo(passi)));
        p.rotate(angolo(passi));
        p.setPen(Qt::white);
        // The text box is 0.16c wide and 0.08c high, centred on the translated origin.
        const QRectF r(-c * 0.08, -c * 0.04, c * 0.16, c * 0.08);
        p.drawText(r, Qt::AlignCenter, QString::number(numero));
        p.restore();
    }

    // The hub: a cone with its turret.
    QRadialGradient cono(centro, c * kInterno);
    cono.setColorAt(0.0, QColor(0xE8, 0xC8, 0x60));
    cono.setColorAt(0.6, QColor(0x8A, 0x5A, 0x20));
    cono.setColorAt(1.0, QColor(0x5A, 0x30, 0x10));
    p.setPen(Qt::NoPen);
    p.setBrush(cono);
    // The hub disc has the same radius as the wedges' inner edge and is shaded from a light centre
    // to a dark border.
    p.drawEllipse(centro, c * kInterno, c * kInterno);
    p.setBrush(QColor(0xD4, 0xAF, 0x37));
    p.drawEllipse(centro, c * kMozzo * 0.3, c * kMozzo * 0.3);
    for (int braccio = 0; braccio < 4; ++braccio) {
        // The arms turn by one pocket's angle per frame, so the turret moves with the wheel from
        // frame to frame. The 45-degree offset sets them diagonal at frame 0.
        const double g = 45.0 + 90.0 * braccio + fotogramma * kGradiCasella;
        p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), qMax(1.5, lato / 80.0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(punto(c, c * kMozzo * 0.3, g), punto(c, c * kMozzo, g));
    }

    // The ball, at rest in the pocket at the top.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::white);
    const double rp = c * 0.05;
    // The ball's radius is 0.05c (6 px when lato is 240) and it sits on the same point
    // centro_pallina returns.
    p.drawEllipse(punto(c, c * kPallina, 0.0), rp, rp);
    return img;
}

// The index is normalised as in fotogramma_ruota. A null image means the frame has not been
// painted yet. The returned reference points into the object's own array and stays valid only
// while the object lives.
const QImage &FotogrammiRuota::operator[](int fotogramma) {
    fotogramma = ((fotogramma % kNumeri) + kNumeri) % kNumeri;
    QImage &f = fotogrammi_[std::size_t(fotogramma)];
    if (f.isNull()) f = fotogramma_ruota(fotogramma, lato_, sfondo_);
    return f;
}

// Only states 2 and 3 have their own look; 1 and any other value get the look at rest.
QImage pulsante_spin(int stato, QSize dimensione) {
    QImage img(dimensione, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // At rest green, pressed dark, turning lit gold.
    QColor fondo, testo;
    switch (stato) {
    case 2: fondo = QColor(0x20, 0x40, 0x20); testo = QColor(0xA0, 0xA0, 0xA0); break;
    case 3: fondo = QColor(0xD4, 0xAF, 0x37); testo = QColor(0x20, 0x20, 0x20); break;
    default: fondo = QColor(0x10, 0x80, 0x30); testo = Qt::white; break;
    }
    // The rectangle is inset by 1.5 so the 2-wide border pen stays inside the image.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(dimensione)).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Pressed keeps the base colour at the top (100) with a softer darkening at the bottom. The
    // other states use a lighter top (130) and a darker bottom (110).
    g.setColorAt(0.0, fondo.lighter(stato == 2 ? 100 : 130));
    g.setColorAt(1.0, fondo.darker(stato == 2 ? 120 : 110));
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, dimensione.height() * 0.3, dimensione.height() * 0.3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(8, int(dimensione.height() * 0.42)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(testo);
    // When pressed, the label moves one pixel right and down so the button looks pushed in.
    p.drawText(r.translated(stato == 2 ? 1 : 0, stato == 2 ? 1 : 0), Qt::AlignCenter,
               QStringLiteral("GIOCA"));
    return img;
}

}  // namespace dq
