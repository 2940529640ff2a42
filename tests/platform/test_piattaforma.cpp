// The desktop seams' real implementations where they can be driven offscreen.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "disegno.h"
#include "finti.h"
#include "servizi.h"

using namespace dq::piattaforma;

namespace {
// Presses the button with the given text on the next modal box; records the buttons seen.
QStringList premi_su_box(const QString &testo) {
    QStringList visti;
    QElapsedTimer t;
    t.start();
    QWidget *box = nullptr;
    while (!(box = QApplication::activeModalWidget()) && t.elapsed() < 5000) QTest::qWait(10);
    if (!box) return visti;
    for (auto *b : box->findChildren<QPushButton *>()) visti << b->text();
    for (auto *b : box->findChildren<QPushButton *>())
        if (b->text() == testo) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    return visti;
}

// A PCM wave file: 16-bit mono at 22050 Hz (44100 bytes a second), `ms` long,
// with an extra chunk before the format when `lista` is set.
QByteArray wave(int ms, bool lista = false, quint32 byte_al_secondo = 44100) {
    auto u32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
        return b;
    };
    const QByteArray dati(int(qint64(ms) * byte_al_secondo / 1000), '\x10');
    QByteArray fmt = QByteArray("\x01\x00\x01\x00", 4) + u32(22050) + u32(byte_al_secondo) +
                     QByteArray("\x02\x00\x10\x00", 4);
    QByteArray corpo = "WAVE";
    if (lista) corpo += "LIST" + u32(5) + QByteArray("INFOx") + QByteArray(1, 0);  // odd size: padded
    corpo += "fmt " + u32(quint32(fmt.size())) + fmt + "data" + u32(quint32(dati.size())) + dati;
    return "RIFF" + u32(quint32(corpo.size())) + corpo;
}

// "file@ms" for each sound the double saw start.
QStringList avvii(const SuoniFinti &s) {
    QStringList r;
    for (const auto &a : s.avviati) r << QStringLiteral("%1@%2").arg(a.file).arg(a.inizio_ms);
    return r;
}
}  // namespace

class TestPiattaforma : public QObject {
    Q_OBJECT
private slots:
    void domanda_pulsantiItalianiESi_data() {
        QTest::addColumn<QString>("premuto");
        QTest::addColumn<bool>("risposta");
        QTest::newRow("Sì") << QString::fromUtf8("&Sì") << true;
        QTest::newRow("No") << QString("&No") << false;
    }
    void domanda_pulsantiItalianiESi() {
        QFETCH(QString, premuto);
        QFETCH(bool, risposta);
        QStringList visti;
        QTimer::singleShot(0, [&] { visti = premi_su_box(premuto); });
        QCOMPARE(messaggi().domanda(nullptr, "Sovrascrivere?", "Durireva Quintaro"), risposta);
        QVERIFY(visti.contains(QString::fromUtf8("&Sì")));
        QVERIFY(visti.contains("&No"));
    }

    void lasciaEventi_faScattareITimer() {
        int scatti = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++scatti; });
        timer.start(0);
        for (int i = 0; i < 3; ++i) lascia_eventi();
        QVERIFY(scatti > 0);
    }

    void bloccoUnico_altraFinestraLoChiude() {
        QWidget a, b;
        blocca_aggiornamento(&a);
        QVERIFY(!a.updatesEnabled());
        blocca_aggiornamento(&b);
        QVERIFY(a.updatesEnabled());
        QVERIFY(!b.updatesEnabled());
        sblocca_aggiornamento();
        QVERIFY(b.updatesEnabled());
        QCOMPARE(finestra_bloccata(), nullptr);
    }

    void coloriBgrETwip() {
        QCOMPARE(colore_vb(0xFF), QColor(255, 0, 0));
        QCOMPARE(colore_vb(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(colore_vb(0x404040), QColor(64, 64, 64));
        QCOMPARE(px(3300), 220);
        QCOMPARE(twip(220), 3300);
    }

    // Each request is "ms file": at that time on the fake clock the file is queued.
    void codaSuoni_unoDopoLAltro_data() {
        QTest::addColumn<QStringList>("richieste");
        QTest::addColumn<QStringList>("attesi");
        // Beeps of 120 ms and 180 ms, 50 ms of silence after each.
        QTest::newRow("tre chance e la sestina sullo stesso scatto")
            << QStringList{"0 b.wav", "0 b.wav", "0 b.wav", "0 s.wav"}
            << QStringList{"b.wav@0", "b.wav@170", "b.wav@340", "s.wav@510"};
        QTest::newRow("a coda vuota parte subito")
            << QStringList{"0 b.wav", "800 b.wav", "1600 s.wav"}
            << QStringList{"b.wav@0", "b.wav@800", "s.wav@1600"};
        QTest::newRow("durante un suono aspetta la sua fine")
            << QStringList{"0 s.wav", "100 b.wav", "200 b.wav"}
            << QStringList{"s.wav@0", "b.wav@230", "b.wav@400"};
        QTest::newRow("nella pausa aspetta la pausa")
            << QStringList{"0 b.wav", "150 s.wav"} << QStringList{"b.wav@0", "s.wav@170"};
        QTest::newRow("appena finita la pausa parte subito")
            << QStringList{"0 b.wav", "170 s.wav"} << QStringList{"b.wav@0", "s.wav@170"};
    }
    void codaSuoni_unoDopoLAltro() {
        QFETCH(QStringList, richieste);
        QFETCH(QStringList, attesi);
        SuoniFinti s;
        s.durate = {{"b.wav", 120}, {"s.wav", 180}};
        for (const QString &r : richieste) {
            const qint64 quando = r.section(' ', 0, 0).toLongLong();
            s.tempo.avanza(quando - s.tempo.ora);
            s.accoda("/sfx/" + r.section(' ', 1));
        }
        s.tempo.avanza(10000);
        QCOMPARE(avvii(s), attesi);
        QVERIFY(!s.coda.occupata());
        QCOMPARE(s.coda.in_attesa(), 0);
        // Every request was asked without waiting.
        QCOMPARE(s.suonati.size(), richieste.size());
        for (const auto &r : s.suonati) QVERIFY(!r.second);
    }

    void codaSuoni_pienaScartaIRitardatari() {
        SuoniFinti s;
        s.durate = {{"b.wav", 100}};
        for (int i = 0; i < CodaSuoni::kMassimoInAttesa + 4; ++i) s.accoda("b.wav");
        QCOMPARE(s.coda.in_attesa(), CodaSuoni::kMassimoInAttesa);
        s.tempo.avanza(100000);
        QCOMPARE(s.avviati.size(), CodaSuoni::kMassimoInAttesa + 1);
        QCOMPARE(s.avviati.last().inizio_ms, CodaSuoni::kMassimoInAttesa * 150);
    }

    void codaSuoni_lunghezzaDalFileWave() {
        // Without a duration of its own the double, like the real seam, reads the file.
        QTemporaryDir d;
        QFile f(d.filePath("beep.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wave(300));
        f.close();
        SuoniFinti s;
        s.accoda(f.fileName());
        s.accoda(f.fileName());
        s.tempo.avanza(5000);
        QCOMPARE(avvii(s), QStringList({"beep.wav@0", "beep.wav@350"}));
    }

    void durataWave_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<qint64>("attesa");
        QTest::newRow("120 ms") << wave(120) << qint64(120);
        QTest::newRow("altro blocco prima del formato") << wave(180, true) << qint64(180);
        QTest::newRow("lunghissimo: 5 s al massimo") << wave(9000) << qint64(5000);
        QTest::newRow("dati tagliati: conta cio' che c'e'") << wave(400).left(44 + 8820) << qint64(200);
        QTest::newRow("non un wave") << QByteArray("ID3 not a wave at all, not a wave at all....") << qint64(1000);
        QTest::newRow("velocita' zero") << wave(100, false, 0) << qint64(1000);
        QTest::newRow("vuoto") << QByteArray() << qint64(1000);
    }
    void durataWave() {
        QFETCH(QByteArray, contenuto);
        QFETCH(qint64, attesa);
        QTemporaryDir d;
        QFile f(d.filePath("x.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        f.close();
        QCOMPARE(durata_wave_ms(f.fileName()), attesa);
    }

    void durataWave_suoniDelProgramma() {
        QCOMPARE(durata_wave_ms(QStringLiteral(DQ_ASSETS) + "/sfx/beep-08b.wav"), qint64(120));
        QCOMPARE(durata_wave_ms(QStringLiteral(DQ_ASSETS) + "/sfx/beep-08b_2.wav"), qint64(180));
        QCOMPARE(durata_wave_ms("/non/esiste.wav"), qint64(1000));
    }

    // The real seam hands a beep to the sound device and returns: it runs no
    // event loop of its own, so the window goes on at once.
    void suoniReali_accodaNonAspetta() {
        int scatti = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++scatti; });
        timer.start(0);
        const QString beep = QStringLiteral(DQ_ASSETS) + "/sfx/beep-08b.wav";
        for (int i = 0; i < 3; ++i) suoni().accoda(beep);
        suoni().accoda("/non/esiste.wav");
        QCOMPARE(scatti, 0);
        // Qt 6.4 can hang at exit when the program ends while a sound file is
        // still being decoded: let the queue play out first.
        QTest::qWait(3 * 170 + 300);
        QVERIFY(scatti > 0);
    }

    void casualeNellIntervallo() {
        QSet<int> visti;
        for (int i = 0; i < 2000; ++i) {
            const int n = casuale().intero(0, 36);
            QVERIFY(n >= 0 && n <= 36);
            visti << n;
        }
        QCOMPARE(visti.size(), 37);
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTranslator t;
    if (t.load(QLocale(QLocale::Italian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&t);
    TestPiattaforma test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_piattaforma.moc"
