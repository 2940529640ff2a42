// The desktop seams' real implementations where they can be driven offscreen.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QLabel>
#include <QtTest>

#include "dialogo_cartella.h"
#include "disegno.h"
#include "servizi.h"

using namespace dq::piattaforma;

namespace {
// Presses the button with the given text on the next modal box; records the buttons seen.
QStringList premi_su_box(const QString &testo) {
    QStringList visti;
    QElapsedTimer t;
    t.start();
    QWidget *box = nullptr;
    while (!(box = QApplication::activeModalWidget()) && t.elapsed() < 5000) QTest::qWait(10);
    if (!box) return visti;
    for (auto *b : box->findChildren<QPushButton *>()) visti << b->text();
    for (auto *b : box->findChildren<QPushButton *>())
        if (b->text() == testo) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    return visti;
}

// Presses a key on the next modal box; gives back the text of the button that
// had the focus.
QString tasto_su_box(Qt::Key tasto) {
    QElapsedTimer t;
    t.start();
    QWidget *box = nullptr;
    while (!(box = QApplication::activeModalWidget()) && t.elapsed() < 5000) QTest::qWait(10);
    if (!box) return QStringLiteral("<nessun box>");
    auto *fuoco = qobject_cast<QPushButton *>(box->focusWidget());
    const QString testo = fuoco ? fuoco->text() : QString();
    QTest::keyClick(box, tasto);
    return testo;
}
}  // namespace

class TestPiattaforma : public QObject {
    Q_OBJECT
private slots:
    void domanda_pulsantiItalianiESi_data() {
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<bool>("risposta");
        QTest::newRow("Sì") << QString::fromUtf8("&Sì") << true;
        QTest::newRow("No") << QString("&No") << false;
    }
    void domanda_pulsantiItalianiESi() {
        QFETCH(QString, premuto);
        QFETCH(bool, risposta);
        QStringList visti;
        QTimer::singleShot(0, [&] { visti = premi_su_box(premuto); });
        QCOMPARE(messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro"), risposta);
        QVERIFY(visti.contains(QString::fromUtf8("&Sì")));
        QVERIFY(visti.contains("&No"));
    }

    // Enter presses the button asked for, which also has the focus; Esc says No.
    void domanda_predefinita_data() {
        QTest::addColumn<int>("predefinita");  // -1: the call without it
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("risposta");
        QTest::addColumn<QString>("fuoco");
        const QString si = QString::fromUtf8("&Sì");
        QTest::newRow("Invio, predefinita No") << int(Messaggi::Predefinita::No) << int(Qt::Key_Return) << false << "&No";
        QTest::newRow("Invio, predefinita Sì") << int(Messaggi::Predefinita::Si) << int(Qt::Key_Return) << true << si;
        QTest::newRow("Invio, senza predefinita") << -1 << int(Qt::Key_Return) << true << si;
        QTest::newRow("Esc, predefinita Sì") << int(Messaggi::Predefinita::Si) << int(Qt::Key_Escape) << false << si;
    }
    void domanda_predefinita() {
        QFETCH(int, predefinita);
        QFETCH(int, tasto);
        QFETCH(bool, risposta);
        QFETCH(QString, fuoco);
        QString visto;
        QTimer::singleShot(0, [&] { visto = tasto_su_box(Qt::Key(tasto)); });
        const bool r = predefinita < 0
                           ? messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro")
                           : messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro",
                                                Messaggi::Predefinita(predefinita));
        QCOMPARE(r, risposta);
        QCOMPARE(visto, fuoco);
    }

    // The folder chooser opens on its start folder and shows the folder under
    // the cursor; OK returns it, Annulla returns nothing.
    void sceltaCartella_apreSullInizialeEStato_data() {
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<bool>("scelta");
        QTest::newRow("OK") << QString("OK") << true;
        QTest::newRow("Annulla") << QString("Annulla") << false;
    }
    void sceltaCartella_apreSullInizialeEStato() {
        QFETCH(QString, premuto);
        QFETCH(bool, scelta);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("uno/due");
        const QString iniziale = dir.filePath("uno/due");
        QString titolo, stato;
        bool a_capo = false;
        QTimer::singleShot(0, [&] {
            QElapsedTimer t;
            t.start();
            QWidget *box = nullptr;
            while (!(box = QApplication::activeModalWidget()) && t.elapsed() < 5000) QTest::qWait(10);
            if (!box) return;
            auto *lbl = box->findChild<QLabel *>("lbltitolo");
            titolo = lbl->text();
            a_capo = lbl->wordWrap();
            stato = box->findChild<QLabel *>("lblstato")->text();
            premi_su_box(premuto);
        });
        const QString r = scegli_cartella(nullptr, "Seleziona il percorso di destinazione e clicca su OK.", iniziale);
        QCOMPARE(titolo, QString("Seleziona il percorso di destinazione e clicca su OK."));
        QVERIFY(a_capo);
        QCOMPARE(stato, QDir::toNativeSeparators(iniziale));
        QCOMPARE(r, scelta ? QDir::toNativeSeparators(iniziale) : QString());
    }

    void sceltaCartella_inizialeMancante_nessunaSelezione() {
        DialogoCartella d(nullptr, "t", "/non/esiste/proprio");
        QCOMPARE(d.cartella(), QString());
        QVERIFY(!d.findChild<QPushButton *>("cmdok")->isEnabled());
        QVERIFY(d.seleziona(QDir::tempPath()));
        QCOMPARE(d.cartella(), QDir::toNativeSeparators(QDir::tempPath()));
        QVERIFY(d.findChild<QPushButton *>("cmdok")->isEnabled());
    }

    void lasciaEventi_faScattareITimer() {
        int scatti = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++scatti; });
        timer.start(0);
        for (int i = 0; i < 3; ++i) lascia_eventi();
        QVERIFY(scatti > 0);
    }

    void bloccoUnico_altraFinestraLoChiude() {
        QWidget a, b;
        blocca_aggiornamento(&a);
        QVERIFY(!a.updatesEnabled());
        blocca_aggiornamento(&b);
        QVERIFY(a.updatesEnabled());
        QVERIFY(!b.updatesEnabled());
        sblocca_aggiornamento();
        QVERIFY(b.updatesEnabled());
        QCOMPARE(finestra_bloccata(), nullptr);
    }

    // A control shown while its window is frozen is drawn once the freeze ends
    // (the toolkit leaves it unmapped: nothing would ever paint it).
    void mostratoDuranteIlBlocco_vieneDisegnato() {
        QWidget finestra;
        finestra.resize(200, 200);
        auto *pannello = new QWidget(&finestra);
        auto *dentro = new QWidget(pannello);
        pannello->setGeometry(10, 10, 100, 100);
        pannello->hide();
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        {
            Blocco blocco(&finestra);
            pannello->show();
        }
        QVERIFY(pannello->isVisible());
        QVERIFY(pannello->testAttribute(Qt::WA_Mapped));
        QVERIFY(dentro->testAttribute(Qt::WA_Mapped));
    }

    void coloriBgrETwip() {
        QCOMPARE(colore_vb(0xFF), QColor(255, 0, 0));
        QCOMPARE(colore_vb(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(colore_vb(0x404040), QColor(64, 64, 64));
        QCOMPARE(px(3300), 220);
        QCOMPARE(twip(220), 3300);
    }

    void casualeNellIntervallo() {
        QSet<int> visti;
        for (int i = 0; i < 2000; ++i) {
            const int n = casuale().intero(0, 36);
            QVERIFY(n >= 0 && n <= 36);
            visti << n;
        }
        QCOMPARE(visti.size(), 37);
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTranslator t;
    if (t.load(QLocale(QLocale::Italian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&t);
    TestPiattaforma test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_piattaforma.moc"
