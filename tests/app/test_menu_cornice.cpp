// The frame's menu bar with the real windows: the menus of the active, visible
// child window, else the frame's own File / Guida / Grafica.
#include <QMenuBar>
#include <QtTest>

#include "ambiente_finestre.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_progressione.h"
#include "mdiform1.h"
#include "permanenza.h"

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
        Permanenza p;
        p.intestazione = {"prova", "", "", ""};
        for (int n : {5, 17, 0}) p.righe.push_back({int(p.righe.size()) + 1, n});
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
};

QTEST_MAIN(TestMenuCornice)
#include "test_menu_cornice.moc"
