// The 25 bet groups (tipologie) that background play follows spin by spin.
// The index of a group is its column in the spin table, in the summary and in
// the row archive.
#pragma once

#include <QString>
#include <array>
#include <string_view>

namespace dq {

inline constexpr int kTipologie = 25;

// Column indices, in column order.
enum IndiceTipologia : int {
    kRosso = 0,
    kZero,
    kNero,
    kPari,
    kDispari,
    kPasse,
    kManque,
    kDozzina1,
    kDozzina2,
    kDozzina3,
    kColonna1,
    kColonna2,
    kColonna3,
    kOrfanelli,
    kSerie,
    kVicini,
    kNassa,
    kLaterali2,
    kLaterali4,
    kSettoreDX,
    kSettoreSX,
    kSettoreDX1,
    kSettoreDX2,
    kSettoreSX1,
    kSettoreSX2,
};

struct Tipologia {
    std::string_view codice;  // column heading
    std::string_view nome;    // name in the detail view (UTF-8)
};

// Two groups carry the code "N": column 2 (black) and column 16 (Nassa).
// clang-format off
inline constexpr std::array<Tipologia, kTipologie> tipologie = {{
    {"R", "Rosso"},
    {"0", "Zero"},
    {"N", "Nero"},
    {"P", "Pari"},
    {"D", "Dispari"},
    {"Ps", "Passe"},
    {"M", "Manque"},
    {"1D", "1ª Dozzina"},
    {"2D", "2ª Dozzina"},
    {"3D", "3ª Dozzina"},
    {"1C", "1ª Colonna"},
    {"2C", "2ª Colonna"},
    {"3C", "3ª Colonna"},
    {"O", "Orfanelli"},
    {"S", "Serie"},
    {"V", "Vicini"},
    {"N", "Nassa"},
    {"2L", "2 Laterali"},
    {"4L", "4 Laterali"},
    {"DX", "Settore DX"},
    {"SX", "Settore SX"},
    {"D1", "Settore DX1"},
    {"D2", "Settore DX2"},
    {"S1", "Settore SX1"},
    {"S2", "Settore SX2"},
}};
// clang-format on

QString codice_tipologia(int t);  // empty outside 0..24
QString nome_tipologia(int t);    // empty outside 0..24

// Groups 17 ("2L") and 18 ("4L") are judged against the previous spin and are
// neither hit nor missed while there is none.
bool dipende_da_precedente(int t);

// Whether `numero` is among items 0..quanti of the neighbour list of
// `precedente` (item 0 the number itself, 1..4 the pockets one and two away,
// 5..8 three and four away). False when `precedente` is not 0..36.
bool cerca_laterale(int precedente, int numero, int quanti);

// Whether spin `numero` (0..36) hits group t. For 2L and 4L `precedente` is the
// previous spin (they are never hit while it is -1); the others ignore it.
bool gruppo_colpito(int t, int numero, int precedente = -1);

}  // namespace dq
