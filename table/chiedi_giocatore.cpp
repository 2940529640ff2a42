/*
 * Turns the platform's question box into a Chiedi that asks each decision's text over one window,
 * under one title, with the decision's preferred default answer.
 */
#include "chiedi_giocatore.h"

#include "servizi.h"

namespace dq {

using piattaforma::Messaggi;

Chiedi chiedi_al_giocatore(QWidget *finestra, const QString &titolo) {
    return [finestra, titolo](const Decisione &d) {
        return piattaforma::messaggi().domanda(finestra, d.testo, titolo,
                                               d.predefinita_si() ? Messaggi::Predefinita::Si
                                                                  : Messaggi::Predefinita::No);
    };
}

}  // namespace dq
