// A table game in a folder of its own for the tests: saved games, chips laid
// as a player lays them, replays and settled spins.
#pragma once

#include "partita_tavolo.h"

#include "modello_roulette.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "file_prova.h"
#include "permanenza_prova.h"

Q_DECLARE_METATYPE(dq::IntestazionePerm)

namespace dq::prova {

using Modo = PartitaTavolo::Modo;
using EsitoFiche = PartitaTavolo::EsitoFiche;

const QDate kOggi(2015, 3, 7);

// Areas of the payout examples.
constexpr int kRosso = 152;
constexpr int kNero = 151;

// The chips that make `importo` (largest first), as a player would lay them.
QList<int> fiches_per(long long importo) {
    QList<int> v;
    for (int f : {500, 100, 25, 5})
        while (importo >= f) {
            v << f;
            importo -= f;
        }
    return v;
}

// The spins of a permanence with these numbers.
Permanenza con_numeri(const QString &nome, const QList<int> &numeri) {
    return prova::permanenza_numerata(numeri, {nome, "Sanremo", "3", "07/03/15"});
}

QList<int> numeri(int quanti) {
    QList<int> v;
    for (int i = 0; i < quanti; ++i) v << (i * 7 + 3) % 37;
    return v;
}

class PartitaProva : public QObject {
protected:
    std::unique_ptr<QTemporaryDir> dir;
    QString cartella;

    QString file(const QString &nome) const { return cartella + nome; }

    // A saved game named PROVA with `quante` spins in its permanence and the
    // save's own figures; continued in a fresh game object.
    StatoPartita salvataggio(int numero_boules, long long cassa, const QString &permanenza = {}) {
        StatoPartita s;
        s.cassa = cassa;
        s.fiche = 25;
        s.numero_boules = numero_boules;
        s.permanenza = permanenza;
        s.credito_iniziale = 100;
        s.testo_cassa = QString::number(cassa);
        s.testo_credito = PartitaTavolo::testo_credito_iniziale(100);
        s.vincita_max = 360;
        s.esposizione = 40;
        s.nome = "PROVA";
        return s;
    }
    // A random game's permanence carries its own header; a replay's is the
    // archive's.
    void prepara(const StatoPartita &s, int nel_file) {
        const IntestazionePerm h = s.permanenza.isEmpty()
                                       ? IntestazionePerm{"PROVA", "Simulazione", "1", "07/03/15"}
                                       : IntestazionePerm{"PROVA", "Sanremo", "3", "07/03/15"};
        QVERIFY(scrivi_permanenza(file("PROVA.prm"), prova::permanenza_numerata(numeri(nel_file), h)));
        QVERIFY(salva_stato(file("PROVA.sml"), s));
    }
    // A game continued with this cash (and everything else of `salvataggio`).
    std::unique_ptr<PartitaTavolo> con_cassa(long long cassa, int fiche = 5) {
        StatoPartita s = salvataggio(0, cassa);
        s.fiche = fiche;
        prepara(s, 0);
        auto p = std::make_unique<PartitaTavolo>(cartella);
        QString errore;
        const bool ok = p->inizia("PROVA", Modo::Continua, kOggi, &errore);
        [&] { QVERIFY2(ok, qPrintable(errore)); }();
        return p;
    }
    // Lays `importo` on `area` chip by chip, as first and further chips.
    static void punta(PartitaTavolo &p, int area, long long importo) {
        const int fiche = p.fiche();
        bool prima = !p.scheda(area).giocata();
        for (int f : fiches_per(importo)) {
            p.scegli_fiche(f);
            const auto e = prima ? p.prima_fiche(area) : p.aggiungi_fiche(area);
            QVERIFY2(e.ok(), qPrintable(e.messaggio));
            prima = false;
        }
        p.scegli_fiche(fiche);
    }
    // A replay game over these numbers.
    std::unique_ptr<PartitaTavolo> replay(const QList<int> &numeri_replay) {
        [&] { QVERIFY(scrivi_permanenza(file("Sanremo.prm"), con_numeri("Sanremo", numeri_replay))); }();
        auto p = std::make_unique<PartitaTavolo>(cartella);
        [&] { QVERIFY(p->inizia("Sanremo", Modo::NuovaReplay, kOggi)); }();
        return p;
    }
    static void gioca(PartitaTavolo &p, bool mantieni = false) {
        const auto e = p.inizia_spin({});
        QCOMPARE(e.esito, PartitaTavolo::EsitoEstrazione::Estratta);
        const auto c = p.completa_spin(mantieni);
        QVERIFY2(c.salvata, qPrintable(c.errore));
    }

    void nuova_cartella() {
        dir = std::make_unique<QTemporaryDir>();
        cartella = dir->path() + "/";
    }
};

}  // namespace dq::prova
