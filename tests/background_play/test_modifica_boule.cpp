// Insertion, correction and deletion of a recorded spin in background play,
// driven offscreen through the spin table's pop-up menu and the edit frame.
#include <QtTest>

#include "file_prova.h"

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "gioco_prova.h"
#include "griglia_prova.h"
#include "limite_file.h"
#include "mdiform1.h"
#include "permanenza.h"
#include "permanenza_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

// Both the permanence the window opens and every expected permanence go through this helper, so
// they always carry the same header and numbering, and a byte comparison of files checks only the
// spins.
Permanenza permanenza(const std::vector<int> &numeri) {
    return prova::permanenza_numerata(numeri, {"prova", QString::fromUtf8("Saint-Vincent"), "7", "07/03/15"});
}

// The tests call this again with the same count to rebuild the spins they expect, then apply the
// edit to that copy.
std::vector<int> sequenza(int quante) { return prova::sequenza_ripetuta(quante); }
using prova::riga_griglia;

// A spin-table row as the window shows it with the partial delays off.
QStringList riga_mostrata(const RigaArchivio &r) {
    QStringList v;
    // Columns up to kNero and empty cells keep their text; any other filled cell shows a middle
    // dot instead of its value.
    for (int c = 0; c < kTipologie; ++c)
        v << (c <= kNero || r.vuota(c) ? r.testo_cella(c) : QString::fromUtf8("·"));
    return v;
}

}  // namespace

// Drives a real form_gruppi offscreen inside a fresh prova::AmbienteFinestre for each test. Edits
// go through mouse clicks on the spin table, the pop-up menu and the edit frame, and the result is
// checked against a fresh opening of the expected permanence.
class TestModificaBoule : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // Both files live in the environment's test folder; file_prm and file_arc return their raw
    // bytes so a refused edit can be checked byte for byte.
    QString percorso() const { return amb->cartella.percorso("permanenze/prova.prm"); }
    QByteArray file_prm() const { return amb->cartella.leggi("permanenze/prova.prm"); }
    QByteArray file_arc() const { return amb->cartella.leggi("permanenze/tmpprm.arc"); }

    // A null result means the window did not open, which is why every test checks it with QVERIFY
    // before anything else.
    form_gruppi *apri(const std::vector<int> &numeri) { return prova::apri_gioco(*amb, permanenza(numeri)); }

    // Model row 0 is the header, so data row n of the page is model row n; column 5 just gives a
    // point inside the row.
    static QPoint centro_riga(form_gruppi *g, int riga) {
        auto *t = g->MSFlexGrid2;
        return t->visualRect(t->model()->index(riga, 5)).center();
    }
    // The scroll bar's value is the position of the first spin on the page: value 11 with row 3
    // selected means spin 13.
    static void scorri(form_gruppi *g, int primo) { g->VScroll1->setValue(primo); }
    // A left click is what arms the selection (selezione_attiva becomes 1); the menu entries act
    // on that row.
    static void seleziona(form_gruppi *g, int riga) {
        QTest::mouseClick(g->MSFlexGrid2->viewport(), Qt::LeftButton, {}, centro_riga(g, riga));
    }
    // Right click on a row, then the entry chosen with the mouse.
    static void scegli(form_gruppi *g, QAction *voce, int riga = 1) {
        // The menu must be visible after the right click and hidden after the entry is clicked, so
        // the entry is reached the way a user reaches it.
        QTest::mouseClick(g->MSFlexGrid2->viewport(), Qt::RightButton, {}, centro_riga(g, riga));
        QVERIFY(g->mnumenu->isVisible());
        QTest::mouseClick(g->mnumenu, Qt::LeftButton, {}, g->mnumenu->actionGeometry(voce).center());
        QVERIFY(!g->mnumenu->isVisible());
    }
    static QAction *voce(form_gruppi *g, const QString &nome) {
        // Any name other than the first two maps to the delete entry.
        return nome == "inserisci" ? g->mnuinserisci : nome == "modifica" ? g->mnuModifica : g->mnuelimina;
    }
    // Types into the edit box of the frame and presses Command7, the Conferma button the frame's
    // labels point to.
    static void conferma(form_gruppi *g, const QString &testo) {
        QTest::keyClicks(g->txtserie[1], testo);
        g->Command7->click();
    }

    // The window after an edit equals a fresh opening of the expected permanence
    // with the page starting at `primo`: files, count, page and summary.
    void come_una_riapertura(form_gruppi *g, const Permanenza &attesa, int primo) {
        // The expected permanence is written and opened in a separate temporary folder, so its
        // .prm and .arc come from the normal opening path and can be compared byte for byte with
        // the window's files.
        QTemporaryDir altrove;
        const QString prm = altrove.filePath("prova.prm");
        QVERIFY(scrivi_permanenza(prm, attesa));
        PermanenzaLavoro fresca(altrove.filePath("tmpprm.arc"));
        QVERIFY(fresca.apri(prm));
        QCOMPARE(file_prm(), prova::leggi_file(prm));
        QCOMPARE(file_arc(), prova::leggi_file(fresca.archivio().percorso()));
        const int n = fresca.conteggio();
        // An empty permanence shows an empty count, not "0", both in the label and in the table's
        // Tag.
        const QString conta = n ? QString::number(n) : QString();
        QCOMPARE(g->lblconta->text(), conta);
        QCOMPARE(g->MSFlexGrid2->property("Tag").toString(), conta);
        // The maximum has a floor of 1, so for 0 spins it is 1, not 0.
        QCOMPARE(g->VScroll1->maximum(), std::max(1, n));
        QCOMPARE(g->VScroll1->value(), primo);
        const auto righe = fresca.pagina(primo);
        // The extra 1 is the header row of the grid.
        QCOMPARE(g->MSFlexGrid2->righe(), 1 + int(righe.size()));
        for (std::size_t i = 0; i < righe.size(); ++i)
            QCOMPARE(riga_griglia(g->MSFlexGrid2, int(i) + 1), riga_mostrata(righe[i]));
        for (int t = 0; t < kTipologie; ++t) {
            // Summary row 0 holds the current delays and row 1 the historical ones, one column per
            // type.
            QCOMPARE(g->MSFlexGrid1->testo(0, t), QString::number(fresca.analisi().ritardo(t)));
            QCOMPARE(g->MSFlexGrid1->testo(1, t), QString::number(fresca.analisi().ritardo_storico(t)));
            QCOMPARE(g->permanenza().analisi().statistica(t), fresca.analisi().statistica(t));
        }
        // After any edit the selection is cleared, the edit frame is hidden and the rest of the
        // window is enabled again.
        QCOMPARE(g->selezione_attiva, 0);
        QVERIFY(g->Frame2->isHidden());
        QVERIFY(g->Frame1->isEnabled());
    }

private slots:
    // A fresh environment for each test and its release in cleanup keep windows, files and
    // recorded messages from leaking into the next test.
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void menu_vociENomi() {
        auto *g = apri(sequenza(3));
        QVERIFY(g);
        QCOMPARE(g->mnumenu->objectName(), QString("mnumenu"));
        QCOMPARE(g->mnumenu->title(), QString("menu"));
        QCOMPARE(g->mnuinserisci->text(), QString("Inserisci"));
        QCOMPARE(g->mnuModifica->text(), QString("Modifica"));
        QCOMPARE(g->mnuelimina->text(), QString("Elimina"));
        QCOMPARE(g->mnuModifica->objectName(), QString("mnuModifica"));
    }

    // The menu opens, but without a row selected by a left click on this page
    // none of its entries does anything.
    void senzaSelezione_leVociNonFannoNulla_data() {
        // Each entry is tried twice: with no left click at all, and with a click on page 1
        // followed by a page change, which must void that selection.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("cliccata_prima");
        for (const char *nome : {"inserisci", "modifica", "elimina"}) {
            QTest::addRow("%s, mai cliccata", nome) << nome << false;
            QTest::addRow("%s, pagina cambiata dopo il clic", nome) << nome << true;
        }
    }
    void senzaSelezione_leVociNonFannoNulla() {
        QFETCH(QString, nome);
        QFETCH(bool, cliccata_prima);
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        // Row 3 is selected on the first page, then the page moves to start at spin 2, so the
        // selection no longer refers to what is shown.
        if (cliccata_prima) {
            seleziona(g, 3);
            QCOMPARE(g->selezione_attiva, 1);
            scorri(g, 2);
        }
        // Both the file and the count must stay as they were, and no message may appear.
        const QByteArray prm = file_prm();
        scegli(g, voce(g, nome), 3);
        QVERIFY(g->Frame2->isHidden());
        QCOMPARE(file_prm(), prm);
        QCOMPARE(g->lblconta->text(), QString("12"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // The right button leaves the row chosen by the left one.
    void tastoDestro_nonSpostaLaSelezione() {
        // Row 2 is selected with the left button, then row 6 is right-clicked and Elimina chosen.
        // The expected file loses index 1 (spin 2), not spin 6.
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        seleziona(g, 2);
        scegli(g, g->mnuelimina, 6);
        Permanenza attesa = permanenza(sequenza(12));
        attesa.righe.erase(attesa.righe.begin() + 1);
        // Deleting renumbers the spins 1..11 with no gaps, so the expected rows are renumbered the
        // same way.
        for (std::size_t i = 0; i < attesa.righe.size(); ++i) attesa.righe[i].progressivo = int(i) + 1;
        QCOMPARE(file_prm(), testo_permanenza(attesa));
    }

    void modifiche_comeUnaRiapertura_data() {
        // Each row gives the spin count, the first spin on the page, the row clicked, the entry
        // and the typed number.
        QTest::addColumn<int>("quante");
        QTest::addColumn<int>("primo");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numero");
        // 25 spins, page from 11, row 3: the spin at position 13 is deleted.
        QTest::newRow("elimina, pagina da 11, riga 3") << 25 << 11 << 3 << "elimina" << "";
        QTest::newRow("inserisci 7, riga 1 della prima pagina") << 12 << 1 << 1 << "inserisci" << "7";
        // Page from 16, row 10 is spin 25, the last one; the 0 is inserted before it.
        QTest::newRow("inserisci 0, ultima riga") << 25 << 16 << 10 << "inserisci" << "0";
        QTest::newRow("correggi con 0, pagina da 16, riga 10") << 25 << 16 << 10 << "modifica" << "0";
        QTest::newRow("correggi con 36, riga 4") << 25 << 5 << 4 << "modifica" << "36";
        // With 11 spins the page from 11 holds only spin 11. After the deletion there are 10
        // spins, so the page must move back to 10.
        QTest::newRow("elimina l'ultima, sola sulla pagina") << 11 << 11 << 1 << "elimina" << "";
    }
    void modifiche_comeUnaRiapertura() {
        QFETCH(int, quante);
        QFETCH(int, primo);
        QFETCH(int, riga);
        QFETCH(QString, nome);
        QFETCH(QString, numero);
        auto *g = apri(sequenza(quante));
        QVERIFY(g);
        scorri(g, primo);
        seleziona(g, riga);
        scegli(g, voce(g, nome), riga);
        // For example, primo 16 and riga 10 give position 25; the vectors are zero-based, hence
        // the - 1 below.
        const int posizione = primo + riga - 1;
        Permanenza attesa = permanenza(sequenza(quante));
        auto &v = attesa.righe;
        if (nome == "elimina") {
            v.erase(v.begin() + (posizione - 1));
        } else {
            QVERIFY(g->Frame2->isVisible());
            // The mode travels on Command7's Tag: "m" for a correction, empty for an insertion.
            QCOMPARE(g->Command7->property("Tag").toString(), nome == "modifica" ? QString("m") : QString());
            QCOMPARE(g->lblins->text(), nome == "modifica"
                                            ? QString("Digitare la Boule corretta e cliccare su Conferma")
                                            : QString("Digitare la boule da inserire e cliccare su Conferma"));
            // The inserted row gets progressivo 0 below; the renumbering that follows gives it its
            // real number.
            conferma(g, numero);
            if (nome == "modifica")
                v[std::size_t(posizione - 1)].numero = numero.toInt();
            else
                v.insert(v.begin() + (posizione - 1), {0, numero.toInt()});
        }
        for (std::size_t i = 0; i < v.size(); ++i) v[i].progressivo = int(i) + 1;
        // On failure the last message box text is printed. The page start is capped at the new
        // count: 11 spins with page 11 and a deletion give min(11, 10) = 10.
        QVERIFY2(amb->msg.visti.isEmpty(), qPrintable(amb->msg.ultimo()));
        // The last page may have lost its only row: the scroll bar holds it in range.
        come_una_riapertura(g, attesa, std::min(primo, int(v.size())));
        QCOMPARE(g->txtserie[1]->text(), QString());
        // Focus goes back to the main entry box txtserie[0].
        QCOMPARE(MDIForm1::istanza()->focusWidget(), g->txtserie[0]);  // the next spin can be typed
        // The spin's text spans the first three cells of the row, so their concatenation must
        // equal what was typed.
        if (nome != "elimina")  // the new or corrected spin is in the row that was selected
            QCOMPARE(g->MSFlexGrid2->testo(riga, 0) + g->MSFlexGrid2->testo(riga, 1) + g->MSFlexGrid2->testo(riga, 2),
                     numero);
    }

    // Each frame works in the mode of the entry that opened it.
    void modificaPoiInserisci_inserisce() {
        // A correction is opened on row 4 and abandoned with Esc, which hides the frame, clears
        // the box and keeps the selection. The insertion that follows must not inherit the
        // correction mode.
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        seleziona(g, 4);
        scegli(g, g->mnuModifica, 4);
        QVERIFY(g->Frame2->isVisible());
        QTest::keyClicks(g->txtserie[1], "9");
        QTest::keyClick(g->txtserie[1], Qt::Key_Escape);
        QVERIFY(g->Frame2->isHidden());
        QCOMPARE(g->txtserie[1]->text(), QString());
        QCOMPARE(g->selezione_attiva, 1);
        scegli(g, g->mnuinserisci, 4);
        QTest::keyClicks(g->txtserie[1], "5");
        // Return in the box acts like Conferma. The 5 lands at index 3 and the old fourth spin
        // moves to index 4, which only an insertion does.
        QTest::keyClick(g->txtserie[1], Qt::Key_Return);
        QVERIFY(g->Frame2->isHidden());
        QCOMPARE(g->lblconta->text(), QString("13"));
        auto letta = leggi_permanenza(percorso());
        QVERIFY(letta);
        QCOMPARE(letta->righe[3].numero, 5);
        QCOMPARE(letta->righe[4].numero, sequenza(12)[3]);
    }

    // An empty edit box is no number: Enter does nothing, Conferma says so, and
    // nothing is recorded in its place.
    void casellaVuota_rifiutata_data() {
        // The same check runs for both entries that open the frame.
        QTest::addColumn<QString>("nome");
        QTest::newRow("inserisci") << "inserisci";
        QTest::newRow("modifica") << "modifica";
    }
    void casellaVuota_rifiutata() {
        QFETCH(QString, nome);
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        seleziona(g, 2);
        scegli(g, voce(g, nome), 2);
        const QByteArray prm = file_prm(), arc = file_arc();
        // Return on an empty box shows no message, while pressing Command7 shows exactly one, with
        // the fixed title. Neither changes the files or the count.
        QTest::keyClick(g->txtserie[1], Qt::Key_Return);
        QVERIFY(amb->msg.visti.isEmpty());
        g->Command7->click();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString("Digitare il numero della boule (da 0 a 36)."));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QVERIFY(g->Frame2->isVisible());
        QCOMPARE(file_prm(), prm);
        QCOMPARE(file_arc(), arc);
        QCOMPARE(g->lblconta->text(), QString("12"));
        // The frame is still usable: a number now goes through.
        conferma(g, "0");
        // A typed 0 is accepted, so zero is not mistaken for an empty box.
        QVERIFY(g->Frame2->isHidden());
        QCOMPARE(leggi_permanenza(percorso())->righe[1].numero, 0);
    }

    // With 20000 spins an insertion is refused and changes nothing; a correction
    // goes ahead.
    void limite_data() {
        // At kMassimoBoule spins both entries open the frame on row 1 and confirm 36.
        QTest::addColumn<QString>("nome");
        QTest::newRow("inserisci") << "inserisci";
        QTest::newRow("modifica") << "modifica";
    }
    void limite() {
        QFETCH(QString, nome);
        auto *g = apri(sequenza(kMassimoBoule));
        QVERIFY(g);
        seleziona(g, 1);
        scegli(g, voce(g, nome), 1);
        const QByteArray prm = file_prm(), arc = file_arc();
        conferma(g, "36");
        // A refused insertion keeps the frame open with "36" still typed, and both files stay byte
        // for byte as they were.
        if (nome == "inserisci") {
            QCOMPARE(amb->msg.visti.size(), 1);
            QCOMPARE(amb->msg.visti[0].testo, QString("Massimo 20.000 Boules per permanenza."));
            QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
            QVERIFY(g->Frame2->isVisible());
            QCOMPARE(g->txtserie[1]->text(), QString("36"));
            QCOMPARE(file_prm(), prm);
            QCOMPARE(file_arc(), arc);
        } else {
            // A correction does not change the count, so it goes through silently and row 0
            // becomes 36.
            QVERIFY(amb->msg.visti.isEmpty());
            QVERIFY(g->Frame2->isHidden());
            const auto letta = leggi_permanenza(percorso());
            QCOMPARE(int(letta->righe.size()), kMassimoBoule);
            QCOMPARE(letta->righe[0].numero, 36);
        }
        QCOMPARE(g->lblconta->text(), QString("20000"));
    }

    // The spin to edit is the one selected when the entry was chosen, even when
    // the page moves before Conferma.
    void posizioneFissataAllaScelta() {
        // The page starts at 11, row 3 is selected and the correction chosen, which fixes position
        // 13 (index 12). The page is then moved back to 1 before confirming.
        auto *g = apri(sequenza(25));
        QVERIFY(g);
        scorri(g, 11);
        seleziona(g, 3);
        scegli(g, g->mnuModifica, 3);
        scorri(g, 1);
        QCOMPARE(g->MSFlexGrid2->testo(1, 5), QString());  // page 1 is in view
        conferma(g, "0");
        // Only index 12 changes, and the page stays where the user scrolled it: it starts at 1.
        Permanenza attesa = permanenza(sequenza(25));
        attesa.righe[12].numero = 0;
        come_una_riapertura(g, attesa, 1);
    }

    // While the edit frame is open the rest of the window takes no input; Esc
    // gives it back.
    void cornice_modale() {
        auto *g = apri(sequenza(12));
        QVERIFY(g);
        QVERIFY(g->Command4->isEnabled());
        seleziona(g, 2);
        scegli(g, g->mnuModifica, 2);
        // Every one of these widgets must be disabled while the frame is open; the object name in
        // the failure message tells which one failed.
        for (QWidget *w : std::initializer_list<QWidget *>{g->txtserie[0], g->cmdconf, g->MSFlexGrid2, g->VScroll1,
                                                           g->imgnum[17], g->Command1, g->Check1, g->cmddett[0],
                                                           g->frame_prev, g->Command4})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!g->mnufile->menuAction()->isEnabled());
        QVERIFY(g->txtserie[1]->isEnabled());
        QVERIFY(g->Command7->isEnabled());
        // Neither a number picture nor the menu gets through.
        QTest::mousePress(g->imgnum[17], Qt::LeftButton);
        QTest::mouseRelease(g->imgnum[17], Qt::LeftButton);
        g->MSFlexGrid2_MouseDown(1, Qt::RightButton);
        QVERIFY(!g->mnumenu->isVisible());
        g->mnuelimina->trigger();
        QCOMPARE(g->lblconta->text(), QString("12"));
        QVERIFY(g->Frame2->isVisible());

        // Esc pressed on Command7 closes the frame as it does from the edit box.
        QTest::keyClick(g->Command7, Qt::Key_Escape);
        QVERIFY(g->Frame2->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{g->txtserie[0], g->cmdconf, g->MSFlexGrid2, g->VScroll1,
                                                           g->imgnum[17], g->Command1, g->Check1, g->frame_prev,
                                                           g->Command4})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(g->mnufile->menuAction()->isEnabled());
        QCOMPARE(g->lblconta->text(), QString("12"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // The permanence file cannot take the new text: it stays byte for byte, the
    // window shows what it showed and the message says so.
    void riscritturaFallita_nienteCambia_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("elimina") << "elimina" << "La boule non è stata eliminata.";
        QTest::newRow("inserisci") << "inserisci" << "La boule non è stata inserita.";
        QTest::newRow("modifica") << "modifica" << "La boule non è stata corretta.";
    }
    // Needs RLIMIT_FSIZE, so it runs on Linux only. The page starts at 4 and row 2 is selected,
    // i.e. spin 5; the grid row and the summary row are captured first.
    void riscritturaFallita_nienteCambia() {
#ifdef Q_OS_LINUX
        QFETCH(QString, nome);
        QFETCH(QString, messaggio);
        auto *g = apri(sequenza(15));
        QVERIFY(g);
        scorri(g, 4);
        seleziona(g, 2);
        const QByteArray prm = file_prm(), arc = file_arc();
        const QStringList pagina = riga_griglia(g->MSFlexGrid2, 2), riepilogo = riga_griglia(g->MSFlexGrid1, 0);
        const bool elimina = nome == "elimina";
        // An insertion or correction opens its frame before the cap, so only the confirmation runs
        // under it.
        if (!elimina) scegli(g, voce(g, nome), 2);
        {
            // The cap holds only until the closing brace, so the file reads and the rest of the
            // test run without it.
            prova::LimiteFile limite(16);  // less than the header alone
            if (!limite.attivo()) QSKIP("cannot cap the file size here");
            // A deletion writes as soon as the entry is clicked, so its menu click must happen
            // inside the capped block.
            if (elimina)
                scegli(g, g->mnuelimina, 2);  // a deletion acts at once
            else
                conferma(g, "2");
        }
        // Exactly one message, starting with the entry's text and naming prova.prm.
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY2(amb->msg.visti[0].testo.startsWith(messaggio) && amb->msg.visti[0].testo.contains("prova.prm"),
                 qPrintable(amb->msg.visti[0].testo));
        QCOMPARE(file_prm(), prm);
        QCOMPARE(file_arc(), arc);
        QCOMPARE(g->lblconta->text(), QString("15"));
        QCOMPARE(g->VScroll1->value(), 4);
        QCOMPARE(riga_griglia(g->MSFlexGrid2, 2), pagina);
        QCOMPARE(riga_griglia(g->MSFlexGrid1, 0), riepilogo);
        QCOMPARE(g->permanenza().conteggio(), 15);
        // An insertion or correction keeps its frame open with the number typed.
        QCOMPARE(g->Frame2->isVisible(), !elimina);
        QCOMPARE(g->txtserie[1]->text(), elimina ? QString() : QString("2"));
#else
        QSKIP("needs RLIMIT_FSIZE");
#endif
    }

    // Deleting the only spin leaves the header alone and an empty row archive;
    // the next spin entered is number 1.
    void eliminaLUnica_poiLaProssimaE1() {
        // A permanence holding only 17 is emptied. The .prm keeps just its CRLF-ended header line
        // and the .arc becomes empty, but zero bytes.
        auto *g = apri(std::vector<int>{17});
        QVERIFY(g);
        seleziona(g, 1);
        scegli(g, g->mnuelimina, 1);
        come_una_riapertura(g, permanenza({}), 1);
        QCOMPARE(file_prm(), QByteArray("\"prova\",\"Saint-Vincent\",\"7\",\"07/03/15\"\r\n"));
        QCOMPARE(file_arc(), QByteArray());
        // The next spin typed in the main box is appended as row "1,5", so the numbering restarts
        // at 1.
        QTest::keyClicks(g->txtserie[0], "5");
        QTest::keyClick(g->txtserie[0], Qt::Key_Return);
        QCOMPARE(file_prm(), QByteArray("\"prova\",\"Saint-Vincent\",\"7\",\"07/03/15\"\r\n1,5\r\n"));
        QCOMPARE(g->lblconta->text(), QString("1"));
    }
};

QTEST_MAIN(TestModificaBoule)
#include "test_modifica_boule.moc"
