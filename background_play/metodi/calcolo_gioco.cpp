/*
 * Runs the three even-chance methods, in kChancePannello order, and the sixain method over the
 * spins. It sums their cashes, marks which methods end on a bet, and then turns the result into
 * the panel's texts. testi_gioco chains the two steps.
 */
#include "calcolo_gioco.h"

namespace dq {

Previsioni calcolo_gioco(std::span<const int> boules, const ImpostazioniMetodi &impostazioni) {
    Previsioni p;
    for (std::size_t k = 0; k < kChancePannello.size(); ++k) {
        p.chances[k] = metodo_chances(boules, kChancePannello[k], impostazioni.progressione);
        p.cassa_totale += p.chances[k].cassa;
        // A method still waiting proposes nothing; slot 3 is the sector, after the three chances.
        p.proposte[k] = !p.chances[k].in_attesa();
    }
    p.sestine = metodo_sestine(
        boules,
        OpzioniSestine::dal_vivo(impostazioni.prob_sestine, impostazioni.progressione_sestine));
    p.cassa_totale += p.sestine.cassa;
    p.proposte[3] = !p.sestine.in_attesa();
    // An empty permanence leaves ultimo_numero unset, which hides the yellow circle.
    if (!boules.empty()) p.ultimo_numero = boules.back();
    return p;
}

TestiPannello testi_pannello(const Previsioni &p, int prob_sestine, const QLocale &locale) {
    TestiPannello t;
    for (std::size_t k = 0; k < kChancePannello.size(); ++k)
        t.righe[k] = testi_metodo(p.chances[k], kChancePannello[k]);
    t.righe[3] = testi_metodo(p.sestine, locale);
    t.cassa_totale = testo_cassa_totale(p.cassa_totale);
    t.tipo_sestina_visibile = !p.sestine.in_attesa();
    t.tipo_sestina = tipo_sestina(prob_sestine);
    t.descrizione_tipo_sestina = descrizione_tipo_sestina(prob_sestine);
    return t;
}

TestiPannello testi_gioco(std::span<const int> boules, const ImpostazioniMetodi &impostazioni,
                          const QLocale &locale) {
    return testi_pannello(calcolo_gioco(boules, impostazioni), impostazioni.prob_sestine, locale);
}

}  // namespace dq
