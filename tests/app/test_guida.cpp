// The guide launcher with a fake desktop: the title search, bringing a running
// guide forward, starting it with its hand-over file, and a missing guide.
#include <QtTest>

#include "ambiente_finestre.h"
#include "finti.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "guida.h"
#include "mdiform1.h"

// Registering the type is what lets QTest use FinestraDesktop as a data column.
Q_DECLARE_METATYPE(dq::piattaforma::FinestraDesktop)

using namespace dq;
using namespace dq::piattaforma;

namespace {
// The frame's own top-level window: visible, not a child, with a title that is not the guide's, so
// it alone never counts as a running guide.
const FinestraDesktop kCornice{7, "Durireva Quintaro 2015", true, false};
}

class TestGuida : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;
    // The fake launcher records what it starts and which windows it brings forward, and can be
    // told to fail.
    std::unique_ptr<AvvioFinto> avvio;

    // Where the tests put the guide program; messages show this path with native separators.
    QString eseguibile() const { return amb->cartella.percorso("Dariz Orizedav"); }

private slots:
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        avvio = std::make_unique<AvvioFinto>();
        imposta(avvio.get());
    }
    void cleanup() {
        amb.reset();
        // The cast picks the Avvio overload of imposta; clearing it before avvio.reset keeps the
        // code from holding a launcher that has been destroyed.
        imposta(static_cast<Avvio *>(nullptr));
        avvio.reset();
    }

    // Rows of the title match: a '*' stands for any run of characters, the pattern is anchored at
    // both ends, case is ignored unless maiuscole is true, and pieces must appear in order without
    // overlapping.
    void titolo_data() {
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<bool>("maiuscole");
        QTest::addColumn<bool>("atteso");
        QTest::newRow("Guida Rapida") << "Guida R*" << "Guida Rapida" << false << true;
        QTest::newRow("GUIDA RAPIDA") << "Guida R*" << "GUIDA RAPIDA" << false << true;
        QTest::newRow("guida r") << "Guida R*" << "guida r" << false << true;
        QTest::newRow("Guida") << "Guida R*" << "Guida" << false << false;
        // The pattern is anchored at the start, so a title with text before "Guida R" fails.
        QTest::newRow("La Guida R") << "Guida R*" << "La Guida R" << false << false;
        QTest::newRow("maiuscole contano") << "Guida R*" << "GUIDA RAPIDA" << true << false;
        QTest::newRow("senza asterisco, intero") << "Guida" << "guida" << false << true;
        QTest::newRow("senza asterisco, piu' lungo") << "Guida" << "Guida Rapida" << false << false;
        QTest::newRow("asterischi in mezzo") << "G*d*a" << "Guida Rapida" << false << true;
        QTest::newRow("pezzi fuori ordine") << "a*G" << "Guida" << false << false;
        // "ab" takes the first two letters of "aba", leaving "a", where "ba" cannot fit, so the
        // match fails.
        QTest::newRow("pezzi sovrapposti") << "ab*ba" << "aba" << false << false;
    }
    void titolo() {
        QFETCH(QString, modello);
        QFETCH(QString, titolo);
        QFETCH(bool, maiuscole);
        QFETCH(bool, atteso);
        QCOMPARE(titolo_corrisponde(modello, titolo, maiuscole), atteso);
    }

    // With no guide window, the quoted program name plus CRLF goes into the file "open" in the
    // folder, and the program starts with that folder as its working directory.
    void guidaNonAperta_scriveOpenEAvviaDallaCartella() {
        amb->cartella.scrivi("Dariz Orizedav", "programma");
        avvio->desktop = {kCornice};
        apri_guida();
        QCOMPARE(amb->cartella.leggi("open"), QByteArray("\"Dariz Orizedav\"\r\n"));
        QCOMPARE(avvio->avviati_in.size(), 1);
        QCOMPARE(avvio->avviati_in[0].first, eseguibile());
        QCOMPARE(avvio->avviati_in[0].second, amb->cartella.cartella());
        QVERIFY(avvio->mostrate.isEmpty());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // Each window the search must pass over, and whether the guide is then started.
    void finestraTrovata_data() {
        QTest::addColumn<FinestraDesktop>("finestra");
        QTest::addColumn<bool>("portata_avanti");
        QTest::newRow("guida aperta") << FinestraDesktop{42, "Guida Rapida", true, false} << true;
        QTest::newRow("titolo in maiuscolo") << FinestraDesktop{42, "GUIDA RAPIDA", true, false} << true;
        QTest::newRow("guida nascosta") << FinestraDesktop{42, "Guida Rapida", false, false} << false;
        QTest::newRow("finestra figlia") << FinestraDesktop{42, "Guida Rapida", true, true} << false;
        QTest::newRow("altro titolo") << FinestraDesktop{42, "La Guida Rapida", true, false} << false;
    }
    void finestraTrovata() {
        QFETCH(FinestraDesktop, finestra);
        QFETCH(bool, portata_avanti);
        amb->cartella.scrivi("Dariz Orizedav", "programma");
        // Filled in advance so it shows whether "open" is rewritten: it stays untouched when an
        // existing guide is brought forward.
        amb->cartella.scrivi("open", "vecchio");
        avvio->desktop = {kCornice, finestra};
        apri_guida();
        if (portata_avanti) {
            // The window found is the one brought forward; nothing written or started.
            QCOMPARE(avvio->mostrate, QList<quintptr>{42});
            QVERIFY(avvio->avviati_in.isEmpty());
            QCOMPARE(amb->cartella.leggi("open"), QByteArray("vecchio"));
        } else {
            QVERIFY(avvio->mostrate.isEmpty());
            QCOMPARE(avvio->avviati_in.size(), 1);
            QCOMPARE(amb->cartella.leggi("open"), QByteArray("\"Dariz Orizedav\"\r\n"));
        }
    }

    // Without the program file nothing is started and one message, titled "Durireva Quintaro",
    // names the missing path.
    void eseguibileMancante_messaggioConIlPercorso() {
        apri_guida();
        QVERIFY(avvio->avviati_in.isEmpty());
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.ultimo().contains(QDir::toNativeSeparators(eseguibile())), qPrintable(amb->msg.ultimo()));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
    }

    void avvioFallito_messaggioConIlPercorso() {
        amb->cartella.scrivi("Dariz Orizedav", "programma");
        // A failed start still counts as an attempt, then gives one message with the path.
        avvio->esito = false;
        apri_guida();
        QCOMPARE(avvio->avviati_in.size(), 1);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains(QDir::toNativeSeparators(eseguibile())));
    }

    // Every "Guida" entry reaches the launcher: the frame's toolbar and menu, the
    // operating menu's and background play's menus.
    void vociGuida_chiamanoIlLanciatore() {
        // A visible guide window is on the desktop, so each of the four entries brings window 42
        // forward and none starts the program.
        avvio->desktop = {kCornice, {42, "Guida Rapida", true, false}};
        auto *f = MDIForm1::carica();
        auto *menu = Finestre::istanza().get<form_menu>();
        auto *gruppi = Finestre::istanza().get<form_gruppi>();
        QVERIFY(f->Image1[6]->isEnabled());
        QVERIFY(f->mnuHelp_online->isEnabled());
        QVERIFY(menu->muguida1->isEnabled());
        QVERIFY(gruppi->mnuhelp_online->isEnabled());
        f->Image1_Click(6);
        f->mnuHelp_online->trigger();
        menu->muguida1->trigger();
        gruppi->mnuhelp_online->trigger();
        QCOMPARE(avvio->mostrate.size(), 4);
        QVERIFY(avvio->avviati_in.isEmpty());
        // Checks that the toolbar click removed the wait cursor it set.
        QVERIFY(!QApplication::overrideCursor());  // the toolbar's hourglass ended
    }
};

QTEST_MAIN(TestGuida)
#include "test_guida.moc"
