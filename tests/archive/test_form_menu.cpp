// The operating menu: layout, dispatch, the archive list and its sorting,
// opening a permanence from it, the skin and sixain menus.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QMessageBox>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "finestre_prova.h"
#include "giro_tab.h"
#include "finti.h"
#include "form_menu_prova.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "mdiform1.h"
#include "archivio_righe.h"
#include "colori.h"
#include "disegno.h"
#include "percorsi.h"
#include "permanenza.h"

using namespace dq;
using namespace dq::piattaforma;
using namespace menu_prova;

class TestFormMenu : public ProvaMenu {
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { libera(); }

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

    // The button that loses the focus shows the face it had from the start (the
    // skin's), whatever colour code had given it: compared on the drawn pixels.
    void perditaDelFuoco_coloreDeiPulsanti() {
        auto *m = avvia();
        QPushButton *b = m->cmdmenuoprationelle[0];
        QPushButton *altro = m->cmdmenuoprationelle[6];
        auto faccia = [](QPushButton *p) { return p->grab().toImage().pixelColor(6, p->height() / 2); };
        const QColor iniziale = faccia(altro);
        imposta_colori(b, QColor(Qt::red));
        QCOMPARE(faccia(b), QColor(Qt::red));
        QFocusEvent uscita(QEvent::FocusOut);
        QCoreApplication::sendEvent(b, &uscita);
        QCOMPARE(faccia(b), iniziale);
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

    // Each panel that opens takes the focus where the player acts next, from
    // the keyboard as from the toolbar: a first button, or the list.
    void fuoco_doveSiAgisceDopo() {
        auto *m = avvia();
        auto *cornice = MDIForm1::istanza();
        cornice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cornice));
        auto fuoco = [] { return QApplication::focusWidget(); };
        m->cmdmenuoprationelle[0]->setFocus();
        QCOMPARE(fuoco(), m->cmdmenuoprationelle[0]);
        QTest::keyClick(m->cmdmenuoprationelle[0], Qt::Key_Return);  // "Gioco in Background"
        QCOMPARE(fuoco(), m->cmdperm[0]);
        QTest::keyClick(m->cmdperm[1], Qt::Key_Return);  // "Apri Permanenza"
        QCOMPARE(fuoco(), static_cast<QWidget *>(m->ListView1));
        QTest::keyClick(m->cmdperm[3], Qt::Key_Return);  // "Indietro": the permanence menu again
        QCOMPARE(fuoco(), m->cmdperm[1]);
        QTest::keyClick(m->cmdperm[2], Qt::Key_Return);  // "Indietro": the operating menu
        QCOMPARE(fuoco(), m->cmdmenuoprationelle[0]);
        m->cmdmenuoprationelle_Click(6);  // "Sezione Utility"
        QCOMPARE(fuoco(), static_cast<QWidget *>(m->ListView1));
        m->cmdperm_Click(3);
        cornice->Toolbar1->setFocus();
        cornice->Image1_Click(0);  // the toolbar's "Apri Permanenza"
        QCOMPARE(fuoco(), static_cast<QWidget *>(m->ListView1));
    }

    // Tab meets the controls of each panel in the order they stand on screen,
    // left to right and top to bottom.
    void tab_ordineSulloSchermo_data() {
        QTest::addColumn<QString>("pannello");
        QTest::addColumn<QStringList>("ordine");
        QTest::newRow("Nuova") << "Nuova"
                               << QStringList{"txtperm", "TXTCASINO", "TXTDATA", "cmdperm_7", "TXTTAVOLO",
                                              "cmdperm_5", "cmdperm_6", "cmdperm_8"};
        // The date box is out of the tab order while generating.
        QTest::newRow("Genera") << "Genera"
                                << QStringList{"txtperm", "TXTCASINO", "cmdperm_7", "TXTTAVOLO", "txtnboules",
                                               "cmdperm_5", "cmdperm_6", "cmdperm_8"};
        QTest::newRow("Apri") << "Apri" << QStringList{"ListView1", "cmdperm_4", "cmdperm_3"};
        QTest::newRow("Utility") << "Utility" << QStringList{"ListView1", "cmdperm_3"};
        QTest::newRow("Modifica") << "Modifica"
                                  << QStringList{"txtmodifica_0", "txtmodifica_1", "txtmodifica_3", "cmdperm_9",
                                                 "txtmodifica_2", "cmdmodifica_1", "cmdmodifica_0"};
        QTest::newRow("Duplica") << "Duplica" << QStringList{"txtduplica", "cmdduplica_0", "cmdduplica_1"};
        QTest::newRow("Accorpamento") << "Accorpamento"
                                      << QStringList{"List1", "cmdacc_0", "cmdacc_1", "cmdacc_2", "cmdacc_3",
                                                     "List2", "txtacc", "cmdacc_4", "cmdacc_5"};
    }
    void tab_ordineSulloSchermo() {
        QFETCH(QString, pannello);
        QFETCH(QStringList, ordine);
        scrivi_perm(amb->cartella, "a", {"a", "Sanremo", "3", "01/02/15"});
        auto *m = avvia();
        auto *cornice = MDIForm1::istanza();
        cornice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cornice));
        if (pannello == "Nuova") m->cmdperm_Click(0);
        if (pannello == "Genera") m->cmdperm_Click(10);
        if (pannello == "Apri") m->cmdperm_Click(1);
        if (pannello == "Utility" || pannello == "Modifica" || pannello == "Duplica" || pannello == "Accorpamento") {
            m->cmdmenuoprationelle_Click(6);
            QVERIFY(seleziona(m, "a"));
        }
        if (pannello == "Modifica") m->mnumodifica->trigger();
        if (pannello == "Duplica") m->mnuduplica->trigger();
        if (pannello == "Accorpamento") m->mnuaccorpamento->trigger();
        auto *primo = m->findChild<QWidget *>(ordine.first());
        QVERIFY(primo);
        QCOMPARE(prova::giro_tab(primo, int(ordine.size()) - 1), ordine);
    }

    // Accorpamento takes the focus into its list of names, its first row
    // chosen; both its lists show whole rows; Annulla gives the focus back to
    // the archive list it was chosen from.
    void accorpamento_fuocoRigheInteroEIndietro() {
        for (int i = 0; i < 9; ++i) scrivi_perm(amb->cartella, QStringLiteral("P%1").arg(i, 2, 10, QChar('0')), {});
        auto *m = avvia();
        auto *cornice = MDIForm1::istanza();
        cornice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cornice));
        m->cmdmenuoprationelle_Click(6);
        QVERIFY(seleziona(m, "P03"));
        m->mnuaccorpamento->trigger();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m->List1));
        QCOMPARE(m->List1->currentRow(), 0);
        // The first row is the chosen one and looks it, as when the keys choose it.
        QVERIFY(m->List1->item(0)->isSelected());
        auto vista = [m] { return m->List1->viewport()->grab(m->List1->visualItemRect(m->List1->item(0))).toImage(); };
        const QImage all_apertura = vista();
        QTest::keyClick(m->List1, Qt::Key_Down);
        QTest::keyClick(m->List1, Qt::Key_Up);
        QCOMPARE(m->List1->currentRow(), 0);
        QCOMPARE(all_apertura, vista());
        m->cmdacc_Click(0);
        for (QListWidget *l : {m->List1, m->List2}) {
            const int riga = l->sizeHintForRow(0);
            QVERIFY(riga > 0);
            QCOMPARE(l->viewport()->height() % riga, 0);
            QVERIFY(l->viewport()->height() / riga >= 5);
            QVERIFY(l->height() <= 1800 / 15);
        }
        QTest::keyClick(m->cmdacc[5], Qt::Key_Space);  // "Annulla"
        QVERIFY(m->frameacc->isHidden());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m->ListView1));
    }

    // The Menu key and Shift+F10 on the list open its pop-up under the current
    // row, as the right button does; never in the import list.
    void popup_daTastiera_data() {
        QTest::addColumn<QString>("come");
        QTest::addColumn<bool>("importa");
        QTest::newRow("evento del tasto Menu") << "evento" << false;
        QTest::newRow("Maiusc+F10") << "F10" << false;
        QTest::newRow("evento, elenco da importare") << "evento" << true;
        QTest::newRow("Maiusc+F10, elenco da importare") << "F10" << true;
    }
    void popup_daTastiera() {
        QFETCH(QString, come);
        QFETCH(bool, importa);
        for (const char *n : {"a", "b", "c"}) scrivi_perm(amb->cartella, n, {});
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(6);
        if (importa) m->cmdperm[4]->setProperty("Tag", amb->cartella.percorso("permanenze/"));
        auto *l = m->ListView1;
        QVERIFY(seleziona(m, "b"));
        // The list asks for its pop-up, and the window shows it or not, within
        // the key's own delivery: nothing is left to come later.
        QSignalSpy chiesto(l, &ListaReport::menu_da_tastiera);
        QSignalSpy mostrato(m->menu, &QMenu::aboutToShow);
        if (come == "evento") {
            QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QCoreApplication::sendEvent(l, &e);
        } else {
            QTest::keyClick(l, Qt::Key_F10, Qt::ShiftModifier);
        }
        QCOMPARE(chiesto.count(), 1);
        if (importa) {
            QCOMPARE(mostrato.count(), 0);
            QVERIFY(!m->menu->isVisible());
            return;
        }
        QCOMPARE(mostrato.count(), 1);
        QVERIFY(m->menu->isVisible());
        QVERIFY(m->mnumodifica->isEnabled());  // a row is chosen
        const QRect riga(l->viewport()->mapToGlobal(l->visualItemRect(l->currentItem()).topLeft()),
                         l->visualItemRect(l->currentItem()).size());
        QVERIFY2(qAbs(m->menu->y() - riga.bottom()) <= 2 && riga.left() <= m->menu->x() && m->menu->x() < riga.right(),
                 "the pop-up is not under the current row");
        m->menu->hide();
        // F10 alone is not the pop-up's key: the list asks for nothing.
        QTest::keyClick(l, Qt::Key_F10);
        QCOMPARE(chiesto.count(), 1);
        QCOMPARE(mostrato.count(), 1);
        QVERIFY(!m->menu->isVisible());
    }

    // The lists on show follow the archive when the menu comes back: a
    // permanence made, renamed or deleted meanwhile (at the table, by another
    // program) is seen at once; the chosen row and the order stay, and the
    // list has the focus.
    void ritorno_elencoSegueLArchivio_data() {
        QTest::addColumn<QString>("pannello");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("dopo");
        QTest::newRow("utility, nuova") << "Utility" << "nuova" << QStringList{"G9", "c", "b", "a"};
        QTest::newRow("utility, eliminata") << "Utility" << "eliminata" << QStringList{"c", "b"};
        QTest::newRow("utility, rinominata") << "Utility" << "rinominata" << QStringList{"z", "c", "b"};
        QTest::newRow("apri, nuova") << "Apri" << "nuova" << QStringList{"G9", "c", "b", "a"};
        QTest::newRow("accorpamento, nuova") << "Accorpamento" << "nuova" << QStringList{"c", "G9"};
        QTest::newRow("accorpamento, eliminata") << "Accorpamento" << "eliminata" << QStringList{"c"};
    }
    void ritorno_elencoSegueLArchivio() {
        QFETCH(QString, pannello);
        QFETCH(QString, cambio);
        QFETCH(QStringList, dopo);
        for (const char *n : {"a", "b", "c"}) scrivi_perm(amb->cartella, n, {});
        auto *m = avvia();
        MDIForm1::istanza()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::istanza()));
        if (pannello == "Apri")
            m->cmdperm_Click(1);
        else
            m->cmdmenuoprationelle_Click(6);
        m->ListView1_ColumnClick(1);
        m->ListView1_ColumnClick(1);  // descending by name
        QVERIFY(seleziona(m, "b"));
        if (pannello == "Accorpamento") {
            m->mnuaccorpamento->trigger();
            m->List1->setCurrentRow(0);
            m->cmdacc_Click(0);  // "a" to merge
            m->List1->setCurrentRow(0);
            m->cmdacc_Click(0);  // "b" to merge
        }
        m->nascondi();  // the chooser, the table, statistics
        const QString cartella = amb->cartella.percorso("permanenze/");
        if (cambio == "nuova") scrivi_perm(amb->cartella, "G9", {});
        if (cambio == "eliminata") QVERIFY(QFile::remove(cartella + "a.prm"));
        if (cambio == "rinominata") QVERIFY(QFile::rename(cartella + "a.prm", cartella + "z.prm"));
        MDIForm1::istanza()->mostra_menu_operativo();
        QVERIFY(m->visibile());
        if (pannello == "Accorpamento") {
            QStringList prima, seconda;
            for (int i = 0; i < m->List1->count(); ++i) prima << m->List1->item(i)->text();
            for (int i = 0; i < m->List2->count(); ++i) seconda << m->List2->item(i)->text();
            QCOMPARE(prima, dopo);
            const QStringList da_unire = cambio == "eliminata" ? QStringList{"b"} : QStringList{"a", "b"};
            QCOMPARE(seconda, da_unire);
            QCOMPARE(m->lbltot->text(), QString("0"));
        } else {
            QCOMPARE(colonna(m->ListView1, 0), dopo);
            QCOMPARE(m->ListView1->selezionata() ? m->ListView1->selezionata()->text(0) : QString(), QString("b"));
        }
        // The player goes on in the list on show.
        QCOMPARE(QApplication::focusWidget(),
                 pannello == "Accorpamento" ? static_cast<QWidget *>(m->List1) : static_cast<QWidget *>(m->ListView1));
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
        QTRY_VERIFY(terminato);
        QTRY_VERIFY(!MDIForm1::istanza());
        QVERIFY(Finestre::istanza().aperte().isEmpty());
    }

    void elenco_nomiDaiFileEColonne() {
        scrivi_perm(amb->cartella, "beta", {"altro", "Sanremo", "9", "01/02/15"});
        scrivi_perm(amb->cartella, "alfa", {"alfa", "Venezia, Ca' Vendramin", "10", "03/01/15"});
        amb->cartella.scrivi("permanenze/MAIUSC.PRM", "\"x\",\"\",\"\",\"\"\r\n");
        amb->cartella.scrivi("permanenze/rotta.prm", "\"senza chiusura\r\n");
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
        for (int i = 0; i < quante; ++i) scrivi_perm(amb->cartella, QStringLiteral("p%1").arg(i), {});
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(6);
        QCOMPARE(m->ListView1->righe(), quante);
        QCOMPARE(m->ListView1->larghezza(0), larghezza);
    }

    void ordinamento_alternaEConfrontaTesto() {
        scrivi_perm(amb->cartella, "a", {"a", "", "9", "02/01/15"});
        scrivi_perm(amb->cartella, "b", {"b", "", "10", "01/02/15"});
        scrivi_perm(amb->cartella, "c", {"c", "", "1", "15/01/14"});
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
        scrivi_perm(amb->cartella, "a", {});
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
        QCOMPARE(amb->cartella.leggi("sest.dat"), QByteArray("8\r\n"));
        m->mnusestine[0]->trigger();
        QCOMPARE(amb->cartella.leggi("sest.dat"), QByteArray("5\r\n"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void sestine_scritturaFallita_segnalata() {
        auto *m = avvia();
        QDir(amb->cartella.cartella()).rename("sest.dat", "sest.old");
        QDir(amb->cartella.cartella()).mkdir("sest.dat");  // a folder in the file's place
        m->mnusestine[1]->trigger();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(prob_sestine(), 8);
    }

    void prob0AllAvvio_diventa5_altriValoriNessunaSpunta() {
        amb->cartella.scrivi("sest.dat", "7\r\n");
        auto *m = avvia();
        QCOMPARE(prob_sestine(), 7);
        QVERIFY(!m->mnusestine[0]->isChecked());
        QVERIFY(!m->mnusestine[1]->isChecked());
    }

    void graficaDelMenu_spuntaSoloQui() {
        auto *m = avvia();
        auto *f = MDIForm1::istanza();
        m->mnuskin[1]->trigger();
        QCOMPARE(f->Skin1.percorso(), amb->cartella.percorso("skin/skin1_9.skn"));
        QCOMPARE(f->Skin2.percorso(), amb->cartella.percorso("skin/skin2_9.skn"));
        QCOMPARE(amb->cartella.leggi("skin/skn.dat"), QByteArray("1\r\n"));
        for (int k = 1; k <= 9; ++k) QCOMPARE(m->mnuskin[k]->isChecked(), k == 1);
        QVERIFY(f->mnuSkin[3]->isChecked());  // the frame's own ticks stay
        QCOMPARE(m->styleSheet(), f->Skin1.foglio());
    }

    void barraApriPermanenza_conMenuNascosto_loMostra() {
        auto *m = avvia();
        m->nascondi();
        MDIForm1::istanza()->Image1_Click(0);
        QVERIFY(m->visibile());
        QVERIFY(m->ListView1->isVisible());
        QVERIFY(m->frameMenuOperationnel->isHidden());  // the operating panel is not left beneath
        QCOMPARE(m->width_twip(), 6950);
        QCOMPARE(m->height_twip(), 3600);
        QVERIFY(!m->cmdperm[4]->isHidden());
    }

    // The toolbar's archive pictures (and the menu's own button): what is on
    // screen afterwards (the frame's backing store) is what the widgets say (a
    // fresh rendering of them).
    void barraArchivio_loSchermoMostraLElenco_data() {
        QTest::addColumn<int>("immagine");
        QTest::newRow("Apri Permanenza") << 0;
        QTest::newRow("Sezione Utility") << 4;
        QTest::newRow("pulsante Sezione Utility del menu") << -1;
    }
    void barraArchivio_loSchermoMostraLElenco() {
        QFETCH(int, immagine);
        scrivi_perm(amb->cartella, "Sanremo", {"Sanremo", "Sanremo", "3", "01/02/15"});
        auto *m = avvia();
        auto *cornice = MDIForm1::istanza();
        QVERIFY(QTest::qWaitForWindowExposed(cornice));
        QTest::mouseClick(immagine < 0 ? static_cast<QWidget *>(m->cmdmenuoprationelle[6])
                                       : cornice->Image1[std::size_t(immagine)],
                          Qt::LeftButton);
        QVERIFY(m->ListView1->isVisible());
        QVERIFY(m->frameMenuOperationnel->isHidden());
        const QRect area(cornice->area->mapTo(cornice, QPoint(0, 0)), cornice->area->size());
        const auto schermo = [&] {
            return cornice->screen()->grabWindow(cornice->winId()).toImage().copy(area).convertToFormat(
                QImage::Format_RGB32);
        };
        const QImage widget = cornice->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(schermo().size(), widget.size());
        // The repaint comes once the events run; a screen held frozen never gets it.
        QTRY_VERIFY2(schermo() == widget, "the screen still shows what was there before the click");
    }

    // Opening from the archive list: the loading notice restarts every 100 spins,
    // the counters and the row archive follow the permanence.
    void apri_daElenco_data() {
        QTest::addColumn<int>("quante");
        QTest::addColumn<QString>("avviso");
        QTest::addColumn<int>("barra");
        QTest::newRow("vuota") << 0 << "" << 0;
        QTest::newRow("99") << 99 << "" << 99;
        QTest::newRow("100") << 100 << "Boules caricate: 100" << 0;
        QTest::newRow("250") << 250 << "Boules caricate: 200" << 50;
    }
    void apri_daElenco() {
        QFETCH(int, quante);
        QFETCH(QString, avviso);
        QFETCH(int, barra);
        scrivi_spin(amb->cartella, "tavolo", quante);
        amb->cartella.scrivi("permanenze/tmpprm.arc", "999,\"vecchia\"\r\n");  // left by an earlier run
        auto *m = avvia();
        QPointer<form_menu> pm(m);
        m->cmdperm_Click(1);
        QVERIFY(m->cmdperm[4]->isEnabled());
        QVERIFY(seleziona(m, "tavolo"));
        QTest::mouseClick(m->cmdperm[4], Qt::LeftButton);
        // The menu has closed itself; until the event loop runs it can still be read.
        QVERIFY(pm);
        QCOMPARE(m->lblavviso->isVisibleTo(m->Frmprg), !avviso.isEmpty());
        if (!avviso.isEmpty()) QCOMPARE(m->lblavviso->text(), avviso);
        QCOMPARE(m->ProgressBar1->maximum(), 100);
        QCOMPARE(m->ProgressBar1->value(), barra);
        QVERIFY(!Finestre::istanza().caricata("form_menu"));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QVERIFY(g->visibile());
        QCOMPARE(g->lblconta->text(), quante ? QString::number(quante) : QString());
        QCOMPARE(g->MSFlexGrid2->property("Tag").toString(), g->lblconta->text());
        QCOMPARE(g->VScroll1->minimum(), 1);
        QCOMPARE(g->VScroll1->maximum(), std::max(quante, 1));
        QCOMPARE(g->MSFlexGrid2->righe(), 1 + std::min(quante, 10));
        QCOMPARE(g->MSFlexGrid1->testo(0, 0), QString::number(g->permanenza().analisi().ritardo(0)));
        const auto righe = leggi_archivio_righe(amb->cartella.percorso("permanenze/tmpprm.arc"));
        QVERIFY(righe);
        QCOMPARE(int(righe->size()), quante);
        if (quante) QCOMPARE(righe->back().progressivo, quante);
        QCOMPARE(g->permanenza().percorso(), amb->cartella.percorso("permanenze/tavolo.prm"));
        auto *f = MDIForm1::istanza();
        QVERIFY(f->Toolbar1->isHidden());
        QVERIFY(f->Picture1->isHidden());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // A double click or Enter on a row opens it, as "Apri" does; in the utility
    // list (no "Apri") they open nothing.
    void apri_doppioClicOInvio_data() {
        QTest::addColumn<bool>("invio");
        QTest::addColumn<bool>("utility");
        QTest::newRow("doppio clic") << false << false;
        QTest::newRow("invio") << true << false;
        QTest::newRow("doppio clic, utility") << false << true;
        QTest::newRow("invio, utility") << true << true;
    }
    void apri_doppioClicOInvio() {
        QFETCH(bool, invio);
        QFETCH(bool, utility);
        scrivi_spin(amb->cartella, "tavolo", 12);
        auto *m = avvia();
        if (utility)
            m->cmdmenuoprationelle_Click(6);
        else
            m->cmdperm_Click(1);
        QVERIFY(seleziona(m, "tavolo"));
        auto *lista = m->ListView1;
        if (invio) {
            QTest::keyClick(lista, Qt::Key_Return);
        } else {
            const QPoint dove = lista->visualItemRect(lista->currentItem()).center();
            // As the window system gives it: press, release, press, double click, release.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, dove);
            QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, dove);
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, dove);
        }
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QCOMPARE(g != nullptr, !utility);
        if (g) QCOMPARE(g->permanenza().conteggio(), 12);
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void apri_senzaSelezione_nulla() {
        scrivi_spin(amb->cartella, "a", 3);
        auto *m = avvia();
        m->cmdperm_Click(1);
        m->cmdperm_Click(4);
        QVERIFY(Finestre::istanza().caricata("form_menu"));
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
    }

    // A row that looks chosen is chosen. Taking the keyboard's focus the list
    // marks no row (nothing is selected): "&Apri" does nothing. A first key
    // marks and selects a row (Down the first, End the last): "&Apri" opens it.
    // A selection taken away (Ctrl and a click) takes the mark with it: "&Apri"
    // does nothing.
    void apri_rigaSegnataESelezionata_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("riga");
        QTest::addColumn<bool>("tolta");
        QTest::newRow("freccia giù") << int(Qt::Key_Down) << 0 << false;
        QTest::newRow("fine") << int(Qt::Key_End) << 1 << false;
        QTest::newRow("selezione tolta") << int(Qt::Key_Down) << 0 << true;
    }
    void apri_rigaSegnataESelezionata() {
        QFETCH(int, tasto);
        QFETCH(int, riga);
        QFETCH(bool, tolta);
        scrivi_spin(amb->cartella, "a", 3);
        scrivi_spin(amb->cartella, "b", 5);
        auto *m = avvia();
        m->cmdperm_Click(1);
        auto *lista = m->ListView1;
        QFocusEvent fuoco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(lista, &fuoco);
        QCOMPARE(lista->currentItem(), nullptr);
        QCOMPARE(lista->selezionata(), nullptr);
        QTest::mouseClick(m->cmdperm[4], Qt::LeftButton);
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
        QTest::keyClick(lista, Qt::Key(tasto));
        QCOMPARE(lista->currentItem(), lista->riga(riga));
        QCOMPARE(lista->selezionata(), lista->riga(riga));
        const QString scelta = lista->riga(riga)->text(0);
        if (tolta) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              lista->visualItemRect(lista->riga(riga)).center());
            QCOMPARE(lista->selezionata(), nullptr);
            QCOMPARE(lista->currentItem(), nullptr);
        }
        QTest::mouseClick(m->cmdperm[4], Qt::LeftButton);
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QCOMPARE(g != nullptr, !tolta);
        if (g) QCOMPARE(g->permanenza().conteggio(), scelta == "a" ? 3 : 5);
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // A damaged permanence is refused with its file and line; nothing opens and
    // the row archive of the last permanence is untouched.
    void apri_fileRovinato_restaInArchivio() {
        amb->cartella.scrivi("permanenze/rotta.prm", "\"rotta\",\"\",\"\",\"\"\r\n1,4\r\n2,40\r\n3,1\r\n");
        amb->cartella.scrivi("permanenze/tmpprm.arc", "1,\"\"\r\n");
        auto *m = avvia();
        m->cmdperm_Click(1);
        QVERIFY(seleziona(m, "rotta"));
        m->cmdperm_Click(4);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.visti[0].testo.contains("rotta.prm") && amb->msg.visti[0].testo.contains("riga 3"),
                 qPrintable(amb->msg.visti[0].testo));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
        QVERIFY(m->visibile());
        QVERIFY(m->ListView1->isVisible());
        QVERIFY(m->Frmprg->isHidden());
        QCOMPARE(amb->cartella.leggi("permanenze/tmpprm.arc"), QByteArray("1,\"\"\r\n"));
        QVERIFY(!MDIForm1::istanza()->Toolbar1->isHidden());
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
