#include "metodo_chances.h"

#include "modello_roulette.h"

#include <algorithm>

namespace dq {

std::optional<Lato> lato_chance(int numero, Chance chance) {
    if (numero < 1 || numero > 36) return std::nullopt;
    bool primo = false;
    switch (chance) {
    case Chance::RossoNero: primo = numero_rosso(numero); break;
    case Chance::ManquePasse: primo = numero < 19; break;
    case Chance::PariDispari: primo = numero % 2 == 0; break;
    }
    return primo ? Lato::Primo : Lato::Secondo;
}

Lato opposto(Lato lato) { return lato == Lato::Primo ? Lato::Secondo : Lato::Primo; }

std::string segno_chance(int numero, Chance chance) {
    const auto lato = lato_chance(numero, chance);
    if (!lato) return {};
    const bool primo = *lato == Lato::Primo;
    switch (chance) {
    case Chance::RossoNero: return primo ? " R." : " N.";
    case Chance::ManquePasse: return primo ? " M." : " P.";
    case Chance::PariDispari: return primo ? " Pari" : " Disp.";
    }
    return {};
}

std::string testo_boule(int numero, Chance chance) {
    if (!lato_chance(numero, chance)) return "0";
    return std::to_string(numero) + segno_chance(numero, chance);
}

std::vector<std::string> boule_perm(std::span<const int> boules, Chance chance) {
    std::vector<std::string> testi;
    testi.reserve(boules.size() + 1);
    testi.emplace_back();
    for (int n : boules) testi.push_back(testo_boule(n, chance));
    return testi;
}

const char *bersaglio_chance(Chance chance, Lato lato) {
    const bool primo = lato == Lato::Primo;
    switch (chance) {
    case Chance::RossoNero: return primo ? "R" : "N";
    case Chance::ManquePasse: return primo ? "M" : "P";
    case Chance::PariDispari: return primo ? "Pari" : "Disp.";
    }
    return "";
}

const char *parola_chance(Chance chance, Lato lato) {
    const bool primo = lato == Lato::Primo;
    switch (chance) {
    case Chance::RossoNero: return primo ? "Rosso" : "Nero";
    case Chance::ManquePasse: return primo ? "Manque" : "Passe";
    case Chance::PariDispari: return primo ? "Pari" : "Disp.";
    }
    return "";
}

namespace {

constexpr int kBouleFigura = kMinimoBouleChances;  // the figure and its repetition

// 0 for a zero, 1 for the first side, 2 for the second.
signed char codice_lato(int numero, Chance chance) {
    const auto lato = lato_chance(numero, chance);
    if (!lato) return 0;
    return *lato == Lato::Primo ? 1 : 2;
}

}  // namespace

RisultatoChances metodo_chances(std::span<const int> boules, Chance chance,
                                const Progressione &progressione, bool con_righe) {
    // Stakes by step, index 1..10, widened so that no sum of a long run can overflow.
    const TabellaPuntate tabella = tabella_puntate(progressione);
    std::array<long long, kColpiChances + 1> puntata_passo{};
    for (int k = 1; k <= kColpiChances; ++k) puntata_passo[k] = tabella[k - 1];

    const int n = int(boules.size());
    std::vector<signed char> lati(n + 1, 0);  // spin i at index i
    for (int i = 1; i <= n; ++i) lati[i] = codice_lato(boules[i - 1], chance);

    RisultatoChances r;
    if (con_righe) r.righe.resize(n);

    int posizione = 0;  // 0 waiting, else the target of the figure now bet
    int passo = 0;      // step of the stake now on the table
    std::array<signed char, kLunghezzaFigura + 1> bersagli{};  // codes, index 1..6
    int serie = 0;
    long long puntate_serie = 0;  // every stake the running series has placed
    long long totale_serie = 0;   // net results of the completed series

    // Ends the running series on spin i with its net result; the scan resumes at
    // spin i - 11, waiting.
    auto chiudi_serie = [&](int &i, long long risultato) {
        r.minimo_capitale = std::min(r.minimo_capitale, totale_serie - puntate_serie);
        totale_serie += risultato;
        ++r.serie_concluse;
        posizione = 0;
        passo = 0;
        puntate_serie = 0;
        i -= kBouleFigura;  // the loop's ++i makes it i - 11
    };

    for (int i = 1; i <= n; ++i) {
        if (posizione > 0) {
            const long long puntata = puntata_passo[passo];
            const signed char bersaglio = bersagli[posizione];
            puntate_serie += puntata;
            RigaChances *riga = con_righe ? &r.righe[i - 1] : nullptr;
            if (riga) {
                riga->serie = serie;
                riga->colpo = passo;
                riga->giocato = bersaglio == 1 ? Lato::Primo : Lato::Secondo;
            }
            if (lati[i] == bersaglio) {
                r.cassa += puntata;
                ++r.vinte_al_colpo[passo];
                const long long risultato = 2 * puntata - puntate_serie;
                if (riga) {
                    riga->esito = EsitoColpo::Vinto;
                    riga->importo = risultato;
                }
                chiudi_serie(i, risultato);
                continue;
            }
            // A lost coup. A zero keeps the target; any other number moves on.
            r.cassa -= puntata;
            if (lati[i] != 0) ++posizione;
            ++passo;
            if (posizione > kLunghezzaFigura || passo > kColpiChances) {
                ++r.perse;
                if (riga) {
                    riga->esito = EsitoColpo::Concluso;
                    riga->importo = -puntate_serie;
                }
                chiudi_serie(i, -puntate_serie);
                continue;
            }
            if (riga) {
                riga->esito = EsitoColpo::Perso;
                riga->importo = puntata;
            }
            continue;
        }

        // Waiting for a figure that starts at spin i.
        if (lati[i] == 0) continue;
        if (i + kBouleFigura - 1 > n) break;
        bool zero = false;
        for (int j = i + 1; j < i + kBouleFigura && !zero; ++j) zero = lati[j] == 0;
        if (zero) continue;
        bool figura = true;
        for (int m = 0; m < kLunghezzaFigura && figura; ++m)
            figura = lati[i + m] == lati[i + kLunghezzaFigura + m];
        if (!figura) continue;
        for (int m = 0; m < kLunghezzaFigura; ++m) bersagli[m + 1] = lati[i + m] == 1 ? 2 : 1;
        posizione = 1;
        passo = 1;
        ++serie;
        i += kBouleFigura - 1;  // the first bet is on the spin after the figure
    }

    if (posizione > 0) {
        r.passo = passo;
        r.posizione = posizione;
        r.bersaglio = bersagli[posizione] == 1 ? Lato::Primo : Lato::Secondo;
        r.puntata = puntata_passo[passo];
        if (passo > 1) r.puntata_precedente = puntata_passo[passo - 1];
    }
    return r;
}

}  // namespace dq
