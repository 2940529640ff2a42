/*
 * Builds the table of all 157 bet areas once and answers questions about it. costruisci lays the
 * areas out in a fixed index order. The zero line takes 0..6, then twelve rows of three numbers
 * take twelve indices each, the last row holding only its six. The outside areas follow at
 * 145..156. Each area holds its kind, its place among that kind's marks, a bit mask of the numbers
 * it covers and its position in twips. Odds, limits and limit messages come from a second table
 * indexed by kind.
 */
#include "aree_puntata.h"

#include "modello_roulette.h"

#include <bit>
#include <initializer_list>

namespace dq {

namespace {

// Grid of the drawing, in twips inside the table picture.
constexpr int kBordoFile = 870;     // streets and sixains, outside the number rows
constexpr int kColonna1 = 1350;     // number column 1
constexpr int kLinea12 = 1800;      // line between columns 1 and 2
constexpr int kColonna2 = 2265;     // number column 2 (and the zero)
constexpr int kLinea23 = 2745;      // line between columns 2 and 3
constexpr int kColonna3 = 3240;     // number column 3
constexpr int kTopZero = 165;
constexpr int kTopSottoZero = 495;
// The top of each of the twelve number rows. kTopSottoRiga holds the line beneath each of the
// first eleven rows, since the last row has none.
constexpr std::array<int, 12> kTopRiga = {780,  1320, 1875, 2445, 2985, 3540,
                                          4110, 4665, 5220, 5775, 6345, 6915};
constexpr std::array<int, 11> kTopSottoRiga = {1050, 1590, 2160, 2715, 3255, 3840,
                                               4395, 4935, 5505, 6060, 6630};

// Bit n of the mask stands for number n; {0, 1} gives 0b11 = 3.
std::uint64_t insieme(std::initializer_list<int> numeri) {
    std::uint64_t m = 0;
    for (int n : numeri) m |= std::uint64_t(1) << n;
    return m;
}

// Tests only 1..36, so zero never enters a column, dozen or simple chance mask.
template <typename Test>
std::uint64_t insieme_se(Test test) {
    std::uint64_t m = 0;
    for (int n = 1; n <= 36; ++n)
        if (test(n)) m |= std::uint64_t(1) << n;
    return m;
}

std::array<AreaPuntata, kAree> costruisci() {
    std::array<AreaPuntata, kAree> a{};
    // Writes area i by index. Every index from 0 to 156 is written exactly once below, so no area
    // keeps its zeroed default.
    auto metti = [&](int i, TipoPuntata tipo, int posto, std::uint64_t numeri, int left, int top) {
        a[std::size_t(i)] = AreaPuntata{tipo, posto, numeri, left, top};
    };
    using T = TipoPuntata;

    // The zero and the line under it.
    metti(0, T::Numero, 0, insieme({0}), kColonna2, kTopZero);
    // The zero line starts each kind's place count. The splits 0-1, 0-2 and 0-3 take places 0..2,
    // the streets 0-1-2 and 0-2-3 take places 0 and 1, and the corner 0-1-2-3 takes place 0.
    metti(1, T::Cavallo, 0, insieme({0, 1}), kColonna1, kTopSottoZero);
    metti(2, T::Terzina, 0, insieme({0, 1, 2}), kLinea12, kTopSottoZero);
    metti(3, T::Cavallo, 1, insieme({0, 2}), kColonna2, kTopSottoZero);
    metti(4, T::Terzina, 1, insieme({0, 2, 3}), kLinea23, kTopSottoZero);
    metti(5, T::Cavallo, 2, insieme({0, 3}), kColonna3, kTopSottoZero);
    metti(6, T::Carre, 0, insieme({0, 1, 2, 3}), kBordoFile, kTopSottoZero);

    // Twelve rows of three numbers; each but the last with the line below it.
    for (int k = 0; k < 12; ++k) {
        // Each row takes twelve indices starting from 7. Row k=1 starts at 19 with number 4: 19 is
        // 4, 20 the split 4-5, 21 is 5, 22 the split 5-6, 23 is 6 and 24 the street 4-5-6.
        const int b = 7 + 12 * k;
        const int n = 3 * k + 1;
        const int top = kTopRiga[std::size_t(k)];
        metti(b, T::Numero, n, insieme({n}), kColonna1, top);
        // Split places run five per row after the zero's three, so row k takes 3+5k..7+5k and row
        // 0 uses 3..7. The last row stops at 58 and 59, giving 60 splits in all.
        metti(b + 1, T::Cavallo, 3 + 5 * k, insieme({n, n + 1}), kLinea12, top);
        metti(b + 2, T::Numero, n + 1, insieme({n + 1}), kColonna2, top);
        metti(b + 3, T::Cavallo, 4 + 5 * k, insieme({n + 1, n + 2}), kLinea23, top);
        metti(b + 4, T::Numero, n + 2, insieme({n + 2}), kColonna3, top);
        metti(b + 5, T::Terzina, 2 + k, insieme({n, n + 1, n + 2}), kBordoFile, top);
        // Row 11 (34, 35, 36) has no line below it, so it holds only six areas, 139..144, and the
        // outside areas begin at 145.
        if (k == 11) break;
        const int sotto = kTopSottoRiga[std::size_t(k)];
        metti(b + 6, T::Cavallo, 5 + 5 * k, insieme({n, n + 3}), kColonna1, sotto);
        // Corners take two places per row after 0-1-2-3, giving 1..22. Streets run 2..13 and
        // sixains 0..10.
        metti(b + 7, T::Carre, 1 + 2 * k, insieme({n, n + 1, n + 3, n + 4}), kLinea12, sotto);
        metti(b + 8, T::Cavallo, 6 + 5 * k, insieme({n + 1, n + 4}), kColonna2, sotto);
        metti(b + 9, T::Carre, 2 + 2 * k, insieme({n + 1, n + 2, n + 4, n + 5}), kLinea23, sotto);
        metti(b + 10, T::Cavallo, 7 + 5 * k, insieme({n + 2, n + 5}), kColonna3, sotto);
        metti(b + 11, T::Sestina, k,
              insieme({n, n + 1, n + 2, n + 3, n + 4, n + 5}), kBordoFile, sotto);
    }

    // The outside areas.
    auto colonna_n = [](int c) { return insieme_se([c](int n) { return colonna(n) == c; }); };
    auto dozzina_n = [](int d) { return insieme_se([d](int n) { return dozzina(n) == d; }); };
    // A simple chance's place is its Semplice value, so Manque is 4.
    auto semplice = [](Semplice s) { return int(s); };
    // The outside areas use their own literal positions rather than the grid constants.
    metti(145, T::Colonna, 0, colonna_n(1), 1350, 7440);
    metti(146, T::Colonna, 1, colonna_n(2), 2280, 7440);
    metti(147, T::Colonna, 2, colonna_n(3), 3240, 7440);
    metti(148, T::Semplice, semplice(Semplice::Manque), insieme_se(numero_manque), 135, 1050);
    metti(149, T::Semplice, semplice(Semplice::Pari), insieme_se(numero_pari), 135, 2070);
    metti(150, T::Dozzina, 0, dozzina_n(1), 585, 1590);
    metti(151, T::Semplice, semplice(Semplice::Nero), insieme_se(numero_nero), 135, 3240);
    metti(152, T::Semplice, semplice(Semplice::Rosso), insieme_se(numero_rosso), 135, 4365);
    metti(153, T::Dozzina, 1, dozzina_n(2), 585, 3855);
    metti(154, T::Semplice, semplice(Semplice::Dispari), insieme_se(numero_dispari), 135, 5535);
    metti(155, T::Semplice, semplice(Semplice::Passe), insieme_se(numero_passe), 135, 6615);
    metti(156, T::Dozzina, 2, dozzina_n(3), 570, 6060);
    return a;
}

struct DatiTipo {
    int quota;
    int limite;
    const char16_t *messaggio;
};

// The rows follow TipoPuntata's order, so the kind's value indexes them. Colonna and Dozzina share
// the same odds, limit and message.
const DatiTipo &dati(TipoPuntata tipo) {
    static const std::array<DatiTipo, kTipiPuntata> d = {{
        {35, 500, u" La Puntata Massima su 1 Numero è 500 €"},
        {17, 1000, u" La Puntata Massima sui Cavalli è 1000 €"},
        {11, 1500, u" La Puntata Massima sulle Terzine è 1500 €"},
        {8, 2000, u" La Puntata Massima sul Carrè è 2000 €"},
        {5, 3000, u" La Puntata Massima sulle Sestine è 3000 €"},
        {2, 6000, u" La Puntata Massima sulle Chance Doppie è 6000 €"},
        {2, 6000, u" La Puntata Massima sulle Chance Doppie è 6000 €"},
        {1, 9000, u" La Puntata Massima sulle Chance Semplici è 9000 €"},
    }};
    return d[std::size_t(tipo)];
}

}  // namespace

// Counts the covered numbers: 1 for a number area, 6 for a sixain.
int AreaPuntata::quanti_numeri() const { return std::popcount(numeri); }

const std::array<AreaPuntata, kAree> &aree_puntata() {
    // Built on the first call; a function-local static is initialised once, even when the first
    // calls are concurrent.
    static const std::array<AreaPuntata, kAree> tabella = costruisci();
    return tabella;
}

// There is no range check here; area_valida is the separate test.
const AreaPuntata &area_puntata(int indice) { return aree_puntata()[std::size_t(indice)]; }

bool area_valida(int indice) { return indice >= 0 && indice < kAree; }

int quota(TipoPuntata tipo) { return dati(tipo).quota; }

int limite(TipoPuntata tipo) { return dati(tipo).limite; }

QString messaggio_limite(TipoPuntata tipo) { return QString::fromUtf16(dati(tipo).messaggio); }

// Scans all 157 areas, which gives 37, 60, 14, 23, 11, 3, 3 and 6 in kind order, as built above.
int aree_del_tipo(TipoPuntata tipo) {
    int n = 0;
    for (const AreaPuntata &a : aree_puntata())
        if (a.tipo == tipo) ++n;
    return n;
}

int area_del_numero(int numero) {
    if (!numero_valido(numero)) return -1;
    if (numero == 0) return 0;
    // 17 gives row k=5 and column j=1, so the area is 7 + 60 + 2 = 69, the Numero area for 17 in
    // costruisci.
    const int k = (numero - 1) / 3;
    const int j = (numero - 1) % 3;
    return 7 + 12 * k + 2 * j;
}

}  // namespace dq
