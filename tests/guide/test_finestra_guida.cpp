// The guide's window offscreen: its title, the guide text packed in with a section
// for every window of the program, the hand-over file and the skin.
#include <QtTest>

#include "cartella_prova.h"
#include "finestra_guida.h"

using namespace dq;
using namespace dq::guida;

class TestFinestraGuida : public QObject {
    Q_OBJECT

    QStringList voci(const FinestraGuida &f) {
        QStringList l;
        for (int i = 0; i < f.indice->count(); ++i) l << f.indice->item(i)->text().trimmed();
        return l;
    }

private slots:
    void titoloEIndice() {
        prova::CartellaProva c;
        FinestraGuida f;
        QCOMPARE(f.windowTitle(), QString("Guida Rapida"));
        const QStringList l = voci(f);
        for (const char *sezione :
             {"La finestra di avvio", "La finestra principale", "Informazioni sul programma", "Menu Operativo",
              "Nuova permanenza", "Genera permanenza", "Aprire una permanenza", "Archivio e utility",
              "Gioco in Background", "Correggere i numeri", "Il dettaglio di un gruppo",
              "I pronostici dei quattro metodi", "Progressioni", "Ricerche Statistiche", "Metodi di Gioco",
              "Simulazione al tavolo", "Giocare al tavolo", "Stampa"})
            QVERIFY2(l.contains(QString::fromUtf8(sezione)), sezione);
        // Captions are quoted as the program shows them, marks included.
        QVERIFY(f.testo->toPlainText().contains(QString::fromUtf8("Probabilita` Sestine")));
    }

    void fileOpen_data() {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QString>("sezione");
        QTest::newRow("il programma") << QByteArray("\"Dariz Orizedav\"\r\n") << "Guida Rapida";
        QTest::newRow("una sezione") << QByteArray("\"Progressioni\"\r\n") << "Progressioni";
        QTest::newRow("senza virgolette") << QByteArray("Progressioni\r\n") << "Progressioni";
        QTest::newRow("vuoto") << QByteArray() << "Guida Rapida";
        QTest::newRow("binario") << QByteArray("\0\xff\"\"", 4) << "Guida Rapida";
    }
    void fileOpen() {
        QFETCH(QByteArray, open);
        QFETCH(QString, sezione);
        prova::CartellaProva c;
        c.scrivi("open", open);
        FinestraGuida f;
        f.leggi_richiesta();
        QVERIFY(f.indice->currentItem());
        QCOMPARE(f.indice->currentItem()->text().trimmed(), sezione);
    }

    // It opens in the middle of its screen's free area, whole, and stays where
    // the user puts it when brought forward again.
    void posizioneIniziale_centrataSulloSchermo() {
        prova::CartellaProva c;
        FinestraGuida f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect libero = f.screen()->availableGeometry();
        QVERIFY(libero.contains(f.frameGeometry()));
        QVERIFY((f.frameGeometry().center() - libero.center()).manhattanLength() <= 10);  // give or take its frame
        f.move(libero.topLeft() + QPoint(10, 10));
        const QPoint spostata = f.pos();
        f.porta_avanti();
        QCOMPARE(f.pos(), spostata);
    }

    void skinDelProgramma() {
        prova::CartellaProva c;
        {
            FinestraGuida f;
            QCOMPARE(f.styleSheet(), QString());  // no skn.dat: the guide's own look
        }
        c.scrivi("skin/skn.dat", "5\r\n");
        FinestraGuida f;
        QCOMPARE(f.styleSheet(), QString::fromUtf8(c.leggi("skin/skin1_5.skn")));
        c.scrivi("skin/skn.dat", "1\r\n");
        f.porta_avanti();  // a guide brought forward follows a skin changed meanwhile
        QCOMPARE(f.styleSheet(), QString::fromUtf8(c.leggi("skin/skin1_9.skn")));
    }
};

QTEST_MAIN(TestFinestraGuida)
#include "test_finestra_guida.moc"
