// The program's own windows heard through a sound server: a spin on the table
// ends with the number drawn and its colour, and a tick of background play's
// predictions with its beeps, through the real sound player, recorded from the
// server's monitor. tools/prova_suoni.sh runs it, with a server of its own;
// without DQ_PROVA_SUONI=1, pulseaudio or parec it is skipped.
#include <QtTest>

#include "ambiente_finestre.h"
#include "form_gioco.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_tavolo.h"
#include "gioco_prova.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "permanenza_prova.h"
#include "registrazione_suoni.h"

using namespace dq;
using namespace dq::piattaforma;
using namespace dq::prova;

namespace {

QString asset(const QString &nome) { return QStringLiteral(DQ_ASSETS "/sfx/") + nome; }

// On its last spin all four methods propose: three beeps of the chances, then
// the sector's own.
const std::vector<int> kQuattroProposte = {2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2,
                                           6, 2, 2, 8, 9, 1, 3, 8, 10, 6, 3, 3, 7};

}  // namespace

class TestSuoniProgramma : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteFinestre> amb;
    CasualeFinto casuale;
    ServerSuoni server;

    // The program's sound files in the test's program folder, the real player
    // in place of the double.
    bool con_suoni(const QStringList &file) {
        for (const QString &f : file)
            if (!QFile::copy(asset(f), amb->cartella.percorso("sfx/" + f))) return false;
        imposta(static_cast<Suoni *>(nullptr));
        return true;
    }

private slots:
    void initTestCase() {
        if (const QString motivo = senza_registrazione(server); !motivo.isEmpty()) QSKIP(qPrintable(motivo));
    }
    void init() { amb = std::make_unique<AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    // A new random game, one spin drawing 17: the number, then "black", each
    // heard whole, one after the other. The ball's file is left out so that
    // nothing else sounds while they are measured.
    void spin_numeroEColoreInteri() {
        QVERIFY(con_suoni({"17.wav", "black.wav"}));
        const Installa g_casuale(&casuale);
        MDIForm1::carica()->show();
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
        auto *g = Finestre::istanza().se_aperta<Form_gioco>();
        QVERIFY(g);
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QTest::keyClicks(g->Text1, "PROVA");
        QTest::keyClick(g->Text1, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([] { return Finestre::istanza().se_aperta<Form_tavolo>() != nullptr; }, 5000));
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();

        const qint64 numero = durata_udibile(asset("17.wav")), colore = durata_udibile(asset("black.wav"));
        Registrazione r;
        QVERIFY(r.avvia());
        casuale.valori.push_back(posizione_ruota(17));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([t] { return !t->in_giro() && t->isEnabled(); }, 20000));
        QCOMPARE(t->MSFlexGrid1->testo(0, 0), QString("17"));
        QTest::qWait(500);
        const auto sentiti = r.ferma(250);
        const qint64 durata = sentiti.isEmpty() ? 0 : sentiti.last().fine - sentiti.first().inizio + 1;
        const qint64 minima = numero + colore - 2 * kTolleranzaMs, massima = numero + colore + 150;
        QVERIFY2(sentiti.size() == 1 && durata >= minima && durata <= massima,
                 qPrintable(QStringLiteral("%1 (atteso %2..%3 ms)").arg(descrivi(sentiti)).arg(minima).arg(massima)));
    }

    // The tick on which all four methods propose: four beeps, each whole.
    void previsioni_beepInteri() {
        QVERIFY(con_suoni({"beep-08b.wav", "beep-08b_2.wav"}));
        auto *g = apri_gioco(*amb, permanenza_numerata(kQuattroProposte));
        QVERIFY(g);
        g->Timer1.stop();  // one tick, from here
        const qint64 beep = durata_udibile(asset("beep-08b.wav")), sestina = durata_udibile(asset("beep-08b_2.wav"));
        Registrazione r;
        QVERIFY(r.avvia());
        g->Timer1_Timer();
        // All four, however late a busy machine plays them, and 300 ms of
        // silence after them: a fifth stretch (a beep cut in two) is seen too.
        r.attendi_tratti(4, 20, 300, 10000);
        const auto sentiti = r.ferma(20);
        bool ok = sentiti.size() == 4;
        for (int i = 0; ok && i < 4; ++i)
            ok = std::abs(sentiti[i].durata() - (i < 3 ? beep : sestina)) <= kTolleranzaMs;
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 (attesi 3 x %2 ms, %3 ms)").arg(descrivi(sentiti)).arg(beep).arg(sestina)));
    }
};

QTEST_MAIN(TestSuoniProgramma)
#include "test_suoni_programma.moc"
