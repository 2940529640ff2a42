// Our painted wheel and spin button: frame k shows wheel position k at the top
// under the ball, the next pockets clockwise in wheel order; the button's three
// pictures differ; the committed button files load under their ".gif" names.
#include "ruota_dipinta.h"

#include "modello_roulette.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace dq;

namespace {

// Close enough to the pocket's colour (antialiasing aside).
bool vicino(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
           qAbs(a.blue() - b.blue()) < 24;
}

}  // namespace

class TestRuotaDipinta : public QObject {
    Q_OBJECT

private slots:
    void fotogramma_mostraLaPosizione() {
        for (int k = 0; k < kNumeri; ++k) {
            const QImage img = fotogramma_ruota(k);
            QCOMPARE(img.size(), QSize(kLatoRuota, kLatoRuota));
            for (int passi : {0, 1, 2, 36}) {
                const int numero = ruota[std::size_t((k + passi) % kNumeri)];
                const QColor visto = img.pixelColor(centro_casella(passi).toPoint());
                QVERIFY2(vicino(visto, colore_casella(numero)),
                         qPrintable(QString("fotogramma %1, casella +%2 (%3): %4")
                                        .arg(k).arg(passi).arg(numero).arg(visto.name())));
            }
            QVERIFY(vicino(img.pixelColor(centro_pallina().toPoint()), Qt::white));
        }
        // Neighbouring frames differ only by the turn: frame 1 is not frame 0.
        QVERIFY(fotogramma_ruota(0) != fotogramma_ruota(1));
        QCOMPARE(fotogramma_ruota(37), fotogramma_ruota(0));

        // The window's frames, painted once each, are the same pictures.
        FotogrammiRuota fotogrammi;
        QCOMPARE(fotogrammi[8], fotogramma_ruota(8));
    }

    void pulsante_treImmagini() {
        const QImage a = pulsante_spin(1), b = pulsante_spin(2), c = pulsante_spin(3);
        QCOMPARE(a.size(), kDimensionePulsante);
        QVERIFY(a != b && b != c && a != c);
    }

    void pngSottoNomeGif_lettoDalContenuto() {
        // Qt reads GIF but cannot write it: a picture saved as PNG under a
        // ".gif" name is read by its content.
        QTemporaryDir dir;
        const QString nome = dir.path() + "/prova.gif";
        QVERIFY(pulsante_spin(1).save(nome, "PNG"));
        QImageReader r(nome);
        const QImage letta = r.read();
        QVERIFY2(!letta.isNull(), qPrintable(r.errorString()));
        QCOMPARE(letta.size(), kDimensionePulsante);
    }

    void fileDelPulsante() {
        for (const char *nome : {"gioca_b1.gif", "gioca_b2.gif", "gioca_b3.gif"}) {
            const QString percorso = QStringLiteral(DQ_ASSETS "/bnr/") + nome;
            QImageReader r(percorso);
            const QImage img = r.read();
            QVERIFY2(!img.isNull(), qPrintable(percorso + ": " + r.errorString()));
            QCOMPARE(img.size(), kDimensionePulsante);
            QVERIFY(QFile::exists(QStringLiteral(DQ_PROGRAM_DIR "/bnr/") + nome));
        }
    }
};

QTEST_MAIN(TestRuotaDipinta)
#include "test_ruota_dipinta.moc"
