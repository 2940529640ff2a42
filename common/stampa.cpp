/*
 * Each routine sets the surface's font, pen and position and then draws, leaving that state for
 * the caller's next call. Widths and heights come from the surface, so every placement is relative
 * to the current page and font.
 */
#include "stampa.h"
#include "nome_programma.h"

#include <cmath>

namespace dq {

using piattaforma::SuperficieStampa;

void stampa_intestazione(SuperficieStampa &s) {
    s.riempimento_pieno = true;
    s.colore_riempimento = 0xFFFFFF;
    s.carattere.nome = QStringLiteral("Courier New");
    s.carattere.corsivo = false;
    s.carattere.sottolineato = false;
    s.carattere.dimensione = 10;
    s.carattere.grassetto = true;
    s.spessore = 4;

    // The header is 90 cells wide, centred on the page.
    const double h = s.altezza_riga();
    // On a page 100 units wide, x0 is 5 and the outer box spans 5 to 95.
    const double x0 = s.larghezza_pagina() / 2 - 45;
    s.riquadro(x0, h - 0.5, x0 + 90, h + 4.25);
    s.riquadro(x0 + 1, h - 0.25, x0 + 31.5, h + 4);
    s.riquadro(x0 + 32.5, h - 0.25, x0 + 89, h + 4);

    const QString titolo = kNomeProgramma2015;
    s.y = h;
    // The title is centred on x0 + 16, close to the middle of the left inner box, which runs from
    // x0 + 1 to x0 + 31.5.
    s.x = x0 + 16 - s.larghezza_testo(titolo) / 2;
    s.scrivi(titolo);

    // Four text lines at a pitch of 2h - 1 below the title's top.
    s.x = 0;
    s.y = 9 * h - 4;
    s.carattere.dimensione = 14;
    s.riga_vuota();
    s.riga_vuota();
}

void stampa_titolo(SuperficieStampa &s, const QString &testo, int dimensione) {
    // The size is saved rounded, so a size of 10.5 comes back as 11.
    const double precedente = std::round(s.carattere.dimensione);
    s.carattere.dimensione = dimensione;
    s.x = s.larghezza_pagina() / 2 - s.larghezza_testo(testo) / 2;
    s.scrivi(testo);
    s.carattere.dimensione = precedente;
}

void stampa_testo(SuperficieStampa &s, const QString &testo, double x, int dimensione, bool grassetto, double y) {
    s.carattere.grassetto = grassetto;
    s.carattere.dimensione = dimensione;
    s.y = y;
    s.x = x - s.larghezza_testo(testo) / 2;
    s.scrivi(testo);
}

void stampa_numero_pagina(SuperficieStampa &s) {
    const double y = s.y;
    const QString testo = QStringLiteral("Pagina n. ") + QString::number(s.numero_pagina());
    // Since y is saved first and restored after, the caller's line position survives the write at
    // the page foot.
    s.y = s.altezza_pagina() - 2;
    s.x = s.larghezza_pagina() / 2 - s.larghezza_testo(testo) / 2;
    s.scrivi(testo);
    s.y = y;
}

void stampa_blocco_permanenza(SuperficieStampa &s, const PermanenzaStampa &p, double y0) {
    s.spessore = 4;
    const double w = s.larghezza_pagina();
    // With a page 160 wide, the left block starts at 20 and the right one at 100, each 40 wide.
    const double xl = w / 4 - 20;
    for (double y : {y0, y0 + 1.5, y0 + 3}) s.linea(xl, y, xl + 40, y);
    // The vertical rule at xl + 12 splits the labels column from the values column. Labels are
    // centred at xl + 6 and values at xl + 26, the middles of the two columns.
    for (double x : {xl, xl + 40, xl + 12}) s.linea(x, y0, x, y0 + 3);
    stampa_testo(s, QStringLiteral("Permanenza"), xl + 6, 11, false, y0 + 0.25);
    stampa_testo(s, QString::fromUtf8("Casinò di"), xl + 6, 11, false, y0 + 1.75);
    stampa_testo(s, p.nome, xl + 26, 12, true, y0 + 0.25);
    stampa_testo(s, p.casino, xl + 26, 12, true, y0 + 1.75);

    const double xr = 3 * w / 4 - 20;
    // The right block has four rules, which make three rows.
    for (double y : {y0, y0 + 1.5, y0 + 3, y0 + 4.5}) s.linea(xr, y, xr + 40, y);
    for (double x : {xr, xr + 40, xr + 12}) s.linea(x, y0, x, y0 + 4.5);
    stampa_testo(s, QStringLiteral("Data"), xr + 6, 11, false, y0 + 0.25);
    stampa_testo(s, QStringLiteral("Tavolo"), xr + 6, 11, false, y0 + 1.75);
    stampa_testo(s, QStringLiteral("N. Boules"), xr + 6, 11, false, y0 + 3.25);
    stampa_testo(s, p.data, xr + 26, 12, true, y0 + 0.25);
    stampa_testo(s, p.tavolo, xr + 26, 12, true, y0 + 1.75);
    stampa_testo(s, p.boules, xr + 26, 12, true, y0 + 3.25);
}

}  // namespace dq
