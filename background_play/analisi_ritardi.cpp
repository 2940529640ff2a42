/*
 * Advances the delay statistics of the groups one spin at a time. analizza2 judges each group
 * against the spin and, for some groups, the previous spin. On a hit it records the delay being
 * ended in that group's length table, then regola_ritardi resets the delay. calcolo_ritardo
 * replays a whole permanence from zero through the same path, keeping no rows.
 */
#include "analisi_ritardi.h"

#include "modello_roulette.h"

namespace dq {

void regola_ritardi(StatisticaRitardi &s, bool colpito) {
    if (colpito) {
        if (s.ritardo_storico < s.ritardo) s.ritardo_storico = s.ritardo;
        ++s.frequenza;
        s.ritardo = 0;
    } else {
        ++s.ritardo;
    }
}

QString RigaArchivio::testo_cella(int c) const {
    return celle[c] == kCellaVuota ? QString() : QString::number(celle[c]);
}

void AnalisiGruppi::azzera() {
    stat_.fill(StatisticaRitardi{});
    for (auto &f : freq_) f.clear();
    ultima_boule_ = -1;
    spin_ = 0;
}

void AnalisiGruppi::rit_storico(int t) {
    const int d = stat_[t].ritardo;
    auto &f = freq_[t];
    // The table grows on demand to the delay's index. For example, with a delay of 4 and a table
    // of size 2, it becomes size 5 filled with zeros, then f[4] becomes 1.
    if (std::size_t(d) >= f.size()) f.resize(std::size_t(d) + 1, 0);
    ++f[d];
    // The length is counted before regola_ritardi, because that call sets the delay to 0.
    regola_ritardi(stat_[t], true);
}

RigaArchivio AnalisiGruppi::analizza2(int boule, int progressivo) {
    RigaArchivio riga;
    riga.progressivo = progressivo;
    if (!numero_valido(boule)) return riga;

    for (int t = 0; t < kTipologie; ++t) {
        // On the first spin such groups are skipped entirely: their cell stays empty and their
        // delay does not grow.
        if (dipende_da_precedente(t) && ultima_boule_ < 0) continue;  // not judged yet
        if (gruppo_colpito(t, boule, ultima_boule_)) {
            // Red, zero and black show the number drawn; the others the delay ended.
            riga.celle[t] = (t <= kNero) ? boule : stat_[t].ritardo;
            rit_storico(t);
        } else {
            regola_ritardi(stat_[t], false);
        }
    }
    ultima_boule_ = boule;
    ++spin_;
    return riga;
}

void AnalisiGruppi::calcolo_ritardo(const std::vector<RigaBoule> &boule) {
    azzera();
    for (const RigaBoule &b : boule) analizza2(b.numero, 0);
}

int AnalisiGruppi::freq_ritardo(int t, int d) const {
    if (t < 0 || t >= kTipologie || d < 0) return 0;
    const auto &f = freq_[t];
    return std::size_t(d) < f.size() ? f[d] : 0;
}

std::vector<std::pair<int, int>> AnalisiGruppi::ritardi_chiusi(int t) const {
    std::vector<std::pair<int, int>> v;
    if (t < 0 || t >= kTipologie) return v;
    const auto &f = freq_[t];
    for (std::size_t d = 0; d < f.size(); ++d)
        if (f[d] > 0) v.emplace_back(int(d), f[d]);
    return v;
}

}  // namespace dq
