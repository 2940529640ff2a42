// Whole-file writes, appends that fail cleanly, and the scratch files a crash
// leaves behind.
#include "file_testo.h"

#include <QtTest>

#include "file_prova.h"
#include "limite_file.h"

#include <cerrno>

using namespace dq;

namespace {

using prova::scrivi_file;

QByteArray leggi_byte(const QString &percorso) { return prova::leggi_file(percorso); }

// Lists every entry, hidden ones included, sorted by name, so a scratch file or folder left next
// to the real files makes the comparisons below fail.
QStringList contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestFileTesto : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString percorso(const QString &nome) const { return dir_->filePath(nome); }

private slots:
    // Each test gets a new empty folder, so files from one test never reach the next.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // The reason is the system's, whether the text fails at its first bytes
    // or half-way through a write; the old file stays and no scratch is left.
    void scrittura_interrotta_dice_perche_data() {
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("byte");
        // A 4-byte limit with 10 bytes of text fails at the first bytes; a 20000-byte limit with
        // 100000 bytes fails half-way through the write.
        QTest::newRow("testo piccolo") << 4 << 10;
        QTest::newRow("testo grande, a metà") << 20000 << 100000;
    }
    void scrittura_interrotta_dice_perche() {
#ifdef Q_OS_LINUX
        QFETCH(int, limite);
        QFETCH(int, byte);
        // The old text is written before the limit exists, so only the replacement meets it.
        scrivi_file(percorso("a.dat"), "vecchio\r\n");
        QString errore;
        int codice = -1;
        bool scritto;
        {
            // The limit object lives only inside this block, so the checks after it run outside
            // the block.
            prova::LimiteFile limite_file{rlim_t(limite)};
            QVERIFY(limite_file.attivo());
            scritto = scrivi_atomico(percorso("a.dat"), QByteArray(byte, 'x'), &errore, &codice);
        }
        QVERIFY(!scritto);
        // The error text is the system's own wording for EFBIG, and the code is the raw errno
        // value.
        QCOMPARE(errore, QStringLiteral("File too large"));
        QCOMPARE(codice, EFBIG);
        QCOMPARE(causa_scrittura(codice), CausaScrittura::FileTroppoGrande);
        QCOMPARE(leggi_byte(percorso("a.dat")), QByteArray("vecchio\r\n"));
        // Only the original file remains: the write left no scratch file beside it.
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.dat"});
#else
        QSKIP("needs a file size limit");
#endif
    }

    void scrittura_riuscita_e_cartella_mancante() {
        QString errore;
        int codice = -1;
        // On success the code is set to 0.
        QVERIFY(scrivi_atomico(percorso("a.dat"), "nuovo", &errore, &codice));
        QCOMPARE(codice, 0);
        QCOMPARE(leggi_byte(percorso("a.dat")), QByteArray("nuovo"));
        // A missing folder makes the write fail with a real system reason, not an "Unknown" text,
        // and the folder is not created.
        QVERIFY(!scrivi_atomico(percorso("manca/a.dat"), "x", &errore, &codice));
        QVERIFY2(!errore.isEmpty() && !errore.contains("Unknown"), qPrintable(errore));
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.dat"});
    }

    // The replacement keeps the old file's rights, and a link keeps leading to
    // the file that got the new text.
    void sostituzione_tiene_diritti_e_collegamento() {
        scrivi_file(percorso("vero.dat"), "vecchio");
        // Owner read and write plus group read; the replacement must keep exactly these.
        QVERIFY(QFile::setPermissions(percorso("vero.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(percorso("vero.dat"), percorso("link.dat")));
        QVERIFY(scrivi_atomico(percorso("link.dat"), "nuovo"));
        QVERIFY(QFileInfo(percorso("link.dat")).isSymLink());
        QCOMPARE(leggi_byte(percorso("vero.dat")), QByteArray("nuovo"));
        // The 0x0FFF mask keeps the user, group and other bits and drops the Owner bits; for the
        // file's own user, ReadOwner and WriteOwner show up as ReadUser and WriteUser.
        QCOMPARE(QFile::permissions(percorso("vero.dat")) & 0x0FFF,
                 QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        // The link is still a link and no scratch file is left.
        QCOMPARE(contenuto(dir_->path()), (QStringList{"link.dat", "vero.dat"}));
    }

    void causa_data() {
        QTest::addColumn<int>("codice");
        QTest::addColumn<CausaScrittura>("causa");
        QTest::addColumn<QString>("testo");
        // Code 0 has no text to compare, so the check on testo_errore is skipped for it.
        QTest::newRow("nessuno") << 0 << CausaScrittura::Nessuna << QString();
        QTest::newRow("disco pieno") << ENOSPC << CausaScrittura::DiscoPieno << "No space left on device";
        QTest::newRow("quota") << EDQUOT << CausaScrittura::QuotaEsaurita << "Disk quota exceeded";
        QTest::newRow("file troppo grande") << EFBIG << CausaScrittura::FileTroppoGrande << "File too large";
        QTest::newRow("accesso") << EACCES << CausaScrittura::Altra << "Permission denied";
    }
    void causa() {
        QFETCH(int, codice);
        QFETCH(CausaScrittura, causa);
        QFETCH(QString, testo);
        QCOMPARE(causa_scrittura(codice), causa);
        if (!testo.isEmpty()) QCOMPARE(testo_errore(codice), testo);
    }

    // An append that runs out of room after some of its bytes leaves the file
    // exactly as it was; so does one that replaces the file's last bytes.
    void coda_interrotta_file_identico_data() {
        QTest::addColumn<QByteArray>("prima");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("spazio");
        const QByteArray file = "\"abc\",\"\",\"\",\"\"\r\n1,5\r\n";
        // Position -1 appends after the last byte.
        QTest::newRow("in coda, 3 byte di spazio") << file << -1 << 3;
        QTest::newRow("in coda, 4 byte di spazio") << file << -1 << 4;
        QTest::newRow("in coda, nessuno spazio") << file << -1 << 0;
        // Writing starts at the end of the original rows and replaces the 5-byte blank tail "\r\n
        // \r\n". The 13 new bytes would reach the original size plus 8, past the limit of the
        // original size plus 3, and the blank tail must come back intact.
        QTest::newRow("sopra righe vuote, 3 byte oltre") << file + "\r\n \r\n" << int(file.size()) << 3;
    }
    void coda_interrotta_file_identico() {
#ifdef Q_OS_LINUX
        QFETCH(QByteArray, prima);
        QFETCH(int, posizione);
        QFETCH(int, spazio);
        scrivi_file(percorso("a.prm"), prima);
        QString errore;
        int codice = -1;
        bool scritto;
        {
            // The limit is the file's size plus the given room. The 13 bytes of
            // "13,36\r\n2,17\r\n" never fit, so the append fails after 0, 3 or 4 of them.
            prova::LimiteFile limite{rlim_t(prima.size() + spazio)};
            QVERIFY(limite.attivo());
            scritto = scrivi_in_coda(percorso("a.prm"), "13,36\r\n2,17\r\n", posizione, &errore, &codice);
        }
        QVERIFY(!scritto);
        // After the failure the file is byte for byte what it was, whatever part of the text got
        // in.
        QCOMPARE(leggi_byte(percorso("a.prm")), prima);
        QCOMPARE(errore, QStringLiteral("File too large"));
        QCOMPARE(codice, EFBIG);
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
#else
        QSKIP("needs a file size limit");
#endif
    }

    void coda_riuscita() {
        scrivi_file(percorso("a.prm"), "ab\r\n");
        qint64 dimensione = 0;
        // The last argument receives the new size: 4 old bytes plus 4 new ones gives 8.
        QVERIFY(scrivi_in_coda(percorso("a.prm"), "cd\r\n", -1, nullptr, nullptr, &dimensione));
        QCOMPARE(leggi_byte(percorso("a.prm")), QByteArray("ab\r\ncd\r\n"));
        QCOMPARE(dimensione, 8);
        // From byte 4 on: what followed is replaced and cut off.
        QVERIFY(scrivi_in_coda(percorso("a.prm"), "e\r\n", 4, nullptr, nullptr, &dimensione));
        QCOMPARE(leggi_byte(percorso("a.prm")), QByteArray("ab\r\ne\r\n"));
        QCOMPARE(dimensione, 7);
        // Never creates a file.
        QString errore;
        // A missing file is an error ("No such file or directory"), and no file is created.
        QVERIFY(!scrivi_in_coda(percorso("manca.prm"), "x", -1, &errore));
        QCOMPARE(errore, QStringLiteral("No such file or directory"));
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
    }

    void nome_provvisorio_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("provvisorio");
        // A scratch name is a name matching one of the patterns, then ".provvisorio-", then
        // exactly six letters or digits. Five or seven characters, a '-' among them, a missing
        // marker or a bare ".prm" are rejected.
        QTest::newRow("permanenza") << "Roma1.prm.provvisorio-aB3DeF" << true;
        QTest::newRow("archivio righe") << "tmpprm.arc.provvisorio-QwErTy" << true;
        QTest::newRow("impostazione") << "sest.dat.provvisorio-xyz012" << true;
        QTest::newRow("la permanenza stessa") << "Roma1.prm" << false;
        QTest::newRow("cinque lettere") << "Roma1.prm.provvisorio-aBcDe" << false;
        QTest::newRow("sette lettere") << "Roma1.prm.provvisorio-aBcDeFg" << false;
        QTest::newRow("segno") << "Roma1.prm.provvisorio-aB-DeF" << false;
        QTest::newRow("sei lettere senza il segno") << "Roma1.prm.aBcDeF" << false;
        QTest::newRow("copia dell'utente") << "Roma1.prm.backup" << false;
        QTest::newRow("solo estensione") << ".prm.provvisorio-aBcDeF" << false;
        QTest::newRow("altro file") << "note.txt.provvisorio-aBcDeF" << false;
        QTest::newRow("altro archivio") << "tmpprm2.arc.provvisorio-aBcDeF" << false;
        // The match on the final name is case-sensitive: ".PRM" does not match "*.prm".
        QTest::newRow("maiuscole nel nome finale") << "Roma1.PRM.provvisorio-aBcDeF" << false;
    }
    void nome_provvisorio() {
        QFETCH(QString, nome);
        QFETCH(bool, provvisorio);
        // "*.prm" is a wildcard; the other two patterns are whole file names.
        QCOMPARE(dq::nome_provvisorio(nome, {"*.prm", "tmpprm.arc", "sest.dat"}), provvisorio);
    }

    void rimuove_solo_i_provvisori() {
        for (const char *nome : {"a.prm", "a.prm.provvisorio-hGtRwQ", "tmpprm.arc.provvisorio-UiOpAs",
                                 "a.prm.backup", "a.prm.hGtRwQ", "b.txt"})
            scrivi_file(percorso(nome), "x");
        // A folder with a scratch-like name is kept, since only files are removed.
        QVERIFY(QDir(dir_->path()).mkdir("c.prm.provvisorio-KjHgFd"));  // a folder is not a scratch file
        // The return value counts the removed files: here the two scratch files, and not the
        // backup, the name without the marker or the unrelated text file.
        QCOMPARE(rimuovi_provvisori(dir_->path(), {"*.prm", "tmpprm.arc"}), 2);
        QCOMPARE(contenuto(dir_->path()),
                 (QStringList{"a.prm", "a.prm.backup", "a.prm.hGtRwQ", "b.txt", "c.prm.provvisorio-KjHgFd"}));
    }
};

// No QApplication object is built; these tests use only files and folders.
QTEST_APPLESS_MAIN(TestFileTesto)
#include "test_file_testo.moc"
