// The repeated-figure method on an even chance (red/black, manque/passe,
// even/odd): wait for six results that the next six repeat place by place, then
// bet the opposites of the figure one per spin with the ten stakes of
// `tabella_puntate`. One engine serves the live plays of background play and of
// the table and the back-test of method analysis; they differ only in what they
// read of the result.
#pragma once

#include "progressioni.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dq {

enum class Chance { RossoNero, ManquePasse, PariDispari };

// The two sides of a chance: Primo is red, manque (1-18) or even; Secondo is
// black, passe (19-36) or odd.
enum class Lato { Primo, Secondo };

// Side of a number on a chance; no side for 0 (and for anything outside 1..36,
// which every method treats as a zero).
std::optional<Lato> lato_chance(int numero, Chance chance);
Lato opposto(Lato lato);

// The chance mark that follows the number in a spin text: " R."/" N.",
// " M."/" P.", " Pari"/" Disp."; empty for a zero.
std::string segno_chance(int numero, Chance chance);
// Spin text of the repeated-figure method: "0", "12 R.", "25 P.", "33 Disp.".
std::string testo_boule(int numero, Chance chance);
// The permanence as the method's texts, index 0 unused (empty) so that spin i
// is at index i, as `conta_settore` reads it.
std::vector<std::string> boule_perm(std::span<const int> boules, Chance chance);

// The target a series looks for in a spin text ("R", "N", "M", "P", "Pari",
// "Disp.") and the word a play label shows for it ("Rosso", "Nero", "Manque",
// "Passe", "Pari", "Disp.").
const char *bersaglio_chance(Chance chance, Lato lato);
const char *parola_chance(Chance chance, Lato lato);

// What happened on one spin, for the back-test's tabulation.
enum class EsitoColpo : unsigned char {
    Nessuno,   // no bet on this spin
    Perso,     // a lost coup of a running series (a zero included)
    Vinto,     // the series was won on this spin ("sfaldato")
    Concluso,  // the series was lost on this spin ("concluso")
};

struct RigaChances {
    EsitoColpo esito = EsitoColpo::Nessuno;
    int serie = 0;         // series number, from 1 in the order the figures were found
    int colpo = 0;         // coup of the series played on this spin, 1..10
    Lato giocato = Lato::Primo;  // the side bet on this spin
    // Perso: the stake lost (0 or more). Vinto: the net result of the series,
    // this stake less the earlier ones. Concluso: the net result of the series,
    // minus every stake it placed.
    long long importo = 0;

    bool operator==(const RigaChances &) const = default;
};

inline constexpr int kColpiChances = kPassiTabella;  // a series plays at most 10 coups

struct RisultatoChances {
    // The bet for the spin still to come: passo 0 while waiting, else the step
    // of `tabella_puntate` (1..10) whose stake `puntata` goes on `bersaglio`,
    // the `posizione`-th target (1..6) of the figure.
    int passo = 0;
    int posizione = 0;
    Lato bersaglio = Lato::Primo;
    long long puntata = 0;
    // The stake of the coup before, while a series is past its first coup;
    // nullopt shows as "Attesa" (waiting or first coup).
    std::optional<long long> puntata_precedente;
    // The method's cash since spin 1: + the stake of a won coup, - the stake of
    // every lost one, zeros included.
    long long cassa = 0;

    // Bookkeeping of the back-test. Series completed (won or lost), series won at
    // coup k (index k, 1..10; index 0 unused), series lost, and the lowest
    // capital seen at the end of a series: the results of the earlier series
    // plus minus every stake of this one (0 or less).
    int serie_concluse = 0;
    std::array<int, kColpiChances + 1> vinte_al_colpo{};
    int perse = 0;
    long long minimo_capitale = 0;

    // One row per spin (row j for spin j + 1) when asked for, else empty.
    std::vector<RigaChances> righe;

    bool in_attesa() const { return passo == 0; }
    bool operator==(const RisultatoChances &) const = default;
};

// A figure is six coups; with its repetition it takes 12 spins. Fewer spins
// hold no figure, and below them the live panels show the even-chance methods
// waiting (only their stake is written).
inline constexpr int kLunghezzaFigura = 6;
inline constexpr int kMinimoBouleChances = 2 * kLunghezzaFigura;

// Runs the method over the spins (numbers 0..36 in order; anything else counts
// as a zero) with the stakes of `tabella_puntate(progressione)`.
//
// A series ends when it wins, at its sixth loss on a non-zero number, or at its
// tenth lost coup: the stake table has ten steps, so a series that met five
// zeros is over after ten coups and counts as lost. After a series the scan
// goes back to the spin that ended it less 11, so the figure may end on that
// very spin and be bet from the next one.
//
// Fewer than 12 spins hold no figure: the result is waiting with cash 0.
RisultatoChances metodo_chances(std::span<const int> boules, Chance chance,
                                const Progressione &progressione, bool con_righe = false);

}  // namespace dq
