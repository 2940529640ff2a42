// The ways out of the program, taken as the player takes them: the toolbar's
// "Esci", the operating menu's "&Esci", File -> "Esci", the window manager's
// close (the close box, Alt+F4); at the operating menu, with the table open,
// with background play open and during a print. Each event comes from the
// program's own event loop, as a click or a close does, and the program ends
// through its real ending (the event loop quits). A run of its own for each,
// so that a crash is seen as one: the program must end, with status 0.
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "ambiente_finestre.h"
#include "disegno.h"
#include "form_gioco.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_metodo.h"
#include "form_stat.h"
#include "form_stat2.h"
#include "form_tavolo.h"
#include "gioco_prova.h"
#include "permanenza_prova.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

// A press and a release at `dove` (the centre when null), posted: the event
// loop delivers them as it delivers the player's click.
void clic_in_coda(QWidget *w, QPoint dove = {}) {
    if (dove.isNull()) dove = w->rect().center();
    const QPointF locale(dove), globale(w->mapToGlobal(dove));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, locale, globale, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, locale, globale, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

// What the window manager sends for the close box and Alt+F4.
void chiusura_in_coda(QWidget *finestra) {
    QCoreApplication::postEvent(finestra->windowHandle(), new QCloseEvent);
}

// Runs `poi` from the event loop once `pronto` holds (every 10 ms).
void quando(std::function<bool()> pronto, std::function<void()> poi) {
    auto *t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, qApp, [t, pronto = std::move(pronto), poi = std::move(poi)] {
        if (!pronto()) return;
        t->deleteLater();
        t->stop();
        poi();
    });
    t->start();
}

// File -> "Esci" of the menu bar the frame shows now, clicked.
void file_esci() {
    QMenuBar *barra = MDIForm1::istanza()->menuBar();
    QAction *file = barra->actions().value(0);
    QMenu *menu = file ? file->menu() : nullptr;
    if (!menu) return;
    clic_in_coda(barra, barra->actionGeometry(file).center());
    QPointer<QMenu> m(menu);
    quando([m] { return !m || m->isVisible(); },
           [m] {
               if (!m) return;
               for (QAction *a : m->actions())
                   if (a->text() == QLatin1String("Esci")) clic_in_coda(m, m->actionGeometry(a).center());
           });
}

// A printer that takes its time: it runs a loop of its own while it "prints",
// as the real one does while it waits for the print service; `durante` runs
// as it starts.
class StampanteLenta final : public Stampante {
public:
    std::function<void()> durante;
    int stampe = 0;
    EsitoStampa stampa(const QString &, const QString &, const DisegnoStampa &disegna) override {
        SuperficieRegistrata s;
        disegna(s);
        s.fine();
        ++stampe;
        if (durante) std::exchange(durante, {})();
        QEventLoop attesa;
        QTimer::singleShot(300, &attesa, &QEventLoop::quit);
        attesa.exec();
        EsitoStampa e;
        e.riuscita = true;
        return e;
    }
};

// One way out in one state, in the program's own event loop. 0 when the
// program ended by it with every window closed; otherwise the reason on stderr.
int scenario(int argc, char **argv, const QString &via, const QString &stato) {
    QApplication app(argc, argv);
    prova::AmbienteFinestre amb;
    MDIForm1::termina = [] { QCoreApplication::quit(); };  // the program's own
    StampanteLenta stampante;
    imposta(&stampante);
    QString errore;
    const auto fallisci = [&errore](const QString &e) {
        if (errore.isEmpty()) errore = e;
        QCoreApplication::exit(3);
    };
    QTimer::singleShot(20000, qApp, [&] { fallisci("il programma non e' finito"); });

    const auto esci = [&] {
        auto *f = MDIForm1::istanza();
        if (via == "barra") clic_in_coda(f->Image1[8]);
        if (via == "menu") clic_in_coda(Finestre::istanza().get<form_menu>()->cmdmenuoprationelle[3]);
        if (via == "chiusura") chiusura_in_coda(f);
        if (via == "file") {
            file_esci();
            // With background play open, File -> "Esci" gives the operating
            // menu back; there it ends the program.
            if (stato == "gioco")
                quando([] { return !form_caricata("form_gruppi") && MDIForm1::istanza()->menuBar()->isVisible(); },
                       [] { file_esci(); });
        }
    };

    QTimer::singleShot(0, qApp, [&] {
        auto *f = MDIForm1::carica();
        f->show();
        if (stato == "menu") {
            esci();
        } else if (stato == "tavolo") {
            Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
            auto *g = Finestre::istanza().se_aperta<Form_gioco>();
            if (!g) return fallisci("la scelta della simulazione non si apre");
            QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
            QTest::keyClicks(g->Text1, "PROVA");
            QTest::keyClick(g->Text1, Qt::Key_Return);
            quando([] { return Finestre::istanza().se_aperta<Form_tavolo>() != nullptr; }, esci);
        } else if (stato == "gioco" || stato == "stampa") {
            if (!prova::apri_gioco(amb, prova::permanenza_numerata(prova::sequenza_ripetuta(40))))
                return fallisci("il gioco in background non si apre");
            if (stato == "gioco") return esci();
            stampante.durante = esci;
            clic_in_coda(Finestre::istanza().se_aperta<form_gruppi>()->Command5);
        }
    });

    const int rc = app.exec();
    if (!errore.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return rc;
    }
    QStringList aperte = Finestre::istanza().aperte();
    aperte.removeAll("MDIForm1");
    if (!aperte.isEmpty()) {
        std::fprintf(stderr, "finestre ancora aperte: %s\n", qPrintable(aperte.join(", ")));
        return 4;
    }
    if (MDIForm1::istanza() && MDIForm1::istanza()->isVisible()) {
        std::fprintf(stderr, "la cornice e' ancora visibile\n");
        return 4;
    }
    // The table's closing step ran: a random game without a spin leaves no file.
    if (stato == "tavolo" && amb.cartella.esiste("permanenze/PROVA.prm")) {
        std::fprintf(stderr, "la partita senza boule e' rimasta\n");
        return 4;
    }
    if (stato == "stampa" && stampante.stampe != 1) {
        std::fprintf(stderr, "stampe: %d\n", stampante.stampe);
        return 4;
    }
    return rc;
}

}  // namespace

class TestUscite : public QObject {
    Q_OBJECT

    prova::AmbienteFinestre *amb = nullptr;

private slots:
    void init() { amb = new prova::AmbienteFinestre; }
    void cleanup() {
        delete amb;
        amb = nullptr;
    }

    void uscita_termina_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("stato");
        for (const char *via : {"barra", "menu", "file", "chiusura"})
            QTest::newRow(qPrintable(QStringLiteral("%1, menu operativo").arg(via))) << via << "menu";
        for (const char *via : {"file", "chiusura"})
            QTest::newRow(qPrintable(QStringLiteral("%1, tavolo").arg(via))) << via << "tavolo";
        for (const char *via : {"file", "chiusura"})
            QTest::newRow(qPrintable(QStringLiteral("%1, gioco in background").arg(via))) << via << "gioco";
        QTest::newRow("chiusura durante una stampa") << "chiusura" << "stampa";
    }
    // Every way out ends the program with status 0, every window closed by
    // its own closing step.
    void uscita_termina() {
        QFETCH(QString, via);
        QFETCH(QString, stato);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        p.start(QCoreApplication::applicationFilePath(), {"--scenario", via, stato});
        QVERIFY(p.waitForStarted());
        QVERIFY2(p.waitForFinished(60000), "il programma non e' finito");
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable("terminato da un segnale: " + err));
        QVERIFY2(p.exitCode() == 0, qPrintable(QStringLiteral("stato %1: %2").arg(p.exitCode()).arg(err)));
    }

    // The frame's child windows, opened as the player opens them, have no
    // title bar and no border, so no close box: a close from the document
    // area (what its system menu and keys do) leaves each as it was, its
    // frame's bars and the focus included.
    void figlie_senzaChiusura_data() {
        QTest::addColumn<QString>("finestra");
        for (const char *f : {"form_menu", "form_stat", "form_stat2", "Form_gioco", "form_metodo", "form_gruppi"})
            QTest::newRow(f) << f;
    }
    void figlie_senzaChiusura() {
        QFETCH(QString, finestra);
        auto *cornice = MDIForm1::carica();
        cornice->show();
        const auto permanenza = prova::permanenza_numerata(prova::sequenza_ripetuta(40));
        if (finestra == "form_stat") QTest::mouseClick(cornice->Image1[1], Qt::LeftButton);
        if (finestra == "Form_gioco") QTest::mouseClick(cornice->Image1[2], Qt::LeftButton);
        if (finestra == "form_metodo") QTest::mouseClick(cornice->Image1[3], Qt::LeftButton);
        if (finestra == "form_gruppi") QVERIFY(prova::apri_gioco(*amb, permanenza));
        if (finestra == "form_stat2") {
            QVERIFY(scrivi_permanenza(amb->cartella.percorso("permanenze/prova.prm"), permanenza));
            QTest::mouseClick(cornice->Image1[1], Qt::LeftButton);
            auto *s = Finestre::istanza().se_aperta<form_stat>();
            QVERIFY(s);
            s->Frame5_Click();
            QVERIFY(s->ListView1->righe() > 0);
            s->ListView1->setCurrentItem(s->ListView1->riga(0));
            s->ListView1_Click();
            QTest::mouseClick(s->Command1[0], Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        auto *f = Finestre::istanza().trova(finestra);
        QVERIFY2(f, qPrintable(Finestre::istanza().aperte().join(",") + " | " + (amb->msg.visti.isEmpty() ? QString() : amb->msg.visti.last().testo)));
        QVERIFY(f->visibile());
        auto *sotto = qobject_cast<QMdiSubWindow *>(f->contenitore());
        QVERIFY(sotto);
        QCOMPARE(f->geometry(), sotto->rect());  // no title bar, no border
        QVERIFY(sotto->windowFlags() & Qt::FramelessWindowHint);
        const bool barra = cornice->Toolbar1->isVisible();
        QPointer<QWidget> fuoco = QApplication::focusWidget();
        QVERIFY(!sotto->close());
        QCoreApplication::processEvents();
        QVERIFY(Finestre::istanza().trova(finestra) == f);
        QVERIFY(f->visibile());
        QCOMPARE(cornice->Toolbar1->isVisible(), barra);
        QCOMPARE(QApplication::focusWidget(), fuoco.data());
    }

    // The toolbar's click is delivered whole before anything closes: the
    // picture and the frame outlive it, and the end comes right after.
    void esciDallaBarra_dopoLaConsegna() {
        auto *f = MDIForm1::carica();
        f->show();
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        QPointer<QWidget> immagine(f->Image1[8]), cornice(f);
        QTest::mouseClick(f->Image1[8], Qt::LeftButton);
        QVERIFY(immagine && cornice);
        QVERIFY(!terminato);
        QVERIFY(f->isVisible());
        QTRY_VERIFY(terminato);
        QTRY_VERIFY(!MDIForm1::istanza());
        QVERIFY(Finestre::istanza().aperte().isEmpty());
    }

    // An end asked while a handler lets events run waits until it has returned.
    void fine_aspettaIlGestoreInCorso() {
        auto *f = MDIForm1::carica();
        f->show();
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        f->esci();
        for (int i = 0; i < 5; ++i) {
            lascia_eventi();
            QTest::qSleep(15);
            lascia_eventi();
            QVERIFY(!terminato);
            QVERIFY(f->isVisible());
        }
        QTRY_VERIFY(terminato);
        QTRY_VERIFY(!MDIForm1::istanza());
    }

    // An end asked while a handler waits in an event loop of its own (a
    // message box, a print, a sound) waits until that loop has returned to the
    // program's own; then it comes at once.
    void fine_aspettaIlCicloDelGestore() {
        auto *f = MDIForm1::carica();
        f->show();
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        QEventLoop programma;  // stands for the program's own loop
        bool durante = true;
        QTimer::singleShot(0, &programma, [&] {
            f->esci();
            QEventLoop attesa;
            QTimer::singleShot(100, &attesa, &QEventLoop::quit);
            attesa.exec();
            durante = terminato;
        });
        QTimer controllo;
        QObject::connect(&controllo, &QTimer::timeout, &programma, [&] {
            if (terminato) programma.quit();
        });
        controllo.start(10);
        QTimer::singleShot(5000, &programma, &QEventLoop::quit);
        programma.exec();
        QVERIFY(!durante);
        QVERIFY(terminato);
        QTRY_VERIFY(!MDIForm1::istanza());
    }
};

int main(int argc, char **argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--scenario")
        return scenario(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QApplication app(argc, argv);
    TestUscite t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_uscite.moc"
