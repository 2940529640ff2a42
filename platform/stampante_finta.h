// Test double of the printing seam: every report is drawn on a recording
// surface of the chosen page size and kept; the outcome is the one set.
#pragma once

#include <QList>
#include <memory>

#include "stampante.h"
#include "superficie_registrata.h"

namespace dq::piattaforma {

class StampanteFinta final : public Stampante {
public:
    double larghezza = SuperficieRegistrata().larghezza_pagina();
    double altezza = SuperficieRegistrata().altezza_pagina();
    EsitoStampa esito = [] {
        EsitoStampa e;
        e.riuscita = true;
        return e;
    }();
    QStringList nomi;
    QList<std::shared_ptr<SuperficieRegistrata>> documenti;

    EsitoStampa stampa(const QString &nome_report, const QString &, const DisegnoStampa &disegna) override {
        auto s = std::make_shared<SuperficieRegistrata>(larghezza, altezza);
        disegna(*s);
        s->fine();
        nomi << nome_report;
        documenti << s;
        return esito;
    }
    // Every report from now on fails for this reason.
    void fallisce(const QString &errore) {
        esito = EsitoStampa();
        esito.errore = errore;
    }
    SuperficieRegistrata *ultimo() const { return documenti.isEmpty() ? nullptr : documenti.last().get(); }
};

}  // namespace dq::piattaforma
