/*
 * Decides whether a spin hits each of the 25 groups. The fixed groups are turned once, on first
 * use, into a bitmask per number built from the roulette model, so each test is one bit look-up.
 * 2L and 4L are instead judged on every call against the previous spin's neighbour list.
 */
#include "tipologie.h"

#include "modello_roulette.h"

#include <algorithm>
#include <cstdint>

namespace dq {

namespace {

bool membro_fisso(int t, int n) {
    switch (t) {
        case kRosso:
            return numero_rosso(n);
        case kZero:
            return n == 0;
        case kNero:
            return numero_nero(n);
        case kPari:
            return numero_pari(n);
        case kDispari:
            return numero_dispari(n);
        case kPasse:
            return numero_passe(n);
        case kManque:
            return numero_manque(n);
        case kDozzina1:
            return dozzina(n) == 1;
        case kDozzina2:
            return dozzina(n) == 2;
        case kDozzina3:
            return dozzina(n) == 3;
        case kColonna1:
            return colonna(n) == 1;
        case kColonna2:
            return colonna(n) == 2;
        case kColonna3:
            return colonna(n) == 3;
        case kOrfanelli:
            return in_serie(Serie::Orfanelli, n);
        case kSerie:
            return in_serie(Serie::Serie58, n);
        case kVicini:
            return in_serie(Serie::Vicini0, n);
        case kNassa:
            return in_serie(Serie::Nassa, n);
        case kSettoreDX:
            return in_serie(Serie::SettoreDX, n);
        case kSettoreSX:
            // SX holds every valid number from 1 to 36 that is not in the DX series, so the two
            // sectors together cover 1..36.
            return n != 0 && numero_valido(n) && !in_serie(Serie::SettoreDX, n);
        case kSettoreDX1:
            return in_serie(Serie::SettoreDX1, n);
        case kSettoreDX2:
            return in_serie(Serie::SettoreDX2, n);
        case kSettoreSX1:
            return in_serie(Serie::SettoreSX1, n);
        case kSettoreSX2:
            return in_serie(Serie::SettoreSX2, n);
        default:
            return false;
    }
}

// Groups with a fixed set of numbers, one bit per group, per number: built once
// from the roulette model so the per-spin test is a table look-up.
struct Maschere {
    // Bit t of fisse[n] is set when number n belongs to fixed group t; all 25 groups fit in 32
    // bits.
    std::array<std::uint32_t, kNumeri> fisse{};
    Maschere() {
        for (int n = 0; n < kNumeri; ++n)
            for (int t = 0; t < kTipologie; ++t)
                if (!dipende_da_precedente(t) && membro_fisso(t, n)) fisse[n] |= 1u << t;
    }
};

const Maschere &maschere() {
    // A function-local static is built on the first call only, and its initialisation is
    // thread-safe.
    static const Maschere m;
    return m;
}

QString testo(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QString codice_tipologia(int t) {
    return (t >= 0 && t < kTipologie) ? testo(tipologie[t].codice) : QString();
}

QString nome_tipologia(int t) {
    return (t >= 0 && t < kTipologie) ? testo(tipologie[t].nome) : QString();
}

bool dipende_da_precedente(int t) { return t == kLaterali2 || t == kLaterali4; }

bool cerca_laterale(int precedente, int numero, int quanti) {
    if (!numero_valido(precedente)) return false;
    const auto &vicini = laterali_numeri(precedente);
    // The clamp stops a neighbour list shorter than quanti + 1 from being read past its end; an
    // empty list gives -1, and the loop does not run.
    const int ultimo = std::min(quanti, int(vicini.size()) - 1);
    for (int i = 0; i <= ultimo; ++i)
        if (vicini[i] == numero) return true;
    return false;
}

bool gruppo_colpito(int t, int numero, int precedente) {
    // Rejecting a bad spin or group here keeps the fisse index and the shift within range.
    if (!numero_valido(numero) || t < 0 || t >= kTipologie) return false;
    // 2L searches items 0..4 and 4L searches items 0..8, so neither ever reaches the fixed-group
    // mask.
    if (t == kLaterali2) return cerca_laterale(precedente, numero, 4);
    if (t == kLaterali4) return cerca_laterale(precedente, numero, 8);
    return (maschere().fisse[numero] >> t) & 1u;
}

}  // namespace dq
