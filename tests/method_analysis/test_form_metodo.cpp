// Method analysis driven offscreen as a user does: opening from the menu and the
// toolbar, the chooser, the four back-tests with their page, list and totals,
// paging, the commands taken away during a run, an unreadable file, the
// progression editor, the colours under the skins, and the way out.
#include <QtTest>

#include "ambiente_finestre.h"
#include "boule_reali.h"
#include "cartella_prova.h"
#include "disegno.h"
#include "figure_metodo.h"
#include "file_prova.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_menu.h"
#include "form_metodo.h"
#include "form_progressione.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "pdf_prova.h"
#include "lista_prova.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "stampa_prova.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

using prova::kFigura;
using prova::kInnesco;

// Builds a permanence from the given spins through prova::permanenza_numerata, with a header of
// name, casino, "1" and date. The defaults give every chooser row the casino "Sanremo", which
// apertura_dalMenu reads back from column 1.
Permanenza permanenza(const QList<int> &numeri, const QString &nome, const QString &casino = "Sanremo",
                      const QString &data = "07/03/15") {
    return prova::permanenza_numerata(numeri, {nome, casino, "1", data});
}

// `quante` spins that begin with the figure and a lost series, then cycle.
QList<int> lunga(int quante) {
    // Starts with kFigura and six more spins, so every permanence from here shares the same
    // opening.
    QList<int> b = kFigura + QList<int>{14, 16, 13, 18, 15, 17};
    // Fills the rest with (i*7+3)%37: i = 0..5 gives 3, 10, 17, 24, 31, 1. Because 7 and 37 share
    // no factor, every 37 steps cycle through all of 0..36, zero included.
    for (int i = 0; b.size() < quante; ++i) b << (i * 7 + 3) % 37;
    // Trims the list when the fixed opening is already longer than `quante`, since the loop above
    // then adds nothing.
    return b.mid(0, quante);
}

// Reads row r of the grid, one string per column, so a whole row can be compared in one QCOMPARE.
QStringList riga(Griglia *g, int r) {
    QStringList v;
    for (int c = 0; c < g->colonne(); ++c) v << g->testo(r, c);
    return v;
}

// Reads column c of every row of the list, top to bottom, so both order and content are checked.
QStringList colonna(ListaReport *l, int c) {
    QStringList v;
    for (int i = 0; i < l->righe(); ++i) v << l->testo(i, c);
    return v;
}

// Makes the first row whose column 0 equals `nome` the current item. It returns false when no row
// matches, and every caller wraps it in QVERIFY.
bool seleziona(ListaReport *l, const QString &nome) {
    for (int i = 0; i < l->righe(); ++i)
        if (l->testo(i, 0) == nome) {
            l->setCurrentItem(l->riga(i));
            return true;
        }
    return false;
}

// `quante` spins without a zero: every spin text of red/black ends in " R." or " N.".
QList<int> senza_zeri(int quante) {
    QList<int> b = kFigura + QList<int>{14, 16, 13, 18, 15, 17};
    // 1 + (i*7+3)%36 stays within 1..36, so no zero follows the opening: i = 0 gives 4, i = 1
    // gives 11.
    for (int i = 0; b.size() < quante; ++i) b << 1 + (i * 7 + 3) % 36;
    return b.mid(0, quante);
}

// The colour painted at a point of a widget (panels under a skin included).
QColor colore_a(QWidget *w, QPoint p) { return w->grab().toImage().pixelColor(p); }

}  // namespace

// Each slot runs on a fresh prova::AmbienteFinestre made in init() and destroyed in cleanup(). The
// helpers below build a permanence file in that environment's folder, open the window from the
// menu, and drive it through its widgets.
class TestFormMetodo : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // Writes the file as permanenze/<name>.prm, the name the chooser lists. A failed QVERIFY here
    // returns only from this helper, but the failure is still recorded.
    void scrivi(const Permanenza &p) {
        QVERIFY(scrivi_permanenza(amb->cartella.percorso("permanenze/" + p.intestazione.nome + ".prm"), p));
    }

    // The window opened from the operating menu.
    form_metodo *apri() {
        // The main frame has to be loaded and shown before the operating menu exists to be
        // clicked.
        MDIForm1::carica()->show();
        auto *menu = Finestre::istanza().get<form_menu>();
        // Button 5 of the menu opens the method window; apertura_dallaBarra checks the toolbar
        // route to the same window.
        QTest::mouseClick(menu->cmdmenuoprationelle[5], Qt::LeftButton);
        // Gives null when the window did not open, so callers can fail on QVERIFY(m) before using
        // it.
        return Finestre::istanza().se_aperta<form_metodo>();
    }

    // Chooses a permanence in the chooser as the user does: open, select, Enter.
    static void scegli(form_metodo *m, const QString &nome) {
        // Clicking Label4 opens the chooser panel Frame1; the list inside it is ListView1[1].
        QTest::mouseClick(m->Label4, Qt::LeftButton);
        QVERIFY(m->Frame1->isVisible());
        QVERIFY(seleziona(m->ListView1[1], nome));
        // Return chooses the current row, which seleziona has just set.
        QTest::keyClick(m->ListView1[1], Qt::Key_Return);
    }

    // Opens the window, chooses the permanence and runs a method button.
    form_metodo *analizza(const Permanenza &p, QPushButton *form_metodo::*bottone) {
        scrivi(p);
        auto *m = apri();
        // Stops before scegli when the window did not open, so that null is never dereferenced.
        if (!m) return nullptr;
        scegli(m, p.intestazione.nome);
        QTest::mouseClick(m->*bottone, Qt::LeftButton);
        return m;
    }

private slots:
    // The Italian locale makes decimals print with a comma, as in "100,00" read in
    // rossoNero_paginaListaETotali.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // A new environment per test, so files, windows and messages from one test never reach the
    // next.
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    // Two permanences on disk so the chooser has more than one row to list and order.
    void apertura_dalMenu() {
        scrivi(permanenza(kFigura, "Alfa"));
        scrivi(permanenza(kFigura, "Beta"));
        auto *m = apri();
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QStringLiteral("Metodi di Gioco"));
        QCOMPARE(m->width(), px(11150));
        QCOMPARE(m->height(), px(7730));
        // The menu and the frame's two bars make way.
        QVERIFY(!Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(MDIForm1::istanza()->Toolbar1->isHidden());
        QVERIFY(MDIForm1::istanza()->Picture1->isHidden());
        // Waiting for a permanence: the chooser blinks, nothing else is shown.
        // The focus inside the window, so that its access keys work.
        QCOMPARE(m->focusWidget(), m->Command6);
        // Calling Timer1_Timer directly switches the colour one step without waiting 500 ms. Each
        // tick swaps between the two values, so two ticks return to the first.
        QVERIFY(m->Timer1.isActive());
        QCOMPARE(m->Timer1.interval(), 500);
        QCOMPARE(m->colore_frame3(), 0xF2D7D2u);
        m->Timer1_Timer();
        QCOMPARE(m->colore_frame3(), 0x00FFFFu);
        m->Timer1_Timer();
        QCOMPARE(m->colore_frame3(), 0xF2D7D2u);
        QVERIFY(m->lblnome->text().isEmpty());
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo di Gioco"));
        // A single row is the header alone: no results are loaded yet.
        QCOMPARE(m->MSFlexGrid1->righe(), 1);
        QCOMPARE(riga(m->MSFlexGrid1, 0), QStringList({"Boules", "Progr.", "Modalità", "Sequenza Gioco"}));
        for (QLabel *l : {m->lbltot, m->lblserie, m->lblvinti[0], m->lblesp}) QVERIFY(l->text().isEmpty());
        QCOMPARE(colonna(m->ListView1[1], 0), QStringList({"Alfa", "Beta"}));
        QCOMPARE(m->ListView1[1]->testo(0, 1), QStringLiteral("Sanremo"));
        // The wins list: two hidden keys, then three columns to read.
        const int larghezze[5] = {0, 0, 1500, 1500, 1700};
        // Widths of 0 hide columns 0 and 1; rossoNero_paginaListaETotali still reads their keys
        // through testo().
        for (int c = 0; c < 5; ++c) QCOMPARE(m->ListView1[0]->larghezza(c), larghezze[c]);
        QCOMPARE(m->ListView1[0]->headerItem()->text(2), QStringLiteral("Esiti Vincenti"));
        // Without a permanence the method buttons do nothing.
        for (QPushButton *b : {m->Command6, m->Command7, m->Command8, m->Command2}) {
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(m->MSFlexGrid1->righe(), 1);
        }
        QVERIFY(!m->risultati());
        // Texts of the buttons, as the user reads them.
        QCOMPARE(m->Command2->text(), QStringLiteral("&4 Applicazione"));
        QCOMPARE(m->findChild<QLabel *>("Label3_3")->text(), QStringLiteral("   Metodo della Sestina"));
        QCOMPARE(m->Cmd_esci->text(), QStringLiteral("&Esci"));
        // The window's own defaults for missing progression files.
        QCOMPARE(amb->cartella.leggi("permanenze/prg.dat"), QByteArray("1,2,4,8,16,32\r\n"));
        QCOMPARE(amb->cartella.leggi("permanenze/prg2.dat"),
                 QByteArray("12,12,18,24,30,36,42,48,60,72,84,102,120,150,180\r\n"));
        QCOMPARE(m->progressioni.incremento, (Progressione{1, 1, 1, 1, 1, 1}));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // Toolbar image 3 opens the same window as menu button 5 and also hides the toolbar.
    void apertura_dallaBarra() {
        auto *f = MDIForm1::carica();
        f->show();
        QVERIFY(f->Image1[3]->isEnabled());
        f->Image1_Click(3);
        auto *m = Finestre::istanza().se_aperta<form_metodo>();
        QVERIFY(m);
        QVERIFY(m->visibile());
        QVERIFY(f->Toolbar1->isHidden());
    }

    void scelta_escChiudeEnterSceglie() {
        scrivi(permanenza(kFigura, "Alfa"));
        auto *m = apri();
        // A click inside Frame3, at (3, 3), opens the chooser just as Label4 does.
        QTest::mouseClick(m->Frame3, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(m->Frame1->isVisible());
        // Escape closes the chooser without choosing. Focus goes back to Command6, and the
        // blinking goes on because nothing was chosen.
        QTest::keyClick(m->ListView1[1], Qt::Key_Escape);
        QVERIFY(m->Frame1->isHidden());
        QCOMPARE(m->focusWidget(), m->Command6);
        QVERIFY(m->lblnome->text().isEmpty());
        QVERIFY(m->Timer1.isActive());
        // Enter with no row selected or current leaves the chooser open and nothing chosen.
        m->Frame3_Click();
        // Clearing both the current item and the selection leaves Return with no row to take.
        m->ListView1[1]->setCurrentItem(nullptr);
        m->ListView1[1]->clearSelection();
        QTest::keyClick(m->ListView1[1], Qt::Key_Return);
        QVERIFY(m->Frame1->isVisible());
        QVERIFY(m->lblnome->text().isEmpty());
        QVERIFY(seleziona(m->ListView1[1], "Alfa"));
        QTest::keyClick(m->ListView1[1], Qt::Key_Return);
        QVERIFY(m->Frame1->isHidden());
        QCOMPARE(m->lblnome->text(), QStringLiteral("Alfa"));
        // Choosing a permanence stops the blinking and leaves Frame3 on its first colour.
        QVERIFY(!m->Timer1.isActive());
        QCOMPARE(m->colore_frame3(), 0xF2D7D2u);
    }

    // The chooser shows whole rows and its columns without a horizontal scroll
    // bar, inside its panel, under a light and a dark skin.
    void scelta_righeIntereSenzaBarraOrizzontale_data() {
        // The skin number is passed to mnuskin_Click: 3 for the light case, 6 for the dark one.
        QTest::addColumn<int>("skin");
        QTest::newRow("chiara") << 3;
        QTest::newRow("scura") << 6;
    }
    void scelta_righeIntereSenzaBarraOrizzontale() {
        QFETCH(int, skin);
        // Eight permanences give the chooser enough rows to test whole rows inside the panel.
        for (int i = 0; i < 8; ++i) scrivi(permanenza(kFigura, QStringLiteral("perm%1").arg(i)));
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *m = apri();
        QVERIFY(m);
        m->Frame3_Click();
        QVERIFY(prova::righe_intere(m->ListView1[1], m->Frame1));
    }

    void scelta_ordinamentoPerColonna() {
        scrivi(permanenza(kFigura, "Alfa", "Venezia", "02/01/15"));
        scrivi(permanenza(kFigura, "Beta", "Campione", "01/02/15"));
        scrivi(permanenza(kFigura, "Gamma", "Sanremo", "03/12/14"));
        auto *m = apri();
        auto *l = m->ListView1[1];
        // ListView1_ColumnClick counts from 1: 2 orders the list's column 1 (casino) and 3 orders
        // column 2 (date).
        m->ListView1_ColumnClick(2);
        QCOMPARE(colonna(l, 1), QStringList({"Campione", "Sanremo", "Venezia"}));
        // A second click on the same column reverses the order; the third click restores ascending
        // order.
        m->ListView1_ColumnClick(2);
        QCOMPARE(colonna(l, 1), QStringList({"Venezia", "Sanremo", "Campione"}));
        m->ListView1_ColumnClick(2);
        QCOMPARE(colonna(l, 1), QStringList({"Campione", "Sanremo", "Venezia"}));
        // Dates sort as text, by day first.
        m->ListView1_ColumnClick(3);
        // As strings, "01/02/15" < "02/01/15" < "03/12/14", although read day first "03/12/14" is
        // the earliest date.
        QCOMPARE(colonna(l, 2), QStringList({"01/02/15", "02/01/15", "03/12/14"}));
    }

    void rossoNero_paginaListaETotali() {
        // 12 spins of kFigura, six more and a zero make the 19 read back from lbltot.
        auto *m = analizza(permanenza(kFigura + QList<int>{14, 16, 13, 18, 15, 17, 0}, "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Rosso/Nero"));
        QCOMPARE(m->lbltot->text(), QStringLiteral("19"));
        QCOMPARE(m->lblserie->text(), QStringLiteral("1"));
        // The spins that ended the series are the next figure: Gioco2 loses
        // its first coup to the zero and is still open at the end.
        QCOMPARE(m->lblvinti[0]->text(), QStringLiteral("-64"));
        QCOMPARE(m->lblesp->text(), QStringLiteral("-63"));
        QCOMPARE(m->ListView1[0]->righe(), 1);
        QCOMPARE(riga(m->MSFlexGrid1, 0), QStringList({"Boules", "Progr.", "Modalità", "Sequenza Gioco"}));
        QStringList esito;
        for (int c = 0; c < 5; ++c) esito << m->ListView1[0]->testo(0, c);
        // Columns 0 and 1 are the hidden keys; the visible three are read as the user sees them,
        // with the comma from the Italian locale.
        QCOMPARE(esito, QStringList({"000012", "000001", "Negativi", "1", "100,00"}));
        // One page of 22 rows: the 19 spins, then blank rows.
        QCOMPARE(m->MSFlexGrid1->righe(), 23);
        QCOMPARE(riga(m->MSFlexGrid1, 1), QStringList({"1 R.", "", "", ""}));
        // Row 13 is the first spin after the 12 of kFigura, where Gioco1 lays its first stake.
        QCOMPARE(riga(m->MSFlexGrid1, 13), QStringList({"14 R.", "-1", "Gioco1 - 1° colpo", "Nero"}));
        QCOMPARE(riga(m->MSFlexGrid1, 18), QStringList({"17 N.", "-63", "Gioco1 concluso", "Rosso"}));
        QCOMPARE(riga(m->MSFlexGrid1, 19), QStringList({"0", "-1", "Gioco2 - 1° colpo", "Nero"}));
        QCOMPARE(riga(m->MSFlexGrid1, 20), QStringList({"", "", "", ""}));
        // The spin column's colours.
        QCOMPARE(m->MSFlexGrid1->colore_testo(1, 0), 0x0000FFu);   // 1 red
        QCOMPARE(m->MSFlexGrid1->colore_testo(3, 0), 0x000000u);   // 2 black
        QCOMPARE(m->MSFlexGrid1->colore_testo(19, 0), 0x00C000u);  // 0 green
        // All 19 spins fit on one page, so the scroll bar has only position 1.
        QCOMPARE(m->VScroll1->minimum(), 1);
        QCOMPARE(m->VScroll1->maximum(), 1);
        QVERIFY(m->Cmd_esci->isVisible());
        // Frame8 (the progress panel) and the progress bar are shown only during a run, as
        // duranteLAnalisi_comandiTolti checks.
        QVERIFY(m->Frame8->isHidden());
        QVERIFY(m->ProgressBar1->isHidden());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void sestine_serieVintaAlPrimoColpo() {
        // The spin after kInnesco() lands on row 22, the last row of the first page.
        auto *m = analizza(permanenza(kInnesco() + QList<int>{15}, "Beta"), &form_metodo::Command2);
        QVERIFY(m);
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Sestine"));
        // The sestina method shows the numbers played in the sequence column, not a colour.
        QCOMPARE(riga(m->MSFlexGrid1, 22), QStringList({"15", "+60", "Gioco1 sfaldato", "2,4,15,19,21,32"}));
        QCOMPARE(riga(m->MSFlexGrid1, 1), QStringList({"2", "", "", ""}));
        QCOMPARE(m->MSFlexGrid1->colore_testo(2, 0), 0x000000u);  // 6 black
        QCOMPARE(m->lblesp->text(), QStringLiteral("12"));
        QCOMPARE(m->lblvinti[0]->text(), QStringLiteral("60"));
        QCOMPARE(m->ListView1[0]->testo(0, 2), QStringLiteral("1° Colpo"));
    }

    void paginazione_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("massimo");
        // Up to 22 spins fit on one page, so the maximum stays 1. With 100 spins the last page
        // starts at spin 100 - 22 + 1 = 79.
        QTest::newRow("10 spins") << 10 << 1;
        QTest::newRow("21 spins") << 21 << 1;
        QTest::newRow("22 spins") << 22 << 1;
        QTest::newRow("100 spins") << 100 << 79;
    }

    void paginazione() {
        QFETCH(int, n);
        QFETCH(int, massimo);
        const QList<int> boule = lunga(n);
        auto *m = analizza(permanenza(boule, "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QCOMPARE(m->VScroll1->minimum(), 1);
        QCOMPARE(m->VScroll1->maximum(), massimo);
        QCOMPARE(m->VScroll1->value(), 1);
        // The wheel over the grid pages it as the scroll bar does.
        auto *vista = m->MSFlexGrid1->viewport();
        const QPoint dove = vista->rect().center();
        // A delta of -120 is one notch of the wheel towards the bottom.
        QWheelEvent giu(dove, vista->mapToGlobal(dove), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(vista, &giu);
        // One notch moves wheelScrollLines() rows, capped at the last page: 1 + 3 = 4 when the
        // setting is 3.
        QCOMPARE(m->VScroll1->value(), std::min(massimo, 1 + QApplication::wheelScrollLines()));
        // The scroll bar's value is the 1-based index of the first result row shown, so row 1
        // shows righe[value - 1].
        QCOMPARE(m->MSFlexGrid1->testo(1, 0), m->risultati()->righe[std::size_t(m->VScroll1->value() - 1)].boules);
        m->VScroll1->setValue(massimo);
        // The last page ends with the last spin; rows past it stay blank.
        const int ultima = std::min(n, 22);
        QCOMPARE(m->MSFlexGrid1->testo(ultima, 0), m->risultati()->righe.back().boules);
        QCOMPARE(m->MSFlexGrid1->testo(1, 0), m->risultati()->righe[std::size_t(massimo - 1)].boules);
        for (int r = ultima + 1; r <= 22; ++r) QCOMPARE(riga(m->MSFlexGrid1, r), QStringList({"", "", "", ""}));
    }

    // The tabulation pages from the keys: Tab reaches the grid (one stop, the
    // scroll bar none of its own), which shows its focus ring; Down and Up move
    // a row, Page Down and Page Up a page, End and Home to the last and the
    // first page, as the scroll bar does; the rows shown follow.
    void tabulato_sfogliatoDaiTasti() {
        auto *m = analizza(permanenza(lunga(100), "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        auto *cornice = MDIForm1::istanza();
        // The frame must really be active, or Tab and focus events would not move focus between
        // widgets.
        cornice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cornice));
        m->Command6->setFocus();
        QTRY_VERIFY(m->Command6->hasFocus());
        auto *g = m->MSFlexGrid1;
        QSet<QWidget *> fermate;
        // Tabs at most 12 times; each widget reached is recorded so the scroll bar can be shown
        // never to take focus.
        for (int i = 0; i < 12 && !g->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            fermate << QApplication::focusWidget();
        }
        QVERIFY(g->hasFocus());
        QVERIFY(!fermate.contains(m->VScroll1));
        // Pixel (0, 0) of the viewport is black only while the focus ring is drawn.
        QCOMPARE(g->viewport()->grab().toImage().pixelColor(0, 0), QColor(Qt::black));  // the ring
        const struct {
            Qt::Key tasto;
            int pagina;
        } passi[] = {{Qt::Key_Down, 2},  {Qt::Key_Down, 3},     {Qt::Key_Up, 2},  {Qt::Key_PageDown, 24},
                     {Qt::Key_PageDown, 46}, {Qt::Key_End, 79}, {Qt::Key_Down, 79}, {Qt::Key_PageUp, 57},
                     {Qt::Key_Home, 1},  {Qt::Key_Up, 1},       {Qt::Key_PageUp, 1}};
        for (const auto &p : passi) {
            QTest::keyClick(g, p.tasto);
            QVERIFY(g->hasFocus());
            QCOMPARE(m->VScroll1->value(), p.pagina);
            // Row 1 shows righe[page - 1] and row 22 shows righe[page + 20]; at page 79 that is
            // righe[99], the last of 100.
            QCOMPARE(riga(g, 1).first(), m->risultati()->righe[std::size_t(p.pagina - 1)].boules.trimmed());
            QCOMPARE(riga(g, 22).first(), m->risultati()->righe[std::size_t(p.pagina + 20)].boules.trimmed());
        }
        // Tab goes on to the next control.
        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY(!g->hasFocus());
    }

    // While a run goes on, nothing can start another or pull its results away.
    void duranteLAnalisi_comandiTolti() {
        scrivi(permanenza(kInnesco() + QList<int>{15}, "Alfa"));
        auto *m = apri();
        scegli(m, "Alfa");
        QStringList visto;
        // The run keeps processing events, so this zero-delay timer fires during Command2's run
        // and sees the window as it is then.
        QTimer::singleShot(0, m, [&] {
            visto << (m->Frame8->isVisible() ? m->Label10->text() : QStringLiteral("nessun pannello"));
            visto << QString::number(m->Cmd_esci->isVisible()) + QString::number(m->cmdstampa->isVisible());
            QString abilitati;
            for (QWidget *w : std::initializer_list<QWidget *>{m->Command6, m->Command7, m->Command8, m->Command2,
                                                               m->Frame3, m->Frame13, m->VScroll1, m->ListView1[1]})
                abilitati += QString::number(w->isEnabled());
            visto << abilitati;
            // A second method is refused while the sestine run goes on, and the chooser stays
            // closed.
            m->Command6_Click();  // refused: the sector run goes on
            m->Frame3_Click();
            visto << QString::number(m->Frame1->isVisible());
        });
        QTest::mouseClick(m->Command2, Qt::LeftButton);
        // The run shows its panel text, hides both Exit and Print, disables all eight controls,
        // and keeps the chooser closed.
        QCOMPARE(visto, QStringList({"Analisi in corso. Attendere Prego.", "00", "00000000", "0"}));
        // After the run every command comes back and the title names the method that ran.
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Sestine"));
        QVERIFY(m->Cmd_esci->isVisible() && m->Cmd_esci->isEnabled());
        QVERIFY(m->Command6->isEnabled() && m->VScroll1->isEnabled() && m->Frame3->isEnabled());
        QVERIFY(m->Frame8->isHidden());
    }

    void fileMancante_restanoIRisultati() {
        auto *m = analizza(permanenza(kFigura + QList<int>{14, 0, 2}, "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QCOMPARE(m->lblesp->text(), QStringLiteral("-7"));
        // The file is removed after a successful run, so the next run has nothing to read.
        QVERIFY(QFile::remove(percorso_permanenza("Alfa")));
        QTest::mouseClick(m->Command7, Qt::LeftButton);
        // A single message box explains the failure; the results of the previous run stay on show.
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QStringLiteral("L'analisi non è stata eseguita.\n\nIl file Alfa.prm non esiste."));
        QCOMPARE(amb->msg.visti[0].titolo, QStringLiteral("Durireva Quintaro"));
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Rosso/Nero"));
        QCOMPARE(m->lblesp->text(), QStringLiteral("-7"));
        QCOMPARE(riga(m->MSFlexGrid1, 15), QStringList({"2 N.", "+1", "Gioco1 sfaldato", "Nero"}));
        QVERIFY(m->Cmd_esci->isVisible());
        QVERIFY(m->Frame8->isHidden());
    }

    void soloIntestazione_totaliAZero() {
        // A permanence with a header and no spins.
        scrivi(permanenza({}, "Vuota"));
        auto *m = apri();
        scegli(m, "Vuota");
        QTest::mouseClick(m->Command8, Qt::LeftButton);
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Pari/Dispari"));
        // After a run with no spins, each total reads "0" rather than the empty text shown before
        // any run.
        for (QLabel *l : {m->lbltot, m->lblserie, m->lblvinti[0], m->lblesp}) QCOMPARE(l->text(), QStringLiteral("0"));
        QCOMPARE(m->ListView1[0]->righe(), 0);
        QCOMPARE(m->VScroll1->maximum(), 1);
        QCOMPARE(riga(m->MSFlexGrid1, 1), QStringList({"", "", "", ""}));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void unAltraPermanenza_nascondeIRisultati() {
        scrivi(permanenza(lunga(30), "Beta"));
        auto *m = analizza(permanenza(lunga(100), "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        // Choosing another permanence clears the grid, totals and wins list, but the title keeps
        // the last method.
        scegli(m, "Beta");
        QCOMPARE(m->lblnome->text(), QStringLiteral("Beta"));
        QCOMPARE(m->MSFlexGrid1->righe(), 1);
        QCOMPARE(riga(m->MSFlexGrid1, 0), QStringList({"Boules", "Progr.", "Modalità", "Sequenza Gioco"}));
        for (QLabel *l : {m->lbltot, m->lblserie, m->lblvinti[0], m->lblesp}) QVERIFY(l->text().isEmpty());
        QCOMPARE(m->ListView1[0]->righe(), 0);
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Rosso/Nero"));
        // Scrolling without results must not refill the grid.
        m->VScroll1->setValue(50);
        QCOMPARE(m->MSFlexGrid1->righe(), 1);
    }

    void progressione_nascondeERicarica() {
        auto *m = analizza(permanenza(kFigura + QList<int>{14, 0, 2}, "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        // Label12 opens the progression editor and hides the method window until the editor hands
        // back.
        QTest::mouseClick(m->Label12, Qt::LeftButton);
        QVERIFY(!m->visibile());
        auto *e = Finestre::istanza().se_aperta<Form_progressione>();
        QVERIFY(e);
        const QStringList nuovi = {"2", "4", "8", "16", "32", "64"};
        for (int i = 0; i < 6; ++i) e->txtprog[i]->setText(nuovi[i]);
        // Button 2 of the editor takes the six new stakes, and the method window is shown again.
        e->cmdprog_Click(2);
        QVERIFY(m->visibile());
        QCOMPARE(m->progressioni.progressione, (Progressione{2, 4, 8, 16, 32, 64}));
        // The results on show are still those of the old stakes.
        QCOMPARE(m->MSFlexGrid1->testo(15, 1), QStringLiteral("+1"));
        QTest::mouseClick(m->Command6, Qt::LeftButton);
        // Doubled stakes double the results: the win on row 15 goes from +1 to +2 and lblesp from
        // -7 to -14.
        QCOMPARE(m->MSFlexGrid1->testo(15, 1), QStringLiteral("+2"));
        QCOMPARE(m->lblesp->text(), QStringLiteral("-14"));
    }

    void progressioneDanneggiata_messaggio() {
        // The third value is not a number.
        QVERIFY(amb->cartella.scrivi("permanenze/prg.dat", "1,2,x\r\n"));
        auto *m = apri();
        QVERIFY(m);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains(QStringLiteral("danneggiato")));
        // The values before the unreadable one are kept, and the remaining stakes are 0.
        QCOMPARE(m->progressioni.progressione, (Progressione{1, 2, 0, 0, 0, 0}));
    }

    void stampa_senzaRisultatiNiente() {
        StampanteFinta stampante;
        // Installa puts the fake printer in place for the rest of the test.
        Installa g_(&stampante);
        scrivi(permanenza(lunga(30), "Beta"));
        auto *m = analizza(permanenza(lunga(30), "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QVERIFY(m->cmdstampa->isEnabled());
        scegli(m, "Beta");
        // Printing after choosing Beta but before running a method produces no document.
        QTest::mouseClick(m->cmdstampa, Qt::LeftButton);
        QVERIFY(stampante.documenti.isEmpty());
        QTest::mouseClick(m->Command6, Qt::LeftButton);
        QTest::mouseClick(m->cmdstampa, Qt::LeftButton);
        // The print job is named after the permanence: "Tabulato Beta".
        QCOMPARE(stampante.nomi, QStringList({"Tabulato Beta"}));
        const QStringList testi = stampante.ultimo()->testi();
        QVERIFY(testi.contains("Permanenza Selezionata: Beta"));
        QVERIFY(testi.contains("Boules Totali: 30"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void stampa_stampanteCheFallisce_messaggio() {
        StampanteFinta stampante;
        // The fake printer fails with this text, which has to reach the user's message.
        stampante.fallisce(QStringLiteral("La stampante non risponde."));
        Installa g_(&stampante);
        auto *m = analizza(permanenza(lunga(30), "Alfa"), &form_metodo::Command2);
        QVERIFY(m);
        QTest::mouseClick(m->cmdstampa, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains(QStringLiteral("La stampante non risponde.")));
        // A failed print keeps the results and the method shown.
        QCOMPARE(m->lbltitolo->text(), QStringLiteral("Metodo: Sestine"));
    }

    // A queue that refuses the job: "Stampa Tabulato" shows the refusal and
    // writes nothing in the program folder.
    void stampa_stampanteCheRifiuta_messaggioNullaScritto() {
        prova::StampanteProva stampante;
        stampante.servizio->con_stampante("Ufficio", prova::lettera());
        // The print service has a printer, but every job sent to it is refused.
        stampante.servizio->esito_invio = {EsitoInvio::Stato::Rifiutata, {}};
        auto *m = analizza(permanenza(lunga(30), "Alfa"), &form_metodo::Command2);
        QVERIFY(m);
        // Files in the program folder are listed before printing, so any file added by a refused
        // job would show.
        const QStringList prima = QDir(amb->cartella.cartella()).entryList(QDir::Files);
        QTest::mouseClick(m->cmdstampa, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\n"
                                                      "La stampante \"Ufficio\" non ha accettato la stampa."));
        QCOMPARE(QDir(amb->cartella.cartella()).entryList(QDir::Files), prima);
    }

    // No printer on the system: the tabulation becomes a PDF in the program
    // folder; its pages are numbered 1..N and hold every spin once.
    void stampa_senzaStampante_pdf() {
        prova::StampanteProva stampante;  // a print service with no default printer
        const int n = 150;
        // Spins without zeros all print as "<n> R." or "<n> N.", so the regular expression below
        // can count every one.
        auto *m = analizza(permanenza(senza_zeri(n), "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QTest::mouseClick(m->cmdstampa, Qt::LeftButton);
        // The PDF's name starts with "Tabulato Alfa "; the rest of it is matched with *.
        const QStringList pdf = QDir(amb->cartella.cartella()).entryList({"Tabulato Alfa *.pdf"});
        QCOMPARE(pdf.size(), 1);
        const QString percorso = amb->cartella.percorso(pdf.first());
        QCOMPARE(amb->msg.visti.size(), 1);
        // The message gives the PDF's path with native separators, so the user can find the file.
        QVERIFY2(amb->msg.ultimo().contains(QDir::toNativeSeparators(percorso)), qPrintable(amb->msg.ultimo()));
        const int pagine = prova::pagine_pdf(percorso);
        // 150 spins do not fit on one page, so numbering across pages is tested.
        QVERIFY2(pagine >= 2, qPrintable(QString::number(pagine)));
        const QString testo = prova::testo_pdf(percorso);
        for (int p = 1; p <= pagine; ++p)
            QVERIFY2(testo.contains(QStringLiteral("Pagina n. %1").arg(p)), qPrintable(testo));
        // No page number past the last page is printed.
        QVERIFY(!testo.contains(QStringLiteral("Pagina n. %1").arg(pagine + 1)));
        for (const QString &x : {QStringLiteral("Analisi Metodo di gioco"), QStringLiteral("Permanenza Selezionata: Alfa"),
                                QStringLiteral("Metodo: Rosso/Nero"), QStringLiteral("Boules Totali: 150"),
                                "Esposizione Capitale: " + m->lblesp->text() + " P.", m->ListView1[0]->testo(0, 2),
                                QStringLiteral("Progressione"), QStringLiteral("Sequenza Gioco"),
                                QStringLiteral("Gioco1 concluso")})
            QVERIFY2(testo.contains(x), qPrintable(x + "\n" + testo));
        // Every spin once: each row of the table holds one spin text "12 R." / "13 N.".
        const auto spin = QRegularExpression(QStringLiteral("\\b\\d{1,2} [RN]\\."));
        int righe = 0;
        for (auto it = spin.globalMatch(testo); it.hasNext(); it.next()) ++righe;
        // A count equal to n shows that no spin is lost or repeated at page breaks.
        QCOMPARE(righe, n);
    }

    // On the printer's own paper, Letter, A4, A5 or Legal: every page of the tabulation on
    // that paper, inside its printable area, numbered at its foot, and every
    // spin printed once.
    void stampa_cartaDellaStampante_data() {
        QTest::addColumn<QPageLayout>("pagina");
        QTest::newRow("Letter") << prova::lettera(18);
        QTest::newRow("A4") << prova::a4(12);
        QTest::newRow("A5") << prova::a5();
        QTest::newRow("Legal") << prova::legale(18);
    }
    void stampa_cartaDellaStampante() {
        QFETCH(QPageLayout, pagina);
        prova::StampanteProva stampante;
        QTemporaryDir copie;
        stampante.servizio->con_stampante("Ufficio", pagina);
        // Copies of the jobs sent to the printer are kept in the temporary folder, so the printed
        // PDF can be read back.
        stampante.servizio->cartella_copie = copie.path();
        const int n = 150;
        auto *m = analizza(permanenza(senza_zeri(n), "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QTest::mouseClick(m->cmdstampa, Qt::LeftButton);
        QVERIFY2(amb->msg.visti.isEmpty(), qPrintable(amb->msg.ultimo()));
        QCOMPARE(stampante.servizio->titoli, QStringList({"Tabulato Alfa"}));
        const QString pdf = stampante.servizio->copie.first();
        const auto c = prova::contenuto_pdf(pdf);
        QVERIFY(c.fogli.size() >= 2);
        // fuori_area lists anything printed outside the paper's printable area; the list must be
        // empty.
        QVERIFY2(prova::fuori_area(c, pagina).isEmpty(), qPrintable(prova::fuori_area(c, pagina).join('\n')));
        // Every sheet from 1 to the last must carry its own number at its foot.
        for (int p = 1; p <= c.fogli.size(); ++p) QVERIFY2(prova::numero_pagina(c, p), qPrintable(QString::number(p)));
        const QString testo = prova::testo_pdf(pdf);
        const auto spin = QRegularExpression(QStringLiteral("\\b\\d{1,2} [RN]\\."));
        int righe = 0;
        for (auto it = spin.globalMatch(testo); it.hasNext(); it.next()) ++righe;
        QCOMPARE(righe, n);
    }

    // The panels keep the colours the window gives them under a light and a dark skin.
    void coloriSottoLeSkin_data() {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("skin 3") << QByteArray("3");
        QTest::newRow("skin 5") << QByteArray("5");
    }

    void coloriSottoLeSkin() {
        QFETCH(QByteArray, skin);
        // skn.dat picks the skin the frame loads, here skin 3 or 5.
        QVERIFY(amb->cartella.scrivi("skin/skn.dat", skin + "\r\n"));
        auto *m = apri();
        QVERIFY(m);
        // Checks that the frame really loaded that skin's file, so the colours below are read
        // under it.
        QVERIFY(MDIForm1::istanza()->Skin1.percorso().endsWith("skin1_" + skin + ".skn"));
        const QPoint dentro(4, 14);
        // Colours are read from the panel's rendered image and compared through colore_vb with the
        // values the window sets, for example Frame3's two blink colours.
        QCOMPARE(colore_a(m->Frame3, dentro), colore_vb(0xF2D7D2));
        m->Timer1_Timer();
        QCOMPARE(colore_a(m->Frame3, dentro), colore_vb(0x00FFFF));
        QCOMPARE(colore_a(m->Frame7, dentro), colore_vb(0xDDFFE1));
        QCOMPARE(colore_a(m->Frame2, dentro), colore_vb(0xFFFFE8));
        QCOMPARE(colore_a(m->Frame5, QPoint(4, 4)), colore_vb(0x800000));
    }

    // A long back-test's texts show whole in their cells in the font the skin
    // brings, the grid's, with which the cells are painted: the twenty
    // characters of "Gioco139 - 10° colpo" are cut at neither edge.
    void tabulato_testiInteriNelleCelle_data() {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("skin 3") << QByteArray("3");
        QTest::newRow("skin 6") << QByteArray("6");
    }
    void tabulato_testiInteriNelleCelle() {
        QFETCH(QByteArray, skin);
        QVERIFY(amb->cartella.scrivi("skin/skn.dat", skin + "\r\n"));
        const std::vector<int> reali = prova::spin_reali();
        // Takes at most 5000 real spins, fewer if prova::spin_reali returns fewer.
        const QList<int> boule(reali.begin(), reali.begin() + std::min<std::ptrdiff_t>(5000, std::ssize(reali)));
        auto *m = analizza(permanenza(boule, "Lunga"), &form_metodo::Command2);
        QVERIFY(m);
        QVERIFY(m->risultati());
        const Griglia *g = m->MSFlexGrid1;
        const QFontMetrics metrica(g->font());
        int lunghe = 0;
        for (const RigaTabulato &r : m->risultati()->righe) {
            const QString testi[4] = {r.boules, r.progr, r.modalita, r.sequenza};
            for (int c = 0; c < 4; ++c)
                QVERIFY2(metrica.horizontalAdvance(testi[c].trimmed()) <= g->columnWidth(c) - 3,
                         qPrintable(testi[c]));
            // Counts the 20-character modes, so the test proves the widest case actually occurred.
            if (r.modalita.trimmed().size() == 20) ++lunghe;
        }
        QVERIFY(lunghe > 0);
        // Still legible.
        QVERIFY(g->font().pointSizeF() >= 7);
    }

    void esci_tornaAlMenu() {
        auto *m = analizza(permanenza(lunga(40), "Alfa"), &form_metodo::Command6);
        QVERIFY(m);
        QString testo_chiusura;
        // The zero-delay timer fires while closing is under way and reads the text of the closing
        // panel.
        QTimer::singleShot(0, m, [&] { testo_chiusura = m->Label10->text(); });
        QTest::mouseClick(m->Cmd_esci, Qt::LeftButton);
        QCOMPARE(testo_chiusura, QStringLiteral("Chiusura in corso. Attendere prego."));
        // Deleting the window is deferred, so the deferred deletes are run before checking that
        // the form is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form_caricata("form_metodo"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(!MDIForm1::istanza()->Toolbar1->isHidden());
        QVERIFY(!MDIForm1::istanza()->Picture1->isHidden());
        // Opened again it starts afresh.
        m = apri();
        QVERIFY(m);
        QVERIFY(m->lblnome->text().isEmpty());
        QCOMPARE(m->MSFlexGrid1->righe(), 1);
        QVERIFY(m->Timer1.isActive());
        QVERIFY(!m->risultati());
    }
};

// QTEST_MAIN builds the application object and runs each private slot in turn, with init() before
// and cleanup() after each one.
QTEST_MAIN(TestFormMetodo)
#include "test_form_metodo.moc"
