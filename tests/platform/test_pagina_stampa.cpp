// The print surface on a real paged device (cells, fonts, line widths, what
// the recording surface notes of each operation), and the page a printer's
// paper and its margins give.
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "carta.h"
#include "pdf_prova.h"
#include "stampante.h"
#include "superficie_registrata.h"

using namespace dq::piattaforma;
using Tipo = SuperficieRegistrata::Tipo;
Q_DECLARE_METATYPE(MisuraCarta)
Q_DECLARE_METATYPE(QList<MisuraCarta>)

class TestPaginaStampa : public QObject {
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
};

QTEST_MAIN(TestPaginaStampa)
#include "test_pagina_stampa.moc"
