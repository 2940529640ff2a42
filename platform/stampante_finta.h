// Test double of the printing seam: every report is drawn on a recording
// surface of the chosen page size and kept; the outcome is the one set.
#pragma once

#include <QList>
#include <memory>
#include <optional>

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
    // What the watch of each job then finds, told through SorveglianzaStampe
    // once the print has returned, as the real seam tells it (nothing: the
    // job printed).
    std::optional<EsitoStampa> esito_dopo;
    QStringList nomi;
    QList<std::shared_ptr<SuperficieRegistrata>> documenti;

    EsitoStampa stampa(const QString &nome_report, const QString &, const DisegnoStampa &disegna) override {
        auto s = std::make_shared<SuperficieRegistrata>(larghezza, altezza);
        disegna(*s);
        s->fine();
        nomi << nome_report;
        documenti << s;
        if (auto *sorveglianza = SorveglianzaStampe::istanza(); sorveglianza && esito_dopo)
            QMetaObject::invokeMethod(
                sorveglianza, [sorveglianza, e = *esito_dopo] { emit sorveglianza->esito(e); }, Qt::QueuedConnection);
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
