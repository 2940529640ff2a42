// The desktop seams' real implementations where they can be driven offscreen.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <QLabel>
#include <QTemporaryFile>

#include "colori.h"
#include "disegno.h"
#include "griglia.h"
#include "skin.h"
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

    void coloriBgrETwip() {
        QCOMPARE(colore_vb(0xFF), QColor(255, 0, 0));
        QCOMPARE(colore_vb(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(colore_vb(0x404040), QColor(64, 64, 64));
        QCOMPARE(px(3300), 220);
        QCOMPARE(twip(220), 3300);
    }

    // Colours given from code show through any style sheet, the window's or the
    // control's own skin: checked on the drawn pixels.
    void coloriDaCodice_nessunFoglioLiNasconde() {
        QWidget finestra;
        finestra.setStyleSheet("QWidget { background-color: #2b2f36; color: #e6e9ee; } "
                               "QTableWidget::item { background-color: black; color: black; }");
        finestra.resize(300, 200);
        auto *etichetta = new QLabel("------", &finestra);
        etichetta->setGeometry(10, 10, 80, 20);
        auto *pannello = new QFrame(&finestra);
        pannello->setGeometry(10, 40, 80, 20);
        Skin skin;  // the control's own skin sheet, applied before and after the colour
        QTemporaryFile f;
        QVERIFY(f.open());
        f.write("QWidget { background-color: #1f5a32; color: #f3f0d8; }");
        f.close();
        QVERIFY(skin.carica(f.fileName()));
        skin.applica_figlio(pannello);
        imposta_colori(etichetta, QColor(255, 0, 0), QColor(0, 0, 0));
        imposta_colori(pannello, QColor(0, 0, 255));
        skin.applica_figlio(pannello);
        auto *griglia = new Griglia(&finestra);
        griglia->setGeometry(100, 10, 150, 100);
        griglia->imposta_colonne(2);
        griglia->imposta_righe(2);
        griglia->imposta_colori_celle(kSfondoFinestra, 0xC00000);
        griglia->imposta_colore_sfondo(1, 1, 0xFFFF00);
        griglia->imposta_testo(1, 1, "88");
        griglia->imposta_colore_testo(1, 1, 0xFF0000);
        const QImage img = finestra.grab().toImage();
        QCOMPARE(img.pixelColor(11, 12), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(12, 50), QColor(0, 0, 255));
        const QRect cella = griglia->visualItemRect(griglia->item(1, 1)).translated(griglia->viewport()->mapTo(&finestra, QPoint()));
        const QRect vuota = griglia->visualItemRect(griglia->item(0, 0)).translated(griglia->viewport()->mapTo(&finestra, QPoint()));
        QCOMPARE(img.pixelColor(cella.left() + 2, cella.top() + 2), QColor(0, 255, 255));
        QCOMPARE(img.pixelColor(vuota.left() + 2, vuota.top() + 2), QColor(255, 255, 255));
        bool testo_blu = false;
        for (int y = cella.top(); y <= cella.bottom(); ++y)
            for (int x = cella.left(); x <= cella.right(); ++x) testo_blu |= img.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(testo_blu);
        togli_colori(etichetta);
        QCOMPARE(etichetta->grab().toImage().pixelColor(1, 2), QColor(0x2b, 0x2f, 0x36));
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
