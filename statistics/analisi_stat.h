// One pass over a permanence for statistical research: the 24 chances of the
// statistics window and the 161 members of the seven families of the
// multiple-chance window, each with its current delay, hits and historical
// delay by the delay rule, up to an optional spin limit.
#pragma once

#include "analisi_ritardi.h"
#include "chances_stat.h"
#include "famiglie.h"
#include "permanenza.h"

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace dq {

// How many spins a statistics pass reads.
class LimiteSpin {
public:
    // The whole permanence.
    LimiteSpin() = default;
    // The limit as a text: the pass stops after the spin whose count equals the
    // text read as a decimal number. Empty, or a text that no count equals (0, a
    // negative or fractional value, one beyond the last spin, not a number),
    // reads the whole permanence.
    static LimiteSpin da_testo(const QString &testo);
    // The spins played so far at the table: 0 means no spin at all, said
    // explicitly (the text "0" would read the whole permanence).
    static LimiteSpin spin_giocate(int quante);

    // The number of spins a pass over `conteggio` spins reads.
    int spin_da_leggere(int conteggio) const;
    // The limit as text ("" for the whole permanence, "0" for no spins).
    const QString &testo() const { return testo_; }
    bool nessuna() const { return nessuna_; }
    bool operator==(const LimiteSpin &) const = default;

private:
    QString testo_;
    bool nessuna_ = false;
};

struct StatisticheStat {
    int spin = 0;  // spins analysed
    std::array<StatisticaRitardi, kChances> chances{};
    // Per family (tab order), one statistic per member in natural order.
    std::array<std::vector<StatisticaRitardi>, kFamiglie> famiglie;

    const std::vector<StatisticaRitardi> &famiglia(Famiglia f) const {
        return famiglie[std::size_t(indice_famiglia(f))];
    }
};

// The pass over the given spins (the caller cuts them to the limit). Spins
// outside 0..36 count as spins that hit nothing. The two neighbour rows are
// neither hit nor missed on the first spin; every other row and member is
// judged on every spin.
StatisticheStat calcola_statistiche(std::span<const RigaBoule> boule);

// Reads the permanence file at `percorso` and runs the pass up to the limit.
// A missing, unreadable or damaged file (a malformed record, a spin outside
// 0..36) gives nothing and an Italian message naming the file and the line.
std::optional<StatisticheStat> analizza_permanenza(const QString &percorso, const LimiteSpin &limite,
                                                   QString *errore = nullptr);

}  // namespace dq
