#include "stampe_stat.h"

#include <algorithm>
#include <cmath>

namespace dq {

using piattaforma::SuperficieStampa;

namespace {

using Riga = std::array<QString, 4>;

const QString kCavalli = QStringLiteral("Cavalli");

// One ruled table: a title band across its whole width, a heading band and one
// band per row, all `passo` high; four columns between the five boundaries.
struct Tabella {
    double sinistra = 0;
    std::array<double, 5> confini{};  // from the left edge: 0, then the column ends
    double passo = 1.5;
    QString titolo;
    // The statistics print every row name first and then the values row by row,
    // at 12 points; a family prints row by row, every cell at 11 points.
    bool statistiche = false;

    double larghezza() const { return confini[4]; }
    double centro(int c) const { return sinistra + (confini[std::size_t(c)] + confini[std::size_t(c) + 1]) / 2; }
};

const std::array<double, 5> kColonne = {0, 15, 35, 60, 90};
const std::array<double, 5> kColonneCavalli = {0, 7, 16, 27, 44};

void intestazioni(SuperficieStampa &s, const Tabella &t, double top) {
    const double scarto = t.passo / 6;  // a text's top below the rule above it
    stampa_testo(s, t.titolo, t.sinistra + t.larghezza() / 2, 12, true, top + scarto);
    const QString titoli[4] = {QStringLiteral("Gioco"), QStringLiteral("Ritardo"), QStringLiteral("Frequenza"),
                               QStringLiteral("Ritardo Storico")};
    for (int c = 0; c < 4; ++c) stampa_testo(s, titoli[c], t.centro(c), 11, true, top + t.passo + scarto);
}

// Horizontal rules of a band of `righe` rows: thick above and below the title
// and the headings and at the bottom, thin between rows.
void orizzontali(SuperficieStampa &s, const Tabella &t, int righe, double top) {
    const int ultima = righe + 2;
    for (int k = 0; k <= ultima; ++k) {
        s.spessore = (k <= 2 || k == ultima) ? 4 : 1;
        const double y = top + k * t.passo;
        s.linea(t.sinistra, y, t.sinistra + t.larghezza(), y);
    }
}

// Vertical rules, thick; the title band has no inner ones.
void verticali(SuperficieStampa &s, const Tabella &t, int righe, double top) {
    const double fondo = top + (righe + 2) * t.passo;
    s.spessore = 4;
    s.linea(t.sinistra, top, t.sinistra, fondo);
    for (int c = 1; c <= 3; ++c) {
        const double x = t.sinistra + t.confini[std::size_t(c)];
        s.linea(x, top + t.passo, x, fondo);
    }
    s.linea(t.sinistra + t.larghezza(), top, t.sinistra + t.larghezza(), fondo);
}

// One piece of a table with its top at `top`: title, headings and rows
// da..a-1 of `righe`.
void segmento(SuperficieStampa &s, const Tabella &t, const QList<Riga> &righe, int da, int a, double top) {
    const double scarto = t.passo / 6;
    auto y_riga = [&](int i) { return top + scarto + (i - da + 2) * t.passo; };
    const int n = a - da;
    if (t.statistiche) {
        orizzontali(s, t, n, top);
        verticali(s, t, n, top);
        intestazioni(s, t, top);
        for (int i = da; i < a; ++i) stampa_testo(s, righe[i][0], t.centro(0), 11, true, y_riga(i));
        for (int i = da; i < a; ++i)
            for (int c = 1; c < 4; ++c) stampa_testo(s, righe[i][std::size_t(c)], t.centro(c), 12, false, y_riga(i));
    } else {
        intestazioni(s, t, top);
        orizzontali(s, t, n, top);
        for (int i = da; i < a; ++i)
            for (int c = 0; c < 4; ++c) stampa_testo(s, righe[i][std::size_t(c)], t.centro(c), 11, c == 0, y_riga(i));
        verticali(s, t, n, top);
    }
}

// Rows that fit below the title and heading bands of a table with its top at
// `top`, before the page's foot.
int righe_che_entrano(const SuperficieStampa &s, double top, double passo) {
    return int(std::floor((s.altezza_pagina() - top) / passo + 1e-9)) - 2;
}

// Prints the tables side by side from `top`, all with the same number of rows,
// going on over new pages, each with the page header and every table's title
// and headings, as long as rows are left. A page too short for the title,
// the headings and one row gets one row all the same.
void stampa_tabelle(SuperficieStampa &s, const QList<Tabella> &tabelle, const QList<QList<Riga>> &righe,
                    double top) {
    const int n = righe.isEmpty() ? 0 : int(righe.first().size());
    const double passo = tabelle.first().passo;
    bool in_cima = false;
    int da = 0;
    for (;;) {
        const int resto = n - da;
        int m = std::min(resto, righe_che_entrano(s, top, passo));
        if (m < std::min(resto, 1)) {
            if (!in_cima) {
                s.nuova_pagina();
                stampa_intestazione(s);
                top = s.y;
                in_cima = true;
                continue;
            }
            m = std::min(resto, 1);
        }
        for (int b = 0; b < tabelle.size(); ++b) segmento(s, tabelle[b], righe[b], da, da + m, top);
        da += m;
        if (da >= n) return;
        s.nuova_pagina();
        stampa_intestazione(s);
        top = s.y;
        in_cima = true;
    }
}

// Page header, the report's title, one empty line and the permanence block;
// then two empty lines in the block's last size. Returns the height reached.
double apri_report(SuperficieStampa &s, const QString &titolo, const PermanenzaStampa &p) {
    stampa_intestazione(s);
    stampa_titolo(s, titolo, 14);
    s.riga_vuota();
    stampa_blocco_permanenza(s, p, s.y);
    s.riga_vuota();
    s.riga_vuota();
    return s.y;
}

}  // namespace

double passo_famiglia(const QString &famiglia) {
    return (famiglia == QStringLiteral("Numeri Pieni") || famiglia == kCavalli) ? 1.25 : 1.5;
}

void stampa_statistiche(SuperficieStampa &s, const StatisticheStampa &st) {
    if (st.permanenza.nome.isEmpty()) return;
    struct Gruppo {
        const char *titolo;
        int da, righe;
    };
    const Gruppo gruppi[3] = {{"Chance Semplici", 0, 6}, {"Chance Doppie", 6, 6}, {"Puntate Speciali", 12, 12}};

    double top = apri_report(s, kTitoloStatistiche, st.permanenza);
    for (int g = 0; g < 3; ++g) {
        if (g > 0) {
            // Below the last value of the table before.
            s.riga_vuota();
            s.riga_vuota();
            top = s.y;
        }
        Tabella t;
        t.sinistra = s.larghezza_pagina() / 2 - 45;
        t.confini = kColonne;
        t.titolo = QString::fromLatin1(gruppi[g].titolo);
        t.statistiche = true;
        QList<Riga> righe;
        for (int k = gruppi[g].da; k < gruppi[g].da + gruppi[g].righe; ++k) {
            const auto &v = st.valori[std::size_t(k)];
            righe.append({nome_chance(k), v[0], v[1], v[2]});
        }
        stampa_tabelle(s, {t}, {righe}, top);
    }
}

void stampa_famiglia(SuperficieStampa &s, const FamigliaStampa &f) {
    if (f.permanenza.nome.isEmpty()) return;
    const double passo = passo_famiglia(f.famiglia);
    const double top = apri_report(s, kTitoloChanceMultiple, f.permanenza);
    const double w = s.larghezza_pagina();

    if (f.famiglia != kCavalli) {
        Tabella t;
        t.sinistra = w / 2 - 45;
        t.confini = kColonne;
        t.passo = passo;
        t.titolo = f.famiglia;
        stampa_tabelle(s, {t}, {f.righe}, top);
        return;
    }

    // The splits: two tables of 30 rows side by side, whatever the grid holds.
    QList<Tabella> tabelle;
    QList<QList<Riga>> righe;
    for (int b = 0; b < 2; ++b) {
        Tabella t;
        t.sinistra = (b == 0 ? w / 4 : 3 * w / 4) - 22;
        t.confini = kColonneCavalli;
        t.passo = passo;
        t.titolo = f.famiglia;
        tabelle << t;
        QList<Riga> blocco;
        for (int i = 30 * b; i < 30 * (b + 1); ++i) blocco << f.righe.value(i);
        righe << blocco;
    }
    stampa_tabelle(s, tabelle, righe, top);
}

}  // namespace dq
