// A saved game as the table leaves it after its last spin: the cash and the
// initial credit as shown, the game's name as shown. An initial credit above
// 100 came from "+", and is shown as "+" shows it.
#pragma once

#include "partita_tavolo.h"
#include "stato_partita.h"

namespace dq::prova {

inline StatoPartita partita_salvata(const QString &nome, int numero_boules, long long cassa = 100,
                                    long long credito = 100, const QString &permanenza = {}) {
    StatoPartita s;
    s.cassa = cassa;
    s.numero_boules = numero_boules;
    s.permanenza = permanenza;
    s.credito_iniziale = credito;
    s.testo_cassa = QString::number(cassa);
    s.testo_credito = credito == 100 ? PartitaTavolo::testo_credito_iniziale(credito)
                                     : PartitaTavolo::testo_credito_aggiunto(credito);
    s.nome = nome;
    return s;
}

}  // namespace dq::prova
