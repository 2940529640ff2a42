// The About box: its texts, Enter and Esc, System Info, one box at a time, modal
// from the toolbar and background play with the normal pointer, modeless from the menus.
#include <QtTest>

#include "ambiente_finestre.h"
#include "form_about.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "mdiform1.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

form_About *aperta() { return Finestre::istanza().se_aperta<form_About>(); }

int quante_aperte() {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<form_About *>(w) && !w->isHidden()) ++n;
    return n;
}

// What a modal box saw while it was open, before the test closed it with Esc.
struct Osservato {
    bool vista = false;
    bool modale = false;
    bool clessidra = false;
    QString foglio;
};

// Watches for the box every 10 ms, notes what it shows and closes it; a box that
// never comes leaves `vista` false.
void chiudi_quando_aperta(Osservato &o) {
    auto *t = new QTimer;
    t->setInterval(10);
    auto scadenza = std::make_shared<QDeadlineTimer>(5000);
    QObject::connect(t, &QTimer::timeout, [t, &o, scadenza] {
        auto *b = aperta();
        if (b && b->isVisible()) {
            o.vista = true;
            o.modale = b->windowModality() == Qt::ApplicationModal;
            o.clessidra = QApplication::overrideCursor() != nullptr;
            o.foglio = b->styleSheet();
            QTest::keyClick(b, Qt::Key_Escape);
        } else if (!scadenza->hasExpired()) {
            return;
        }
        t->stop();
        t->deleteLater();
    });
    t->start();
}

}  // namespace

class TestFormAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void testiDellaFinestra() {
        form_About::apri(false);
        auto *b = aperta();
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QString("Durireva Quintaro 2015"));
        QCOMPARE(b->lblTitle->text(), QString("Titolo applicazione"));
        QCOMPARE(b->lblDisclaimer->text(), QString());
        QCOMPARE(b->cmdOK->text(), QString("&OK"));
        QCOMPARE(b->cmdSysInfo->text(), QString("&System Info..."));
        QVERIFY(!b->Picture1->figura().isNull());
    }

    // The frame's skin draws a line under its own bar "Picture1"; the box's
    // picture of the same name stays plain, its top and bottom edges alike.
    void figure_senzaLaRigaDellaBarra() {
        QVERIFY(amb->cartella.scrivi("skin/skn.dat", "5\r\n"));
        MDIForm1::carica()->show();
        form_About::apri(false);
        auto *b = aperta();
        QVERIFY(b);
        for (QWidget *w : {static_cast<QWidget *>(b->Picture1), static_cast<QWidget *>(b->Picture2)}) {
            const QImage img = w->grab().toImage();
            QCOMPARE(img.pixelColor(1, img.height() - 1), img.pixelColor(1, 0));
        }
    }

    void tastiCheChiudono_data() {
        QTest::addColumn<int>("tasto");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Invio") << int(Qt::Key_Return);
        QTest::newRow("Invio del tastierino") << int(Qt::Key_Enter);
    }
    void tastiCheChiudono() {
        QFETCH(int, tasto);
        form_About::apri(false);
        QPointer<form_About> b = aperta();
        QVERIFY(b);
        QTest::keyClick(b.data(), Qt::Key(tasto));
        QVERIFY(!aperta());
        QTRY_VERIFY(b.isNull());  // destroyed, so the next opening runs its load step
    }

    void systemInfo_messaggioELaFinestraResta() {
        form_About::apri(false);
        auto *b = aperta();
        QTest::mouseClick(b->cmdSysInfo, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString("Le informazioni sul sistema non sono attualmente disponibili."));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QCOMPARE(aperta(), b);
        // Enter on the focused System Info button presses it, not OK.
        b->cmdSysInfo->setFocus();
        QTest::keyClick(b->cmdSysInfo, Qt::Key_Return);
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(aperta(), b);
    }

    void infoConUnaFinestraAperta_restaUna() {
        auto *f = MDIForm1::carica();
        f->mnuHelp_About->trigger();
        auto *b = aperta();
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->windowModality(), Qt::NonModal);
        f->mnuHelp_About->trigger();
        // A wrongly opened second, modal box would be closed after a while, and
        // then no box would be open at all.
        QTimer guardia;
        guardia.setSingleShot(true);
        connect(&guardia, &QTimer::timeout, [] {
            if (auto *x = aperta()) x->chiudi();
        });
        guardia.start(3000);
        f->Image1_Click(7);
        QCOMPARE(aperta(), b);
        QCOMPARE(quante_aperte(), 1);
    }

    void barraInfo_modaleSenzaClessidra() {
        auto *f = MDIForm1::carica();
        Osservato o;
        chiudi_quando_aperta(o);
        f->Image1_Click(7);  // returns once the box is closed
        QVERIFY(o.vista);
        QVERIFY(o.modale);
        QVERIFY(!o.clessidra);
        QCOMPARE(o.foglio, f->Skin1.foglio());
        QVERIFY(!aperta());
        QVERIFY(!QApplication::overrideCursor());
    }

    void giocoInBackground_modale() {
        MDIForm1::carica();
        auto *g = Finestre::istanza().get<form_gruppi>();
        QVERIFY(g->mnuhelp_about->isEnabled());
        Osservato o;
        chiudi_quando_aperta(o);
        g->mnuhelp_about->trigger();
        QVERIFY(o.vista);
        QVERIFY(o.modale);
    }

    void menuOperativo_nonModale() {
        MDIForm1::carica();
        auto *menu = Finestre::istanza().get<form_menu>();
        QVERIFY(menu->mnuinfo->isEnabled());
        menu->mnuinfo->trigger();
        auto *b = aperta();
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->windowModality(), Qt::NonModal);
    }

    // Each opening is a new box with the skin chosen at that moment.
    void riapertura_prendeLaSkinAttuale() {
        auto *f = MDIForm1::carica();
        form_About::apri(false);
        QCOMPARE(aperta()->styleSheet(), f->Skin1.foglio());
        aperta()->cmdOK->click();
        f->mnuSkin[5]->trigger();
        form_About::apri(false);
        QCOMPARE(aperta()->styleSheet(), f->Skin1.foglio());
        QVERIFY(f->Skin1.percorso().endsWith("skin1_5.skn"));
    }
};

QTEST_MAIN(TestFormAbout)
#include "test_form_about.moc"
