// The operating menu: layout, dispatch, the archive list and its sorting, the
// skin and sixain menus.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QMessageBox>
#include <QMenuBar>
#include <QtTest>
#include <functional>

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "finestre_prova.h"
#include "finti.h"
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

namespace {

void scrivi_perm(const prova::CartellaProva &c, const QString &nome, const IntestazionePerm &h) {
    Permanenza p;
    p.intestazione = h;
    QVERIFY(scrivi_permanenza(c.percorso("permanenze/" + nome + ".prm"), p));
}

void scrivi_spin(const prova::CartellaProva &c, const QString &nome, int quante) {
    Permanenza p;
    p.intestazione = {nome, "Venezia", "2", "01/05/15"};
    for (int i = 1; i <= quante; ++i) p.righe.push_back({i, (i * 11) % 37});
    QVERIFY(scrivi_permanenza(c.percorso("permanenze/" + nome + ".prm"), p));
}

// Selects the row of the archive list that carries `nome`.
bool seleziona(form_menu *m, const QString &nome) {
    for (int i = 0; i < m->ListView1->righe(); ++i)
        if (m->ListView1->testo(i, 0) == nome) {
            m->ListView1->setCurrentItem(m->ListView1->riga(i));
            return true;
        }
    return false;
}

// Records, at every draw, whether Conferma could be pressed meanwhile.
class CasualeSpia final : public Casuale {
public:
    QPushButton *conferma = nullptr;
    QList<bool> abilitata;
    int prossimo = 0;
    int intero(int minimo, int massimo) override {
        abilitata << (conferma && conferma->isEnabled());
        return qBound(minimo, prossimo++ % 37, massimo);
    }
};

QStringList colonna(piattaforma::ListaReport *l, int c) {
    QStringList r;
    for (int i = 0; i < l->righe(); ++i) r << l->testo(i, c);
    return r;
}

}  // namespace

class TestFormMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    form_menu *avvia() {
        MDIForm1::carica()->show();
        return Finestre::istanza().se_aperta<form_menu>();
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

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

    void calendarioEData_tuttoNelRiquadro() {
        auto *m = avvia();
        m->cmdmenuoprationelle_Click(0);
        m->cmdperm_Click(10);
        QCOMPARE(m->TXTDATA->focusPolicy(), Qt::ClickFocus);  // out of the tab order while generating
        m->cmdperm_Click(7);
        QVERIFY(m->MonthView1->isVisible());
        // It leaves the date box and its "..." in sight.
        for (QWidget *w : std::initializer_list<QWidget *>{m->TXTDATA, m->cmdperm[7]})
            QVERIFY(!QRect(w->mapToGlobal(QPoint()), w->size()).intersects(m->MonthView1->frameGeometry()));
        m->MonthView1_DateClick(QDate(2015, 3, 7));
        QVERIFY(m->MonthView1->isHidden());
        QCOMPARE(m->TXTDATA->text(), QString("07/03/15"));
        m->cmdperm_Click(6);  // back to the permanence menu
        m->cmdperm_Click(0);
        QCOMPARE(m->TXTDATA->focusPolicy(), Qt::StrongFocus);
        // Esc closes the calendar and leaves the date as it was.
        const QString data = m->TXTDATA->text();
        m->cmdperm_Click(7);
        QVERIFY(m->MonthView1->isVisible());
        QCOMPARE(m->MonthView1->selectedDate().toString("dd/MM/yy"), data);
        auto *giorni = m->MonthView1->findChild<QAbstractItemView *>();
        QVERIFY(giorni);
        QTest::keyClick(giorni, Qt::Key_Escape);
        QVERIFY(m->MonthView1->isHidden());
        QCOMPARE(m->TXTDATA->text(), data);
        // It opens on the date in the box, not on the last one shown; on today
        // when the box holds no date.
        m->TXTDATA->setText("24/12/98");
        m->cmdperm_Click(7);
        QCOMPARE(m->MonthView1->selectedDate(), QDate(1998, 12, 24));
        QCOMPARE(m->MonthView1->yearShown(), 1998);
        QTest::keyClick(giorni, Qt::Key_Escape);
        m->TXTDATA->setText("domani");
        m->cmdperm_Click(7);
        QCOMPARE(m->MonthView1->selectedDate(), orologio().adesso().date());
        QTest::keyClick(giorni, Qt::Key_Escape);
        // Enter on a day takes it, as a click does.
        m->cmdperm_Click(7);
        m->MonthView1->setSelectedDate(QDate(2015, 4, 9));
        QTest::keyClick(giorni, Qt::Key_Return);
        QVERIFY(m->MonthView1->isHidden());
        QCOMPARE(m->TXTDATA->text(), QString("09/04/15"));
        // A click takes the day at once and keeps the calendar up for the
        // second click of a double click, which must not reach the panel under it.
        m->cmdperm_Click(7);
        const QModelIndex giorno = giorni->indexAt(giorni->viewport()->rect().center());
        QTest::mouseClick(giorni->viewport(), Qt::LeftButton, {}, giorni->visualRect(giorno).center());
        QVERIFY(m->TXTDATA->text() != QString("09/04/15"));
        QVERIFY(m->MonthView1->isVisible());
        QTRY_VERIFY(m->MonthView1->isHidden());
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
        QTest::qWait(50);
        QTest::mouseClick(immagine < 0 ? static_cast<QWidget *>(m->cmdmenuoprationelle[6])
                                       : cornice->Image1[std::size_t(immagine)],
                          Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(m->ListView1->isVisible());
        QVERIFY(m->frameMenuOperationnel->isHidden());
        const QRect area(cornice->area->mapTo(cornice, QPoint(0, 0)), cornice->area->size());
        const QImage schermo = cornice->screen()->grabWindow(cornice->winId()).toImage().copy(area)
                                   .convertToFormat(QImage::Format_RGB32);
        const QImage widget = cornice->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(schermo.size(), widget.size());
        QVERIFY2(schermo == widget, "the screen still shows what was there before the click");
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

    void nuova_fileEsattoEPassaggio() {
        auto *m = avvia();
        m->cmdperm_Click(0);
        m->cmdperm_Click(8);  // Annulla: every field empty, the date too
        QTest::keyClicks(m->txtperm, "abc");
        m->cmdperm_Click(5);
        QVERIFY(amb->msg.visti.isEmpty());
        QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
        QVERIFY(amb->cartella.esiste("permanenze/tmpprm.arc"));
        QCOMPARE(amb->cartella.leggi("permanenze/tmpprm.arc"), QByteArray());
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QVERIFY(g->visibile());
        QCOMPARE(g->lblParametri[0]->text(), QString("abc"));
        QCOMPARE(g->lblconta->text(), QString());
        QCOMPARE(g->MSFlexGrid2->property("Tag").toString(), QString());
        QCOMPARE(g->VScroll1->maximum(), 1);
        QCOMPARE(g->MSFlexGrid2->righe(), 1);
        // A new permanence shows an empty summary until its first spin.
        for (int c = 0; c < 25; ++c) QCOMPARE(g->MSFlexGrid1->testo(0, c), QString());
        QVERIFY(MDIForm1::istanza()->Toolbar1->isHidden());
        QTRY_VERIFY(!Finestre::istanza().caricata("form_menu"));
        // The first spin is number 1.
        QTest::keyClicks(g->txtserie[0], "7");
        QTest::keyClick(g->txtserie[0], Qt::Key_Return);
        QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n1,7\r\n"));
        QCOMPARE(g->lblconta->text(), QString("1"));
    }

    void nuova_dataDiOggiECampi() {
        OrologioFinto orologio;
        Installa guardia(&orologio);
        auto *m = avvia();
        m->cmdperm_Click(0);
        QCOMPARE(m->TXTDATA->text(), QString("07/03/15"));
        m->txtperm->setText("Roulette1");
        m->TXTCASINO->setText(QString::fromUtf8("Casinò"));
        m->TXTTAVOLO->setText("12");
        m->cmdperm_Click(5);
        QCOMPARE(amb->cartella.leggi("permanenze/Roulette1.prm"),
                 QByteArray("\"Roulette1\",\"Casin\xf2\",\"12\",\"07/03/15\"\r\n"));
    }

    void nuova_nomeVuoto_messaggio() {
        auto *m = avvia();
        m->cmdperm_Click(0);
        m->txtperm->clear();
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString("Inserire il nome da dare alla Permanenza."));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva 2015"));
        QVERIFY(QDir(amb->cartella.percorso("permanenze")).entryList(QDir::Files).isEmpty());
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
    }

    // An existing name is never replaced silently: only Yes replaces it.
    void nuova_nomeEsistente_chiede_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("No") << false;
        QTest::newRow("Sì") << true;
    }
    void nuova_nomeEsistente_chiede() {
        QFETCH(bool, si);
        scrivi_spin(amb->cartella, "abc", 30);
        const QByteArray prima = amb->cartella.leggi("permanenze/abc.prm");
        auto *m = avvia();
        m->cmdperm_Click(0);
        m->cmdperm_Click(8);
        m->txtperm->setText("abc");
        amb->msg.prossima(si);
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.visti[0].domanda);
        QCOMPARE(amb->msg.visti[0].testo, QString::fromUtf8("Una permanenza con questo nome già esite. Sovrascrivere?"));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QCOMPARE(amb->msg.visti[0].predefinita, Messaggi::Predefinita::No);
        if (si) {
            QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
            QVERIFY(Finestre::istanza().caricata("form_gruppi"));
        } else {
            QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), prima);
            QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
            QVERIFY(m->frmperm3->isVisible());
        }
    }

    // Enter on the real question never replaces or deletes a permanence: new
    // and generated ones, and every overwrite or delete question of the utilities.
    void nomeEsistente_invioSullaDomandaVera_tieneIlFile_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("domanda");
        const QString esiste = QString::fromUtf8("Una permanenza con questo nome già esite. Sovrascrivere?");
        QTest::newRow("nuova") << 0 << esiste;
        QTest::newRow("generata") << 10 << esiste;
        QTest::newRow("duplica") << 100 << esiste;
        QTest::newRow("rinomina") << 101 << esiste;
        QTest::newRow("modifica") << 102 << esiste;
        QTest::newRow("elimina") << 103 << "Eliminare la permanenza abc?";
        QTest::newRow("elimina tutte") << 104 << QString::fromUtf8("Questa operazione eliminerà tutte le permanenze in memoria. Confermi?");
        QTest::newRow("accorpa") << 105 << esiste;
        QTest::newRow("esporta") << 106 << QString::fromUtf8("Esiste già un sistema con questo nome.Sovrascrivere?");
        QTest::newRow("importa") << 107 << QString::fromUtf8("Una permanenza con lo stesso nome è già presente in archivio. Sovrascrivere?");
    }
    void nomeEsistente_invioSullaDomandaVera_tieneIlFile() {
        QFETCH(int, modo);
        QFETCH(QString, domanda);
        scrivi_spin(amb->cartella, "abc", 30);
        scrivi_spin(amb->cartella, "xyz", 3);
        const QByteArray prima = amb->cartella.leggi("permanenze/abc.prm");
        const QByteArray prima_xyz = amb->cartella.leggi("permanenze/xyz.prm");
        // Another folder with its own abc, for export and import.
        QVERIFY(QDir().mkpath(amb->cartella.percorso("fuori")));
        QVERIFY(amb->cartella.scrivi("fuori/abc.prm", "\"abc\",\"Altrove\",\"\",\"\"\r\n1,5\r\n"));
        const QByteArray prima_fuori = amb->cartella.leggi("fuori/abc.prm");
        SceltaFinta scelta;
        scelta.risposta = amb->cartella.percorso("fuori");
        imposta(&scelta);
        auto *m = avvia();
        std::function<void()> azione;
        if (modo < 100) {
            m->cmdperm_Click(modo);
            m->txtperm->setText("abc");
            if (modo == 10) m->txtnboules->setText("5");
            azione = [m] { m->cmdperm_Click(5); };
        } else {
            m->cmdmenuoprationelle_Click(6);
            if (modo == 107) m->mnimporta->trigger();  // the list of the other folder
            QVERIFY(seleziona(m, modo >= 103 && modo != 105 ? "abc" : "xyz"));
            switch (modo) {
            case 100:
            case 101:
                (modo == 100 ? m->mnuduplica : m->mnuRinomina)->trigger();
                m->txtduplica->setText("abc");
                azione = [m] { m->cmdduplica_Click(0); };
                break;
            case 102:
                m->mnumodifica->trigger();
                m->txtmodifica[0]->setText("abc");
                azione = [m] { m->cmdmodifica_Click(1); };
                break;
            case 103: azione = [m] { m->mnuelimina->trigger(); }; break;
            case 104: azione = [m] { m->mnueliminatutte->trigger(); }; break;
            case 105:
                m->mnuaccorpamento->trigger();
                m->cmdacc_Click(1);
                m->txtacc->setText("abc");
                azione = [m] { m->cmdacc_Click(4); };
                break;
            case 106: azione = [m] { m->mnuinvia->trigger(); }; break;
            case 107: azione = [m] { m->cmdperm_Click(4); }; break;
            }
        }
        imposta(static_cast<Messaggi *>(nullptr));  // the real box
        QString testo = QStringLiteral("<nessun box>");
        // Every 10 ms until the action is over: Enter on each box that opens
        // (some actions let events run before they ask), the first one's text kept.
        QTimer sonda;
        sonda.setInterval(10);
        connect(&sonda, &QTimer::timeout, [&] {
            if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); mb && mb->isVisible()) {
                if (testo == QStringLiteral("<nessun box>")) testo = mb->text();
                QTest::keyClick(mb, Qt::Key_Return);
            }
        });
        sonda.start();
        azione();
        sonda.stop();
        imposta(&amb->msg);
        imposta(static_cast<SceltaCartella *>(nullptr));
        QCOMPARE(testo, domanda);
        QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), prima);
        QCOMPARE(amb->cartella.leggi("permanenze/xyz.prm"), prima_xyz);
        QCOMPARE(amb->cartella.leggi("fuori/abc.prm"), prima_fuori);
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
    }

    void nuova_fileNonCreabile_nienteConsegnato() {
        auto *m = avvia();
        QVERIFY(QDir(amb->cartella.percorso("permanenze")).removeRecursively());
        m->cmdperm_Click(0);
        m->txtperm->setText("abc");
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.visti[0].testo.contains("abc.prm"), qPrintable(amb->msg.visti[0].testo));
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
        QVERIFY(m->visibile());
    }

    void genera_oltre20000_messaggio_data() {
        QTest::addColumn<QString>("quante");
        QTest::newRow("20001") << "20001";
        QTest::newRow("enorme") << "99999999999999999999";
    }
    void genera_oltre20000_messaggio() {
        QFETCH(QString, quante);
        auto *m = avvia();
        m->cmdperm_Click(10);
        QCOMPARE(m->txtnboules->text(), QString("1000"));
        m->txtperm->setText("gen");
        m->txtnboules->setText(quante);
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString("Massimo 20000 Spin!"));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QCOMPARE(m->txtnboules->selectedText(), quante);
        QVERIFY(!amb->cartella.esiste("permanenze/gen.prm"));
    }

    void genera_campiVuoti_messaggi_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("quante");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("senza nome") << "" << "10" << "Inserire il nome da dare alla Permanenza.";
        QTest::newRow("senza numero") << "gen" << "" << "Inserire il numero di boules da generare.";
    }
    void genera_campiVuoti_messaggi() {
        QFETCH(QString, nome);
        QFETCH(QString, quante);
        QFETCH(QString, messaggio);
        auto *m = avvia();
        m->cmdperm_Click(10);
        m->txtperm->setText(nome);
        m->txtnboules->setText(quante);
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, messaggio);
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva 2015"));
        QVERIFY(QDir(amb->cartella.percorso("permanenze")).entryList({"*.prm"}, QDir::Files).isEmpty());
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
    }

    // N spins numbered 1..N from the random source, then opened; the panel cannot
    // start a second generation while one runs.
    void genera_scriveEApre() {
        CasualeSpia spia;
        Installa guardia(&spia);
        auto *m = avvia();
        m->cmdperm_Click(10);
        m->txtperm->setText("gen");
        m->txtnboules->setText("250");
        spia.conferma = m->cmdperm[5];
        QPointer<form_menu> pm(m);
        m->cmdperm_Click(5);
        QVERIFY(amb->msg.visti.isEmpty());
        QCOMPARE(spia.abilitata.size(), 250);
        QVERIFY(!spia.abilitata.contains(true));
        const auto p = leggi_permanenza(amb->cartella.percorso("permanenze/gen.prm"));
        QVERIFY(p);
        QCOMPARE(int(p->righe.size()), 250);
        for (int i = 0; i < 250; ++i) QCOMPARE(p->righe[std::size_t(i)], (RigaBoule{i + 1, i % 37}));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QCOMPARE(g->lblconta->text(), QString("250"));
        // The loading kept the panel where the generation showed it.
        QVERIFY(pm);
        QCOMPARE(m->Frmprg->pos(), QPoint(px(250), px(2175)));
        QCOMPARE(m->lblavviso->text(), QString("Boules caricate: 200"));
    }

    void genera_zero_soloIntestazione() {
        auto *m = avvia();
        m->cmdperm_Click(10);
        m->cmdperm_Click(8);
        m->txtperm->setText("vuota");
        m->txtnboules->setText("0");
        m->cmdperm_Click(5);
        QCOMPARE(amb->cartella.leggi("permanenze/vuota.prm"), QByteArray("\"vuota\",\"\",\"\",\"\"\r\n"));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QCOMPARE(g->lblconta->text(), QString());
    }

    void genera_indietro_nuova_creaVuota() {
        auto *m = avvia();
        m->cmdperm_Click(10);
        QVERIFY(m->frm_cas->isVisible());
        m->cmdperm_Click(6);
        m->cmdperm_Click(0);
        QVERIFY(m->frm_cas->isHidden());
        m->txtperm->setText("dopo");
        m->cmdperm_Click(5);
        const auto p = leggi_permanenza(amb->cartella.percorso("permanenze/dopo.prm"));
        QVERIFY(p);
        QVERIFY(p->righe.empty());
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
