// The real sound player heard through a sound server of the suite's own: the
// server's monitor is recorded (parec) while the program plays, and each sound
// must be heard whole; a server that stops answering, dies or comes back holds
// nothing up and is heard again. The player reaches the server through a
// proxy of the suite's (proxy_ritardo.h) that makes it slow or stalls it;
// parec and pactl reach it directly. tools/prova_suoni.sh runs it; without
// DQ_PROVA_SUONI=1, pulseaudio or parec it is skipped.
#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <optional>

#include "proxy_ritardo.h"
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

using Passaggio = ProxyRitardo::Passaggio;
using Istante = ProxyRitardo::Orologio::time_point;

qint64 ms_tra(Istante da, Istante a) { return std::chrono::duration_cast<std::chrono::milliseconds>(a - da).count(); }

// What a sound started at `da` waits on, as the proxy handed it on: the
// program's first request after `da`, the server's first answer to it, and
// the piece of the program's that, with those before it since `da`, makes
// `byte` (the sound's data there).
struct Percorso {
    std::optional<Passaggio> richiesta, risposta, dati;
};
Percorso percorso(const std::vector<Passaggio> &passaggi, Istante da, qint64 byte) {
    Percorso p;
    qint64 mandati = 0;
    for (const Passaggio &x : passaggi) {
        if (x.entrato < da || (p.richiesta && x.connessione != p.richiesta->connessione)) continue;
        if (x.al_server) {
            if (!p.richiesta) p.richiesta = x;
            if (!p.dati && (mandati += x.byte) >= byte) p.dati = x;
        } else if (p.richiesta && !p.risposta && x.entrato >= p.richiesta->uscito) {
            p.risposta = x;
        }
    }
    return p;
}

// The loop has begun once this much of the program's has reached the server
// since it was asked for: a request is far smaller, and the loop's first
// data is a second of it (22050 bytes of the ball).
constexpr qint64 kByteAvvioCiclo = 4096;

// The first piece the program sent after `da`.
std::optional<Passaggio> primo_mandato(const std::vector<Passaggio> &passaggi, Istante da) {
    for (const Passaggio &x : passaggi)
        if (x.al_server && x.entrato >= da) return x;
    return std::nullopt;
}

// The timer events the program's thread is woken for while it lives.
class Sveglie : public QObject {
public:
    Sveglie() { QCoreApplication::instance()->installEventFilter(this); }
    ~Sveglie() override { QCoreApplication::instance()->removeEventFilter(this); }
    int contate = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Timer) ++contate;
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

class TestSuoniRegistrati : public QObject {
    Q_OBJECT

    QStringList tabella_;
    ServerSuoni server_;
    QTemporaryDir cartella_;
    std::unique_ptr<ProxyRitardo> proxy_;

    // One synchronous play of `file`, recorded: whole, alone, and waited for
    // as long as it sounds. A failed check here fails the caller's test: the
    // caller returns when QTest::currentTestFailed().
    void sentitoIntero(const QString &cosa, const QString &file) {
        const qint64 atteso = durata_udibile(sfx(file));
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        MacchinaOccupata occupata;
        QElapsedTimer t;
        t.start();
        suoni().suona(sfx(file), true);
        const qint64 attesa = t.elapsed();
        const qint64 persi = occupata.ms();
        r.attendi_fine(300, 3000);
        const auto sentiti = r.ferma(250);
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - atteso) <= kTolleranzaMs;
        riga(cosa, QStringLiteral("%1 ms").arg(atteso), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
        // Waited for at least the file's own length (whole ms), at most 500 ms
        // more and what a busy machine took meanwhile.
        QVERIFY2(attesa >= durata_file(file) && attesa <= durata_file(file) + 500 + persi,
                 qPrintable(QStringLiteral("%1 ms (macchina occupata %2 ms)").arg(attesa).arg(persi)));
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
        proxy_ = std::make_unique<ProxyRitardo>(cartella_.filePath("lento"), server_.socket());
        QVERIFY(proxy_->pronto());
        qputenv("PULSE_SERVER", proxy_->indirizzo().toUtf8());
        // The first stream opens the connection to the server: not part of a measure.
        suoni().suona(sfx("beep-08b.wav"), true);
        QTest::qWait(300);
    }
    // Whatever a check left, the next finds a server that answers at once.
    void cleanup() {
        if (!proxy_) return;
        proxy_->ritardo(0);
        proxy_->blocca(false);
        server_.sospendi(false);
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
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        MacchinaOccupata occupata;
        QElapsedTimer t;
        t.start();
        if (in_coda)
            suoni().accoda(sfx(file));
        else
            suoni().suona(sfx(file), true);
        const qint64 attesa = t.elapsed();
        const qint64 persi = occupata.ms();
        r.attendi_fine(300, int(durata_file(file)) + 3000);
        const auto sentiti = r.ferma(250);
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - atteso) <= kTolleranzaMs;
        riga(QTest::currentDataTag(), QStringLiteral("%1 ms").arg(atteso), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
        // A synchronous play returns once the sound has been heard, at least
        // the file's own length (whole ms) and at most 500 ms more; a beep at
        // once; each bound with what a busy machine took meanwhile.
        const QString misura = QStringLiteral("%1 ms (macchina occupata %2 ms)").arg(attesa).arg(persi);
        if (in_coda)
            QVERIFY2(attesa < 50 + persi, qPrintable(misura));
        else
            QVERIFY2(attesa >= durata_file(file) && attesa <= durata_file(file) + 500 + persi, qPrintable(misura));
    }

    // The table after a spin: the number, then its colour, both synchronous.
    void numeroPoiColore() {
        const qint64 numero = durata_udibile(sfx("17.wav")), colore = durata_udibile(sfx("black.wav"));
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        MacchinaOccupata occupata;
        suoni().suona(sfx("17.wav"), true);
        suoni().suona(sfx("black.wav"), true);
        const qint64 persi = occupata.ms();
        r.attendi_fine(300, 3000);
        const auto sentiti = r.ferma(250 + persi);
        // One stretch from the number's first sound to the colour's last, as
        // long as both whole (each within the tolerance): the colour starts
        // when the number has been heard, with no long pause between (but
        // what a busy machine took meanwhile).
        const qint64 durata = sentiti.isEmpty() ? 0 : sentiti.last().fine - sentiti.first().inizio + 1;
        const qint64 minima = numero + colore - 2 * kTolleranzaMs, massima = numero + colore + 150 + persi;
        const bool ok = sentiti.size() == 1 && durata >= minima && durata <= massima;
        riga("numero 17 poi nero", QStringLiteral("%1..%2 ms").arg(minima).arg(massima), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(descrivi(sentiti)));
    }

    // Three beeps that fall together: one after the other, each whole, each
    // apart from the one before by the queue's pause (the device may take a
    // beep's end a little before it is heard, not a pause's worth), well
    // clear of the 20 ms at which two stretches are counted as one.
    void beepInCoda() {
        const qint64 beep = durata_udibile(sfx("beep-08b.wav"));
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        for (int i = 0; i < 3; ++i) suoni().accoda(sfx("beep-08b.wav"));
        // All three, however late a busy machine plays them, and 300 ms of
        // silence after them: a fourth stretch (a beep cut in two) is seen too.
        r.attendi_tratti(3, 20, 300, 10000);
        const auto sentiti = r.ferma(20);
        bool ok = sentiti.size() == 3;
        for (const auto &b : sentiti) ok = ok && std::abs(b.durata() - beep) <= kTolleranzaMs;
        // The silences between them, measured as the stretches are cut.
        const qint64 pausa = CodaSuoni::kPausaMs - kTolleranzaMs;
        QStringList silenzi;
        for (qsizetype i = 1; i < sentiti.size(); ++i) {
            const qint64 silenzio = sentiti[i].inizio - sentiti[i - 1].fine - 1;
            ok = ok && silenzio >= pausa;
            silenzi << QString::number(silenzio);
        }
        const QString sentito = QStringLiteral("%1; silenzi %2 ms").arg(descrivi(sentiti), silenzi.join(", "));
        riga("tre beep in coda", QStringLiteral("3 x %1 ms, silenzi >= %2 ms").arg(beep).arg(pausa), sentito, ok);
        QVERIFY2(ok, qPrintable(sentito));
    }

    // The ball's loop plays on until stopped, and stops at once.
    void cicloPallina() {
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        MacchinaOccupata occupata;
        QElapsedTimer t;
        t.start();
        suoni().suona_in_ciclo(sfx("ball.wav"));
        QTest::qWait(2500);
        const qint64 suonato = t.elapsed();
        suoni().ferma_ciclo();
        r.attendi_fine(200, 3000);
        const qint64 persi = occupata.ms();
        const auto sentiti = r.ferma(20);
        // Within 100 ms and what a busy machine took meanwhile.
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - suonato) <= 100 + persi;
        riga("pallina in ciclo, poi fermata", QStringLiteral("%1 ms").arg(suonato), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 (macchina occupata %2 ms)").arg(descrivi(sentiti)).arg(persi)));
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
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        MacchinaOccupata occupata;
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
        const qint64 persi = occupata.ms();
        const auto sentiti = r.ferma(250);
        // At once, and the program's events served most of the second after:
        // both but for what a busy machine took meanwhile.
        const bool ok = sentiti.isEmpty() && attesa < 50 + persi && scatti > (1000 - persi) / 50;
        riga("17.wav vuoto, black.wav tagliato", "silenzio, subito",
             QStringLiteral("%1, %2 ms").arg(descrivi(sentiti)).arg(attesa), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1; %2 ms; %3 scatti; macchina occupata %4 ms")
                                    .arg(descrivi(sentiti))
                                    .arg(attesa)
                                    .arg(scatti)
                                    .arg(persi)));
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
        MacchinaOccupata occupata;
        QElapsedTimer t;
        t.start();
        suoni().suona(sfx("17.wav"), true);
        const qint64 attesa = t.elapsed();
        suoni().accoda(sfx("beep-08b.wav"));
        suoni().suona_in_ciclo(sfx("ball.wav"));
        suoni().ferma_ciclo();
        const qint64 dopo = t.elapsed() - attesa;
        const int scatti_attesa = scatti;
        const qint64 persi = occupata.ms();
        // Longer than the thread waits for a server before giving it up.
        QTest::qWait(int(UscitaPulse::kAttesaServerMs) + 1000);
        server_.sospendi(false);
        // Each bound with what a busy machine took meanwhile.
        const bool ok = attesa >= durata && attesa <= durata + 500 + persi && dopo < 50 + persi &&
                        scatti_attesa >= (attesa - persi) / 20 / 2;
        riga("server fermato: attesa", QStringLiteral("%1..%2 ms").arg(durata).arg(durata + 500 + persi),
             QStringLiteral("%1 ms, %2 scatti").arg(attesa).arg(scatti_attesa), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 ms; poi %2 ms; %3 scatti; macchina occupata %4 ms")
                                    .arg(attesa)
                                    .arg(dopo)
                                    .arg(scatti_attesa)
                                    .arg(persi)));
        sentitoIntero("server ripreso: numero 17", "17.wav");
        if (QTest::currentTestFailed()) return;
    }

    // No sound server at all: a synchronous sound cannot be heard, and the
    // program does not wait for it (a spin without sound is no slower than
    // one with "Audio" unticked). A server started later is heard. (Waiting
    // for the sounds, or for a server to answer, takes seconds: the bound,
    // half the sounds' own length, leaves room for a machine with every core
    // busy.)
    void senzaServer_nonSiAspetta() {
        server_.ferma();
        const QList<const char *> file{"17.wav", "black.wav", "17.wav"};
        qint64 durata = 0;
        for (const char *f : file) durata += durata_file(f);
        QVERIFY(durata >= 1000);
        MacchinaOccupata occupata;
        QElapsedTimer t;
        t.start();
        for (const char *f : file) suoni().suona(sfx(f), true);
        const qint64 attesa = t.elapsed();
        const qint64 persi = occupata.ms();
        const bool ok = attesa < durata / 2 + persi;
        riga("senza server: 17, nero, 17", QStringLiteral("< %1 ms").arg(durata / 2 + persi),
             QStringLiteral("%1 ms").arg(attesa), ok);
        QVERIFY2(server_.avvia(), qPrintable(server_.registro()));
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 ms (macchina occupata %2 ms)").arg(attesa).arg(persi)));
        sentitoIntero("server avviato: numero 17", "17.wav");
        if (QTest::currentTestFailed()) return;
    }

    // The program's end does not wait for a server that does not answer.
    void serverFermato_laFineNonAspetta() {
        server_.sospendi(true);
        QElapsedTimer t;
        qint64 persi = 0;
        {
            MacchinaOccupata occupata;
            const auto ferma = qScopeGuard([&] { persi = occupata.ms(); });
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
        // Within 100 ms and what a busy machine took meanwhile.
        riga("server fermato: fine del programma", QStringLiteral("< %1 ms").arg(100 + persi),
             QStringLiteral("%1 ms").arg(fine), fine < 100 + persi);
        QVERIFY2(fine < 100 + persi, qPrintable(QStringLiteral("%1 ms (macchina occupata %2 ms)").arg(fine).arg(persi)));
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
            if (QTest::currentTestFailed()) return;
        }
    }

    // The ball's loop while the server stalls for longer than it is waited for
    // and another sound starts: the server is given up, and once it answers
    // again the loop, still wanted, is heard again until it is stopped.
    void cicloDopoUnoStallo_siSenteAncora() {
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        MacchinaOccupata occupata;
        QElapsedTimer t;
        t.start();
        suoni().suona_in_ciclo(sfx("ball.wav"));
        QTest::qWait(700);
        proxy_->blocca(true);
        suoni().accoda(sfx("beep-08b.wav"));
        QTest::qWait(int(UscitaPulse::kAttesaServerMs) + 1000);
        proxy_->blocca(false);
        const qint64 ripreso = t.elapsed();
        QTest::qWait(3000);
        const qint64 fermato = t.elapsed();
        suoni().ferma_ciclo();
        r.attendi_fine(200, 3000);
        const qint64 persi = occupata.ms();
        const auto sentiti = r.ferma(20);
        // The loop's first sound stands for the moment it was started: the
        // last stretch goes on to the stop, and began at most 1.5 s after the
        // server answered again (each bound with what a busy machine took
        // meanwhile).
        const qint64 inizio = sentiti.isEmpty() ? 0 : sentiti.first().inizio;
        const bool ok = !sentiti.isEmpty() && std::abs(sentiti.last().fine - inizio - fermato) <= 200 + persi &&
                        sentiti.last().inizio - inizio <= ripreso + 1500 + persi;
        riga("pallina, stallo e un beep", QStringLiteral("fino a %1 ms").arg(fermato), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 (ripreso a %2 ms, fermato a %3 ms, macchina occupata %4 ms)")
                                    .arg(descrivi(sentiti))
                                    .arg(ripreso)
                                    .arg(fermato)
                                    .arg(persi)));
    }

    // A slow server (a remote or busy one) that answers every request late
    // but answers: it is not given up. The number is heard whole and the
    // ball's loop plays, on the connection already open. The wait, which runs
    // past the sound's length here, looks at most every 10 ms (and a few
    // more where it begins, at the length and at its end).
    // How late a sound starts is the sum of what the program, the proxy, the
    // server and a busy machine each took: the program's own part is read on
    // the proxy's clock (it asks at once, and hands the whole sound over as
    // soon as the server answers, each within one way through the proxy,
    // where one more request to the server would take two, and what a busy
    // machine took meanwhile), and each wait for the recording ends by a
    // deadline counted from the moment the server had what it plays.
    void serverLento_siSenteTutto_data() {
        QTest::addColumn<int>("ritardo");  // ms, each way
        QTest::newRow("150 ms") << 150;
        QTest::newRow("200 ms") << 200;
        QTest::newRow("300 ms") << 300;
    }
    void serverLento_siSenteTutto() {
        QFETCH(int, ritardo);
        const qint64 numero = durata_udibile(sfx("17.wav"));
        const auto suono = leggi_wave(sfx("17.wav"));
        QVERIFY(suono);
        proxy_->ritardo(ritardo);
        const int connessioni = proxy_->connessioni();
        Registrazione r(server_.indirizzo());
        QVERIFY(r.avvia());
        std::optional<MacchinaOccupata> occupata(std::in_place);
        QElapsedTimer t;
        t.start();
        const Istante da = ProxyRitardo::Orologio::now();
        int sveglie = 0;
        {
            Sveglie s;
            suoni().suona(sfx("17.wav"), true);
            sveglie = s.contate;
        }
        const qint64 attesa = t.elapsed();
        // The sound's data reaches the server (the program itself gives up a
        // sound whose stream has not ended 10 s beyond its length), and then
        // the sound is heard whole, by its length and the second the program
        // gives a server to answer.
        Percorso p;
        const bool consegnato = QTest::qWaitFor(
            [&] { return (p = percorso(proxy_->passaggi(), da, suono->dati.size())).dati.has_value(); },
            int(suono->durata_ms() + 10000));
        if (consegnato)
            r.attendi_tratti(1, 250, 300,
                             int(std::max<qint64>(ms_tra(ProxyRitardo::Orologio::now(), p.dati->uscito) + numero + 300 +
                                                      UscitaPulse::kAttesaServerMs, 0)));
        const qint64 persi = occupata->ms();
        occupata.reset();
        const auto sentiti = r.ferma(250);
        const qint64 chiesto = p.richiesta ? ms_tra(da, p.richiesta->entrato) : -1;
        const qint64 mandato = p.risposta && p.dati ? ms_tra(p.risposta->uscito, p.dati->entrato) : -1;
        const qint64 entro = ritardo + persi;
        const bool ok = sentiti.size() == 1 && std::abs(sentiti.first().durata() - numero) <= kTolleranzaMs &&
                        chiesto >= 0 && chiesto <= entro && mandato >= 0 && mandato <= entro &&
                        attesa <= durata_file("17.wav") + 500 + persi && sveglie <= attesa / 10 + 10;
        const QString sentito =
            QStringLiteral("%1; chiesto dopo %2 ms, dato dopo %3 ms; attesa %4 ms, %5 sveglie; macchina occupata %6 ms")
                .arg(descrivi(sentiti))
                .arg(chiesto)
                .arg(mandato)
                .arg(attesa)
                .arg(sveglie)
                .arg(persi);
        riga(QStringLiteral("server lento %1 ms: numero 17").arg(ritardo),
             QStringLiteral("%1 ms; chiesto, dato <= %2 ms").arg(numero).arg(entro), sentito, ok);
        QVERIFY2(ok, qPrintable(sentito));

        // The loop is heard from the moment its first data reached the server
        // to the moment its stop did, with no break between; the program
        // asks, hands its data over and stops it as promptly as the number.
        Registrazione c(server_.indirizzo());
        QVERIFY(c.avvia());
        occupata.emplace();
        const Istante da_ciclo = ProxyRitardo::Orologio::now();
        suoni().suona_in_ciclo(sfx("ball.wav"));
        QTest::qWait(2500);
        const Istante fermato = ProxyRitardo::Orologio::now();
        suoni().ferma_ciclo();
        Percorso avvio;
        std::optional<Passaggio> fermata;
        const bool fermo = QTest::qWaitFor(
            [&] {
                const auto v = proxy_->passaggi();
                avvio = percorso(v, da_ciclo, kByteAvvioCiclo);
                fermata = primo_mandato(v, fermato);
                return avvio.dati && fermata;
            },
            int(ritardo + UscitaPulse::kAttesaServerMs));
        if (fermo)
            c.attendi_fine(200, int(std::max<qint64>(ms_tra(ProxyRitardo::Orologio::now(), fermata->uscito) + 200 +
                                                         UscitaPulse::kAttesaServerMs, 0)));
        const qint64 persi_ciclo = occupata->ms();
        const auto ciclo = c.ferma(20);
        const qint64 suonato = fermo ? ms_tra(avvio.dati->uscito, fermata->uscito) : 0;
        const qint64 chiesto_ciclo = avvio.richiesta ? ms_tra(da_ciclo, avvio.richiesta->entrato) : -1;
        const qint64 mandato_ciclo = avvio.risposta && avvio.dati ? ms_tra(avvio.risposta->uscito, avvio.dati->entrato) : -1;
        const qint64 fermato_dopo = fermata ? ms_tra(fermato, fermata->entrato) : -1;
        const qint64 entro_ciclo = ritardo + persi_ciclo;
        const bool ok_ciclo = fermo && ciclo.size() == 1 && std::abs(ciclo.first().durata() - suonato) <= 150 &&
                              chiesto_ciclo >= 0 && chiesto_ciclo <= entro_ciclo && mandato_ciclo >= 0 &&
                              mandato_ciclo <= entro_ciclo && fermato_dopo <= entro_ciclo;
        const QString sentito_ciclo =
            QStringLiteral("%1; chiesto dopo %2 ms, dato dopo %3 ms, fermato dopo %4 ms; macchina occupata %5 ms")
                .arg(descrivi(ciclo))
                .arg(chiesto_ciclo)
                .arg(mandato_ciclo)
                .arg(fermato_dopo)
                .arg(persi_ciclo);
        riga(QStringLiteral("server lento %1 ms: pallina").arg(ritardo),
             QStringLiteral("%1 ms; chiesto, dato, fermato <= %2 ms").arg(suonato).arg(entro_ciclo), sentito_ciclo,
             ok_ciclo);
        QVERIFY2(ok_ciclo, qPrintable(sentito_ciclo));
        QCOMPARE(proxy_->connessioni(), connessioni);
    }

    // An output that is heard late (a wireless headset holds hundreds of ms
    // of sound): the colour still follows the number without a pause between.
    void uscitaInRitardo_coloreSubitoDopo_data() {
        QTest::addColumn<int>("byte");  // the output's buffer, of 16-bit mono at 44.1 kHz
        QTest::newRow("186 ms") << 16384;
        QTest::newRow("372 ms") << 32768;
        QTest::newRow("743 ms") << 65536;
    }
    void uscitaInRitardo_coloreSubitoDopo() {
        QFETCH(int, byte);
        const qint64 numero = durata_udibile(sfx("17.wav")), colore = durata_udibile(sfx("black.wav"));
        UscitaInRitardo uscita(server_, byte);
        QVERIFY(uscita.avvia());
        uscita.azzera();
        MacchinaOccupata occupata;
        suoni().suona(sfx("17.wav"), true);
        suoni().suona(sfx("black.wav"), true);
        QVERIFY(QTest::qWaitFor([&] { return uscita.finito(300); }, 5000));
        // No pause between, but for what a busy machine took meanwhile.
        const qint64 persi = occupata.ms();
        const auto sentiti = uscita.sentiti(250 + persi);
        const qint64 durata = sentiti.isEmpty() ? 0 : sentiti.last().fine - sentiti.first().inizio + 1;
        const qint64 minima = numero + colore - 2 * kTolleranzaMs, massima = numero + colore + 150 + persi;
        const bool ok = sentiti.size() == 1 && durata >= minima && durata <= massima;
        riga(QStringLiteral("uscita in ritardo %1: 17 poi nero").arg(QTest::currentDataTag()),
             QStringLiteral("%1..%2 ms").arg(minima).arg(massima), descrivi(sentiti), ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 (macchina occupata %2 ms)").arg(descrivi(sentiti)).arg(persi)));
    }

    // A loop stopped while its stream is still being made on the server: the
    // stream goes once it is there, and none is left playing on the server.
    void cicloFermatoMentreNasce_nonResta() {
        suoni().suona(sfx("beep-08b.wav"), true);  // the connection is open
        proxy_->ritardo(30);
        for (int i = 0; i < 10; ++i) {
            suoni().suona_in_ciclo(sfx("ball.wav"));
            QTest::qWait(15);
            suoni().ferma_ciclo();
            QTest::qWait(15);
        }
        int ingressi = -1;
        const bool nessuno = QTest::qWaitFor([&] { return (ingressi = server_.ingressi()) == 0; }, 2000);
        riga("10 pallina/ferma tra 30 ms", "0 flussi", QString::number(ingressi), nessuno);
        QCOMPARE(ingressi, 0);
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
