// The printed family: the window gathers what its labels, its selected tab and
// its grid show (in the order of the last sort) and hands it to the page rules
// of stampe_stat. The grid is read in place and stays as it is.
#include "esegui_stampa.h"
#include "form_stat2.h"
#include "stampe_stat.h"

namespace dq {

void form_stat2::Command3_Click() {
    // Without a permanence nothing is printed, not even the header.
    if (lblperm[0]->text().isEmpty()) return;
    FamigliaStampa f;
    f.permanenza = {lblperm[0]->text(), lblperm[1]->text(), lblperm[3]->text(), lblperm[2]->text(),
                    lblperm[4]->text()};
    f.famiglia = TabStrip1->testo_selezionato();
    const auto *g = MSFlexGrid1;
    for (int r = 1; r < g->righe(); ++r) f.righe.append({g->testo(r, 0), g->testo(r, 1), g->testo(r, 2), g->testo(r, 3)});
    esegui_stampa(this, kTitoloStatistiche + QStringLiteral(" - ") + f.famiglia,
                  [&f](piattaforma::SuperficieStampa &s) { stampa_famiglia(s, f); });
}

}  // namespace dq
