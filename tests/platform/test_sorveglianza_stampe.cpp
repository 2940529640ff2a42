// The watch of a job the printer has taken: what it finds later is told on
// its own, in the player's words, the pages kept as a PDF where the job was
// lost; each print has its own watch, and a watch stopped tells nothing.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <thread>

#include "finti.h"
#include "pdf_prova.h"
#include "stampa_prova.h"
#include "stampante.h"

using namespace dq::piattaforma;
using dq::prova::angoli;
using dq::prova::contenuto;
using dq::prova::StampanteProva;
using Invio = EsitoInvio::Stato;
Q_DECLARE_METATYPE(EsitoInvio)
Q_DECLARE_METATYPE(EsitoStampa)

class TestSorveglianzaStampe : public QObject {
    Q_OBJECT
private slots:
    // Once the printer has taken the job the print returns, the watch of the
    // job still on: what it finds later is told on its own, in the player's
    // words; a job the printer cancels or aborts, or one lost with its
    // printer, leaves its pages in the folder, as a job that never reached it
    // does; one that printed, or is still on its way when the watch ends, is
    // told nothing.
    void sorveglianza_esitoDopoLaStampa_data() {
        QTest::addColumn<EsitoInvio>("trovato");
        QTest::addColumn<QString>("messaggio");  // "%PDF": the PDF kept in the folder
        // The folder gone before the watch tells (the PDF cannot be written):
        // "%PDF" then stands for the file that could not be.
        QTest::addColumn<bool>("senza_cartella");
        EsitoInvio niente{Invio::Accettata, {}};
        EsitoInvio pausa = niente, password = niente, errore = niente, annullata = niente, senza_parole = niente;
        pausa.in_pausa = true;
        password.attende_password = true;
        errore.errore_stampante = QStringLiteral(" Paper jam in tray 2. ");
        annullata.annullata = true;
        annullata.motivo = QStringLiteral("Job aborted due to backend errors.");
        senza_parole.annullata = true;
        const QString salvata = QString::fromUtf8(
            "La stampante \"Ufficio\" ha annullato il lavoro n. 7 invece di stamparlo: la stampa è stata salvata "
            "nel file\n%PDF");
        QTest::newRow("stampato, o ancora in viaggio") << niente << QString() << false;
        QTest::newRow("in pausa") << pausa
                                  << QString::fromUtf8("La stampante \"Ufficio\" è in pausa: la stampa resta nella "
                                                       "sua coda e sarà stampata quando la stampante riprenderà.") << false;
        QTest::newRow("trattenuto per la password")
            << password
            << QString::fromUtf8("La stampante \"Ufficio\" chiede una password: la stampa resta nella sua coda e "
                                 "sarà stampata quando la password sarà data nelle impostazioni delle stampanti del "
                                 "sistema.") << false;
        QTest::newRow("ferma sul lavoro per un errore")
            << errore
            << QString::fromUtf8("La stampante \"Ufficio\" è ferma per un errore: la stampa resta nella sua coda e "
                                 "sarà stampata quando la stampante riprenderà.\nPaper jam in tray 2.") << false;
        QTest::newRow("lavoro interrotto dalla stampante")
            << annullata << salvata + "\nJob aborted due to backend errors." << false;
        QTest::newRow("lavoro annullato senza parole") << senza_parole << salvata << false;
        // Cancelled from the print queue, or by nobody the service names: the
        // printer is not said to have done it.
        EsitoInvio dalla_coda = senza_parole, da_chissa = annullata;
        dalla_coda.annullata_da = ChiAnnulla::Coda;
        da_chissa.annullata_da = ChiAnnulla::Ignoto;
        QTest::newRow("lavoro annullato dalla coda di stampa")
            << dalla_coda
            << QString::fromUtf8("Il lavoro n. 7 è stato annullato dalla coda di stampa della stampante \"Ufficio\" "
                                 "prima di essere stampato: la stampa è stata salvata nel file\n%PDF") << false;
        QTest::newRow("lavoro annullato da chi non si sa")
            << da_chissa
            << QString::fromUtf8("Il lavoro n. 7 per la stampante \"Ufficio\" è stato annullato prima di essere "
                                 "stampato: la stampa è stata salvata nel file\n%PDF\nJob aborted due to backend "
                                 "errors.") << false;
        // Its printer removed from the service while the job was in hand.
        EsitoInvio persa = niente;
        persa.sorte_ignota = true;
        QTest::newRow("stampante tolta con il lavoro")
            << persa
            << QString::fromUtf8("La stampante \"Ufficio\" è stata tolta dal servizio di stampa mentre aveva il "
                                 "lavoro n. 7 e non si sa se l'abbia stampato: la stampa è stata salvata nel file\n"
                                 "%PDF") << false;
        // Removed while the job waited in its queue, never started: it was
        // not printed.
        EsitoInvio tolta = niente;
        tolta.tolta_prima_di_iniziare = true;
        const QString mai_iniziato = QString::fromUtf8(
            "La stampante \"Ufficio\" è stata tolta dal servizio di stampa prima di cominciare a stampare il lavoro "
            "n. 7, che non è stato stampato");
        QTest::newRow("stampante tolta prima di iniziare il lavoro")
            << tolta << mai_iniziato + QString::fromUtf8(": la stampa è stata salvata nel file\n%PDF") << false;
        // The same, its PDF not written: a job of unknown fate is not said to
        // have printed nothing; a cancelled one, or one never started,
        // printed nothing.
        QTest::newRow("stampante tolta con il lavoro, PDF non scritto")
            << persa
            << QString::fromUtf8("La stampante \"Ufficio\" è stata tolta dal servizio di stampa mentre aveva il "
                                 "lavoro n. 7 e non si sa se l'abbia stampato.\nImpossibile scrivere il file %PDF (File o "
                                 "cartella non trovati).")
            << true;
        QTest::newRow("lavoro annullato dalla coda, PDF non scritto")
            << dalla_coda
            << QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\nIl lavoro n. 7 è stato "
                                 "annullato dalla coda di stampa della stampante \"Ufficio\" prima di essere "
                                 "stampato.\nImpossibile scrivere il file %PDF (File o cartella non trovati).")
            << true;
        QTest::newRow("stampante tolta prima di iniziare il lavoro, PDF non scritto")
            << tolta
            << QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\n") + mai_iniziato +
                   QString::fromUtf8(".\nImpossibile scrivere il file %PDF (File o cartella non trovati).")
            << true;
    }

    void sorveglianza_esitoDopoLaStampa() {
        QFETCH(EsitoInvio, trovato);
        QFETCH(QString, messaggio);
        QFETCH(bool, senza_cartella);
        StampanteProva prova;
        QTemporaryDir radice;
        const QString cartella = radice.filePath("stampe");
        QVERIFY(QDir().mkdir(cartella));
        OrologioFinto orologio;
        Installa g(&orologio);
        prova.servizio->con_stampante("Ufficio", dq::prova::lettera());
        prova.servizio->esito_invio.lavoro = 7;
        prova.servizio->esito_sorveglianza = trovato;
        prova.servizio->muto_alla_sorveglianza = true;
        QSignalSpy detti(SorveglianzaStampe::istanza(), &SorveglianzaStampe::esito);
        const EsitoStampa e = stampante().stampa("Tabella Boules", cartella, angoli);
        // Back with the watch still waiting on the service: nothing told yet.
        QVERIFY2(e.riuscita, qPrintable(e.errore));
        QCOMPARE(avviso_stampa(e), QString());
        QCOMPARE(SorveglianzaStampe::istanza()->attive(), 1);
        if (senza_cartella) QVERIFY(QDir(cartella).removeRecursively());
        prova.servizio->libera();
        QVERIFY(attendi_sorveglianze(std::chrono::seconds(10)));
        QCOMPARE(prova.servizio->sorvegliati, QList<int>{7});
        QCOMPARE(prova.servizio->limite_sorveglianza, AtteseStampa{}.sorveglianza);
        QCOMPARE(detti.size(), messaggio.isEmpty() ? 0 : 1);
        const bool pdf = messaggio.contains("%PDF") && !senza_cartella;
        QCOMPARE(contenuto(cartella).size(), pdf ? 1 : 0);
        if (messaggio.isEmpty()) return;
        const auto tardivo = detti.first().first().value<EsitoStampa>();
        if (pdf) {
            // The pages the printer was given, on its paper, named for the report.
            QCOMPARE(QFileInfo(tardivo.file_pdf).fileName(), QString("Tabella Boules 2015-03-07 21.30.00.pdf"));
            QCOMPARE(dq::prova::pagine_pdf(tardivo.file_pdf), 2);
            QVERIFY(dq::prova::esegui("pdfinfo", {tardivo.file_pdf}).contains("612 x 792"));
            messaggio.replace("%PDF", QDir::toNativeSeparators(tardivo.file_pdf));
        }
        if (senza_cartella) {
            QVERIFY(tardivo.file_pdf.isEmpty());
            messaggio.replace("%PDF", QDir::toNativeSeparators(cartella + "/Tabella Boules 2015-03-07 21.30.00.pdf"));
        }
        QCOMPARE(avviso_stampa(tardivo), messaggio);
        QVERIFY(prova.servizio->annullati.isEmpty());
    }

    // Two prints in a row: each job has a watch of its own, both running at
    // once, and each tells what it found.
    void sorveglianza_dueStampe_dueSorveglianze() {
        StampanteProva prova;
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::a4());
        prova.servizio->esito_sorveglianza.annullata = true;
        prova.servizio->muto_alla_sorveglianza = true;
        QSignalSpy detti(SorveglianzaStampe::istanza(), &SorveglianzaStampe::esito);
        for (int lavoro : {7, 8}) {
            prova.servizio->esito_invio.lavoro = lavoro;
            QVERIFY(stampante().stampa("Tabella Boules", dir.path(), angoli).riuscita);
        }
        QCOMPARE(SorveglianzaStampe::istanza()->attive(), 2);
        prova.servizio->libera();
        QVERIFY(attendi_sorveglianze(std::chrono::seconds(10)));
        QCOMPARE(detti.size(), 2);
        QList<int> annullati;
        for (const auto &d : detti) annullati << d.first().value<EsitoStampa>().lavoro_annullato;
        std::sort(annullati.begin(), annullati.end());
        QCOMPARE(annullati, QList<int>({7, 8}));
        QCOMPARE(contenuto(dir.path()).size(), 2);
    }

    // A job the printer did not take is not watched; nor is one without a
    // number (nothing to look at).
    void sorveglianza_soloSuUnLavoroPreso() {
        StampanteProva prova;
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::a4());
        prova.servizio->esito_invio = {Invio::Rifiutata, {}, 7};
        stampante().stampa("Tabella Boules", dir.path(), angoli);
        prova.servizio->esito_invio = {Invio::Accettata, {}, 0};
        stampante().stampa("Tabella Boules", dir.path(), angoli);
        QCOMPARE(SorveglianzaStampe::istanza()->attive(), 0);
        QVERIFY(prova.servizio->sorvegliati.isEmpty());
    }

    // A stop asked cuts short what the watch set for it (a connection's
    // socket shut under a request that waits on it), at once if the stop came
    // first; once taken away, nothing.
    void arresto_tagliaLAttesa() {
        Arresto a;
        int tagli = 0;
        a.durante([&] { ++tagli; });
        QVERIFY(!a.chiesto());
        QCOMPARE(tagli, 0);
        a.chiedi();
        QVERIFY(a.chiesto());
        QCOMPARE(tagli, 1);
        a.chiedi();
        QCOMPARE(tagli, 1);
        a.durante([&] { ++tagli; });  // a later connection of a watch already stopped
        QCOMPARE(tagli, 2);
        Arresto b;
        b.durante([&] { ++tagli; });
        b.tolto();
        b.chiedi();
        QCOMPARE(tagli, 2);
    }

    // A watch still waiting on the service when the program ends (or is told
    // to stop) ends at once and tells nothing; so does one whose owner goes.
    void sorveglianza_fermata_nullaDetto() {
        StampanteProva prova;
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::a4());
        prova.servizio->esito_invio.lavoro = 7;
        prova.servizio->esito_sorveglianza.annullata = true;
        prova.servizio->muto_alla_sorveglianza = true;
        QSignalSpy detti(SorveglianzaStampe::istanza(), &SorveglianzaStampe::esito);
        QVERIFY(stampante().stampa("Tabella Boules", dir.path(), angoli).riuscita);
        QCOMPARE(SorveglianzaStampe::istanza()->attive(), 1);
        ferma_sorveglianze();
        QCOMPARE(SorveglianzaStampe::istanza()->attive(), 0);
        QCOMPARE(prova.servizio->sorveglianze_fermate.load(), 1);
        QVERIFY(attendi_sorveglianze(std::chrono::seconds(1)));
        QCoreApplication::processEvents();
        QCOMPARE(detti.size(), 0);
        QVERIFY(contenuto(dir.path()).isEmpty());

        // Its owner gone (the application's end): the thread is stopped and
        // joined, and nothing is posted to an object that is no more.
        std::atomic<bool> visto_fermo{false};
        bool finito = false;
        {
            QObject proprietario;
            auto *s = new SorveglianzaStampe(&proprietario);
            QVERIFY(s->avvia(
                [&visto_fermo](Arresto &fermo) {
                    while (!fermo.chiesto()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    visto_fermo = true;
                    return EsitoInvio{};
                },
                [&finito](const EsitoInvio &) { finito = true; }));
            QCOMPARE(s->attive(), 1);
        }
        QVERIFY(visto_fermo);
        QCoreApplication::processEvents();
        QVERIFY(!finito);
    }
};

QTEST_MAIN(TestSorveglianzaStampe)
#include "test_sorveglianza_stampe.moc"
