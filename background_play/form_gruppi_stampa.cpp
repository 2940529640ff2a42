// The two printouts of background play: the window gathers the texts it shows
// and hands them to the page rules of stampe_gruppi. Cells are read in place:
// no grid's current cell moves, so the selected spin stays the one an edit
// works on.
#include "esegui_stampa.h"
#include "form_gruppi.h"
#include "stampe_gruppi.h"

namespace dq {

namespace {

PermanenzaStampa permanenza_mostrata(const form_gruppi &g) {
    return {g.lblParametri[0]->text(), g.lblParametri[1]->text(), g.lblParametri[2]->text(),
            g.lblParametri[3]->text(), g.lblconta->text()};
}

QStringList riga_mostrata(const piattaforma::Griglia *griglia, int riga) {
    QStringList testi;
    for (int c = 0; c < griglia->colonne(); ++c) testi << griglia->testo(riga, c);
    return testi;
}

}  // namespace

void form_gruppi::Command5_Click() {
    TabellaBouleStampa t;
    t.permanenza = permanenza_mostrata(*this);
    for (int r = 0; r < MSFlexGrid2->righe(); ++r) t.righe << riga_mostrata(MSFlexGrid2, r);
    for (int r = 0; r < 2; ++r) {
        t.riepilogo[std::size_t(r)] = riga_mostrata(MSFlexGrid1, r);
        t.etichette_riepilogo[std::size_t(r)] = Label3[std::size_t(r)]->text();
    }
    esegui_stampa(this, QStringLiteral("Tabella Boules"),
                  [&t](piattaforma::SuperficieStampa &s) { stampa_tabella_boule(s, t); });
}

void form_gruppi::Command9_Click() {
    DettaglioStampa d;
    d.permanenza = permanenza_mostrata(*this);
    d.tipologia = lbltipo[0]->text();
    d.frequenza = lbltipo[1]->text();
    d.ritardo_attuale = lbltipo[2]->text();
    d.ritardo_storico = lbltipo[3]->text();
    // The rows in the order the list shows them (the user may have sorted it).
    for (int i = 0; i < ListView1->righe(); ++i)
        d.righe.append({ListView1->testo(i, 2), ListView1->testo(i, 3), ListView1->testo(i, 4)});
    esegui_stampa(this, QStringLiteral("Dettaglio ") + d.tipologia,
                  [&d](piattaforma::SuperficieStampa &s) { stampa_dettaglio(s, d); });
}

}  // namespace dq
