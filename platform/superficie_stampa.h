// Print surface: the printer as the reports see it. Positions and sizes are in
// character cells, 1/12 inch across and 1/6 inch down, from the top-left corner
// of the printable area. The surface keeps the printer's drawing state (current
// position, font, line width, fill) and offers the operations the reports use:
// text placed by its top-left corner, empty lines, lines, boxes, filled circles,
// text width and line height in the current font, new page, end of document.
//
// Two implementations: SuperficiePittore draws on a real paged device (the PDF
// that goes to the printer or is saved) and SuperficieRegistrata
// (superficie_registrata.h) records every drawing with fixed metrics for the
// tests.
#pragma once

#include <QPainter>
#include <QString>
#include <cstdint>

class QPagedPaintDevice;

namespace dq::piattaforma {

struct Carattere {
    QString nome = QStringLiteral("Courier New");
    double dimensione = 10;  // points
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool operator==(const Carattere &) const = default;
};

class SuperficieStampa {
public:
    virtual ~SuperficieStampa() = default;

    // Drawing state. Colours are the design's BGR numbers (0 black, 0xFFFFFF white).
    double x = 0, y = 0;          // top-left corner of the next text
    Carattere carattere;
    int spessore = 1;             // line width: n means n/600 inch on every device
    bool riempimento_pieno = false;  // boxes and circles filled with colore_riempimento
    std::uint32_t colore_riempimento = 0xFFFFFF;

    // Printable area in cells.
    virtual double larghezza_pagina() const = 0;
    virtual double altezza_pagina() const = 0;
    // 1 on the first page, one more after every new page.
    int numero_pagina() const { return pagina_; }

    // Measures in the current font, in cells.
    double larghezza_testo(const QString &testo) const { return misura_larghezza(carattere, testo); }
    double altezza_riga() const { return misura_altezza(carattere); }

    // Writes the text with its top-left corner at the current position and ends
    // the line: x = 0, y one line height lower.
    void scrivi(const QString &testo);
    // An empty line: x = 0, y one line height lower.
    void riga_vuota();
    // Line in the current width; the current position becomes (x2, y2).
    void linea(double x1, double y1, double x2, double y2, std::uint32_t colore = 0);
    // Outline in the current width, inside filled by the fill state; the current
    // position becomes (x2, y2).
    void riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore = 0);
    // Circle of radius r (horizontal cells: round on paper), outline in the
    // current width, inside filled by the fill state.
    void cerchio(double cx, double cy, double r, std::uint32_t colore = 0);

    void nuova_pagina();
    // Ends the document; false with a reason when the device failed.
    bool fine(QString *errore = nullptr);

protected:
    virtual double misura_larghezza(const Carattere &c, const QString &testo) const = 0;
    virtual double misura_altezza(const Carattere &c) const = 0;
    virtual void disegna_testo(double x, double y, const QString &testo) = 0;
    virtual void disegna_linea(double x1, double y1, double x2, double y2, std::uint32_t colore) = 0;
    virtual void disegna_riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore) = 0;
    virtual void disegna_cerchio(double cx, double cy, double r, std::uint32_t colore) = 0;
    virtual void pagina_nuova() = 0;
    virtual bool chiudi_documento(QString *errore) = 0;

private:
    int pagina_ = 1;
};

// Draws on a paged device (the PDF the pages go out as) with a painter in device pixels.
class SuperficiePittore final : public SuperficieStampa {
public:
    // A printable area narrower than `larghezza_minima` cells is drawn on
    // smaller: every cell shrinks alike, so that the page is that wide.
    explicit SuperficiePittore(QPagedPaintDevice *dispositivo, double larghezza_minima = 0);
    ~SuperficiePittore() override;
    // Starts painting; false when the device refuses (a file it cannot write).
    bool inizia();

    double larghezza_pagina() const override;
    double altezza_pagina() const override;

protected:
    double misura_larghezza(const Carattere &c, const QString &testo) const override;
    double misura_altezza(const Carattere &c) const override;
    void disegna_testo(double x, double y, const QString &testo) override;
    void disegna_linea(double x1, double y1, double x2, double y2, std::uint32_t colore) override;
    void disegna_riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore) override;
    void disegna_cerchio(double cx, double cy, double r, std::uint32_t colore) override;
    void pagina_nuova() override;
    bool chiudi_documento(QString *errore) override;

private:
    QFont font(const Carattere &c) const;
    QPen penna(std::uint32_t colore) const;
    void pennello();
    double px_x(double celle) const { return celle * dpi_x_ / 12.0; }
    double px_y(double celle) const { return celle * dpi_y_ / 6.0; }

    QPagedPaintDevice *dispositivo_;
    QPainter pittore_;
    double dpi_x_, dpi_y_;
    double larghezza_minima_;
    double scala_ = 1;  // device pixels per pixel of the layout
};

}  // namespace dq::piattaforma
