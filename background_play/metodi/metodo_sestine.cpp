/*
 * Runs the leading-sector method over the spins in one pass. Each spin first settles a running
 * series: a win, a lost coup, or the booking of a fifteenth coup lost on the spin before. When no
 * series is running, or one has just ended on this spin, the spin then runs the waiting steps,
 * which pick the leader, move the delays and may start the next series. The options choose the
 * fifteenth-coup rule, running counts or a recount over the spin texts built by the helper, and
 * whether rows are kept.
 */
#include "metodo_sestine.h"

#include "modello_roulette.h"

#include <algorithm>

namespace dq {

std::vector<std::string> boule_perm_sestine(std::span<const int> boules) {
    std::vector<std::string> testi;
    testi.reserve(boules.size() + 1);
    testi.emplace_back();
    // Index 0 stays empty so that spin i is text i, and a number numero_valido rejects is written
    // "0": {5, 40} gives {"", "5", "0"}.
    for (int n : boules) testi.push_back(numero_valido(n) ? std::to_string(n) : "0");
    return testi;
}

OpzioniSestine OpzioniSestine::dal_vivo(int prob_sestine,
                                        const ProgressioneSestine &progressione) {
    OpzioniSestine o;
    o.prob_sestine = prob_sestine;
    o.progressione = progressione;
    o.fine_quindicesimo = FineQuindicesimo::AttesaStessaBoule;
    return o;
}

OpzioniSestine OpzioniSestine::analisi(int prob_sestine,
                                       const ProgressioneSestine &progressione) {
    // Same stakes and delay as the live options, but the fifteenth coup ends on the next spin and
    // rows are kept; conteggio stays Progressivo.
    OpzioniSestine o = dal_vivo(prob_sestine, progressione);
    o.fine_quindicesimo = FineQuindicesimo::AttesaBouleSeguente;
    o.con_righe = true;
    return o;
}

RisultatoSestine metodo_sestine(std::span<const int> boules, const OpzioniSestine &opzioni) {
    std::array<long long, kPassiSestine + 1> P{};  // index 1..15
    // P[k] is the stake of coup k, so coup numbers index it directly.
    for (int k = 1; k <= kPassiSestine; ++k) P[k] = opzioni.progressione[k - 1];

    const int n = int(boules.size());
    const bool ricalcolo = opzioni.conteggio == Conteggio::Ricalcolo;
    const std::vector<std::string> testi =
        ricalcolo ? boule_perm_sestine(boules) : std::vector<std::string>{};
    const bool stessa_boule = opzioni.fine_quindicesimo == FineQuindicesimo::AttesaStessaBoule;

    RisultatoSestine r;
    // Rows are sized up front, so a later spin can still write the row of the spin before it.
    if (opzioni.con_righe) r.righe.resize(n);

    std::array<int, kSettori + 1> conteggi{};  // hits of spins 1..i, index 1..6
    std::array<int, kSettori + 1> ritardi{};
    // massimo and secondo persist from spin to spin and are reset only by fine_serie, so the
    // leader changes only when a sector goes strictly above the running maximum.
    int massimo = 0;
    int secondo = 0;
    int guida = 0;
    bool in_gioco = false;
    int colpi = 0;  // coups of the running series settled so far
    int serie = 0;
    long long puntate_serie = 0;

    auto fine_serie = [&] {
        in_gioco = false;
        colpi = 0;
        massimo = 0;
        secondo = 0;
        ritardi.fill(0);
        puntate_serie = 0;
    };
    auto perdita = [&](int indice_riga) {
        ++r.perse;
        ++r.serie_concluse;
        if (opzioni.con_righe && indice_riga >= 0) {
            RigaSestine &riga = r.righe[indice_riga];
            riga.esito = EsitoColpo::Concluso;
            riga.importo = -puntate_serie;
        }
        fine_serie();
    };

    for (int i = 1; i <= n; ++i) {
        const int x = boules[i - 1];
        const int settore_x = numero_valido(x) ? settore_di(x) : 0;
        if (settore_x > 0) ++conteggi[settore_x];

        if (in_gioco) {
            // Reached only with AttesaBouleSeguente: in the other mode a fifteenth coup always
            // ends its series on its own spin.
            if (colpi == kPassiSestine) {
                // Fifteen coups lost, the last on the spin before.
                perdita(i - 2);
            } else {
                const int colpo = ++colpi;
                // The series number rises on its first coup rather than at the trigger, so a
                // series triggered on the last spin gets no number.
                if (colpo == 1) ++serie;
                const long long puntata = P[colpo];
                puntate_serie += puntata;
                r.esposizione_massima = std::max(r.esposizione_massima, puntate_serie);
                RigaSestine *riga = opzioni.con_righe ? &r.righe[i - 1] : nullptr;
                if (riga) {
                    riga->serie = serie;
                    riga->colpo = colpo;
                    riga->settore = guida;
                }
                if (settore_x == guida) {
                    // utile adds the net 5 × stake, while the row shows 6 × this stake less every
                    // stake of the series: with stakes 1, 1 and 2, a win on the third coup is 12 −
                    // 4 = 8.
                    r.utile += 5 * puntata;
                    ++r.vinte_al_colpo[colpo];
                    ++r.serie_concluse;
                    if (riga) {
                        riga->esito = EsitoColpo::Vinto;
                        riga->importo = 6 * puntata - puntate_serie;
                    }
                    fine_serie();
                    // A win ends the spin, except a fifteenth coup won under AttesaStessaBoule,
                    // whose spin goes on to the waiting steps.
                    if (!(stessa_boule && colpo == kPassiSestine)) continue;
                } else {
                    r.utile -= puntata;
                    if (riga) {
                        riga->esito = EsitoColpo::Perso;
                        riga->importo = puntata;
                    }
                    // A lost coup ends the spin unless it is the fifteenth under
                    // AttesaStessaBoule; then the loss is booked on this row and the waiting steps
                    // follow.
                    if (colpo < kPassiSestine || !stessa_boule) continue;
                    perdita(i - 1);
                }
            }
        }

        // Waiting.
        std::array<int, kSettori + 1> c = conteggi;
        if (ricalcolo)
            for (int k = 1; k <= kSettori; ++k) c[k] = conta_settore(testi, k, i);
        // Among equal counts the lowest sector number wins: counts 3, 5, 5 with massimo 0 make
        // guida 2.
        for (int k = 1; k <= kSettori; ++k)
            if (massimo < c[k]) {
                massimo = c[k];
                guida = k;
            }
        for (int k = 1; k <= kSettori; ++k)
            if (secondo < c[k] && c[k] != massimo) secondo = c[k];
        // Until the leader has 7 hits no delay moves, so delays count only from that point.
        if (massimo < kMinimoGuida) continue;

        // A spin with no sector leaves every delay as it is.
        if (settore_x > 0)
            for (int k = 1; k <= kSettori; ++k) ritardi[k] = k == settore_x ? 0 : ritardi[k] + 1;
        // With prob_sestine 5, a leader missed for five counted spins and 2 hits ahead starts a
        // series; colpi 0 makes the next spin its coup 1.
        if (ritardi[guida] >= opzioni.prob_sestine && massimo >= secondo + kDistaccoGuida) {
            in_gioco = true;
            colpi = 0;
        }
    }

    // The back-test books a fifteenth coup lost on the last spin here, as the
    // next spin would have.
    if (in_gioco && colpi == kPassiSestine && !stessa_boule) perdita(n - 1);

    // A series triggered on the last spin proposes step 1; once its fifteenth coup is settled,
    // nothing is proposed.
    if (in_gioco && colpi < kPassiSestine) {
        r.passo = colpi + 1;
        r.settore = guida;
        r.puntata = P[r.passo];
    }
    // The proposed stake is taken out now: utile 10 with a next stake of 2 gives cassa 8, and
    // while waiting cassa equals utile.
    r.cassa = r.utile - r.puntata;
    return r;
}

}  // namespace dq
