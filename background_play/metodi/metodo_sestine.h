// The leading-sector method on the six wheel sectors: wait until one sector
// leads the others by at least 2 hits (with at least 7 of its own) and has then
// stayed away for `prob_sestine` counted spins, then play its six numbers for up
// to fifteen coups with the stakes of `progressione_sestine`. One engine serves
// background play, the table and the back-test; the options name the one point
// where they differ.
#pragma once

#include "metodo_chances.h"  // EsitoColpo
#include "progressioni.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace dq {

inline constexpr int kSettori = 6;
inline constexpr int kMinimoGuida = 7;   // hits the leader needs before delays count
inline constexpr int kDistaccoGuida = 2; // lead over the second sector that a series needs

// The spin texts of the sector method: "0" or the number alone; index 0 unused.
std::vector<std::string> boule_perm_sestine(std::span<const int> boules);

// What the spin of the fifteenth coup does once the coup is settled.
enum class FineQuindicesimo {
    // Background play and the table: the series ends on that spin, which then
    // also runs the waiting steps (counts, leader, delays, trigger).
    AttesaStessaBoule,
    // Method analysis: nothing more happens on that spin; a lost series is
    // booked on the next spin, which is the first waiting one. A fifteenth coup
    // lost on the last spin is booked when the spins run out, so that no
    // finished series is left out of the totals.
    AttesaBouleSeguente,
};

// How the six sector counts of spins 1..i are known at a waiting spin: kept up
// to date spin by spin, or recounted from spin 1 with `conta_settore` (quadratic,
// the reference the running counts must match).
enum class Conteggio { Progressivo, Ricalcolo };

struct OpzioniSestine {
    int prob_sestine = 5;  // 5 or 8: the leader's delay that starts a series
    ProgressioneSestine progressione = kProgressioneSestine;
    FineQuindicesimo fine_quindicesimo = FineQuindicesimo::AttesaStessaBoule;
    Conteggio conteggio = Conteggio::Progressivo;
    bool con_righe = false;

    // The live method of background play and of the table (no rows).
    static OpzioniSestine dal_vivo(int prob_sestine, const ProgressioneSestine &progressione);
    // The back-test of method analysis, with its rows.
    static OpzioniSestine analisi(int prob_sestine, const ProgressioneSestine &progressione);
};

struct RigaSestine {
    EsitoColpo esito = EsitoColpo::Nessuno;
    int serie = 0;    // series number, from 1 in the order of their first coups
    int colpo = 0;    // coup of the series played on this spin, 1..15
    int settore = 0;  // the sector played, 1..6
    // Perso: the stake lost. Vinto: 6 × this stake less every stake of the
    // series. Concluso: minus every stake of the series (the row of the
    // fifteenth coup).
    long long importo = 0;

    bool operator==(const RigaSestine &) const = default;
};

struct RisultatoSestine {
    // The bet for the spin still to come: passo 0 while waiting (or when the
    // fifteenth coup has been settled), else the step 1..15 whose stake
    // `puntata` goes on the whole sector `settore` (one sixth on each number).
    int passo = 0;
    int settore = 0;
    long long puntata = 0;

    // Background play's cash: each stake is taken when it is proposed and a hit
    // pays 6 × the stake back.
    long long cassa = 0;
    // The back-test's result: each coup as it is settled, minus the stake on a
    // miss (a zero included), plus 5 × the stake on a hit. It differs from
    // `cassa` only by the stake now proposed.
    long long utile = 0;

    int serie_concluse = 0;
    std::array<int, kPassiSestine + 1> vinte_al_colpo{};  // index 1..15
    int perse = 0;
    long long esposizione_massima = 0;  // the largest sum of stakes of one series

    std::vector<RigaSestine> righe;  // row j for spin j + 1, when asked for

    bool in_attesa() const { return passo == 0; }
    bool operator==(const RisultatoSestine &) const = default;
};

// Runs the method over the spins (numbers 0..36 in order; anything else counts
// as a zero). A zero during a series is a lost coup; a zero while waiting moves
// no delay. The leader is the first sector, in sector order, to rise above the
// running maximum; the second is the best count met that differed from the
// maximum; both, and every delay, start again from 0 after each series.
RisultatoSestine metodo_sestine(std::span<const int> boules, const OpzioniSestine &opzioni);

}  // namespace dq
