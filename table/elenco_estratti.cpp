/*
 * Fills the grid of drawn numbers. mostra_elenco_estratti rewrites every row (at least 21),
 * colours each number, sets bar and column width, then calls mostra_ultimo_estratto to select and
 * scroll to the last. aggiungi_estratto writes one number using the rows, top row, bar and width
 * that griglia_estratti derives for its spin.
 */
#include "elenco_estratti.h"

#include "animazione_ruota.h"
#include "modello_roulette.h"

namespace dq {

namespace {

// The top row the layout asks for, or the first one.
void in_vista(piattaforma::Griglia *griglia, bool barra, int riga_in_cima) {
    // Without the bar everything fits, so the top is shown; with it the grid scrolls to the
    // requested top row if that row exists.
    if (barra) {
        if (auto *cella = griglia->item(riga_in_cima, 0))
            griglia->scrollToItem(cella, QAbstractItemView::PositionAtTop);
    } else {
        griglia->scrollToTop();
    }
}

}  // namespace

void mostra_elenco_estratti(piattaforma::Griglia *griglia, const std::vector<int> &boule) {
    const int n = int(boule.size());
    griglia->svuota_testi();
    griglia->imposta_righe(std::max(21, n));
    // From 22 numbers the bar is on and the column narrows from 985 to 725 to make room for it.
    const bool scorre = n >= 22;
    griglia->setVerticalScrollBarPolicy(scorre ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    griglia->imposta_larghezza_colonna(0, scorre ? 725 : 985);
    for (int r = 0; r < n; ++r) {
        const int numero = boule[std::size_t(r)];
        griglia->imposta_testo(r, 0, QString::number(numero));
        griglia->imposta_colore_testo(r, 0, numero == 0 ? 0x00FF00 : (numero_rosso(numero) ? 0x0000FF : 0));
    }
    mostra_ultimo_estratto(griglia, n);
}

void mostra_ultimo_estratto(piattaforma::Griglia *griglia, int numero_boules) {
    // Clamped to the grid's rows, so a count beyond them selects the last row.
    const int n = std::min(numero_boules, griglia->righe());
    if (n > 0) griglia->setCurrentCell(n - 1, 0);
    // With 30 numbers row 29 is current and row 13 (30 - 1 - 16) is at the top; up to 16 the top
    // row is 0.
    in_vista(griglia, n >= 22, n > 16 ? n - 1 - 16 : 0);
}

void aggiungi_estratto(piattaforma::Griglia *griglia, int numero, int numero_boules) {
    const GrigliaEstratti g = griglia_estratti(numero_boules);
    if (griglia->righe() != g.righe) griglia->imposta_righe(g.righe);
    griglia->imposta_testo(g.riga, 0, QString::number(numero));
    griglia->imposta_colore_testo(g.riga, 0, colore_estratto(numero));
    griglia->setCurrentCell(g.riga, 0);
    griglia->setVerticalScrollBarPolicy(g.barra ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    griglia->imposta_larghezza_colonna(0, g.larghezza_colonna);
    in_vista(griglia, g.barra, g.riga_in_cima);
}

}  // namespace dq
