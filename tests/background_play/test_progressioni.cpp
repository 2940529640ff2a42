// Progression files, the editor's confirm rule, the stake table and the gains.
#include "progressioni.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"

using namespace dq;

// Registers Progressione with Qt's meta-type system so it can be a QTest data column and be pulled
// out with QFETCH.
Q_DECLARE_METATYPE(dq::Progressione)

namespace {

// Returns the temporary folder with a trailing slash, the same form the missing-folder test builds
// by hand before passing a folder to the loaders.
QString cartella(const QTemporaryDir &d) { return d.path() + '/'; }

}  // namespace

// Declared in this .cpp, so the moc output included at the end of the file is needed for the
// Q_OBJECT slots to exist.
class TestProgressioni : public QObject {
    Q_OBJECT
private slots:
    void fileMancanti_creatiConIPredefiniti_data();
    void fileMancanti_creatiConIPredefiniti();
    void soloSestineMancante_prgLetto();
    void fileValidi_variantiAccettate_data();
    void fileValidi_variantiAccettate();
    void fileDanneggiato_valoriLettiEMessaggio_data();
    void fileDanneggiato_valoriLettiEMessaggio();
    void cartellaMancante_predefinitiEMessaggi();

    void conferma_data();
    void conferma();
    void conferma_quindiciColpi();
    void scrittura_rifiutaValoriFuoriIntervallo();
    void scrittura_fallitaSegnalata();

    void tabellaPuntate_data();
    void tabellaPuntate();
    void incremento_data();
    void incremento();
};

// Each row pairs a built-in default with the exact bytes expected in prg.dat and its increments,
// e.g. editor 1,3,7,16,35,70 gives increments 1, 3-1=2, 7-4=3, 16-11=5, 35-27=8, 70-62=8.
void TestProgressioni::fileMancanti_creatiConIPredefiniti_data() {
    QTest::addColumn<Progressione>("predefinita");
    QTest::addColumn<QByteArray>("prg");
    QTest::addColumn<Progressione>("incremento");
    QTest::newRow("playing windows") << kProgressioneFinestre << QByteArray("1,2,4,8,16,32\r\n")
                                     << Progressione{1, 1, 1, 1, 1, 1};
    QTest::newRow("editor") << kProgressioneEditor << QByteArray("1,3,7,16,35,70\r\n")
                            << Progressione{1, 2, 3, 5, 8, 8};
}

// With both files absent, the check must create prg.dat from the given default and prg2.dat from
// the 15-step default, and report no errors.
void TestProgressioni::fileMancanti_creatiConIPredefiniti() {
    QFETCH(Progressione, predefinita);
    QFETCH(QByteArray, prg);
    QFETCH(Progressione, incremento);
    QTemporaryDir dir;
    const Progressioni p = controllo_progressione(cartella(dir), predefinita);
    QVERIFY2(p.errori.isEmpty(), qPrintable(p.errori.join('\n')));
    QCOMPARE(p.progressione, predefinita);
    QCOMPARE(p.progressione_sestine, kProgressioneSestine);
    QCOMPARE(p.incremento, incremento);
    QCOMPARE(prova::leggi_file(dir.filePath("prg.dat")), prg);
    QCOMPARE(prova::leggi_file(dir.filePath("prg2.dat")),
             QByteArray("12,12,18,24,30,36,42,48,60,72,84,102,120,150,180\r\n"));

    // A second load reads what the first one created.
    const auto di_nuovo = leggi_progressione(cartella(dir), kProgressioneFinestre);
    // creato being false shows the file was read rather than made; passi must equal the row's
    // default even though kProgressioneFinestre is passed, so the data came from disk.
    QVERIFY(!di_nuovo.creato);
    QCOMPARE(di_nuovo.passi, predefinita);
}

// Only prg2.dat is missing: prg.dat is read as is, zeros included, and left byte-for-byte
// unchanged, while prg2.dat is still created and no error is reported.
void TestProgressioni::soloSestineMancante_prgLetto() {
    QTemporaryDir dir;
    prova::scrivi_file(dir.filePath("prg.dat"), "1,2,4,0,0,0\r\n");
    const Progressioni p = controllo_progressione(cartella(dir));
    QVERIFY(p.errori.isEmpty());
    QCOMPARE(p.progressione, (Progressione{1, 2, 4, 0, 0, 0}));
    // Zeros after step three keep the running total at 7, so every later increment is 0-7=-7.
    QCOMPARE(p.incremento, (Progressione{1, 1, 1, -7, -7, -7}));
    QCOMPARE(p.progressione_sestine, kProgressioneSestine);
    QCOMPARE(prova::leggi_file(dir.filePath("prg.dat")), QByteArray("1,2,4,0,0,0\r\n"));
    QVERIFY(QFile::exists(dir.filePath("prg2.dat")));
}

// Blanks around values, a missing line end, one value per line and values past the sixth must all
// still parse.
void TestProgressioni::fileValidi_variantiAccettate_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::newRow("as written") << QByteArray("5,10,20,40,80,160\r\n");
    QTest::newRow("blanks around values") << QByteArray(" 5, 10 ,20,40,80 ,160\r\n");
    QTest::newRow("no line end") << QByteArray("5,10,20,40,80,160");
    QTest::newRow("one value a line") << QByteArray("5\r\n10\r\n20\r\n40\r\n80\r\n160\r\n");
    QTest::newRow("further values ignored") << QByteArray("5,10,20,40,80,160,320\r\n");
}

void TestProgressioni::fileValidi_variantiAccettate() {
    QFETCH(QByteArray, dati);
    QTemporaryDir dir;
    prova::scrivi_file(dir.filePath("prg.dat"), dati);
    const auto l = leggi_progressione(cartella(dir), kProgressioneFinestre);
    QVERIFY2(l.errore.isEmpty(), qPrintable(l.errore));
    QCOMPARE(l.passi, (Progressione{5, 10, 20, 40, 80, 160}));
}

// Each row gives the bad bytes, the reason text the message must contain, and the values kept
// before parsing stopped; steps after the failure stay zero.
void TestProgressioni::fileDanneggiato_valoriLettiEMessaggio_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<Progressione>("letti");
    QTest::newRow("empty") << QByteArray() << "vuoto" << Progressione{};
    QTest::newRow("text") << QByteArray("abc\r\n") << "1° colpo" << Progressione{};
    QTest::newRow("too few") << QByteArray("1,2,3\r\n") << "3 valori invece di 6" << Progressione{1, 2, 3, 0, 0, 0};
    QTest::newRow("not a number") << QByteArray("1,2,x,8,16,32\r\n") << "3° colpo" << Progressione{1, 2, 0, 0, 0, 0};
    QTest::newRow("empty field") << QByteArray("1,2,,8,16,32\r\n") << "3° colpo" << Progressione{1, 2, 0, 0, 0, 0};
    QTest::newRow("decimal") << QByteArray("1,2,4.5,8,16,32\r\n") << "3° colpo" << Progressione{1, 2, 0, 0, 0, 0};
    // An out-of-range value is quoted in parentheses after the step ordinal; 40000 exceeds the
    // 32767 limit, so only the first five survive.
    QTest::newRow("above 32767") << QByteArray("1,2,4,8,16,40000\r\n") << "6° colpo (40000)"
                                 << Progressione{1, 2, 4, 8, 16, 0};
    // A negative value stops reading at that step, so the earlier 1 is kept and the -2 itself
    // becomes 0.
    QTest::newRow("negative") << QByteArray("1,-2,4,8,16,32\r\n") << "2° colpo (-2)" << Progressione{1, 0, 0, 0, 0, 0};
}

void TestProgressioni::fileDanneggiato_valoriLettiEMessaggio() {
    QFETCH(QByteArray, dati);
    QFETCH(QString, motivo);
    QFETCH(Progressione, letti);
    QTemporaryDir dir;
    prova::scrivi_file(dir.filePath("prg.dat"), dati);
    const Progressioni p = controllo_progressione(cartella(dir));
    QCOMPARE(p.progressione, letti);
    // Increments are derived from the partial values that were read, not from a default.
    QCOMPARE(p.incremento, calcolo_incremento(letti));
    QCOMPARE(p.errori.size(), 1);
    QVERIFY2(p.errori[0].contains("prg.dat") && p.errori[0].contains("danneggiato") &&
                 p.errori[0].contains(motivo),
             qPrintable(p.errori[0]));
    QCOMPARE(prova::leggi_file(dir.filePath("prg.dat")), dati);  // left for the user as it was
    QCOMPARE(p.progressione_sestine, kProgressioneSestine);
}

// The folder itself does not exist, so neither file can be created: the defaults are used and one
// error is reported per file, prg.dat first, then prg2.dat.
void TestProgressioni::cartellaMancante_predefinitiEMessaggi() {
    QTemporaryDir dir;
    const QString assente = dir.filePath("permanenze") + '/';
    const Progressioni p = controllo_progressione(assente);
    QCOMPARE(p.progressione, kProgressioneFinestre);
    QCOMPARE(p.progressione_sestine, kProgressioneSestine);
    QCOMPARE(p.errori.size(), 2);
    QVERIFY(p.errori[0].contains("prg.dat") && p.errori[1].contains("prg2.dat"));
    // The default passed in comes back unchanged and creato stays false, since nothing was
    // written.
    const auto l = leggi_progressione(assente, kProgressioneEditor);
    QVERIFY(!l.creato);
    QCOMPARE(l.passi, kProgressioneEditor);
}

// Each row gives the editor boxes, the steps expected after confirmation and whether the whole
// entry is refused.
void TestProgressioni::conferma_data() {
    QTest::addColumn<QStringList>("caselle");
    QTest::addColumn<QList<int>>("passi");
    QTest::addColumn<bool>("rifiutata");
    const QList<int> nessuno;
    // An empty box ends the progression; every later box is zeroed even when it holds a number.
    QTest::newRow("empty box ends it")
        << QStringList{"5", "10", "", "40", "80", "160"} << QList<int>{5, 10, 0, 0, 0, 0} << false;
    QTest::newRow("zero first") << QStringList{"0", "2", "4", "8", "16", "32"}
                                << QList<int>{0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("negative") << QStringList{"3", "-6", "9", "12", "15", "18"}
                              << QList<int>{3, 0, 0, 0, 0, 0} << false;
    QTest::newRow("all full") << QStringList{"1", "2", "4", "8", "16", "32767"}
                              << QList<int>{1, 2, 4, 8, 16, 32767} << false;
    // Values round to the nearest whole with halves going to the even neighbour (2.5 gives 2, 3.5
    // gives 4); trailing text after the digits and a leading blank are ignored.
    QTest::newRow("nearest whole") << QStringList{"2.4", "2.6", "2.5", "3.5", "7abc", " 9"}
                                   << QList<int>{2, 3, 2, 4, 7, 9} << false;
    // A value that rounds to 0 ends the progression just like an empty box.
    QTest::newRow("rounds to nothing")
        << QStringList{"1", "0.4", "7", "8", "9", "10"} << QList<int>{1, 0, 0, 0, 0, 0} << false;
    QTest::newRow("text") << QStringList{"4", "abc", "7", "8", "9", "10"}
                          << QList<int>{4, 0, 0, 0, 0, 0} << false;
    // A value above 32767 refuses the entry outright: no steps are returned and the message names
    // the limit.
    QTest::newRow("above limit") << QStringList{"1", "2", "32768", "8", "16", "32"} << nessuno
                                 << true;
    QTest::newRow("six digits") << QStringList{"999999", "2", "4", "8", "16", "32"} << nessuno
                                << true;
    // Boxes after the end are not checked, so 999999 following an empty box is not refused.
    QTest::newRow("too big after the end is not read")
        << QStringList{"1", "", "999999", "8", "16", "32"} << QList<int>{1, 0, 0, 0, 0, 0} << false;
}

void TestProgressioni::conferma() {
    QFETCH(QStringList, caselle);
    QFETCH(QList<int>, passi);
    QFETCH(bool, rifiutata);
    const EsitoConferma e = conferma_progressione(caselle);
    QCOMPARE(e.ok(), !rifiutata);
    // The steps are copied into a QList so refused rows can be compared with an empty list.
    QCOMPARE(QList<int>(e.passi.begin(), e.passi.end()), passi);
    if (rifiutata) QVERIFY2(e.errore.contains("32767"), qPrintable(e.errore));
}

// Confirmation also handles the 15-step progression; blanking the tenth box zeroes steps ten to
// fifteen.
void TestProgressioni::conferma_quindiciColpi() {
    QStringList caselle;
    for (int v : kProgressioneSestine) caselle << QString::number(v);
    caselle[9] = "";
    const EsitoConferma e = conferma_progressione(caselle);
    QVERIFY(e.ok());
    QTemporaryDir dir;
    const QString p = percorso_progressione_sestine(cartella(dir));
    QVERIFY(scrivi_progressione(p, e.passi));
    // The written line holds all 15 values, zeros included, separated by commas and ended with CR
    // LF.
    QCOMPARE(prova::leggi_file(p), QByteArray("12,12,18,24,30,36,42,48,60,0,0,0,0,0,0\r\n"));
    QCOMPARE(leggi_progressione_sestine(cartella(dir)).passi,
             (ProgressioneSestine{12, 12, 18, 24, 30, 36, 42, 48, 60, 0, 0, 0, 0, 0, 0}));
}

// Writing refuses 32768 and negative values before touching the file, so the previous contents
// stay intact; zeros are written normally.
void TestProgressioni::scrittura_rifiutaValoriFuoriIntervallo() {
    QTemporaryDir dir;
    const QString p = percorso_progressione(cartella(dir));
    prova::scrivi_file(p, "1,3,7,16,35,70\r\n");
    QString errore;
    // The error text is optional; when requested it names the offending step.
    QVERIFY(!scrivi_progressione(p, Progressione{1, 2, 4, 8, 16, 32768}, &errore));
    QVERIFY2(errore.contains("6° colpo"), qPrintable(errore));
    QVERIFY(!scrivi_progressione(p, Progressione{1, -2, 4, 8, 16, 32}));
    QCOMPARE(prova::leggi_file(p), QByteArray("1,3,7,16,35,70\r\n"));
    QVERIFY(scrivi_progressione(p, Progressione{5, 10, 0, 0, 0, 0}));
    QCOMPARE(prova::leggi_file(p), QByteArray("5,10,0,0,0,0\r\n"));
}

// Writing into a folder that does not exist fails, and the error names the file.
void TestProgressioni::scrittura_fallitaSegnalata() {
    QTemporaryDir dir;
    QString errore;
    QVERIFY(!scrivi_progressione(dir.filePath("assente/prg.dat"), kProgressioneFinestre, &errore));
    QVERIFY2(errore.contains("prg.dat"), qPrintable(errore));
}

// The table holds the six steps, then four more that each double the sixth: 32 becomes 64, 128,
// 256 and 512.
void TestProgressioni::tabellaPuntate_data() {
    QTest::addColumn<Progressione>("progressione");
    QTest::addColumn<QList<int>>("tabella");
    QTest::newRow("doubling") << kProgressioneFinestre
                              << QList<int>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    // A zero sixth step doubles to zero, so the table ends with zeros.
    QTest::newRow("short progression")
        << Progressione{1, 2, 4, 0, 0, 0} << QList<int>{1, 2, 4, 0, 0, 0, 0, 0, 0, 0};
    // Beyond 16 bits: 2048 x 16 and 32767 x 16 are whole stakes, not overflows.
    QTest::newRow("sixth 2048") << Progressione{1, 2, 4, 8, 16, 2048}
                                << QList<int>{1, 2, 4, 8, 16, 2048, 4096, 8192, 16384, 32768};
    // 32767 doubled four times reaches 524272, which must come out whole.
    QTest::newRow("sixth 32767") << Progressione{1, 1, 1, 1, 1, 32767}
                                 << QList<int>{1, 1, 1, 1, 1, 32767, 65534, 131068, 262136, 524272};
}

void TestProgressioni::tabellaPuntate() {
    QFETCH(Progressione, progressione);
    QFETCH(QList<int>, tabella);
    const TabellaPuntate t = tabella_puntate(progressione);
    QCOMPARE(QList<int>(t.begin(), t.end()), tabella);
}

// Each increment is that step's value minus the sum of all earlier steps: doubling 1,2,4,8,16,32
// gives 1 every time.
void TestProgressioni::incremento_data() {
    QTest::addColumn<Progressione>("progressione");
    QTest::addColumn<Progressione>("incremento");
    QTest::newRow("doubling") << kProgressioneFinestre << Progressione{1, 1, 1, 1, 1, 1};
    QTest::newRow("editor default") << kProgressioneEditor << Progressione{1, 2, 3, 5, 8, 8};
    QTest::newRow("ends early") << Progressione{1, 2, 4, 0, 0, 0}
                                << Progressione{1, 1, 1, -7, -7, -7};
    // With every step at 32767 the earlier sum grows faster than the step, so increments go 32767,
    // 0, -32767 and keep falling by 32767.
    QTest::newRow("large stakes") << Progressione{32767, 32767, 32767, 32767, 32767, 32767}
                                  << Progressione{32767, 0, -32767, -65534, -98301, -131068};
}

void TestProgressioni::incremento() {
    QFETCH(Progressione, progressione);
    QFETCH(Progressione, incremento);
    QCOMPARE(calcolo_incremento(progressione), incremento);
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestProgressioni)
#include "test_progressioni.moc"
