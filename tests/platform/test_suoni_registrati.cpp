// The real sound player heard through a sound server: the server's own monitor
// is recorded (parec) while the program plays, and each sound must be heard
// whole. tools/prova_suoni.sh runs it with a server of its own (a null sink);
// without DQ_PROVA_SUONI=1, a reachable server or parec it is skipped.
#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "servizi.h"
#include "registrazione_suoni.h"

using namespace dq::piattaforma;
using namespace dq::prova;

namespace {

QString sfx(const QString &nome) { return QStringLiteral(DQ_ASSETS "/sfx/") + nome; }

}  // namespace

class TestSuoniRegistrati : public QObject {
    Q_OBJECT

    QStringList tabella_;

    void riga(const QString &cosa, const QString &atteso, const QString &sentito, bool ok) {
        tabella_ << QStringLiteral("%1 %2 %3 %4")
                        .arg(cosa, -34)
                        .arg(atteso, -22)
                        .arg(sentito, -22)
                        .arg(ok ? "ok" : "NO");
    }

private slots:
    void initTestCase() {
        if (const QString motivo = senza_registrazione(); !motivo.isEmpty()) QSKIP(qPrintable(motivo));
        // The first stream opens the connection to the server: not part of a measure.
        suoni().suona(sfx("beep-08b.wav"), true);
        QTest::qWait(300);
    }
    void cleanupTestCase() {
        if (tabella_.isEmpty()) return;
        std::printf("\n%-34s %-22s %-22s %s\n", "suono", "atteso", "sentito", "esito");
        for (const QString &r : tabella_) std::printf("%s\n", qPrintable(r));
        std::fflush(stdout);
    }

    // Each sound as the program plays it, heard from its first sound to its last.
    void suonoIntero_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("in_coda");  // a beep of background play, else a synchronous play
        QTest::newRow("numero 17") << "17.wav" << false;
        QTest::newRow("colore nero") << "black.wav" << false;
        QTest::newRow("colore rosso") << "red.wav" << false;
        QTest::newRow("beep") << "beep-08b.wav" << true;
        QTest::newRow("beep della sestina") << "beep-08b_2.wav" << true;
    }
    void suonoIntero() {
        QFETCH(QString, file);
        QFETCH(bool, in_coda);
        const qint64 atteso = durata_udibile(sfx(file));
        QVERIFY(atteso > 0);
        Registrazione r;
        QVERIFY(r.avvia());
        QElapsedTimer t;
        t.start();
        if (in_coda)
            suoni().accoda(sfx(file));
        else
            suoni().suona(sfx(file), true);
        const qint64 attesa = t.elapsed();
        QTest::qWait(int(durata_wave_ms(sfx(file))) + 700);
        const auto sentiti = r.ferma(250);
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - atteso) <= kTolleranzaMs;
        riga(QTest::currentDataTag(), QStringLiteral("%1 ms").arg(atteso), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
        // A synchronous play returns once the sound has been heard; a beep at once.
        if (in_coda)
            QVERIFY2(attesa < 50, qPrintable(QString::number(attesa)));
        else
            QVERIFY2(attesa >= atteso && attesa <= atteso + 500, qPrintable(QString::number(attesa)));
    }

    // The table after a spin: the number, then its colour, both synchronous.
    void numeroPoiColore() {
        const qint64 numero = durata_udibile(sfx("17.wav")), colore = durata_udibile(sfx("black.wav"));
        Registrazione r;
        QVERIFY(r.avvia());
        suoni().suona(sfx("17.wav"), true);
        suoni().suona(sfx("black.wav"), true);
        QTest::qWait(500);
        const auto sentiti = r.ferma(250);
        // One stretch from the number's first sound to the colour's last, as
        // long as both whole (each within the tolerance): the colour starts
        // when the number has been heard, with no long pause between.
        const qint64 durata = sentiti.isEmpty() ? 0 : sentiti.last().fine - sentiti.first().inizio + 1;
        const qint64 minima = numero + colore - 2 * kTolleranzaMs, massima = numero + colore + 150;
        const bool ok = sentiti.size() == 1 && durata >= minima && durata <= massima;
        riga("numero 17 poi nero", QStringLiteral("%1..%2 ms").arg(minima).arg(massima), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
    }

    // Three beeps that fall together: one after the other, each whole.
    void beepInCoda() {
        const qint64 beep = durata_udibile(sfx("beep-08b.wav"));
        Registrazione r;
        QVERIFY(r.avvia());
        for (int i = 0; i < 3; ++i) suoni().accoda(sfx("beep-08b.wav"));
        QTest::qWait(3 * 170 + 700);
        const auto sentiti = r.ferma(20);
        bool ok = sentiti.size() == 3;
        for (const auto &b : sentiti) ok = ok && std::abs(b.durata() - beep) <= kTolleranzaMs;
        riga("tre beep in coda", QStringLiteral("3 x %1 ms").arg(beep), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
    }

    // The ball's loop plays on until stopped, and stops at once.
    void cicloPallina() {
        Registrazione r;
        QVERIFY(r.avvia());
        QElapsedTimer t;
        t.start();
        suoni().suona_in_ciclo(sfx("ball.wav"));
        QTest::qWait(2500);
        const qint64 suonato = t.elapsed();
        suoni().ferma_ciclo();
        QTest::qWait(500);
        const auto sentiti = r.ferma(20);
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - suonato) <= 100;
        riga("pallina in ciclo, poi fermata", QStringLiteral("%1 ms").arg(suonato), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
    }

    // An empty or damaged file is silence and returns at once; the program goes on.
    void fileDanneggiato_silenzio() {
        QTemporaryDir d;
        QFile vuoto(d.filePath("17.wav")), tagliato(d.filePath("black.wav"));
        QVERIFY(vuoto.open(QIODevice::WriteOnly) && tagliato.open(QIODevice::WriteOnly));
        QFile buono(sfx("black.wav"));
        QVERIFY(buono.open(QIODevice::ReadOnly));
        tagliato.write(buono.readAll().left(int(buono.size() / 2)));
        vuoto.close();
        tagliato.close();
        Registrazione r;
        QVERIFY(r.avvia());
        QElapsedTimer t;
        t.start();
        suoni().suona(vuoto.fileName(), true);
        suoni().suona(tagliato.fileName(), true);
        suoni().accoda(vuoto.fileName());
        const qint64 attesa = t.elapsed();
        int scatti = 0;
        QTimer orologio;
        connect(&orologio, &QTimer::timeout, [&] { ++scatti; });
        orologio.start(20);
        QTest::qWait(1000);
        const auto sentiti = r.ferma(250);
        const bool ok = sentiti.isEmpty() && attesa < 50 && scatti > 20;
        riga("17.wav vuoto, black.wav tagliato", "silenzio, subito",
             QStringLiteral("%1, %2 ms").arg(descrivi(sentiti)).arg(attesa), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1; %2 ms; %3 scatti").arg(descrivi(sentiti)).arg(attesa).arg(scatti)));
    }
};

DQ_MAIN_CON_SUONI(TestSuoniRegistrati, QCoreApplication)
#include "test_suoni_registrati.moc"
