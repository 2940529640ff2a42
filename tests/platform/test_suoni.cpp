// The real sound player where no sound server is needed: which files it
// plays, damaged or missing files, which are silence and never a wait, and
// queued beeps that cannot be heard, which hold the queue no longer than
// beeps heard.
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "servizi.h"
#include "wave.h"

using namespace dq::piattaforma;

namespace {

QByteArray le(quint32 v, int byte) {
    QByteArray b(byte, 0);
    for (int i = 0; i < byte; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A wave file with the given format chunk fields and `dati` as data; `dichiarati`
// (when not negative) is the size the data chunk claims.
struct Wave {
    int formato = 1, canali = 1, frequenza = 22050, bit = 16;
    qint64 byte_al_secondo = -1;  // -1: as the other fields give it
    int allineamento = -1;        // -1: as the other fields give it
    QByteArray prima_del_formato = {}, dati = {};
    qint64 dichiarati = -1;
    bool estensibile = false;

    Wave &ms(int durata) {
        dati = QByteArray(int(qint64(durata) * frequenza / 1000) * canali * bit / 8, '\x11');
        return *this;
    }
    QByteArray file() const {
        const int blocco = allineamento >= 0 ? allineamento : canali * bit / 8;
        const qint64 al_secondo = byte_al_secondo >= 0 ? byte_al_secondo : qint64(frequenza) * blocco;
        QByteArray fmt = le(estensibile ? 0xFFFE : formato, 2) + le(canali, 2) + le(frequenza, 4) +
                         le(quint32(al_secondo), 4) + le(blocco, 2) + le(bit, 2);
        if (estensibile)
            fmt += le(22, 2) + le(bit, 2) + le(0, 4) + le(formato, 2) +
                   QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        const qint64 dim = dichiarati >= 0 ? dichiarati : dati.size();
        const QByteArray corpo = "WAVE" + prima_del_formato + "fmt " + le(fmt.size(), 4) + fmt + "data" +
                                 le(quint32(dim), 4) + dati;
        return "RIFF" + le(corpo.size(), 4) + corpo;
    }
};

QString scrivi(const QTemporaryDir &d, const QString &nome, const QByteArray &contenuto) {
    QFile f(d.filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) return {};
    return f.fileName();
}

// The damaged files the player meets: named, with their contents.
QList<QPair<QString, QByteArray>> file_danneggiati() {
    const QByteArray buono = Wave().ms(400).file();
    return {
        {"vuoto.wav", QByteArray()},
        {"tagliato.wav", buono.left(buono.size() / 2)},
        {"solo_testa.wav", buono.left(44)},
        {"testa_tagliata.wav", buono.left(30)},
        {"non_wave.wav", QByteArray("ID3\x04 this is no wave file, no RIFF at all ......")},
    };
}

// A sound server that is gone as soon as it is reached: it takes each
// connection on its socket and hangs up at once, noting when. Without a
// connection open the player reaches for the server once for each sound it
// starts, so the times are those of the sounds started.
class ServerCheChiude {
public:
    explicit ServerCheChiude(const QString &socket) {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket *c = server_.nextPendingConnection()) {
                connessioni << orologio_.elapsed();
                c->abort();
                c->deleteLater();
            }
        });
        server_.listen(socket);
        orologio_.start();
    }
    bool pronto() const { return server_.isListening(); }
    // When each connection came, in ms from `azzera`.
    QList<qint64> connessioni;
    void azzera() {
        connessioni.clear();
        orologio_.restart();
    }

private:
    QLocalServer server_;
    QElapsedTimer orologio_;
};

}  // namespace

class TestSuoni : public QObject {
    Q_OBJECT

private slots:
    // Which files the player takes, and how long each plays.
    void leggiWave_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<bool>("suona");
        QTest::addColumn<qint64>("durata");
        QTest::addColumn<int>("byte_per_campione");  // as the device gets them
        auto riga = [](const char *nome, const Wave &w, bool suona, qint64 durata, int byte = 2) {
            QTest::newRow(nome) << w.file() << suona << durata << byte;
        };
        riga("16 bit mono", Wave().ms(300), true, 300);
        riga("8 bit", Wave{.bit = 8}.ms(200), true, 200, 1);
        riga("24 bit: allargato a 32", Wave{.bit = 24}.ms(200), true, 200, 4);
        riga("32 bit", Wave{.bit = 32}.ms(200), true, 200, 4);
        riga("virgola mobile 32 bit", Wave{.formato = 3, .bit = 32}.ms(200), true, 200, 4);
        riga("stereo 44100", Wave{.canali = 2, .frequenza = 44100}.ms(120), true, 120);
        riga("estensibile", Wave{.estensibile = true}.ms(180), true, 180);
        riga("altro blocco prima del formato", Wave{.prima_del_formato = "LIST" + le(5, 4) + "INFOx" + '\0'}.ms(180),
             true, 180);
        riga("lunghissimo: ne suonano 5 s", Wave().ms(9000), true, 5000);
        Wave spezzato;
        spezzato.dati = QByteArray(8820 + 1, '\x11');  // 200 ms and half a frame
        riga("mezzo campione in coda: scartato", spezzato, true, 200);

        Wave tagliato = Wave().ms(400);
        tagliato.dichiarati = tagliato.dati.size();
        tagliato.dati.chop(tagliato.dati.size() / 2);
        riga("dati tagliati", tagliato, false, 0);
        riga("dati vuoti", Wave(), false, 0);
        Wave mezzo;
        mezzo.dati = QByteArray(1, '\x11');
        riga("meno di un campione", mezzo, false, 0);
        riga("compresso (ADPCM)", Wave{.formato = 2, .bit = 4}.ms(200), false, 0);
        riga("virgola mobile 64 bit", Wave{.formato = 3, .bit = 64}.ms(200), false, 0);
        riga("12 bit", Wave{.bit = 12}.ms(200), false, 0);
        riga("nessun canale", Wave{.canali = 0, .dati = QByteArray(400, '\x11')}, false, 0);
        riga("frequenza 500", Wave{.frequenza = 500}.ms(200), false, 0);
        riga("velocita' zero", Wave{.byte_al_secondo = 0}.ms(200), false, 0);
        riga("allineamento sbagliato", Wave{.allineamento = 3}.ms(200), false, 0);
        for (const auto &[nome, contenuto] : file_danneggiati())
            QTest::newRow(qPrintable(nome)) << contenuto << false << qint64(0) << 2;
        QTest::newRow("RIFF ma non WAVE") << QByteArray("RIFF\x04\x00\x00\x00" "AVI ", 12) << false << qint64(0) << 2;
    }
    void leggiWave() {
        QFETCH(QByteArray, contenuto);
        QFETCH(bool, suona);
        QFETCH(qint64, durata);
        QFETCH(int, byte_per_campione);
        QTemporaryDir d;
        const auto s = leggi_wave(scrivi(d, "x.wav", contenuto));
        QCOMPARE(s.has_value(), suona);
        if (!s) return;
        QCOMPARE(s->durata_ms(), durata);
        QCOMPARE(s->byte_per_frame(), byte_per_campione * s->canali);
        QCOMPARE(s->dati.size() % s->byte_per_frame(), 0);
    }

    void leggiWave_suoniDelProgramma() {
        const QDir sfx(QStringLiteral(DQ_ASSETS "/sfx"));
        const QStringList nomi = sfx.entryList({"*.wav"});
        QCOMPARE(nomi.size(), 37 + 5);
        for (const QString &n : nomi) {
            const auto s = leggi_wave(sfx.filePath(n));
            QVERIFY2(s, qPrintable(n));
        }
        // Background play's beeps: the queue spaces them by these lengths.
        QCOMPARE(leggi_wave(sfx.filePath("beep-08b.wav"))->durata_ms(), qint64(120));
        QCOMPARE(leggi_wave(sfx.filePath("beep-08b_2.wav"))->durata_ms(), qint64(180));
        QVERIFY(!leggi_wave("/non/esiste.wav"));
    }

    // A damaged or missing sound is silence: every way of playing it returns at
    // once, and the program's events go on being served afterwards.
    void fileDanneggiato_silenzioSenzaAttesa() {
        QTemporaryDir d;
        QStringList percorsi{d.filePath("manca.wav"), d.path()};
        for (const auto &[nome, contenuto] : file_danneggiati()) percorsi << scrivi(d, nome, contenuto);
        int scatti = 0;
        QTimer orologio;
        connect(&orologio, &QTimer::timeout, [&] { ++scatti; });
        orologio.start(20);
        for (const QString &p : percorsi) {
            QElapsedTimer t;
            t.start();
            suoni().suona(p, true);
            suoni().suona(p, false);
            suoni().accoda(p);
            suoni().suona_in_ciclo(p);
            suoni().ferma_ciclo();
            // Far below the shortest sound a synchronous play waits for.
            QVERIFY2(t.elapsed() < 100, qPrintable(QStringLiteral("%1: %2 ms").arg(p).arg(t.elapsed())));
        }
        QCOMPARE(scatti, 0);  // nothing above ran the event loop
        // Longer than any sound of the program takes to play and be released.
        QTest::qWait(3500);
        QVERIFY2(scatti > 100, qPrintable(QString::number(scatti)));
        // The program can still play a sound after them, within its bound
        // (without a sound server, as this suite runs, it is not waited for;
        // tools/prova_suoni.sh hears it).
        QElapsedTimer t;
        t.start();
        suoni().suona(QStringLiteral(DQ_ASSETS "/sfx/black.wav"), true);
        QVERIFY(t.elapsed() <= leggi_wave(QStringLiteral(DQ_ASSETS "/sfx/black.wav"))->durata_ms() + 500);
    }

    // A queued beep the player cannot play (its server hangs up as soon as it
    // is reached: the player reports at once that it will never be heard)
    // holds the queue its length and pause only, never the longest wait for
    // a sound not reported on: the beep after it starts as it would after
    // one heard on time.
    void codaSuoni_unSuonoMaiSentitoNonTrattieneLaCoda() {
        QTemporaryDir d;
        ServerCheChiude server(d.filePath("native"));
        QVERIFY(server.pronto());
        const bool cera = qEnvironmentVariableIsSet("PULSE_SERVER");
        const QByteArray prima = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(d.filePath("native")));
        const auto ripristina = qScopeGuard([&] { cera ? qputenv("PULSE_SERVER", prima) : qunsetenv("PULSE_SERVER"); });
        const QString beep = QStringLiteral(DQ_ASSETS "/sfx/beep-08b.wav");
        const qint64 durata = leggi_wave(beep)->durata_ms();
        // A synchronous sound returns once the player has given it up: from
        // here it holds no connection, and each sound reaches for the server.
        suoni().suona(beep, true);
        QTRY_VERIFY(!server.connessioni.isEmpty());
        server.azzera();
        suoni().accoda(beep);
        suoni().accoda(beep);
        // The second comes at the first's length and pause; a queue held by
        // the first would start it kAttesaMassimaMs later than that.
        const bool arrivata = QTest::qWaitFor([&] { return server.connessioni.size() >= 2; },
                                              int(durata + CodaSuoni::kAttesaMassimaMs + 2000));
        QStringList visti;
        for (qint64 ms : server.connessioni) visti << QStringLiteral("%1 ms").arg(ms);
        QVERIFY2(arrivata && server.connessioni.size() == 2, qPrintable(visti.join(", ")));
        const qint64 seconda = server.connessioni.at(1);
        QVERIFY2(seconda >= durata && seconda < durata + CodaSuoni::kAttesaMassimaMs, qPrintable(visti.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestSuoni)
#include "test_suoni.moc"
