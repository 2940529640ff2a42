// The 24 chances of the statistics window: simple chances, dozens, columns,
// special series, the neighbours of the previous spin and the wheel sectors,
// each with the bands that colour its current delay.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace dq {

inline constexpr int kChances = 24;

// Row indices (the row number less 1), in display order. Not background play's
// groups: no zero, and Manque comes before Passe.
enum IndiceChance : int {
    kChRosso = 0,
    kChNero,
    kChPari,
    kChDispari,
    kChManque,
    kChPasse,
    kChDozzina1,
    kChDozzina2,
    kChDozzina3,
    kChColonna1,
    kChColonna2,
    kChColonna3,
    kChOrfanelli,
    kChSerie58,
    kChVicini0,
    kChNassa,
    kChLaterali2,
    kChLaterali4,
    kChSettoreDX,
    kChSettoreSX,
    kChSettoreDX1,
    kChSettoreDX2,
    kChSettoreSX1,
    kChSettoreSX2,
};

// Caption of a row as the window shows it ("1ª Dozzina", "Vicini(0)"); empty outside 0..23.
QString nome_chance(int indice);

// Whether spin `numero` (0..36) hits row `indice`. The two neighbour rows are
// judged against `precedente` and are never hit while it is -1 (the caller does
// not judge them then at all).
bool chance_colpita(int indice, int numero, int precedente = -1);
// The two rows judged against the previous spin.
constexpr bool chance_da_precedente(int indice) { return indice == kChLaterali2 || indice == kChLaterali4; }

// Colour class of a current delay, by the fixed bands of each row.
enum class ClasseStat { Bianco, Rosso, Verde };
// `riga` is the row number 1..24; any other row is "bianco".
ClasseStat colore_ritardo_stat(int riga, int ritardo);
QString nome_classe_stat(ClasseStat c);  // "bianco", "rosso", "verde"
// Back colours of the delay label (the design's BGR numbers).
std::uint32_t sfondo_classe_stat(ClasseStat c);

inline constexpr std::uint32_t kSfondoBianco = 0xFFFFFF;
inline constexpr std::uint32_t kSfondoRosso = 0x8080FF;  // light red
inline constexpr std::uint32_t kSfondoVerde = 0x00FF00;

}  // namespace dq
