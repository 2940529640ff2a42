/*
 * Runs one statistics pass over a list of spins: a table built once maps each number 0..36 to the
 * slots (chance rows and family members) it hits, so each spin updates only those slots' counters,
 * while the neighbour rows judged against the previous spin are kept apart through regola_ritardi.
 * LimiteSpin turns a typed or counted limit into the number of spins to read, and
 * analizza_permanenza reads the file, cuts the spins to that number and calls calcola_statistiche.
 */
#include "analisi_stat.h"

#include "modello_roulette.h"

#include <cmath>

namespace dq {

namespace {

// Every row and member with a fixed set of numbers is a slot; for each number
// the slots it hits. A pass then counts delays as "spins since the last hit",
// touching only the slots a spin hits.
struct Tavola {
    struct Posto {
        int famiglia;  // -1 for a chance row
        int indice;    // row, or member position
    };
    std::vector<Posto> posti;
    std::array<std::vector<int>, kNumeri> colpiti;

    Tavola() {
        for (int r = 0; r < kChances; ++r) {
            // Rows whose hit depends on the previous spin get no slot; the pass fills in the two
            // neighbour rows itself.
            if (chance_da_precedente(r)) continue;
            aggiungi(-1, r, [r](int n) { return chance_colpita(r, n); });
        }
        for (Famiglia f : kOrdineFamiglie) {
            const int membri = dati_famiglia(f).membri;
            for (int p = 0; p < membri; ++p)
                aggiungi(indice_famiglia(f), p, [f, p](int n) { return membro_colpito(f, p, n); });
        }
    }

    template <class Colpito>
    void aggiungi(int famiglia, int indice, Colpito colpito) {
        // A slot's number is its position in posti, which also indexes the counters of
        // calcola_statistiche.
        const int posto = int(posti.size());
        posti.push_back({famiglia, indice});
        for (int n = 0; n < kNumeri; ++n)
            if (colpito(n)) colpiti[std::size_t(n)].push_back(posto);
    }
};

const Tavola &tavola() {
    // Built on the first call and shared by every later pass.
    static const Tavola t;
    return t;
}

struct Contatore {
    int ultimo = 0;  // the spin of the last hit, 0 before the first
    int frequenza = 0;
    int storico = 0;
};

}  // namespace

LimiteSpin LimiteSpin::da_testo(const QString &testo) {
    LimiteSpin l;
    l.testo_ = testo;
    return l;
}

LimiteSpin LimiteSpin::spin_giocate(int quante) {
    LimiteSpin l;
    if (quante <= 0) {
        l.testo_ = QStringLiteral("0");
        l.nessuna_ = true;
    } else {
        l.testo_ = QString::number(quante);
    }
    return l;
}

int LimiteSpin::spin_da_leggere(int conteggio) const {
    if (nessuna_) return 0;
    const QString t = testo_.trimmed();
    if (t.isEmpty()) return conteggio;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Only a whole number that some count equals stops the pass early.
    if (!ok || !std::isfinite(v) || v < 1 || v > conteggio || v != std::floor(v)) return conteggio;
    return int(v);
}

StatisticheStat calcola_statistiche(std::span<const RigaBoule> boule) {
    const Tavola &t = tavola();
    std::vector<Contatore> c(t.posti.size());
    StatisticaRitardi laterali2, laterali4;
    int precedente = -1;
    int i = 0;
    for (const RigaBoule &b : boule) {
        ++i;
        const int n = b.numero;
        if (numero_valido(n)) {
            for (int posto : t.colpiti[std::size_t(n)]) {
                Contatore &k = c[std::size_t(posto)];
                // Spins missed since the last hit: hits at spins 3 and 7 give 3, and a first hit
                // at spin 5 counts the 4 spins before it.
                const int ritardo = i - 1 - k.ultimo;
                if (ritardo > k.storico) k.storico = ritardo;
                ++k.frequenza;
                k.ultimo = i;
            }
        }
        // precedente is -1 only before the first spin, so the neighbour rows are not judged on it;
        // afterwards it takes every spin's number, valid or not.
        if (precedente >= 0) {
            regola_ritardi(laterali2, chance_colpita(kChLaterali2, n, precedente));
            regola_ritardi(laterali4, chance_colpita(kChLaterali4, n, precedente));
        }
        precedente = n;
    }

    StatisticheStat s;
    s.spin = i;
    for (Famiglia f : kOrdineFamiglie)
        s.famiglie[std::size_t(indice_famiglia(f))].resize(std::size_t(dati_famiglia(f).membri));
    for (std::size_t p = 0; p < t.posti.size(); ++p) {
        const Contatore &k = c[p];
        // The current delay counts spins since the last hit: 10 spins with the last hit at 7 give
        // 3, never hit gives 10. The historical delay holds only gaps closed by a hit.
        const StatisticaRitardi r{i - k.ultimo, k.frequenza, k.storico};
        const auto &posto = t.posti[p];
        if (posto.famiglia < 0)
            s.chances[std::size_t(posto.indice)] = r;
        else
            s.famiglie[std::size_t(posto.famiglia)][std::size_t(posto.indice)] = r;
    }
    // These rows take the counts kept by regola_ritardi in place of whatever the slot loop left
    // there.
    s.chances[kChLaterali2] = laterali2;
    s.chances[kChLaterali4] = laterali4;
    return s;
}

std::optional<StatisticheStat> analizza_permanenza(const QString &percorso, const LimiteSpin &limite,
                                                   QString *errore) {
    const auto p = leggi_permanenza(percorso, errore);
    if (!p) return std::nullopt;
    // The limit applies to the row count, and the span views the first quante rows without copying
    // them.
    const int quante = limite.spin_da_leggere(int(p->righe.size()));
    return calcola_statistiche(std::span<const RigaBoule>(p->righe.data(), std::size_t(quante)));
}

}  // namespace dq
