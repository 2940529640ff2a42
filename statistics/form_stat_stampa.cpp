// The printed statistics: the window gathers the texts its labels show and
// hands them to the page rules of stampe_stat.
#include "esegui_stampa.h"
#include "form_stat.h"
#include "stampe_stat.h"

namespace dq {

void form_stat::Command6_Click() {
    // Before a permanence is chosen nothing is printed, not even the header.
    if (lblperm[0]->text().isEmpty()) return;
    StatisticheStampa st;
    st.permanenza = {lblperm[0]->text(), lblperm[1]->text(), lblperm[3]->text(), lblperm[2]->text(),
                     lblperm[4]->text()};
    for (std::size_t k = 0; k < std::size_t(kChances); ++k)
        st.valori[k] = {lblritardo[k]->text(), lblfreq[k]->text(), lblritst[k]->text()};
    esegui_stampa(this, kTitoloStatistiche,
                  [&st](piattaforma::SuperficieStampa &s) { stampa_statistiche(s, st); });
}

}  // namespace dq
