// The desktop seams' real implementations where they can be driven offscreen.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "disegno.h"
#include "tab_strip.h"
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

    // Selecting a tab from code always runs the click, also for the tab
    // already selected; the user's change of tab runs it once.
    void tabStrip_selezioneDaCodiceSempreCliccata() {
        TabStrip t;
        int clic = 0;
        connect(&t, &TabStrip::clic, [&] { ++clic; });
        t.aggiungi_scheda("s", "Sestine");
        t.aggiungi_scheda("cv", "Cavalli");
        QCOMPARE(clic, 0);
        QCOMPARE(t.selezionata(), 1);
        t.seleziona(1);
        QCOMPARE(clic, 1);
        QCOMPARE(t.chiave_selezionata(), QString("s"));
        t.seleziona(2);
        t.seleziona(2);
        QCOMPARE(clic, 3);
        QCOMPARE(t.chiave_selezionata(), QString("cv"));
        QCOMPARE(t.testo_selezionato(), QString("Cavalli"));
        t.seleziona(9);
        QCOMPARE(clic, 3);
        t.barra()->setCurrentIndex(0);  // as a click of the user
        QCOMPARE(clic, 4);
        QCOMPARE(t.chiave_selezionata(), QString("s"));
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
