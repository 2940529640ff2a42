#include "stampe_gruppi.h"

#include <algorithm>

namespace dq {

using piattaforma::SuperficieStampa;

namespace {

// Room the row names "RA" and "RS" need right of the summary (two 10-point
// characters centred 1.5 cells past it) and half a cell to spare.
constexpr double kSpazioEtichette = 3;

QString cella(const QStringList &riga, int c) { return c < riga.size() ? riga[c] : QString(); }

// Closes the table of a page: the column boundaries from the table's top to the
// rule last drawn, and that rule again, thick.
void chiudi_tabella(SuperficieStampa &s, double xt, double y, int colonne) {
    const double yb = s.y;
    s.spessore = 4;
    for (int c = 0; c <= colonne; ++c) s.linea(xt + kPassoColonna * c, y - 0.125, xt + kPassoColonna * c, yb);
    s.linea(xt, yb, xt + kPassoColonna * colonne, yb);
}

// Continuation page: header, page number and the code row; returns the top of
// its first spin row.
double nuova_pagina(SuperficieStampa &s, const TabellaBouleStampa &t, double xt, int colonne) {
    const double w = kPassoColonna * colonne;
    s.nuova_pagina();
    stampa_intestazione(s);
    stampa_numero_pagina(s);
    const double y0 = s.y;
    s.linea(xt, y0 - 0.125, xt + w, y0 - 0.125);
    s.spessore = 4;
    const QStringList codici = t.righe.isEmpty() ? QStringList() : t.righe[0];
    for (int c = 0; c < colonne; ++c)
        stampa_testo(s, cella(codici, c), xt + 2 + kPassoColonna * c, 10, true, y0 + 0.0625);
    s.linea(xt, y0 + 1, xt + w, y0 + 1);
    s.spessore = 4;
    for (int c = 0; c <= colonne; ++c) s.linea(xt + kPassoColonna * c, y0 - 0.125, xt + kPassoColonna * c, y0 + 1.125);
    return y0 + 1.125;
}

}  // namespace

double sinistra_tabella(double larghezza_pagina, int colonne) {
    const double w = kPassoColonna * colonne;
    return std::max(0.0, std::min(larghezza_pagina / 2 - w / 2, larghezza_pagina - w - kSpazioEtichette));
}

void centro(SuperficieStampa &s, double x, double y) {
    const std::uint32_t colore = s.colore_riempimento;
    const bool pieno = s.riempimento_pieno;
    s.colore_riempimento = 0;
    s.riempimento_pieno = true;
    s.cerchio(x + 0.0625, y + 0.375, 0.25, 0);
    s.riempimento_pieno = pieno;
    s.colore_riempimento = colore;
}

void stampa_tabella_boule(SuperficieStampa &s, const TabellaBouleStampa &t) {
    const int colonne = t.righe.isEmpty() ? 25 : int(t.righe[0].size());
    const double w = kPassoColonna * colonne;
    const double xt = sinistra_tabella(s.larghezza_pagina(), colonne);
    const double limite = s.altezza_pagina() - 3;
    const int n = int(t.righe.size());

    stampa_intestazione(s);
    stampa_numero_pagina(s);
    stampa_blocco_permanenza(s, t.permanenza, s.y);
    s.riga_vuota();
    s.riga_vuota();

    double y = s.y;
    int k = 0;
    s.linea(xt, y - 0.125, xt + w, y - 0.125);
    for (int r = 0; r < n; ++r) {
        ++k;
        // Thick below the code row and below the last row, on the first page only.
        s.spessore = (s.numero_pagina() == 1 && (k < 2 || k == n)) ? 4 : 1;
        const double ty = y + (k - 1) * kPassoRiga + 0.0625;
        for (int c = 0; c < colonne; ++c) {
            const double x = xt + 2 + kPassoColonna * c;
            const QString testo = cella(t.righe[r], c);
            if (r == 0 || c < 3)
                stampa_testo(s, testo, x, 10, true, ty);
            else if (!testo.isEmpty())
                centro(s, x, ty);
        }
        s.linea(xt, y + k * kPassoRiga - 0.125, xt + w, y + k * kPassoRiga - 0.125);
        if (y + (k + 1) * kPassoRiga + 0.0625 > limite) {
            chiudi_tabella(s, xt, y, colonne);
            y = nuova_pagina(s, t, xt, colonne);
            k = 0;
        }
    }
    chiudi_tabella(s, xt, y, colonne);

    // The summary follows the last row, on the page where the rows ended.
    s.riga_vuota();
    s.riga_vuota();
    const double ys = s.y;
    s.spessore = 8;
    s.linea(xt, ys - 0.125, xt + w, ys - 0.125);
    s.spessore = 1;
    s.linea(xt, ys + 1, xt + w, ys + 1);
    s.spessore = 8;
    s.linea(xt, ys + 2.125, xt + w, ys + 2.125);
    for (int r = 0; r < 2; ++r) {
        const double ty = ys + r * kPassoRiga + 0.0625;
        for (int c = 0; c < colonne; ++c)
            stampa_testo(s, cella(t.riepilogo[std::size_t(r)], c), xt + 2 + kPassoColonna * c, 10, false, ty);
        stampa_testo(s, t.etichette_riepilogo[std::size_t(r)], xt + w + 1.5, 10, true, ty);
    }
    for (int c = 0; c <= colonne; ++c) s.linea(xt + kPassoColonna * c, ys, xt + kPassoColonna * c, ys + 2);
}

namespace {

// Top rule and headings of the delay table with its top at yt.
void intestazione_ritardi(SuperficieStampa &s, double xd, double yt) {
    s.spessore = 4;
    s.linea(xd + 25, yt - 0.125, xd + 80, yt - 0.125);
    stampa_testo(s, QStringLiteral("Ritardo"), xd + 32.5, 10, true, yt + 0.0625);
    stampa_testo(s, QStringLiteral("Frequenza del Ritardo"), xd + 52.5, 10, true, yt + 0.0625);
    stampa_testo(s, QStringLiteral("Percentuale"), xd + 72.5, 10, true, yt + 0.0625);
}

// Column boundaries and the closing rule under the last row written.
void chiudi_ritardi(SuperficieStampa &s, double xd, double yt) {
    const double yb = s.y + kPassoRiga;
    s.spessore = 4;
    for (double x : {xd + 25, xd + 40, xd + 65, xd + 80}) s.linea(x, yt - 0.125, x, yb);
    s.linea(xd + 25, yb, xd + 80, yb);
}

}  // namespace

void stampa_dettaglio(SuperficieStampa &s, const DettaglioStampa &d) {
    const double larghezza = s.larghezza_pagina();
    const double xd = larghezza / 2 - 40;
    const double limite = s.altezza_pagina() - 3;

    stampa_intestazione(s);
    stampa_numero_pagina(s);
    stampa_blocco_permanenza(s, d.permanenza, s.y);
    s.riga_vuota();
    s.riga_vuota();
    const double y0 = s.y;
    s.linea(larghezza / 2 - 45, y0, larghezza / 2 + 45, y0);
    const double y = y0 + 2;
    s.y = y;

    // Group panel: four boxes, a bold label over a plain value.
    struct Riquadro {
        double alto;
        QStringList etichette;
        QString valore;
    };
    const Riquadro riquadri[4] = {
        {0, {QStringLiteral("Tipologia"), QStringLiteral("Analizzata")}, d.tipologia},
        {4, {QStringLiteral("Frequenza")}, d.frequenza},
        {7, {QStringLiteral("Ritardo Attuale")}, d.ritardo_attuale},
        {10, {QStringLiteral("Ritardo Storico")}, d.ritardo_storico},
    };
    for (const Riquadro &q : riquadri) {
        const double top = y + q.alto;
        const double valore = top + q.etichette.size() + 0.125;  // top of the value's band
        const double fondo = valore + 1.125;
        s.spessore = 4;
        for (double yl : {top, valore, fondo}) s.linea(xd, yl, xd + 20, yl);
        for (double xl : {xd, xd + 20}) s.linea(xl, top, xl, fondo);
        for (int i = 0; i < q.etichette.size(); ++i)
            stampa_testo(s, q.etichette[i], xd + 10, 12, true, top + i + 0.0625);
        stampa_testo(s, q.valore, xd + 10, 12, false, valore);
    }

    // Delay table, continued on further pages when it is longer than the page.
    double yt = y + 0.125;
    intestazione_ritardi(s, xd, yt);
    const int n = int(d.righe.size());
    int k = 0;
    for (int i = 0; i < n; ++i) {
        ++k;
        s.spessore = k < 2 ? 4 : 1;  // the rule under the headings is thick
        const double ty = yt + k * kPassoRiga + 0.0625;
        const auto &riga = d.righe[i];
        stampa_testo(s, riga[0], xd + 32.5, 10, false, ty);
        stampa_testo(s, riga[1], xd + 52.5, 10, false, ty);
        stampa_testo(s, riga[2], xd + 72.5, 10, false, ty);
        s.linea(xd + 25, yt + k * kPassoRiga - 0.125, xd + 80, yt + k * kPassoRiga - 0.125);
        if (i + 1 < n && yt + (k + 1) * kPassoRiga + 0.0625 > limite) {
            chiudi_ritardi(s, xd, yt);
            s.nuova_pagina();
            stampa_intestazione(s);
            stampa_numero_pagina(s);
            yt = s.y + 0.125;
            intestazione_ritardi(s, xd, yt);
            k = 0;
        }
    }
    chiudi_ritardi(s, xd, yt);
}

}  // namespace dq
