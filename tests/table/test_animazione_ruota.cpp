// The wheel on its 10 ms tick as the table window runs it: how many ticks a
// spin lasts from the frame left by the spin before, the spin button's pictures,
// the stop, ticks that cannot overlap, the completion's order and its sounds,
// and the sound files the build lays beside the program.
#include "animazione_ruota.h"

#include "modello_roulette.h"
#include "timer_finto.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace dq;

using dq::prova::TimerFinto;

namespace {

// Test harness that records every frame shown, every spin-button picture and every stop the wheel
// reports, and runs `durante_fotogramma` from inside the frame callback. `timer` is declared
// before `giro` so that it is built before the wheel takes it; the lambdas capture `this`, so the
// lists they fill belong to the Banco that built them.
struct Banco {
    TimerFinto timer;
    QList<int> fotogrammi;
    QStringList pulsanti;
    QList<int> fermate;
    std::function<void()> durante_fotogramma;
    GiroRuota giro{timer,
                   {[this](int f) {
                        fotogrammi << f;
                        if (durante_fotogramma) durante_fotogramma();
                    },
                    [this](const QString &p) { pulsanti << p; },
                    [this](int p) { fermate << p; }}};

    // Fires the timer until the wheel stops; the ticks it took.
    int gira(int posizione) {
        // The lists are cleared so each call sees only its own spin, but the wheel keeps its
        // frame, so a second `gira` starts where the first one stopped.
        fotogrammi.clear();
        pulsanti.clear();
        fermate.clear();
        // -1 marks a refused start, so it cannot be mistaken for a tick count.
        if (!giro.avvia(posizione)) return -1;
        int scatti = 0;
        // The loop ends when the stop switches the fake timer off; the 1000-tick cap keeps a wheel
        // that never stops from hanging the test.
        while (timer.acceso && scatti < 1000) {
            giro.scatto();
            ++scatti;
        }
        return scatti;
    }
};

}  // namespace

class TestAnimazioneRuota : public QObject {
    Q_OBJECT

private slots:
    // Every row ends on `posizione` after two passes through frame 0. For example, 36 to 0 takes
    // 38 ticks: frame 0 comes at tick 1 and again at tick 38. And 5 to 3 takes 72 ticks: frame 0
    // comes at ticks 32 and 69, then frame 3 at tick 72.
    void scattiDelloSpin_data() {
        QTest::addColumn<int>("da");  // the frame the spin before stopped on
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("scatti");
        QTest::newRow("finestra nuova, p = 0") << 0 << 0 << 74;
        QTest::newRow("finestra nuova, p = 5") << 0 << 5 << 79;
        QTest::newRow("fotogramma 36 verso 0") << 36 << 0 << 38;
        QTest::newRow("fotogramma 0 verso 36") << 0 << 36 << 110;
        QTest::newRow("stessa posizione") << 5 << 5 << 74;
        QTest::newRow("posizione prima del fotogramma") << 5 << 3 << 72;
    }
    void scattiDelloSpin() {
        QFETCH(int, da);
        QFETCH(int, posizione);
        QFETCH(int, scatti);
        Banco b;
        // A new Banco starts on frame 0, which the next line checks, so only a nonzero `da` needs
        // a spin first to leave the wheel there.
        if (da != 0) QVERIFY(b.gira(da) > 0);
        QCOMPARE(b.giro.animazione().fotogramma(), da);

        QCOMPARE(b.gira(posizione), scatti);
        // The pure count must agree with the wheel the timer actually drives.
        QCOMPARE(scatti_spin(da, posizione), scatti);
        QCOMPARE(b.timer.intervallo, 10);
        QVERIFY(!b.timer.acceso);
        QCOMPARE(b.fermate, QList<int>{posizione});
        QCOMPARE(b.fotogrammi.size(), scatti);
        QCOMPARE(b.fotogrammi.last(), posizione);
        QCOMPARE(b.giro.animazione().giri(), 0);
        // Pressed at the click, turning at every full turn (two or three).
        int giri = 0;
        // This counts the ticks that land on frame 0. From `da` 0 to 0 over 74 ticks, that is
        // ticks 37 and 74, giving two turns and so two "gioca_b3.gif" after the click's
        // "gioca_b2.gif".
        for (int i = 1; i <= scatti; ++i) giri += (da + i) % 37 == 0;
        QVERIFY(giri == 2 || giri == 3);
        QCOMPARE(b.pulsanti, QStringList{"gioca_b2.gif"} + QStringList(giri, "gioca_b3.gif"));
    }

    void fotogrammiInOrdine() {
        Banco b;
        QCOMPARE(b.gira(2), 76);
        // Frames advance by one and wrap from 36 to 0. The 76 ticks to reach frame 2 end with (75
        // + 1) % 37 = 2.
        for (int i = 0; i < b.fotogrammi.size(); ++i) QCOMPARE(b.fotogrammi[i], (i + 1) % 37);
    }

    void scattoDentroScatto_ignorato() {
        // A tick that arrives while the frame is being shown (events let run)
        // is dropped: the frames still go one by one.
        Banco b;
        // The hook ticks the wheel again from inside the frame callback. If that nested tick were
        // not dropped, frames would be skipped, the count would stop being 74 and the stop could
        // be reported twice.
        b.durante_fotogramma = [&] { b.giro.scatto(); };
        QCOMPARE(b.gira(0), 74);
        QCOMPARE(b.fermate.size(), 1);
    }

    void ariposo_nienteCambia() {
        Banco b;
        b.giro.scatto();
        QVERIFY(b.fotogrammi.isEmpty());
        // Positions outside 0..36 are refused without starting the timer.
        QVERIFY(!b.giro.avvia(37));
        QVERIFY(!b.giro.avvia(-1));
        QVERIFY(!b.timer.acceso);
        // A second click while turning is refused and starts no second timer.
        QVERIFY(b.giro.avvia(4));
        QVERIFY(!b.giro.avvia(9));
        // `avvii` counts timer starts, so a value of 1 proves the refused click started nothing.
        QCOMPARE(b.timer.avvii, 1);
    }

    void chiusuraDuranteLoSpin_completaSubito() {
        Banco b;
        QVERIFY(b.giro.avvia(12));
        // After 20 ticks the wheel is still turning. `completa_subito` jumps to the stop frame,
        // reports the stop once, and returns false when nothing is left to finish.
        for (int i = 0; i < 20; ++i) b.giro.scatto();
        QVERIFY(b.giro.completa_subito());
        QVERIFY(!b.timer.acceso);
        QCOMPARE(b.fermate, QList<int>{12});
        QCOMPARE(b.giro.animazione().fotogramma(), 12);
        QVERIFY(!b.giro.completa_subito());
        // The next spin starts from there.
        QCOMPARE(b.gira(0), scatti_spin(12, 0));
    }

    void avvio() {
        using P = PassoAvvio;
        using E = PartitaTavolo::EsitoEstrazione;
        PartitaTavolo::Estrazione e;
        e.esito = E::Estratta;
        e.numero = 17;
        e.posizione = 8;
        const std::vector<PassoClic> senza = {{P::NascondiMarcatore, {}}, {P::Etichette, {}},
                                              {P::Disabilita, {}}, {P::FermaLampeggio, {}},
                                              {P::AvviaRuota, {}}};
        QVERIFY(passi_avvio(e, false) == senza);
        std::vector<PassoClic> con = senza;
        // With sound, the ball sound goes in just before the wheel starts: it is inserted ahead of
        // the last step, AvviaRuota.
        con.insert(con.end() - 1, {P::SuonoPallina, "ball.wav"});
        QVERIFY(passi_avvio(e, true) == con);

        // A refusal shows its message; no wheel, no window disabled, no sound.
        for (auto [esito, testo] : {std::pair{E::Completata, "Simulazione Completata"},
                                    std::pair{E::Limite, "Massimo 20000 Spin!"},
                                    std::pair{E::FileNonScritto, "Impossibile scrivere PROVA.prm"}}) {
            PartitaTavolo::Estrazione r;
            r.esito = esito;
            r.messaggio = testo;
            const std::vector<PassoClic> attesi = {
                {P::NascondiMarcatore, {}}, {P::Avviso, testo}, {P::PulsanteRiposo, {}}};
            QVERIFY(passi_avvio(r, true) == attesi);
        }
        // A default-built draw yields no steps at all.
        QVERIFY(passi_avvio({}, true).empty());
    }

    void completamento_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QStringList>("suoni");
        QTest::newRow("17 nero") << 17 << true << QStringList{"17.wav", "black.wav"};
        QTest::newRow("32 rosso") << 32 << true << QStringList{"32.wav", "red.wav"};
        QTest::newRow("zero") << 0 << true << QStringList{"0.wav"};
        QTest::newRow("senza audio") << 17 << false << QStringList{};
    }
    void completamento() {
        QFETCH(int, numero);
        QFETCH(bool, audio);
        QFETCH(QStringList, suoni);
        using P = PassoCompletamento;
        // The marker always comes first and the ball stops only when there is sound. The number's
        // sound comes before the colour's, and zero has no colour sound, so its list holds one
        // file.
        std::vector<Passo> attesi{{P::Marcatore, {}}};
        if (audio) attesi.push_back({P::FermaPallina, {}});
        for (P p : {P::Griglia, P::Regolamento, P::Metodi, P::Riposo, P::Abilita})
            attesi.push_back({p, {}});
        for (int i = 0; i < suoni.size(); ++i)
            attesi.push_back({i == 0 ? P::SuonoNumero : P::SuonoColore, suoni[i]});
        QVERIFY(passi_completamento(numero, audio) == attesi);
    }

    void grigliaEstratti_data() {
        QTest::addColumn<int>("spin");
        QTest::addColumn<int>("righe");
        QTest::addColumn<bool>("barra");
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("in_cima");
        QTest::newRow("primo") << 1 << 21 << false << 985 << 0;
        QTest::newRow("ventunesimo") << 21 << 21 << false << 985 << 0;
        QTest::newRow("ventiduesimo") << 22 << 22 << true << 725 << 2;
        QTest::newRow("centesimo") << 100 << 100 << true << 725 << 80;
    }
    // Up to 21 spins the grid keeps 21 rows at width 985 with no bar. From spin 22 on, it grows
    // one row per spin, shows a bar, narrows the column to 725 and scrolls so that spin minus 20
    // is the top row: 22 gives 2, 100 gives 80. `riga` is the spin's zero-based row.
    void grigliaEstratti() {
        QFETCH(int, spin);
        QFETCH(int, righe);
        QFETCH(bool, barra);
        QFETCH(int, larghezza);
        QFETCH(int, in_cima);
        const GrigliaEstratti g = griglia_estratti(spin);
        QCOMPARE(g.righe, righe);
        QCOMPARE(g.riga, spin - 1);
        QCOMPARE(g.barra, barra);
        QCOMPARE(g.larghezza_colonna, larghezza);
        QCOMPARE(g.riga_in_cima, in_cima);
    }

    // Zero, red and black are compared as raw colour values; black's is 0.
    void coloreEstratto() {
        QCOMPARE(colore_estratto(0), 0xFF00u);
        QCOMPARE(colore_estratto(32), 0xFFu);
        QCOMPARE(colore_estratto(17), 0u);
    }

    // The real timer needs events to run, which QTRY_COMPARE_WITH_TIMEOUT processes while it
    // waits. About 74 ticks of 10 ms fit well inside the 10 s limit.
    void temporizzatoreQt_scattaOgni10ms() {
        // The real timer drives the wheel to its stop.
        TemporizzatoreQt timer;
        int fermata = -1;
        GiroRuota giro(timer, {{}, {}, [&](int p) { fermata = p; }});
        // The tick hook is attached after the wheel is built; the frame and picture callbacks are
        // left empty.
        timer.al_scatto([&] { giro.scatto(); });
        QVERIFY(giro.avvia(0));
        QVERIFY(timer.attivo());
        QTRY_COMPARE_WITH_TIMEOUT(fermata, 0, 10000);
        QVERIFY(!timer.attivo());
    }

    void fileSonori() {
        // Our own recordings, committed: mono 16-bit PCM at 11025 or 22050 Hz.
        QStringList nomi{"ball.wav", "red.wav", "black.wav"};
        for (int n = 0; n < kNumeri; ++n) nomi << QString::number(n) + ".wav";
        for (const QString &nome : nomi) {
            QFile f(QStringLiteral(DQ_ASSETS "/sfx/") + nome);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(nome));
            // The first 44 bytes cover the RIFF/WAVE header fields read below.
            const QByteArray h = f.read(44);
            QVERIFY2(h.startsWith("RIFF") && h.mid(8, 4) == "WAVE", qPrintable(nome));
            // Reads `n` bytes at `at` as a little-endian unsigned value, starting from the highest
            // byte.
            auto le = [&](int at, int n) {
                quint32 v = 0;
                for (int i = n - 1; i >= 0; --i) v = v << 8 | uchar(h[at + i]);
                return v;
            };
            // Header offsets 20, 22, 24 and 34 hold the format, channel count, sample rate and
            // bits per sample.
            QCOMPARE(le(20, 2), 1u);  // PCM
            QCOMPARE(le(22, 2), 1u);  // mono
            QVERIFY(le(24, 4) == 11025u || le(24, 4) == 22050u);
            QCOMPARE(le(34, 2), 16u);
            QVERIFY2(f.size() > 2000 && f.size() < 100000, qPrintable(nome));
        }
        // The build lays them beside the program.
        QVERIFY(QFile::exists(QStringLiteral(DQ_PROGRAM_DIR "/sfx/ball.wav")));
        // Only the first sound and number 36's are checked in the program's folder.
        QVERIFY(QFile::exists(QStringLiteral(DQ_PROGRAM_DIR "/sfx/36.wav")));
    }
};

QTEST_GUILESS_MAIN(TestAnimazioneRuota)
#include "test_animazione_ruota.moc"
