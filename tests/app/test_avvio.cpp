// Start-up: the splash hand-over, the frame's load step, the skin menu, the ways out.
#include <QtTest>

#include "cartella_prova.h"
#include "file_prova.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_menu.h"
#include "form_splash.h"
#include "mdiform1.h"
#include "percorsi.h"

using namespace dq;
using namespace dq::piattaforma;

// msg is the Messaggi handed to imposta, so each test can read what the program showed.
class TestAvvio : public QObject {
    Q_OBJECT

    MessaggiFinti msg;

private slots:
    void init() {
        // It is set before it is reset, so msg starts each test empty whatever the previous test
        // left in it.
        imposta(&msg);
        msg = MessaggiFinti();
    }
    void cleanup() {
        // Windows are closed first, while msg is still set, and only then is the pointer to msg
        // withdrawn.
        prova::chiudi_tutto();
        imposta(static_cast<Messaggi *>(nullptr));
    }

    void invioPrimaDelPrimoTick_consegnaSubito() {
        prova::CartellaProva c;
        auto *s = new form_Splash;
        QPointer<form_Splash> ps(s);
        s->show();
        // A and Space do not hand over; Return does, at once, before any blink tick.
        QTest::keyClick(s, Qt::Key_A);
        QTest::keyClick(s, Qt::Key_Space);
        QVERIFY(!MDIForm1::istanza());
        QCOMPARE(s->conta_lampeggi, 0);
        QTest::keyClick(s, Qt::Key_Return);
        QVERIFY(MDIForm1::istanza());
        QVERIFY(MDIForm1::istanza()->isVisible());
        // The splash is destroyed later than the key press, so the check waits for the QPointer to
        // clear.
        QTRY_VERIFY(ps.isNull());  // the splash closed itself
    }

    void decimoTick_consegna() {
        prova::CartellaProva c;
        auto *s = new form_Splash;
        s->show();
        const bool visibile0 = s->Image1[0]->isVisible();
        for (int i = 1; i <= 9; ++i) {
            s->Timer1_Timer();
            // Each tick flips the first picture: after an odd tick it differs from the start,
            // after an even one it matches.
            QCOMPARE(s->Image1[0]->isVisible(), i % 2 == 0 ? visibile0 : !visibile0);  // blinks
        }
        QVERIFY(!MDIForm1::istanza());
        // The tenth tick hands over to the frame.
        s->Timer1_Timer();
        QVERIFY(MDIForm1::istanza());
    }

    void primoAvvio_creaImpostazioniESpuntaGrafica3() {
        prova::CartellaProva c;
        auto *f = MDIForm1::carica();
        // A first start with no settings writes skin entry 3 and the value 5, each ending in CR
        // LF.
        QCOMPARE(c.leggi("skin/skn.dat"), QByteArray("3\r\n"));
        QCOMPARE(c.leggi("sest.dat"), QByteArray("5\r\n"));
        // Menu entries run from 1 to 9, and only entry 3 is checked.
        for (int k = 1; k <= 9; ++k) QCOMPARE(f->mnuSkin[k]->isChecked(), k == 3);
        QCOMPARE(f->Skin1.percorso(), c.percorso("skin/skin1_3.skn"));
        QCOMPARE(f->Skin2.percorso(), c.percorso("skin/skin2_3.skn"));
        QCOMPARE(percorso_permanenze(), c.percorso("permanenze/"));
        QCOMPARE(percorso_sfx(), c.percorso("sfx/"));
        QCOMPARE(prob_sestine(), 5);
        // A first start shows no message.
        QVERIFY(msg.visti.isEmpty());
        QCOMPARE(f->windowTitle(), QString("Durireva Quintaro 2015"));
        // The operating menu is shown with the focus on its first button.
        auto *menu = Finestre::istanza().se_aperta<form_menu>();
        QVERIFY(menu);
        QVERIFY(menu->visibile());
    }

    // A crash between the write and the rename leaves a scratch file
    // ".dq-provvisorio-XXXXXXXX" beside the file: start-up removes those of the
    // folders the program writes in (the guide's hand-over in the program
    // folder too) once they are a minute old, and nothing else: a user's file
    // shaped like a scratch name of older versions stays.
    void avvio_rimuoveIFileProvvisori() {
        prova::CartellaProva c;
        // These names have exactly eight characters after the prefix and lie at the top, in skin
        // and in permanenze; all of them must go.
        const QStringList provvisori = {".dq-provvisorio-aBcDeF12", "skin/.dq-provvisorio-ZxCvBn34",
                                        "permanenze/.dq-provvisorio-hGtRwQ56", "permanenze/.dq-provvisorio-00000000"};
        // These look-alikes must stay: other suffixes, seven or nine characters, something before
        // the dot, and ordinary saves.
        const QStringList altri = {"permanenze/Venezia.prm.provvisorio-giugno", "permanenze/Roma.prm.provvisorio-hGtRwQ",
                                   "sest.dat.provvisorio-aBcDeF", "open.provvisorio-QwErTy", "permanenze/Roma.prm",
                                   "permanenze/.dq-provvisorio-aBcDeF1", "permanenze/.dq-provvisorio-aBcDeF123",
                                   "permanenze/x.dq-provvisorio-aBcDeF12", "permanenze/Roma.sml"};
        for (const QString &f : provvisori + altri) {
            QVERIFY(c.scrivi(f, "x"));
            // Each file is aged by 120, beyond the minute that start-up waits before removing one.
            prova::invecchia(c.percorso(f), 120);
        }
        // One just made may be another running copy's write under way.
        QVERIFY(c.scrivi("permanenze/.dq-provvisorio-appena00", "x"));
        MDIForm1::carica();
        for (const QString &f : provvisori) QVERIFY2(!c.esiste(f), qPrintable(f));
        for (const QString &f : altri) QVERIFY2(c.esiste(f), qPrintable(f));
        // The fresh scratch file was never aged, so it stays.
        QVERIFY(c.esiste("permanenze/.dq-provvisorio-appena00"));
    }

    void cartellaPermanenzeMancante_erroreAllaFine() {
        // This folder has no permanenze, as the last check confirms.
        prova::CartellaProva c(true, false);
        MDIForm1::carica();
        QCOMPARE(msg.visti.size(), 1);
        QCOMPARE(msg.visti[0].titolo, QString("Durireva 2015"));
        // Only the opening of the message is pinned; the rest of its text is not compared.
        QVERIFY2(msg.visti[0].testo.startsWith("Error n. 76 "), qPrintable(msg.visti[0].testo));
        QVERIFY(!c.esiste("permanenze"));  // the program creates no folder
    }

    void sestSalvato8_letto() {
        prova::CartellaProva c;
        c.scrivi("sest.dat", "8\r\n");
        MDIForm1::carica();
        // A saved 8 replaces the 5 that a first start writes.
        QCOMPARE(prob_sestine(), 8);
    }

    void grafica_voceEcoppia_data() {
        QTest::addColumn<int>("voce");
        QTest::addColumn<int>("coppia");
        // Entry v selects skin pair attese[v]: entries 1 and 9 take pairs 9 and 1, entries 2 to 8
        // keep their own number, and slot 0 is never read.
        const int attese[] = {0, 9, 2, 3, 4, 5, 6, 7, 8, 1};
        for (int v = 1; v <= 9; ++v) QTest::addRow("Grafica %d", v) << v << attese[v];
    }
    void grafica_voceEcoppia() {
        QFETCH(int, voce);
        QFETCH(int, coppia);
        prova::CartellaProva c;
        auto *f = MDIForm1::carica();
        f->mnuSkin[voce]->trigger();
        QCOMPARE(f->Skin1.percorso(), c.percorso(QStringLiteral("skin/skin1_%1.skn").arg(coppia)));
        QCOMPARE(f->Skin2.percorso(), c.percorso(QStringLiteral("skin/skin2_%1.skn").arg(coppia)));
        // The choice is saved at once as the entry's number followed by CR LF.
        QCOMPARE(c.leggi("skin/skn.dat"), QByteArray::number(voce) + "\r\n");
        for (int k = 1; k <= 9; ++k) QCOMPARE(f->mnuSkin[k]->isChecked(), k == voce);
        // The frame wears the sheet of its second skin file.
        QCOMPARE(f->styleSheet(), f->Skin2.foglio());
    }

    void noveSkinDiverse() {
        QSet<QString> fogli1, fogli2;
        prova::CartellaProva c;
        for (int n = 1; n <= 9; ++n) {
            Skin s1, s2;
            QVERIFY(s1.carica(c.percorso(QStringLiteral("skin/skin1_%1.skn").arg(n))));
            QVERIFY(s2.carica(c.percorso(QStringLiteral("skin/skin2_%1.skn").arg(n))));
            fogli1 << s1.foglio();
            fogli2 << s2.foglio();
        }
        // A set keeps only distinct sheets, so a size of nine means no two pairs load the same
        // sheet.
        QCOMPARE(fogli1.size(), 9);
        QCOMPARE(fogli2.size(), 9);
    }

    void barra_senzaIndice5_eSuggerimenti() {
        prova::CartellaProva c;
        auto *f = MDIForm1::carica();
        // The bar has no picture at index 5; its expected tooltip is an empty placeholder that the
        // loop skips.
        QVERIFY(!f->findChild<QWidget *>("Image1_5"));
        // Every picture of the bar has its window in this build.
        for (int i : {0, 1, 2, 3, 4, 8}) QVERIFY(f->Image1[i]->isEnabled());
        const QStringList attesi = {"  Apri Permanenza  ", "  Ricerche Statistiche  ", "  Gioco Simulato  ",
                                    "  Metodi di Gioco  ", "  Sezione Utility  ", "",
                                    "  Guida  ", "  Info  ", "  Esci  "};
        for (int i = 0; i < 9; ++i) {
            if (i == 5) continue;
            auto *img = f->findChild<QLabel *>(QStringLiteral("Image1_%1").arg(i));
            QVERIFY(img);
            QCOMPARE(img->toolTip(), attesi[i]);
        }
    }

    void esciDalMenuFile_conGiocoAperto_tornaAlMenu() {
        prova::CartellaProva c;
        auto *f = MDIForm1::carica();
        bool terminato = false;
        // Termination is replaced by a flag so the test process keeps running.
        MDIForm1::termina = [&] { terminato = true; };
        auto *gruppi = prova::finta("form_gruppi");
        auto *stat = prova::finta("form_stat");
        // The operating menu is closed first, so seeing it again proves that the exit brought it
        // back.
        Finestre::istanza().get<form_menu>()->chiudi();
        QPointer<QWidget> pg(gruppi), ps(stat);
        f->mnuexit->trigger();
        QVERIFY(!form_caricata("form_gruppi"));
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(form_caricata("form_menu"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
        // With game windows open, exit closes them and returns to the menu instead of ending.
        QVERIFY(!terminato);
        QVERIFY(f->isVisible() || !f->isHidden() || MDIForm1::istanza());
    }

    void esciDalMenuFile_senzaGioco_termina() {
        prova::CartellaProva c;
        auto *f = MDIForm1::carica();
        f->show();
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        f->mnuexit->trigger();
        // Termination and the frame's closing come through the event loop, hence the waiting
        // checks.
        QTRY_VERIFY(terminato);
        QTRY_VERIFY(!MDIForm1::istanza());
        QVERIFY(!form_caricata("form_menu"));
    }

    void esciDallaBarra_termina() {
        prova::CartellaProva c;
        auto *f = MDIForm1::carica();
        f->show();
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        // Picture 8 is the bar's exit, the one with the Esci tooltip.
        f->Image1_Click(8);
        QTRY_VERIFY(terminato);
    }
};

QTEST_MAIN(TestAvvio)
#include "test_avvio.moc"
