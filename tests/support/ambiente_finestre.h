// What a window test needs around it: a throw-away program folder, the message
// and sound doubles installed, a steady clock that moves only when told, and
// every window closed at the end.
#pragma once

#include "barra_avvisi.h"
#include "cartella_prova.h"
#include "finestre_prova.h"
#include "finti.h"
#include "invio_pulsanti.h"
#include "segno_fuoco.h"

namespace dq::prova {

class AmbienteFinestre {
public:
    piattaforma::MessaggiFinti msg;
    piattaforma::SuoniFinti suoni;
    piattaforma::CronometroFinto cronometro;
    CartellaProva cartella;

    AmbienteFinestre() {
        piattaforma::imposta(&msg);
        piattaforma::imposta(&suoni);
        piattaforma::imposta(&cronometro);
        piattaforma::installa_invio_pulsanti();  // as the program does at start-up
        piattaforma::installa_segni_fuoco();
    }
    ~AmbienteFinestre() {
        chiudi_tutto();
        // The messages that came by themselves go with the windows.
        auto &coda = piattaforma::CodaAvvisi::istanza();
        while (!coda.vuota()) coda.chiudi_primo();
        piattaforma::imposta(static_cast<piattaforma::Messaggi *>(nullptr));
        piattaforma::imposta(static_cast<piattaforma::Suoni *>(nullptr));
        piattaforma::imposta(static_cast<piattaforma::Cronometro *>(nullptr));
    }
    AmbienteFinestre(const AmbienteFinestre &) = delete;
    AmbienteFinestre &operator=(const AmbienteFinestre &) = delete;
};

}  // namespace dq::prova
