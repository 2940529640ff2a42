// The messages that come by themselves: they never take the keyboard from the
// window the player types in, stand until he closes them (with a bar's
// button, or with F6 and Enter), are told one after another, and no click
// that comes as a message appears closes one. A window that stands over the
// frame tells them at its own foot, growing by the bar, whenever the player
// is in it or the frame's bar is out of sight; F6 takes the keyboard only to a
// button he can see. Keys go to whatever window has the focus, as the desktop
// gives them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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

CodaAvvisi &coda() { return CodaAvvisi::istanza(); }

QRect sullo_schermo(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QString altri(const BarraAvvisi *b) {
    const auto *l = b->findChild<QLabel *>("altri_avvisi");
    return l && l->isVisible() ? l->text() : QString();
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
        finestra.setGeometry(20, 20, 500, 300);
        finestra.show();
        finestra.activateWindow();
        campo->setFocus();
    }
};

// A window the frame owns, standing over it, its controls placed by hand,
// with a bar at its foot: the table as the program makes it.
struct Tavolo {
    QWidget finestra;
    QLineEdit *puntata = new QLineEdit(&finestra);
    BarraAvvisi *barra = nullptr;
    explicit Tavolo(Cornice &c, QPoint dove) : finestra(&c.finestra, Qt::Window | Qt::FramelessWindowHint) {
        puntata->setGeometry(10, 10, 200, 30);
        finestra.setFixedSize(300, 200);
        finestra.move(dove);
        barra = BarraAvvisi::al_piede(&finestra);
        finestra.show();
        finestra.activateWindow();
        puntata->setFocus();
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
    void cleanup() {
        while (!coda().vuota()) coda().chiudi_primo();
        imposta(static_cast<Cronometro *>(nullptr));
    }

    // A message that comes while the player types, a key every 100 ms: every
    // key goes to his field, the keyboard never leaves it, and the message is
    // there after, whatever keys and clicks he makes elsewhere.
    void arrivo_nessunTastoPerso() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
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
    // message is told in turn, none lost, with how many still wait; the
    // keyboard stays where it was.
    void pulsante_chiudeUnoPerVolta() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        QSignalSpy chiusi(&coda(), &CodaAvvisi::chiuso);
        coda().accoda("Primo.");
        QCOMPARE(altri(c.barra), QString());
        coda().accoda("Secondo.");
        coda().accoda("Terzo.");
        QCOMPARE(altri(c.barra), QString("(altri 2)"));
        cronometro.ora += BarraAvvisi::kRiguardoMs - 100;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 0);
        QCOMPARE(c.barra->testo(), QString("Primo."));
        cronometro.ora += 100;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 1);
        QCOMPARE(c.barra->testo(), QString("Secondo."));
        QCOMPARE(altri(c.barra), QString("(altri 1)"));
        // The next one has just come: a click now was aimed at the first.
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 1);
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(chiusi.size(), 2);
        QCOMPARE(chiusi.at(1).first().toString(), QString("Secondo."));
        QCOMPARE(c.barra->testo(), QString("Terzo."));
        QCOMPARE(altri(c.barra), QString());
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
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
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        f6_al_campo = 0;
        c.campo->installEventFilter(this);
        premi(Qt::Key_F6);
        QCOMPARE(f6_al_campo, 1);
        QCOMPARE(QApplication::focusWidget(), c.campo);

        coda().accoda("La stampante ha un problema.");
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

    // The control F6 came from has gone meanwhile: Enter closes the message
    // and the keyboard goes to the control its window gives it, whose next
    // key is its own.
    void tastiera_controlloAndato_alControlloDellaFinestra() {
        Cornice c;
        auto *altro = new QLineEdit(&c.finestra);
        c.finestra.layout()->addWidget(altro);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        altro->setFocus();
        coda().accoda("La stampante ha un problema.");
        premi(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), c.barra->pulsante());
        delete altro;
        premi(Qt::Key_Return);
        QVERIFY(!c.barra->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.campo);
        premi(Qt::Key_8);
        QCOMPARE(c.campo->text(), QString("8"));
    }

    // A window over the frame, its foot clear of the frame's bar: while the
    // player is in it, it tells the message at its foot too, growing by the
    // bar so that the bar covers none of its controls, and keeps the
    // keyboard; F6 and Enter there close the message in every bar, the
    // window goes back to its size and the keyboard to where it was. Once
    // the player goes to the frame, whose bar he sees, the window's goes.
    void finestraDavanti_alSuoPiede() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        Tavolo t(c, QPoint(100, 40));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        const QRect prima = t.finestra.geometry();
        messaggi().avviso_spontaneo(&t.finestra, "La stampante ha un problema.", "Prova");
        assesta();
        QCOMPARE(QApplication::activeWindow(), &t.finestra);
        QCOMPARE(QApplication::focusWidget(), t.puntata);
        QVERIFY(c.barra->isVisible());
        QVERIFY(c.barra->in_vista());
        QVERIFY(t.barra->isVisible());
        QVERIFY(t.barra->in_vista());
        QCOMPARE(t.barra->testo(), QString("La stampante ha un problema."));
        QCOMPARE(t.finestra.pos(), prima.topLeft());
        QCOMPARE(t.finestra.height(), prima.height() + t.barra->height());
        QCOMPARE(t.barra->geometry().top(), prima.height());
        QVERIFY(!t.puntata->geometry().intersects(t.barra->geometry()));
        premi(Qt::Key_3);
        QCOMPARE(t.puntata->text(), QString("3"));

        // To the frame and back: the window's bar goes and comes with him.
        c.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        assesta();
        QVERIFY(!t.barra->isVisible());
        QCOMPARE(t.finestra.geometry(), prima);
        t.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        assesta();
        QVERIFY(t.barra->isVisible());

        premi(Qt::Key_F6);
        QCOMPARE(QApplication::activeWindow(), &t.finestra);
        QCOMPARE(QApplication::focusWidget(), t.barra->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(coda().vuota());
        QVERIFY(!t.barra->isVisible());
        QVERIFY(!c.barra->isVisible());
        QCOMPARE(t.finestra.geometry(), prima);
        QCOMPARE(QApplication::focusWidget(), t.puntata);
        premi(Qt::Key_4);
        QCOMPARE(t.puntata->text(), QString("34"));
    }

    // The window stands over the frame's bar: the message is told at its
    // foot while the player is in the frame too; F6 in the frame takes the
    // keyboard to that button, the one he sees, never to the frame's under
    // the window; Enter closes it and gives the frame back its keyboard.
    void barraDellaCorniceCoperta_f6AlPulsanteInVista() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        // Over the frame's foot, where its bar stands.
        Tavolo t(c, c.finestra.geometry().bottomLeft() - QPoint(-20, 120));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        c.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        c.campo->setFocus();
        coda().accoda("La stampante ha un problema.");
        assesta();
        QVERIFY(c.barra->isVisible());
        QVERIFY(!c.barra->in_vista());
        QVERIFY(t.barra->isVisible());
        QVERIFY(t.barra->in_vista());
        QCOMPARE(QApplication::activeWindow(), &c.finestra);
        QCOMPARE(QApplication::focusWidget(), c.campo);

        premi(Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        QCOMPARE(QApplication::focusWidget(), t.barra->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(coda().vuota());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        QCOMPARE(QApplication::focusWidget(), c.campo);
        premi(Qt::Key_5);
        QCOMPARE(c.campo->text(), QString("5"));
    }

    // A window whose foot is at the screen's goes up by the bar, so that the
    // bar stands on the screen, and back down once the message is closed.
    void alPiedeDelloSchermo_salePerLaBarra() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        const QRect schermo = c.finestra.screen()->availableGeometry();
        Tavolo t(c, QPoint(schermo.left() + 50, schermo.bottom() + 1 - 200));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        const QRect prima = t.finestra.geometry();
        coda().accoda("La stampante ha un problema.");
        assesta();
        QVERIFY(t.barra->isVisible());
        QVERIFY(schermo.contains(t.finestra.frameGeometry()));
        QVERIFY(schermo.contains(sullo_schermo(t.barra)));
        QVERIFY(t.barra->in_vista());
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mouseClick(t.barra->pulsante(), Qt::LeftButton);
        QVERIFY(coda().vuota());
        QCOMPARE(t.finestra.geometry(), prima);
    }

    // A click on the frame's button while the player is in the window that
    // stands over it: the message closed, that window is his again, whether
    // the desktop brings the frame to the front as the button goes down or
    // just before the press reaches the program. A frame he went to himself
    // earlier stays his.
    void clicDallaFinestraDavanti_laRestituisce_data() {
        QTest::addColumn<int>("attivazione");  // -1: after the press; else ms before it
        QTest::addColumn<bool>("restituita");
        QTest::newRow("attivata con la pressione") << -1 << true;
        QTest::newRow("attivata appena prima") << 50 << true;
        QTest::newRow("andato alla cornice da sé") << 2000 << false;
    }
    void clicDallaFinestraDavanti_laRestituisce() {
        QFETCH(int, attivazione);
        QFETCH(bool, restituita);
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        Tavolo t(c, QPoint(100, 40));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        coda().accoda("La stampante ha un problema.");
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        if (attivazione >= 0) {
            c.finestra.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
            cronometro.ora += attivazione;
        }
        QTest::mousePress(c.barra->pulsante(), Qt::LeftButton);
        if (attivazione < 0) {
            c.finestra.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        }
        QTest::mouseRelease(c.barra->pulsante(), Qt::LeftButton);
        QVERIFY(coda().vuota());
        if (restituita) {
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
            QCOMPARE(QApplication::focusWidget(), t.puntata);
        } else {
            assesta();
            QCOMPARE(QApplication::activeWindow(), &c.finestra);
        }
    }

    // A bar that comes up at a window's foot as the player goes there (the
    // message came earlier): a click as it appears was meant for what lay
    // there, and closes nothing.
    void barraAlPiedeAppena_apparsa_clicIgnorato() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        Tavolo t(c, QPoint(100, 40));
        c.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        coda().accoda("La stampante ha un problema.");
        cronometro.ora += 5000;
        assesta();
        QVERIFY(!t.barra->isVisible());
        t.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        assesta();
        QVERIFY(t.barra->isVisible());
        QTest::mouseClick(t.barra->pulsante(), Qt::LeftButton);
        QVERIFY(!coda().vuota());
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mouseClick(t.barra->pulsante(), Qt::LeftButton);
        QVERIFY(coda().vuota());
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
