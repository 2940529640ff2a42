/*
 * Maps each group's current delay to a colour class and adjusts the classes of complementary
 * groups. Each group has a fixed row of three bands in the table below. colore_ritardo reads that
 * table. controllo_colore_turchese reads the complementary lists. classi_riepilogo runs the two in
 * that order over all groups. nome_classe and sfondo_classe turn a class into its name and its
 * cell colour.
 */
#include "colore_ritardo.h"

#include <limits>

namespace dq {

namespace {

// Upper bound of every "verde" band, which leaves that band open upward. contiene only compares
// against this value and never adds to it, so it cannot overflow.
constexpr int kSenzaFine = std::numeric_limits<int>::max();

// One band of delays, given as two inclusive bounds.
struct Fascia {
    int da = 1, a = 0;  // bounds included; da > a: no band
    constexpr bool contiene(int r) const { return r >= da && r <= a; }
};

struct Fasce {
    Fascia turchese, rosso, verde;
};

// With the default bounds 1 and 0, no delay lies inside. A group that uses it for "turchese" can
// never be "turchese".
constexpr Fascia nessuna{};

// clang-format off
constexpr std::array<Fasce, kTipologie> kFasce = {{
    {{0, 3}, {10, 14}, {15, kSenzaFine}},   // R
    {nessuna, {140, 160}, {161, kSenzaFine}},  // 0
    {{0, 3}, {10, 14}, {15, kSenzaFine}},   // N
    {{0, 3}, {10, 14}, {15, kSenzaFine}},   // P
    {{0, 3}, {10, 14}, {15, kSenzaFine}},   // D
    {{0, 3}, {8, 11}, {12, kSenzaFine}},    // Ps
    {{0, 3}, {8, 11}, {12, kSenzaFine}},    // M
    {{0, 4}, {13, 16}, {17, kSenzaFine}},   // 1D
    {{0, 4}, {13, 16}, {17, kSenzaFine}},   // 2D
    {{0, 4}, {13, 16}, {17, kSenzaFine}},   // 3D
    {{0, 4}, {15, 18}, {19, kSenzaFine}},   // 1C
    {{0, 4}, {15, 18}, {19, kSenzaFine}},   // 2C
    {{0, 4}, {15, 18}, {19, kSenzaFine}},   // 3C
    {{0, 6}, {18, 23}, {24, kSenzaFine}},   // O
    {{0, 5}, {12, 15}, {16, kSenzaFine}},   // S
    {{0, 4}, {9, 12}, {13, kSenzaFine}},    // V
    {nessuna, {28, 33}, {34, kSenzaFine}},  // N (Nassa)
    {nessuna, {29, 34}, {35, kSenzaFine}},  // 2L
    {{0, 5}, {18, 23}, {24, kSenzaFine}},   // 4L
    {{0, 4}, {9, 13}, {14, kSenzaFine}},    // DX
    {{0, 4}, {9, 13}, {14, kSenzaFine}},    // SX
    {nessuna, {22, 27}, {28, kSenzaFine}},  // D1
    {nessuna, {22, 27}, {28, kSenzaFine}},  // D2
    {nessuna, {22, 27}, {28, kSenzaFine}},  // S1
    {nessuna, {22, 27}, {28, kSenzaFine}},  // S2
}};
// clang-format on

constexpr int kRossoNero[] = {kRosso, kNero};
constexpr int kPariDispari[] = {kPari, kDispari};
constexpr int kPasseManque[] = {kPasse, kManque};
constexpr int kDozzine[] = {kDozzina1, kDozzina2, kDozzina3};
constexpr int kColonne[] = {kColonna1, kColonna2, kColonna3};
constexpr int kSettori[] = {kSettoreDX, kSettoreSX};

// The six complementary groups, each a view over one of the arrays above. The values they hold are
// group indices into a class array in controllo_colore_turchese.
constexpr std::array<std::span<const int>, 6> kComplementari = {
    std::span<const int>(kRossoNero), std::span<const int>(kPariDispari),
    std::span<const int>(kPasseManque), std::span<const int>(kDozzine),
    std::span<const int>(kColonne), std::span<const int>(kSettori)};

}  // namespace

// Bianco, and any value outside the three named cases, falls through to "bianco".
QString nome_classe(ClasseRitardo c) {
    switch (c) {
    case ClasseRitardo::Turchese:
        return QStringLiteral("turchese");
    case ClasseRitardo::Rosso:
        return QStringLiteral("rosso");
    case ClasseRitardo::Verde:
        return QStringLiteral("verde");
    case ClasseRitardo::Bianco:
        break;
    }
    return QStringLiteral("bianco");
}

// Worked example with group 0: delay 2 lies in 0..3 and gives Turchese, 12 lies in 10..14 and
// gives Rosso, and 20 lies in 15 upward and gives Verde. Delay 5 falls between the bands and stays
// Bianco.
ClasseRitardo colore_ritardo(int gruppo, int ritardo) {
    ClasseRitardo c = ClasseRitardo::Bianco;
    if (gruppo < 0 || gruppo >= kTipologie) return c;
    const Fasce &f = kFasce[std::size_t(gruppo)];
    // In every row of the table the three bands are disjoint, so at most one of these tests
    // succeeds and their order does not decide anything.
    if (f.turchese.contiene(ritardo)) c = ClasseRitardo::Turchese;
    if (f.rosso.contiene(ritardo)) c = ClasseRitardo::Rosso;
    if (f.verde.contiene(ritardo)) c = ClasseRitardo::Verde;
    return c;
}

// Bianco, and any value outside the three named cases, gets the last colour.
std::uint32_t sfondo_classe(ClasseRitardo c) {
    switch (c) {
    case ClasseRitardo::Verde:
        return 0x00FF00;
    case ClasseRitardo::Rosso:
        return 0x0000FF;
    case ClasseRitardo::Turchese:
        return 0xFFFF00;
    case ClasseRitardo::Bianco:
        break;
    }
    return 0xFFFFFF;
}

// The returned view refers to storage that is static in this file, so it stays valid for the whole
// run.
std::span<const std::span<const int>> gruppi_complementari() { return kComplementari; }

std::array<ClasseRitardo, kTipologie> controllo_colore_turchese(
    std::array<ClasseRitardo, kTipologie> classi) {
    // Each of the six lists holds two or three members. A group changes only when every member is
    // Turchese; with one member turchese and another not, both keep their classes.
    for (std::span<const int> membri : kComplementari) {
        bool tutti = true;
        for (int m : membri) tutti = tutti && classi[std::size_t(m)] == ClasseRitardo::Turchese;
        if (tutti)
            for (int m : membri) classi[std::size_t(m)] = ClasseRitardo::Bianco;
    }
    return classi;
}

// Entry t of ritardi must hold the delay of group t. The band classes are all worked out first,
// then passed by value to the complement rule, which edits and returns its own copy.
std::array<ClasseRitardo, kTipologie> classi_riepilogo(const std::array<int, kTipologie> &ritardi) {
    std::array<ClasseRitardo, kTipologie> classi{};
    for (int t = 0; t < kTipologie; ++t) classi[std::size_t(t)] = colore_ritardo(t, ritardi[std::size_t(t)]);
    return controllo_colore_turchese(classi);
}

}  // namespace dq
