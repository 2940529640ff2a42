// Delay analysis of the 25 bet groups: the delay rule, the per-group statistics,
// the table of delay lengths ended by a hit, and the row of cell texts that each
// spin produces for the row archive.
#pragma once

#include "permanenza.h"
#include "tipologie.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace dq {

// Delay statistics of one group (or of one chance of the statistics windows).
struct StatisticaRitardi {
    int ritardo = 0;          // spins since the last hit (or since the first spin)
    int frequenza = 0;        // hits
    int ritardo_storico = 0;  // largest delay ended by a hit
    bool operator==(const StatisticaRitardi &) const = default;
};

// The delay rule for one spin. Hit: the historical delay becomes the larger of
// itself and the delay, hits + 1, delay 0. Miss: delay + 1.
// The delay a hit ends is `ritardo` as it stands before the call.
void regola_ritardi(StatisticaRitardi &s, bool colpito);

// One spin's row: its progressive number and one cell per group. A cell holds
// the spin number (columns 0..2, on the colour drawn) or the delay ended by the
// hit (columns 3..24); kCellaVuota where the group missed or was not judged.
inline constexpr int kCellaVuota = -1;

struct RigaArchivio {
    int progressivo = 0;
    std::array<int, kTipologie> celle;

    RigaArchivio() { celle.fill(kCellaVuota); }
    bool vuota(int c) const { return celle[c] == kCellaVuota; }
    QString testo_cella(int c) const;  // "" when empty, else the decimal value
    bool operator==(const RigaArchivio &) const = default;
};

// The statistics of the 25 groups over a permanence, advanced one spin at a time.
class AnalisiGruppi {
public:
    AnalisiGruppi() = default;

    // Every statistic 0, the delay-length table empty, no previous spin.
    void azzera();

    // Applies the delay rule to the 25 groups for spin `boule` (0..36) and
    // returns the spin's row numbered `progressivo`. 2L and 4L are judged
    // against the previous spin; the spin then becomes the previous one.
    // Whether the row goes to the row archive is the caller's choice.
    // A number outside 0..36 changes nothing and gives a row of empty cells.
    RigaArchivio analizza2(int boule, int progressivo);

    // Clears everything and replays the spins in order (no rows kept).
    void calcolo_ritardo(const std::vector<RigaBoule> &boule);

    const StatisticaRitardi &statistica(int t) const { return stat_[t]; }
    int ritardo(int t) const { return stat_[t].ritardo; }
    int frequenza(int t) const { return stat_[t].frequenza; }
    int ritardo_storico(int t) const { return stat_[t].ritardo_storico; }

    // How many hits of group t ended a delay of exactly d spins. Every hit is
    // counted, whatever the length of the delay it ended.
    int freq_ritardo(int t, int d) const;
    // The delay lengths that group t has ended, ascending, with their counts
    // (only lengths with a count above 0).
    std::vector<std::pair<int, int>> ritardi_chiusi(int t) const;

    int ultima_boule() const { return ultima_boule_; }
    int spin_analizzati() const { return spin_; }

private:
    void rit_storico(int t);

    std::array<StatisticaRitardi, kTipologie> stat_{};
    std::array<std::vector<int>, kTipologie> freq_;  // index = delay length
    int ultima_boule_ = -1;
    int spin_ = 0;
};

}  // namespace dq
