// The spin on its own, without the table window: a plain window it disables,
// a game in a folder of its own, the player's choices as the test sets them,
// the wheel's timer driven by hand, and what the spin finds out heard on its
// signals. The order of the steps the window shows, the choices read when
// they count, the focus given back, and the closes kept while the number's
// sound plays.
#include <QtTest>

#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "finti.h"
#include "giro_tavolo.h"
#include "modello_roulette.h"
#include "partita_tavolo.h"
#include "percorsi.h"
#include "servizi_cornice.h"
#include "stato_partita.h"
#include "timer_finto.h"

using namespace dq;
using namespace dq::piattaforma;

using dq::prova::TimerFinto;

namespace {

// A frame of nothing but a window: what the spin needs of one.
class CorniceFinta final : public ServiziCornice {
public:
    QWidget finestra;
    QWidget *finestra_cornice() override { return &finestra; }
    void mostra_barre(bool) override {}
    void mostra_barra_strumenti() override {}
    void apri_progressioni() override {}
    void mostra_menu_operativo() override {}
};

constexpr int kRosso = 152;

}  // namespace

class TestGiroTavolo : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PartitaTavolo> partita;
    std::unique_ptr<QWidget> finestra;
    QPushButton *pulsante = nullptr;  // a control of the window, to hold the focus
    GiroTavolo *giro = nullptr;
    GiroTavolo::Scelte scelte;
    int letture_scelte = 0;
    TimerFinto timer;
    MessaggiFinti msg;
    SuoniFinti suoni;
    CasualeFinto casuale;
    std::unique_ptr<Installa> g_msg, g_suoni, g_casuale;
    // What the spin sent out, in order.
    QStringList passi;
    int fotogrammi = 0;

    // A click with `numero` drawn, and the wheel to its stop.
    void spin(int numero) {
        casuale.valori.push_back(posizione_ruota(numero));
        giro->clic();
        for (int scatti = 0; timer.acceso && scatti < 1000; ++scatti) giro->scatto();
    }

private slots:
    void init() {
        g_msg = std::make_unique<Installa>(&msg);
        g_suoni = std::make_unique<Installa>(&suoni);
        g_casuale = std::make_unique<Installa>(&casuale);
        dir = std::make_unique<QTemporaryDir>();
        partita = std::make_unique<PartitaTavolo>(dir->path() + "/");
        QString errore;
        QVERIFY2(partita->inizia("PROVA", PartitaTavolo::Modo::NuovaCasuale, QDate(2015, 3, 7), &errore),
                 qPrintable(errore));
        finestra = std::make_unique<QWidget>();
        pulsante = new QPushButton("x", finestra.get());
        scelte = {};
        letture_scelte = 0;
        timer = {};
        giro = new GiroTavolo(
            *finestra, *partita,
            [this] {
                ++letture_scelte;
                return scelte;
            },
            40, Qt::darkGreen);
        giro->usa_temporizzatore(&timer);
        passi.clear();
        fotogrammi = 0;
        connect(giro, &GiroTavolo::ruota_cambiata, this, [this](const QImage &img) {
            QVERIFY(!img.isNull());
            ++fotogrammi;
        });
        connect(giro, &GiroTavolo::pulsante_cambiato, this, [this](const QImage &img) {
            QVERIFY(!img.isNull());
            passi << "pulsante " + giro->immagine_pulsante();
        });
        connect(giro, &GiroTavolo::spin_estratto, this, [this] { passi << "estratto"; });
        connect(giro, &GiroTavolo::vincita_azzerata, this, [this] { passi << "vincita"; });
        connect(giro, &GiroTavolo::lampeggio_fermato, this, [this] { passi << "lampeggio"; });
        connect(giro, &GiroTavolo::marcatore, this, [this](int n) { passi << QString("marcatore %1").arg(n); });
        connect(giro, &GiroTavolo::estratto, this, [this](int n) { passi << QString("griglia %1").arg(n); });
        connect(giro, &GiroTavolo::regolato, this, [this] {
            // Settled and saved by the time the window shows it.
            QVERIFY(!partita->spin_in_corso());
            passi << QString("regolato %1").arg(carica_stato(dir->path() + "/PROVA.sml")->numero_boules);
        });
        connect(giro, &GiroTavolo::metodi, this, [this] { passi << "metodi"; });
        connect(giro, &GiroTavolo::chiusura_comando, this, [this] { passi << "chiudi"; });
        connect(giro, &GiroTavolo::chiusura_finestra, this, [this] { passi << "chiusura finestra"; });
        finestra->show();
        finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
        pulsante->setFocus();
        QCOMPARE(QApplication::focusWidget(), pulsante);
    }
    void cleanup() {
        finestra.reset();
        partita.reset();
        dir.reset();
        g_casuale.reset();
        g_suoni.reset();
        g_msg.reset();
        msg.visti.clear();
        suoni.suonati.clear();
        suoni.cicli.clear();
        suoni.durante_sincrono = {};
        casuale.valori.clear();
    }

    // The click and the completion, in their order; "Audio" read at the click
    // and at the completion, "Mantieni Puntata sulla vincita" at the settlement.
    void spin_passiNellOrdine_data() {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("mantieni");
        QTest::newRow("audio") << true << false;
        QTest::newRow("senza audio, mantiene la vincita") << false << true;
    }
    void spin_passiNellOrdine() {
        QFETCH(bool, audio);
        QFETCH(bool, mantieni);
        scelte = {audio, mantieni};
        partita->scegli_fiche(5);
        QVERIFY(partita->prima_fiche(kRosso).ok());
        casuale.valori.push_back(posizione_ruota(3));
        giro->clic();
        QCOMPARE(passi, (QStringList{"estratto", "vincita", "lampeggio", "pulsante gioca_b2.gif"}));
        QVERIFY(giro->in_giro());
        QVERIFY(!finestra->isEnabled());
        QCOMPARE(timer.intervallo, 10);
        QCOMPARE(suoni.cicli, audio ? QStringList{percorso_sfx() + "ball.wav"} : QStringList{});
        // A click while the wheel turns draws nothing.
        giro->clic();
        QCOMPARE(partita->numero_boules(), 1);

        passi.clear();
        int scatti = 0;
        for (; timer.acceso && scatti < 1000; ++scatti) giro->scatto();
        // The first spin of a wheel: 74 ticks plus the position of 3 (35).
        QCOMPARE(scatti, 74 + posizione_ruota(3));
        QCOMPARE(fotogrammi, scatti);
        QCOMPARE(giro->fotogramma(), posizione_ruota(3));
        QCOMPARE(passi, (QStringList{"pulsante gioca_b3.gif", "pulsante gioca_b3.gif", "marcatore 3",
                                     "griglia 3", "regolato 1", "metodi", "pulsante gioca_b1.gif"}));
        QVERIFY(finestra->isEnabled());
        QCOMPARE(QApplication::focusWidget(), pulsante);
        using Suonati = QList<QPair<QString, bool>>;
        const Suonati numero_e_colore{{percorso_sfx() + "3.wav", true}, {percorso_sfx() + "red.wav", true}};
        QCOMPARE(suoni.suonati, audio ? numero_e_colore : Suonati{});
        // The winning bet stays only when the player keeps it.
        QCOMPARE(partita->scheda(kRosso).giocata(), mantieni);
        QVERIFY(msg.visti.isEmpty());
        QVERIFY(letture_scelte >= 3);
    }

    // A close asked while the number's sound plays is kept for the end of the
    // completion and sent out once; the player's "&Chiudi" wins over a close
    // the program asked first, and a later close of the program does not undo it.
    void chiusuraDuranteIlSuono_data() {
        QTest::addColumn<QString>("ordine");  // p: the program's close, g: the player's
        QTest::addColumn<QStringList>("attesi");
        QTest::newRow("il programma, poi il giocatore") << "pg" << QStringList{"chiudi"};
        QTest::newRow("il giocatore, poi il programma") << "gp" << QStringList{"chiudi"};
        QTest::newRow("solo il programma") << "p" << QStringList{"chiusura finestra"};
        QTest::newRow("solo il giocatore") << "g" << QStringList{"chiudi"};
    }
    void chiusuraDuranteIlSuono() {
        QFETCH(QString, ordine);
        QFETCH(QStringList, attesi);
        // At rest nothing is kept: the window may close at once.
        QVERIFY(!giro->rinvia(GiroTavolo::Chiusura::Finestra));
        int sincroni = 0;
        suoni.durante_sincrono = [&](const QString &) {
            if (++sincroni != 1) return;
            QVERIFY(finestra->isEnabled());
            for (QChar c : ordine)
                QVERIFY(c == 'g' ? giro->rinvia(GiroTavolo::Chiusura::Comando, true)
                                 : giro->rinvia(GiroTavolo::Chiusura::Finestra));
            QCoreApplication::processEvents();
        };
        spin(17);
        QCOMPARE(sincroni, 2);
        // Nothing is done inside the completion.
        QCOMPARE(passi.filter("chiu"), QStringList{});
        QCoreApplication::processEvents();
        QCOMPARE(passi.filter("chiu"), attesi);
        // Done once: the next spin keeps nothing of it.
        passi.clear();
        suoni.durante_sincrono = {};
        spin(5);
        QCoreApplication::processEvents();
        QCOMPARE(passi.filter("chiu"), QStringList{});
    }

    // The frame's close during the number's sound waits for the end of the
    // completion, then closes the frame.
    void chiusuraDellaCornice_dopoIlSuono() {
        CorniceFinta cornice;
        imposta_servizi_cornice(&cornice);
        cornice.finestra.show();
        bool chiusa_durante = false;
        suoni.durante_sincrono = [&](const QString &) {
            QMetaObject::invokeMethod(&cornice.finestra, [&] { cornice.finestra.close(); }, Qt::QueuedConnection);
            QCoreApplication::processEvents();
            chiusa_durante = chiusa_durante || !cornice.finestra.isVisible();
        };
        spin(17);
        QVERIFY(!chiusa_durante);
        QVERIFY(cornice.finestra.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!cornice.finestra.isVisible());
        imposta_servizi_cornice(nullptr);
    }

    // The window closing while the wheel turns: the spin settled and saved at
    // once, its sounds not played, nothing shown.
    void chiudiSpin_regolaESalva() {
        casuale.valori.push_back(posizione_ruota(17));
        giro->clic();
        for (int i = 0; i < 20; ++i) giro->scatto();
        QVERIFY(giro->in_giro());
        passi.clear();
        giro->chiudi_spin();
        QVERIFY(!giro->in_giro());
        QVERIFY(!partita->spin_in_corso());
        QCOMPARE(carica_stato(dir->path() + "/PROVA.sml")->numero_boules, 1);
        QVERIFY(suoni.in_ciclo.isEmpty());
        QVERIFY(suoni.suonati.isEmpty());
        QCOMPARE(passi, QStringList{});
    }
};

QTEST_MAIN(TestGiroTavolo)
#include "test_giro_tavolo.moc"
