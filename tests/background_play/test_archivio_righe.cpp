// The row archive: records, rebuilds, appends, pages and safe rewrites.
#include "archivio_righe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"
#include "limite_file.h"

using namespace dq;
#ifdef Q_OS_LINUX
using dq::prova::LimiteFile;
#endif

namespace {

// Numbers the spins 1, 2, 3… in list order, as a stored permanence would be.
std::vector<RigaBoule> permanenza(const std::vector<int> &numeri) {
    std::vector<RigaBoule> v;
    for (int n : numeri) v.push_back({int(v.size()) + 1, n});
    return v;
}

std::vector<RigaBoule> permanenza_lunga(int quanti) {
    std::vector<int> numeri;
    // A repeatable spread of values in 0..36. For example i = 0 gives 0, i = 1 gives 7, and i = 37
    // gives (259 + 1) % 37 = 1.
    for (int i = 0; i < quanti; ++i) numeri.push_back((i * 7 + i / 37) % 37);
    return permanenza(numeri);
}

}  // namespace

class TestArchivioRighe : public QObject {
    Q_OBJECT
private slots:
    void quattroSpin_fileEsatto_data();
    void quattroSpin_fileEsatto();
    void zeroPrimoSpin_record();
    void nuovaPermanenza_fileVuotoPoiUnaRiga();
    void ricostruzione_sostituisceIlVecchioContenuto();
    void ricostruzione_numeraPerPosizione();
    void pagina_data();
    void pagina();
    void riscritturaFallita_lasciaIlVecchioFile();
    void aggiuntaFallita_riallineaAllaSuccessiva();
    void lettura_rigaDanneggiata();
};

// The two ways of building the archive must give byte-for-byte the same file.
void TestArchivioRighe::quattroSpin_fileEsatto_data() {
    QTest::addColumn<bool>("spinPerSpin");
    QTest::newRow("rebuilt from the permanence") << false;
    QTest::newRow("entered one by one") << true;
}

// Both paths are compared with the stored fixture, then read back from disk to check that the
// parsed rows equal those in memory.
void TestArchivioRighe::quattroSpin_fileEsatto() {
    QFETCH(bool, spinPerSpin);
    QTemporaryDir dir;
    ArchivioRighe arc(dir.filePath("tmpprm.arc"));
    AnalisiGruppi a;
    const std::vector<int> spin = {32, 15, 0, 32};
    if (spinPerSpin) {
        // azzera empties the file first so that the appends start from row 1.
        QVERIFY(arc.azzera());
        for (int n : spin) QVERIFY(arc.aggiungi_boule(a, n));
    } else {
        QVERIFY(arc.ricostruisci(a, permanenza(spin)));
    }
    const QByteArray atteso = prova::leggi_file(QStringLiteral(DQ_FIXTURES "/quattro_boule.arc"));
    QCOMPARE(prova::leggi_file(arc.percorso()), atteso);
    QCOMPARE(arc.conteggio(), 4);
    QCOMPARE(a.ultima_boule(), 32);
    // The fourth spin, 32, comes after the zero, so the DX sector closes a delay of 1.
    QCOMPARE(arc.righe()[3].testo_cella(kSettoreDX), QStringLiteral("1"));

    const auto letto = leggi_archivio_righe(arc.percorso());
    QVERIFY(letto);
    QVERIFY(*letto == arc.righe());
}

// One record is the unquoted progressive followed by 25 quoted cells and CRLF. For a first-spin
// zero only the zero cell and two later cells hold "0".
void TestArchivioRighe::zeroPrimoSpin_record() {
    AnalisiGruppi a;
    QCOMPARE(testo_riga_archivio(a.analizza2(0, 1)),
             QByteArray("1,\"\",\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                        "\"\",\"\",\"0\",\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
}

// A leftover file is truncated rather than removed: it still exists, is empty, and page 1 has no
// rows.
void TestArchivioRighe::nuovaPermanenza_fileVuotoPoiUnaRiga() {
    QTemporaryDir dir;
    const QString p = dir.filePath("tmpprm.arc");
    prova::scrivi_file(p, "1,\"stale\"\r\n");
    ArchivioRighe arc(p);
    AnalisiGruppi a;
    QVERIFY(arc.azzera());
    QVERIFY(QFile::exists(p));
    QCOMPARE(prova::leggi_file(p), QByteArray());
    QVERIFY(arc.pagina(1).empty());

    QVERIFY(arc.aggiungi_boule(a, 17));
    const QByteArray riga = prova::leggi_file(p);
    // 17 is black, so it lands in the third cell, and only one line is written.
    QVERIFY(riga.startsWith("1,\"\",\"\",\"17\","));
    QCOMPARE(riga.count('\n'), 1);
}

// The file starts with 400 rows (the fixture 100 times), so a rebuild of 250 must replace the
// file, not overwrite just its start.
void TestArchivioRighe::ricostruzione_sostituisceIlVecchioContenuto() {
    QTemporaryDir dir;
    const QString p = dir.filePath("tmpprm.arc");
    prova::scrivi_file(p, prova::leggi_file(QStringLiteral(DQ_FIXTURES "/quattro_boule.arc")).repeated(100));
    ArchivioRighe arc(p);
    AnalisiGruppi a;
    QVERIFY(arc.ricostruisci(a, permanenza_lunga(250)));
    const auto letto = leggi_archivio_righe(p);
    QVERIFY(letto);
    QCOMPARE(int(letto->size()), 250);
    for (int i = 0; i < 250; ++i) QCOMPARE((*letto)[i].progressivo, i + 1);
    QVERIFY(*letto == arc.righe());
    QCOMPARE(a.spin_analizzati(), 250);

    // A following spin continues from the rebuilt state.
    AnalisiGruppi dritto;
    for (const RigaBoule &b : permanenza_lunga(250)) dritto.analizza2(b.numero, b.progressivo);
    // The next append must carry on from the rebuilt state exactly as a straight spin-by-spin
    // analysis would.
    QVERIFY(arc.aggiungi_boule(a, 4));
    QCOMPARE(arc.righe().back(), dritto.analizza2(4, 251));
    QCOMPARE(int(leggi_archivio_righe(p)->size()), 251);
}

// Rows are numbered by their position: the stored progressives 1, 3 and 9 become 1, 2 and 3.
void TestArchivioRighe::ricostruzione_numeraPerPosizione() {
    QTemporaryDir dir;
    ArchivioRighe arc(dir.filePath("tmpprm.arc"));
    AnalisiGruppi a;
    // Stored numbers with a gap still give rows 1, 2, 3: pages rely on it.
    QVERIFY(arc.ricostruisci(a, {{1, 5}, {3, 6}, {9, 7}}));
    QCOMPARE(arc.righe()[1].progressivo, 2);
    QCOMPARE(arc.righe()[2].progressivo, 3);
    QCOMPARE(arc.pagina(3).size(), std::size_t(1));
}

void TestArchivioRighe::pagina_data() {
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("daAttesa");  // first progressive shown, 0 for none
    QTest::addColumn<int>("quante");
    QTest::newRow("25 from 1") << 25 << 1 << 1 << 10;
    QTest::newRow("25 from 16") << 25 << 16 << 16 << 10;
    QTest::newRow("25 from 20") << 25 << 20 << 20 << 6;
    QTest::newRow("25 from 25") << 25 << 25 << 25 << 1;
    QTest::newRow("3 from 1") << 3 << 1 << 1 << 3;
    QTest::newRow("past the end") << 25 << 26 << 0 << 0;
    QTest::newRow("before the start") << 25 << 0 << 0 << 0;
    QTest::newRow("empty archive") << 0 << 1 << 0 << 0;
}

// Each row of the page must be the archive row at index progressivo - 1.
void TestArchivioRighe::pagina() {
    QFETCH(int, righe);
    QFETCH(int, primo);
    QFETCH(int, daAttesa);
    QFETCH(int, quante);
    QTemporaryDir dir;
    ArchivioRighe arc(dir.filePath("tmpprm.arc"));
    AnalisiGruppi a;
    QVERIFY(arc.ricostruisci(a, permanenza_lunga(righe)));
    const auto pag = arc.pagina(primo);
    QCOMPARE(int(pag.size()), quante);
    for (int i = 0; i < quante; ++i) {
        QCOMPARE(pag[i].progressivo, daAttesa + i);
        QCOMPARE(pag[i], arc.righe()[daAttesa + i - 1]);
    }
}

// Linux only: LimiteFile lowers the process's RLIMIT_FSIZE so that writes beyond the cap fail.
void TestArchivioRighe::riscritturaFallita_lasciaIlVecchioFile() {
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString p = dir.filePath("tmpprm.arc");
    ArchivioRighe arc(p);
    AnalisiGruppi a;
    QVERIFY(arc.ricostruisci(a, permanenza({32, 15, 0, 32})));
    const QByteArray vecchio = prova::leggi_file(p);

    QString errore;
    bool ok = true;
    {
        LimiteFile limite(1000);
        if (!limite.attivo()) QSKIP("cannot cap the file size here");
        // 200 rows are far beyond the 1000-byte cap, so the rewrite must fail partway.
        ok = arc.ricostruisci(a, permanenza_lunga(200));  // ~19 KB
    }
    QVERIFY(!ok);
    QCOMPARE(prova::leggi_file(p), vecchio);
    // Only the archive is left in the folder: a failed rewrite leaves no other file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"tmpprm.arc"});
    QCOMPARE(arc.conteggio(), 200);  // the rows in memory are whole all the same
    QVERIFY(!arc.file_allineato());

    // The same rebuild without the cap must bring the file back in line with memory.
    QVERIFY(arc.ricostruisci(a, permanenza_lunga(200), &errore));
    QVERIFY(arc.file_allineato());
    QVERIFY(*leggi_archivio_righe(p) == arc.righe());
#else
    QSKIP("needs RLIMIT_FSIZE");
#endif
}

// The cap is the file's current size, so the first appended byte already fails.
void TestArchivioRighe::aggiuntaFallita_riallineaAllaSuccessiva() {
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString p = dir.filePath("tmpprm.arc");
    ArchivioRighe arc(p);
    AnalisiGruppi a;
    QVERIFY(arc.ricostruisci(a, permanenza({32, 15, 0, 32})));
    QString errore;
    bool ok = true;
    {
        LimiteFile limite(rlim_t(QFileInfo(p).size()));
        if (!limite.attivo()) QSKIP("cannot cap the file size here");
        ok = arc.aggiungi_boule(a, 7, &errore);
    }
    QVERIFY(!ok);
    QVERIFY2(errore.contains("tmpprm.arc"), qPrintable(errore));
    // The row stays in memory, which is why the count is 5 although the file did not grow.
    QCOMPARE(arc.conteggio(), 5);

    // The next successful append must also write the row that failed, so the file holds all 6
    // rows.
    QVERIFY(arc.aggiungi_boule(a, 8));
    const auto letto = leggi_archivio_righe(p);
    QVERIFY(letto);
    QCOMPARE(int(letto->size()), 6);
    QVERIFY(*letto == arc.righe());
#else
    QSKIP("needs RLIMIT_FSIZE");
#endif
}

// The zero cell of row 3 is changed to a non-number, so reading must fail and name that row.
void TestArchivioRighe::lettura_rigaDanneggiata() {
    QTemporaryDir dir;
    const QString p = dir.filePath("tmpprm.arc");
    QByteArray dati = prova::leggi_file(QStringLiteral(DQ_FIXTURES "/quattro_boule.arc"));
    dati.replace("3,\"\",\"0\"", "3,\"\",\"x\"");
    prova::scrivi_file(p, dati);
    QString errore;
    QVERIFY(!leggi_archivio_righe(p, &errore));
    QVERIFY2(errore.contains("riga 3"), qPrintable(errore));
    // A missing file also fails and leaves a message.
    QVERIFY(!leggi_archivio_righe(dir.filePath("assente.arc"), &errore));
    QVERIFY(!errore.isEmpty());
}

QTEST_GUILESS_MAIN(TestArchivioRighe)
#include "test_archivio_righe.moc"
