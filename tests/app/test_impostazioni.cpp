/*
 * Tests reading the skin number from skin/skn.dat and the sestine value from sest.dat: missing
 * files are created with 3 and 5, a skin number outside its range becomes 3 and is rewritten, and
 * an empty sest.dat gives 0 with an error while the file stays as it was. Each read takes an
 * ErroreCarico by reference and records a failure there; its bool value tells whether one
 * happened. A separate table checks which skin coppia_skin pairs with each entry.
 */
#include <QtTest>

#include "cartella_prova.h"
#include "impostazioni.h"
#include "percorsi.h"

using namespace dq;

class TestImpostazioni : public QObject {
    Q_OBJECT
private slots:
    void primoAvvio_creaIFileConIPredefiniti() {
        prova::CartellaProva c;
        ErroreCarico e;
        QCOMPARE(leggi_numero_skin(e), 3);
        QCOMPARE(leggi_prob_sestine(e), 5);
        QVERIFY(!e);
        QCOMPARE(c.leggi("skin/skn.dat"), QByteArray("3\r\n"));
        QCOMPARE(c.leggi("sest.dat"), QByteArray("5\r\n"));
        // A later start reads them unchanged.
        QCOMPARE(leggi_numero_skin(e), 3);
        QCOMPARE(leggi_prob_sestine(e), 5);
    }

    void valoriSalvati_sonoLetti() {
        prova::CartellaProva c;
        c.scrivi("skin/skn.dat", "7\r\n");
        c.scrivi("sest.dat", "8\r\n");
        ErroreCarico e;
        QCOMPARE(leggi_numero_skin(e), 7);
        QCOMPARE(leggi_prob_sestine(e), 8);
        QVERIFY(!e);
    }

    void sknFuoriIntervallo_diventa3ERiscritto_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::newRow("zero") << QByteArray("0\r\n");
        QTest::newRow("dieci") << QByteArray("10\r\n");
        QTest::newRow("negativo") << QByteArray("-4\r\n");
        QTest::newRow("testo") << QByteArray("abc\r\n");
        QTest::newRow("vuoto") << QByteArray();
    }
    // Zero, ten, a negative number, text and an empty file all fail the range check.
    void sknFuoriIntervallo_diventa3ERiscritto() {
        QFETCH(QByteArray, contenuto);
        prova::CartellaProva c;
        c.scrivi("skin/skn.dat", contenuto);
        ErroreCarico e;
        QCOMPARE(leggi_numero_skin(e), 3);
        QVERIFY(bool(e));  // reported at the end of the load step
        QCOMPARE(c.leggi("skin/skn.dat"), QByteArray("3\r\n"));
    }

    // Unlike skn.dat, an empty sest.dat is not repaired or rewritten.
    void sestVuoto_daZeroESegnalaErrore() {
        prova::CartellaProva c;
        c.scrivi("sest.dat", "");
        ErroreCarico e;
        QCOMPARE(leggi_prob_sestine(e), 0);
        QCOMPARE(e.numero, int(kErrInputOltreFine));
        QCOMPARE(c.leggi("sest.dat"), QByteArray());  // left as it was
    }

    void cartellaSkinMancante_erroreDiPercorso() {
        // The false argument makes a folder without the skin subfolder, so the read fails with
        // error 76 and falls back to 3.
        prova::CartellaProva c(false);
        ErroreCarico e;
        QCOMPARE(leggi_numero_skin(e), 3);
        QCOMPARE(e.numero, int(kErrPercorso));
        QVERIFY(e.messaggio().startsWith("Error n. 76 "));
    }

    void coppiaSkin_data() {
        QTest::addColumn<int>("voce");
        QTest::addColumn<int>("coppia");
        // Entries 1 and 9 swap, 2 to 8 map to themselves, and 0 and 10 give 0.
        const int attese[] = {0, 9, 2, 3, 4, 5, 6, 7, 8, 1, 0};
        for (int v = 0; v <= 10; ++v) QTest::addRow("voce %d", v) << v << attese[v];
    }
    void coppiaSkin() {
        QFETCH(int, voce);
        QFETCH(int, coppia);
        QCOMPARE(coppia_skin(voce), coppia);
    }
};

// These tests need no window, so only a core application is built.
QTEST_GUILESS_MAIN(TestImpostazioni)
#include "test_impostazioni.moc"
