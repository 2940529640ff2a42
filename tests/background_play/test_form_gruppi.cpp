// Background play driven offscreen: the layout, the page view and the partial
// delays, spin entry, the summary colours, the group detail, the reload and the
// ways out.
#include <QHeaderView>
#include <QMessageBox>
#include <QtTest>

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "colore_ritardo.h"
#include "disegno.h"
#include "doppio_clic.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_gruppi.h"
#include "gioco_prova.h"
#include "griglia_prova.h"
#include "limite_file.h"
#include "form_menu.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

// The four header fields here are the ones the layout test expects back in lblParametri.
Permanenza permanenza(const std::vector<int> &numeri, const QString &nome = QStringLiteral("prova")) {
    return prova::permanenza_numerata(numeri, {nome, QString::fromUtf8("Saint-Vincent"), "7", "07/03/15"});
}

// Spin k is k % 37, so a test can work out any row's number from its progressive; the 37th spin is
// 0.
std::vector<int> sequenza(int quante) {
    std::vector<int> v;
    for (int i = 1; i <= quante; ++i) v.push_back(i % 37);
    return v;
}

// Column of the spin table where a number shows: "R", "0" or "N".
int colonna_numero(int n) { return n == 0 ? 1 : (numero_rosso(n) ? 0 : 2); }

using prova::riga_griglia;

}  // namespace

// init gives each test a fresh AmbienteFinestre and cleanup destroys it, so no window, file or
// message carries over.
class TestFormGruppi : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // Permanence files live under "permanenze" in the test folder, with the .prm extension.
    QString percorso(const QString &nome = QStringLiteral("prova")) const {
        return amb->cartella.percorso("permanenze/" + nome + ".prm");
    }

    // Writes the permanence and opens it from the archive, as the user would.
    form_gruppi *apri(const Permanenza &p, const QString &file = QStringLiteral("prova")) {
        // Goes through prova::apri_gioco, which writes the permanence under the given file name
        // and opens it.
        return prova::apri_gioco(*amb, p, file);
    }
    form_gruppi *apri(const std::vector<int> &numeri) { return apri(permanenza(numeri)); }

    // Records one spin through the helper, as the user would enter it.
    static void digita(form_gruppi *g, int numero) { prova::digita_boule(g, numero); }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    // Checks the window built from a three-spin permanence: size, header labels, named children,
    // grid headers, the detail list and the frame state.
    void layout_controlliEIntestazione() {
        auto *g = apri(sequenza(3));
        QVERIFY(g);
        QCOMPARE(g->windowTitle(), QString("Gioco in Background"));
        QCOMPARE(g->width(), px(11655));
        QCOMPARE(g->height(), px(10050));
        QCOMPARE(g->lblParametri[0]->text(), QString("prova"));
        QCOMPARE(g->lblParametri[1]->text(), QString("Saint-Vincent"));
        QCOMPARE(g->lblParametri[2]->text(), QString("7"));
        QCOMPARE(g->lblParametri[3]->text(), QString("07/03/15"));
        for (const char *nome : {"MSFlexGrid2", "VScroll1", "MSFlexGrid1", "frmdettaglio", "ListView1", "pctCilindro",
                                 "Image6", "lblconta", "Check1", "txtserie_0", "cmdconf", "cmddett_24", "imgnum_36",
                                 "frame_prev", "Frame2", "txtserie_1"})
            QVERIFY2(g->findChild<QWidget *>(nome), nome);
        QCOMPARE(g->Check1->text(), QString("Visualizza Ritardi Parziali"));
        // Header of the spin table: the 25 codes, "R", "0" and "N" coloured.
        auto *t = g->MSFlexGrid2;
        QCOMPARE(t->colonne(), 25);
        QCOMPARE(riga_griglia(t, 0), QStringList({"R", "0", "N", "P", "D", "Ps", "M", "1D", "2D", "3D", "1C", "2C",
                                                  "3C", "O", "S", "V", "N", "2L", "4L", "DX", "SX", "D1", "D2", "S1",
                                                  "S2"}));
        // The first three header cells have their own backgrounds and, like the next check shows,
        // white text.
        QCOMPARE(t->colore_sfondo(0, 0), 255u);
        QCOMPARE(t->colore_sfondo(0, 1), 65280u);
        QCOMPARE(t->colore_sfondo(0, 2), 0x404040u);
        for (int c = 0; c < 3; ++c) QCOMPARE(t->colore_testo(0, c), 0xFFFFFFu);
        QCOMPARE(t->dimensione_carattere(0, 10), 10.0);
        QCOMPARE(t->larghezza_colonna(0), 350);
        QCOMPARE(t->larghezza_colonna(24), 380);
        // The detail list: two hidden sort keys, then three columns to read.
        QCOMPARE(g->ListView1->colonne(), 5);
        // The first two columns have width 0 and are hidden: they carry the sort keys, and only
        // the last three are for reading.
        const int larghezze[5] = {0, 0, 1000, 2450, 1500};
        for (int c = 0; c < 5; ++c) QCOMPARE(g->ListView1->larghezza(c), larghezze[c]);
        QVERIFY(g->ListView1->isColumnHidden(0));
        QVERIFY(g->ListView1->isColumnHidden(1));
        QCOMPARE(g->ListView1->headerItem()->text(3), QString("Frequenza del ritardo"));
        // Every way out of background play leads to a window of this build.
        for (QPushButton *b : {g->Command4, g->Command5, g->Command6, g->Command9}) QVERIFY(b->isEnabled());
        QVERIFY(g->Command1->isEnabled());
        QVERIFY(g->Command4->isEnabled());
        QVERIFY(g->mnuprog->isEnabled());
        // While open it has the frame: the toolbar and the picture bar are hidden.
        QVERIFY(MDIForm1::istanza()->Toolbar1->isHidden());
        QVERIFY(MDIForm1::istanza()->Picture1->isHidden());
        QVERIFY(!Finestre::istanza().caricata("form_menu") ||
                !Finestre::istanza().se_aperta<form_menu>()->visibile());
        // Opening must show no message.
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // The presence of a "visr" file in the folder switches partial delays on when the window
    // opens.
    void ritardiParziali_all_apertura_data() {
        QTest::addColumn<bool>("visr");
        QTest::newRow("senza visr") << false;
        QTest::newRow("con visr") << true;
    }
    void ritardiParziali_all_apertura() {
        QFETCH(bool, visr);
        if (visr) QVERIFY(amb->cartella.scrivi("visr", {}));
        // 32, 32: the second spin ends a delay of 0 for red, so a "0" cell.
        auto *g = apri(std::vector<int>{32, 32, 15});
        QVERIFY(g);
        auto *t = g->MSFlexGrid2;
        QCOMPARE(g->Check1->isChecked(), visr);
        QCOMPARE(t->dimensione_griglia(), visr ? 10.0 : 24.0);
        // A header row plus the three spins.
        QCOMPARE(t->righe(), 4);
        QCOMPARE(t->testo(2, 0), QString("32"));
        QCOMPARE(t->dimensione_carattere(2, 0), 10.0);
        QCOMPARE(t->colore_testo(2, 0), 255u);
        // A hit shows its closed delay when partial delays are on, or a dot when they are off. A
        // miss is empty either way.
        QCOMPARE(t->testo(2, 3), visr ? QString("0") : QString::fromUtf8("·"));  // even, hit again
        QCOMPARE(t->testo(2, 4), QString());                                      // odd missed: empty either way
        QCOMPARE(t->testo(3, 2), QString("15"));
        QCOMPARE(t->colore_testo(3, 2), 0x404040u);
        // 15 is odd and the odd group missed both 32s, so it closes a delay of 2.
        QCOMPARE(t->testo(3, 4), visr ? QString("2") : QString::fromUtf8("·"));
    }

    // Toggling the box writes an empty "visr" file and turns dots into delays. It keeps the scroll
    // position, the number columns, the header text and its colours; toggling back removes the
    // file and brings the dots back.
    void ritardiParziali_interruttore_scriveVisrEResta() {
        auto *g = apri(sequenza(25));
        QVERIFY(g);
        g->VScroll1->setValue(7);
        const QStringList numeri = riga_griglia(g->MSFlexGrid2, 1).mid(0, 3);
        g->Check1->click();
        QVERIFY(amb->cartella.esiste("visr"));
        QCOMPARE(amb->cartella.leggi("visr"), QByteArray());
        QCOMPARE(g->VScroll1->value(), 7);
        QCOMPARE(g->MSFlexGrid2->dimensione_griglia(), 10.0);
        QCOMPARE(riga_griglia(g->MSFlexGrid2, 1).mid(0, 3), numeri);
        QVERIFY(!riga_griglia(g->MSFlexGrid2, 1).mid(3).join("").contains(QString::fromUtf8("·")));
        QCOMPARE(g->MSFlexGrid2->testo(0, 16), QString("N"));
        g->Check1->click();
        QVERIFY(!amb->cartella.esiste("visr"));
        QCOMPARE(g->VScroll1->value(), 7);
        QCOMPARE(g->MSFlexGrid2->dimensione_griglia(), 24.0);
        QVERIFY(riga_griglia(g->MSFlexGrid2, 1).mid(3).join("").contains(QString::fromUtf8("·")));
        QCOMPARE(g->MSFlexGrid2->colore_sfondo(0, 0), 255u);
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // The setting cannot be kept: the user is told, the page follows the box anyway.
    void ritardiParziali_visrNonScrivibile_avvisa() {
        // A directory named "visr" with something inside means the setting file can be neither
        // written nor removed.
        QVERIFY(QDir(amb->cartella.cartella()).mkpath("visr/dentro"));
        auto *g = apri(std::vector<int>{32, 32});
        QVERIFY(g);
        QVERIFY(!g->Check1->isChecked());
        g->Check1->click();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.visti[0].testo.contains("visr"), qPrintable(amb->msg.visti[0].testo));
        // The page still follows the box even though the setting was not saved.
        QCOMPARE(g->MSFlexGrid2->testo(2, 3), QString("0"));
        g->Check1->click();
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(g->MSFlexGrid2->testo(2, 3), QString::fromUtf8("·"));
    }

    void pagine_dalloScorrimento_data() {
        QTest::addColumn<int>("primo");
        QTest::addColumn<int>("righe");
        QTest::newRow("1") << 1 << 10;
        QTest::newRow("16") << 16 << 10;
        QTest::newRow("25") << 25 << 1;
    }
    // The bar is first moved elsewhere because a scroll bar signals only when its value changes.
    // For page 1 it starts at 2, otherwise at 1, so setting primo always reloads the page.
    void pagine_dalloScorrimento() {
        QFETCH(int, primo);
        QFETCH(int, righe);
        auto *g = apri(sequenza(25));
        QVERIFY(g);
        g->VScroll1->setValue(primo == 1 ? 2 : 1);
        g->selezione_attiva = 1;
        g->VScroll1->setValue(primo);
        QCOMPARE(g->MSFlexGrid2->righe(), 1 + righe);
        // Moving the page clears the active selection.
        QCOMPARE(g->selezione_attiva, 0);
        for (int r = 1; r <= righe; ++r) {
            // Row r shows spin primo + r - 1, whose number sits in the column for its colour.
            const int n = (primo + r - 1) % 37;
            QCOMPARE(g->MSFlexGrid2->testo(r, colonna_numero(n)), QString::number(n));
        }
    }

    // A second digit that would go past 36 is dropped and the first digit stays selected, so the
    // next key replaces it. "376" ends as "6", and characters other than digits are ignored.
    void digitazione_data() {
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("selezione");
        QTest::newRow("37 diventa 3") << "37" << "3" << "3";
        QTest::newRow("40 diventa 4") << "40" << "4" << "4";
        QTest::newRow("36 resta") << "36" << "36" << "";
        QTest::newRow("il 6 sostituisce il 3") << "376" << "6" << "";
        QTest::newRow("solo cifre") << "7a -." << "7" << "";
    }
    void digitazione() {
        QFETCH(QString, tasti);
        QFETCH(QString, testo);
        QFETCH(QString, selezione);
        auto *g = apri(sequenza(2));
        QVERIFY(g);
        // The same typing rule is checked on every entry box.
        for (QLineEdit *casella : g->txtserie) {
            QTest::keyClicks(casella, tasti);
            QCOMPARE(casella->text(), testo);
            QCOMPARE(casella->selectedText(), selezione);
        }
        QTest::keyClick(g->txtserie[0], Qt::Key_Backspace);
        // Backspace in the box records nothing: the count stays at the two spins loaded.
        QCOMPARE(g->lblconta->text(), QString("2"));  // typing records nothing
    }

    // After each entry the view jumps to the last page, which starts at max(1, count - 9). For
    // example 11 spins gives 2 and 25 gives 16.
    void inserimento_contaPaginaEFile_data() {
        QTest::addColumn<int>("quante");
        QTest::addColumn<int>("primo");
        QTest::newRow("primo spin") << 1 << 1;
        QTest::newRow("decimo") << 10 << 1;
        QTest::newRow("undicesimo") << 11 << 2;
        QTest::newRow("venticinquesimo") << 25 << 16;
    }
    void inserimento_contaPaginaEFile() {
        QFETCH(int, quante);
        QFETCH(int, primo);
        auto *g = apri(std::vector<int>{});
        QVERIFY(g);
        // An empty permanence shows no count at all, not "0".
        QCOMPARE(g->lblconta->text(), QString());
        for (int i = 1; i <= quante; ++i) digita(g, i % 37);
        QCOMPARE(g->lblconta->text(), QString::number(quante));
        // The grid's Tag property carries the spin count.
        QCOMPARE(g->MSFlexGrid2->property("Tag").toString(), QString::number(quante));
        QCOMPARE(g->VScroll1->maximum(), quante);
        QCOMPARE(g->VScroll1->value(), primo);
        QCOMPARE(g->MSFlexGrid2->righe(), 1 + std::min(quante, 10));
        QCOMPARE(g->MSFlexGrid2->testo(1, colonna_numero(primo % 37)), QString::number(primo % 37));
        QCOMPARE(g->txtserie[0]->text(), QString());
        const QByteArray file = amb->cartella.leggi("permanenze/prova.prm");
        // The permanence file gets "progressive,number" and CRLF for each recorded spin.
        QVERIFY(file.endsWith(QByteArray::number(quante) + "," + QByteArray::number(quante % 37) + "\r\n"));
        QCOMPARE(g->permanenza().archivio().conteggio(), quante);
        // The summary's zero cell must match the current delay in the analysis behind the window.
        QCOMPARE(g->MSFlexGrid1->testo(0, kZero), QString::number(g->permanenza().analisi().ritardo(kZero)));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // The header line has four quoted fields, and the first spin of a new file is numbered 1.
    void inserimento_primoSpinNumerato1() {
        auto *g = apri(std::vector<int>{});
        QVERIFY(g);
        digita(g, 32);
        QCOMPARE(amb->cartella.leggi("permanenze/prova.prm"),
                 QByteArray("\"prova\",\"Saint-Vincent\",\"7\",\"07/03/15\"\r\n1,32\r\n"));
    }

    // The page the user scrolled to already starts where the last page will: the
    // entry still reloads it and the new spin shows.
    void inserimento_paginaGiaAlPosto_ricaricata() {
        // With 11 spins, scrolling to 3 shows spins 3..11: 9 rows plus the header.
        auto *g = apri(sequenza(11));
        QVERIFY(g);
        g->VScroll1->setValue(3);
        QCOMPARE(g->MSFlexGrid2->righe(), 10);
        // The 12th spin's last page also starts at 3, so the bar does not move and signals
        // nothing; the entry must still reload the page.
        digita(g, 0);
        QCOMPARE(g->VScroll1->value(), 3);
        QCOMPARE(g->MSFlexGrid2->righe(), 11);
        // Row 10 of the page is spin 12, the zero, in the zero column.
        QCOMPARE(g->MSFlexGrid2->testo(10, 1), QString("0"));
    }

    // Return or the confirm button with an empty box only moves the focus; nothing is recorded.
    void inserimento_vuoto_soloFuoco() {
        auto *g = apri(sequenza(4));
        QVERIFY(g);
        QTest::keyClick(g->txtserie[0], Qt::Key_Return);
        g->cmdconf->click();
        QCOMPARE(g->lblconta->text(), QString("4"));
        QCOMPARE(g->permanenza().conteggio(), 4);
    }

    // Typing a number and Enter always records it: the entry box has the focus
    // when the window opens (from the archive or as a new permanence) and after
    // every spin; Tab leaves the spin grid.
    void fuoco_nellaCasellaDelNumero_data() {
        QTest::addColumn<bool>("nuova");
        QTest::newRow("aperta dall'archivio") << false;
        QTest::newRow("nuova permanenza") << true;
    }
    // A new permanence is made through the menu window: its command 0, the name, then command 5,
    // after which the background play window must be open.
    void fuoco_nellaCasellaDelNumero() {
        QFETCH(bool, nuova);
        form_gruppi *g = nullptr;
        if (nuova) {
            MDIForm1::carica()->show();
            auto *m = Finestre::istanza().get<form_menu>();
            m->cmdperm_Click(0);
            m->txtperm->setText("nuova");
            m->cmdperm_Click(5);
            g = Finestre::istanza().se_aperta<form_gruppi>();
        } else {
            g = apri(sequenza(4));
        }
        QVERIFY(g);
        auto *cornice = MDIForm1::istanza();
        QCOMPARE(cornice->focusWidget(), g->txtserie[0]);
        QTest::keyClicks(cornice->focusWidget(), "17");
        QTest::keyClick(cornice->focusWidget(), Qt::Key_Return);
        QCOMPARE(g->permanenza().ultima_boule(), 17);
        QCOMPARE(cornice->focusWidget(), g->txtserie[0]);
        // A number picture, then Tab from the spin grid goes on to the next control.
        QTest::mousePress(g->imgnum[5], Qt::LeftButton);
        QTest::mouseRelease(g->imgnum[5], Qt::LeftButton);
        QCOMPARE(cornice->focusWidget(), g->txtserie[0]);
        g->MSFlexGrid2->setFocus();
        // Tab must leave the grid rather than be taken as a key inside it.
        QTest::keyClick(g->MSFlexGrid2, Qt::Key_Tab);
        QVERIFY(cornice->focusWidget() != g->MSFlexGrid2);
    }

    // The wheel and PgUp/PgDn over the spin grid move its page as the scroll
    // bar does; a grid that has the focus keeps it.
    void rotellaEPagine_scorronoLaGriglia() {
        // 60 spins leave several pages to move between.
        auto *g = apri(sequenza(60));
        QVERIFY(g);
        QCOMPARE(g->VScroll1->value(), 1);
        auto *t = g->MSFlexGrid2;
        t->setFocus();
        auto *cornice = MDIForm1::istanza();
        QCOMPARE(cornice->focusWidget(), t);
        // Sends a synthetic wheel event to the grid's viewport centre; a negative angle delta
        // scrolls down.
        auto rotella = [t](int delta) {
            const QPoint dove = t->viewport()->rect().center();
            QWheelEvent e(dove, t->viewport()->mapToGlobal(dove), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(t->viewport(), &e);
        };
        rotella(-120);  // one notch down
        const int dopo_rotella = g->VScroll1->value();
        QVERIFY(dopo_rotella > 1);
        // Only one of the three number columns is filled, so joining them gives the top row's
        // number, value % 37.
        QCOMPARE(t->testo(1, 0) + t->testo(1, 1) + t->testo(1, 2), QString::number(dopo_rotella % 37));
        rotella(120);
        QCOMPARE(g->VScroll1->value(), 1);
        QCOMPARE(cornice->focusWidget(), t);
        QTest::keyClick(t, Qt::Key_PageDown);
        const int pagina = g->VScroll1->value();
        // PageDown moves by the bar's page step.
        QCOMPARE(pagina, 1 + g->VScroll1->pageStep());
        QCOMPARE(t->testo(1, 0) + t->testo(1, 1) + t->testo(1, 2), QString::number(pagina % 37));
        QCOMPARE(cornice->focusWidget(), t);
        QTest::keyClick(t, Qt::Key_PageUp);
        QCOMPARE(g->VScroll1->value(), 1);
        QCOMPARE(cornice->focusWidget(), t);
        // PageUp on the first page keeps the value at 1.
        QTest::keyClick(t, Qt::Key_PageUp);  // at the first page it stays
        QCOMPARE(g->VScroll1->value(), 1);
    }

    // The press shows the imgx picture and the release hides it and records 17.
    void figureDeiNumeri_registranoOPassanoLaMano() {
        auto *g = apri(sequenza(4));
        QVERIFY(g);
        QTest::mousePress(g->imgnum[17], Qt::LeftButton);
        QVERIFY(g->imgx->isVisible());
        QTest::mouseRelease(g->imgnum[17], Qt::LeftButton);
        QVERIFY(!g->imgx->isVisible());
        QCOMPARE(g->permanenza().conteggio(), 5);
        QCOMPARE(g->permanenza().ultima_boule(), 17);
        // With the statistics window open a press only gives it the focus.
        prova::finta("form_stat");
        QTest::mousePress(g->imgnum[3], Qt::LeftButton);
        QTest::mouseRelease(g->imgnum[3], Qt::LeftButton);
        QCOMPARE(g->permanenza().conteggio(), 5);
        QCOMPARE(g->lblconta->text(), QString("5"));
    }

    // A quick double click on a number picture is two spins of that number, in
    // the window and in the file, as two presses are.
    void figureDeiNumeri_doppioClicDueBoule() {
        auto *g = apri(sequenza(4));
        QVERIFY(g);
        const QByteArray prima = amb->cartella.leggi("permanenze/prova.prm");
        // The helper's return value must be 1, and the double click must still record two spins.
        QCOMPARE(prova::doppio_clic(g->imgnum[17]), 1);
        QCOMPARE(g->permanenza().conteggio(), 6);
        QCOMPARE(g->lblconta->text(), QString("6"));
        // Both spins are appended to the file as rows 5 and 6.
        QCOMPARE(amb->cartella.leggi("permanenze/prova.prm"), prima + "5,17\r\n6,17\r\n");
        QVERIFY(!g->imgx->isVisible());
    }

    // kMassimoBoule is the cap. One short of it the new spin is accepted; at the cap it is
    // refused.
    void limite_data() {
        QTest::addColumn<int>("quante");
        QTest::addColumn<bool>("registrata");
        QTest::newRow("19999") << kMassimoBoule - 1 << true;
        QTest::newRow("20000") << kMassimoBoule << false;
    }
    void limite() {
        QFETCH(int, quante);
        QFETCH(bool, registrata);
        auto *g = apri(sequenza(quante));
        QVERIFY(g);
        const QByteArray file = amb->cartella.leggi("permanenze/prova.prm");
        const QByteArray arc = amb->cartella.leggi("permanenze/tmpprm.arc");
        digita(g, 8);
        if (registrata) {
            QVERIFY(amb->msg.visti.isEmpty());
            QCOMPARE(g->lblconta->text(), QString("20000"));
            QCOMPARE(amb->cartella.leggi("permanenze/prova.prm"), file + "20000,8\r\n");
            // The last page of 20000 spins starts at kMassimoBoule - 9.
            QCOMPARE(g->VScroll1->value(), kMassimoBoule - 9);
        } else {
            QCOMPARE(amb->msg.visti.size(), 1);
            QCOMPARE(amb->msg.visti[0].testo, QString("Massimo 20.000 Boules per permanenza."));
            QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
            QCOMPARE(g->lblconta->text(), QString("20000"));
            // A refused spin stays in the entry box, and neither the permanence file nor the
            // archive changes.
            QCOMPARE(g->txtserie[0]->text(), QString("8"));
            QCOMPARE(amb->cartella.leggi("permanenze/prova.prm"), file);
            QCOMPARE(amb->cartella.leggi("permanenze/tmpprm.arc"), arc);
        }
    }

    // The permanence file refuses the spin (gone, changed from outside by another
    // copy of the program, or out of room after 3 bytes of "13,35"): the window
    // does not move on and the file is as it was.
    void appendFallito_nienteAvanza_data() {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("messaggio");
        const QString non_registrata = QString::fromUtf8("La boule non è stata registrata.\n\n");
        QTest::newRow("file sparito")
            << "sparito" << non_registrata + QString::fromUtf8("Il file prova.prm non esiste.");
        QTest::newRow("file cambiato da fuori")
            << "cambiato" << non_registrata + QString::fromUtf8("Il file prova.prm non contiene più le boules mostrate: è stato "
                                                                "cambiato da fuori. Riaprire la permanenza.");
        QTest::newRow("limite di dimensione")
            << "limite" << non_registrata + "Impossibile scrivere il file prova.prm (File troppo grande).";
    }
    // Scrolls to page 2 and takes snapshots of the page, the summary and the archive, then checks
    // that the failed spin left all of them unchanged.
    void appendFallito_nienteAvanza() {
        QFETCH(QString, guasto);
        QFETCH(QString, messaggio);
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        g->VScroll1->setValue(2);
        const QStringList pagina = riga_griglia(g->MSFlexGrid2, 1);
        const QStringList riepilogo = riga_griglia(g->MSFlexGrid1, 0);
        const QByteArray arc = amb->cartella.leggi("permanenze/tmpprm.arc");
        // "cambiato" writes 13 spins in place of the 12 shown, so the file no longer matches the
        // window.
        if (guasto == "cambiato") QVERIFY(scrivi_permanenza(percorso(), permanenza(sequenza(13))));
        if (guasto == "sparito") QVERIFY(QFile::remove(percorso()));
        const QByteArray prm = amb->cartella.leggi("permanenze/prova.prm");
        if (guasto == "limite") {
#ifdef Q_OS_LINUX
            // The cap is 3 bytes above the current size, so only part of "13,35" and CRLF could be
            // written.
            prova::LimiteFile limite{rlim_t(prm.size() + 3)};
            QVERIFY(limite.attivo());
            digita(g, 35);
#else
            QSKIP("needs RLIMIT_FSIZE");
#endif
        } else {
            digita(g, 35);
        }
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, messaggio);
        // The permanence file must be exactly as before, without the partial bytes.
        QCOMPARE(amb->cartella.leggi("permanenze/prova.prm"), prm);
        QCOMPARE(g->lblconta->text(), QString("12"));
        QCOMPARE(g->MSFlexGrid2->property("Tag").toString(), QString("12"));
        QCOMPARE(g->VScroll1->maximum(), 12);
        QCOMPARE(g->VScroll1->value(), 2);
        QCOMPARE(riga_griglia(g->MSFlexGrid2, 1), pagina);
        QCOMPARE(riga_griglia(g->MSFlexGrid1, 0), riepilogo);
        QCOMPARE(g->permanenza().analisi().spin_analizzati(), 12);
        QCOMPARE(amb->cartella.leggi("permanenze/tmpprm.arc"), arc);
        // After "sparito" the file is not recreated, since a file without its header would be
        // written.
        QCOMPARE(QFile::exists(percorso()), guasto != "sparito");  // no file without a header
        QCOMPARE(g->txtserie[0]->text(), QString("35"));
    }

    // The permanence's own name is "Altra" but it is opened from "importata.prm". Spins must go to
    // the opened file, and Altra.prm must keep its bytes.
    void intestazioneDiversa_loSpinVaNelFileAperto() {
        QVERIFY(scrivi_permanenza(percorso("Altra"), permanenza(sequenza(3), "Altra")));
        const QByteArray altra = amb->cartella.leggi("permanenze/Altra.prm");
        auto *g = apri(permanenza(sequenza(2), "Altra"), "importata");
        QVERIFY(g);
        QCOMPARE(g->lblParametri[0]->text(), QString("Altra"));
        digita(g, 9);
        QVERIFY(amb->cartella.leggi("permanenze/importata.prm").endsWith("\r\n3,9\r\n"));
        QCOMPARE(amb->cartella.leggi("permanenze/Altra.prm"), altra);
    }

    // 32, 15, 0, 32: the current delays of the 25 groups and their colours.
    void riepilogo_valoriEColori() {
        // Summary row 0 holds the current delays of the 25 groups; row 1 holds their records, 2
        // for the zero.
        auto *g = apri(std::vector<int>{32, 15, 0, 32});
        QVERIFY(g);
        const QStringList ritardi = {"0", "1", "2", "0", "2", "0", "2", "4", "2", "0", "4", "0", "2",
                                     "4", "4", "0", "0", "0", "0", "0", "4", "0", "4", "4", "4"};
        QCOMPARE(riga_griglia(g->MSFlexGrid1, 0), ritardi);
        QCOMPARE(g->MSFlexGrid1->testo(1, kZero), QString("2"));
        // R/N, P/D, Ps/M, dozens, columns and DX/SX are all cyan and so white;
        // O, S, V and 4L stay cyan; the rest is white by its bands.
        const QList<int> turchesi = {kOrfanelli, kSerie, kVicini, kLaterali4};
        for (int c = 0; c < kTipologie; ++c) {
            QCOMPARE(g->MSFlexGrid1->colore_sfondo(0, c), turchesi.contains(c) ? 16776960u : 16777215u);
            QCOMPARE(g->MSFlexGrid1->colore_testo(0, c), 16711680u);
            // Row 1 has one fixed background in every column.
            QCOMPARE(g->MSFlexGrid1->colore_sfondo(1, c), 0xDDFFE1u);
        }
        digita(g, 1);
        // Two 1s bring red back to 0, its cyan band. Black last hit on 15, so 0, 32, 1, 1 put it
        // at 4, its white band, and red alone keeps its cyan.
        digita(g, 1);  // red twice: red cyan, black at 4 white
        QCOMPARE(g->MSFlexGrid1->colore_sfondo(0, kRosso), 16776960u);
        QCOMPARE(g->MSFlexGrid1->colore_sfondo(0, kNero), 16777215u);
    }

    // A record of 100, three digits, is drawn in size 8; 99 is not.
    void riepilogo_storicoDiTreCifre_data() {
        QTest::addColumn<int>("attesa");
        QTest::addColumn<bool>("piccolo");
        QTest::newRow("99") << 99 << false;
        QTest::newRow("100") << 100 << true;
    }
    void riepilogo_storicoDiTreCifre() {
        QFETCH(int, attesa);
        QFETCH(bool, piccolo);
        // attesa 1s then a 0 give the zero a record of exactly attesa.
        std::vector<int> numeri(std::size_t(attesa), 1);
        numeri.push_back(0);
        auto *g = apri(numeri);
        QVERIFY(g);
        QCOMPARE(g->MSFlexGrid1->testo(1, kZero), QString::number(attesa));
        QCOMPARE(g->MSFlexGrid1->dimensione_carattere(1, kZero) == 8.0, piccolo);
        QVERIFY(g->MSFlexGrid1->dimensione_carattere(1, kRosso) != 8.0);
    }

    // Each detail row holds the delay and its count as six-digit sort keys, then the delay, the
    // count and a percentage with a comma and two decimals. For example 2 of 4 hits gives 50,00.
    void dettaglio_righeChiaviPercentuali_data() {
        QTest::addColumn<QList<int>>("numeri");
        QTest::addColumn<int>("gruppo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("colpi");
        QTest::addColumn<QStringList>("righe");  // "key1 key2 delay count percent"
        // Red ends delays 0, 3, 3 and 12.
        QTest::newRow("Rosso 0,3,3,12")
            << QList<int>{1, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1} << 0 << "Rosso" << "4"
            << QStringList{"000000 000001 0 1 25,00", "000003 000002 3 2 50,00", "000012 000001 12 1 25,00"};
        QTest::newRow("un terzo") << QList<int>{1, 2, 1, 2, 2, 1} << 0 << "Rosso" << "3"
                                  << QStringList{"000000 000001 0 1 33,33", "000001 000001 1 1 33,33",
                                                 "000002 000001 2 1 33,33"};
        QTest::newRow("mai colpito") << QList<int>{1, 2, 3} << int(kZero) << "Zero" << "0" << QStringList{};
        // The zero hits Nassa but not Nero, even though both groups have the code "N".
        QTest::newRow("Nassa non Nero") << QList<int>{0} << int(kNassa) << "Nassa" << "1"
                                        << QStringList{"000000 000001 0 1 100,00"};
        QTest::newRow("Nero") << QList<int>{0} << int(kNero) << "Nero" << "0" << QStringList{};
    }
    // The labels show the name and the hits, then the current delay and the record copied from the
    // summary's two rows.
    void dettaglio_righeChiaviPercentuali() {
        QFETCH(QList<int>, numeri);
        QFETCH(int, gruppo);
        QFETCH(QString, nome);
        QFETCH(QString, colpi);
        QFETCH(QStringList, righe);
        auto *g = apri(std::vector<int>(numeri.begin(), numeri.end()));
        QVERIFY(g);
        g->cmddett[std::size_t(gruppo)]->click();
        QVERIFY(g->frmdettaglio->isVisible());
        QCOMPARE(g->lbltipo[0]->text(), nome);
        QCOMPARE(g->lbltipo[1]->text(), colpi);
        QCOMPARE(g->lbltipo[2]->text(), g->MSFlexGrid1->testo(0, gruppo));
        QCOMPARE(g->lbltipo[3]->text(), g->MSFlexGrid1->testo(1, gruppo));
        QStringList lette;
        for (int r = 0; r < g->ListView1->righe(); ++r) {
            QStringList celle;
            for (int c = 0; c < 5; ++c) celle << g->ListView1->testo(r, c);
            lette << celle.join(' ');
        }
        QCOMPARE(lette, righe);
    }

    // A click on a heading sorts the detail list (numbers as numbers), each
    // further click the other way.
    void dettaglio_ordinatoDalleIntestazioni() {
        // Red ends delays 0, 3, 3 and 12.
        auto *g = apri({1, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1});
        QVERIFY(g);
        g->cmddett[0]->click();
        auto *l = g->ListView1;
        QHeaderView *h = l->header();
        const auto clic = [h](int colonna) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2, 5));
        };
        const auto colonna = [l](int c) {
            QStringList r;
            for (int i = 0; i < l->righe(); ++i) r << l->testo(i, c);
            return r;
        };
        clic(2);  // "Ritardo"
        // A numeric sort puts 12 after 3, not between 0 and 3.
        QCOMPARE(colonna(2), QStringList({"0", "3", "12"}));
        clic(2);
        QCOMPARE(colonna(2), QStringList({"12", "3", "0"}));
        clic(4);  // "Percentuale": by the count
        // The percentage column sorts by the count, so 50,00 comes last in ascending order.
        QCOMPARE(colonna(4).last(), QString("50,00"));
        clic(3);  // "Frequenza del ritardo"
        QCOMPARE(colonna(3).last(), QString("2"));
        clic(3);
        // A second click on the same heading reverses the order.
        QCOMPARE(colonna(3).first(), QString("2"));
    }

    void dettaglio_dalRiepilogoEChiusura() {
        auto *g = apri(sequenza(40));
        QVERIFY(g);
        auto *s = g->MSFlexGrid1;
        // Clicking a cell of the summary opens the detail of that cell's group.
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, s->visualRect(s->model()->index(0, kSettoreDX)).center());
        QCOMPARE(g->lbltipo[0]->text(), QString("Settore DX"));
        QVERIFY(g->ListView1->righe() > 0);
        g->cmddett[0]->click();
        QCOMPARE(g->lbltipo[0]->text(), QString("Rosso"));
        // Closing the detail also empties the list, and another group can then be opened.
        g->Command3->click();
        QVERIFY(g->frmdettaglio->isHidden());
        QCOMPARE(g->ListView1->righe(), 0);
        g->cmddett[kZero]->click();
        QCOMPARE(g->lbltipo[0]->text(), QString("Zero"));
        QVERIFY(g->ListView1->righe() > 0);
    }

    // The file is rewritten with the 5th spin set to 0 and the archive is spoiled. Reloading must
    // keep the scroll position, recompute the delays from the file and rebuild a 40-row archive.
    void ricarica_tienePaginaERifaTutto() {
        auto *g = apri(sequenza(40));
        QVERIFY(g);
        g->VScroll1->setValue(20);
        Permanenza corretta = permanenza(sequenza(40));
        corretta.righe[4].numero = 0;
        QVERIFY(scrivi_permanenza(percorso(), corretta));
        amb->cartella.scrivi("permanenze/tmpprm.arc", "rubbish\r\n");
        QVERIFY(g->apri_perm2(percorso()));
        QCOMPARE(g->lblconta->text(), QString("40"));
        QCOMPARE(g->VScroll1->maximum(), 40);
        QCOMPARE(g->VScroll1->value(), 20);
        QCOMPARE(g->MSFlexGrid2->testo(1, colonna_numero(20)), QString("20"));
        AnalisiGruppi attesa;
        attesa.calcolo_ritardo(corretta.righe);
        for (int t = 0; t < kTipologie; ++t)
            QCOMPARE(g->MSFlexGrid1->testo(0, t), QString::number(attesa.ritardo(t)));
        QCOMPARE(leggi_archivio_righe(amb->cartella.percorso("permanenze/tmpprm.arc"))->size(), std::size_t(40));
        // A file that has gone bad is refused and the window stays as it was.
        amb->cartella.scrivi("permanenze/prova.prm", "\"prova\",\"\",\"\",\"\"\r\n1,99\r\n");
        QVERIFY(!g->apri_perm2(percorso()));
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.visti[0].testo.contains("riga 2"));
        QCOMPARE(g->lblconta->text(), QString("40"));
        QCOMPARE(g->permanenza().conteggio(), 40);
    }

    // Before any spin the Image6 picture stands far below the view, and each spin places it at a
    // position for that number. Clicking Picture1 shows and hides pctCilindro.
    void cilindro_cerchioEInterruttore() {
        auto *g = apri(std::vector<int>{});
        QVERIFY(g);
        QCOMPARE(g->Image6->y(), px(20000));
        digita(g, 0);
        QCOMPARE(g->Image6->pos(), QPoint(px(3990), px(510)));
        digita(g, 26);
        QCOMPARE(g->Image6->pos(), QPoint(px(3390), px(375)));
        QVERIFY(g->frame_prev->isVisible());
        QVERIFY(g->pctCilindro->isHidden());
        QTest::mouseClick(g->Picture1, Qt::LeftButton);
        QVERIFY(g->pctCilindro->isVisible());
        QTest::mouseClick(g->Picture1, Qt::LeftButton);
        QVERIFY(g->pctCilindro->isHidden());
    }

    // The three ways out: the Esci button, the window's menu and the frame's File Esci.
    void uscite_data() {
        QTest::addColumn<QString>("via");
        QTest::newRow("Esci") << "Command1";
        QTest::newRow("menu Esci") << "mnuexit";
        QTest::newRow("File Esci della cornice") << "cornice";
    }
    void uscite() {
        QFETCH(QString, via);
        auto *g = apri(sequenza(5));
        QVERIFY(g);
        auto *cornice = MDIForm1::istanza();
        if (via == "Command1")
            g->Command1->click();
        else if (via == "mnuexit")
            g->mnuexit->trigger();
        else
            cornice->mnuexit_Click();
        // QTRY_VERIFY waits, so the window may be unloaded after the event loop runs.
        QTRY_VERIFY(!Finestre::istanza().caricata("form_gruppi"));
        auto *m = Finestre::istanza().se_aperta<form_menu>();
        QVERIFY(m);
        QVERIFY(m->visibile());
        // The menu comes back, and so do the frame's toolbar and picture bar.
        QVERIFY(!cornice->Toolbar1->isHidden());
        QVERIFY(!cornice->Picture1->isHidden());
        QVERIFY(MDIForm1::istanza());
    }

    // The progressions menu hides the window without unloading it and opens Form_progressione.
    // Shown again, it still has its count and scroll position, and prg.dat has been written.
    void progressioni_nascondeSenzaChiudere() {
        auto *g = apri(sequenza(14));
        QVERIFY(g);
        g->VScroll1->setValue(3);
        g->mnuprog->trigger();
        QVERIFY(Finestre::istanza().caricata("form_gruppi"));
        QVERIFY(!g->visibile());
        QVERIFY(Finestre::istanza().caricata("Form_progressione"));
        // The editor brings it back as it was.
        Finestre::istanza().chiudi("Form_progressione");
        g->mostra();
        QCOMPARE(g->lblconta->text(), QString("14"));
        QCOMPARE(g->VScroll1->value(), 3);
        QVERIFY(amb->cartella.esiste("permanenze/prg.dat"));
    }

    // What the watch of a print finds comes while the player types spins, a
    // key every 250 ms, each key sent to the window that has the keyboard:
    // every spin goes in as typed, the keyboard never leaves his field, and
    // the message stands in the frame's bar afterwards, over nothing of the
    // window; F6 and Enter close it, and his next spin goes in. (The real
    // messages.)
    void stampa_avvisoTardivoMentreSiDigita_ogniBouleRegistrata() {
        // A fake printer is installed, so the Command5 click prints "Tabella Boules" without a
        // real device.
        StampanteFinta stampante;
        Installa st(&stampante);
        auto *g = apri(sequenza(60));
        QVERIFY(g);
        QTest::mouseClick(g->Command5, Qt::LeftButton);
        QCOMPARE(stampante.nomi, QStringList{"Tabella Boules"});
        // Clearing the message handler lets the frame's bar show the real messages.
        imposta(static_cast<Messaggi *>(nullptr));
        auto *barra = MDIForm1::istanza()->barra_avvisi;
        QVERIFY(!barra->isVisible());
        g->txtserie[0]->setFocus();
        QTRY_VERIFY(QGuiApplication::focusWindow());
        EsitoStampa inceppata;
        inceppata.riuscita = true;
        inceppata.stampante = QStringLiteral("Ufficio");
        inceppata.errore_stampante = QStringLiteral("Paper jam in tray 2");
        // Keys go to the window that currently has the keyboard, not to a chosen widget.
        const auto premi = [](Qt::Key k) { QTest::keyClick(QGuiApplication::focusWindow(), k); };
        const auto cifra = [&](QChar c) { premi(c == '\n' ? Qt::Key_Return : Qt::Key(Qt::Key_0 + c.digitValue())); };

        // 12, 7, 30, 5, 18 and 21 typed; the finding comes at the fifth key.
        const QString tasti = QStringLiteral("12\n7\n30\n5\n18\n21\n");
        int i = 0;
        QList<QWidget *> fuoco;
        QTimer giocatore;
        // Each tick types one key and records which widget has the focus. When i is 4 it posts the
        // print result to the event loop, so the result arrives while typing goes on.
        connect(&giocatore, &QTimer::timeout, this, [&] {
            if (i == tasti.size()) return giocatore.stop();
            if (i == 4)
                QTimer::singleShot(0, qApp, [&] { emit SorveglianzaStampe::istanza()->esito(inceppata); });
            cifra(tasti[i++]);
            fuoco << QApplication::focusWidget();
        });
        giocatore.start(250);
        // 18 keys at 250 ms take about 4.5 s, well inside the 20 s timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!giocatore.isActive(), 20000);
        // The focus must be in the entry box after every one of the 18 keys.
        QCOMPARE(fuoco, QList<QWidget *>(tasti.size(), g->txtserie[0]));
        QCOMPARE(g->lblconta->text(), QString("66"));
        // 60 spins were loaded, so the six typed ones follow them in the file.
        QCOMPARE(prova::numeri_nel_file(percorso()).mid(60), (QList<int>{12, 7, 30, 5, 18, 21}));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(barra->isVisible());
        QVERIFY2(barra->testo().contains("Paper jam in tray 2"), qPrintable(barra->testo()));
        // The frame's area gives it the room: the window stands whole above it.
        const QRect finestra(g->contenitore()->mapTo(MDIForm1::istanza(), QPoint(0, 0)), g->contenitore()->size());
        QVERIFY(!finestra.intersects(QRect(barra->mapTo(MDIForm1::istanza(), QPoint(0, 0)), barra->size())));

        // F6 and Enter: read; the keyboard back in his field, his next spin in.
        premi(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), barra->pulsante());
        premi(Qt::Key_Return);
        QVERIFY(!barra->isVisible());
        QCOMPARE(QApplication::focusWidget(), g->txtserie[0]);
        for (QChar c : QStringLiteral("9\n")) cifra(c);
        QCOMPARE(g->lblconta->text(), QString("67"));
        QCOMPARE(prova::numeri_nel_file(percorso()).last(), 9);
    }
};

QTEST_MAIN(TestFormGruppi)
#include "test_form_gruppi.moc"
