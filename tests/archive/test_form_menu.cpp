// The operating menu: layout, dispatch, the archive list and its sorting, the
// skin and sixain menus.
#include <QHeaderView>
#include <QMenuBar>
#include <QtTest>

#include "cartella_prova.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_menu.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

void scrivi_perm(const prova::CartellaProva &c, const QString &nome, const IntestazionePerm &h) {
    Permanenza p;
    p.intestazione = h;
    QVERIFY(scrivi_permanenza(c.percorso("permanenze/" + nome + ".prm"), p));
}

QStringList colonna(piattaforma::ListaReport *l, int c) {
    QStringList r;
    for (int i = 0; i < l->righe(); ++i) r << l->testo(i, c);
    return r;
}

}  // namespace

class TestFormMenu : public QObject {
    Q_OBJECT

    MessaggiFinti msg;
    std::unique_ptr<prova::CartellaProva> cartella;

    form_menu *avvia() {
        MDIForm1::carica()->show();
        return Finestre::istanza().se_aperta<form_menu>();
    }

private slots:
    void init() {
        msg = MessaggiFinti();
        imposta(&msg);
        cartella = std::make_unique<prova::CartellaProva>();
    }
    void cleanup() {
        prova::chiudi_tutto();
        imposta(static_cast<Messaggi *>(nullptr));
        cartella.reset();
    }

    void dopoLAvvio_layoutDelMenu() {
        auto *m = avvia();
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QString("Menu Operativo"));
        QCOMPARE(m->left_twip(), 0);
        QCOMPARE(m->top_twip(), 0);
        QCOMPARE(m->width_twip(), 3300);
        QCOMPARE(m->height_twip(), 3750);
        QVERIFY(m->frameMenuOperationnel->isVisible());
        QCOMPARE(m->frameMenuOperationnel->objectName(), QString::fromUtf8("frameMenuOpérationnel"));
        QVERIFY(!m->frmperm->isVisible());
        QVERIFY(!m->frmperm2->isVisible());
        QVERIFY(!m->findChild<QPushButton *>("cmdmenuoprationelle_4"));
        // Tab order is top to bottom: 0, 1, 2, 5, 6, 3.
        const int ordine[] = {0, 1, 2, 5, 6, 3};
        for (int i = 0; i + 1 < 6; ++i)
            QCOMPARE(m->cmdmenuoprationelle[ordine[i]]->nextInFocusChain(), m->cmdmenuoprationelle[ordine[i + 1]]);
        // Right after start-up the window's own skin menu has no tick.
        for (int k = 1; k <= 9; ++k) QVERIFY(!m->mnuskin[k]->isChecked());
        QVERIFY(m->mnusestine[0]->isChecked());
        QVERIFY(!m->mnusestine[1]->isChecked());
        // While it is the active child, the frame shows its menus.
        QVERIFY(MDIForm1::istanza()->menuBar()->actions().contains(m->mnufile->menuAction()));
    }

    void giocoInBackground_mostraIlMenuPermanenze() {
        auto *m = avvia();
        QTest::mouseClick(m->cmdmenuoprationelle[0], Qt::LeftButton);
        QCOMPARE(m->width_twip(), 3300);
        QCOMPARE(m->height_twip(), 2750);
        QVERIFY(m->frmperm->isVisible());
        QVERIFY(!m->frameMenuOperationnel->isVisible());
        QCOMPARE(m->frmperm->pos(), m->frameMenuOperationnel->pos());
        // Back to the operating menu.
        QTest::mouseClick(m->cmdperm[2], Qt::LeftButton);
        QCOMPARE(m->height_twip(), 3750);
        QVERIFY(m->frameMenuOperationnel->isVisible());
    }

    void utility_chiudeLeAltreFinestreEMostraLElenco() {
        auto *m = avvia();
        auto *metodo = prova::finta("form_metodo");
        auto *tavolo = prova::finta("Form_tavolo");
        Q_UNUSED(metodo);
        Q_UNUSED(tavolo);
        m->cmdmenuoprationelle_Click(6);
        QCOMPARE(Finestre::istanza().aperte(), QStringList({"MDIForm1", "form_menu"}));
        QCOMPARE(m->width_twip(), 6950);
        QCOMPARE(m->height_twip(), 3600);
        QVERIFY(m->frmperm2->isVisible());
        QVERIFY(m->ListView1->isVisible());
        QVERIFY(m->lblmsg->isVisible());
        QVERIFY(m->cmdperm[4]->isHidden());
        // "Indietro" from the utility list goes back to the operating menu.
        m->cmdperm_Click(3);
        QVERIFY(m->frameMenuOperationnel->isVisible());
        QCOMPARE(m->width_twip(), 3300);
    }

    void esci_chiudeTutto() {
        auto *m = avvia();
        bool terminato = false;
        MDIForm1::termina = [&] { terminato = true; };
        prova::finta("form_gruppi");
        m->cmdmenuoprationelle_Click(3);
        QVERIFY(terminato);
        QTRY_VERIFY(!MDIForm1::istanza());
        QVERIFY(Finestre::istanza().aperte().isEmpty());
    }

    void elenco_nomiDaiFileEColonne() {
        scrivi_perm(*cartella, "beta", {"altro", "Sanremo", "9", "01/02/15"});
        scrivi_perm(*cartella, "alfa", {"alfa", "Venezia, Ca' Vendramin", "10", "03/01/15"});
        cartella->scrivi("permanenze/MAIUSC.PRM", "\"x\",\"\",\"\",\"\"\r\n");
        cartella->scrivi("permanenze/rotta.prm", "\"senza chiusura\r\n");
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(6);
        auto *l = m->ListView1;
        QCOMPARE(colonna(l, 0), QStringList({"alfa", "beta", "rotta"}));
        // The row's text is the file name even where the header's name differs.
        QCOMPARE(colonna(l, 1), QStringList({"Venezia, Ca' Vendramin", "Sanremo", ""}));
        QCOMPARE(colonna(l, 2), QStringList({"03/01/15", "01/02/15", ""}));
        QCOMPARE(colonna(l, 3), QStringList({"10", "9", ""}));
        QCOMPARE(l->larghezza(0), 1750);
    }

    void elenco_larghezzaPrimaColonna_data() {
        QTest::addColumn<int>("quante");
        QTest::addColumn<int>("larghezza");
        QTest::newRow("vuoto") << 0 << 1750;
        QTest::newRow("sei") << 6 << 1750;
        QTest::newRow("sette") << 7 << 1500;
    }
    void elenco_larghezzaPrimaColonna() {
        QFETCH(int, quante);
        QFETCH(int, larghezza);
        for (int i = 0; i < quante; ++i) scrivi_perm(*cartella, QStringLiteral("p%1").arg(i), {});
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(6);
        QCOMPARE(m->ListView1->righe(), quante);
        QCOMPARE(m->ListView1->larghezza(0), larghezza);
    }

    void ordinamento_alternaEConfrontaTesto() {
        scrivi_perm(*cartella, "a", {"a", "", "9", "02/01/15"});
        scrivi_perm(*cartella, "b", {"b", "", "10", "01/02/15"});
        scrivi_perm(*cartella, "c", {"c", "", "1", "15/01/14"});
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(6);
        auto *l = m->ListView1;
        // "Data": ascending, descending, ascending (text order: day first).
        m->ListView1_ColumnClick(3);
        QCOMPARE(l->tag_colonna(2), QString("asc"));
        QCOMPARE(colonna(l, 2), QStringList({"01/02/15", "02/01/15", "15/01/14"}));
        m->ListView1_ColumnClick(3);
        QCOMPARE(l->tag_colonna(2), QString("desc"));
        QCOMPARE(colonna(l, 2), QStringList({"15/01/14", "02/01/15", "01/02/15"}));
        m->ListView1_ColumnClick(3);
        QCOMPARE(l->tag_colonna(2), QString("asc"));
        QCOMPARE(l->ordine(), 0);
        // "Tavolo" compares text: "10" before "9".
        m->ListView1_ColumnClick(4);
        QCOMPARE(colonna(l, 3), QStringList({"1", "10", "9"}));
        QCOMPARE(l->chiave_ordinamento(), 3);
        // Each column keeps its own direction.
        m->ListView1_ColumnClick(3);
        QCOMPARE(l->tag_colonna(2), QString("desc"));
        // A click on a header of the real list sorts too.
        QTest::mouseClick(l->header()->viewport(), Qt::LeftButton, {},
                          QPoint(l->header()->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(l->tag_colonna(0), QString("asc"));
    }

    void popup_vociCheVoglionoUnaSelezione() {
        scrivi_perm(*cartella, "a", {});
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(6);
        m->ListView1_MouseDown(2);
        QTRY_VERIFY(m->menu->isVisible());
        QVERIFY(!m->mnumodifica->isEnabled());
        QVERIFY(!m->mnuelimina->isEnabled());
        QVERIFY(m->mnimporta->isEnabled());
        QVERIFY(m->mnueliminatutte->isEnabled());
        m->menu->hide();
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        m->ListView1_MouseDown(2);
        QVERIFY(m->mnumodifica->isEnabled());
        QVERIFY(m->mnuelimina->isEnabled());
        m->menu->hide();
        // A left click never opens it; nor does a right click in the import list.
        m->ListView1_MouseDown(1);
        QVERIFY(!m->menu->isVisible());
        m->cmdperm[4]->setProperty("Tag", "/tmp");
        m->ListView1_MouseDown(2);
        QVERIFY(!m->menu->isVisible());
    }

    void sestine_scriveSestDat() {
        auto *m = avvia();
        m->mnusestine[1]->trigger();
        QCOMPARE(prob_sestine(), 8);
        QVERIFY(m->mnusestine[1]->isChecked());
        QVERIFY(!m->mnusestine[0]->isChecked());
        QCOMPARE(cartella->leggi("sest.dat"), QByteArray("8\r\n"));
        m->mnusestine[0]->trigger();
        QCOMPARE(cartella->leggi("sest.dat"), QByteArray("5\r\n"));
        QVERIFY(msg.visti.isEmpty());
    }

    void sestine_scritturaFallita_segnalata() {
        auto *m = avvia();
        QDir(cartella->cartella()).rename("sest.dat", "sest.old");
        QDir(cartella->cartella()).mkdir("sest.dat");  // a folder in the file's place
        m->mnusestine[1]->trigger();
        QCOMPARE(msg.visti.size(), 1);
        QCOMPARE(prob_sestine(), 8);
    }

    void prob0AllAvvio_diventa5_altriValoriNessunaSpunta() {
        cartella->scrivi("sest.dat", "7\r\n");
        auto *m = avvia();
        QCOMPARE(prob_sestine(), 7);
        QVERIFY(!m->mnusestine[0]->isChecked());
        QVERIFY(!m->mnusestine[1]->isChecked());
    }

    void graficaDelMenu_spuntaSoloQui() {
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        m->mnuskin[1]->trigger();
        QCOMPARE(f->Skin1.percorso(), cartella->percorso("skin/skin1_9.skn"));
        QCOMPARE(f->Skin2.percorso(), cartella->percorso("skin/skin2_9.skn"));
        QCOMPARE(cartella->leggi("skin/skn.dat"), QByteArray("1\r\n"));
        for (int k = 1; k <= 9; ++k) QCOMPARE(m->mnuskin[k]->isChecked(), k == 1);
        QVERIFY(f->mnuSkin[3]->isChecked());  // the frame's own ticks stay
        QCOMPARE(m->styleSheet(), f->Skin1.foglio());
    }

    void nomePermanenza_soloLettereECifre() {
        auto *m = avvia();
        m->cmdperm_Click(0);
        auto *t = m->txtperm;
        QTest::keyClicks(t, "ab c,1");
        t->insert(QString::fromUtf8("è"));
        QCOMPARE(t->text(), QString("abc1"));
        // Pasting cannot bypass the filter: the whole text is checked.
        t->clear();
        t->insert("nome con spazi");
        QCOMPARE(t->text(), QString());
        QTest::keyClicks(m->TXTTAVOLO, "7a");
        QCOMPARE(m->TXTTAVOLO->text(), QString("7"));
        QTest::keyClicks(m->TXTCASINO, "Casino \"X\"");
        QCOMPARE(m->TXTCASINO->text(), QString("Casino X"));
    }

    void barraApriPermanenza_conMenuNascosto_loMostra() {
        auto *m = avvia();
        m->nascondi();
        MDIForm1::istanza()->Image1_Click(0);
        QVERIFY(m->visibile());
        QVERIFY(m->ListView1->isVisible());
        QVERIFY(!m->cmdperm[4]->isHidden());
    }

    void attivazione_riportaA00_eMostraLaBarra() {
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        f->Toolbar1->hide();
        m->sposta_twip(600, 600);
        prova::finta("altra")->mostra();
        f->area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m->contenitore()));
        QCOMPARE(m->left_twip(), 0);
        QVERIFY(!f->Toolbar1->isHidden());
    }
};

QTEST_MAIN(TestFormMenu)
#include "test_form_menu.moc"
