// The predictions panel of background play as a computation: the four live
// methods over the working permanence, in the panel's order (red/black,
// manque/passe, even/odd, then the leading sector), the total cash, the play
// labels that turn to a bet, and the number under the yellow circle.
#pragma once

#include "metodo_chances.h"
#include "metodo_sestine.h"
#include "progressioni.h"
#include "testi_metodi.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace dq {

inline constexpr std::array<Chance, 3> kChancePannello = {
    Chance::RossoNero, Chance::ManquePasse, Chance::PariDispari};

struct ImpostazioniMetodi {
    Progressione progressione = kProgressioneFinestre;
    ProgressioneSestine progressione_sestine = kProgressioneSestine;
    int prob_sestine = 5;
};

struct Previsioni {
    std::array<RisultatoChances, 3> chances;  // in the order of kChancePannello
    RisultatoSestine sestine;
    long long cassa_totale = 0;  // the four cashes summed
    // Which play labels end the run on a bet (red/black, manque/passe, even/odd,
    // sector). The panel clears the four play labels before the methods run, so
    // each of these changes its caption to a bet and arms its blink and beep.
    std::array<bool, 4> proposte{};
    // The last number drawn, under the yellow circle; none hides the circle.
    std::optional<int> ultimo_numero;
};

// Runs the four methods over the spins of the working permanence.
Previsioni calcolo_gioco(std::span<const int> boules, const ImpostazioniMetodi &impostazioni);

// Every text of the panel, in the panel's rows.
struct TestiPannello {
    std::array<TestiMetodo, 4> righe;  // red/black, manque/passe, even/odd, sector
    QString cassa_totale;              // "Cassa Totale", "0" when 0
    // The reliability mark beside the sector play: shown only while the sector
    // method proposes a bet.
    bool tipo_sestina_visibile = false;
    QString tipo_sestina;
    QString descrizione_tipo_sestina;
};

TestiPannello testi_pannello(const Previsioni &previsioni, int prob_sestine,
                             const QLocale &locale = QLocale());

// What the panel shows after a spin: the four methods over the spins, then
// their texts with the same sixain setting.
TestiPannello testi_gioco(std::span<const int> boules, const ImpostazioniMetodi &impostazioni,
                          const QLocale &locale = QLocale());

}  // namespace dq
