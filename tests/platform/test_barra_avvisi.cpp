// The messages that come by themselves: they never take the keyboard from the
// window the player types in, stand until he closes them (with a bar's
// button, or with F6 and Enter), are told one after another, and no click
// that comes as a message appears closes one. Every window with a bar tells
// them while they stand, a window over the frame at its own foot, lying over
// the part of it on the screen; no window moves, changes its size or is
// restored for them. F6 takes the keyboard only to a button he can see. Keys
// go to whatever window has the focus, as the desktop gives them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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
            if (i == 3) messaggi().avviso_spontaneo("La stampante ha un problema.", "Prova");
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
        coda().accoda("Primo.");
        QCOMPARE(altri(c.barra), QString());
        coda().accoda("Secondo.");
        coda().accoda("Terzo.");
        QCOMPARE(altri(c.barra), QString("(altri 2)"));
        cronometro.ora += BarraAvvisi::kRiguardoMs - 100;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(c.barra->testo(), QString("Primo."));
        cronometro.ora += 100;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(c.barra->testo(), QString("Secondo."));
        QCOMPARE(altri(c.barra), QString("(altri 1)"));
        // The next one has just come: a click now was aimed at the first.
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
        QCOMPARE(c.barra->testo(), QString("Secondo."));
        cronometro.ora += BarraAvvisi::kRiguardoMs;
        QTest::mouseClick(c.barra->pulsante(), Qt::LeftButton);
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

    // The control F6 came from has gone, been hidden or disabled meanwhile:
    // Enter closes the message and the keyboard goes to the control its
    // window gives it, whose next key is its own.
    void tastiera_controlloAndato_alControlloDellaFinestra_data() {
        QTest::addColumn<int>("come");
        QTest::newRow("tolto") << 0;
        QTest::newRow("nascosto") << 1;
        QTest::newRow("disabilitato") << 2;
    }
    void tastiera_controlloAndato_alControlloDellaFinestra() {
        QFETCH(int, come);
        Cornice c;
        auto *altro = new QLineEdit(&c.finestra);
        c.finestra.layout()->addWidget(altro);
        // After it in the focus chain: where Qt itself would put the keyboard.
        auto *dopo = new QLineEdit(&c.finestra);
        c.finestra.layout()->addWidget(dopo);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        altro->setFocus();
        coda().accoda("La stampante ha un problema.");
        premi(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), c.barra->pulsante());
        if (come == 0) delete altro;
        if (come == 1) altro->hide();
        if (come == 2) altro->setEnabled(false);
        premi(Qt::Key_Return);
        QVERIFY(!c.barra->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.campo);
        premi(Qt::Key_8);
        QCOMPARE(c.campo->text(), QString("8"));
    }

    // Every window with a bar tells the message from its coming until it is
    // closed, whichever window the player is in: the frame under its area, the
    // window over it at its own foot, lying over it. Neither window moves or
    // changes its size, nor does any control, as the message comes, as the
    // player goes from window to window, or as it is closed; the keyboard
    // stays where he is. F6 and Enter in the window close it in every bar.
    void ogniFinestra_laSuaBarra_nienteSiMuove() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        Tavolo t(c, QPoint(100, 40));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        const QRect cornice = c.finestra.geometry(), tavolo = t.finestra.geometry();
        const QRect campo = sullo_schermo(c.campo), puntata = sullo_schermo(t.puntata);
        const auto fermi = [&] {
            QCOMPARE(c.finestra.geometry(), cornice);
            QCOMPARE(t.finestra.geometry(), tavolo);
            QCOMPARE(sullo_schermo(c.campo), campo);
            QCOMPARE(sullo_schermo(t.puntata), puntata);
        };
        messaggi().avviso_spontaneo("La stampante ha un problema.", "Prova");
        assesta();
        fermi();
        QCOMPARE(QApplication::activeWindow(), &t.finestra);
        QCOMPARE(QApplication::focusWidget(), t.puntata);
        for (BarraAvvisi *b : {c.barra, t.barra}) {
            QVERIFY(b->isVisible());
            QCOMPARE(b->testo(), QString("La stampante ha un problema."));
        }
        QVERIFY(t.barra->in_vista());
        // At the window's foot, over it.
        QCOMPARE(t.barra->geometry().bottom(), t.finestra.rect().bottom());
        QCOMPARE(t.barra->width(), t.finestra.width());
        premi(Qt::Key_3);
        QCOMPARE(t.puntata->text(), QString("3"));

        // To the frame and back: both bars stand, nothing moves.
        for (QWidget *w : {static_cast<QWidget *>(&c.finestra), static_cast<QWidget *>(&t.finestra)}) {
            w->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), w);
            assesta();
            fermi();
            QVERIFY(c.barra->isVisible());
            QVERIFY(t.barra->isVisible());
        }

        premi(Qt::Key_F6);
        QCOMPARE(QApplication::activeWindow(), &t.finestra);
        QCOMPARE(QApplication::focusWidget(), t.barra->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(coda().vuota());
        QVERIFY(!t.barra->isVisible());
        QVERIFY(!c.barra->isVisible());
        fermi();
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

    // Two windows over the frame, the one in front over the other's foot:
    // the bar in front counts as in sight, the one under it not; F6 from the
    // frame, whose bar both cover, goes to the one in front, whichever it is,
    // and Esc gives the frame its keyboard back.
    void dueFinestre_f6AllaBarraDavanti_data() {
        QTest::addColumn<bool>("editor_davanti");
        QTest::newRow("l'editor davanti al tavolo") << true;
        QTest::newRow("il tavolo davanti all'editor") << false;
    }
    void dueFinestre_f6AllaBarraDavanti() {
        QFETCH(bool, editor_davanti);
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        // Both over the frame's foot, the editor's foot over the table's.
        const QPoint piede = c.finestra.geometry().bottomLeft() - QPoint(-20, 120);
        Tavolo t(c, piede);
        Tavolo e(c, piede + QPoint(40, 20));
        Tavolo &davanti = editor_davanti ? e : t;
        Tavolo &dietro = editor_davanti ? t : e;
        dietro.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&dietro.finestra));
        davanti.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&davanti.finestra));
        c.finestra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        c.campo->setFocus();
        coda().accoda("La stampante ha un problema.");
        assesta();
        QVERIFY(davanti.barra->in_vista());
        QVERIFY(!dietro.barra->in_vista());
        QVERIFY(!c.barra->in_vista());

        premi(Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&davanti.finestra));
        QCOMPARE(QApplication::focusWidget(), davanti.barra->pulsante());
        premi(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        QCOMPARE(QApplication::focusWidget(), c.campo);
        QVERIFY(!coda().vuota());
    }

    // A window whose foot is beyond the screen's: its bar lies over the
    // foot of the part on the screen, the window where it was and as large.
    // Its button closes the message with the mouse and from the keyboard.
    void alPiedeDelloSchermo_laBarraSulloSchermo_data() {
        QTest::addColumn<bool>("da_tastiera");
        QTest::newRow("mouse") << false;
        QTest::newRow("F6") << true;
    }
    void alPiedeDelloSchermo_laBarraSulloSchermo() {
        QFETCH(bool, da_tastiera);
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        const QRect schermo = c.finestra.screen()->availableGeometry();
        Tavolo t(c, QPoint(schermo.left() + 50, schermo.bottom() + 1 - 170));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        const QRect prima = t.finestra.geometry();
        coda().accoda("La stampante ha un problema.");
        assesta();
        QVERIFY(t.barra->isVisible());
        QCOMPARE(t.finestra.geometry(), prima);
        QVERIFY(schermo.contains(sullo_schermo(t.barra)));
        QCOMPARE(sullo_schermo(t.barra).bottom(), schermo.bottom());
        QVERIFY(t.barra->in_vista());
        if (da_tastiera) {
            premi(Qt::Key_F6);
            QCOMPARE(QApplication::focusWidget(), t.barra->pulsante());
            premi(Qt::Key_Space);
        } else {
            cronometro.ora += BarraAvvisi::kRiguardoMs;
            QTest::mouseClick(t.barra->pulsante(), Qt::LeftButton);
        }
        QVERIFY(coda().vuota());
        QCOMPARE(t.finestra.geometry(), prima);
        QCOMPARE(QApplication::focusWidget(), t.puntata);
    }

    // A window with a bar laid in it and one at its foot (the frame): while
    // it lies on the screen only the laid one tells the message; dragged
    // with its foot off the screen, the one at its foot tells it too, on the
    // screen, and F6 goes there. Nothing of the window moves.
    void corniceFuoriDalloSchermo_barraAlPiedeInVista() {
        Cornice c;
        auto *piede = BarraAvvisi::al_piede(&c.finestra);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        coda().accoda("La stampante ha un problema.");
        assesta();
        QVERIFY(c.barra->in_vista());
        QVERIFY(!piede->isVisible());
        const QRect schermo = c.finestra.screen()->availableGeometry();
        c.finestra.move(c.finestra.x(), schermo.bottom() - 150);
        assesta();
        const QRect dove = c.finestra.geometry();
        const QRect campo = sullo_schermo(c.campo);
        QVERIFY(!c.barra->in_vista());
        QVERIFY(piede->in_vista());
        QCOMPARE(sullo_schermo(piede).bottom(), schermo.bottom());
        premi(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), piede->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(coda().vuota());
        QVERIFY(!piede->isVisible());
        QCOMPARE(c.finestra.geometry(), dove);
        QCOMPARE(sullo_schermo(c.campo), campo);
        QCOMPARE(QApplication::focusWidget(), c.campo);
    }

    // A minimised window stays minimised, where it was and as large, when a
    // message comes, and is not made active: its bar is there when the
    // player brings it back.
    void finestraMinimizzata_restaComEra() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        Tavolo t(c, QPoint(100, 40));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&t.finestra));
        QWidget altra;
        altra.setGeometry(300, 300, 200, 100);
        altra.show();
        altra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &altra);
        const QRect cornice = c.finestra.geometry(), tavolo = t.finestra.geometry();
        c.finestra.showMinimized();
        t.finestra.showMinimized();
        assesta();
        coda().accoda("La stampante ha un problema.");
        assesta();
        QVERIFY(c.finestra.isMinimized());
        QVERIFY(t.finestra.isMinimized());
        QCOMPARE(c.finestra.geometry(), cornice);
        QCOMPARE(t.finestra.geometry(), tavolo);
        QCOMPARE(QApplication::activeWindow(), &altra);
        QVERIFY(!t.barra->in_vista());
        t.finestra.showNormal();
        c.finestra.showNormal();
        assesta();
        QVERIFY(t.barra->in_vista());
        QCOMPARE(t.finestra.geometry(), tavolo);
    }

    // A bar that comes up as a window opens while a message stands (it came
    // earlier): a click as it appears was meant for what lay there, and
    // closes nothing.
    void barraAlPiedeAppena_apparsa_clicIgnorato() {
        Cornice c;
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&c.finestra));
        coda().accoda("La stampante ha un problema.");
        cronometro.ora += 5000;
        Tavolo t(c, QPoint(100, 40));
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
