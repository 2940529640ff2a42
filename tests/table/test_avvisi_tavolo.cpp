// A print's late message while the table stands over a frame the player has
// made smaller (on a screen of 1600x1000): the table tells it at its own foot,
// whether the player is at the table or in the frame whose bar lies under
// it, and neither the table nor any of its controls moves; F6 takes the
// keyboard to the table's button, never to the frame's he cannot see, and
// Enter closes the message everywhere.
#include <QtTest>

#include "ambiente_finestre.h"
#include "barra_avvisi.h"
#include "apri_partita.h"
#include "finestre_prova.h"
#include "mdiform1.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

QRect sullo_schermo(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

void premi(Qt::Key tasto) {
    QWindow *w = QGuiApplication::focusWindow();
    QVERIFY(w);
    QTest::keyClick(w, tasto);
}

}  // namespace

class TestAvvisiTavolo : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // A new random game, opened from the chooser, in a frame of `cornice`.
    Form_tavolo *tavolo(QRect cornice) {
        auto *c = MDIForm1::carica();
        c->showNormal();
        c->setGeometry(cornice);
        return prova::apri_nuova_partita("PROVA");
    }

private slots:
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        amb->cronometro.ora = 100000;
    }
    void cleanup() { amb.reset(); }

    void initTestCase() {
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().height() >= 1000,
                 "the suite runs on a screen of 1600x1000");
    }

    void tavoloDavanti_lAvvisoAlSuoPiede_data() {
        QTest::addColumn<QRect>("cornice");
        QTest::addColumn<bool>("giocatore_al_tavolo");
        QTest::newRow("al tavolo, cornice 900x600") << QRect(0, 0, 900, 600) << true;
        QTest::newRow("al tavolo, cornice 700x540") << QRect(450, 160, 700, 540) << true;
        QTest::newRow("nella cornice coperta") << QRect(450, 160, 700, 540) << false;
    }
    void tavoloDavanti_lAvvisoAlSuoPiede() {
        QFETCH(QRect, cornice);
        QFETCH(bool, giocatore_al_tavolo);
        auto *t = tavolo(cornice);
        QVERIFY(t);
        auto *c = MDIForm1::istanza();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // The table in front of the frame's foot.
        t->move(c->barra_avvisi->mapToGlobal(QPoint(0, 0)).x(), c->frameGeometry().bottom() - t->height() + 20);
        t->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(t));
        QWidget *qui = t->Command1;
        if (!giocatore_al_tavolo) {
            c->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(c));
            qui = QApplication::focusWidget();
            QVERIFY(qui);
        }
        qui->setFocus();
        const QRect prima = t->geometry();
        QList<QPair<QWidget *, QRect>> controlli;
        for (QWidget *w : t->findChildren<QWidget *>())
            if (w->isVisible()) controlli << qMakePair(w, sullo_schermo(w));
        const auto fermi = [&] {
            QCOMPARE(t->geometry(), prima);
            for (const auto &[w, dove] : controlli) QCOMPARE(sullo_schermo(w), dove);
        };
        auto *barra = t->findChild<BarraAvvisi *>();
        QVERIFY(barra);

        imposta(static_cast<Messaggi *>(nullptr));
        messaggi().avviso_spontaneo("La stampante \"Ufficio\" è in pausa.", "Prova");
        prova::lascia();
        QVERIFY(c->barra_avvisi->isVisible());
        QVERIFY(!c->barra_avvisi->in_vista());
        QVERIFY(barra->isVisible());
        QVERIFY(barra->in_vista());
        QCOMPARE(barra->testo(), QString("La stampante \"Ufficio\" è in pausa."));
        QCOMPARE(QApplication::focusWidget(), qui);
        // At the foot of the table, over it: the table where it was, as
        // large, every control in its place.
        fermi();
        QCOMPARE(sullo_schermo(barra).bottom(), sullo_schermo(t).bottom());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(sullo_schermo(barra)));

        premi(Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(t));
        QCOMPARE(QApplication::focusWidget(), barra->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(CodaAvvisi::istanza().vuota());
        QVERIFY(!barra->isVisible());
        QVERIFY(!c->barra_avvisi->isVisible());
        fermi();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(qui->window()));
        QCOMPARE(QApplication::focusWidget(), qui);
    }
};

QTEST_MAIN(TestAvvisiTavolo)
#include "test_avvisi_tavolo.moc"
