// What the watch of a printed job finds is told as it comes, whatever the
// program or the player is doing, as a message that comes by itself: in the
// bar of messages of the window he is in (the frame's in the program), never
// in a box that takes his keyboard; the findings one after another, none lost.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "barra_avvisi.h"
#include "disegno.h"
#include "esegui_stampa.h"
#include "finti.h"
#include "stampante.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

EsitoStampa in_pausa(const QString &stampante) {
    EsitoStampa e;
    e.riuscita = true;
    e.in_pausa = true;
    e.stampante = stampante;
    return e;
}

// A finding of the watch, as it reaches the window: from the event loop.
void trova_piu_tardi(const EsitoStampa &e) {
    QTimer::singleShot(0, qApp, [e] { emit SorveglianzaStampe::istanza()->esito(e); });
}

}  // namespace

class TestAvvisiStampa : public QObject {
    Q_OBJECT

    MessaggiFinti msg;

private slots:
    void initTestCase() {
        // The first print sets up the telling of what its watch finds.
        StampanteFinta stampante;
        Installa s(&stampante);
        Installa m(&msg);
        QVERIFY(esegui_stampa(nullptr, "Prova", [](SuperficieStampa &) {}));
        QVERIFY(msg.visti.isEmpty());
    }
    void init() {
        msg = MessaggiFinti();
        imposta(&msg);
    }
    void cleanup() { imposta(static_cast<Messaggi *>(nullptr)); }

    // Whatever is under way, the finding is told at once, as a message that
    // comes by itself: it takes nothing, so nothing needs to wait for it.
    void avviso_dettoQuandoArriva_data() {
        QTest::addColumn<QString>("stato");
        for (const char *s : {"finestra modale", "ciclo di eventi annidato", "disegno bloccato", "giocatore che digita"})
            QTest::newRow(s) << QString(s);
    }
    void avviso_dettoQuandoArriva() {
        QFETCH(QString, stato);
        QWidget finestra;
        auto *campo = new QLineEdit(&finestra);
        finestra.show();
        campo->setFocus();
        int durante = -1;
        if (stato == "finestra modale") {
            QDialog d(&finestra);
            d.setModal(true);
            d.show();
            trova_piu_tardi(in_pausa("Ufficio"));
            QTRY_COMPARE(msg.visti.size(), 1);
            durante = int(msg.visti.size());
            QCOMPARE(QApplication::activeModalWidget(), &d);
        } else if (stato == "ciclo di eventi annidato") {
            QEventLoop ciclo;
            QTimer::singleShot(0, &ciclo, [&] {
                trova_piu_tardi(in_pausa("Ufficio"));
                // Once the finding has been delivered, still inside the loop.
                QTimer::singleShot(0, &ciclo, [&] {
                    durante = int(msg.visti.size());
                    ciclo.quit();
                });
            });
            ciclo.exec();
        } else if (stato == "disegno bloccato") {
            Blocco blocco(&finestra);
            trova_piu_tardi(in_pausa("Ufficio"));
            QTRY_COMPARE(msg.visti.size(), 1);
            durante = int(msg.visti.size());
        } else {
            for (int i = 0; i < 6; ++i) {
                if (i == 2) trova_piu_tardi(in_pausa("Ufficio"));
                QTest::keyClick(campo, Qt::Key_5);
                QTest::qWait(30);
            }
            durante = int(msg.visti.size());
            QCOMPARE(campo->text(), QString("555555"));
        }
        QCOMPARE(durante, 1);
        QVERIFY(msg.visti.first().spontaneo);
        QVERIFY(msg.ultimo().contains("\"Ufficio\""));
    }

    // Findings that come together are each told, in the order they came.
    void avvisi_inOrdine_nessunoPerso() {
        for (const char *s : {"Ufficio", "Cantina", "Sala"}) trova_piu_tardi(in_pausa(s));
        QTRY_COMPARE(msg.visti.size(), 3);
        QVERIFY(msg.visti[0].testo.contains("\"Ufficio\""));
        QVERIFY(msg.visti[1].testo.contains("\"Cantina\""));
        QVERIFY(msg.visti[2].testo.contains("\"Sala\""));
        for (const auto &v : msg.visti) QVERIFY(v.spontaneo);
    }

    // The real message: in the bar of the window the player is in, while he
    // types, keys sent to the window that has the keyboard: each key is his
    // field's, and the message stands there after.
    void avvisoVero_nellaBarra_nessunTastoPerso() {
        imposta(static_cast<Messaggi *>(nullptr));
        QWidget finestra;
        auto *campo = new QLineEdit(&finestra);
        auto *barra = new BarraAvvisi(&finestra);
        auto *v = new QVBoxLayout(&finestra);
        v->addWidget(campo);
        v->addWidget(barra);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        campo->setFocus();
        for (int i = 0; i < 8; ++i) {
            if (i == 3) trova_piu_tardi(in_pausa("Ufficio"));
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(Qt::Key_1 + i));
            QTest::qWait(60);
        }
        QCOMPARE(campo->text(), QString("12345678"));
        QCOMPARE(QApplication::focusWidget(), campo);
        QVERIFY(barra->isVisible());
        QVERIFY(barra->testo().contains("\"Ufficio\" è in pausa"));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestAvvisiStampa)
#include "test_avvisi_stampa.moc"
