/*
 * Keeps the cursor, drawing state and page count in the base class and turns each report operation
 * into a virtual primitive. SuperficiePittore maps cells to device pixels (x cells times dpi/12, y
 * cells times dpi/6). It needs inizia before any drawing, and fine to end the painter.
 */
#include "superficie_stampa.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>


namespace dq::piattaforma {

namespace {
// The low byte is red: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor colore_da_bgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
}  // namespace

void SuperficieStampa::scrivi(const QString &testo) {
    // Empty text draws nothing but still moves down one line.
    if (!testo.isEmpty()) disegna_testo(x, y, testo);
    riga_vuota();
}

void SuperficieStampa::riga_vuota() {
    x = 0;
    y += altezza_riga();
}

void SuperficieStampa::linea(double x1, double y1, double x2, double y2, std::uint32_t colore) {
    disegna_linea(x1, y1, x2, y2, colore);
    x = x2;
    y = y2;
}

void SuperficieStampa::riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore) {
    disegna_riquadro(x1, y1, x2, y2, colore);
    x = x2;
    y = y2;
}

void SuperficieStampa::cerchio(double cx, double cy, double r, std::uint32_t colore) {
    // Unlike lines and boxes, the current position stays where it was.
    disegna_cerchio(cx, cy, r, colore);
}

void SuperficieStampa::nuova_pagina() {
    // Called before the count rises, so the primitive still sees the number of the page being
    // left.
    pagina_nuova();
    ++pagina_;
    x = 0;
    y = 0;
}

bool SuperficieStampa::fine(QString *errore) { return chiudi_documento(errore); }

// --- SuperficiePittore -------------------------------------------------------

SuperficiePittore::SuperficiePittore(QPagedPaintDevice *dispositivo, double larghezza_minima)
    : dispositivo_(dispositivo),
      dpi_x_(dispositivo->logicalDpiX()),
      dpi_y_(dispositivo->logicalDpiY()),
      larghezza_minima_(larghezza_minima) {}

SuperficiePittore::~SuperficiePittore() {
    // Ends a painter left open when fine was never called.
    if (pittore_.isActive()) pittore_.end();
}

bool SuperficiePittore::inizia() {
    if (!pittore_.begin(dispositivo_)) return false;
    // Font sizes in points mean the same on every device.
    dpi_x_ = dispositivo_->logicalDpiX();
    dpi_y_ = dispositivo_->logicalDpiY();
    pittore_.setRenderHint(QPainter::Antialiasing);
    pittore_.setRenderHint(QPainter::TextAntialiasing);
    // Page width in cells. Example: 4800 px at 600 dpi is 96 cells; with a minimum of 120, scala_
    // is 0.8 and larghezza_pagina reports 96 / 0.8 = 120.
    const double larghezza = dispositivo_->width() * 12.0 / dpi_x_;
    scala_ = larghezza > 0 && larghezza < larghezza_minima_ ? larghezza / larghezza_minima_ : 1.0;
    if (scala_ != 1.0) pittore_.scale(scala_, scala_);
    return true;
}

// Divided by scala_ so the reports see the widened layout, never less than the minimum.
double SuperficiePittore::larghezza_pagina() const { return dispositivo_->width() * 12.0 / dpi_x_ / scala_; }
double SuperficiePittore::altezza_pagina() const { return dispositivo_->height() * 6.0 / dpi_y_ / scala_; }

QFont SuperficiePittore::font(const Carattere &c) const {
    QFont f(c.nome);
    f.setPointSizeF(c.dimensione);
    f.setBold(c.grassetto);
    f.setItalic(c.corsivo);
    f.setUnderline(c.sottolineato);
    // Makes the font match prefer a fixed-pitch family when the named one is not found.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

double SuperficiePittore::misura_larghezza(const Carattere &c, const QString &testo) const {
    return QFontMetricsF(font(c), dispositivo_).horizontalAdvance(testo) * 12.0 / dpi_x_;
}

double SuperficiePittore::misura_altezza(const Carattere &c) const {
    return QFontMetricsF(font(c), dispositivo_).height() * 6.0 / dpi_y_;
}

QPen SuperficiePittore::penna(std::uint32_t colore) const {
    QPen p(colore_da_bgr(colore));
    // n/600 inch in pixels, never under one: spessore 1 at 300 dpi gives 0.5, drawn as 1.
    p.setWidthF(std::max(1.0, spessore * dpi_x_ / 600.0));
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void SuperficiePittore::pennello() {
    // The brush set here stays on the painter and applies to this shape's interior.
    if (riempimento_pieno)
        pittore_.setBrush(colore_da_bgr(colore_riempimento));
    else
        pittore_.setBrush(Qt::NoBrush);
}

void SuperficiePittore::disegna_testo(double x, double y, const QString &testo) {
    const QFont f = font(carattere);
    pittore_.setFont(f);
    pittore_.setPen(Qt::black);
    const double ascesa = QFontMetricsF(f, dispositivo_).ascent();
    // drawText places the baseline, so the ascent is added to put the text's top at y.
    pittore_.drawText(QPointF(px_x(x), px_y(y) + ascesa), testo);
}

void SuperficiePittore::disegna_linea(double x1, double y1, double x2, double y2, std::uint32_t colore) {
    pittore_.setPen(penna(colore));
    pittore_.drawLine(QPointF(px_x(x1), px_y(y1)), QPointF(px_x(x2), px_y(y2)));
}

void SuperficiePittore::disegna_riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore) {
    pittore_.setPen(penna(colore));
    pennello();
    // Normalized, so the two corners may come in any order.
    pittore_.drawRect(QRectF(QPointF(px_x(x1), px_y(y1)), QPointF(px_x(x2), px_y(y2))).normalized());
}

void SuperficiePittore::disegna_cerchio(double cx, double cy, double r, std::uint32_t colore) {
    pittore_.setPen(penna(colore));
    pennello();
    // The radius is r/12 inch on both axes, so the circle is round on paper
    // whatever the device's resolution across and down.
    pittore_.drawEllipse(QPointF(px_x(cx), px_y(cy)), px_x(r), r * dpi_y_ / 12.0);
}

void SuperficiePittore::pagina_nuova() { dispositivo_->newPage(); }

bool SuperficiePittore::chiudi_documento(QString *errore) {
    // Also reached when inizia failed or fine is called a second time.
    if (!pittore_.isActive()) {
        if (errore) *errore = QStringLiteral("il documento non è aperto");
        return false;
    }
    if (!pittore_.end()) {
        if (errore) *errore = QStringLiteral("le pagine non sono state scritte per intero");
        return false;
    }
    return true;
}

}  // namespace dq::piattaforma
