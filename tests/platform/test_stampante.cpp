// The printing seam: on the printer's own paper; every refusal reported and
// nothing written; without a printer the pages become a PDF in the given
// folder, never over an earlier one; a print service that does not answer in
// time, or loses the job on the way, gets the same PDF and a note, and the
// windows go on meanwhile.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "esito_cups.h"
#include "finti.h"
#include "limite_file.h"
#include "pdf_prova.h"
#include "stampa_prova.h"
#include "stampante.h"

using namespace dq::piattaforma;
using dq::prova::angoli;
using dq::prova::contenuto;
using dq::prova::StampanteProva;
using Invio = EsitoInvio::Stato;
Q_DECLARE_METATYPE(RispostaCups)
Q_DECLARE_METATYPE(EsitoInvio)
Q_DECLARE_METATYPE(EsitoStampa)

class TestStampante : public QObject {
    Q_OBJECT
private slots:
    void percorsoPdf_nomeDataOraMaiSopra() {
        QTemporaryDir dir;
        const QDateTime quando(QDate(2015, 3, 7), QTime(21, 30, 5));
        const QString primo = percorso_pdf(dir.path(), "Dettaglio 1ª Dozzina", quando);
        QCOMPARE(QFileInfo(primo).fileName(), QString::fromUtf8("Dettaglio 1ª Dozzina 2015-03-07 21.30.05.pdf"));
        QFile(primo).open(QIODevice::WriteOnly);
        const QString secondo = percorso_pdf(dir.path(), "Dettaglio 1ª Dozzina", quando);
        QCOMPARE(QFileInfo(secondo).fileName(), QString::fromUtf8("Dettaglio 1ª Dozzina 2015-03-07 21.30.05 (2).pdf"));
        // A name cannot climb out of the folder.
        QCOMPARE(QFileInfo(percorso_pdf(dir.path(), "../a/b", quando)).dir().path(), dir.path());
    }

    void senzaStampante_pdfNellaCartella() {
        StampanteProva prova;  // a print service with no default printer
        QTemporaryDir dir;
        OrologioFinto orologio;
        Installa g(&orologio);
        auto disegna = [](SuperficieStampa &s) {
            s.carattere.dimensione = 14;
            s.carattere.grassetto = true;
            s.y = 3;
            s.x = 10;
            s.scrivi("Durireva Quintaro 2015");
            s.spessore = 4;
            s.linea(0, 5, 40, 5);
            s.nuova_pagina();
            s.scrivi("Pagina n. 2");
        };
        const EsitoStampa primo = stampante().stampa("Tabella Boules", dir.path(), disegna);
        QVERIFY2(primo.riuscita, qPrintable(primo.errore));
        QVERIFY(!primo.senza_risposta);
        QCOMPARE(QFileInfo(primo.file_pdf).fileName(), QString("Tabella Boules 2015-03-07 21.30.00.pdf"));
        const QString testo = dq::prova::testo_pdf(primo.file_pdf);
        QVERIFY2(testo.contains("Durireva Quintaro 2015"), qPrintable(testo));
        QVERIFY(testo.contains("Pagina n. 2"));
        QCOMPARE(dq::prova::pagine_pdf(primo.file_pdf), 2);
        const QByteArray prima = dq::prova::esegui("cat", {primo.file_pdf}).toUtf8();
        // Same report, same second: a new file beside the first.
        const EsitoStampa secondo = stampante().stampa("Tabella Boules", dir.path(), disegna);
        QVERIFY(secondo.riuscita);
        QVERIFY(secondo.file_pdf != primo.file_pdf);
        QVERIFY(QFileInfo::exists(primo.file_pdf));
        QCOMPARE(QDir(dir.path()).entryList({"*.pdf"}).size(), 2);
        QCOMPARE(dq::prova::esegui("cat", {primo.file_pdf}).toUtf8(), prima);
        QVERIFY(prova.servizio->file_ricevuti.isEmpty());
    }

    // A PDF that cannot be written whole (here a file size limit) leaves
    // nothing behind, and the message gives the reason in Italian.
    void senzaStampante_pdfNonScritto_motivoInItaliano() {
#ifdef Q_OS_LINUX
        StampanteProva prova;
        QTemporaryDir dir;
        EsitoStampa e;
        {
            const dq::prova::LimiteFile limite(64);
            if (!limite.attivo()) QSKIP("no file size limit here");
            e = stampante().stampa("Tabella Boules", dir.path(), [](SuperficieStampa &s) { s.scrivi("Pagina n. 1"); });
        }
        QVERIFY(!e.riuscita);
        QVERIFY2(e.errore.contains("(File troppo grande)"), qPrintable(e.errore));
        QVERIFY(contenuto(dir.path()).isEmpty());
#else
        QSKIP("Linux only");
#endif
    }

    void senzaStampante_cartellaMancante_nullaScritto() {
        StampanteProva prova;
        QTemporaryDir dir;
        const QString mancante = dir.filePath("non-esiste");
        bool disegnato = false;
        const EsitoStampa e = stampante().stampa("Tabella Boules", mancante,
                                                 [&](SuperficieStampa &) { disegnato = true; });
        QVERIFY(!e.riuscita);
        QVERIFY(e.file_pdf.isEmpty());
        QVERIFY2(e.errore.contains("non-esiste"), qPrintable(e.errore));
        QVERIFY(!disegnato);
        QVERIFY(contenuto(dir.path()).isEmpty());
    }

    // The job goes out on the printer's default paper, laid out from the corner
    // of its printable area; the scratch PDF is gone afterwards and nothing is
    // written in the folder.
    void suStampante_cartaEAreaDellaStampante_data() {
        QTest::addColumn<QPageLayout>("pagina");
        QTest::newRow("Letter senza margini") << dq::prova::lettera(0);
        QTest::newRow("Letter, margini di un quarto di pollice") << dq::prova::lettera(18);
        QTest::newRow("A4, margini di 10 punti") << dq::prova::a4(10);
        QTest::newRow("A5 di cups-pdf") << dq::prova::a5();
        QTest::newRow("Legal, margini di 12 punti") << dq::prova::legale(12);
    }
    void suStampante_cartaEAreaDellaStampante() {
        QFETCH(QPageLayout, pagina);
        StampanteProva prova;
        QTemporaryDir dir, copie;
        prova.servizio->con_stampante("Ufficio", pagina);
        prova.servizio->cartella_copie = copie.path();
        double larghezza = 0, altezza = 0;
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), [&](SuperficieStampa &s) {
            larghezza = s.larghezza_pagina();
            altezza = s.altezza_pagina();
            angoli(s);
        });
        QVERIFY2(e.riuscita, qPrintable(e.errore));
        QVERIFY(e.file_pdf.isEmpty());
        QVERIFY(contenuto(dir.path()).isEmpty());
        QCOMPARE(prova.servizio->titoli, QStringList({"Tabella Boules"}));
        QVERIFY(!QFileInfo::exists(prova.servizio->file_ricevuti.first()));

        // A printable area narrower than the reports is drawn on smaller, in
        // the same proportions.
        const QRectF area = pagina.paintRect(QPageLayout::Point);
        const double scala = std::min(1.0, area.width() / 6 / kLarghezzaReport);
        QVERIFY2(qAbs(larghezza - area.width() / 6 / scala) < 0.01, qPrintable(QString::number(larghezza)));
        QVERIFY(qAbs(altezza - area.height() / 12 / scala) < 0.01);
        const auto c = dq::prova::contenuto_pdf(prova.servizio->copie.first());
        QCOMPARE(c.fogli.size(), 2);
        QVERIFY2(dq::prova::fuori_area(c, pagina).isEmpty(), qPrintable(dq::prova::fuori_area(c, pagina).join('\n')));
        const auto parola = [&](const QString &t) {
            for (const auto &p : c.parole)
                if (p.testo == t) return p;
            return dq::prova::ParolaPdf{};
        };
        QVERIFY(qAbs(parola("alto").x1 - area.left()) < 1.5);
        QVERIFY(parola("alto").y1 >= area.top() - 0.5 && parola("alto").y1 < area.top() + 4);
        QVERIFY(qAbs(parola("basso").x2 - area.right()) < 1.5);
        QVERIFY(parola("basso").y2 > area.bottom() - 4);
        QCOMPARE(parola("seconda").pagina, 2);
    }

    // Every refusal and failure of the service reaches the caller in words of
    // its own, and nothing is written: neither in the folder nor left behind.
    void suStampante_rifiuto_nullaScritto_data() {
        QTest::addColumn<int>("stato");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("coda che rifiuta") << int(Invio::Rifiutata)
                                          << "Destination \"Ufficio\" is not accepting jobs."
                                          << "La stampante \"Ufficio\" non ha accettato la stampa.\n"
                                             "Destination \"Ufficio\" is not accepting jobs.";
        QTest::newRow("rifiuto senza motivo") << int(Invio::Rifiutata) << QString()
                                              << "La stampante \"Ufficio\" non ha accettato la stampa.";
        QTest::newRow("invio interrotto") << int(Invio::Fallita) << "Broken pipe"
                                          << "Stampa non riuscita sulla stampante \"Ufficio\": Broken pipe.";
    }
    void suStampante_rifiuto_nullaScritto() {
        QFETCH(int, stato);
        QFETCH(QString, motivo);
        QFETCH(QString, atteso);
        StampanteProva prova;
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::lettera());
        prova.servizio->esito_invio = {Invio(stato), motivo};
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        QVERIFY(!e.riuscita);
        QCOMPARE(e.errore, atteso);
        QVERIFY(e.file_pdf.isEmpty());
        QVERIFY(!e.senza_risposta);
        QVERIFY(contenuto(dir.path()).isEmpty());
        QCOMPARE(prova.servizio->file_ricevuti.size(), 1);
        QVERIFY(!QFileInfo::exists(prova.servizio->file_ricevuti.first()));
    }

    // The service's other answers: a job created before the service stopped
    // answering is taken back and the pages kept (when it cannot be taken
    // back, the outcome says which job is left); a printer that asks for a
    // password gets nothing and nothing is written; a paused printer takes
    // the job; a print service that is not running gets the PDF.
    void suStampante_altreRisposte_data() {
        QTest::addColumn<int>("stato");
        QTest::addColumn<int>("lavoro");
        QTest::addColumn<bool>("annulla_riesce");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("rimasto");
        QTest::addColumn<QString>("errore");
        QTest::newRow("muto dopo il lavoro creato") << int(Invio::NonRisponde) << 7 << true << true << 0 << "";
        QTest::newRow("muto, lavoro non annullato") << int(Invio::NonRisponde) << 7 << false << true << 7 << "";
        QTest::newRow("chiede una password")
            << int(Invio::Password) << 0 << true << false << 0
            << QString::fromUtf8("La stampante \"Ufficio\" chiede una password: la stampa non le è stata inviata.");
    }
    void suStampante_altreRisposte() {
        QFETCH(int, stato);
        QFETCH(int, lavoro);
        QFETCH(bool, annulla_riesce);
        QFETCH(bool, pdf);
        QFETCH(int, rimasto);
        QFETCH(QString, errore);
        StampanteProva prova;
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::a4());
        prova.servizio->esito_invio = {Invio(stato), QStringLiteral("Unauthorized"), lavoro};
        prova.servizio->annulla_riesce = annulla_riesce;
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        QCOMPARE(e.riuscita, pdf);
        QCOMPARE(e.errore, errore);
        QCOMPARE(e.senza_risposta, pdf);
        QCOMPARE(e.lavoro_rimasto, rimasto);
        QCOMPARE(prova.servizio->annullati, lavoro ? QList<int>{lavoro} : QList<int>());
        QCOMPARE(contenuto(dir.path()).size(), pdf ? 1 : 0);
        if (pdf) QVERIFY(dq::prova::esegui("pdfinfo", {e.file_pdf}).contains("595 x 842"));
        QVERIFY(!QFileInfo::exists(prova.servizio->file_ricevuti.first()));
    }

    // A service too slow for the whole send: what became of the job when the
    // seam stopped waiting decides. A job on its way is taken back and the
    // pages kept; one that cannot be taken back is named; one the printer
    // had whole, or that printed meanwhile, is reported as printed.
    void servizioLento_lavoroMaiStampatoDiNascosto_data() {
        QTest::addColumn<int>("creato");
        QTest::addColumn<bool>("consegnato");
        QTest::addColumn<bool>("annulla_riesce");
        QTest::addColumn<bool>("gia_stampato");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("rimasto");
        QTest::addColumn<QList<int>>("annullati");
        QTest::newRow("lavoro non ancora creato") << 0 << false << true << false << true << 0 << QList<int>();
        QTest::newRow("lavoro creato, annullato") << 7 << false << true << false << true << 0 << QList<int>{7};
        QTest::newRow("lavoro creato, non annullato") << 7 << false << false << false << true << 7 << QList<int>{7};
        QTest::newRow("lavoro stampato nel frattempo") << 7 << false << false << true << false << 0 << QList<int>{7};
        QTest::newRow("documento consegnato") << 7 << true << true << false << false << 0 << QList<int>();
    }
    void servizioLento_lavoroMaiStampatoDiNascosto() {
        QFETCH(int, creato);
        QFETCH(bool, consegnato);
        QFETCH(bool, annulla_riesce);
        QFETCH(bool, gia_stampato);
        QFETCH(bool, pdf);
        QFETCH(int, rimasto);
        QFETCH(QList<int>, annullati);
        // Long enough for the service's thread to have created its job on a
        // machine under load before the seam stops waiting for the send; the
        // steps that answer have the program's own limits.
        StampanteProva prova({.invio = std::chrono::milliseconds(1500)});
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::a4());
        prova.servizio->muto_all_invio = true;
        prova.servizio->lavoro_creato = creato;
        prova.servizio->documento_consegnato = consegnato;
        prova.servizio->annulla_riesce = annulla_riesce;
        prova.servizio->gia_stampato = gia_stampato;
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        QVERIFY2(e.riuscita, qPrintable(e.errore));
        QCOMPARE(e.senza_risposta, pdf);
        QCOMPARE(contenuto(dir.path()).size(), pdf ? 1 : 0);
        QCOMPARE(e.lavoro_rimasto, rimasto);
        QCOMPARE(e.stampante, QString("Ufficio"));
        QCOMPARE(prova.servizio->annullati, annullati);
    }

    // CUPS's answers to one job, through the real seam, as the player reads
    // them: a connection lost at any step (the library then still reports the
    // last answer it read) keeps the pages as a PDF and takes back the job it
    // had created; a refusal or a password takes back the job and writes
    // nothing. "%PDF" stands for the PDF kept in the folder.
    void risposteCups_messaggioPdfAnnullo_data() {
        QTest::addColumn<RispostaCups>("creazione");
        QTest::addColumn<int>("lavoro");
        QTest::addColumn<bool>("intero");  // every byte of the document went out
        QTest::addColumn<RispostaCups>("documento");
        QTest::addColumn<int>("annullo");  // what taking the job back answers
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QList<int>>("annullati");
        using A = ServizioStampa::Annullamento;
        const RispostaCups ok{true, IPP_STATUS_OK, HTTP_STATUS_OK, false};
        const RispostaCups caduta{false, IPP_STATUS_ERROR_INTERNAL, HTTP_STATUS_ERROR, false};
        // The answer to the job's creation, still reported after the document's connection was lost.
        const RispostaCups caduta_tacendo{false, IPP_STATUS_OK, HTTP_STATUS_ERROR, false};
        const RispostaCups nessuna{};
        const QString interrotta = QString::fromUtf8(
            "La connessione con il servizio di stampa si è interrotta durante l'invio alla stampante \"Ufficio\": "
            "la stampa è stata salvata nel file\n%PDF");
        const QString rimasto = QString::fromUtf8(
            "\n\nIl lavoro n. 7 è rimasto nella coda della stampante e potrebbe essere stampato più tardi.");
        const QString nulla = QString::fromUtf8("Stampa non riuscita: non è stato stampato nulla.\n\n");
        const QString rifiuto = QString::fromUtf8("La stampante \"Ufficio\" non ha accettato la stampa.\nMotivo.");
        const QString password =
            QString::fromUtf8("La stampante \"Ufficio\" chiede una password: la stampa non le è stata inviata.");
        QTest::newRow("accettata") << ok << 7 << true << ok << int(A::Annullato) << QString() << QList<int>();
        QTest::newRow("connessione caduta a metà documento, invio fallito")
            << ok << 7 << false << caduta << int(A::Annullato) << interrotta << QList<int>{7};
        QTest::newRow("connessione caduta a metà documento, invio scritto tutto")
            << ok << 7 << true << caduta_tacendo << int(A::Annullato) << interrotta << QList<int>{7};
        QTest::newRow("connessione caduta, lavoro non annullato")
            << ok << 7 << true << caduta_tacendo << int(A::NonRiuscito) << interrotta + rimasto << QList<int>{7};
        QTest::newRow("connessione caduta dopo il documento intero, lavoro già stampato")
            << ok << 7 << true << caduta_tacendo << int(A::Stampato) << QString() << QList<int>{7};
        QTest::newRow("connessione caduta alla creazione del lavoro")
            << caduta << 0 << false << nessuna << int(A::Annullato) << interrotta << QList<int>();
        QTest::newRow("connessione rifiutata all'invio")
            << RispostaCups{false, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, HTTP_STATUS_ERROR, false} << 0 << false
            << nessuna << int(A::Annullato) << interrotta << QList<int>();
        QTest::newRow("coda che non accetta lavori")
            << RispostaCups{true, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, HTTP_STATUS_OK, false} << 0 << false << nessuna
            << int(A::Annullato) << nulla + rifiuto << QList<int>();
        QTest::newRow("documento rifiutato")
            << ok << 7 << true
            << RispostaCups{true, IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, HTTP_STATUS_OK, false}
            << int(A::Annullato) << nulla + rifiuto << QList<int>{7};
        QTest::newRow("documento rifiutato, lavoro non annullato")
            << ok << 7 << false << RispostaCups{false, IPP_STATUS_ERROR_FORBIDDEN, HTTP_STATUS_FORBIDDEN, false}
            << int(A::NonRiuscito) << nulla + rifiuto + rimasto << QList<int>{7};
        QTest::newRow("errore HTTP alla creazione")
            << RispostaCups{false, IPP_STATUS_ERROR_FORBIDDEN, HTTP_STATUS_FORBIDDEN, false} << 0 << false << nessuna
            << int(A::Annullato) << nulla + rifiuto << QList<int>();
        QTest::newRow("password alla creazione")
            << RispostaCups{false, IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, HTTP_STATUS_UNAUTHORIZED, false} << 0
            << false << nessuna << int(A::Annullato) << nulla + password << QList<int>();
        QTest::newRow("password al documento")
            << ok << 7 << false
            << RispostaCups{false, IPP_STATUS_ERROR_NOT_AUTHENTICATED, HTTP_STATUS_UNAUTHORIZED, false}
            << int(A::Annullato) << nulla + password << QList<int>{7};
        QTest::newRow("documento risposto bene ma non inviato tutto")
            << ok << 7 << false << ok << int(A::Annullato) << interrotta << QList<int>{7};
        QTest::newRow("creazione risposta bene senza numero di lavoro")
            << ok << 0 << false << nessuna << int(A::Annullato)
            << QString::fromUtf8("Il servizio di stampa non ha creato il lavoro per la stampante \"Ufficio\": la "
                                 "stampa è stata salvata nel file\n%PDF")
            << QList<int>();
        QTest::newRow("servizio muto al documento")
            << ok << 7 << true << RispostaCups{false, IPP_STATUS_OK, HTTP_STATUS_ERROR, true} << int(A::Annullato)
            << QString::fromUtf8("La stampante \"Ufficio\" non ha risposto in tempo: la stampa è stata salvata nel "
                                 "file\n%PDF")
            << QList<int>{7};
    }
    void risposteCups_messaggioPdfAnnullo() {
        QFETCH(RispostaCups, creazione);
        QFETCH(int, lavoro);
        QFETCH(bool, intero);
        QFETCH(RispostaCups, documento);
        QFETCH(int, annullo);
        QFETCH(QString, messaggio);
        QFETCH(QList<int>, annullati);
        StampanteProva prova;
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::a4());
        prova.servizio->esito_invio = esito_invio({creazione, lavoro, intero, documento});
        prova.servizio->esito_invio.motivo = QStringLiteral("Motivo.");
        prova.servizio->annulla_riesce = annullo == int(ServizioStampa::Annullamento::Annullato);
        prova.servizio->gia_stampato = annullo == int(ServizioStampa::Annullamento::Stampato);
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        const bool pdf = messaggio.contains("%PDF");
        QCOMPARE(contenuto(dir.path()).size(), pdf ? 1 : 0);
        QCOMPARE(e.file_pdf.isEmpty(), !pdf);
        if (pdf) {
            QVERIFY(dq::prova::esegui("pdfinfo", {e.file_pdf}).contains("595 x 842"));
            messaggio.replace("%PDF", QDir::toNativeSeparators(e.file_pdf));
        }
        QCOMPARE(avviso_stampa(e), messaggio);
        QCOMPARE(prova.servizio->annullati, annullati);
        QVERIFY(!QFileInfo::exists(prova.servizio->file_ricevuti.first()));
    }

    // A print service that is not running: the real CUPS client pointed at a
    // socket nobody listens on answers at once, and the pages are a PDF.
    void servizioFermo_pdf() {
        StampanteProva prova;
        prova.servizio->risposta.stato = StampantePredefinita::Stato::Ferma;
        QTemporaryDir dir;
        EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        QVERIFY(e.riuscita);
        QVERIFY(e.servizio_fermo);
        QVERIFY(!e.senza_risposta);
        QCOMPARE(contenuto(dir.path()).size(), 1);

        const QByteArray prima = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", dir.filePath("nessuno.sock").toLocal8Bit());
        const auto reale = stampante_di_sistema(servizio_cups());
        QElapsedTimer tempo;
        tempo.start();
        e = reale->stampa("Tabella Boules", dir.path(), angoli);
        const qint64 ms = tempo.elapsed();
        if (prima.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", prima);
        QVERIFY(e.riuscita);
        QVERIFY(e.servizio_fermo);
        QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
        QCOMPARE(contenuto(dir.path()).size(), 2);
    }

    // A service that does not answer, when asked for the printer or when
    // handed the job: after the time limit the pages are a PDF in the folder
    // (A4 when the printer was never named, else the printer's own paper), the
    // outcome says why, and the event loop ran all along.
    void servizioMuto_pdfEAvviso_data() {
        QTest::addColumn<bool>("alla_domanda");
        QTest::addColumn<QString>("stampante_attesa");
        QTest::addColumn<QString>("foglio");
        QTest::newRow("non dice la stampante") << true << QString() << "595 x 842";
        QTest::newRow("non prende il lavoro") << false << "Ufficio" << "612 x 792";
    }
    void servizioMuto_pdfEAvviso() {
        QFETCH(bool, alla_domanda);
        QFETCH(QString, stampante_attesa);
        QFETCH(QString, foglio);
        const std::chrono::milliseconds limite(200);
        StampanteProva prova(alla_domanda ? AtteseStampa{.predefinita = limite} : AtteseStampa{.invio = limite});
        QTemporaryDir dir;
        prova.servizio->con_stampante("Ufficio", dq::prova::lettera());
        prova.servizio->muto_alla_domanda = alla_domanda;
        prova.servizio->muto_all_invio = !alla_domanda;
        int battiti = 0;
        QTimer orologio;
        connect(&orologio, &QTimer::timeout, [&] { ++battiti; });
        orologio.start(10);
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        orologio.stop();
        QVERIFY2(e.riuscita, qPrintable(e.errore));
        QVERIFY(e.senza_risposta);
        QCOMPARE(e.stampante, stampante_attesa);
        QCOMPARE(contenuto(dir.path()).size(), 1);
        QVERIFY(QFileInfo(e.file_pdf).fileName().startsWith("Tabella Boules "));
        QCOMPARE(dq::prova::pagine_pdf(e.file_pdf), 2);
        QVERIFY(dq::prova::esegui("pdfinfo", {e.file_pdf}).contains(foglio));
        QVERIFY2(battiti >= 5, qPrintable(QString::number(battiti)));
    }

    // The system's own print service, where it has no default printer (no
    // CUPS, no printer on it, or its scheduler not running): the answer comes
    // at once and the PDF follows.
    void servizioDelSistema_senzaStampante_pdf() {
        const auto stato = servizio_cups()->predefinita().stato;
        if (stato != StampantePredefinita::Stato::Nessuna && stato != StampantePredefinita::Stato::Ferma)
            QSKIP("this system has a default printer, or its print service does not answer");
        QTemporaryDir dir;
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        QVERIFY2(e.riuscita, qPrintable(e.errore));
        QVERIFY(!e.senza_risposta);
        QCOMPARE(dq::prova::pagine_pdf(e.file_pdf), 2);
        QVERIFY(dq::prova::esegui("pdfinfo", {e.file_pdf}).contains("595 x 842"));
    }
};

QTEST_MAIN(TestStampante)
#include "test_stampante.moc"
