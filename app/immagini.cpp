/*
 * Draws every picture of the program with QPainter: the roulette wheel, the toolbar icons, the
 * splash pictures, the program icon and the About banner. ruota_disegnata is shared by the wheel
 * icon and the splash wheel, and through it by the program icon. disegno_barra draws each toolbar
 * picture on a transparent image. That image is greyed when the button is not usable, then laid on
 * a rounded plate.
 */
#include "immagini.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "modello_roulette.h"
#include "nome_programma.h"

namespace dq {

namespace {

void ruota_disegnata(QPainter &p, QRectF r) {
    const QPointF c = r.center();
    const qreal raggio = r.width() / 2;
    // Slice i starts at 90 - (i + 0.5) steps of 360/kNumeri degrees and sweeps one step clockwise.
    // Qt counts angles anticlockwise from three o'clock, so the slices go round clockwise in wheel
    // order.
    for (int i = 0; i < kNumeri; ++i) {
        const int n = ruota[i];
        // 0 is green, red numbers are red and the rest are black.
        const QColor col = n == 0 ? QColor(0, 140, 60) : (numero_rosso(n) ? QColor(190, 20, 30) : QColor(25, 25, 25));
        QPainterPath spicchio;
        spicchio.moveTo(c);
        spicchio.arcTo(r, 90 - (i + 0.5) * 360.0 / kNumeri, -360.0 / kNumeri);
        spicchio.closeSubpath();
        p.fillPath(spicchio, col);
    }
    p.setBrush(QColor(200, 160, 60));
    p.setPen(Qt::NoPen);
    // The gold hub covers the inner 45% of the radius and a small light centre sits on it, hiding
    // where the slice points meet.
    p.drawEllipse(c, raggio * 0.45, raggio * 0.45);
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(c, raggio * 0.12, raggio * 0.12);
}

}  // namespace

namespace {
// Declared here so icona_barra can call it; the definition follows below, next to chiave_inglese.
void disegno_barra(QPainter &p, int indice);
}  // namespace

QPixmap icona_barra(int indice, bool attiva) {
    // The picture is drawn on its own image so its pixels can be greyed before it goes on the
    // plate; the plate itself stays in colour.
    QImage disegno(40, 40, QImage::Format_ARGB32_Premultiplied);
    disegno.fill(Qt::transparent);
    {
        QPainter p(&disegno);
        p.setRenderHint(QPainter::Antialiasing);
        disegno_barra(p, indice);
    }
    if (!attiva) {
        // Greys, faded towards the plate.
        for (int y = 0; y < disegno.height(); ++y)
            for (int x = 0; x < disegno.width(); ++x) {
                const QColor c = disegno.pixelColor(x, y);
                // Maps grey 0..255 onto 150..240, so black gives 150 and white 240. Alpha is kept
                // so antialiased edges stay smooth.
                const int g = 150 + qGray(c.rgb()) * 90 / 255;
                disegno.setPixelColor(x, y, QColor(g, g, g, c.alpha()));
            }
    }
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Each picture lies on a light plate with a dark rim: it reads the same on
    // any skin's bar, light or dark, usable or not.
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(246, 246, 242));
    p.drawRoundedRect(QRectF(1.5, 1.5, 37, 37), 6, 6);
    // Drawn over the plate at the same 40 by 40 size.
    p.drawImage(0, 0, disegno);
    return pm;
}

namespace {

// An open-ended spanner lying from the lower left to the upper right: a steel
// handle, the jaws at the top and a ring at the foot, outlined in dark grey.
void chiave_inglese(QPainter &p) {
    QPainterPath manico;
    manico.addRoundedRect(QRectF(-13, -2.8, 22, 5.6), 2.5, 2.5);
    QPainterPath testa;
    testa.addEllipse(QPointF(11, 0), 7.5, 7.5);
    QPainterPath bocca;  // the opening between the jaws
    bocca.addRect(QRectF(10, -3.2, 10, 6.4));
    QPainterPath anello;
    anello.addEllipse(QPointF(-13, 0), 5, 5);
    QPainterPath foro;
    foro.addEllipse(QPointF(-13, 0), 2.2, 2.2);
    // Built as one outline so the pen traces its edge once. The jaw gap and the ring's hole are
    // cut out of the handle, head and ring joined together.
    const QPainterPath chiave = manico.united(testa).united(anello).subtracted(bocca).subtracted(foro);
    p.save();
    p.translate(20, 20);
    // Turns about the icon centre so the spanner's x-axis runs from lower left to upper right.
    p.rotate(-45);
    // The gradient runs across the spanner's width in its rotated frame: light on one edge, dark
    // on the other.
    QLinearGradient acciaio(0, -7.5, 0, 7.5);
    acciaio.setColorAt(0, QColor(225, 230, 238));
    acciaio.setColorAt(0.5, QColor(150, 160, 175));
    acciaio.setColorAt(1, QColor(95, 105, 120));
    p.setBrush(acciaio);
    p.setPen(QPen(QColor(40, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chiave.simplified());
    p.restore();
}

void disegno_barra(QPainter &p, int indice) {
    // Shrinks every picture to 80% about the centre (20, 20), leaving room for the plate's rim: a
    // point at 36 lands at 20 + 16*0.8 = 32.8.
    p.translate(20, 20);
    p.scale(0.8, 0.8);
    p.translate(-20, -20);
    const QRectF r(4, 4, 32, 32);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    switch (indice) {
    case 0:  // archive: a folder
        p.setBrush(QColor(230, 190, 90));
        p.drawRect(QRectF(5, 12, 30, 20));
        p.drawRect(QRectF(5, 8, 12, 5));
        break;
    case 1:  // statistics: bars
        p.setBrush(QColor(70, 120, 200));
        p.drawRect(QRectF(6, 20, 6, 14));
        p.drawRect(QRectF(16, 10, 6, 24));
        p.drawRect(QRectF(26, 15, 6, 19));
        break;
    case 2:  // simulated play: the wheel
        ruota_disegnata(p, r);
        break;
    case 3:  // methods: a rising line
        p.setPen(QPen(QColor(30, 130, 60), 3));
        p.drawPolyline(QPolygonF({QPointF(5, 32), QPointF(14, 22), QPointF(22, 26), QPointF(34, 8)}));
        break;
    case 4:  // utilities: a spanner
        chiave_inglese(p);
        break;
    case 6:  // guide: a question mark
    case 7:  // info: an "i"
        p.setBrush(QColor(60, 110, 190));
        p.drawEllipse(r);
        p.setPen(Qt::white);
        p.setFont(QFont("Sans", 16, QFont::Bold));
        p.drawText(r, Qt::AlignCenter, indice == 6 ? "?" : "i");
        break;
    case 8:  // exit: a door arrow
        p.setBrush(QColor(200, 60, 50));
        p.drawRect(QRectF(6, 6, 18, 28));
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawLine(QPointF(18, 20), QPointF(35, 20));
        p.drawLine(QPointF(29, 14), QPointF(35, 20));
        p.drawLine(QPointF(29, 26), QPointF(35, 20));
        break;
    // Index 5 and any other index leave the image empty, so only the plate shows.
    default:
        break;
    }
}

}  // namespace

QPixmap immagine_splash(int indice) {
    if (indice == 0) {
        QPixmap pm(160, 160);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        ruota_disegnata(p, QRectF(5, 5, 150, 150));
        return pm;
    }
    // Any index other than 0 gives the title picture.
    QPixmap pm(360, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(230, 200, 90));
    p.setFont(QFont("Serif", 24, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, kNomeProgramma);
    return pm;
}

QIcon icona_programma() {
    QIcon icona;
    const QPixmap ruota = immagine_splash(0);
    // One scaled copy per common icon size, so the platform can pick a ready picture instead of
    // scaling the 160-pixel wheel.
    for (int lato : {16, 24, 32, 48, 64})
        icona.addPixmap(ruota.scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icona;
}

QPixmap immagine_about() {
    QPixmap pm(262, 84);
    pm.fill(QColor(31, 90, 50));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 160, 60), 3));
    // A 3-pixel pen centred 1.5 pixels in keeps the whole border inside the pixmap.
    p.drawRect(QRectF(1.5, 1.5, pm.width() - 3, pm.height() - 3));
    p.setPen(QColor(230, 200, 90));
    p.setFont(QFont("Serif", 17, QFont::Bold));
    p.drawText(QRect(0, 8, pm.width(), 40), Qt::AlignCenter, kNomeProgramma);
    p.setPen(QColor(240, 236, 228));
    p.setFont(QFont("Serif", 12));
    p.drawText(QRect(0, 46, pm.width(), 28), Qt::AlignCenter, "2015");
    return pm;
}

}  // namespace dq
