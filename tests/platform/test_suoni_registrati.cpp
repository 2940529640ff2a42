// The real sound player heard through a sound server of the suite's own: the
// server's monitor is recorded (parec) while the program plays, and each sound
// must be heard whole; a server that stops answering, dies or comes back holds
// nothing up and is heard again. tools/prova_suoni.sh runs it; without
// DQ_PROVA_SUONI=1, pulseaudio or parec it is skipped.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "servizi.h"
#include "registrazione_suoni.h"
#include "uscita_pulse.h"

using namespace dq::piattaforma;
using namespace dq::prova;

namespace {

QString sfx(const QString &nome) { return QStringLiteral(DQ_ASSETS "/sfx/") + nome; }

qint64 durata_file(const QString &nome) {
    const auto s = leggi_wave(sfx(nome));
    return s ? s->durata_ms() : -1;
}

}  // namespace

class TestSuoniRegistrati : public QObject {
    Q_OBJECT

    QStringList tabella_;
    ServerSuoni server_;

    // One synchronous play of `file`, recorded: whole, alone, and waited for
    // as long as it sounds.
    void sentitoIntero(const QString &cosa, const QString &file) {
        const qint64 atteso = durata_udibile(sfx(file));
        Registrazione r;
        QVERIFY(r.avvia());
        QElapsedTimer t;
        t.start();
        suoni().suona(sfx(file), true);
        const qint64 attesa = t.elapsed();
        QTest::qWait(700);
        const auto sentiti = r.ferma(250);
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - atteso) <= kTolleranzaMs;
        riga(cosa, QStringLiteral("%1 ms").arg(atteso), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
        QVERIFY2(attesa >= atteso && attesa <= atteso + 500, qPrintable(QString::number(attesa)));
    }

    void riga(const QString &cosa, const QString &atteso, const QString &sentito, bool ok) {
        tabella_ << QStringLiteral("%1 %2 %3 %4")
                        .arg(cosa, -34)
                        .arg(atteso, -22)
                        .arg(sentito, -22)
                        .arg(ok ? "ok" : "NO");
    }

private slots:
    void initTestCase() {
        if (const QString motivo = senza_registrazione(server_); !motivo.isEmpty()) QSKIP(qPrintable(motivo));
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
        QTest::qWait(int(durata_file(file)) + 700);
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

    // A server that stops answering (SIGSTOP) during a synchronous sound: the
    // program's events go on and the wait ends within the sound's length and
    // its margin; the thread gives the server up, and once it answers again
    // the next sound is heard whole.
    void serverFermato_nienteSiBlocca() {
        const qint64 durata = durata_file("17.wav");
        int scatti = 0;
        QTimer orologio;
        connect(&orologio, &QTimer::timeout, [&] { ++scatti; });
        orologio.start(20);
        server_.sospendi(true);
        QElapsedTimer t;
        t.start();
        suoni().suona(sfx("17.wav"), true);
        const qint64 attesa = t.elapsed();
        suoni().accoda(sfx("beep-08b.wav"));
        suoni().suona_in_ciclo(sfx("ball.wav"));
        suoni().ferma_ciclo();
        const qint64 dopo = t.elapsed() - attesa;
        const int scatti_attesa = scatti;
        // Longer than the thread waits for a server before giving it up.
        QTest::qWait(int(UscitaPulse::kAttesaServerMs) + 1000);
        server_.sospendi(false);
        const bool ok = attesa >= durata && attesa <= durata + 500 && dopo < 50 && scatti_attesa >= attesa / 20 / 2;
        riga("server fermato: attesa", QStringLiteral("%1..%2 ms").arg(durata).arg(durata + 500),
             QStringLiteral("%1 ms, %2 scatti").arg(attesa).arg(scatti_attesa), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 ms; poi %2 ms; %3 scatti").arg(attesa).arg(dopo).arg(scatti_attesa)));
        sentitoIntero("server ripreso: numero 17", "17.wav");
    }

    // The program's end does not wait for a server that does not answer.
    void serverFermato_laFineNonAspetta() {
        server_.sospendi(true);
        QElapsedTimer t;
        {
            UscitaPulse uscita;
            const auto s = leggi_wave(sfx("17.wav"));
            QVERIFY(s);
            uscita.suona(*s, true);
            uscita.cicla(*s);
            QTest::qWait(300);
            t.start();
        }
        const qint64 fine = t.elapsed();
        server_.sospendi(false);
        riga("server fermato: fine del programma", "< 100 ms", QStringLiteral("%1 ms").arg(fine), fine < 100);
        QVERIFY2(fine < 100, qPrintable(QString::number(fine)));
    }

    // A server that dies and is started again on the same socket is heard at
    // the next sound, every time: dying between two sounds, or while the
    // ball's loop and a beep play on it.
    void serverRiavviato_siSenteAncora() {
        for (int i = 1; i <= 3; ++i) {
            const bool mentre_suona = i == 2;
            if (mentre_suona) {
                suoni().suona_in_ciclo(sfx("ball.wav"));
                suoni().accoda(sfx("beep-08b_2.wav"));
                QTest::qWait(100);
            }
            QVERIFY2(server_.avvia(), qPrintable(server_.registro()));
            if (mentre_suona) suoni().ferma_ciclo();
            sentitoIntero(QStringLiteral("server riavviato (%1%2): 17").arg(i).arg(mentre_suona ? ", in uso" : ""),
                          "17.wav");
        }
    }

    // The real player's own checks, each suite run a process that ends as the
    // program does, 40 times against this server, four at a time: none crashes.
    void funzioniDelLettore_40Volte() {
        const QString piattaforma = QCoreApplication::applicationDirPath() + "/test_piattaforma";
        const QStringList funzioni{"suoniReali_accodaNonAspetta", "suonoSincrono_attesaSenzaConsumareIlProcessore",
                                   "suonoInCiclo_nonAspettaIlDispositivo"};
        QStringList falliti;
        for (int giro = 0; giro < 10; ++giro) {
            std::vector<std::unique_ptr<QProcess>> prove;
            for (int i = 0; i < 4; ++i) {
                prove.push_back(std::make_unique<QProcess>());
                prove.back()->setProcessChannelMode(QProcess::MergedChannels);
                prove.back()->start(piattaforma, funzioni);
            }
            for (auto &p : prove) {
                const bool finito = p->waitForFinished(60000);
                if (!finito || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                    falliti << QString::fromLocal8Bit(p->readAll().right(1500));
            }
        }
        riga("funzioni del lettore, 40 volte", "0 fallite", QString::number(falliti.size()), falliti.isEmpty());
        QVERIFY2(falliti.isEmpty(), qPrintable(falliti.join("\n----\n")));
    }
};

QTEST_GUILESS_MAIN(TestSuoniRegistrati)
#include "test_suoni_registrati.moc"
