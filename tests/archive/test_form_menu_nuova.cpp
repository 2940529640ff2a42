// The operating menu's entry panel: a new or generated permanence, its fields,
// its checks and messages, and the date calendar.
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

class TestFormMenuNuova : public ProvaMenu {
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { libera(); }

    // The calendar is opened from the generation panel, where the date box is out of the tab
    // order, and it must keep clear of both the date box and its "..." button.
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
        // Choosing a day closes the calendar and writes the date as dd/MM/yy, so 7 March 2015
        // becomes "07/03/15".
        m->MonthView1_DateClick(QDate(2015, 3, 7));
        QVERIFY(m->MonthView1->isHidden());
        QCOMPARE(m->TXTDATA->text(), QString("07/03/15"));
        // Switching from generation back to a new permanence has to restore the date box's normal
        // tab focus.
        m->cmdperm_Click(6);  // back to the permanence menu
        m->cmdperm_Click(0);
        QCOMPARE(m->TXTDATA->focusPolicy(), Qt::StrongFocus);
        // Esc closes the calendar and leaves the date as it was.
        const QString data = m->TXTDATA->text();
        m->cmdperm_Click(7);
        QVERIFY(m->MonthView1->isVisible());
        QCOMPARE(m->MonthView1->selectedDate().toString("dd/MM/yy"), data);
        // The day grid is the calendar's inner item view, and the key and mouse events below go to
        // it.
        auto *giorni = m->MonthView1->findChild<QAbstractItemView *>();
        QVERIFY(giorni);
        // Escape must close the calendar without changing TXTDATA, which still holds the text
        // saved in data.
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
        // A text that cannot be read as a date sends the calendar to the injected clock's current
        // date.
        m->TXTDATA->setText("domani");
        m->cmdperm_Click(7);
        QCOMPARE(m->MonthView1->selectedDate(), orologio().adesso().date());
        QTest::keyClick(giorni, Qt::Key_Escape);
        // Enter on a day takes it, as a click does.
        m->cmdperm_Click(7);
        m->MonthView1->setSelectedDate(QDate(2015, 4, 9));
        // Return on the selected day writes 9 April 2015 as "09/04/15" and hides the calendar.
        QTest::keyClick(giorni, Qt::Key_Return);
        QVERIFY(m->MonthView1->isHidden());
        QCOMPARE(m->TXTDATA->text(), QString("09/04/15"));
        // A click takes the day at once and keeps the calendar up for the
        // second click of a double click, which must not reach the panel under it.
        m->cmdperm_Click(7);
        // Clicks the day in the middle of the visible grid: its date is written at once, so the
        // text is no longer "09/04/15".
        const QModelIndex giorno = giorni->indexAt(giorni->viewport()->rect().center());
        QTest::mouseClick(giorni->viewport(), Qt::LeftButton, {}, giorni->visualRect(giorno).center());
        QVERIFY(m->TXTDATA->text() != QString("09/04/15"));
        QVERIFY(m->MonthView1->isVisible());
        // The calendar hides later, not inside the click; QTRY_VERIFY keeps polling until it is
        // gone or times out.
        QTRY_VERIFY(m->MonthView1->isHidden());
    }

    void nomePermanenza_soloLettereECifre() {
        auto *m = avvia();
        m->cmdperm_Click(0);
        auto *t = m->txtperm;
        // Typed keys are filtered one by one: the space and the comma are dropped, and so is the
        // "è" inserted next, which leaves "abc1".
        QTest::keyClicks(t, "ab c,1");
        t->insert(QString::fromUtf8("è"));
        QCOMPARE(t->text(), QString("abc1"));
        // Pasting cannot bypass the filter: the whole text is checked.
        t->clear();
        t->insert("nome con spazi");
        // An inserted text holding a forbidden character is rejected whole, not trimmed, so the
        // field stays empty.
        QCOMPARE(t->text(), QString());
        QTest::keyClicks(m->TXTTAVOLO, "7a");
        // The table field takes digits only: "7a" keeps "7".
        QCOMPARE(m->TXTTAVOLO->text(), QString("7"));
        QTest::keyClicks(m->TXTCASINO, "Casino \"X\"");
        // The casino field drops the double quotes and keeps the space, so "Casino X" is left.
        QCOMPARE(m->TXTCASINO->text(), QString("Casino X"));
    }

    void nuova_fileEsattoEPassaggio() {
        auto *m = avvia();
        m->cmdperm_Click(0);
        // Annulla empties every field, so the header written below has three empty quoted fields
        // after the name.
        m->cmdperm_Click(8);  // Annulla: every field empty, the date too
        QTest::keyClicks(m->txtperm, "abc");
        m->cmdperm_Click(5);
        QVERIFY(amb->msg.visti.isEmpty());
        // The header line is four quoted fields (name, casino, table, date) ending in CRLF, and no
        // spin rows follow.
        QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
        QVERIFY(amb->cartella.esiste("permanenze/tmpprm.arc"));
        // A tmpprm.arc file must also exist, and it must be empty.
        QCOMPARE(amb->cartella.leggi("permanenze/tmpprm.arc"), QByteArray());
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QVERIFY(g->visibile());
        QCOMPARE(g->lblParametri[0]->text(), QString("abc"));
        QCOMPARE(g->lblconta->text(), QString());
        QCOMPARE(g->MSFlexGrid2->property("Tag").toString(), QString());
        // An empty permanence still shows one grid row, with a scroll bar maximum of 1.
        QCOMPARE(g->VScroll1->maximum(), 1);
        QCOMPARE(g->MSFlexGrid2->righe(), 1);
        // A new permanence shows an empty summary until its first spin.
        for (int c = 0; c < 25; ++c) QCOMPARE(g->MSFlexGrid1->testo(0, c), QString());
        QVERIFY(MDIForm1::istanza()->Toolbar1->isHidden());
        // The operating menu unloads only after events have run, so the check polls.
        QTRY_VERIFY(!Finestre::istanza().caricata("form_menu"));
        // The first spin is number 1.
        QTest::keyClicks(g->txtserie[0], "7");
        QTest::keyClick(g->txtserie[0], Qt::Key_Return);
        // Each spin is appended as "number,value": the first spin is written as "1,7".
        QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n1,7\r\n"));
        QCOMPARE(g->lblconta->text(), QString("1"));
    }

    void nuova_dataDiOggiECampi() {
        OrologioFinto orologio;
        // The fake clock stays in force while guardia lives; its date is why the new permanence
        // starts at "07/03/15".
        Installa guardia(&orologio);
        auto *m = avvia();
        m->cmdperm_Click(0);
        QCOMPARE(m->TXTDATA->text(), QString("07/03/15"));
        m->txtperm->setText("Roulette1");
        // The euro sign is typed, written as the saved games write it (0x80)
        // and shown back.
        for (QChar c : QString::fromUtf8("Casinò €")) {
            // Each character goes through a real key event with its text, so the field's key
            // filter runs, which setText would skip.
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m->TXTCASINO, &tasto);
        }
        QCOMPARE(m->TXTCASINO->text(), QString::fromUtf8("Casinò €"));
        m->TXTTAVOLO->setText("12");
        m->cmdperm_Click(5);
        QVERIFY(amb->msg.visti.isEmpty());
        QCOMPARE(amb->cartella.leggi("permanenze/Roulette1.prm"),
                 QByteArray("\"Roulette1\",\"Casin\xf2 \x80\",\"12\",\"07/03/15\"\r\n"));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QCOMPARE(g->lblParametri[1]->text(), QString::fromUtf8("Casinò €"));
    }

    void nuova_nomeVuoto_messaggio() {
        auto *m = avvia();
        m->cmdperm_Click(0);
        m->txtperm->clear();
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString("Inserire il nome da dare alla Permanenza."));
        // The empty-name message has the title "Durireva 2015", while the overwrite and spin-limit
        // messages use "Durireva Quintaro"; each test pins its own title.
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva 2015"));
        // When the check fails, no file at all may appear in the permanence folder.
        QVERIFY(QDir(amb->cartella.percorso("permanenze")).entryList(QDir::Files).isEmpty());
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
    }

    // An existing name is never replaced silently: only Yes replaces it.
    // A saved game under the name, with or without its permanence, is named
    // in the question.
    void nuova_nomeEsistente_chiede_data() {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("domanda");
        const QString permanenza = QString::fromUtf8("Una permanenza con questo nome già esite.");
        const QString partita = QString::fromUtf8(" Anche la sua partita salvata (abc.sml) andrà persa.");
        const QString orfana = QString::fromUtf8("Esiste già una partita salvata con questo nome (abc.sml), "
                                                 "rimasta senza la sua permanenza: andrà persa.");
        // Three states times two answers make six rows, and the question text depends only on the
        // state.
        for (const bool si : {false, true}) {
            const char *risposta = si ? "Sì" : "No";
            QTest::addRow("permanenza, %s", risposta) << "prm" << si << permanenza + " Sovrascrivere?";
            QTest::addRow("permanenza e partita, %s", risposta)
                << "prm sml" << si << permanenza + partita + " Sovrascrivere?";
            QTest::addRow("partita rimasta sola, %s", risposta) << "sml" << si << orfana + " Sovrascrivere?";
        }
    }
    void nuova_nomeEsistente_chiede() {
        QFETCH(QString, stato);
        QFETCH(bool, si);
        QFETCH(QString, domanda);
        if (stato.contains("prm")) scrivi_spin(amb->cartella, "abc", 30);
        // The folder is created explicitly because in the "sml" state no permanence is seeded and
        // the folder would otherwise be missing.
        QVERIFY(QDir().mkpath(amb->cartella.percorso("permanenze")));
        if (stato.contains("sml")) QVERIFY(amb->cartella.scrivi("permanenze/abc.sml", "salvata"));
        // The content alone cannot show whether the file existed, so the No branch checks
        // existence separately against stato.
        const QByteArray prima = amb->cartella.leggi("permanenze/abc.prm");
        auto *m = avvia();
        m->cmdperm_Click(0);
        m->cmdperm_Click(8);
        m->txtperm->setText("abc");
        // Queues the answer that the fake message box gives to the next question.
        amb->msg.prossima(si);
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.visti[0].domanda);
        QCOMPARE(amb->msg.visti[0].testo, domanda);
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        // No is the default button, which is what makes Enter safe in the next test.
        QCOMPARE(amb->msg.visti[0].predefinita, Messaggi::Predefinita::No);
        if (si) {
            // Yes writes an empty abc permanence, deletes the saved game and opens the groups
            // window.
            QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
            QVERIFY(!amb->cartella.esiste("permanenze/abc.sml"));
            QVERIFY(Finestre::istanza().caricata("form_gruppi"));
        } else {
            QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), prima);
            QCOMPARE(QFile::exists(amb->cartella.percorso("permanenze/abc.prm")), stato.contains("prm"));
            if (stato.contains("sml")) QCOMPARE(amb->cartella.leggi("permanenze/abc.sml"), QByteArray("salvata"));
            QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
            // No leaves everything on disk as it was and keeps the entry panel open.
            QVERIFY(m->frmperm3->isVisible());
        }
    }

    // Enter on the real question never replaces or deletes a permanence: new
    // and generated ones, and every overwrite or delete question of the utilities.
    void nomeEsistente_invioSullaDomandaVera_tieneIlFile_data() {
        // modo below 100 is passed to cmdperm_Click (0 for a new permanence, 10 for a generated
        // one), while 100 to 107 pick utility actions handled by the switch below.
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
        // The fake folder chooser answers with the "fuori" folder, which gives export and import a
        // second abc to clash with.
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
            // Delete, delete all, export and import act on abc itself. Duplicate, rename, modify
            // and merge start from xyz and target the name abc.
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
        // From here on, questions come from a real QMessageBox, so Enter hits whatever its actual
        // default button is.
        imposta(static_cast<Messaggi *>(nullptr));  // the real box
        QString testo = QStringLiteral("<nessun box>");
        // Every 10 ms until the action is over: Enter on each box that opens
        // (some actions let events run before they ask), the first one's text kept.
        QTimer sonda;
        sonda.setInterval(10);
        // The action blocks inside the box's own event loop, and the timer keeps firing in that
        // loop, so it can reach every box.
        connect(&sonda, &QTimer::timeout, [&] {
            if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); mb && mb->isVisible()) {
                // The placeholder marks that no box has been seen yet; only the first box's text
                // is compared afterwards.
                if (testo == QStringLiteral("<nessun box>")) testo = mb->text();
                QTest::keyClick(mb, Qt::Key_Return);
            }
        });
        sonda.start();
        azione();
        sonda.stop();
        // The fakes are put back before any check, because a failing QCOMPARE returns from the
        // function at once.
        imposta(&amb->msg);
        imposta(static_cast<SceltaCartella *>(nullptr));
        QCOMPARE(testo, domanda);
        // Enter must have answered No, or cancelled, on every box: abc, xyz and the outside abc
        // stay byte-identical.
        QCOMPARE(amb->cartella.leggi("permanenze/abc.prm"), prima);
        QCOMPARE(amb->cartella.leggi("permanenze/xyz.prm"), prima_xyz);
        QCOMPARE(amb->cartella.leggi("fuori/abc.prm"), prima_fuori);
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
    }

    void nuova_fileNonCreabile_nienteConsegnato() {
        auto *m = avvia();
        // Removing the folder makes creating the file fail, and that failure must be reported
        // rather than opening anything.
        QVERIFY(QDir(amb->cartella.percorso("permanenze")).removeRecursively());
        m->cmdperm_Click(0);
        m->txtperm->setText("abc");
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        // On failure, QVERIFY2 prints the actual message, which must name the file abc.prm.
        QVERIFY2(amb->msg.visti[0].testo.contains("abc.prm"), qPrintable(amb->msg.visti[0].testo));
        QVERIFY(!Finestre::istanza().caricata("form_gruppi"));
        // After the failure the entry panel stays visible, so the player can try again.
        QVERIFY(m->visibile());
    }

    void genera_oltre20000_messaggio_data() {
        QTest::addColumn<QString>("quante");
        QTest::newRow("20001") << "20001";
        // Twenty digits exceed every integer type, and they must give the same limit message, not
        // an overflow.
        QTest::newRow("enorme") << "99999999999999999999";
    }
    void genera_oltre20000_messaggio() {
        QFETCH(QString, quante);
        auto *m = avvia();
        m->cmdperm_Click(10);
        // The generation panel fills in 1000 as the default count.
        QCOMPARE(m->txtnboules->text(), QString("1000"));
        m->txtperm->setText("gen");
        m->txtnboules->setText(quante);
        m->cmdperm_Click(5);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.visti[0].testo, QString("Massimo 20000 Spin!"));
        QCOMPARE(amb->msg.visti[0].titolo, QString("Durireva Quintaro"));
        // The whole count is left selected, ready to be retyped.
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
        // Only .prm files are counted, so no permanence may have been written.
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
        // The spy records the confirm button's enabled state at each random draw.
        spia.conferma = m->cmdperm[5];
        // QPointer turns null if the menu is deleted, so the check below can tell that the menu
        // survived the loading.
        QPointer<form_menu> pm(m);
        m->cmdperm_Click(5);
        QVERIFY(amb->msg.visti.isEmpty());
        // There is one record per spin, 250 in all, and the button is disabled in each, so a
        // second confirm cannot start another run.
        QCOMPARE(spia.abilitata.size(), 250);
        QVERIFY(!spia.abilitata.contains(true));
        const auto p = leggi_permanenza(amb->cartella.percorso("permanenze/gen.prm"));
        QVERIFY(p);
        QCOMPARE(int(p->righe.size()), 250);
        // Spin i+1 holds i%37, so the values wrap after 36: row 38 holds 0 and row 41 holds 3.
        for (int i = 0; i < 250; ++i) QCOMPARE(p->righe[std::size_t(i)], (RigaBoule{i + 1, i % 37}));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        QCOMPARE(g->lblconta->text(), QString("250"));
        // The loading kept the panel where the generation showed it.
        QVERIFY(pm);
        QCOMPARE(m->Frmprg->pos(), QPoint(px(250), px(2175)));
        // The progress label keeps the last count it showed, 200, although all 250 spins were
        // written.
        QCOMPARE(m->lblavviso->text(), QString("Boules caricate: 200"));
    }

    void genera_zero_soloIntestazione() {
        auto *m = avvia();
        m->cmdperm_Click(10);
        m->cmdperm_Click(8);
        m->txtperm->setText("vuota");
        m->txtnboules->setText("0");
        m->cmdperm_Click(5);
        // Zero spins writes the header alone.
        QCOMPARE(amb->cartella.leggi("permanenze/vuota.prm"), QByteArray("\"vuota\",\"\",\"\",\"\"\r\n"));
        auto *g = Finestre::istanza().se_aperta<form_gruppi>();
        QVERIFY(g);
        // The count label stays empty rather than showing "0".
        QCOMPARE(g->lblconta->text(), QString());
    }

    void genera_indietro_nuova_creaVuota() {
        auto *m = avvia();
        m->cmdperm_Click(10);
        QVERIFY(m->frm_cas->isVisible());
        // Going back and starting a new permanence must drop the generation state: the casino
        // frame is hidden again.
        m->cmdperm_Click(6);
        m->cmdperm_Click(0);
        QVERIFY(m->frm_cas->isHidden());
        m->txtperm->setText("dopo");
        m->cmdperm_Click(5);
        const auto p = leggi_permanenza(amb->cartella.percorso("permanenze/dopo.prm"));
        QVERIFY(p);
        // Nothing from the generation panel carries over, so the new permanence has no spins.
        QVERIFY(p->righe.empty());
    }
};

// QTEST_MAIN builds the application and runs each private slot, with init before it and cleanup
// after it, once per data row.
QTEST_MAIN(TestFormMenuNuova)
#include "test_form_menu_nuova.moc"
