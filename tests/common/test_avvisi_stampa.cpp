// What the watch of a printed job finds, told when the player is ready for it:
// the message waits while the program or the player is busy and until he has
// been still for a while; the real box gives a key or a click meant for
// something else back to where it was meant, and comes again.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "disegno.h"
#include "esegui_stampa.h"
#include "finti.h"
#include "gesti.h"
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

// Lets events run for `ms` of real time the way `un_giro` does.
void per(int ms, const std::function<void()> &un_giro) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) un_giro();
}

}  // namespace

class TestAvvisiStampa : public QObject {
    Q_OBJECT

    MessaggiFinti msg;
    CronometroFinto cronometro;

    // A finding of the watch, as it reaches the window: from the event loop.
    static void trova_piu_tardi(const EsitoStampa &e) {
        QTimer::singleShot(0, qApp, [e] { emit SorveglianzaStampe::istanza()->esito(e); });
    }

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
        cronometro.ora = 1000000;
        imposta(&msg);
        imposta(&cronometro);
    }
    void cleanup() {
        cronometro.ora += 600000;  // whatever is still waiting is told, and forgotten
        QTest::qWait(250);
        imposta(static_cast<Messaggi *>(nullptr));
        imposta(static_cast<Cronometro *>(nullptr));
    }

    // While the program is in the middle of something, or the player is, the
    // message waits, however long ago his last gesture was; then it comes once
    // he has been still for a while after it, and not before.
    void avviso_aspettaIlGiocatoreLibero_data() {
        QTest::addColumn<QString>("stato");
        for (const char *s : {"handler che lascia correre gli eventi", "ciclo di eventi annidato", "finestra modale",
                              "menu aperto", "disegno bloccato", "clessidra", "finestra attiva disabilitata",
                              "giocatore che digita"})
            QTest::newRow(s) << QString(s);
    }
    void avviso_aspettaIlGiocatoreLibero() {
        QFETCH(QString, stato);
        QWidget finestra;
        auto *campo = new QLineEdit(&finestra);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        campo->setFocus();
        cronometro.ora += 60000;
        int durante = -1;
        const bool annidato = stato == "ciclo di eventi annidato";
        if (!annidato) trova_piu_tardi(in_pausa("Ufficio"));
        if (stato == "handler che lascia correre gli eventi") {
            // The finding, and every later look at it, come inside the handler.
            per(400, [] { lascia_eventi(); });
        } else if (annidato) {
            // A wait of its own, inside the program's loop.
            QEventLoop programma;
            QTimer::singleShot(0, &programma, [&] {
                trova_piu_tardi(in_pausa("Ufficio"));
                QEventLoop ciclo;
                QTimer::singleShot(400, &ciclo, &QEventLoop::quit);
                ciclo.exec();
                durante = int(msg.visti.size());
                programma.quit();
            });
            programma.exec();
        } else if (stato == "finestra modale") {
            QDialog d(&finestra);
            d.setModal(true);
            d.show();
            QTest::qWait(400);
            durante = int(msg.visti.size());
        } else if (stato == "menu aperto") {
            QMenu menu(&finestra);
            menu.addAction("Voce");
            menu.popup(finestra.mapToGlobal(QPoint(5, 5)));
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::qWait(400);
            durante = int(msg.visti.size());
        } else if (stato == "disegno bloccato") {
            Blocco blocco(&finestra);
            QTest::qWait(400);
            durante = int(msg.visti.size());
        } else if (stato == "clessidra") {
            Clessidra clessidra;
            QTest::qWait(400);
            durante = int(msg.visti.size());
        } else if (stato == "finestra attiva disabilitata") {
            finestra.setEnabled(false);
            QTest::qWait(400);
            durante = int(msg.visti.size());
            finestra.setEnabled(true);
        } else {
            // A key every 250 ms for 4 s.
            for (int i = 0; i < 16; ++i) {
                cronometro.ora += 250;
                QTest::keyClick(campo, Qt::Key_5);
                QTest::qWait(25);
            }
            durante = int(msg.visti.size());
        }
        if (durante < 0) durante = int(msg.visti.size());
        QCOMPARE(durante, 0);
        // Over, but only just: not yet.
        cronometro.ora += 1000;
        QTest::qWait(300);
        QVERIFY(msg.visti.isEmpty());
        cronometro.ora += 600;
        QTRY_COMPARE(msg.visti.size(), 1);
        QVERIFY(msg.visti.first().spontaneo);
        QVERIFY(msg.ultimo().contains("\"Ufficio\""));
    }

    // A message the player's gesture took away comes again, before those that
    // came after it, once he is still again.
    void avvisoTolto_tornaPrimaDegliAltri() {
        msg.tolti = {true};
        trova_piu_tardi(in_pausa("Ufficio"));
        trova_piu_tardi(in_pausa("Cantina"));
        cronometro.ora += 60000;
        QTRY_COMPARE(msg.visti.size(), 1);
        QTest::qWait(300);
        QCOMPARE(msg.visti.size(), 1);
        cronometro.ora += 60000;
        QTRY_COMPARE(msg.visti.size(), 3);
        QVERIFY(msg.visti[1].testo.contains("\"Ufficio\""));
        QVERIFY(msg.visti[2].testo.contains("\"Cantina\""));
    }

    // The real box, which holds nothing: a key or a click that comes as it
    // appears, a key it has no use for at any time, or a key or a click of
    // the player's anywhere else, takes it away unread, and a key goes on to
    // the control that had the focus; the box's own keys and clicks close it
    // once it has been seen.
    void avvisoSpontaneo_chiusoSoloDaCioCheGliSpetta_data() {
        QTest::addColumn<int>("dopo_ms");    // after the box was drawn
        QTest::addColumn<QString>("gesto");  // a key on the box, "clic" on its OK, or "... altrove"
        QTest::addColumn<bool>("letto");
        QTest::addColumn<QString>("campo");  // what the field holds then
        QTest::addColumn<int>("invii");      // Enters the field got
        QTest::newRow("cifra appena comparso") << 0 << "7" << false << "127" << 0;
        QTest::newRow("Invio appena comparso") << 300 << "Invio" << false << "12" << 1;
        QTest::newRow("Esc appena comparso") << 300 << "Esc" << false << "12" << 0;
        QTest::newRow("clic su OK appena comparso") << 900 << "clic" << false << "12" << 0;
        QTest::newRow("cifra più tardi") << 5000 << "7" << false << "127" << 0;
        QTest::newRow("Backspace più tardi") << 5000 << "Backspace" << false << "1" << 0;
        QTest::newRow("cifra altrove più tardi") << 5000 << "7 altrove" << false << "127" << 0;
        QTest::newRow("Invio altrove più tardi") << 5000 << "Invio altrove" << false << "12" << 1;
        QTest::newRow("clic altrove più tardi") << 5000 << "clic altrove" << false << "12" << 0;
        QTest::newRow("Invio più tardi") << 1100 << "Invio" << true << "12" << 0;
        QTest::newRow("Esc più tardi") << 5000 << "Esc" << true << "12" << 0;
        QTest::newRow("Spazio più tardi") << 5000 << "Spazio" << true << "12" << 0;
        QTest::newRow("clic su OK più tardi") << 5000 << "clic" << true << "12" << 0;
    }
    void avvisoSpontaneo_chiusoSoloDaCioCheGliSpetta() {
        QFETCH(int, dopo_ms);
        QFETCH(QString, gesto);
        QFETCH(bool, letto);
        QFETCH(QString, campo);
        QFETCH(int, invii);
        imposta(static_cast<Messaggi *>(nullptr));  // the real box
        QWidget finestra;
        auto *testo = new QLineEdit(&finestra);
        int inviati = 0;
        connect(testo, &QLineEdit::returnPressed, this, [&] { ++inviati; });
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        testo->setFocus();
        testo->setText("12");

        int esiti = 0;
        bool chiuso = false;
        messaggi().avviso_spontaneo(&finestra, "La stampante ha un problema.", "Prova", [&](bool l) {
            ++esiti;
            chiuso = l;
        });
        QPointer<QMessageBox> box;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible()) box = b;
        QVERIFY(box);
        QVERIFY(!QApplication::activeModalWidget());  // it holds nothing
        QTest::qWait(50);                            // drawn
        QCOMPARE(esiti, 0);
        cronometro.ora += dopo_ms;
        const bool altrove = gesto.endsWith(" altrove");
        const QString g = altrove ? gesto.chopped(8) : gesto;
        if (g == "clic") {
            if (altrove)
                QTest::mouseClick(testo, Qt::LeftButton);
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else {
            const Qt::Key k = g == "7"        ? Qt::Key_7
                              : g == "Invio"  ? Qt::Key_Return
                              : g == "Esc"    ? Qt::Key_Escape
                              : g == "Spazio" ? Qt::Key_Space
                                              : Qt::Key_Backspace;
            if (altrove)
                QTest::keyClick(testo, k);
            else
                QTest::keyClick(box->windowHandle(), k);
        }
        QTRY_COMPARE(esiti, 1);
        QCOMPARE(chiuso, letto);
        QTRY_COMPARE(testo->text(), campo);
        QTRY_VERIFY(!box);  // gone
        QTest::qWait(50);
        QCOMPARE(esiti, 1);
        QCOMPARE(inviati, invii);
        QCOMPARE(testo->text(), campo);
    }

    // The box goes with the window it stands on: told as not read.
    void avvisoSpontaneo_finestraChiusa_nonLetto() {
        imposta(static_cast<Messaggi *>(nullptr));
        auto *finestra = new QWidget;
        finestra->show();
        int esiti = 0;
        bool chiuso = true;
        messaggi().avviso_spontaneo(finestra, "La stampante ha un problema.", "Prova", [&](bool l) {
            ++esiti;
            chiuso = l;
        });
        delete finestra;
        QCOMPARE(esiti, 1);
        QCOMPARE(chiuso, false);
    }
};

QTEST_MAIN(TestAvvisiStampa)
#include "test_avvisi_stampa.moc"
