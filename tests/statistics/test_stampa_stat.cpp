// The two statistics printouts driven from their windows: what the page takes
// from the labels and the grid (in the order of the last sort), nothing at all
// before a permanence is chosen, a printer that fails, the PDF written where
// the system has no printer, read back, and the pages on the printer's own
// paper.
#include <QApplication>
#include <QDialog>
#include <QtTest>

#include "ambiente_finestre.h"
#include "chances_stat.h"
#include "form_menu.h"
#include "form_stat.h"
#include "form_stat2.h"
#include "mdiform1.h"
#include "pdf_prova.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_prova.h"
#include "stampa_prova.h"
#include "stampante_finta.h"

using namespace dq;
using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;

class TestStampaStat : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    // The program started, the statistics opened from the operating menu and,
    // when `nome` is given, that permanence chosen in the list.
    form_stat *apri(const QString &nome = {}) {
        const Permanenza p = prova::permanenza_numerata(std::vector<int>{7, 7, 7, 1, 2, 36},
                                                        {"alfa", QString::fromUtf8("Saint-Vincent"), "3", "12/05/15"});
        if (!scrivi_permanenza(percorso_permanenza("alfa"), p)) return nullptr;
        MDIForm1::carica()->show();
        QTest::mouseClick(Finestre::istanza().get<form_menu>()->cmdmenuoprationelle[1], Qt::LeftButton);
        auto *s = Finestre::istanza().se_aperta<form_stat>();
        if (!s || nome.isEmpty()) return s;
        s->Frame5_Click();
        for (int i = 0; i < s->ListView1->righe(); ++i)
            if (s->ListView1->testo(i, 0) == nome) {
                QTest::mouseClick(s->ListView1->viewport(), Qt::LeftButton, {},
                                  s->ListView1->visualItemRect(s->ListView1->riga(i)).center());
                return s;
            }
        return nullptr;
    }

    // The multiple-chance window opened by the family button `bottone`.
    form_stat2 *famiglie(int bottone) {
        auto *s = apri("alfa");
        if (!s) return nullptr;
        QTest::mouseClick(s->Command1[std::size_t(bottone)], Qt::LeftButton);
        return Finestre::istanza().se_aperta<form_stat2>();
    }

    static QStringList colonna(const Griglia *g, int c) {
        QStringList v;
        for (int r = 1; r < g->righe(); ++r) v << g->testo(r, c);
        return v;
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void stampa_leEtichetteMostrate() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *s = apri("alfa");
        QVERIFY(s);
        QCOMPARE(s->lblperm[4]->text(), QString("6"));
        // What a label shows is what the page prints, whatever it holds.
        s->lblfreq[kChNassa]->setText("99");
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(stampante.nomi, QStringList({"Ricerche Statistiche"}));
        const auto *d = stampante.ultimo();
        QCOMPARE(d->pagine(), 1);
        QVERIFY(amb->msg.visti.isEmpty());
        QVERIFY(!QApplication::overrideCursor());

        // The permanence block: labels beside their values.
        const QStringList t = d->testi();
        const auto blocco = t.mid(t.indexOf("Permanenza"), 10);
        QCOMPARE(blocco, QStringList({"Permanenza", QString::fromUtf8("Casinò di"), "alfa", "Saint-Vincent", "Data",
                                      "Tavolo", "N. Boules", "12/05/15", "3", "6"}));
        // Each chance's three figures on the line of its name.
        const auto voci = d->di_tipo(Tipo::Testo);
        for (int k = 0; k < kChances; ++k) {
            const auto *nome = d->testo(s->lblnome[std::size_t(k)]->text());
            QVERIFY(nome);
            QStringList riga;
            for (const auto &v : voci)
                if (v.y1 == nome->y1 && v.carattere.dimensione == 12) riga << v.testo;
            const auto i = std::size_t(k);
            QCOMPARE(riga, QStringList({s->lblritardo[i]->text(), s->lblfreq[i]->text(), s->lblritst[i]->text()}));
        }
        QCOMPARE(s->lblritardo[kChRosso]->text() + s->lblfreq[kChRosso]->text() + s->lblritst[kChRosso]->text(),
                 QString("051"));

        // A second click prints the same page again.
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(stampante.documenti.size(), 2);
        QCOMPARE(stampante.documenti[1]->testi(), t);
        QCOMPARE(stampante.documenti[1]->di_tipo(Tipo::Linea).size(), d->di_tipo(Tipo::Linea).size());
    }

    void senzaPermanenza_nulla() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *s = apri();
        QVERIFY(s);
        QVERIFY(s->lblperm[0]->text().isEmpty());
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QVERIFY(stampante.documenti.isEmpty());
        QVERIFY(amb->msg.visti.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // What the watch of a printed job finds is told as it comes, as a message
    // that comes by itself (the frame's bar, which takes nothing from the
    // player): in the middle of another print, over a modal window. Each
    // finding once.
    void messaggioDopoLaStampa_dettoQuandoArriva() {
        // A seam whose watch finds something while the next print is going on.
        class StampanteCheTrova final : public Stampante {
        public:
            int visti_durante = -1;
            MessaggiFinti *msg = nullptr;
            EsitoStampa stampa(const QString &, const QString &, const DisegnoStampa &) override {
                EsitoStampa pausa;
                pausa.riuscita = true;
                pausa.in_pausa = true;
                pausa.stampante = QStringLiteral("Ufficio");
                emit SorveglianzaStampe::istanza()->esito(pausa);
                QCoreApplication::processEvents();
                visti_durante = int(msg->visti.size());
                EsitoStampa e;
                e.riuscita = true;
                return e;
            }
        } stampante;
        stampante.msg = &amb->msg;
        Installa g_(&stampante);
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        const QString pausa = QString::fromUtf8("La stampante \"Ufficio\" è in pausa: la stampa resta nella sua coda "
                                                "e sarà stampata quando la stampante riprenderà.");
        QCOMPARE(stampante.visti_durante, 1);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.visti.last().spontaneo);
        QCOMPARE(amb->msg.ultimo(), pausa);

        // Over a modal window: told at once, the window left as it is.
        QDialog finestra(s);
        finestra.setModal(true);
        finestra.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &finestra);
        EsitoStampa errore;
        errore.riuscita = true;
        errore.stampante = QStringLiteral("Ufficio");
        errore.errore_stampante = QStringLiteral("Paper jam");
        emit SorveglianzaStampe::istanza()->esito(errore);
        emit SorveglianzaStampe::istanza()->esito(errore);
        QCOMPARE(amb->msg.visti.size(), 3);
        QVERIFY(amb->msg.visti.last().spontaneo);
        QVERIFY(amb->msg.ultimo().startsWith(QString::fromUtf8("La stampante \"Ufficio\" è ferma per un errore")));
        QCOMPARE(QApplication::activeModalWidget(), &finestra);
        finestra.reject();
    }

    void stampanteCheFallisce_messaggio() {
        StampanteFinta stampante;
        stampante.fallisce(QStringLiteral("La stampante \"Ufficio\" non ha accettato la stampa."));
        Installa g_(&stampante);
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("Stampa non riuscita"));
        QVERIFY(amb->msg.ultimo().contains("Ufficio"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(s->lblperm[0]->text(), QString("alfa"));
    }

    // A queue that refuses the job: its message, and nothing printed or
    // written in the program folder.
    void stampanteCheRifiuta_messaggioNullaScritto() {
        prova::StampanteProva stampante;
        stampante.servizio->con_stampante("Ufficio", prova::lettera());
        stampante.servizio->esito_invio = {EsitoInvio::Stato::Rifiutata,
                                           QStringLiteral("Destination \"Ufficio\" is not accepting jobs.")};
        auto *s = apri("alfa");
        QVERIFY(s);
        const QStringList prima = QDir(amb->cartella.cartella()).entryList(QDir::Files);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\n"
                                                      "La stampante \"Ufficio\" non ha accettato la stampa.\n"
                                                      "Destination \"Ufficio\" is not accepting jobs."));
        QCOMPARE(QDir(amb->cartella.cartella()).entryList(QDir::Files), prima);
        QVERIFY(!QFileInfo::exists(stampante.servizio->file_ricevuti.first()));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A print service that does not answer: after the time limit the page is
    // a PDF in the program folder, and the message says the printer did not
    // answer rather than that there is none.
    void stampanteMuta_pdfEMessaggio() {
        prova::StampanteProva stampante({.predefinita = std::chrono::milliseconds(100)});
        stampante.servizio->muto_alla_domanda = true;
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        const QStringList pdf = QDir(amb->cartella.cartella()).entryList({"Ricerche Statistiche *.pdf"});
        QCOMPARE(pdf.size(), 1);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString::fromUtf8("La stampante predefinita non ha risposto in tempo: la stampa è "
                                                      "stata salvata nel file\n") +
                                        QDir::toNativeSeparators(amb->cartella.percorso(pdf.first())));
        QVERIFY(prova::testo_pdf(amb->cartella.percorso(pdf.first())).contains("Settore SX2"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The print service's other answers, as the player reads them: a printer
    // that stops answering once the job is created, or a connection to the
    // service lost on the way (the job taken back, the page kept as a PDF), a
    // job created without a number, a print service that is not running, a
    // printer that asks for a password; and what the watch of an accepted job
    // finds once the print has returned: a paused printer, a job held for a
    // password, a printer stopped by a paper jam, a job the printer cancels
    // (the page kept as a PDF). "%PDF" stands for the PDF kept in the program
    // folder.
    void rispostaDelServizio_messaggio_data() {
        QTest::addColumn<int>("predefinita");
        QTest::addColumn<int>("invio");
        QTest::addColumn<bool>("pausa");
        QTest::addColumn<bool>("annulla_riesce");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<bool>("password");           // the job is held for a password
        QTest::addColumn<QString>("errore_stampante");  // the printer is stopped by this error
        QTest::addColumn<QString>("annullo");  // the printer cancels the job with these words ("-": none)
        using P = StampantePredefinita::Stato;
        using I = EsitoInvio::Stato;
        const QString salvata = QString::fromUtf8(": la stampa è stata salvata nel file\n%PDF");
        QTest::newRow("muta dopo il lavoro") << int(P::Trovata) << int(I::NonRisponde) << false << true
                                             << "La stampante \"Ufficio\" non ha risposto in tempo" + salvata << false << QString() << QString();
        QTest::newRow("muta, lavoro rimasto")
            << int(P::Trovata) << int(I::NonRisponde) << false << false
            << "La stampante \"Ufficio\" non ha risposto in tempo" + salvata +
                   QString::fromUtf8("\n\nIl lavoro n. 12 è rimasto nella coda della stampante e potrebbe essere "
                                     "stampato più tardi.") << false << QString() << QString();
        QTest::newRow("connessione interrotta")
            << int(P::Trovata) << int(I::Interrotta) << false << true
            << QString::fromUtf8("La connessione con il servizio di stampa si è interrotta durante l'invio alla "
                                 "stampante \"Ufficio\"") + salvata << false << QString() << QString();
        QTest::newRow("servizio fermo") << int(P::Ferma) << int(I::Accettata) << false << true
                                        << "Il servizio di stampa non risponde" + salvata << false << QString() << QString();
        QTest::newRow("in pausa") << int(P::Trovata) << int(I::Accettata) << true << true
                                  << QString::fromUtf8("La stampante \"Ufficio\" è in pausa: la stampa resta nella "
                                                       "sua coda e sarà stampata quando la stampante riprenderà.") << false << QString() << QString();
        QTest::newRow("trattenuta per la password")
            << int(P::Trovata) << int(I::Accettata) << false << true
            << QString::fromUtf8("La stampante \"Ufficio\" chiede una password: la stampa resta nella sua coda e "
                                 "sarà stampata quando la password sarà data nelle impostazioni delle stampanti "
                                 "del sistema.") << true << QString() << QString();
        QTest::newRow("ferma per un errore")
            << int(P::Trovata) << int(I::Accettata) << false << true
            << QString::fromUtf8("La stampante \"Ufficio\" è ferma per un errore: la stampa resta nella sua coda e "
                                 "sarà stampata quando la stampante riprenderà.\nPaper jam in tray 2.") << false << QStringLiteral("Paper jam in tray 2.") << QString();
        QTest::newRow("password") << int(P::Trovata) << int(I::Password) << false << true
                                  << QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\n"
                                                       "La stampante \"Ufficio\" chiede una password: la stampa "
                                                       "non le è stata inviata.") << false << QString() << QString();
        QTest::newRow("creata senza numero")
            << int(P::Trovata) << int(I::NonCreata) << false << true
            << QString::fromUtf8("Il servizio di stampa non ha creato il lavoro per la stampante \"Ufficio\"") + salvata
            << false << QString() << QString();
        QTest::newRow("annullata dalla stampante")
            << int(P::Trovata) << int(I::Accettata) << false << true
            << QString::fromUtf8("La stampante \"Ufficio\" ha annullato il lavoro n. 12 invece di stamparlo") +
                   salvata + "\nJob aborted due to backend errors."
            << false << QString() << QStringLiteral("Job aborted due to backend errors");
        QTest::newRow("annullata senza parole")
            << int(P::Trovata) << int(I::Accettata) << false << true
            << QString::fromUtf8("La stampante \"Ufficio\" ha annullato il lavoro n. 12 invece di stamparlo") + salvata
            << false << QString() << QStringLiteral("-");
    }

    void rispostaDelServizio_messaggio() {
        QFETCH(int, predefinita);
        QFETCH(int, invio);
        QFETCH(bool, pausa);
        QFETCH(bool, annulla_riesce);
        QFETCH(QString, messaggio);
        QFETCH(bool, password);
        QFETCH(QString, errore_stampante);
        QFETCH(QString, annullo);
        prova::StampanteProva stampante;
        stampante.servizio->con_stampante("Ufficio", prova::a4());
        stampante.servizio->risposta.stato = StampantePredefinita::Stato(predefinita);
        stampante.servizio->esito_invio = {EsitoInvio::Stato(invio), QStringLiteral("Unauthorized"), 12};
        stampante.servizio->esito_sorveglianza.in_pausa = pausa;
        stampante.servizio->esito_sorveglianza.attende_password = password;
        stampante.servizio->esito_sorveglianza.errore_stampante = errore_stampante;
        stampante.servizio->esito_sorveglianza.annullata = !annullo.isEmpty();
        stampante.servizio->esito_sorveglianza.motivo = annullo == "-" ? QString() : annullo;
        stampante.servizio->annulla_riesce = annulla_riesce;
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        // What the watch of the job finds comes after the print.
        QVERIFY(attendi_sorveglianze(std::chrono::seconds(10)));
        QTRY_VERIFY(!amb->msg.visti.isEmpty());
        const QStringList pdf = QDir(amb->cartella.cartella()).entryList({"Ricerche Statistiche *.pdf"});
        QCOMPARE(pdf.size(), messaggio.contains("%PDF") ? 1 : 0);
        if (!pdf.isEmpty())
            messaggio.replace("%PDF", QDir::toNativeSeparators(amb->cartella.percorso(pdf.first())));
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), messaggio);
        // A job created and not taken is taken back.
        const bool non_preso =
            predefinita == int(StampantePredefinita::Stato::Trovata) && invio != int(EsitoInvio::Stato::Accettata);
        QCOMPARE(stampante.servizio->annullati, non_preso ? QList<int>{12} : QList<int>());
        QVERIFY(!QApplication::overrideCursor());
    }

    // No printer on the system: one page as a PDF in the program folder,
    // with the 24 chances and their figures, each on the line of its name.
    void senzaStampante_pdfLetto() {
        prova::StampanteProva stampante;  // a print service with no default printer
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        const QStringList pdf = QDir(amb->cartella.cartella()).entryList({"Ricerche Statistiche *.pdf"});
        QCOMPARE(pdf.size(), 1);
        const QString percorso = amb->cartella.percorso(pdf.first());
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains(QDir::toNativeSeparators(percorso)));
        QCOMPARE(prova::pagine_pdf(percorso), 1);
        const QString testo = prova::testo_pdf(percorso);
        for (const QString x : {"Durireva Quintaro 2015", "Ricerche Statistiche", "Chance Semplici", "Chance Doppie",
                                "Puntate Speciali", "Ritardo Storico", "Saint-Vincent", "N. Boules", "12/05/15"})
            QVERIFY2(testo.contains(x), qPrintable(x + "\n" + testo));
        QVERIFY2(testo.contains(QString::fromUtf8("Casinò di")), qPrintable(testo));
        for (int k = 0; k < kChances; ++k) {
            const auto i = std::size_t(k);
            const QString riga = QRegularExpression::escape(s->lblnome[i]->text()) + "\\s+" +
                                 s->lblritardo[i]->text() + "\\s+" + s->lblfreq[i]->text() + "\\s+" +
                                 s->lblritst[i]->text() + "\\s*$";
            QRegularExpression re(riga, QRegularExpression::MultilineOption);
            QVERIFY2(re.match(testo).hasMatch(), qPrintable(riga + "\n" + testo));
        }
        QVERIFY(!testo.contains("Pagina n."));
    }

    // A sorted family prints in the grid's order, the grid and the tab stay as
    // they were, and the natural order prints after the natural-order button.
    void famigliaOrdinata_nellOrdineDellaGriglia() {
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *w = famiglie(0);
        QVERIFY(w);
        QVERIFY(w->Command3->isEnabled());
        QCOMPARE(w->Command3->text(), QString("Sta&mpa"));
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        const auto *g = w->MSFlexGrid1;
        const QStringList ordinate = colonna(g, 0);
        QCOMPARE(ordinate.join(' '), QString("10/15 13/18 16/21 19/24 22/27 25/30 28/33 7/12 4/9 1/6 31/36"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(stampante.nomi, QStringList({"Ricerche Statistiche - Sestine"}));
        QVERIFY(amb->msg.visti.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(colonna(g, 0), ordinate);
        QCOMPARE(w->TabStrip1->selezionata(), 1);

        const auto *d = stampante.ultimo();
        QCOMPARE(d->pagine(), 1);
        const QStringList t = d->testi();
        QCOMPARE(t[1], QString("Ricerche Statistiche - Chance Mutiple"));
        QCOMPARE(t.mid(t.indexOf("Permanenza"), 10),
                 QStringList({"Permanenza", QString::fromUtf8("Casinò di"), "alfa", "Saint-Vincent", "Data", "Tavolo",
                              "N. Boules", "12/05/15", "3", "6"}));
        // Title band, "Gioco" whatever the grid's heading says, then the rows.
        const int i = t.indexOf("Sestine");
        QVERIFY(i > 0);
        QCOMPARE(t.mid(i + 1, 4), QStringList({"Gioco", "Ritardo", "Frequenza", "Ritardo Storico"}));
        QStringList stampate;
        for (int r = 0; r < ordinate.size(); ++r) {
            stampate << t[i + 5 + 4 * r];
            for (int c = 1; c < 4; ++c) QCOMPARE(t[i + 5 + 4 * r + c], g->testo(r + 1, c));
        }
        QCOMPARE(stampate, ordinate);

        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(stampante.ultimo()->testi()[i + 5], QString("1/6"));
    }

    // The family's name is the selected tab's caption: it picks the pitch and
    // the two tables of the splits.
    void schede_passoEBlocchi_data() {
        QTest::addColumn<int>("bottone");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<double>("passo");
        QTest::addColumn<int>("tabelle");
        QTest::newRow("pieni") << 4 << "Numeri Pieni" << 1.25 << 1;
        QTest::newRow("cavalli") << 3 << "Cavalli" << 1.25 << 2;
        QTest::newRow("terzine") << 2 << "Terzine" << 1.5 << 1;
    }
    void schede_passoEBlocchi() {
        QFETCH(int, bottone);
        QFETCH(QString, titolo);
        QFETCH(double, passo);
        QFETCH(int, tabelle);
        StampanteFinta stampante;
        Installa g_(&stampante);
        auto *w = famiglie(bottone);
        QVERIFY(w);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        const auto *d = stampante.ultimo();
        QVERIFY(d);
        QCOMPARE(d->pagine(), 1);
        QCOMPARE(d->testi().count(titolo), tabelle);
        QCOMPARE(d->testi().count("Gioco"), tabelle);
        const auto *primo = d->testo(titolo);
        const auto *gioco = d->testo("Gioco");
        QCOMPARE(gioco->y1 - primo->y1, passo);
        // Every member once, in the grid's order.
        const QStringList membri = colonna(w->MSFlexGrid1, 0);
        QStringList stampati;
        for (const auto &v : d->di_tipo(Tipo::Testo))
            if (v.carattere.grassetto && v.carattere.dimensione == 11 && v.y1 > gioco->y1 + 1e-9) stampati << v.testo;
        if (tabelle == 2) QCOMPARE(stampati.size(), 60);
        QCOMPARE(stampati, membri);
    }

    void famigliaSenzaStampante_pdfLetto() {
        prova::StampanteProva stampante;  // a print service with no default printer
        auto *w = famiglie(4);
        QVERIFY(w);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        const QStringList pdf =
            QDir(amb->cartella.cartella()).entryList({"Ricerche Statistiche - Numeri Pieni *.pdf"});
        QCOMPARE(pdf.size(), 1);
        const QString percorso = amb->cartella.percorso(pdf.first());
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(prova::pagine_pdf(percorso), 1);
        const QString testo = prova::testo_pdf(percorso);
        for (const QString x : {"Ricerche Statistiche - Chance Mutiple", "Numeri Pieni", "Gioco", "Ritardo Storico",
                                "Saint-Vincent"})
            QVERIFY2(testo.contains(x), qPrintable(x + "\n" + testo));
        QVERIFY2(testo.contains(QString::fromUtf8("Casinò di")), qPrintable(testo));
        const auto *g = w->MSFlexGrid1;
        for (int r = 1; r < g->righe(); ++r) {
            const QString riga = "^\\s*" + g->testo(r, 0) + "\\s+" + g->testo(r, 1) + "\\s+" + g->testo(r, 2) +
                                 "\\s+" + g->testo(r, 3) + "\\s*$";
            QVERIFY2(QRegularExpression(riga, QRegularExpression::MultilineOption).match(testo).hasMatch(),
                     qPrintable(riga + "\n" + testo));
        }
    }

    // On the printer's own paper both printouts stand inside its printable
    // area down to their last row (on A5 drawn smaller, to fit its width): on
    // A4, A5 and Legal the statistics are one page, on the shorter Letter the
    // last table goes on over a second page, which ends
    // with "Settore SX2" and its figures; the family ends with its last member.
    void cartaDellaStampante_tuttoNelFoglio_data() {
        QTest::addColumn<QPageLayout>("pagina");
        QTest::addColumn<int>("pagine");
        QTest::newRow("Letter") << prova::lettera(18) << 2;
        QTest::newRow("A4") << prova::a4(6) << 1;
        QTest::newRow("A5") << prova::a5() << 1;
        QTest::newRow("Legal") << prova::legale(18) << 1;
    }
    void cartaDellaStampante_tuttoNelFoglio() {
        QFETCH(QPageLayout, pagina);
        QFETCH(int, pagine);
        prova::StampanteProva stampante;
        QTemporaryDir copie;
        stampante.servizio->con_stampante("Ufficio", pagina);
        stampante.servizio->cartella_copie = copie.path();
        auto *s = apri("alfa");
        QVERIFY(s);
        QTest::mouseClick(s->Command6, Qt::LeftButton);
        QTest::mouseClick(s->Command1[4], Qt::LeftButton);  // "Numeri Pieni"
        auto *w = Finestre::istanza().se_aperta<form_stat2>();
        QVERIFY(w);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QVERIFY2(amb->msg.visti.isEmpty(), qPrintable(amb->msg.ultimo()));
        QCOMPARE(stampante.servizio->copie.size(), 2);
        const auto stat = prova::contenuto_pdf(stampante.servizio->copie[0]);
        QCOMPARE(stat.fogli.size(), pagine);
        for (const auto &pdf : stampante.servizio->copie) {
            const auto c = prova::contenuto_pdf(pdf);
            QVERIFY2(prova::fuori_area(c, pagina).isEmpty(), qPrintable(prova::fuori_area(c, pagina).join('\n')));
        }
        // The last row, at the foot of the last page: its name and figures.
        QCOMPARE(stat.riga_in_fondo(pagine), QStringList({"Settore", "SX2", s->lblritardo[23]->text(),
                                                           s->lblfreq[23]->text(), s->lblritst[23]->text()}));
        // The family's last member row is printed too.
        const auto *g = w->MSFlexGrid1;
        const int r = g->righe() - 1;
        const auto famiglia = prova::contenuto_pdf(stampante.servizio->copie[1]);
        QCOMPARE(famiglia.riga_in_fondo(int(famiglia.fogli.size())),
                 QStringList({g->testo(r, 0), g->testo(r, 1), g->testo(r, 2), g->testo(r, 3)}));
    }
};

QTEST_MAIN(TestStampaStat)
#include "test_stampa_stat.moc"
