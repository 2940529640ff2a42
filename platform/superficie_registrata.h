// A print surface that records what the reports draw, with fixed metrics and a
// page size of choice, for the tests. Every character is size/10 cells wide and
// a line is size/10 cells high (at 10 points: one cell across, one line down).
#pragma once

#include <QList>
#include <QString>

#include "superficie_stampa.h"

namespace dq::piattaforma {

class SuperficieRegistrata final : public SuperficieStampa {
public:
    enum class Tipo { Testo, Linea, Riquadro, Cerchio, NuovaPagina, Fine };
    struct Voce {
        Tipo tipo = Tipo::Testo;
        int pagina = 1;
        // Text: its top-left corner (x1, y1). Line and box: the two corners.
        // Circle: the centre (x1, y1) and the radius r.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
        QString testo;
        Carattere carattere;
        int spessore = 0;
        std::uint32_t colore = 0;
        bool riempimento_pieno = false;
        std::uint32_t colore_riempimento = 0;
    };

    // A4 printable area with 6 pt margins: 583.28 x 829.89 points.
    explicit SuperficieRegistrata(double larghezza = 583.28 / 6.0, double altezza = 829.89 / 12.0)
        : larghezza_(larghezza), altezza_(altezza) {}

    QList<Voce> voci;
    bool chiusa = false;

    double larghezza_pagina() const override { return larghezza_; }
    double altezza_pagina() const override { return altezza_; }

    // Helpers for the tests.
    QList<Voce> di_tipo(Tipo t, int pagina = 0) const;  // pagina 0: every page
    QStringList testi(int pagina = 0) const;
    // The first text equal to `testo` (nullptr when none), from the n-th match on.
    const Voce *testo(const QString &testo, int da = 0) const;
    int pagine() const { return numero_pagina(); }

protected:
    double misura_larghezza(const Carattere &c, const QString &testo) const override {
        return testo.size() * c.dimensione / 10.0;
    }
    double misura_altezza(const Carattere &c) const override { return c.dimensione / 10.0; }
    void disegna_testo(double x, double y, const QString &testo) override;
    void disegna_linea(double x1, double y1, double x2, double y2, std::uint32_t colore) override;
    void disegna_riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore) override;
    void disegna_cerchio(double cx, double cy, double r, std::uint32_t colore) override;
    void pagina_nuova() override;
    bool chiudi_documento(QString *errore) override;

private:
    Voce voce(Tipo t) const;
    double larghezza_, altezza_;
};

}  // namespace dq::piattaforma
