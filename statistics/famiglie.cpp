/*
 * Builds the member numbers of the seven families of multiple chances once, on first use, then
 * looks them up by family and natural position: their numbers, whether a spin hits them and their
 * label. kDati holds each family's fixed look and delay bands and is indexed by the enum's value,
 * so its rows must follow Famiglia's order. The sort side turns each member's statistics into one
 * key and runs the exchange sort over those keys. It returns positions, not reordered statistics.
 */
#include "famiglie.h"

#include "modello_roulette.h"

#include <algorithm>

namespace dq {

namespace {

// clang-format off
constexpr std::array<DatiFamiglia, kFamiglie> kDati = {{
    {11, "Sestine", "s", "Sestine", "Sestina", 6400, 0, 0xDE0004, 5, {36, 43}, {36, 43}},
    {23, "Carrè", "c", "Carrè", "Carrè", 6670, -125, 0xDE0004, 5, {48, 58}, {48, 58}},
    {14, "Terzine", "t", "Terzine", "Terzine", 6670, -125, 0xDDFFFF, 4, {50, 59}, {50, 59}},
    {60, "Cavalli", "cv", "Cavalli", "Cavalli", 6670, -125, 0xDDFFFF, 2, {65, 79}, {65, 79}},
    {37, "Numeri Pieni", "n", "Numeri", "Numeri Pieni", 6670, -125, 0xDDFFFF, 2, {120, 150}, {120, 150}},
    {10, "Finali", "f", "Finali", "Finale", 6400, 0, 0xDE0004, 5, {42, 52}, {42, 52}},
    // The view and the sort colour the wheel sectors by different bands.
    {6, "Serie Speciali", "e", "Serie Speciali", "Serie", 6400, 0, 0xDE0004, 5, {32, 39}, {20, 29}},
}};
// clang-format on

struct Membri {
    // One list of members per family, indexed by the enum's value. The counts built below (11, 23,
    // 14, 60, one per number below kNumeri, 10 and 6) must match kDati's membri.
    std::array<std::vector<std::vector<int>>, kFamiglie> numeri;
    Membri() {
        auto &sestine = numeri[0];
        for (int k = 1; k <= 11; ++k) {
            std::vector<int> v;
            // Sixain k takes 3k-2 to 3k+3, so k=1 gives 1..6 and k=11 gives 31..36.
            for (int n = 3 * k - 2; n <= 3 * k + 3; ++n) v.push_back(n);
            sestine.push_back(v);
        }
        auto &carre = numeri[1];
        // The zero corner comes first, then two corners for each pair of adjacent rows. r=0 gives
        // {1,2,4,5} and {2,3,5,6}, for 1 + 11*2 = 23 corners.
        carre.push_back({0, 1, 2, 3});
        for (int r = 0; r <= 10; ++r) {
            carre.push_back({3 * r + 1, 3 * r + 2, 3 * r + 4, 3 * r + 5});
            carre.push_back({3 * r + 2, 3 * r + 3, 3 * r + 5, 3 * r + 6});
        }
        auto &terzine = numeri[2];
        terzine.push_back({0, 1, 2});
        terzine.push_back({0, 2, 3});
        for (int r = 0; r < 12; ++r) terzine.push_back({3 * r + 1, 3 * r + 2, 3 * r + 3});
        auto &cavalli = numeri[3];
        // Three zero splits come first. Each row then adds two side-by-side splits and, except the
        // last row, three splits to the next row: 3 + 12*2 + 11*3 = 60.
        cavalli.push_back({0, 1});
        cavalli.push_back({0, 2});
        cavalli.push_back({0, 3});
        for (int r = 0; r < 12; ++r) {
            const int a = 3 * r + 1;
            cavalli.push_back({a, a + 1});
            cavalli.push_back({a + 1, a + 2});
            if (r < 11) {
                cavalli.push_back({a, a + 3});
                cavalli.push_back({a + 1, a + 4});
                cavalli.push_back({a + 2, a + 5});
            }
        }
        auto &numeri_pieni = numeri[4];
        for (int n = 0; n < kNumeri; ++n) numeri_pieni.push_back({n});
        auto &finali = numeri[5];
        for (int d = 0; d < 10; ++d) {
            std::vector<int> v;
            // Final d collects d, d+10 and so on up to 36, so d=7 gives 7,17,27 and d=0 gives
            // 0,10,20,30.
            for (int n = d; n <= 36; n += 10) v.push_back(n);
            finali.push_back(v);
        }
        auto &serie = numeri[6];
        for (int k = 1; k <= 6; ++k) {
            const auto &s = settore_ruota(k);
            // Sector k (1..6) is copied exactly as settore_ruota gives it.
            serie.emplace_back(s.begin(), s.end());
        }
    }
};

// Built on the first call as a function-local static, so the tables are made once and only when
// first asked for.
const Membri &membri() {
    static const Membri m;
    return m;
}

// Joins the numbers with no trailing separator, so {7,17,27} with ',' gives "7,17,27".
QString unisci(const std::vector<int> &v, QChar sep) {
    QString t;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) t += sep;
        t += QString::number(v[i]);
    }
    return t;
}

}  // namespace

// Uses the view's length, because a string_view need not end in a null.
QString testo(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

int indice_famiglia(Famiglia f) { return int(f); }

// The enum's value is the index, so kDati must keep the enum's order.
const DatiFamiglia &dati_famiglia(Famiglia f) { return kDati[std::size_t(f)]; }

std::vector<int> numeri_membro(Famiglia f, int posizione) {
    const auto &v = membri().numeri[std::size_t(f)];
    // An out-of-range position gives an empty list, so membro_colpito answers false and
    // etichetta_membro gives an empty label.
    if (posizione < 0 || posizione >= int(v.size())) return {};
    return v[std::size_t(posizione)];
}

bool membro_colpito(Famiglia f, int posizione, int numero) {
    const auto v = numeri_membro(f, posizione);
    return std::find(v.begin(), v.end(), numero) != v.end();
}

QString etichetta_membro(Famiglia f, int posizione) {
    const auto v = numeri_membro(f, posizione);
    if (v.empty()) return {};
    switch (f) {
    case Famiglia::Numeri:
        return QString::number(v.front());
    case Famiglia::Finali:
    case Famiglia::Serie:
        return unisci(v, u',');
    case Famiglia::Terzine:
        // The two streets with zero name their three numbers.
        if (v.front() == 0) return unisci(v, u',');
        break;
    default:
        break;
    }
    // Sixains, corners, splits and streets without zero show first/last: {1..6} gives "1/6",
    // {0,1,2,3} gives "0/3" and {1,2,3} gives "1/3".
    return QStringLiteral("%1/%2").arg(v.front()).arg(v.back());
}

std::uint32_t sfumatura_riga(Famiglia f, int riga) {
    const auto &d = dati_famiglia(f);
    // The arithmetic is unsigned. Sestine row 1 gives 0xDE0004 - 5 = 0xDDFFFF, and each further
    // row steps down by passo.
    return d.sfumatura_base - std::uint32_t(d.sfumatura_passo * riga);
}

std::uint32_t colore_fascia(Fascia fascia, int ritardo) {
    // With Sestine's view band {36, 43}, 35 stays white, 36 to 43 are light red and 44 turns
    // green. The three values are the same as kSfondoBianco, kSfondoRosso and kSfondoVerde.
    if (ritardo < fascia.da) return 0xFFFFFF;
    if (ritardo <= fascia.a) return 0x8080FF;
    return 0x00FF00;
}

std::vector<int> ordina_scambi(std::vector<int> chiavi) {
    const int n = int(chiavi.size());
    std::vector<int> posizioni(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) posizioni[std::size_t(i)] = i;
    // Keys and positions swap together, so each position follows its key. Tracing {3,5,5}: i=0
    // swaps with j=1, giving positions {1,0,2}; i=1 swaps with j=2, giving {1,2,0}. With fewer
    // than two keys the loop does not run.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (chiavi[std::size_t(i)] < chiavi[std::size_t(j)]) {
                std::swap(chiavi[std::size_t(i)], chiavi[std::size_t(j)]);
                std::swap(posizioni[std::size_t(i)], posizioni[std::size_t(j)]);
            }
    return posizioni;
}

std::vector<int> ordina_famiglia(const std::vector<StatisticaRitardi> &membri, Ordinamento o) {
    std::vector<int> chiavi;
    chiavi.reserve(membri.size());
    // One key per member in natural order, so the returned positions index membri.
    const int m = int(membri.size());
    for (int p = 0; p < m; ++p) {
        const StatisticaRitardi &s = membri[std::size_t(p)];
        switch (o) {
        case Ordinamento::Naturale: chiavi.push_back(m - p); break;
        case Ordinamento::Ritardo: chiavi.push_back(s.ritardo); break;
        case Ordinamento::Frequenza: chiavi.push_back(s.frequenza); break;
        case Ordinamento::Storico: chiavi.push_back(s.ritardo_storico); break;
        }
    }
    return ordina_scambi(std::move(chiavi));
}

}  // namespace dq
