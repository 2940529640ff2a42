// The frame's menu bar with the real windows: the menus of the active, visible
// child window, else the frame's own File / Guida / Grafica; and the one
// "Grafica" choice behind the frame's menu and the operating menu's.
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

#include "ambiente_finestre.h"
#include "form_about.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_progressione.h"
#include "mdiform1.h"
#include "permanenza.h"
#include "permanenza_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

QMenuBar *barra() { return MDIForm1::istanza()->menuBar(); }

QList<QMenu *> menu_in_barra() {
    QList<QMenu *> r;
    for (QAction *a : barra()->actions()) r << a->menu();
    return r;
}

// Every entry the bar offers, submenus included.
QStringList voci(const QList<QAction *> &azioni) {
    QStringList r;
    for (QAction *a : azioni) {
        r << a->text();
        if (a->menu()) r << voci(a->menu()->actions());
    }
    return r;
}
QStringList voci_barra() { return voci(barra()->actions()); }

QList<QMenu *> menu_cornice() {
    auto *f = MDIForm1::istanza();
    return {f->mnufile, f->mnuHelp, f->mnuskin0};
}

}  // namespace

class TestMenuCornice : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    form_menu *avvia() {
        MDIForm1::carica()->show();
        return Finestre::istanza().se_aperta<form_menu>();
    }
    form_gruppi *apri_gioco() {
        const Permanenza p = prova::permanenza_numerata(std::vector<int>{5, 17, 0});
        if (!scrivi_permanenza(amb->cartella.percorso("permanenze/prova.prm"), p)) return nullptr;
        if (!avvia()->apri_perm("prova")) return nullptr;
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        if (g) g->Timer1.stop();
        return g;
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void primoAvvio_grafica3SpuntataNeiMenuDellaCornice() {
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        // Its title bar shows the program's icon, not the toolkit's.
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(m->contenitore()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        // The operating menu is the active child: its menus are in the bar.
        QCOMPARE(menu_in_barra(), m->menu_barra());
        QVERIFY(voci_barra().contains("Probabilita` &Sestine"));
        // Hiding it brings the frame's own back, "Grafica 3" ticked.
        m->nascondi();
        QCOMPARE(menu_in_barra(), menu_cornice());
        QCOMPARE(voci_barra(), QStringList({"File", "&Modifica Progressione Metodi", "Esci", "Guida", "Guida", "Info",
                                            "Grafica", "Grafica 1", "Grafica 2", "Grafica 3", "Grafica 4", "Grafica 5",
                                            "Grafica 6", "Grafica 7", "Grafica 8", "Grafica 9"}));
        for (int k = 1; k <= 9; ++k) QCOMPARE(f->mnuSkin[k]->isChecked(), k == 3);
        m->mostra();
        QCOMPARE(menu_in_barra(), m->menu_barra());
    }

    void editorDelleProgressioni_maiLeVociDiUnaFinestraNascosta() {
        auto *m = avvia();
        m->mnuprog->trigger();  // the operating menu's File entry hides it first
        auto *e = Finestre::istanza().se_aperta<Form_progressione>();
        QVERIFY(e);
        QVERIFY(!m->visibile());
        QCOMPARE(menu_in_barra(), menu_cornice());
        QVERIFY(!voci_barra().contains("Probabilita` &Sestine"));
        // The frame's own entry opens the same editor: nothing changes.
        MDIForm1::istanza()->mnuprog->trigger();
        QCOMPARE(menu_in_barra(), menu_cornice());
        e->cmdprog_Click(0);  // "C&hiudi": the operating menu comes back, with its menus
        QVERIFY(m->visibile());
        QCOMPARE(menu_in_barra(), m->menu_barra());
    }

    void giocoInBackground_nascostoOChiuso_menuDellaCornice() {
        auto *g = apri_gioco();
        QVERIFY(g);
        QCOMPARE(menu_in_barra(), g->menu_barra());
        g->mnuprog->trigger();  // hides background play, opens the editor
        QVERIFY(!g->visibile());
        QCOMPARE(menu_in_barra(), menu_cornice());
        QVERIFY(voci_barra().contains("Grafica 3"));
        Finestre::istanza().se_aperta<Form_progressione>()->cmdprog_Click(0);
        QVERIFY(g->visibile());
        QCOMPARE(menu_in_barra(), g->menu_barra());
        // File "Esci" closes it and brings back the operating menu.
        MDIForm1::istanza()->mnuexit_Click();
        QVERIFY(!form_caricata("form_gruppi"));
        QCOMPARE(menu_in_barra(), Finestre::istanza().se_aperta<form_menu>()->menu_barra());
    }

    // One skin choice behind both "Grafica" menus: a file that cannot be loaded
    // is told at once and does not stop the other file, the tick or "skn.dat".
    void grafica_fileMancante_dallaCorniceEDalMenu_data() {
        QTest::addColumn<bool>("dalla_cornice");
        QTest::newRow("cornice") << true;
        QTest::newRow("menu operativo") << false;
    }
    void grafica_fileMancante_dallaCorniceEDalMenu() {
        QFETCH(bool, dalla_cornice);
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        QVERIFY(QFile::remove(amb->cartella.percorso("skin/skin1_4.skn")));
        auto &voci_grafica = dalla_cornice ? f->mnuSkin : m->mnuskin;
        voci_grafica[4]->trigger();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString("Impossibile caricare la grafica 4."));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QCOMPARE(f->Skin1.percorso(), amb->cartella.percorso("skin/skin1_3.skn"));  // the old look stays
        QCOMPARE(f->Skin2.percorso(), amb->cartella.percorso("skin/skin2_4.skn"));
        QCOMPARE(amb->cartella.leggi("skin/skn.dat"), QByteArray("4\r\n"));
        for (int k = 1; k <= 9; ++k) QCOMPARE(voci_grafica[k]->isChecked(), k == 4);
        // The frame and the operating menu both take the new look.
        QCOMPARE(f->styleSheet(), f->Skin2.foglio());
        QCOMPARE(m->styleSheet(), f->Skin1.foglio());
    }

    // At start-up the same choice gathers its failures for the load step's one report.
    void grafica_fileMancanteAllAvvio_erroreAllaFine() {
        QVERIFY(QFile::remove(amb->cartella.percorso("skin/skin1_3.skn")));
        auto *f = MDIForm1::carica();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva 2015"));
        QCOMPARE(amb->msg.ultimo(), "Error n. 53 File not found: " +
                                        QDir::toNativeSeparators(amb->cartella.percorso("skin/skin1_3.skn")));
        QCOMPARE(f->Skin2.percorso(), amb->cartella.percorso("skin/skin2_3.skn"));
        QVERIFY(f->mnuSkin[3]->isChecked());
    }

    void grafica_skndatNonScrivibile_detto() {
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        QVERIFY(QFile::remove(amb->cartella.percorso("skin/skn.dat")));
        QVERIFY(QDir(amb->cartella.percorso("skin")).mkdir("skn.dat"));  // a folder in the file's place
        f->mnuSkin[5]->trigger();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.ultimo().startsWith("Impossibile salvare la scelta della grafica: "),
                 qPrintable(amb->msg.ultimo()));
        QCOMPARE(f->Skin1.percorso(), amb->cartella.percorso("skin/skin1_5.skn"));
        QVERIFY(f->mnuSkin[5]->isChecked());
        Q_UNUSED(m);
    }

    // Owned windows stay transient for the frame after their load, so that a
    // click on the frame never sends them behind it.
    void possedute_transitoriePerLaCornice() {
        avvia();
        auto *f = MDIForm1::istanza();
        f->mnuprog->trigger();
        form_About::apri(false);
        for (QWidget *w : std::initializer_list<QWidget *>{Finestre::istanza().se_aperta<Form_progressione>(),
                                                           Finestre::istanza().se_aperta<form_About>()}) {
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->parentWidget(), static_cast<QWidget *>(f));
            QCOMPARE(w->windowType(), Qt::Dialog);
            QCOMPARE(w->windowHandle()->transientParent(), f->windowHandle());
            QCOMPARE(w->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
            // A fixed size: no resize handle along the bottom edge.
            QCOMPARE(w->minimumSize(), w->maximumSize());
        }
    }

    // A skin chosen while background play is open restyles it at once: it looks
    // as it does when opened under that skin.
    void grafica_raggiungeLeFinestreAperte_data() {
        QTest::addColumn<int>("grafica");
        QTest::newRow("grafica 6, scura") << 6;
        QTest::newRow("grafica 2, chiara") << 2;
    }
    void grafica_raggiungeLeFinestreAperte() {
        QFETCH(int, grafica);
        const auto sfondo = [](QWidget *w) { return w->grab().toImage().pixelColor(2, 2); };
        auto *g = apri_gioco();
        QVERIFY(g);
        const QColor prima = sfondo(g);
        MDIForm1::istanza()->mnuSkin[grafica]->trigger();
        const QColor dopo = sfondo(g);
        QVERIFY(dopo != prima);
        g->chiudi();
        QVERIFY(Finestre::istanza().get<form_menu>()->apri_perm("prova"));
        g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        g->Timer1.stop();
        QCOMPARE(sfondo(g), dopo);
    }

    // The document area shows the skin's colour, not the plain grey it paints by
    // itself, at start-up and after each choice.
    void areaDocumenti_coloreDellaSkin_data() {
        QTest::addColumn<int>("grafica");
        QTest::addColumn<QColor>("atteso");
        QTest::newRow("grafica 3, chiara") << 3 << QColor(0xc0, 0xbc, 0xb4);
        QTest::newRow("grafica 5, scura") << 5 << QColor(0x35, 0x3a, 0x43);
    }
    void areaDocumenti_coloreDellaSkin() {
        QFETCH(int, grafica);
        QFETCH(QColor, atteso);
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        f->resize(900, 700);
        const auto angolo = [f] {  // far from the operating menu at the top-left
            QWidget *v = f->area->viewport();
            return v->grab().toImage().pixelColor(v->width() - 3, v->height() - 3);
        };
        if (grafica != 3) {
            QCOMPARE(angolo(), QColor(0xc0, 0xbc, 0xb4));
            f->mnuSkin[grafica]->trigger();
        }
        QCOMPARE(angolo(), atteso);
        m->nascondi();
        QCOMPARE(angolo(), atteso);
    }

    // A working window larger than a small frame's area: the area scrolls, and
    // background play's "&Esci" can be brought into view; a large frame needs
    // no scrolling.
    void areaDocumenti_finestraPiuGrande_siScorre() {
        auto *g = apri_gioco();
        QVERIFY(g);
        auto *f = MDIForm1::istanza();
        f->resize(640, 400);
        QApplication::processEvents();
        QWidget *v = f->area->viewport();
        const auto in_vista = [&] {
            const QRect esci(g->Command1->mapTo(v, QPoint(0, 0)), g->Command1->size());
            return v->rect().contains(esci);
        };
        QVERIFY(!in_vista());
        QVERIFY(f->area->verticalScrollBar()->isVisible());
        f->area->verticalScrollBar()->setValue(f->area->verticalScrollBar()->maximum());
        f->area->horizontalScrollBar()->setValue(f->area->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        QVERIFY(in_vista());
        f->resize(1600, 1000);
        QApplication::processEvents();
        QVERIFY(!f->area->verticalScrollBar()->isVisible());
        QVERIFY(!f->area->horizontalScrollBar()->isVisible());
    }
};

QTEST_MAIN(TestMenuCornice)
#include "test_menu_cornice.moc"
