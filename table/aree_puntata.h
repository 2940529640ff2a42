// The 157 bet areas of the drawn table, `Image2(0)` to `Image2(156)`: what each
// one bets on, the numbers it covers, its odds, its table limit and where it lies
// on the drawing. Everything here comes from one table built once; the payout,
// the limits, the dolly marker and the windows all read it.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace dq {

inline constexpr int kAree = 157;

// Bet kinds in the order of their mark arrays.
enum class TipoPuntata : std::uint8_t {
    Numero,    // `puntate_numeri`, 37 areas
    Cavallo,   // `puntate_cavalli`, splits, 60
    Terzina,   // `puntate_terzine`, streets (with 0-1-2 and 0-2-3), 14
    Carre,     // `puntate_carre`, corners (with 0-1-2-3), 23
    Sestina,   // `puntate_sestine`, sixains, 11
    Colonna,   // `puntate_colonne`, 3
    Dozzina,   // `puntate_dozzine`, 3
    Semplice,  // `puntate_semplici`, simple chances, 6
};
inline constexpr int kTipiPuntata = 8;

// The six simple chances in the order of their marks.
enum class Semplice : std::uint8_t { Rosso, Nero, Pari, Dispari, Manque, Passe };

struct AreaPuntata {
    TipoPuntata tipo = TipoPuntata::Numero;
    // Place of the area's mark in the array of its kind (the number itself for
    // the numbers; the `Semplice` order for the simple chances).
    int posto = 0;
    std::uint64_t numeri = 0;  // bit n set when the area covers n (0..36)
    int left = 0, top = 0;     // twips inside the table picture

    bool copre(int n) const { return n >= 0 && n <= 36 && (numeri >> n) & 1u; }
    int quanti_numeri() const;
};

// Size of every area on the drawing, in twips.
inline constexpr int kLarghezzaArea = 300;
inline constexpr int kAltezzaArea = 270;

// The area table: index 0..156. Out of range indices are the caller's fault.
const std::array<AreaPuntata, kAree> &aree_puntata();
const AreaPuntata &area_puntata(int indice);
bool area_valida(int indice);

// Winnings for a stake of 1: 35, 17, 11, 8, 5, 2, 2, 1. A winning bet returns
// stake x (odds + 1).
int quota(TipoPuntata tipo);
// Largest amount the bet of one area may reach: 500, 1000, 1500, 2000, 3000,
// 6000, 6000, 9000 (every limit x (odds + 1) comes to 18000).
int limite(TipoPuntata tipo);
// The message shown when a chip would pass the limit: a leading blank, the
// closing euro sign (" La Puntata Massima su 1 Numero è 500 €").
QString messaggio_limite(TipoPuntata tipo);

// How many areas of each kind the table holds.
int aree_del_tipo(TipoPuntata tipo);

// The number area of a number 0..36 (0 for 0, else 7 + 12k + 2j for 3k + j + 1):
// where the dolly marker stands. -1 outside 0..36.
int area_del_numero(int numero);

}  // namespace dq
