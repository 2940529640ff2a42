// The print surface on a real paged device (cells, fonts, line widths) and the
// printing seam: on the printer's own paper; every refusal reported and nothing
// written; without a printer the pages become a PDF in the given folder, never
// over an earlier one; a print service that does not answer in time gets the
// same PDF and a note, and the windows go on meanwhile.
#include <QBuffer>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <thread>

#include "esito_cups.h"
#include "finti.h"
#include "limite_file.h"
#include "pdf_prova.h"
#include "stampa_prova.h"
#include "stampante.h"
#include "superficie_registrata.h"

using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;
using dq::prova::StampanteProva;
using Invio = EsitoInvio::Stato;
Q_DECLARE_METATYPE(MisuraCarta)
Q_DECLARE_METATYPE(QList<MisuraCarta>)
Q_DECLARE_METATYPE(RispostaCups)
Q_DECLARE_METATYPE(VistaLavoro)
Q_DECLARE_METATYPE(EsitoInvio)
Q_DECLARE_METATYPE(EsitoStampa)

namespace {

// A word in each corner of the printable area and the page number at its foot.
void angoli(SuperficieStampa &s) {
    s.carattere.dimensione = 10;
    s.x = 0;
    s.y = 0;
    s.scrivi("alto");
    s.y = s.altezza_pagina() - s.altezza_riga();
    s.x = s.larghezza_pagina() - s.larghezza_testo("basso");
    s.scrivi("basso");
    s.nuova_pagina();
    s.scrivi("seconda");
}

QStringList contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

}  // namespace

class TestStampante : public QObject {
    Q_OBJECT
private slots:
    void registrata_posizioneDopoOgniOperazione() {
        SuperficieRegistrata s(80, 40);
        s.carattere.dimensione = 12;
        s.x = 5;
        s.y = 2;
        s.scrivi("abc");
        QCOMPARE(s.x, 0.0);
        QCOMPARE(s.y, 3.2);  // one 12-point line
        QCOMPARE(s.larghezza_testo("abc"), 3.6);
        s.linea(1, 2, 30, 4);
        QCOMPARE(s.x, 30.0);
        QCOMPARE(s.y, 4.0);
        s.riquadro(1, 1, 9, 8);
        QCOMPARE(s.y, 8.0);
        s.cerchio(20, 20, 1);  // a circle leaves the position alone
        QCOMPARE(s.y, 8.0);
        s.scrivi(QString());   // an empty text draws nothing and moves down
        QCOMPARE(s.y, 9.2);
        QCOMPARE(s.di_tipo(Tipo::Testo).size(), 1);
        QCOMPARE(s.numero_pagina(), 1);
        s.nuova_pagina();
        QCOMPARE(s.numero_pagina(), 2);
        QCOMPARE(s.di_tipo(Tipo::NuovaPagina).size(), 1);
    }

    // On a PDF at 1200 dpi: an A4 page with 6 pt margins in cells, Courier New
    // (Liberation Mono) ten characters at 10 points are ten cells wide.
    void pittore_unitaInCelle() {
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath("misure.pdf"));
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6),
                                      QPageLayout::Point));
        SuperficiePittore s(&pdf);
        QVERIFY(s.inizia());
        QVERIFY(qAbs(s.larghezza_pagina() - 583.28 / 6) < 0.1);
        QVERIFY(qAbs(s.altezza_pagina() - 829.89 / 12) < 0.1);
        s.carattere.dimensione = 10;
        QVERIFY(qAbs(s.larghezza_testo("AAAAAAAAAA") - 10.0) < 0.05);
        const double h10 = s.altezza_riga();
        QVERIFY2(h10 > 0.8 && h10 < 1.1, qPrintable(QString::number(h10)));
        s.carattere.dimensione = 20;
        QVERIFY(qAbs(s.altezza_riga() - 2 * h10) < 0.05);
        QVERIFY(s.fine());
    }

    // On paper: a circle of radius 6 cells is one inch across both ways, a line
    // of width 60 is a tenth of an inch thick (read back from the PDF at 100 dpi).
    void pittore_cerchiTondiESpessoriInPollici() {
        QTemporaryDir dir;
        const QString percorso = dir.filePath("forme.pdf");
        {
            QPdfWriter pdf(percorso);
            pdf.setResolution(1200);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Point));
            SuperficiePittore s(&pdf);
            QVERIFY(s.inizia());
            s.riempimento_pieno = true;
            s.colore_riempimento = 0;
            s.spessore = 1;
            s.cerchio(24, 12, 6);  // centre 2 inches across and down
            s.spessore = 60;
            s.linea(60, 6, 60, 30);  // 5 inches across, 1 to 5 inches down
            QVERIFY(s.fine());
        }
        QVERIFY(dq::prova::esegui("pdftoppm", {"-r", "100", "-png", "-singlefile", percorso, dir.filePath("forme")})
                    .isEmpty());
        QImage img(dir.filePath("forme.png"));
        QVERIFY(!img.isNull());
        auto nero = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
        auto estensione = [&](int fisso, bool orizzontale, int da, int a) {
            int n = 0;
            for (int i = da; i < a; ++i) n += orizzontale ? nero(i, fisso) : nero(fisso, i);
            return n;
        };
        const int largo = estensione(200, true, 100, 300), alto = estensione(200, false, 100, 300);
        QVERIFY2(qAbs(largo - 100) <= 2 && qAbs(alto - 100) <= 2, qPrintable(QString("%1 x %2").arg(largo).arg(alto)));
        const int spessore = estensione(300, true, 450, 550);
        QVERIFY2(qAbs(spessore - 10) <= 1, qPrintable(QString::number(spessore)));
    }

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

    // The paper a printer prints on, from what CUPS says of it: the user's
    // "media" or "PageSize" (lpoptions) over the queue's default, named the
    // standard way, the short way, a PPD's way or as a custom size; its
    // margins from the printer's own size of that paper, or for a size the
    // printer does not list, the widest it has; the default media-col where
    // no name says a size; A4 where nothing does.
    void paginaDaCarta_data() {
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("page_size");
        QTest::addColumn<QString>("coda");
        QTest::addColumn<QList<MisuraCarta>>("misure");
        QTest::addColumn<MisuraCarta>("col");
        QTest::addColumn<MisuraCarta>("su_misura");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<QSizeF>("foglio");      // points
        QTest::addColumn<QMarginsF>("margini");  // points, left top right bottom
        const QList<MisuraCarta> nessuna;
        // A printer with a vendor's margins: 18 pt at the sides, 36 pt at
        // top and bottom, on every size it lists.
        const QList<MisuraCarta> margini{{20990, 29704, 635, 1270, 635, 1270},
                                         {14817, 20990, 635, 1270, 635, 1270},
                                         {21590, 27940, 635, 1270, 635, 1270}};
        const MisuraCarta niente, bordi{0, 0, 635, 1270, 635, 1270};
        const QSizeF a4(595.3, 841.9), a5(419.5, 595.3), lettera(612, 792);
        const QMarginsF vendor(18, 36, 18, 36);
        const QString iso_a4 = "iso_a4_210x297mm", iso_a5 = "iso_a5_148x210mm", na_letter = "na_letter_8.5x11in";
        QTest::newRow("A4") << "" << "" << iso_a4 << nessuna << niente << niente << iso_a4 << a4 << QMarginsF();
        QTest::newRow("A4 con i margini della stampante")
            << "" << "" << iso_a4 << QList<MisuraCarta>{{21000, 29700, 423, 1270, 423, 423}} << niente << niente
            << iso_a4 << a4 << QMarginsF(12, 12, 12, 36);
        QTest::newRow("Legal") << "" << "" << "na_legal_8.5x14in" << nessuna << niente << niente
                               << "na_legal_8.5x14in" << QSizeF(612, 1008) << QMarginsF();
        QTest::newRow("coda: A5 breve") << "" << "" << "A5" << margini << niente << niente << iso_a5 << a5 << vendor;
        QTest::newRow("coda: a5 minuscolo") << "" << "" << "a5" << margini << niente << niente << iso_a5 << a5
                                            << vendor;
        QTest::newRow("coda: Letter, la media-col rimasta A4")
            << "" << "" << "Letter" << margini << margini[0] << niente << na_letter << lettera << vendor;
        QTest::newRow("utente: media A5 sopra la coda A4")
            << "A5" << "" << iso_a4 << margini << margini[0] << niente << iso_a5 << a5 << vendor;
        QTest::newRow("utente: media con il cassetto")
            << "A5,tray-2" << "" << iso_a4 << margini << niente << niente << iso_a5 << a5 << vendor;
        QTest::newRow("utente: media senza misura") << "tray-2" << "" << iso_a4 << margini << niente << niente
                                                    << iso_a4 << a4 << vendor;
        QTest::newRow("utente: PageSize A5 sopra la coda A4")
            << "" << "A5" << iso_a4 << margini << niente << niente << iso_a5 << a5 << vendor;
        QTest::newRow("utente: PageSize sopra la media della coda")
            << "A5" << "Letter" << "A5" << margini << niente << niente << na_letter << lettera << vendor;
        QTest::newRow("utente: media sopra il suo PageSize")
            << "A5" << "Letter" << iso_a4 << margini << niente << niente << iso_a5 << a5 << vendor;
        QTest::newRow("coda: su misura, margini della stampante")
            << "" << "" << "Custom.150x200mm" << margini << niente << bordi << "custom_150x200mm_150x200mm"
            << QSizeF(425.2, 566.9) << vendor;
        QTest::newRow("utente: su misura in punti, margini delle misure elencate")
            << "Custom.400x500" << "" << iso_a4 << margini << niente << niente << "custom_400x500_141.11x176.38mm"
            << QSizeF(400, 500) << vendor;
        QTest::newRow("A5 di cups-pdf") << "" << "" << "custom_148.52x209.9mm_148.52x209.9mm"
                                        << QList<MisuraCarta>{{43180, 27940, 0, 0, 0, 0}} << niente << niente
                                        << "custom_148.52x209.9mm_148.52x209.9mm" << QSizeF(421, 595) << QMarginsF();
        QTest::newRow("nome vuoto, media-col Letter")
            << "" << "" << "" << nessuna << MisuraCarta{21590, 27940, 635, 635, 635, 635} << niente << ""
            << lettera << QMarginsF(18, 18, 18, 18);
        QTest::newRow("margini impossibili") << "" << "" << iso_a4
                                             << QList<MisuraCarta>{{21000, 29700, 15000, 0, 15000, 0}} << niente
                                             << niente << iso_a4 << a4 << QMarginsF();
        QTest::newRow("nessuna carta") << "" << "" << "" << nessuna << niente << niente << "" << a4
                                       << QMarginsF(6, 6, 6, 6);
        QTest::newRow("nome sconosciuto") << "" << "" << "carta_da_zucchero" << margini << niente << niente << ""
                                          << a4 << QMarginsF(6, 6, 6, 6);
    }
    void paginaDaCarta() {
        QFETCH(QString, media);
        QFETCH(QString, page_size);
        QFETCH(QString, coda);
        QFETCH(QList<MisuraCarta>, misure);
        QFETCH(MisuraCarta, col);
        QFETCH(MisuraCarta, su_misura);
        const CartaStampante carta{media, page_size, coda, misure, col, su_misura};
        QFETCH(QString, scelta);
        QFETCH(QSizeF, foglio);
        QFETCH(QMarginsF, margini);
        QCOMPARE(carta_scelta(carta), scelta);
        const QPageLayout p = pagina_da_carta(carta);
        const QRectF intero = p.fullRectPoints();
        const QString visto = QString("%1 x %2").arg(intero.width()).arg(intero.height());
        QVERIFY2(qAbs(intero.width() - foglio.width()) < 0.6 && qAbs(intero.height() - foglio.height()) < 0.6,
                 qPrintable(visto));
        QCOMPARE(p.orientation(), QPageLayout::Portrait);
        const QMarginsF m = p.margins(QPageLayout::Point);
        QVERIFY2(qAbs(m.left() - margini.left()) < 0.1 && qAbs(m.top() - margini.top()) < 0.1 &&
                     qAbs(m.right() - margini.right()) < 0.1 && qAbs(m.bottom() - margini.bottom()) < 0.1,
                 qPrintable(QString("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom())));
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

    // One look at a job just accepted and at its printer: what it settles and
    // what the player is told. A printer that stops on the job (a jam) is told
    // in its own words; one still working with an error is told once the time
    // for looking is over; a job printed or gone settles it with nothing to say.
    void dopoInvio_statoDelLavoro_data() {
        QTest::addColumn<VistaLavoro>("vista");
        QTest::addColumn<bool>("ultima");
        QTest::addColumn<bool>("decisa");
        // "pausa", "password", "annullata:" and the service's words, an error's words, or nothing
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<int>("chi");  // of a cancelled job: who cancelled it (ChiAnnulla)
        const auto vista = [](ipp_jstate_t lavoro, ipp_pstate_t stampante, const QStringList &motivi,
                              const QString &messaggio = QString(), const QStringList &motivi_lavoro = {}) {
            VistaLavoro v;
            v.letta = true;
            v.stato_lavoro = lavoro;
            v.stato_stampante = stampante;
            v.motivi_stampante = motivi;
            v.messaggio_stampante = messaggio;
            v.motivi_lavoro = motivi_lavoro;
            return v;
        };
        const QStringList inceppata{"media-jam-error", "paused"};
        QTest::newRow("in coda, stampante libera") << vista(IPP_JSTATE_PENDING, IPP_PSTATE_IDLE, {"none"}) << false
                                                   << false << QString() << 0;
        QTest::newRow("in stampa, tempo finito") << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"none"})
                                                 << true << true << QString() << 0;
        QTest::newRow("stampato") << vista(IPP_JSTATE_COMPLETED, IPP_PSTATE_IDLE, {"none"}) << false << true
                                  << QString() << 0;
        QTest::newRow("inceppata sul lavoro")
            << vista(IPP_JSTATE_PENDING, IPP_PSTATE_STOPPED, inceppata, " Paper jam in tray 2 ") << false << true
            << "Paper jam in tray 2" << 0;
        QTest::newRow("inceppata senza parole") << vista(IPP_JSTATE_PENDING, IPP_PSTATE_STOPPED, inceppata) << false
                                                << true << "media-jam-error" << 0;
        QTest::newRow("in pausa") << vista(IPP_JSTATE_PENDING, IPP_PSTATE_STOPPED, {"paused"}) << false << true
                                  << "pausa" << 0;
        QTest::newRow("stampante fermata dopo il lavoro stampato")
            << vista(IPP_JSTATE_COMPLETED, IPP_PSTATE_STOPPED, inceppata, "Paper jam") << false << true << QString()
            << 0;
        QTest::newRow("in stampa con un errore")
            << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"media-jam-error"}, "Paper jam") << false << false
            << QString() << 0;
        QTest::newRow("in stampa con un errore, tempo finito")
            << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"media-jam-error"}, "Paper jam") << true << true
            << "Paper jam" << 0;
        QTest::newRow("in stampa con un avviso, tempo finito")
            << vista(IPP_JSTATE_PROCESSING, IPP_PSTATE_PROCESSING, {"media-low-warning"}, "Paper low") << true << true
            << QString() << 0;
        QTest::newRow("trattenuto per la password")
            << vista(IPP_JSTATE_HELD, IPP_PSTATE_IDLE, {"none"}, QString(), {"cups-held-for-authentication"}) << false
            << true << "password" << 0;
        // A backend that gives up the job it is printing: CUPS marks it
        // "processing-to-stop-point", with the time the printer started on it.
        VistaLavoro annullato = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_IDLE, {"none"}, QString(),
                                      {"processing-to-stop-point"});
        annullato.messaggio_lavoro = QStringLiteral(" Job canceled at printer. ");
        annullato.iniziato = true;
        QTest::newRow("annullato dalla stampante")
            << annullato << false << true << "annullata:Job canceled at printer." << 0;
        VistaLavoro abortito = vista(IPP_JSTATE_ABORTED, IPP_PSTATE_IDLE, {"none"});
        abortito.messaggio_lavoro = QStringLiteral("Job aborted due to backend errors");
        QTest::newRow("interrotto per gli errori del backend")
            << abortito << false << true << "annullata:Job aborted due to backend errors" << 0;
        QTest::newRow("annullato senza parole")
            << vista(IPP_JSTATE_ABORTED, IPP_PSTATE_STOPPED, {"paused"}) << false << true << "annullata:" << 0;
        // Cancelled from the print queue (`cancel`, a desktop's queue window)
        // while it printed: CUPS names the user; before the printer started on
        // it: only a person can have; or said by the device. Whatever the
        // printer last said is not the reason then.
        const int coda = int(ChiAnnulla::Coda), stampante = int(ChiAnnulla::Stampante);
        VistaLavoro dall_utente = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_PROCESSING, {"none"}, QString(),
                                        {"job-canceled-by-user"});
        dall_utente.messaggio_lavoro = QStringLiteral("Printing page 1");
        dall_utente.iniziato = true;
        QTest::newRow("annullato dall'utente dalla coda") << dall_utente << false << true << "annullata:" << coda;
        VistaLavoro dall_amministratore = dall_utente;
        dall_amministratore.motivi_lavoro = {"job-canceled-by-operator"};
        QTest::newRow("annullato dall'amministratore") << dall_amministratore << false << true << "annullata:"
                                                       << coda;
        VistaLavoro in_attesa = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_STOPPED, {"paused"}, QString(),
                                      {"processing-to-stop-point"});
        in_attesa.iniziato = false;
        QTest::newRow("annullato dalla coda prima della stampa") << in_attesa << false << true << "annullata:" << coda;
        VistaLavoro dal_dispositivo = vista(IPP_JSTATE_CANCELED, IPP_PSTATE_IDLE, {"none"}, "Canceled on the panel",
                                            {"job-canceled-at-device"});
        dal_dispositivo.messaggio_lavoro = QStringLiteral("Canceled on the panel");
        QTest::newRow("annullato sul pannello della stampante")
            << dal_dispositivo << false << true << "annullata:Canceled on the panel" << stampante;
        VistaLavoro senza_inizio = annullato;
        senza_inizio.iniziato.reset();
        QTest::newRow("annullato, il servizio non dice da chi")
            << senza_inizio << false << true << "annullata:Job canceled at printer." << int(ChiAnnulla::Ignoto);
        VistaLavoro dimenticato = vista(IPP_JSTATE_PENDING, IPP_PSTATE_IDLE, {"none"});
        dimenticato.lavoro_trovato = false;
        QTest::newRow("lavoro dimenticato dal servizio") << dimenticato << false << true << QString() << 0;
        QTest::newRow("nessuna risposta") << VistaLavoro{} << false << true << QString() << 0;
    }
    void dopoInvio_statoDelLavoro() {
        QFETCH(VistaLavoro, vista);
        QFETCH(bool, ultima);
        QFETCH(bool, decisa);
        QFETCH(QString, atteso);
        QFETCH(int, chi);
        EsitoInvio e{EsitoInvio::Stato::Accettata, {}, 7};
        QCOMPARE(esito_dopo_invio(vista, ultima, e), decisa);
        const bool annullata = atteso.startsWith("annullata:");
        if (annullata) QCOMPARE(int(e.annullata_da), chi);
        QCOMPARE(e.in_pausa, atteso == "pausa");
        QCOMPARE(e.attende_password, atteso == "password");
        QCOMPARE(e.annullata, annullata);
        QCOMPARE(e.motivo, annullata ? atteso.mid(10) : QString());
        QCOMPARE(e.errore_stampante, atteso == "pausa" || atteso == "password" || annullata ? QString() : atteso);
    }

    // A job's document goes out whole or is not taken as sent: a write the
    // service does not take, a file that reads shorter or longer than it was
    // written, or a seam that stopped waiting, each leave it unsent.
    void mandaDocumento_soloIntero_data() {
        QTest::addColumn<int>("byte");        // in the file
        QTest::addColumn<int>("dimensione");  // as the file was written
        QTest::addColumn<int>("fallisce");    // the write that fails (0: none)
        QTest::addColumn<int>("abbandona");   // the block before which the seam stops waiting (0: never)
        QTest::addColumn<int>("atteso");
        const int intero = int(InvioDocumento::Intero), incompleto = int(InvioDocumento::Incompleto);
        QTest::newRow("tre blocchi, tutti") << 150000 << 150000 << 0 << 0 << intero;
        QTest::newRow("un byte") << 1 << 1 << 0 << 0 << intero;
        QTest::newRow("file più corto di quanto scritto") << 150000 << 150001 << 0 << 0 << incompleto;
        QTest::newRow("file più lungo di quanto scritto") << 150000 << 70000 << 0 << 0 << incompleto;
        QTest::newRow("file vuoto") << 0 << 0 << 0 << 0 << incompleto;
        QTest::newRow("seconda scrittura rifiutata") << 150000 << 150000 << 2 << 0 << incompleto;
        QTest::newRow("ultima scrittura rifiutata") << 150000 << 150000 << 3 << 0 << incompleto;
        QTest::newRow("abbandonato al secondo blocco") << 150000 << 150000 << 0 << 2 << int(InvioDocumento::Abbandonato);
        QTest::newRow("abbandonato dopo l'ultimo blocco") << 150000 << 150000 << 0 << 4 << int(InvioDocumento::Abbandonato);
    }
    void mandaDocumento_soloIntero() {
        QFETCH(int, byte);
        QFETCH(int, dimensione);
        QFETCH(int, fallisce);
        QFETCH(int, abbandona);
        QFETCH(int, atteso);
        QByteArray dati(byte, '\0');
        for (int i = 0; i < byte; ++i) dati[i] = char(i * 7);
        QBuffer file(&dati);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray ricevuti;
        int scritture = 0, domande = 0;
        const InvioDocumento r = manda_documento(
            file, dimensione,
            [&](const QByteArray &blocco) {
                if (++scritture == fallisce) return false;
                ricevuti += blocco;
                return true;
            },
            [&] { return ++domande == abbandona; });
        QCOMPARE(int(r), atteso);
        if (r == InvioDocumento::Intero) QCOMPARE(ricevuti, dati);
    }

    // Once the printer has taken the job the print returns, the watch of the
    // job still on: what it finds later is told on its own, in the player's
    // words; a job the printer cancels or aborts leaves its pages in the
    // folder, as a job that never reached it does; one that printed, or is
    // still on its way when the watch ends, is told nothing.
    void sorveglianza_esitoDopoLaStampa_data() {
        QTest::addColumn<EsitoInvio>("trovato");
        QTest::addColumn<QString>("messaggio");  // "%PDF": the PDF kept in the folder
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
        QTest::newRow("stampato, o ancora in viaggio") << niente << QString();
        QTest::newRow("in pausa") << pausa
                                  << QString::fromUtf8("La stampante \"Ufficio\" è in pausa: la stampa resta nella "
                                                       "sua coda e sarà stampata quando la stampante riprenderà.");
        QTest::newRow("trattenuto per la password")
            << password
            << QString::fromUtf8("La stampante \"Ufficio\" chiede una password: la stampa resta nella sua coda e "
                                 "sarà stampata quando la password sarà data nelle impostazioni delle stampanti del "
                                 "sistema.");
        QTest::newRow("ferma sul lavoro per un errore")
            << errore
            << QString::fromUtf8("La stampante \"Ufficio\" è ferma per un errore: la stampa resta nella sua coda e "
                                 "sarà stampata quando la stampante riprenderà.\nPaper jam in tray 2.");
        QTest::newRow("lavoro interrotto dalla stampante")
            << annullata << salvata + "\nJob aborted due to backend errors.";
        QTest::newRow("lavoro annullato senza parole") << senza_parole << salvata;
        // Cancelled from the print queue, or by nobody the service names: the
        // printer is not said to have done it.
        EsitoInvio dalla_coda = senza_parole, da_chissa = annullata;
        dalla_coda.annullata_da = ChiAnnulla::Coda;
        da_chissa.annullata_da = ChiAnnulla::Ignoto;
        QTest::newRow("lavoro annullato dalla coda di stampa")
            << dalla_coda
            << QString::fromUtf8("Il lavoro n. 7 è stato annullato dalla coda di stampa della stampante \"Ufficio\" "
                                 "prima di essere stampato: la stampa è stata salvata nel file\n%PDF");
        QTest::newRow("lavoro annullato da chi non si sa")
            << da_chissa
            << QString::fromUtf8("Il lavoro n. 7 per la stampante \"Ufficio\" è stato annullato prima di essere "
                                 "stampato: la stampa è stata salvata nel file\n%PDF\nJob aborted due to backend "
                                 "errors.");
    }
    void sorveglianza_esitoDopoLaStampa() {
        QFETCH(EsitoInvio, trovato);
        QFETCH(QString, messaggio);
        StampanteProva prova;
        QTemporaryDir dir;
        OrologioFinto orologio;
        Installa g(&orologio);
        prova.servizio->con_stampante("Ufficio", dq::prova::lettera());
        prova.servizio->esito_invio.lavoro = 7;
        prova.servizio->esito_sorveglianza = trovato;
        prova.servizio->muto_alla_sorveglianza = true;
        QSignalSpy detti(SorveglianzaStampe::istanza(), &SorveglianzaStampe::esito);
        const EsitoStampa e = stampante().stampa("Tabella Boules", dir.path(), angoli);
        // Back with the watch still waiting on the service: nothing told yet.
        QVERIFY2(e.riuscita, qPrintable(e.errore));
        QCOMPARE(avviso_stampa(e), QString());
        QCOMPARE(SorveglianzaStampe::istanza()->attive(), 1);
        prova.servizio->libera();
        QVERIFY(attendi_sorveglianze(std::chrono::seconds(10)));
        QCOMPARE(prova.servizio->sorvegliati, QList<int>{7});
        QCOMPARE(prova.servizio->limite_sorveglianza, AtteseStampa{}.sorveglianza);
        QCOMPARE(detti.size(), messaggio.isEmpty() ? 0 : 1);
        const bool pdf = messaggio.contains("%PDF");
        QCOMPARE(contenuto(dir.path()).size(), pdf ? 1 : 0);
        if (messaggio.isEmpty()) return;
        const auto tardivo = detti.first().first().value<EsitoStampa>();
        if (pdf) {
            // The pages the printer was given, on its paper, named for the report.
            QCOMPARE(QFileInfo(tardivo.file_pdf).fileName(), QString("Tabella Boules 2015-03-07 21.30.00.pdf"));
            QCOMPARE(dq::prova::pagine_pdf(tardivo.file_pdf), 2);
            QVERIFY(dq::prova::esegui("pdfinfo", {tardivo.file_pdf}).contains("612 x 792"));
            messaggio.replace("%PDF", QDir::toNativeSeparators(tardivo.file_pdf));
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
