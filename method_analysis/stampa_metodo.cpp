/*
 * Lays out the printed tabulation of a back-test on a print surface. The first page puts the
 * summary at a quarter of the page width and the wins box at three quarters, both from the same
 * top, with the spin table eight units below them. The table is drawn row by row from
 * TabulatoStampa::riga, with a rule above each row. Before a row whose text would fall within
 * three units of the page foot, chiudi_tabella closes the page's table and nuova_pagina starts the
 * next page, where the table begins right under the titles. Line thickness is state on the
 * surface, so each step sets it before it rules.
 */
#include "stampa_metodo.h"

#include "stampa.h"

namespace dq {

using piattaforma::SuperficieStampa;

namespace {

// Thick rules frame the tables and separate columns and headings; thin ones separate ordinary
// rows.
constexpr int kSpesso = 4;
constexpr int kSottile = 1;

// The page number at the foot, then the two titles and two empty lines.
void titoli(SuperficieStampa &s, const TabulatoStampa &t) {
    stampa_numero_pagina(s);
    stampa_titolo(s, QStringLiteral("Analisi Metodo di gioco"), 16);
    s.y += 0.5;
    stampa_titolo(s, QStringLiteral("Permanenza Selezionata: ") + t.permanenza, 14);
    s.riga_vuota();
    s.riga_vuota();
}

// The table's top rule and its headings, Y being the table's own height.
void intestazione_tabella(SuperficieStampa &s, double x0, double y) {
    s.linea(x0, y - 0.125, x0 + kLarghezzaTabulato, y - 0.125);
    const QString intestazioni[4] = {QStringLiteral("Boules"), QStringLiteral("Progressione"),
                                     QStringLiteral("Modalità"), QStringLiteral("Sequenza Gioco")};
    for (int c = 0; c < 4; ++c) stampa_testo(s, intestazioni[c], x0 + kCentriTabulato[std::size_t(c)], 12, true, y - 0.0625);
}

// The table of a page closed: thick column rules from its top down to just
// below the last row printed, and the bottom rule.
void chiudi_tabella(SuperficieStampa &s, double x0, double y) {
    const double y2 = s.y;
    s.spessore = kSpesso;
    // Column edges at 0, 10, 26, 46 and 64 from the left, so each kCentriTabulato centre (5, 18,
    // 36, 55) falls inside its own column.
    for (double dx : {0.0, 10.0, 26.0, 46.0, kLarghezzaTabulato}) s.linea(x0 + dx, y - 0.125, x0 + dx, y2);
    s.linea(x0, y2, x0 + kLarghezzaTabulato, y2);
}

void riepilogo(SuperficieStampa &s, const TabulatoStampa &t, double y0) {
    const double x = s.larghezza_pagina() / 4;
    // The method's title is set off from the totals below it.
    s.carattere.sottolineato = true;
    stampa_testo(s, t.titolo, x, 12, true, y0);
    s.carattere.sottolineato = false;
    stampa_testo(s, QStringLiteral("Boules Totali: ") + t.boules_totali, x, 12, true, y0 + 2);
    stampa_testo(s, QStringLiteral("Serie Giocabili: ") + t.serie, x, 12, true, y0 + 3);
    stampa_testo(s, t.didascalia_utile + QLatin1Char(' ') + t.utile, x, 12, true, y0 + 4);
    stampa_testo(s, QStringLiteral("Esposizione Capitale: ") + t.esposizione + QStringLiteral(" P."), x, 12, true,
                 y0 + 5);
    s.riga_vuota();
    // Gives the top back so that riquadro_esiti draws beside the summary from the same y0.
    s.y = y0;
}

void riquadro_esiti(SuperficieStampa &s, const TabulatoStampa &t, double y0) {
    // The box is 46 wide and starts 30 left of the three-quarter mark, so it ends 16 past it.
    const double x1 = 3 * s.larghezza_pagina() / 4 - 30;
    const double centri[3] = {x1 + 9, x1 + 24.5, x1 + 38.5};
    stampa_testo(s, QStringLiteral("Esiti Vincenti"), centri[0], 12, true, y0 + 0.125);
    stampa_testo(s, QStringLiteral("Frequenza"), centri[1], 12, true, y0 + 0.125);
    stampa_testo(s, QStringLiteral("Percentuale"), centri[2], 12, true, y0 + 0.125);
    for (int r = 1; r <= kRigheRiquadroEsiti && r <= t.esiti.size(); ++r) {
        const auto &e = t.esiti[r - 1];
        const double y = y0 + 0.125 + 1.25 * r;
        stampa_testo(s, e[0], centri[0], 12, true, y);
        stampa_testo(s, e[1], centri[1], 12, false, y);
        stampa_testo(s, e[2], centri[2], 12, false, y);
    }
    // Six rules 1.25 apart. The top one, the one under the headings and the bottom one (r 0, 1, 5)
    // are thick, the ones between rows thin. The verticals span all five slots, 6.25.
    for (int r = 0; r <= 5; ++r) {
        s.spessore = (r <= 1 || r == 5) ? kSpesso : kSottile;
        s.linea(x1, y0 + 1.25 * r, x1 + 46, y0 + 1.25 * r);
    }
    s.spessore = kSpesso;
    for (double dx : {0.0, 18.0, 31.0, 46.0}) s.linea(x1 + dx, y0, x1 + dx, y0 + 6.25);
}

}  // namespace

void nuova_pagina(SuperficieStampa &s, const TabulatoStampa &t, double &y) {
    s.nuova_pagina();
    stampa_intestazione(s);
    titoli(s, t);
    y = s.y;
    intestazione_tabella(s, s.larghezza_pagina() / 2 - kLarghezzaTabulato / 2, y);
}

void stampa_tabulato(SuperficieStampa &s, const TabulatoStampa &t) {
    stampa_intestazione(s);
    titoli(s, t);
    const double y0 = s.y;
    riepilogo(s, t, y0);
    riquadro_esiti(s, t, y0);

    const double x0 = s.larghezza_pagina() / 2 - kLarghezzaTabulato / 2;
    const double limite = s.altezza_pagina() - 3;
    double y = y0 + 8;
    s.y = y;
    s.spessore = kSpesso;
    intestazione_tabella(s, x0, y);

    // With no row callback the table prints only its headings, and since n stays 0 it is never
    // closed.
    const int n = t.riga ? t.righe : 0;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        ++k;
        // k counts row slots on the current page. Row k's rule lies at y + 1.125·k − 0.125 and its
        // text at y + 1.125·k + 0.0625, e.g. the first row's text at y + 1.1875.
        s.spessore = (k == 1 || i == n - 1) ? kSpesso : kSottile;
        s.linea(x0, y + kPassoRigaTabulato * k - 0.125, x0 + kLarghezzaTabulato, y + kPassoRigaTabulato * k - 0.125);
        const RigaTabulato r = t.riga(i);
        const QString celle[4] = {r.boules.trimmed(), r.progr.trimmed(), r.modalita.trimmed(), r.sequenza.trimmed()};
        const double ty = y + kPassoRigaTabulato * k + 0.0625;
        s.carattere.dimensione = 10;
        s.carattere.grassetto = false;
        for (int c = 0; c < 4; ++c) {
            // An empty cell prints nothing; the position still moves below the row.
            if (celle[c].isEmpty()) {
                s.y = ty;
                s.riga_vuota();
                continue;
            }
            stampa_testo(s, celle[c], x0 + kCentriTabulato[std::size_t(c)], 10, false, ty);
        }
        // Breaks only when another row follows; the last row's table is closed after the loop, so
        // no empty page is started.
        if (i + 1 < n && y + kPassoRigaTabulato * (k + 1) + 0.0625 > limite) {
            chiudi_tabella(s, x0, y);
            nuova_pagina(s, t, y);
            k = 0;
        }
    }
    if (n > 0) chiudi_tabella(s, x0, y);
}

}  // namespace dq
