// The progression editor: its files, its boxes, and which window comes back.
#include <QtTest>

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "con_progressioni.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_menu.h"
#include "form_progressione.h"
#include "mdiform1.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {
// A playing window stand-in that counts its reloads.
class Giocante : public prova::FinestraFinta, public ConProgressioni {
public:
    explicit Giocante(const QString &nome) : FinestraFinta(nome) {}
    // Counts calls to controllo_progressione; the tests read it to tell whether confirming in the
    // editor reached this window.
    int ricariche = 0;
    void controllo_progressione() override { ++ricariche; }
};

// Registers the fake with the Finestre registry so lookups through it see the window by its name;
// the test keeps only the raw pointer and never frees it here.
Giocante *giocante(const QString &nome) {
    auto *g = new Giocante(nome);
    Finestre::istanza().registra_finta(g);
    return g;
}

// Reads boxes 0 to quante-1 in order, so quante must not exceed the editor's boxes (the tests use
// at most 15).
QStringList caselle(Form_progressione *e, int quante) {
    QStringList r;
    for (int i = 0; i < quante; ++i) r << e->txtprog[i]->text();
    return r;
}

// Sets only as many boxes as there are texts; the others keep what they showed, which the sestine
// test relies on when it writes three and clears a fourth.
void scrivi_caselle(Form_progressione *e, const QStringList &testi) {
    for (int i = 0; i < testi.size(); ++i) e->txtprog[i]->setText(testi[i]);
}
}  // namespace

class TestFormProgressione : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // Goes the user's way: loads and shows the frame, clicks the menu's progression entry, then
    // returns the editor if it is open, else null, which each test checks before use.
    Form_progressione *apri() {
        auto *f = MDIForm1::carica();
        f->show();
        Finestre::istanza().get<form_menu>()->mnuprog_Click();
        return Finestre::istanza().se_aperta<Form_progressione>();
    }

private slots:
    // A fresh environment per test gives each its own folder and message record, so a file written
    // by one test never reaches the next.
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    // With no prg.dat, opening writes the editor's default six values and shows them; the nine
    // later boxes stay disabled in this mode.
    void primaApertura_creaPrgDatConIlPredefinitoDellEditor() {
        auto *e = apri();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QString("Progressione di Gioco"));
        QCOMPARE(amb->cartella.leggi("permanenze/prg.dat"), QByteArray("1,3,7,16,35,70\r\n"));
        QCOMPARE(caselle(e, 6), QStringList({"1", "3", "7", "16", "35", "70"}));
        // Boxes 6 to 14 are the ones beyond the six coups of the first option.
        for (int i = 6; i < 15; ++i) QVERIFY(!e->txtprog[i]->isEnabled());
        QVERIFY(!Finestre::istanza().se_aperta<form_menu>()->visibile());  // the caller hid itself
        QCOMPARE(e->lblprogr[14]->text(), QString::fromUtf8("&15° Colpo"));
    }

    // cmdprog_Click takes 0 for close, 1 for default and 2 for confirm; the default fills the
    // boxes with 1,2,4,8,16,32 but writes nothing, and closing throws it away.
    void defaultPoiChiudi_nonCambiaNessunFile() {
        amb->cartella.scrivi("permanenze/prg.dat", "2,4,6,8,10,12\r\n");
        auto *e = apri();
        e->cmdprog_Click(1);
        QCOMPARE(caselle(e, 6), QStringList({"1", "2", "4", "8", "16", "32"}));
        e->cmdprog_Click(0);
        QCOMPARE(amb->cartella.leggi("permanenze/prg.dat"), QByteArray("2,4,6,8,10,12\r\n"));
        QVERIFY(!form_caricata("Form_progressione"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());  // the menu comes back
    }

    void conferma_data() {
        QTest::addColumn<QStringList>("testi");
        QTest::addColumn<QByteArray>("file");
        // An empty box ends the sequence: every value after it is written as 0, so 5,10,,40,80,160
        // gives 5,10,0,0,0,0; a 0 in the first box zeroes all six.
        QTest::newRow("casella vuota") << QStringList{"5", "10", "", "40", "80", "160"} << QByteArray("5,10,0,0,0,0\r\n");
        QTest::newRow("zero in testa") << QStringList{"0", "10", "20", "40", "80", "160"} << QByteArray("0,0,0,0,0,0\r\n");
        QTest::newRow("piena") << QStringList{"1", "2", "3", "5", "8", "13"} << QByteArray("1,2,3,5,8,13\r\n");
    }
    void conferma() {
        QFETCH(QStringList, testi);
        QFETCH(QByteArray, file);
        auto *e = apri();
        scrivi_caselle(e, testi);
        e->cmdprog_Click(2);
        QCOMPARE(amb->cartella.leggi("permanenze/prg.dat"), file);
        QVERIFY(!form_caricata("Form_progressione"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // 40000 is rejected with one message; the editor stays open and the file keeps the default
    // written on opening.
    void conferma_valoreTroppoGrande_rifiutato() {
        auto *e = apri();
        scrivi_caselle(e, {"1", "2", "40000", "8", "16", "32"});
        e->cmdprog_Click(2);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(form_caricata("Form_progressione"));
        QCOMPARE(amb->cartella.leggi("permanenze/prg.dat"), QByteArray("1,3,7,16,35,70\r\n"));
    }

    void conferma_scritturaFallita_segnalataEdEditorResta() {
        auto *e = apri();
        QFile::remove(amb->cartella.percorso("permanenze/prg.dat"));
        // A folder at the file's path makes the write fail while the editor is still open.
        QDir(amb->cartella.cartella()).mkpath("permanenze/prg.dat");  // a folder in the file's place
        scrivi_caselle(e, {"1", "2", "4", "8", "16", "32"});
        e->cmdprog_Click(2);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(form_caricata("Form_progressione"));
    }

    // Choosing the second option writes the 15-value default to prg2.dat on first use and enables
    // all 15 boxes.
    void sestine_abilitaEMostra_eRitorno() {
        auto *e = apri();
        e->Option2->click();
        QCOMPARE(amb->cartella.leggi("permanenze/prg2.dat"), QByteArray("12,12,18,24,30,36,42,48,60,72,84,102,120,150,180\r\n"));
        QCOMPARE(caselle(e, 15), QStringList({"12", "12", "18", "24", "30", "36", "42", "48", "60", "72", "84",
                                              "102", "120", "150", "180"}));
        for (int i = 6; i < 15; ++i) QVERIFY(e->txtprog[i]->isEnabled());
        // Confirm writes only the file of the selected option.
        scrivi_caselle(e, {"1", "1", "2"});
        // Boxes 4 to 14 still hold default values, yet clearing box 3 makes them all be written as
        // 0.
        e->txtprog[3]->clear();
        e->cmdprog_Click(2);
        QCOMPARE(amb->cartella.leggi("permanenze/prg2.dat"), QByteArray("1,1,2,0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
        QCOMPARE(amb->cartella.leggi("permanenze/prg.dat"), QByteArray("1,3,7,16,35,70\r\n"));
    }

    // Going back to the first option empties and disables boxes 6 to 14 and shows prg.dat's six
    // values again.
    void sestine_poiPariDispari_svuotaEDisabilita() {
        auto *e = apri();
        e->Option2->click();
        e->Option1->click();
        for (int i = 6; i < 15; ++i) {
            QVERIFY(!e->txtprog[i]->isEnabled());
            QVERIFY(e->txtprog[i]->text().isEmpty());
        }
        QCOMPARE(caselle(e, 6), QStringList({"1", "3", "7", "16", "35", "70"}));
    }

    // Both playing windows are hidden; confirming reloads and shows form_metodo once and leaves
    // form_gruppi untouched, even though form_gruppi was registered first.
    void conferma_ricaricaSoloLaPrimaFinestraAperta() {
        auto *e = apri();
        auto *gruppi = giocante("form_gruppi");
        auto *metodo = giocante("form_metodo");
        gruppi->nascondi();
        metodo->nascondi();
        e->cmdprog_Click(2);
        QCOMPARE(metodo->ricariche, 1);
        QCOMPARE(gruppi->ricariche, 0);
        QVERIFY(metodo->visibile());
        QVERIFY(!gruppi->visibile());
    }

    // Close shows the hidden playing window again but never calls its controllo_progressione.
    void chiudi_mostraSenzaRicaricare() {
        auto *e = apri();
        auto *gruppi = giocante("form_gruppi");
        gruppi->nascondi();
        e->cmdprog_Click(0);
        QCOMPARE(gruppi->ricariche, 0);
        QVERIFY(gruppi->visibile());
    }

    void casellaDiChiusura_comeChiudi() {
        auto *e = apri();
        e->close();
        QVERIFY(!form_caricata("Form_progressione"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
    }

    // processEvents lets work queued by the focus event run before the selection is read; the
    // whole text "7" is expected to be selected.
    void caselleAlFuoco_selezionanoIlTesto() {
        auto *e = apri();
        QFocusEvent entrata(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e->txtprog[2], &entrata);
        QCoreApplication::processEvents();
        QCOMPARE(e->txtprog[2]->selectedText(), QString("7"));
    }

    // Letters, signs and dots are dropped, and typing stops at six characters: "1234" plus "56789"
    // keeps only "123456".
    void caselle_soloCifre() {
        auto *e = apri();
        e->txtprog[0]->clear();
        QTest::keyClicks(e->txtprog[0], "1a2-3.4");
        QCOMPARE(e->txtprog[0]->text(), QString("1234"));
        QTest::keyClicks(e->txtprog[0], "56789");
        QCOMPARE(e->txtprog[0]->text().size(), 6);
    }
};

QTEST_MAIN(TestFormProgressione)
#include "test_form_progressione.moc"
