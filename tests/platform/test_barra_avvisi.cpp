// The bar of the messages that come by themselves: it never takes the
// keyboard from the window the player types in, stands until he closes it
// (with its button, or with F6 and Enter from any window of the program),
// tells its messages one after another, and lets no click that comes as a
// message appears close it. Keys go to whatever window has the focus, as the
// desktop gives them.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "barra_avvisi.h"
#include "finti.h"
#include "servizi.h"

using namespace dq::piattaforma;

namespace {

// What the window system has queued (a window's activation) is delivered.
void assesta() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A key to the window that has the keyboard, as the desktop sends it.
void premi(Qt::Key tasto) {
    QWindow *w = QGuiApplication::focusWindow();
    QVERIFY(w);
    QTest::keyClick(w, tasto);
}

// A window with a field the player types in and a bar at its foot, as the
// frame lays them.
struct Cornice {
    QWidget finestra;
    QLineEdit *campo = new QLineEdit(&finestra);
    BarraAvvisi *barra = new BarraAvvisi(&finestra);
    Cornice() {
        auto *v = new QVBoxLayout(&finestra);
        v->addWidget(campo);
        v->addStretch();
        v->addWidget(barra);
        finestra.resize(500, 300);
        finestra.show();
        finestra.activateWindow();
        campo->setFocus();
    }
};

}  // namespace

class TestBarraAvvisi : public QObject {
    Q_OBJECT

    CronometroFinto cronometro;

private slots:
    void init() {
        cronometro.ora = 100000;
        imposta(&cronometro);
    }
    void cleanup() { imposta(static_cast<Cronometro *>(nullptr)); }

    // A message that comes while the player types, a key every 100 ms: every
    // key goes to his field, the keyboard never leaves it, and the message is
    // there after, whatever keys and clicks he makes elsewhere.
    void arrivo_nessunTastoPerso() {
        Cornice c;
        QVERIFY(QTest::qWaitForWindowActive(&c.finestra));
        QVERIFY(!c.barra->isVisible());
        const QString tasti = QStringLiteral("1207305");
        QList<QWidget *> fuoco;
        for (int i = 0; i < tasti.size(); ++i) {
            if (i == 3) messaggi().avviso_spontaneo(&c.finestra, "La stampante ha un problema.", "Prova");
            premi(Qt::Key(Qt::Key_0 + tasti[i].digitValue()));
            QTest::qWait(100);
            cronometro.ora += 100;
            fuoco << QApplication::focusWidget();
        }
        QCOMPARE(c.campo->text(), tasti);
        QCOMPARE(fuoco, QList<QWidget *>(tasti.size(), c.campo));
        QCOMPARE(QApplication::activeWindow(), &c.finestra);
        QVERIFY(c.barra->isVisible());
        QCOMPARE(c.barra->testo(), QString("La stampante ha un problema."));
        // Enter, Esc, Space and clicks meant for his field close nothing.
        cronometro.ora += 10000;
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Backspace}) premi(k);
        QTest::mouseClick(c.campo, Qt::LeftButton);
        assesta();
        QVERIFY(c.barra->isVisible());
        QCOMPARE(c.barra->testo(), QString("La stampante ha un problema."));
        QCOMPARE(QApplication::focusWidget(), c.campo);
    }

    // Its button closes it, but not a click that comes as the message
    // appears (meant for what lay there), nor one as the next one does; each
    // message is told in turn, none lost; the keyboard stays where it was.
    void pulsante_chiudeUnoPerVolta() {
        Cornice c;
        QVERIFY(QTest::qWaitForWindowActive(&c.finestra));
        QSignalSpy chiusi(c.barra, &BarraAvvisi::chiuso);
        c.barra->accoda("Primo.");
        c.barra->accoda("Secondo.");
        QCOMPARE(c.barra->in_attesa(), 1);
        cronometro.ora += BarraAvvisi::kRiguardoMs - 100;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 0);
        QCOMPARE(c.barra->testo(), QString("Primo."));
        cronometro.ora += 100;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 1);
        QCOMPARE(c.barra->testo(), QString("Secondo."));
        QCOMPARE(c.barra->in_attesa(), 0);
        // The next one has just come: a click now was aimed at the first.
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 1);
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 2);
        QCOMPARE(chiusi.at(1).first().toString(), QString("Secondo."));
        QVERIFY(!c.barra->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.campo);
    }

    // From the keyboard: F6 takes it to the bar's button; Enter closes the
    // message and Esc leaves it standing, and either way the keyboard goes
    // back to the field, whose next key is its own. With no message, F6 is
    // the field's.
    void tastiera_f6PoiInvioOEsc_data() {
        QTest::addColumn<Qt::Key>("tasto");
        QTest::addColumn<bool>("chiuso");
        QTest::newRow("Invio") << Qt::Key_Return << true;
        QTest::newRow("Invio del tastierino") << Qt::Key_Enter << true;
        QTest::newRow("Spazio") << Qt::Key_Space << true;
        QTest::newRow("Esc") << Qt::Key_Escape << false;
    }
    void tastiera_f6PoiInvioOEsc() {
        QFETCH(Qt::Key, tasto);
        QFETCH(bool, chiuso);
        Cornice c;
        QVERIFY(QTest::qWaitForWindowActive(&c.finestra));
        f6_al_campo = 0;
        c.campo->installEventFilter(this);
        premi(Qt::Key_F6);
        QCOMPARE(f6_al_campo, 1);
        QCOMPARE(QApplication::focusWidget(), c.campo);

        c.barra->accoda("La stampante ha un problema.");
        premi(Qt::Key_F6);
        QCOMPARE(f6_al_campo, 1);
        QCOMPARE(QApplication::focusWidget(), c.barra->pulsante());
        premi(tasto);
        QCOMPARE(c.barra->isVisible(), !chiuso);
        QCOMPARE(QApplication::focusWidget(), c.campo);
        premi(Qt::Key_7);
        QCOMPARE(c.campo->text(), QString("7"));
        if (!chiuso) {
            // Standing still: F6 and Enter close it.
            premi(Qt::Key_F6);
            premi(Qt::Key_Return);
            QVERIFY(!c.barra->isVisible());
            QCOMPARE(QApplication::focusWidget(), c.campo);
        }
    }

    // From another window of the program (a window the frame owns): the
    // message goes to the frame's bar, that window keeps the keyboard, and
    // F6 and Enter there, or a click on the bar's button, close it and give
    // the keyboard back to it.
    void finestraPosseduta_barraDellaCornice() {
        Cornice c;
        QVERIFY(QTest::qWaitForWindowActive(&c.finestra));
        QWidget tavolo(&c.finestra, Qt::Window);
        auto *puntata = new QLineEdit(&tavolo);
        tavolo.show();
        tavolo.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &tavolo);
        puntata->setFocus();
        QCOMPARE(BarraAvvisi::per(&tavolo), c.barra);
        messaggi().avviso_spontaneo(&tavolo, "La stampante ha un problema.", "Prova");
        QVERIFY(c.barra->isVisible());
        assesta();
        QCOMPARE(QApplication::activeWindow(), &tavolo);
        premi(Qt::Key_3);
        QCOMPARE(puntata->text(), QString("3"));
        premi(Qt::Key_F6);
        QVERIFY(QTest::qWaitForWindowActive(&c.finestra));
        QCOMPARE(QApplication::focusWidget(), c.barra->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(!c.barra->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&tavolo));
        QCOMPARE(QApplication::focusWidget(), puntata);
        premi(Qt::Key_4);
        QCOMPARE(puntata->text(), QString("34"));

        // A click on its button: the desktop brings the frame to the front
        // as the button goes down; the message closed, the window he was in
        // is his again.
        messaggi().avviso_spontaneo(&tavolo, "La stampante ha un altro problema.", "Prova");
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mousePress(c.barra->pulsante(), Qt::LeftButton);
        c.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &c.finestra);
        QTest::mouseRelease(c.barra->pulsante(), Qt::LeftButton);
        QVERIFY(!c.barra->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &tavolo);
        QCOMPARE(QApplication::focusWidget(), puntata);
    }

    // A window with no bar to stand in gets a bar of its own, a window that
    // takes nothing from the one the player is in, and goes with it.
    void senzaCornice_barraPropria() {
        auto *finestra = new QWidget;
        auto *campo = new QLineEdit(finestra);
        finestra->show();
        finestra->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra));
        campo->setFocus();
        messaggi().avviso_spontaneo(finestra, "La stampante ha un problema.", "Prova");
        const QPointer<BarraAvvisi> barra = BarraAvvisi::per(finestra);
        QVERIFY(barra);
        QVERIFY(barra->isWindow());
        QVERIFY(barra->isVisible());
        QVERIFY(barra->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(barra->testo(), QString("La stampante ha un problema."));
        assesta();
        QCOMPARE(QApplication::activeWindow(), finestra);
        premi(Qt::Key_5);
        QCOMPARE(campo->text(), QString("5"));
        QCOMPARE(QApplication::focusWidget(), campo);
        delete finestra;
        QVERIFY(!barra);
    }

private:
    int f6_al_campo = 0;  // F6 keys that reached the field

    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F6) ++f6_al_campo;
        return false;
    }
};

QTEST_MAIN(TestBarraAvvisi)
#include "test_barra_avvisi.moc"
