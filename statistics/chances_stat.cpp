/*
 * Describes the 24 rows of the statistics window: their names, which numbers hit each (through
 * background play's groups) and the delay bands that colour a row red or green, with a class name
 * and a background colour for each colour. Every table is indexed by row from 0, while
 * colore_ritardo_stat takes the row counted from 1.
 */
#include "chances_stat.h"

#include "tipologie.h"

#include <limits>

namespace dq {

namespace {

// Each row as background play's group that has the same numbers.
constexpr std::array<int, kChances> kGruppo = {
    kRosso,     kNero,      kPari,       kDispari,    kManque,      kPasse,       kDozzina1,   kDozzina2,
    kDozzina3,  kColonna1,  kColonna2,   kColonna3,   kOrfanelli,   kSerie,       kVicini,     kNassa,
    kLaterali2, kLaterali4, kSettoreDX,  kSettoreSX,  kSettoreDX1,  kSettoreDX2,  kSettoreSX1, kSettoreSX2,
};

// The names are UTF-8 (the ordinal sign ª), hence fromUtf8 in nome_chance.
constexpr std::array<std::string_view, kChances> kNomi = {
    "Rosso",      "Nero",       "Pari",       "Dispari",    "Manque",      "Passe",
    "1ª Dozzina", "2ª Dozzina", "3ª Dozzina", "1ª Colonna", "2ª Colonna",  "3ª Colonna",
    "Orfanelli",  "Serie 5/8",  "Vicini(0)",  "Nassa",      "2 Laterali",  "4 Laterali",
    "Settore DX", "Settore SX", "Settore DX1", "Settore DX2", "Settore SX1", "Settore SX2",
};

struct Bande {
    // A delay from rosso_da to rosso_a is red, from verde_da up green, below rosso_da white; in
    // every row verde_da follows rosso_a, so no delay falls between the two.
    int rosso_da, rosso_a, verde_da;
};

// clang-format off
constexpr std::array<Bande, kChances> kBande = {{
    {10, 14, 15}, {10, 14, 15}, {10, 14, 15}, {10, 14, 15},  // Rosso, Nero, Pari, Dispari
    {8, 11, 12}, {8, 11, 12},                                // Manque, Passe
    {13, 16, 17}, {13, 16, 17}, {13, 16, 17},                // dozens
    {15, 18, 19}, {15, 18, 19}, {15, 18, 19},                // columns
    {18, 23, 24},                                            // Orfanelli
    {12, 15, 16},                                            // Serie 5/8
    {9, 12, 13},                                             // Vicini(0)
    {28, 33, 34},                                            // Nassa
    {29, 34, 35},                                            // 2 Laterali
    {18, 23, 24},                                            // 4 Laterali
    {9, 13, 14}, {9, 13, 14},                                // Settore DX, SX
    {22, 27, 28}, {22, 27, 28}, {22, 27, 28}, {22, 27, 28},  // the four wheel quarters
}};
// clang-format on

}  // namespace

QString nome_chance(int indice) {
    if (indice < 0 || indice >= kChances) return {};
    const auto s = kNomi[std::size_t(indice)];
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// precedente is passed through for the rows judged against the previous spin; an index outside the
// table is never hit.
bool chance_colpita(int indice, int numero, int precedente) {
    if (indice < 0 || indice >= kChances) return false;
    return gruppo_colpito(kGruppo[std::size_t(indice)], numero, precedente);
}

ClasseStat colore_ritardo_stat(int riga, int ritardo) {
    if (riga < 1 || riga > kChances) return ClasseStat::Bianco;
    // Rows counted from 1: row 1, Rosso, with {10, 14, 15} is white at 9, red at 12 and green from
    // 15; row 16, Nassa, is red from 28 to 33.
    const Bande &b = kBande[std::size_t(riga - 1)];
    if (ritardo >= b.verde_da) return ClasseStat::Verde;
    if (ritardo >= b.rosso_da && ritardo <= b.rosso_a) return ClasseStat::Rosso;
    return ClasseStat::Bianco;
}

QString nome_classe_stat(ClasseStat c) {
    switch (c) {
    case ClasseStat::Rosso: return QStringLiteral("rosso");
    case ClasseStat::Verde: return QStringLiteral("verde");
    // Bianco, like any value not listed, falls through to "bianco".
    case ClasseStat::Bianco: break;
    }
    return QStringLiteral("bianco");
}

std::uint32_t sfondo_classe_stat(ClasseStat c) {
    switch (c) {
    case ClasseStat::Rosso: return kSfondoRosso;
    case ClasseStat::Verde: return kSfondoVerde;
    // Bianco, like any value not listed, falls through to the white background.
    case ClasseStat::Bianco: break;
    }
    return kSfondoBianco;
}

}  // namespace dq
