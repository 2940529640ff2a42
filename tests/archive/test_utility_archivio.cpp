// The archive list's utilities as a user drives them: the pop-up's entries,
// their frames, questions and messages, and what ends up on disk.
#include <QScrollBar>
#include <QtTest>

#include "ambiente_finestre.h"
#include "file_prova.h"
#include "finti.h"
#include "form_menu.h"
#include "limite_file.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

// Returns the exact bytes of a permanence file with header h and spins numeri, so each test can
// compare whole files byte for byte. The header's four fields are the same four the modify frame
// shows in its boxes, in that order.
QByteArray testo(const IntestazionePerm &h, const QList<int> &numeri) {
    return testo_permanenza(prova::permanenza_numerata(numeri, h));
}

// Collects column 0 of every row in display order, so a comparison also checks how the list is
// sorted.
QStringList nomi(piattaforma::ListaReport *l) {
    QStringList r;
    for (int i = 0; i < l->righe(); ++i) r << l->testo(i, 0);
    return r;
}

// Item texts of a plain list widget in their current order. The merge frame's two lists are read
// through it.
QStringList voci(QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// Makes the first exact match current. It returns false when the name is absent, so the caller's
// QVERIFY fails instead of clicking on a stale selection.
bool seleziona(QListWidget *l, const QString &nome) {
    const auto trovate = l->findItems(nome, Qt::MatchExactly);
    if (trovate.isEmpty()) return false;
    l->setCurrentItem(trovate.first());
    return true;
}

}  // namespace

// Each test starts from a fresh window environment and archive folder. The folder chooser is
// replaced by the scelta fake, which records the title and starting folder it was asked with and
// answers with risposta.
class TestUtilityArchivio : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;
    // Answers folder questions with risposta. The export test shows that an empty risposta behaves
    // as a cancelled dialog.
    SceltaFinta scelta;

    // Maps a file name into the environment's permanenze folder. perm("") gives that folder
    // itself, which is used to list its files and as an export target.
    QString perm(const QString &nome) const { return amb->cartella.percorso("permanenze/" + nome); }
    QByteArray leggi(const QString &nome) const { return prova::leggi_file(perm(nome)); }
    void scrivi(const QString &nome, const QByteArray &dati) const { prova::scrivi_file(perm(nome), dati); }

    // The utility list with `nome` selected.
    form_menu *utility(const QString &nome = {}) {
        // The main window is shown first, then the menu form is fetched from the window registry.
        // Its operations button 6 is what opens the utility list used by every test.
        MDIForm1::carica()->show();
        auto *m = Finestre::istanza().get<form_menu>();
        m->cmdmenuoprationelle_Click(6);
        // With no name the selection is left as the form set it. Otherwise each row whose first
        // column matches becomes current in turn.
        if (!nome.isEmpty()) {
            for (int i = 0; i < m->ListView1->righe(); ++i)
                if (m->ListView1->testo(i, 0) == nome) m->ListView1->setCurrentItem(m->ListView1->riga(i));
        }
        return m;
    }

private slots:
    // A new environment per test keeps files and recorded messages from leaking between tests.
    // Clearing risposta makes any folder question cancel unless the test sets an answer.
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        imposta(&scelta);
        scelta.risposta.clear();
    }
    // The environment is destroyed before the chooser is uninstalled. The cast gives the null
    // pointer the chooser's type for the same imposta call used in init.
    void cleanup() {
        amb.reset();
        imposta(static_cast<SceltaCartella *>(nullptr));
    }

    // Runs every action of the pop-up in turn. Before each one, the toolbar reset
    // (cmdacc_Click(5)) closes any frame the previous entry opened, and row 0 is chosen again, so
    // each entry starts from the plain list.
    void popup_nessunaVoceFintaRimasta() {
        scrivi("A.prm", testo({"A", "", "", ""}, {1}));
        auto *m = utility("A");
        for (QAction *a : m->menu->actions()) {
            m->cmdacc_Click(5);
            m->ListView1->setCurrentItem(m->ListView1->riga(0));
            a->trigger();
        }
        // No entry may answer with the placeholder message, and A.prm must still be on disk after
        // all of them have run.
        for (const auto &v : amb->msg.visti) QVERIFY(v.testo != "Funzione non ancora disponibile.");
        QVERIFY(QFile::exists(perm("A.prm")));
    }

    void duplica_frameECopia() {
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17, 0});
        scrivi("A.prm", a);
        auto *m = utility("A");
        m->mnuduplica->trigger();
        // The duplicate frame takes the list's place rather than sitting beside it.
        QVERIFY(m->Frameduplica->isVisible());
        QVERIFY(m->ListView1->isHidden());
        QCOMPARE(m->lbldup_rin[0]->text(), QString("Permanenza Originale"));
        QCOMPARE(m->lbldup_rin[1]->text(), QString("Inserire il nome da assegnare al duplicato"));
        QCOMPARE(m->lbloriginale->text(), QString("A"));
        // The form's width, measured in twips, changes while this frame is open.
        QCOMPARE(m->width_twip(), 5700);
        // Typed keys pass a filter: from "B .-1" the space, dot and minus are dropped, leaving
        // "B1".
        QTest::keyClicks(m->txtduplica, "B .-1");
        QCOMPARE(m->txtduplica->text(), QString("B1"));
        // cmdduplica[0] confirms and cmdduplica[1] cancels, as the later cmdduplica_Click calls
        // also rely on.
        QTest::mouseClick(m->cmdduplica[0], Qt::LeftButton);
        QVERIFY(amb->msg.visti.isEmpty());
        // The copy's header takes the new name B1, while the other three fields and the spins are
        // copied unchanged. The source file stays byte-identical.
        QCOMPARE(leggi("B1.prm"), testo({"B1", "X", "3", "01/02/15"}, {17, 0}));
        QCOMPARE(leggi("A.prm"), a);
        QVERIFY(m->Frameduplica->isHidden());
        QVERIFY(m->ListView1->isVisible());
        // After a success the list is re-read from disk and shown sorted, so B1 follows A.
        QCOMPARE(nomi(m->ListView1), QStringList({"A", "B1"}));
        QCOMPARE(m->txtduplica->text(), QString("B1"));  // kept for the next opening
        m->mnuduplica->trigger();
        m->cmdduplica_Click(1);  // Annulla empties it
        QCOMPARE(m->txtduplica->text(), QString());
        QVERIFY(m->Frameduplica->isHidden());
    }

    // Rename reuses the duplicate frame with its own labels. Confirming the same name asks nothing
    // and leaves the file untouched.
    void rinomina_suSeStessaEsuEsistente() {
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17, 0});
        const QByteArray c = testo({"C", "", "", ""}, {5});
        scrivi("A.prm", a);
        scrivi("A.sml", "partita");
        scrivi("C.prm", c);
        auto *m = utility("A");
        m->mnuRinomina->trigger();
        QCOMPARE(m->lbldup_rin[0]->text(), QString("Nome Permanenza"));
        QCOMPARE(m->lbldup_rin[1]->text(), QString("Inserire il nuovo nome da assegnare alla Permanenza"));
        m->txtduplica->setText("A");
        m->cmdduplica_Click(0);
        QVERIFY(amb->msg.visti.isEmpty());
        QCOMPARE(leggi("A.prm"), a);
        // Onto C: the question, and No changes nothing and keeps the frame.
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        m->mnuRinomina->trigger();
        m->txtduplica->setText("C");
        // prossima(false) queues No as the answer to the next question. The frame stays open and
        // neither file changes.
        amb->msg.prossima(false);
        m->cmdduplica_Click(0);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString::fromUtf8("Una permanenza con questo nome già esite. Sovrascrivere?"));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        QVERIFY(m->Frameduplica->isVisible());
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(leggi("C.prm"), c);
        // With Yes queued, A's contents move to C.prm with the header name changed to C. The old
        // C.prm is replaced and A.prm is removed.
        amb->msg.prossima(true);
        m->cmdduplica_Click(0);
        QCOMPARE(leggi("C.prm"), testo({"C", "X", "3", "01/02/15"}, {17, 0}));
        QVERIFY(!QFile::exists(perm("A.prm")));
        // The saved game went with its permanence.
        QVERIFY(!QFile::exists(perm("A.sml")));
        QCOMPARE(leggi("C.sml"), QByteArray("partita"));
        QCOMPARE(nomi(m->ListView1), QStringList({"C"}));
        // Onto a name whose save lost its permanence: the question says so.
        scrivi("D.sml", "rimasta");
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        m->mnuRinomina->trigger();
        m->txtduplica->setText("D");
        amb->msg.prossima(false);
        m->cmdduplica_Click(0);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Esiste già una partita salvata con questo nome (D.sml), rimasta "
                                                      "senza la sua permanenza: andrà persa. Sovrascrivere?"));
        QCOMPARE(leggi("C.sml"), QByteArray("partita"));
        QCOMPARE(leggi("D.sml"), QByteArray("rimasta"));
        m->cmdduplica_Click(1);
        // An empty name is refused.
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        m->mnuduplica->trigger();
        m->txtduplica->clear();
        m->cmdduplica_Click(0);
        QCOMPARE(amb->msg.ultimo(), QString("Inserire il nome da dare alla Permanenza."));
        QVERIFY(m->Frameduplica->isVisible());
    }

    // The name box starts from the file's name: a header naming "../x" writes
    // nothing outside the archive, and an unchanged Conferma keeps the file.
    void modifica_nomeDalFileECalendario() {
        // The header names "../x", but the name box and the written file both use the file's own
        // name, imp.
        scrivi("imp.prm", testo({"../x", "Y", "1", "01/01/15"}, {5}));
        auto *m = utility("imp");
        m->mnumodifica->trigger();
        QVERIFY(m->framemodifca->isVisible());
        QCOMPARE(m->txtmodifica[0]->text(), QString("imp"));
        QCOMPARE(m->txtmodifica[1]->text(), QString("Y"));
        QCOMPARE(m->txtmodifica[2]->text(), QString("1"));
        QCOMPARE(m->txtmodifica[3]->text(), QString("01/01/15"));
        // Entering a box selects its whole text.
        QFocusEvent entrata(QEvent::FocusIn);
        QCoreApplication::sendEvent(m->txtmodifica[1], &entrata);
        QTRY_COMPARE(m->txtmodifica[1]->selectedText(), QString("Y"));
        // Box 2 drops the letter and the space, so "a 2" appended to "1" leaves "12".
        QTest::keyClicks(m->txtmodifica[2], "a 2");
        QCOMPARE(m->txtmodifica[2]->text(), QString("12"));
        // Y is still selected from the focus event, so the typed Z replaces it. The double quote
        // is dropped.
        QTest::keyClicks(m->txtmodifica[1], "\"Z");
        QCOMPARE(m->txtmodifica[1]->text(), QString("Z"));
        m->txtmodifica[1]->setText("Y");
        // cmdperm_Click(9) opens the calendar on the date in box 3. Here 01/01/15 is read as 1
        // January 2015.
        m->cmdperm_Click(9);
        QVERIFY(m->MonthView1->isVisible());
        QCOMPARE(m->MonthView1->selectedDate(), QDate(2015, 1, 1));  // the box's date
        // Clicking a day closes the calendar and writes the date back to box 3 in dd/MM/yy form.
        m->MonthView1_DateClick(QDate(2015, 8, 15));
        QVERIFY(m->MonthView1->isHidden());
        QCOMPARE(m->txtmodifica[3]->text(), QString("15/08/15"));
        // cmdmodifica[1] is Conferma. cmdmodifica_Click(0) closes the frame without writing, as
        // the next test shows.
        QTest::mouseClick(m->cmdmodifica[1], Qt::LeftButton);
        QVERIFY(amb->msg.visti.isEmpty());
        QCOMPARE(leggi("imp.prm"), testo({"imp", "Y", "12", "15/08/15"}, {5}));
        // Nothing with a .prm extension appears in the parent folder, and the archive holds only
        // imp.prm.
        QCOMPARE(QDir(amb->cartella.cartella()).entryList({"*.prm"}, QDir::Files), QStringList());
        QCOMPARE(QDir(perm("")).entryList(QDir::Files), QStringList({"imp.prm"}));
        QVERIFY(m->framemodifca->isHidden());
        QVERIFY(m->ListView1->isVisible());
        // Closing the frame empties all its boxes.
        for (auto *t : m->txtmodifica) QVERIFY(t->text().isEmpty());
    }

    void modifica_fileRovinato_messaggioENienteAperto() {
        // The header line ends inside an open quote, so reading the file fails.
        scrivi("R.prm", "\"R\",\"\",\"\r\n");
        auto *m = utility("R");
        m->mnumodifica->trigger();
        // The failure message names the file. The frame does not open and the damaged bytes are
        // left as they were.
        QVERIFY2(amb->msg.ultimo().contains("R.prm"), qPrintable(amb->msg.ultimo()));
        QVERIFY(m->framemodifca->isHidden());
        QVERIFY(m->ListView1->isVisible());
        QCOMPARE(leggi("R.prm"), QByteArray("\"R\",\"\",\"\r\n"));
    }

    void modifica_nuovoNome_eAnnulla() {
        scrivi("A.prm", testo({"A", "X", "3", ""}, {1, 2}));
        auto *m = utility("A");
        m->mnumodifica->trigger();
        m->cmdmodifica_Click(0);
        QVERIFY(m->framemodifca->isHidden());
        QCOMPARE(leggi("A.prm"), testo({"A", "X", "3", ""}, {1, 2}));
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        m->mnumodifica->trigger();
        // A new name with Conferma writes B.prm with header name B, deletes A.prm, and refreshes
        // the list.
        m->txtmodifica[0]->setText("B");
        m->cmdmodifica_Click(1);
        QCOMPARE(leggi("B.prm"), testo({"B", "X", "3", ""}, {1, 2}));
        QVERIFY(!QFile::exists(perm("A.prm")));
        QCOMPARE(nomi(m->ListView1), QStringList({"B"}));
    }

    void elimina_unaETutte() {
        // Both files carry the header name "x", yet the list shows B after the delete, so rows are
        // named after their files.
        for (const char *n : {"A.prm", "B.prm"}) scrivi(n, testo({"x", "", "", ""}, {}));
        for (const char *n : {"A.sml", "prg.dat", "prg2.dat", "tmpprm.arc"}) scrivi(n, "x");
        auto *m = utility("A");
        amb->msg.prossima(false);
        m->mnuelimina->trigger();
        QCOMPARE(amb->msg.ultimo(), QString("Eliminare la permanenza A?"));
        // The delete question's title differs from the one used by rename.
        QCOMPARE(amb->msg.visti.last().titolo, QString("Durireva Quintaro 2015"));
        QVERIFY(QFile::exists(perm("A.prm")));
        amb->msg.prossima(true);
        m->mnuelimina->trigger();
        // Deleting a permanence also removes its saved game, A.sml.
        QVERIFY(!QFile::exists(perm("A.prm")) && !QFile::exists(perm("A.sml")));
        QCOMPARE(nomi(m->ListView1), QStringList({"B"}));
        amb->msg.prossima(true);
        m->mnueliminatutte->trigger();
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Questa operazione eliminerà tutte le permanenze in memoria. Confermi?"));
        // Delete all removes the remaining permanence but leaves the other files in the folder.
        QCOMPARE(QDir(perm("")).entryList(QDir::Files), QStringList({"prg.dat", "prg2.dat", "tmpprm.arc"}));
        QCOMPARE(m->ListView1->righe(), 0);
    }

    // A permanence deleted from the list leaves its neighbour chosen and in
    // view, in the list's own order: the row that took its place, the one
    // before when it was the last; the arrow keys go on from there.
    void elimina_sceltaLaVicinaInVista_data() {
        // In the descending order P00 is last. Deleting it therefore chooses the row before, P01,
        // and Down stays on P01.
        QTest::addColumn<bool>("per_casino");  // descending names
        QTest::addColumn<QString>("eliminata");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<QString>("dopo_giu");
        QTest::newRow("l'ultima") << false << "P14" << "P13" << "P13";
        // With ascending order, P08 takes P07's row and Down then reaches P09. In descending order
        // the same delete leaves P06, then P05.
        QTest::newRow("una in mezzo") << false << "P07" << "P08" << "P09";
        QTest::newRow("la prima") << false << "P00" << "P01" << "P02";
        QTest::newRow("l'ultima, per Casinò") << true << "P00" << "P01" << "P01";
        QTest::newRow("una in mezzo, per Casinò") << true << "P07" << "P06" << "P05";
    }
    void elimina_sceltaLaVicinaInVista() {
        QFETCH(bool, per_casino);
        QFETCH(QString, eliminata);
        QFETCH(QString, scelta);
        QFETCH(QString, dopo_giu);
        for (int i = 0; i < 15; ++i) {
            // Zero-padding to two digits keeps text order equal to numeric order.
            const QString n = QStringLiteral("P%1").arg(i, 2, 10, QChar('0'));
            // The second field runs from C20 down to C06, opposite to the names.
            scrivi(n + ".prm", testo({n, QStringLiteral("C%1").arg(20 - i, 2, 10, QChar('0')), "", ""}, {}));
        }
        auto *m = utility();
        auto *l = m->ListView1;
        if (per_casino) m->ListView1_ColumnClick(2);
        // Fifteen rows overflow the view, so the in-view checks after the delete can actually
        // fail.
        QVERIFY(l->verticalScrollBar()->maximum() > 0);  // not every row in view
        const int riga = int(nomi(l).indexOf(eliminata));
        // The last row is reached with End, as a player would, so the list scrolls itself. Other
        // rows are set current and scrolled to explicitly.
        if (riga == l->righe() - 1) {
            QTest::keyClick(l, Qt::Key_End);  // the player goes down to it
        } else {
            l->setCurrentItem(l->riga(riga));
            l->scrollToItem(l->riga(riga));
        }
        QCOMPARE(l->selezionata()->text(0), eliminata);
        amb->msg.prossima(true);
        m->mnuelimina->trigger();
        QVERIFY(!nomi(l).contains(eliminata));
        QVERIFY(l->currentItem());
        QCOMPARE(l->currentItem()->text(0), scelta);
        QVERIFY(l->currentItem()->isSelected());
        // The chosen row's rectangle must lie wholly inside the viewport.
        QVERIFY(l->viewport()->rect().contains(l->visualItemRect(l->currentItem())));
        QVERIFY(m->mnumodifica->isEnabled());  // the pop-up's entries follow the chosen row
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentItem()->text(0), dopo_giu);
        QVERIFY(l->viewport()->rect().contains(l->visualItemRect(l->currentItem())));
    }

    // The first attempt has an empty answer and counts as a cancel. It still records the chooser's
    // title and starting folder and copies nothing.
    void esporta_domandaEStessaCartella() {
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17});
        scrivi("A.prm", a);
        QTemporaryDir fuori;
        auto *m = utility("A");
        scelta.risposta.clear();
        m->mnuinvia->trigger();  // cancelled: nothing
        QCOMPARE(scelta.ultimo_titolo, QString("Seleziona il percorso di destinazione e clicca su OK."));
        QCOMPARE(scelta.ultimo_iniziale, cartella_programma());
        QVERIFY(QDir(fuori.path()).isEmpty());
        scelta.risposta = fuori.path();
        m->mnuinvia->trigger();
        QVERIFY(amb->msg.visti.isEmpty());
        // A successful export copies the file byte for byte with no message.
        QCOMPARE(prova::leggi_file(fuori.filePath("A.prm")), a);
        prova::scrivi_file(fuori.filePath("A.prm"), "vecchio");
        amb->msg.prossima(false);
        m->mnuinvia->trigger();
        // An existing target asks first. Answering No keeps the old bytes and leaves the form
        // enabled.
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Esiste già un sistema con questo nome.Sovrascrivere?"));
        QCOMPARE(prova::leggi_file(fuori.filePath("A.prm")), QByteArray("vecchio"));
        QVERIFY(m->isEnabled());
        // Into the archive folder itself: Yes leaves A whole.
        scelta.risposta = perm("");
        amb->msg.prossima(true);
        m->mnuinvia->trigger();
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(leggi("A.prm"), a);
    }

#ifdef Q_OS_LINUX
    void esporta_discoPieno_messaggio() {
        QList<int> numeri;
        // 500 spins cycling 0 to 36 give a file larger than the 1000 cap set below.
        for (int i = 0; i < 500; ++i) numeri << i % 37;
        scrivi("A.prm", testo({"A", "", "", ""}, numeri));
        QTemporaryDir fuori;
        prova::scrivi_file(fuori.filePath("A.prm"), "vecchio");
        auto *m = utility("A");
        scelta.risposta = fuori.path();
        amb->msg.prossima(true);
        {
            // The limit lasts only for this block, so the messages and reads after it are not
            // affected.
            prova::LimiteFile cap(1000);
            m->mnuinvia->trigger();
        }
        QCOMPARE(amb->msg.ultimo(), QString("Spazio Insufficente. Impossibile portare a termine l'operazione."));
        // The disk-space message uses yet another title. The existing target keeps its old bytes.
        QCOMPARE(amb->msg.visti.last().titolo, QString("Durireva 2015"));
        QCOMPARE(prova::leggi_file(fuori.filePath("A.prm")), QByteArray("vecchio"));
        QVERIFY(m->isEnabled());
    }
#endif

    void importa_elencoEModoImporta() {
        scrivi("A.prm", testo({"A", "", "", ""}, {1}));
        QTemporaryDir fuori;
        const QByteArray a2 = testo({"A", "Altro", "", ""}, {2});
        const QByteArray b = testo({"diverso", "Sanremo", "9", "03/03/15"}, {5, 22});
        prova::scrivi_file(fuori.filePath("A.prm"), a2);
        prova::scrivi_file(fuori.filePath("B.prm"), b);
        // notes.txt is not a .prm file and does not appear in the import list.
        prova::scrivi_file(fuori.filePath("notes.txt"), "x");
        auto *m = utility();
        // 1935 twips at 15 twips per pixel is 129 pixels. The list shows whole rows within that
        // height.
        const int altezza = m->ListView1->height();  // whole rows within its 1935 twips
        QVERIFY(altezza <= 1935 / 15);
        scelta.risposta = fuori.path();
        m->mnimporta->trigger();
        QCOMPARE(scelta.ultimo_titolo,
                 QString("Selezionare il percorso dove si trova la permaneneza che si desidera importare e cliccare su 'OK'."));
        // Rows are named after their files, so B appears even though its header says "diverso".
        // Column 1 shows the header's second field.
        QCOMPARE(nomi(m->ListView1), QStringList({"A", "B"}));
        QCOMPARE(m->ListView1->testo(1, 1), QString("Sanremo"));
        QCOMPARE(m->cmdperm[4]->text(), QString("I&mporta"));
        // In import mode the Open button becomes Importa, and its Tag holds the source folder with
        // a trailing slash.
        QCOMPARE(m->cmdperm[4]->property("Tag").toString(), fuori.path() + "/");
        QVERIFY(m->cmdperm[4]->isVisible());
        QVERIFY(m->Label8->isVisible());
        QVERIFY(m->lblmsg->isHidden());
        // Shorter over the hint, in whole rows.
        QVERIFY(m->ListView1->height() < altezza && m->ListView1->height() <= 1700 / 15);
        m->ListView1->setCurrentItem(m->ListView1->riga(1));
        QTest::mouseClick(m->cmdperm[4], Qt::LeftButton);
        // The imported file is copied unchanged, its header name included.
        QCOMPARE(leggi("B.prm"), b);
        // Back in the utility list.
        QCOMPARE(nomi(m->ListView1), QStringList({"A", "B"}));
        // After an import the button returns to Apri with an empty Tag. The hint label gives way
        // to lblmsg again.
        QCOMPARE(m->cmdperm[4]->text(), QString("&Apri"));
        QVERIFY(m->cmdperm[4]->property("Tag").toString().isEmpty());
        QVERIFY(m->cmdperm[4]->isHidden());
        QVERIFY(m->lblmsg->isVisible());
        QVERIFY(m->Label8->isHidden());
        // An existing name with its saved game: the question says both go, and
        // No copies nothing but ends import mode.
        scrivi("A.sml", "partita");
        m->mnimporta->trigger();
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        amb->msg.prossima(false);
        m->cmdperm_Click(4);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Una permanenza con lo stesso nome è già presente in archivio. Anche "
                                                      "la sua partita salvata (A.sml) andrà persa. Sovrascrivere?"));
        QCOMPARE(leggi("A.prm"), testo({"A", "", "", ""}, {1}));
        QCOMPARE(leggi("A.sml"), QByteArray("partita"));
        QCOMPARE(m->cmdperm[4]->text(), QString("&Apri"));
        // The toolbar's reset leaves import mode and every utility frame.
        m->mnimporta->trigger();
        m->cmdacc_Click(5);
        QCOMPARE(m->cmdperm[4]->text(), QString("&Apri"));
        QVERIFY(m->Label8->isHidden());
        // The reset also gives the list back its full height.
        QCOMPARE(m->ListView1->height(), altezza);
    }

    void annullaDellAccorpamento_nascondeITelai() {
        scrivi("A.prm", testo({"A", "", "", ""}, {1}));
        auto *m = utility("A");
        m->mnumodifica->trigger();
        m->cmdperm_Click(9);
        // The reset hides the modify frame together with its open calendar. It later hides the
        // duplicate frame too.
        m->cmdacc_Click(5);
        QVERIFY(m->framemodifca->isHidden());
        QVERIFY(m->MonthView1->isHidden());
        QVERIFY(m->ListView1->isVisible());
        m->ListView1->setCurrentItem(m->ListView1->riga(0));
        m->mnuduplica->trigger();
        m->cmdacc_Click(5);
        QVERIFY(m->Frameduplica->isHidden());
        QVERIFY(m->ListView1->isVisible());
    }

    void accorpamento_listeTotaleEFile() {
        // The fake clock fixes today's date, which the merged header records as 07/03/15.
        OrologioFinto orologio;
        Installa guardia(&orologio);
        // A has three spins, B two and V none, so moving all sources makes the total 5.
        const QByteArray a = testo({"A", "X", "1", ""}, {17, 0, 36});
        const QByteArray b = testo({"B", "Y", "2", ""}, {5, 22});
        scrivi("A.prm", a);
        scrivi("B.prm", b);
        scrivi("V.prm", testo({"V", "", "", ""}, {}));
        auto *m = utility();
        m->mnuaccorpamento->trigger();
        QVERIFY(m->frameacc->isVisible());
        QVERIFY(m->frmperm2->isHidden());
        QCOMPARE(m->width_twip(), 7175);
        QCOMPARE(m->height_twip(), 5400);
        QCOMPARE(voci(m->List1), QStringList({"A", "B", "V"}));
        QCOMPARE(m->lbltot->text(), QString("0"));
        // cmdacc_Click(1) moves everything to List2 and cmdacc_Click(3) moves everything back.
        // After the round trip List1 is in sorted order A, B, V again.
        m->cmdacc_Click(1);
        QCOMPARE(m->lbltot->text(), QString("5"));
        m->cmdacc_Click(3);
        QCOMPARE(m->lbltot->text(), QString("0"));
        QCOMPARE(voci(m->List1), QStringList({"A", "B", "V"}));
        QVERIFY(seleziona(m->List1, "B"));
        m->cmdacc_Click(0);
        QVERIFY(seleziona(m->List1, "A"));
        m->cmdacc_Click(0);
        // Single moves append in click order, giving B then A. Removing B (click 2) leaves 3
        // spins; moving it again makes List2 read A, B.
        QCOMPARE(voci(m->List2), QStringList({"B", "A"}));
        QCOMPARE(m->lbltot->text(), QString("5"));
        QVERIFY(seleziona(m->List2, "B"));
        m->cmdacc_Click(2);
        QCOMPARE(m->lbltot->text(), QString("3"));
        QVERIFY(seleziona(m->List1, "B"));
        m->cmdacc_Click(0);
        // An empty name does nothing.
        m->cmdacc_Click(4);
        QVERIFY(amb->msg.visti.isEmpty());
        QVERIFY(!QFile::exists(perm("C.prm")));
        QTest::keyClicks(m->txtacc, "C");
        QTest::mouseClick(m->cmdacc[4], Qt::LeftButton);
        QVERIFY(amb->msg.visti.isEmpty());
        // The merged file takes the spins in List2's order, A's 17, 0, 36 then B's 5, 22. Its
        // header holds the new name, "Accorpato", "0" and the clock's date, and the sources stay
        // untouched.
        QCOMPARE(leggi("C.prm"), testo({"C", "Accorpato", "0", "07/03/15"}, {17, 0, 36, 5, 22}));
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(leggi("B.prm"), b);
        QVERIFY(m->frameacc->isHidden());
        QVERIFY(m->frmprogr->isHidden());
        QVERIFY(m->ListView1->isVisible());
        QCOMPARE(nomi(m->ListView1), QStringList({"A", "B", "C", "V"}));
        // Again under the name of a source that has a saved game: the question
        // first, naming the save.
        scrivi("A.sml", "partita");
        m->mnuaccorpamento->trigger();
        // Reopening starts with an empty List2.
        QCOMPARE(m->List2->count(), 0);
        m->cmdacc_Click(1);
        m->txtacc->setText("A");
        amb->msg.prossima(false);
        m->cmdacc_Click(4);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Una permanenza con questo nome già esite. Anche la sua partita "
                                                      "salvata (A.sml) andrà persa. Sovrascrivere?"));
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(leggi("A.sml"), QByteArray("partita"));
        amb->msg.prossima(true);
        m->cmdacc_Click(4);
        // Moving all now takes A, B, C and V in sorted order: 3 + 2 + 5 + 0 spins, which is the
        // ten shown. A.sml is removed when A.prm is overwritten.
        QCOMPARE(leggi("A.prm"), testo({"A", "Accorpato", "0", "07/03/15"}, {17, 0, 36, 5, 22, 17, 0, 36, 5, 22}));
        QVERIFY(!QFile::exists(perm("A.sml")));
    }

    void accorpamento_sorgenteRovinata_nienteScritto() {
        scrivi("A.prm", testo({"A", "", "", ""}, {1}));
        scrivi("R.prm", "\"R\",\"\",\"\",\"\"\r\n1,4\r\n2,40\r\n");
        auto *m = utility();
        m->mnuaccorpamento->trigger();
        // Moving all moves A but leaves the uncountable R in List1 with a message naming it.
        m->cmdacc_Click(1);  // R cannot be counted: it stays, with its message
        QCOMPARE(voci(m->List1), QStringList({"R"}));
        QVERIFY2(amb->msg.ultimo().contains("R.prm"), qPrintable(amb->msg.ultimo()));
        // Damaged after it was moved: the merge is refused and writes nothing.
        scrivi("R.prm", testo({"R", "", "", ""}, {2}));
        QVERIFY(seleziona(m->List1, "R"));
        m->cmdacc_Click(0);
        scrivi("R.prm", "\"R\",\"\",\"\",\"\"\r\n1,4\r\n2,40\r\n");
        m->txtacc->setText("C");
        m->cmdacc_Click(4);
        QVERIFY2(amb->msg.ultimo().contains("R.prm") && amb->msg.ultimo().contains("riga 3"), qPrintable(amb->msg.ultimo()));
        QVERIFY(!QFile::exists(perm("C.prm")));
        QVERIFY(m->frameacc->isVisible());
        QVERIFY(m->frmprogr->isHidden());
    }
};

QTEST_MAIN(TestUtilityArchivio)
#include "test_utility_archivio.moc"
