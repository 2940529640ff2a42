// What the operating menu's suites share: permanences written into the test
// folder, the archive list's rows, and a random source that watches Conferma.
#pragma once

#include <QPushButton>
#include <QtTest>

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "finti.h"
#include "finestre.h"
#include "form_menu.h"
#include "mdiform1.h"
#include "permanenza.h"

namespace menu_prova {

using namespace dq;
using namespace dq::piattaforma;

inline void scrivi_perm(const prova::CartellaProva &c, const QString &nome, const IntestazionePerm &h) {
    Permanenza p;
    p.intestazione = h;
    QVERIFY(scrivi_permanenza(c.percorso("permanenze/" + nome + ".prm"), p));
}

inline void scrivi_spin(const prova::CartellaProva &c, const QString &nome, int quante) {
    Permanenza p;
    p.intestazione = {nome, "Venezia", "2", "01/05/15"};
    for (int i = 1; i <= quante; ++i) p.righe.push_back({i, (i * 11) % 37});
    QVERIFY(scrivi_permanenza(c.percorso("permanenze/" + nome + ".prm"), p));
}

// Selects the row of the archive list that carries `nome`.
inline bool seleziona(form_menu *m, const QString &nome) {
    for (int i = 0; i < m->ListView1->righe(); ++i)
        if (m->ListView1->testo(i, 0) == nome) {
            m->ListView1->setCurrentItem(m->ListView1->riga(i));
            return true;
        }
    return false;
}

// Records, at every draw, whether Conferma could be pressed meanwhile.
class CasualeSpia final : public Casuale {
public:
    QPushButton *conferma = nullptr;
    QList<bool> abilitata;
    int prossimo = 0;
    int intero(int minimo, int massimo) override {
        abilitata << (conferma && conferma->isEnabled());
        return qBound(minimo, prossimo++ % 37, massimo);
    }
};

inline QStringList colonna(piattaforma::ListaReport *l, int c) {
    QStringList r;
    for (int i = 0; i < l->righe(); ++i) r << l->testo(i, c);
    return r;
}

// A suite of the operating menu: a fresh program folder and frame for each test.
class ProvaMenu : public QObject {
protected:
    std::unique_ptr<prova::AmbienteFinestre> amb;

    void prepara() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void libera() { amb.reset(); }
    form_menu *avvia() {
        MDIForm1::carica()->show();
        return Finestre::istanza().se_aperta<form_menu>();
    }
};

}  // namespace menu_prova
