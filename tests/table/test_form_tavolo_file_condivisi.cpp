// The table and background play open on the same permanence, driven as a
// player drives them: the toolbar's "Apri Permanenza" with the table open, a
// number typed in background play, a spin on the table, and back. Whatever the
// order, the later writer refuses naming the file, and the game stays
// readable with the number typed.
#include <QtTest>

#include "ambiente_finestre.h"
#include "decisione_file.h"
#include "form_gioco.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_tavolo.h"
#include "gioco_prova.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "timer_finto.h"

using namespace dq;
using namespace dq::piattaforma;

using dq::prova::lascia;
using dq::prova::TimerFinto;

namespace {

QString prm(const QString &nome) { return percorso_permanenze() + nome + ".prm"; }

QList<int> spin_file(const QString &nome) { return prova::numeri_nel_file(prm(nome)); }

}  // namespace

class TestFormTavoloFileCondivisi : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;
    std::unique_ptr<CasualeFinto> casuale;
    std::unique_ptr<Installa> g_casuale;
    TimerFinto timer;

    // A new random game, named as the player types it in the chooser.
    Form_tavolo *nuova(const QString &nome) {
        MDIForm1::carica()->show();
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
        auto *g = Finestre::istanza().se_aperta<Form_gioco>();
        if (!g) return nullptr;
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QTest::keyClicks(g->Text1, nome);
        QTest::keyClick(g->Text1, Qt::Key_Return);
        lascia();
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        if (t) t->usa_temporizzatore(&timer);
        return t;
    }
    // A click on the spin button with `numero` drawn, and the wheel to its stop.
    void spin(Form_tavolo *t, int numero) {
        casuale->valori.push_back(posizione_ruota(numero));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        for (int scatti = 0; timer.acceso && scatti < 1000; ++scatti) t->Timer1_Timer();
    }
    // The toolbar's "Apri Permanenza", the permanence chosen in the list, «Apri».
    form_gruppi *apri_dalla_barra(const QString &nome) {
        MDIForm1::istanza()->Image1_Click(0);
        lascia();
        auto *menu = Finestre::istanza().get<form_menu>();
        for (int i = 0; i < menu->ListView1->righe(); ++i)
            if (menu->ListView1->testo(i, 0) == nome) menu->ListView1->setCurrentItem(menu->ListView1->riga(i));
        QTest::mouseClick(menu->cmdperm[4], Qt::LeftButton);
        lascia();
        return Finestre::istanza().se_aperta<form_gruppi>();
    }

private slots:
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        casuale = std::make_unique<CasualeFinto>();
        g_casuale = std::make_unique<Installa>(casuale.get());
        timer = {};
        prob_sestine() = 5;
    }
    void cleanup() {
        amb.reset();
        g_casuale.reset();
        casuale.reset();
    }

    void spinDopoUnNumeroDelGiocoDiFondo_rifiutato() {
        auto *t = nuova("G");
        QVERIFY(t);
        spin(t, 17);
        spin(t, 8);
        auto *g = apri_dalla_barra("G");
        QVERIFY(g);
        QCOMPARE(g->lblconta->text(), QString("2"));
        prova::digita_boule(g, 5);
        QCOMPARE(spin_file("G"), (QList<int>{17, 8, 5}));

        amb->msg.visti.clear();
        spin(t, 29);
        QCOMPARE(amb->msg.ultimo(),
                 QString("Il file G.prm non contiene più le boules mostrate: è stato cambiato da fuori. La boule "
                         "non è stata estratta e nessun file è stato modificato: chiudere il tavolo e riprendere "
                         "la partita con «Continua Simulazione»."));
        QVERIFY(t->isEnabled());
        QVERIFY(!t->in_giro());
        QCOMPARE(t->lblstat[0]->text(), QString("2"));
        QCOMPARE(spin_file("G"), (QList<int>{17, 8, 5}));
        // The save continues, the number typed counted as played with no bet.
        const Decisione d = decidi_continuazione("G", leggi_salvati(percorso_permanenze(), "G"), {});
        QCOMPARE(d.domanda, Domanda::TieniAggiunte);
    }

    void numeroDelGiocoDiFondoDopoUnoSpin_rifiutato() {
        auto *t = nuova("G");
        QVERIFY(t);
        spin(t, 17);
        auto *g = apri_dalla_barra("G");
        QVERIFY(g);
        spin(t, 8);
        QCOMPARE(spin_file("G"), (QList<int>{17, 8}));
        amb->msg.visti.clear();
        prova::digita_boule(g, 5);
        QVERIFY2(amb->msg.ultimo().startsWith(QString("La boule non è stata registrata.\n\nIl file G.prm non contiene più "
                                                      "le boules mostrate")),
                 qPrintable(amb->msg.ultimo()));
        QCOMPARE(spin_file("G"), (QList<int>{17, 8}));
        QCOMPARE(g->lblconta->text(), QString("1"));
        // The table goes on over its own file.
        spin(t, 29);
        QCOMPARE(spin_file("G"), (QList<int>{17, 8, 29}));
    }
};

QTEST_MAIN(TestFormTavoloFileCondivisi)
#include "test_form_tavolo_file_condivisi.moc"
