/*
 * Builds once, on first use, the lookup tables that the roulette queries read: each number's wheel
 * position, its nine neighbours as numbers and as text, the six sectors and the special series,
 * all derived from `ruota`. Each table query checks its argument's range first and falls back to
 * -1, 0 or a shared empty value, so the tables are indexed only with valid values. Colour,
 * even-chance, dozen, column and table-sixain tests work on the number alone.
 */
#include "modello_roulette.h"

#include <algorithm>

namespace dq {

namespace {

// Indexed by number, except settori (sector 0..5) and serie (Serie's value); the series vectors
// are sorted so that in_serie can binary-search them.
struct Tabelle {
    std::array<int, kNumeri> posizione{};
    std::array<std::array<int, 9>, kNumeri> vicini{};
    std::array<std::string, kNumeri> vicini_testo;
    std::array<std::array<int, 6>, 6> settori{};
    std::array<int, kNumeri> settore_di{};
    std::array<std::vector<int>, 10> serie;

    Tabelle() {
        for (int p = 0; p < kNumeri; ++p) posizione[ruota[p]] = p;
        for (int n = 0; n < kNumeri; ++n) {
            const int p = posizione[n];
            // Wraps both ways: for p = 0 and d = -1, (-1 % 37 + 37) % 37 = 36, the last wheel
            // position.
            auto a = [&](int d) { return ruota[((p + d) % kNumeri + kNumeri) % kNumeri]; };
            // n, then distance 1 and 2 on either side, then 3 and 4.
            vicini[n] = {n, a(-1), a(-2), a(1), a(2), a(-3), a(-4), a(3), a(4)};
            std::string t;
            for (int i = 0; i < 9; ++i) {
                if (i) t += ',';
                t += std::to_string(vicini[n][i]);
            }
            vicini_testo[n] = t;
        }
        settore_di.fill(0);
        for (int k = 0; k < 6; ++k) {
            std::array<int, 6> s{};
            // Sector k+1 is wheel positions 6k+1 .. 6k+6; position 0 belongs to no sector, so zero
            // keeps the 0 from the fill above.
            for (int i = 0; i < 6; ++i) s[i] = ruota[1 + 6 * k + i];
            std::sort(s.begin(), s.end());
            settori[k] = s;
            for (int x : s) settore_di[x] = k + 1;
        }
        // Turns inclusive ranges of wheel positions into a sorted list of numbers; Vicini0 joins
        // 28..36 with 0..7, 17 pockets running across zero.
        auto posizioni = [](std::initializer_list<std::pair<int, int>> intervalli) {
            std::vector<int> v;
            for (auto [da, a] : intervalli)
                for (int p = da; p <= a; ++p) v.push_back(ruota[p]);
            std::sort(v.begin(), v.end());
            return v;
        };
        serie[int(Serie::Vicini0)] = posizioni({{28, 36}, {0, 7}});
        serie[int(Serie::Orfanelli)] = posizioni({{8, 10}, {23, 27}});
        serie[int(Serie::Serie58)] = posizioni({{11, 22}});
        serie[int(Serie::Nassa)] = posizioni({{33, 36}, {0, 3}});
        serie[int(Serie::SettoreDX)] = posizioni({{1, 18}});
        serie[int(Serie::SettoreSX)] = posizioni({{19, 36}});
        serie[int(Serie::SettoreDX1)] = posizioni({{1, 9}});
        serie[int(Serie::SettoreDX2)] = posizioni({{10, 18}});
        serie[int(Serie::SettoreSX2)] = posizioni({{19, 27}});
        serie[int(Serie::SettoreSX1)] = posizioni({{28, 36}});
    }
};

// A function-local static: it is built at the first query, and C++11 makes that initialisation
// thread-safe.
const Tabelle &tab() {
    static const Tabelle t;
    return t;
}

}  // namespace

bool numero_valido(int n) { return n >= 0 && n < kNumeri; }

int posizione_ruota(int numero) { return numero_valido(numero) ? tab().posizione[numero] : -1; }

// Takes the shorter way round the wheel: positions 2 and 32 give d = 30, so the result is min(30,
// 7) = 7.
int distanza_ruota(int a, int b) {
    const int d = std::abs(posizione_ruota(a) - posizione_ruota(b));
    return std::min(d, kNumeri - d);
}

bool numero_rosso(int n) {
    return std::find(numeri_rossi.begin(), numeri_rossi.end(), n) != numeri_rossi.end();
}
bool numero_nero(int n) { return n >= 1 && n <= 36 && !numero_rosso(n); }
bool numero_pari(int n) { return n >= 1 && n <= 36 && n % 2 == 0; }
bool numero_dispari(int n) { return n >= 1 && n <= 36 && n % 2 == 1; }
bool numero_manque(int n) { return n >= 1 && n <= 18; }
bool numero_passe(int n) { return n >= 19 && n <= 36; }
// dozzina(25) = 24 / 12 + 1 = 3; colonna(34) = 34 % 3 = 1, and a multiple of 3 lands in column 3.
int dozzina(int n) { return (n >= 1 && n <= 36) ? (n - 1) / 12 + 1 : 0; }
int colonna(int n) { return (n >= 1 && n <= 36) ? (n % 3 == 0 ? 3 : n % 3) : 0; }

// Returns references to static storage that callers may keep; an invalid argument gets a shared
// empty value (all -1 for laterali_numeri, all zeros for settore_ruota).
const std::string &laterali(int n) {
    static const std::string vuoto;
    return numero_valido(n) ? tab().vicini_testo[n] : vuoto;
}

const std::array<int, 9> &laterali_numeri(int n) {
    static const std::array<int, 9> vuoto{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    return numero_valido(n) ? tab().vicini[n] : vuoto;
}

const std::array<int, 6> &settore_ruota(int k) {
    static const std::array<int, 6> vuoto{};
    return (k >= 1 && k <= 6) ? tab().settori[k - 1] : vuoto;
}

int settore_di(int n) { return numero_valido(n) ? tab().settore_di[n] : 0; }

std::string sestina_tavolo_nome(int k) {
    if (k < 1 || k > 11) return {};
    // k = 2 gives "4/9"; neighbouring sixains overlap by three numbers, as 1..6 and 4..9 do.
    return std::to_string(3 * k - 2) + "/" + std::to_string(3 * k + 3);
}

bool in_sestina_tavolo(int k, int n) { return k >= 1 && k <= 11 && n >= 3 * k - 2 && n <= 3 * k + 3; }

const std::vector<int> &numeri_serie(Serie s) { return tab().serie[int(s)]; }

bool in_serie(Serie s, int n) {
    const auto &v = numeri_serie(s);
    return std::binary_search(v.begin(), v.end(), n);
}

std::string_view nome_serie(Serie s) {
    switch (s) {
    case Serie::Vicini0: return "Vicini(0)";
    case Serie::Orfanelli: return "Orfanelli";
    case Serie::Serie58: return "Serie 5/8";
    case Serie::Nassa: return "Nassa";
    case Serie::SettoreDX: return "Settore DX";
    case Serie::SettoreSX: return "Settore SX";
    case Serie::SettoreDX1: return "Settore DX1";
    case Serie::SettoreDX2: return "Settore DX2";
    case Serie::SettoreSX1: return "Settore SX1";
    case Serie::SettoreSX2: return "Settore SX2";
    }
    return {};
}

int valore_iniziale(std::string_view testo) {
    size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    int v = 0;
    bool cifre = false;
    // Stops at the first non-digit; the v < 100000 guard keeps the value below 1000000, so a long
    // run of digits cannot overflow int.
    while (i < testo.size() && testo[i] >= '0' && testo[i] <= '9' && v < 100000) {
        v = v * 10 + (testo[i] - '0');
        ++i;
        cifre = true;
    }
    return cifre ? v : 0;
}

int conta_settore(const std::vector<std::string> &boule_perm, int k, int n) {
    if (k < 1 || k > 6) return 0;
    // Index 0 is skipped and fine is clamped to the last index, so an n beyond the texts held, or
    // an empty vector (fine = -1), just ends the loop early.
    const int fine = std::min<int>(n, int(boule_perm.size()) - 1);
    int conta = 0;
    for (int i = 1; i <= fine; ++i) {
        const int v = valore_iniziale(boule_perm[i]);
        // v == 0 covers both zero and a text with no leading digits; a value above 36 gets
        // settore_di 0 and so never matches k.
        if (v != 0 && settore_di(v) == k) ++conta;
    }
    return conta;
}

}  // namespace dq
