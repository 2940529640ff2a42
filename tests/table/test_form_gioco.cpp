// The simulation chooser driven offscreen: the way in from the operating menu
// and from background play, the three layouts, the name box and the overwrite
// question, the two lists with the permanence's fields, and the hand-over to
// the table (new, replayed and continued games, a damaged save).
#include <QtTest>

#include "ambiente_finestre.h"
#include "file_prova.h"
#include "finestre_prova.h"
#include "form_gioco.h"
#include "limite_file.h"
#include "lista_prova.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "form_tavolo.h"
#include "file_testo.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "salvataggio_prova.h"
#include "stato_partita.h"
#include "timer_finto.h"

using namespace dq;
using namespace dq::piattaforma;

using dq::prova::lascia;

namespace {

// Builds a permanence from spin numbers through prova::permanenza_numerata, with the header fields
// in the order name, casino, table, date. With the defaults, the chooser's lists show the row
// {name, "Sanremo", "01/02/15", "3"}, with the date before the table.
Permanenza permanenza(const QString &nome, const QList<int> &numeri, const QString &casino = "Sanremo",
                      const QString &data = "01/02/15", const QString &tavolo = "3") {
    return prova::permanenza_numerata(numeri, {nome, casino, tavolo, data});
}


}  // namespace

// Offscreen tests of the simulation chooser (Form_gioco). Each test starts from an empty window
// environment and a fake clock built by init, and checks what it leaves behind: the forms still
// loaded, the messages recorded in amb->msg, and the bytes of the .prm and .sml files.
class TestFormGioco : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;
    // Fake clock, created fresh for each test by init and installed through g_orologio.
    std::unique_ptr<OrologioFinto> orologio;
    // Keeps orologio installed. It holds a raw pointer to the clock, so cleanup resets it before
    // the clock it points to.
    std::unique_ptr<Installa> g_orologio;

    // Permanences and saved games sit side by side in the same directory, one name with two
    // extensions. The overwrite questions depend on this, naming REALE.sml beside REALE.prm.
    QString prm(const QString &nome) const { return percorso_permanenze() + nome + ".prm"; }
    QString sml(const QString &nome) const { return percorso_permanenze() + nome + ".sml"; }

    // Shows the main window and clicks operating-menu button 2, which opens the chooser. Returns
    // the chooser if it is open, so callers check for null. Later tests expect the focus to return
    // to this same button when the chooser gives up.
    Form_gioco *apri_scelta() {
        MDIForm1::carica()->show();
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
        return Finestre::istanza().se_aperta<Form_gioco>();
    }
    // "Continua Simulazione", the saved game `nome` chosen and confirmed.
    void continua(const QString &nome) {
        // QVERIFY only returns from this helper, but a failure is still recorded for the test that
        // called it.
        auto *g = apri_scelta();
        QVERIFY(g);
        // cmdcontinua switches the chooser to the list of saved games, so scegli searches that
        // list.
        QTest::mouseClick(g->cmdcontinua, Qt::LeftButton);
        scegli(g, nome);
        // cmdConferma[1] confirms a choice from a list; cmdConferma[0] confirms the typed name.
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        // Lets the hand-over between windows finish before the caller looks at which forms are
        // loaded.
        lascia();
    }

    // A saved random game `nome` of `boules` spins, `cassa` in hand, saved beside its permanence.
    void salva_partita(const QString &nome, int boules, long long cassa = 100) {
        // The state comes from prova::partita_salvata with `boules` spins played and `cassa` as
        // the cash. It is written to the .sml of the same name.
        QVERIFY(salva_stato(sml(nome), prova::partita_salvata(nome, boules, cassa)));
    }

    // False when the menu form was never opened, as well as when it is hidden.
    static bool menu_visibile() {
        auto *m = Finestre::istanza().se_aperta<form_menu>();
        return m && m->visibile();
    }

    // Reads the four columns of list row r: name, casino, date and table, as
    // elenchi_salvateConICampiDellaPermanenza fixes them.
    static QStringList riga(Form_gioco *g, int r) {
        QStringList v;
        for (int c = 0; c < 4; ++c) v << g->ListView1->testo(r, c);
        return v;
    }

    // Linear search on column 0 only. Returns -1 when no row carries the name, which scegli then
    // turns into a failure.
    static int riga_di(Form_gioco *g, const QString &nome) {
        for (int r = 0; r < g->ListView1->righe(); ++r)
            if (g->ListView1->testo(r, 0) == nome) return r;
        return -1;
    }

    // Selects the row without clicking it, so only the selection changes. Confirming is left to
    // the caller.
    static void scegli(Form_gioco *g, const QString &nome) {
        const int r = riga_di(g, nome);
        QVERIFY(r >= 0);
        g->ListView1->setCurrentItem(g->ListView1->riga(r));
    }

private slots:
    // Every test gets a new window environment. Its msg member records the messages shown (visti)
    // and answers queued in advance with prossima, taken in order.
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        orologio = std::make_unique<OrologioFinto>();
        g_orologio = std::make_unique<Installa>(orologio.get());
    }
    // The windows go first, then the clock installation, then the clock. This order follows the
    // pointers held between them.
    void cleanup() {
        amb.reset();
        g_orologio.reset();
        orologio.reset();
    }

    // Covers mode 1 of the chooser, the name panel's exit and the list's back button.
    void menu_apreLaScelta_eEsciTornaAlMenu() {
        auto *g = apri_scelta();
        QVERIFY(g);
        QCOMPARE(g->windowTitle(), QString("Simulazione Gioco"));
        QVERIFY(g->visibile());
        QVERIFY(!menu_visibile());
        // Mode 1: the five buttons, the site button disabled (no address is known).
        for (QWidget *b : std::initializer_list<QWidget *>{g->cmdnuova, g->cmdcontinua, g->cmdreale,
                                                           g->cmdindietro[5], g->cmdindietro[0]})
            QVERIFY(b->isVisible());
        QCOMPARE(g->cmdreale->text(), QString("Simulazione  con  &Permanenza Reale"));
        // The site button is disabled.
        QVERIFY(!g->cmdindietro[5]->isEnabled());
        QVERIFY(g->frmnuova->isHidden());
        // The window width in mode 1, measured in twips.
        QCOMPARE(g->width_twip(), 4500);
        // "&Esci" of the name panel goes to the menu, not back to mode 1.
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QVERIFY(g->frmnuova->isVisible());
        // cmdindietro[2] is the name panel's exit. It unloads the chooser and brings the menu
        // back, which is not the same as the back button.
        QTest::mouseClick(g->cmdindietro[2], Qt::LeftButton);
        lascia();
        QVERIFY(!Finestre::istanza().caricata("Form_gioco"));
        QVERIFY(menu_visibile());
        // "<<< &Indietro" goes back to mode 1.
        g = apri_scelta();
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        QVERIFY(g->frmapri->isVisible());
        // cmdindietro[4] is the list panel's back button. It hides the list and shows the mode-1
        // buttons in the same chooser.
        QTest::mouseClick(g->cmdindietro[4], Qt::LeftButton);
        QVERIFY(g->frmapri->isHidden());
        QVERIFY(g->cmdnuova->isVisible());
    }

    // Second way in: a permanence opened from the menu shows the groups form. Its Command6 closes
    // that form and opens the chooser with the menu hidden.
    void simulazioneDaGiocoInBackground_apreLaScelta() {
        QVERIFY(scrivi_permanenza(prm("prova"), permanenza("prova", {1, 2, 3})));
        MDIForm1::carica()->show();
        // apri_perm needs the file written on the line above. Without it, the groups form would
        // not open.
        QVERIFY(Finestre::istanza().get<form_menu>()->apri_perm("prova"));
        auto *gruppi = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(gruppi && gruppi->Command6->isEnabled());
        QTest::mouseClick(gruppi->Command6, Qt::LeftButton);
        lascia();
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
        auto *g = Finestre::istanza().se_aperta<Form_gioco>();
        QVERIFY(g && g->visibile());
        QVERIFY(!menu_visibile());
    }

    // A new random game from the name box. The typed name is filtered as it comes in, and Enter
    // hands over to the table.
    void nuovaPartita_nomeFiltrato_InvioApreIlTavolo() {
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        // Only letters and digits get into the name; Enter with an empty name does nothing.
        QTest::keyClick(g->Text1, Qt::Key_Return);
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        // From "Pro va-", the space and the hyphen are dropped. Then "è" and the "." of ".1" are
        // dropped too, which leaves "Prova1".
        QTest::keyClicks(g->Text1, "Pro va-");
        // The accented letter is sent as a raw key press carrying only its text, with key code 0.
        // This is how the filter sees a character no plain key produces.
        QKeyEvent accentata(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("è"));
        QApplication::sendEvent(g->Text1, &accentata);
        QTest::keyClicks(g->Text1, ".1");
        QCOMPARE(g->Text1->text(), QString("Prova1"));
        QTest::keyClick(g->Text1, Qt::Key_Return);
        lascia();
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        QVERIFY(t->isVisible());
        QVERIFY(!Finestre::istanza().caricata("Form_gioco"));
        // A new game starts with 100 as credit, shown both as the number and in the initial credit
        // label.
        QCOMPARE(t->lblcred[0]->text(), QString("100"));
        QCOMPARE(t->lblcred[3]->text(), QString::fromUtf8("Credito Iniziale   € 100 "));
        QCOMPARE(t->lblstat[4]->text(), QString("Prova1"));
        QCOMPARE(t->lblcred[1]->text(), QString());
        // The game's permanence: the header alone, casino "Simulazione", table "1", today.
        QCOMPARE(prova::leggi_file(prm("Prova1")), QByteArray("\"Prova1\",\"Simulazione\",\"1\",\"07/03/15\"\r\n"));
        QCOMPARE(t->lblgioco[0]->text(), QString("Attesa"));
        QCOMPARE(t->lblgioco[6]->text(), QString("------"));
        // A clean start shows no message at all.
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // A name that holds a permanence, or a saved game with or without it.
    void nomeEsistente_NoSvuota_SiSovrascrive_data() {
        QTest::addColumn<bool>("con_permanenza");
        QTest::addColumn<QString>("domanda");
        QTest::newRow("permanenza e partita")
            << true << QString::fromUtf8("Una permanenza con questo nome già esiste. Anche la sua partita salvata "
                                         "(REALE.sml) andrà persa. Sovascrivere?");
        QTest::newRow("partita rimasta sola")
            << false << QString::fromUtf8("Esiste già una partita salvata con questo nome (REALE.sml), rimasta "
                                          "senza la sua permanenza: andrà persa. Sovascrivere?");
    }
    // The question is asked when the name is confirmed. No clears the name box and writes nothing;
    // Yes deletes the old files and starts a new game.
    void nomeEsistente_NoSvuota_SiSovrascrive() {
        QFETCH(bool, con_permanenza);
        QFETCH(QString, domanda);
        if (con_permanenza) QVERIFY(scrivi_permanenza(prm("REALE"), permanenza("REALE", {5, 6})));
        // The save's content ("x") does not need to be valid, because the chooser only checks that
        // the file exists.
        prova::scrivi_file(sml("REALE"), "x");
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QTest::keyClicks(g->Text1, "REALE");
        // The queued No answers the overwrite question.
        amb->msg.prossima(false);
        QTest::mouseClick(g->cmdConferma[0], Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, domanda);
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QVERIFY(amb->msg.visti[0].domanda);
        QCOMPARE(amb->msg.visti[0].predefinita, Messaggi::Predefinita::No);
        // On No the box is emptied, but the name panel stays open for another name.
        QCOMPARE(g->Text1->text(), QString());
        QVERIFY(g->frmnuova->isVisible());
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QCOMPARE(prova::leggi_file(sml("REALE")), QByteArray("x"));
        // The .prm exists afterwards only in the row where it existed before.
        QCOMPARE(QFile::exists(prm("REALE")), con_permanenza);
        // Yes: both files go and a new random game starts under the name.
        QTest::keyClicks(g->Text1, "REALE");
        amb->msg.prossima(true);
        // Enter in the box works like cmdConferma[0].
        QTest::keyClick(g->Text1, Qt::Key_Return);
        lascia();
        QVERIFY(Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(!QFile::exists(sml("REALE")));
        // The rewritten .prm carries the new game's "Simulazione" header, so it is a new file and
        // not the old one.
        QCOMPARE(leggi_permanenza(prm("REALE"))->intestazione.casino, QString("Simulazione"));
    }

    // A real permanence replayed under a name that holds a saved game (a
    // random one: cash 350, credit 125, 3 spins): the chooser asks, naming the
    // save; No leaves the list and both files as they were, Yes starts the
    // replay and the save goes, and the first spin saves the replay.
    void replaySuPartitaSalvata_NoLasciaLElenco_SiLaSostituisce() {
        // Casino "Simulazione" and table "1" make up the header a random game's table writes, so
        // this permanence looks like one of its own.
        QVERIFY(scrivi_permanenza(prm("G"), permanenza("G", {5, 17, 23}, "Simulazione", "01/02/15", "1")));
        // The extra argument 125 is the credit, next to cash 350 and 3 spins. The cash and the
        // spin count appear in the question.
        QVERIFY(salva_stato(sml("G"), prova::partita_salvata("G", 3, 350, 125)));
        // The byte snapshots let the test prove that a No writes nothing, not even the same
        // content again.
        const QByteArray prima_prm = prova::leggi_file(prm("G"));
        const QByteArray prima_sml = prova::leggi_file(sml("G"));
        const QString domanda = QString::fromUtf8(
            "Esiste già una partita salvata con questo nome (G.sml: partita con boules casuali, 3 boules giocate, "
            "cassa 350): la nuova simulazione con la permanenza G la sostituisce e la partita salvata andrà persa. "
            "Continuare?");

        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        scegli(g, "G");
        amb->msg.prossima(false);
        // Confirming the replay while a G.sml exists asks before starting anything.
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        lascia();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, domanda);
        QVERIFY(amb->msg.visti[0].domanda);
        QCOMPARE(amb->msg.visti[0].predefinita, Messaggi::Predefinita::No);
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(g->frmapri->isVisible());
        // After No, the list and its selection stay, ready for another choice.
        QCOMPARE(g->ListView1->selezionata()->text(0), QString("G"));
        QCOMPARE(prova::leggi_file(prm("G")), prima_prm);
        QCOMPARE(prova::leggi_file(sml("G")), prima_sml);

        amb->msg.prossima(true);
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        lascia();
        // The second confirmation asks the same question again. The first answer is not
        // remembered.
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(amb->msg.visti[1].testo, domanda);
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        QVERIFY(t->partita().replay());
        // A replay starts from spin 0 even though the permanence holds 3 spins.
        QCOMPARE(t->partita().numero_boules(), 0);
        // Yes deletes the save, while the .prm stays byte for byte, because a replay does not
        // rewrite it.
        QVERIFY(!QFile::exists(sml("G")));
        QCOMPARE(prova::leggi_file(prm("G")), prima_prm);
    }

    // Yes to the overwrite, then the new game's file cannot be written: the
    // old game (permanence and save) is still whole, the reason is shown and
    // the menu returns.
    void sovrascritturaFallita_laVecchiaPartitaResta() {
#ifdef Q_OS_LINUX
        QVERIFY(scrivi_permanenza(prm("REALE"), permanenza("REALE", {5, 6})));
        prova::scrivi_file(sml("REALE"), "salvata");
        const QByteArray vecchia = prova::leggi_file(prm("REALE"));
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QTest::keyClicks(g->Text1, "REALE");
        amb->msg.prossima(true);
        {
            // The limit lasts only for the confirmation click. The braces lift it before the
            // checks read the files back.
            prova::LimiteFile limite(10);
            QVERIFY(limite.attivo());
            QTest::mouseClick(g->cmdConferma[0], Qt::LeftButton);
        }
        lascia();
        // Two messages: first the overwrite question (answered Yes), then the failure, which names
        // REALE.prm.
        QCOMPARE(amb->msg.visti.size(), 2);
        QVERIFY(amb->msg.visti[1].testo.contains("REALE.prm"));
        // The failed write left the old permanence and its save exactly as they were.
        QCOMPARE(prova::leggi_file(prm("REALE")), vecchia);
        QCOMPARE(prova::leggi_file(sml("REALE")), QByteArray("salvata"));
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(menu_visibile());
#else
        QSKIP("needs a file size limit");
#endif
    }

    // The list shows every permanence of the archive; a name the save cannot
    // hold is refused when chosen, with the character named, nothing written
    // and the list still there; a name it can hold plays.
    void elenco_tuttiINomi_nonSalvabileRifiutatoAllaScelta_data() {
        // Two names the save cannot hold: one with a double quote, one with characters outside the
        // page. Each comes with the character the message must name.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("carattere");
        QTest::newRow("virgolette") << QString::fromUtf8("Casino \"Nord\"") << "\"";
        QTest::newRow("fuori dalla pagina") << QString::fromUtf8("中文") << QString::fromUtf8("中");
    }
    void elenco_tuttiINomi_nonSalvabileRifiutatoAllaScelta() {
        QFETCH(QString, nome);
        QFETCH(QString, carattere);
        // All four names go into the list. Only "Roma:1" is used afterwards as a name that plays.
        const QStringList nomi = {"Roma:1", QString::fromUtf8("Casino dell’Isola"), QString::fromUtf8("Casino \"Nord\""),
                                  QString::fromUtf8("中文")};
        // Every file gets the header name "X". The list and the game take their name from the file
        // name, as the check that the game is named "Roma:1" shows.
        for (const QString &n : nomi) QVERIFY(scrivi_permanenza(prm(n), permanenza("X", {1, 2})));
        // The directory listing includes hidden files, so a temporary file left behind would also
        // show up as a change.
        const QStringList prima = QDir(percorso_permanenze()).entryList(QDir::Files | QDir::Hidden);
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        QCOMPARE(g->ListView1->righe(), 4);
        scegli(g, nome);
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        lascia();
        QCOMPARE(amb->msg.visti.size(), 1);
        // The refused character is quoted in «», for example «"» for the first row.
        QVERIFY2(amb->msg.visti[0].testo.contains(QStringLiteral("«%1»").arg(carattere)), qPrintable(amb->msg.visti[0].testo));
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(g->frmapri->isVisible());
        // The same listing as before proves nothing was written on refusal.
        QCOMPARE(QDir(percorso_permanenze()).entryList(QDir::Files | QDir::Hidden), prima);

        scegli(g, "Roma:1");
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        lascia();
        // Still one message: the accepted name opens the table without asking anything.
        QCOMPARE(amb->msg.visti.size(), 1);
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        QCOMPARE(t->partita().nome(), QString("Roma:1"));
    }

    // A typed name longer than the disk takes: refused before anything is
    // written, in a few words, the name box kept for a shorter one.
    void nomeTroppoLungo_rifiutatoSenzaScrivere() {
        // The limit for the typed name is the disk's longest file name minus 4, the length of
        // ".prm". With a limit of 255, for example, 251 characters are accepted.
        const int massimo = massimo_nome_file(percorso_permanenze()) - 4;
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        // One character over the limit is refused.
        QTest::keyClicks(g->Text1, QString(massimo + 1, u'A'));
        QTest::keyClick(g->Text1, Qt::Key_Return);
        lascia();
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo,
                 QString::fromUtf8("Il nome è troppo lungo: il disco accetta al massimo %1 caratteri.").arg(massimo));
        QVERIFY(g->frmnuova->isVisible());
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        // The directory is still empty after the refusal, so the refusal comes before any file is
        // created.
        QVERIFY(QDir(percorso_permanenze()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // At the limit, the game starts and its file is there.
        g->Text1->setText(QString(massimo, u'A'));
        QTest::keyClick(g->Text1, Qt::Key_Return);
        lascia();
        // The message count stays at 1: the name at the limit is accepted without any message.
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(Finestre::istanza().se_aperta<Form_tavolo>());
        QVERIFY(QFile::exists(prm(QString(massimo, u'A'))));
    }

    // The saved-games list shows one row per .sml, with the casino, date and table read from the
    // .prm of the same name.
    void elenchi_salvateConICampiDellaPermanenza() {
        QVERIFY(scrivi_permanenza(prm("PROVA"), permanenza("PROVA", {1, 2})));
        QVERIFY(scrivi_permanenza(prm("Altra"), permanenza("Altra", {7}, "Venezia", "03/04/15", "2")));
        const StatoPartita s = prova::partita_salvata("PROVA", 2);
        QVERIFY(salva_stato(sml("PROVA"), s));
        // A save without its permanence: a row all the same, its fields empty.
        QVERIFY(salva_stato(sml("Orfana"), s));
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdcontinua, Qt::LeftButton);
        QVERIFY(g->elenco_salvate());
        // Two rows, PROVA and Orfana. Altra has a .prm but no save, so it does not appear here.
        QCOMPARE(g->ListView1->righe(), 2);
        QCOMPARE(riga(g, riga_di(g, "PROVA")), QStringList({"PROVA", "Sanremo", "01/02/15", "3"}));
        QCOMPARE(riga(g, riga_di(g, "Orfana")), QStringList({"Orfana", "", "", ""}));
        // First column width with only two rows.
        QCOMPARE(g->ListView1->larghezza(0), 2000);
        // The real permanences: every ".prm", whatever list was seen before.
        QTest::mouseClick(g->cmdindietro[4], Qt::LeftButton);
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        QVERIFY(!g->elenco_salvate());
        // The real-permanence list shows the two .prm files. Orfana has only a save, so it is
        // missing here.
        QCOMPARE(g->ListView1->righe(), 2);
        QCOMPARE(riga(g, riga_di(g, "Altra")), QStringList({"Altra", "Venezia", "03/04/15", "2"}));
        // Sorting: the first click ascending, the second descending.
        g->ListView1_ColumnClick(1);
        QCOMPARE(g->ListView1->testo(0, 1), QString("Sanremo"));
        g->ListView1_ColumnClick(1);
        QCOMPARE(g->ListView1->testo(0, 1), QString("Venezia"));
    }

    // The lists take the focus as they open; back in the buttons, the first
    // one has it. The list shows whole rows.
    void fuoco_eRigheIntere() {
        // Nine permanences, enough that the list may not show them all at once. righe_intere then
        // checks that no row is cut.
        for (int i = 0; i < 9; ++i) {
            const QString nome = QStringLiteral("P%1").arg(i);
            QVERIFY(scrivi_permanenza(prm(nome), permanenza(nome, {1})));
        }
        auto *g = apri_scelta();
        // The focus is read from the main window, where the chooser lives.
        auto fuoco = [] { return MDIForm1::istanza()->focusWidget(); };
        for (QPushButton *b : {g->cmdcontinua, g->cmdreale}) {
            b->setFocus();
            // Enter on the focused button opens each list the same way a click would.
            QTest::keyClick(b, Qt::Key_Return);
            QCOMPARE(fuoco(), static_cast<QWidget *>(g->ListView1));
            // The list panel's back button sends the focus to cmdnuova, the first button.
            QTest::keyClick(g->cmdindietro[4], Qt::Key_Return);
            QCOMPARE(fuoco(), g->cmdnuova);
        }
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        QVERIFY(prova::righe_intere(g->ListView1, g->frmapri));
    }

    // With 7 rows the first column is 2000 wide, and with 8 it drops to 1750. The width changes
    // between these two counts.
    void elenco_larghezzaPrimaColonna_data() {
        QTest::addColumn<int>("righe");
        QTest::addColumn<int>("larghezza");
        QTest::newRow("7 righe") << 7 << 2000;
        QTest::newRow("8 righe") << 8 << 1750;
    }
    void elenco_larghezzaPrimaColonna() {
        QFETCH(int, righe);
        QFETCH(int, larghezza);
        for (int i = 0; i < righe; ++i) {
            const QString nome = QStringLiteral("P%1").arg(i);
            QVERIFY(scrivi_permanenza(prm(nome), permanenza(nome, {1})));
        }
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        QCOMPARE(g->ListView1->righe(), righe);
        QCOMPARE(g->ListView1->larghezza(0), larghezza);
    }

    // A replay, then leaving the table, then continuing a save over the same PROVA.prm.
    void replay_eContinua_passanoAlTavolo() {
        QVERIFY(scrivi_permanenza(prm("PROVA"), permanenza("PROVA", {0, 32, 15, 19, 4})));
        // Replay: the archive's permanence is never written.
        const QByteArray prima = prova::leggi_file(prm("PROVA"));
        auto *g = apri_scelta();
        QTest::mouseClick(g->cmdreale, Qt::LeftButton);
        scegli(g, "PROVA");
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        lascia();
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        QVERIFY(t->partita().replay());
        QCOMPARE(t->partita().numero_boules(), 0);
        QCOMPARE(prova::leggi_file(prm("PROVA")), prima);
        // Command3 leaves the table for the menu. Leaving does not rewrite the replayed permanence
        // either.
        QTest::mouseClick(t->Command3, Qt::LeftButton);
        lascia();
        QVERIFY(menu_visibile());
        QCOMPARE(prova::leggi_file(prm("PROVA")), prima);

        // Continue: the saved figures, the chip of the save, the grid of the spins played.
        StatoPartita s = prova::partita_salvata("PROVA", 3, 140, 100, "PROVA");
        // The chip, the maximum win and the exposure are all set to values no default would give,
        // so the table must take them from the save.
        s.fiche = 25;
        s.vincita_max = 360;
        s.esposizione = 40;
        QVERIFY(salva_stato(sml("PROVA"), s));
        continua("PROVA");
        t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        // Cash 140 in lblcred[0]; spins, maximum win and exposure in lblstat[0..2].
        QCOMPARE(t->lblcred[0]->text(), QString("140"));
        QCOMPARE(t->lblstat[0]->text(), QString("3"));
        QCOMPARE(t->lblstat[1]->text(), QString("360"));
        QCOMPARE(t->lblstat[2]->text(), QString("40"));
        QCOMPARE(t->partita().fiche(), 25);
        // The chip marker lines up with imgfiches[1], the chip of 25 taken from the save.
        QCOMPARE(t->imgself->geometry().center().y(), t->imgfiches[1]->geometry().center().y());
        // The grid has 21 rows even though 3 spins were played. Rows after the third stay empty.
        QCOMPARE(t->MSFlexGrid1->righe(), 21);
        QCOMPARE(t->MSFlexGrid1->testo(0, 0), QString("0"));
        // Each number is shown with its own text colour, compared here by exact value.
        QCOMPARE(t->MSFlexGrid1->colore_testo(0, 0), 0x00FF00u);
        QCOMPARE(t->MSFlexGrid1->testo(1, 0), QString("32"));
        QCOMPARE(t->MSFlexGrid1->colore_testo(1, 0), 0x0000FFu);
        QCOMPARE(t->MSFlexGrid1->testo(2, 0), QString("15"));
        QCOMPARE(t->MSFlexGrid1->colore_testo(2, 0), 0u);
        QCOMPARE(t->MSFlexGrid1->testo(3, 0), QString());
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // A continued game of 30 spins, more than the 21 rows the grid shows for a short game.
    void continua30Boule_grigliaConBarra() {
        QList<int> numeri;
        // (i*7+3) % 37 keeps every number in 0..36. The last one, i=29, is 206 % 37 = 21.
        for (int i = 0; i < 30; ++i) numeri << (i * 7 + 3) % 37;
        QVERIFY(scrivi_permanenza(prm("LUNGA"), permanenza("LUNGA", numeri, "Simulazione", "01/02/15", "1")));
        salva_partita("LUNGA", 30);
        continua("LUNGA");
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        // The grid grows to one row per spin, and the vertical scroll bar is forced on.
        QCOMPARE(t->MSFlexGrid1->righe(), 30);
        QCOMPARE(t->MSFlexGrid1->testo(29, 0), QString::number(numeri.last()));
        QCOMPARE(t->MSFlexGrid1->larghezza_colonna(0), 725);
        QCOMPARE(t->MSFlexGrid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The table holds no bet; total and gross win are blank.
        QCOMPARE(t->lblcred[1]->text(), QString());
        QCOMPARE(t->lblcred[2]->text(), QString());
        // No stake is carried over from the save.
        QCOMPARE(t->partita().puntata_totale(), 0LL);
    }

    void continuaDanneggiata_messaggioEMenu() {
        QVERIFY(scrivi_permanenza(prm("PROVA"), permanenza("PROVA", {1, 2})));
        // A save line the reader rejects. Only the generic damaged-file message is expected.
        prova::scrivi_file(sml("PROVA"), "140,25,\"\",12,\"\",\"100\"\r\n");
        continua("PROVA");
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString("Il file e' danneggiato."));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        // After the message both the chooser and the table are closed, and the menu is back.
        QVERIFY(!Finestre::istanza().caricata("Form_gioco"));
        QVERIFY(menu_visibile());
    }

    // "Continua" as the player meets it over a permanence that moved on from
    // the save: the questions (a removal answered No by Enter), the table or
    // the menu afterwards, the spins in the file.
    void continua_domandeEMessaggi_data() {
        QTest::addColumn<QString>("casino");     // of PROVA.prm; empty: no file
        QTest::addColumn<QString>("nome_file");  // the name its header carries
        QTest::addColumn<int>("nel_file");       // the save has 3
        QTest::addColumn<QList<bool>>("risposte");
        QTest::addColumn<QStringList>("visti");  // each message, "?" before a question, "?!" if Enter says No
        QTest::addColumn<int>("boules");         // the table's spins, -1 when the menu is back
        QTest::addColumn<int>("righe_dopo");
        const QString tieni = QStringLiteral("?La permanenza PROVA.prm contiene 4 boules, la partita salvata PROVA ne "
                                             "ha giocate 3. Continuare la partita contando la boule n. 4 (numero 8) "
                                             "come giocata senza puntate?");
        const QString togli = QStringLiteral("?!Togliere dalla permanenza PROVA.prm la boule n. 4 (numero 8) e "
                                             "continuare la partita salvata PROVA dopo la boule n. 3?");
        const QString casa = QStringLiteral("?L'intestazione della permanenza PROVA.prm è diversa da quella che il "
                                            "tavolo scrive: il casinò «Casa» invece di «Simulazione». Continuare la "
                                            "partita salvata PROVA su questa permanenza?");
        using L = QList<bool>;
        // Four spins in the file against 3 saved. Yes keeps the fourth spin (8) as played with no
        // bets, so the table has 4.
        QTest::newRow("una boule in più, tenuta") << "Simulazione" << "PROVA" << 4 << L{true} << QStringList{tieni} << 4 << 4;
        // No to keeping the spin brings a second question, whose default is No. Yes to it removes
        // spin 4 from the file, which leaves 3.
        QTest::newRow("una boule in più, tolta")
            << "Simulazione" << "PROVA" << 4 << L{false, true} << QStringList{tieni, togli} << 3 << 3;
        // Two Nos: the menu comes back and the file keeps its 4 spins.
        QTest::newRow("una boule in più, lasciata")
            << "Simulazione" << "PROVA" << 4 << L{false, false} << QStringList{tieni, togli} << -1 << 4;
        // A changed casino is asked about first. The extra spin is asked about after it.
        QTest::newRow("rintestata con una boule in più")
            << "Casa" << "PROVA" << 4 << L{true, true} << QStringList{casa, tieni} << 4 << 4;
        // A header naming another game is refused with a message only, no question, and the file
        // keeps its 3 spins.
        QTest::newRow("un'altra permanenza con le stesse boules")
            << "Simulazione" << "ALTRA" << 3 << L{}
            << QStringList{"L'intestazione della permanenza PROVA.prm porta il nome «ALTRA»: non è la permanenza della "
                           "partita salvata PROVA, che non può continuare. Il file non è stato modificato. Per giocare "
                           "una nuova partita: «Crea Nuova Simulazione» con un altro nome (la permanenza PROVA resta "
                           "com'è)."}
            << -1 << 3;
        // No .prm: the damaged-file text is followed by the reason and how to start again. The
        // file count is -1.
        QTest::newRow("permanenza che manca")
            << "" << "" << 0 << L{}
            << QStringList{"Il file e' danneggiato.\nIl file PROVA.prm non esiste. La partita salvata PROVA non può "
                           "continuare senza la sua permanenza. Per ricominciare da capo: «Crea Nuova Simulazione» "
                           "con il nome PROVA."}
            << -1 << -1;
    }
    // Drives one row of continua_domandeEMessaggi_data and checks the outcome.
    void continua_domandeEMessaggi() {
        QFETCH(QString, casino);
        QFETCH(QString, nome_file);
        QFETCH(int, nel_file);
        QFETCH(QList<bool>, risposte);
        QFETCH(QStringList, visti);
        QFETCH(int, boules);
        QFETCH(int, righe_dopo);
        // mid(0, nel_file) takes the first nel_file numbers. With 4 that is 5, 17, 23, 8, which
        // gives "boule n. 4 (numero 8)" in the questions.
        const QList<int> numeri{5, 17, 23, 8, 30};
        if (!casino.isEmpty())
            QVERIFY(scrivi_permanenza(prm("PROVA"), permanenza(nome_file, numeri.mid(0, nel_file), casino, "01/02/15", "1")));
        salva_partita("PROVA", 3, 140);
        // When there is no .prm, this snapshot is empty, and the check below skips it.
        const QByteArray prima = prova::leggi_file(prm("PROVA"));
        // Answers are queued in order, one for each question expected.
        for (bool si : risposte) amb->msg.prossima(si);
        continua("PROVA");
        QStringList letti;
        for (const auto &v : amb->msg.visti)
            letti << QString(v.domanda ? v.predefinita == Messaggi::Predefinita::No ? "?!" : "?" : "") + v.testo;
        QCOMPARE(letti, visti);
        // Every queued answer was used, so the number of questions matched the answers given.
        QVERIFY(amb->msg.risposte.empty());
        const auto su_disco = leggi_permanenza(prm("PROVA"));
        // -1 when the permanence cannot be read. This covers the missing-file row.
        QCOMPARE(su_disco ? int(su_disco->righe.size()) : -1, righe_dopo);
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        if (boules < 0) {
            QVERIFY(!t);
            QVERIFY(menu_visibile());
            if (!prima.isEmpty()) QCOMPARE(prova::leggi_file(prm("PROVA")), prima);
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->partita().numero_boules(), boules);
        QCOMPARE(t->lblstat[0]->text(), QString::number(boules));
        QCOMPARE(t->lblcred[0]->text(), QString("140"));
        // Grid row boules-1 holds the last spin. With 4 spins, row 3 shows 8.
        QCOMPARE(t->MSFlexGrid1->testo(boules - 1, 0), QString::number(numeri[boules - 1]));
    }

    // A random game whose casino the player changed in the archive: the
    // question names it; No leaves everything as it was and the menu back,
    // Yes continues the game under the player's header.
    void continua_intestazioneCambiata_chiedeEContinua() {
        // A random game's permanence whose casino reads "Casa" instead of "Simulazione".
        QVERIFY(scrivi_permanenza(prm("PROVA"), permanenza("PROVA", {5, 17, 23}, "Casa", "01/02/15", "1")));
        salva_partita("PROVA", 3, 140);
        const QByteArray prima_prm = prova::leggi_file(prm("PROVA"));
        const QByteArray prima_sml = prova::leggi_file(sml("PROVA"));

        amb->msg.prossima(false);
        // The main window is made active and the test waits for it, so that the focus check below
        // reads a real focus widget.
        MDIForm1::carica()->show();
        MDIForm1::istanza()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::istanza()));
        continua("PROVA");
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.visti[0].domanda);
        QVERIFY2(amb->msg.visti[0].testo.contains(QString::fromUtf8("il casinò «Casa» invece di «Simulazione»")),
                 qPrintable(amb->msg.visti[0].testo));
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(menu_visibile());
        // The focus back on the button that opened the chooser.
        QCOMPARE(QApplication::focusWidget(), Finestre::istanza().se_aperta<form_menu>()->cmdmenuoprationelle[2]);
        QCOMPARE(prova::leggi_file(prm("PROVA")), prima_prm);
        QCOMPARE(prova::leggi_file(sml("PROVA")), prima_sml);

        amb->msg.prossima(true);
        continua("PROVA");
        // The second try asks the same question again, and this time Yes is queued.
        QCOMPARE(amb->msg.visti.size(), 2);
        QVERIFY(amb->msg.visti[1].domanda);
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        QVERIFY(t);
        QCOMPARE(t->partita().numero_boules(), 3);
        QCOMPARE(t->lblcred[0]->text(), QString("140"));
        QCOMPARE(t->MSFlexGrid1->testo(2, 0), QString("23"));
        // Continuing under the player's header leaves the .prm untouched.
        QCOMPARE(prova::leggi_file(prm("PROVA")), prima_prm);
    }

    void nuovaPartita_prmNonCreabile_motivoEMenu() {
        auto *g = apri_scelta();
        // The permanences directory is removed after the chooser opened, so the new game's .prm
        // cannot be created.
        QDir(percorso_permanenze()).removeRecursively();
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QTest::keyClicks(g->Text1, "PROVA");
        QTest::keyClick(g->Text1, Qt::Key_Return);
        lascia();
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(!amb->msg.visti[0].testo.isEmpty());
        // The reason shown must be a real one, not the damaged-file text.
        QVERIFY(amb->msg.visti[0].testo != QString("Il file e' danneggiato."));
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(menu_visibile());
    }
};

// QTEST_MAIN supplies main, creating the application object the offscreen windows need.
QTEST_MAIN(TestFormGioco)
#include "test_form_gioco.moc"
