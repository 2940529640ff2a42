// Whole-file writes, appends that fail cleanly, and the scratch files a crash
// leaves behind.
#include "file_testo.h"

#include <QtTest>

#include "file_prova.h"
#include "limite_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace dq;

namespace {

using prova::scrivi_file;

QByteArray leggi_byte(const QString &percorso) { return prova::leggi_file(percorso); }

// Lists hidden entries and folders too, sorted by name, so a leftover scratch file (its name
// begins with a dot) makes the list differ.
QStringList contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Each slot gets a fresh temporary folder from init, so the folder listings at the end of each
// slot start from nothing.
class TestFileTesto : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString percorso(const QString &nome) const { return dir_->filePath(nome); }

private slots:
    void init() {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and
        // files.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // The reason is the system's, whether the text fails at its first bytes
    // or half-way through a write; the old file stays and no scratch is left.
    void scrittura_interrotta_dice_perche_data() {
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("byte");
        // A 4-byte limit stops a 10-byte text at its first bytes; a 20000-byte limit stops a
        // 100000-byte text part way through.
        QTest::newRow("testo piccolo") << 4 << 10;
        QTest::newRow("testo grande, a metà") << 20000 << 100000;
    }
    void scrittura_interrotta_dice_perche() {
#ifdef Q_OS_LINUX
        QFETCH(int, limite);
        QFETCH(int, byte);
        scrivi_file(percorso("a.dat"), "vecchio\r\n");
        QString errore;
        int codice = -1;
        bool scritto;
        {
            // The limit is scoped to this block, so the reads and listings below run without it.
            prova::LimiteFile limite_file{rlim_t(limite)};
            QVERIFY(limite_file.attivo());
            scritto = scrivi_atomico(percorso("a.dat"), QByteArray(byte, 'x'), &errore, &codice);
        }
        QVERIFY(!scritto);
        QCOMPARE(errore, QStringLiteral("File troppo grande"));
        // The errno code comes back alongside the Italian text and maps to its own cause.
        QCOMPARE(codice, EFBIG);
        QCOMPARE(causa_scrittura(codice), CausaScrittura::FileTroppoGrande);
        QCOMPARE(leggi_byte(percorso("a.dat")), QByteArray("vecchio\r\n"));
        // Only a.dat is left: the failed write leaves no scratch file behind.
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.dat"});
#else
        QSKIP("needs a file size limit");
#endif
    }

    void scrittura_riuscita_e_cartella_mancante() {
        QString errore;
        int codice = -1;
        QVERIFY(scrivi_atomico(percorso("a.dat"), "nuovo", &errore, &codice));
        // A successful write reports code 0.
        QCOMPARE(codice, 0);
        QCOMPARE(leggi_byte(percorso("a.dat")), QByteArray("nuovo"));
        QVERIFY(!scrivi_atomico(percorso("manca/a.dat"), "x", &errore, &codice));
        // A missing parent folder must fail with the system's reason rather than an unknown-error
        // text, and must create nothing.
        QVERIFY2(!errore.isEmpty() && !errore.contains("Unknown"), qPrintable(errore));
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.dat"});
    }

    // The replacement keeps the old file's rights, and a link keeps leading to
    // the file that got the new text.
    void sostituzione_tiene_diritti_e_collegamento() {
        scrivi_file(percorso("vero.dat"), "vecchio");
        QVERIFY(QFile::setPermissions(percorso("vero.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(percorso("vero.dat"), percorso("link.dat")));
        // Writing through the link must replace the target, not the link: link.dat stays a symlink
        // and vero.dat gets the new text.
        QVERIFY(scrivi_atomico(percorso("link.dat"), "nuovo"));
        QVERIFY(QFileInfo(percorso("link.dat")).isSymLink());
        QCOMPARE(leggi_byte(percorso("vero.dat")), QByteArray("nuovo"));
        // The mask keeps only the user, group and other bits, dropping the owner bits Qt reports
        // separately; owner read/write were set, so the user bits must match.
        QCOMPARE(QFile::permissions(percorso("vero.dat")) & 0x0FFF,
                 QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        QCOMPARE(contenuto(dir_->path()), (QStringList{"link.dat", "vero.dat"}));
    }

    // The reasons a message appends, in Italian for the common ones.
    void causa_data() {
        QTest::addColumn<int>("codice");
        QTest::addColumn<CausaScrittura>("causa");
        QTest::addColumn<QString>("testo");
        // Code 0 has no message to compare; only its cause is checked.
        QTest::newRow("nessuno") << 0 << CausaScrittura::Nessuna << QString();
        QTest::newRow("disco pieno") << ENOSPC << CausaScrittura::DiscoPieno << "Spazio esaurito sul disco";
        QTest::newRow("quota") << EDQUOT << CausaScrittura::QuotaEsaurita << "Quota del disco esaurita";
        QTest::newRow("file troppo grande") << EFBIG << CausaScrittura::FileTroppoGrande << "File troppo grande";
        // Of the codes listed, only disk full, quota and too large have causes of their own; the
        // rest map to Altra, each with its own message.
        QTest::newRow("sola lettura") << EROFS << CausaScrittura::Altra << "Disco in sola lettura";
        QTest::newRow("accesso") << EACCES << CausaScrittura::Altra << "Permesso negato";
        QTest::newRow("operazione") << EPERM << CausaScrittura::Altra << "Permesso negato";
        QTest::newRow("nome lungo") << ENAMETOOLONG << CausaScrittura::Altra << "Nome del file troppo lungo";
        QTest::newRow("non trovato") << ENOENT << CausaScrittura::Altra << "File o cartella non trovati";
        QTest::newRow("ingresso/uscita") << EIO << CausaScrittura::Altra << "Errore di lettura o scrittura sul disco";
    }
    void causa() {
        QFETCH(int, codice);
        QFETCH(CausaScrittura, causa);
        QFETCH(QString, testo);
        QCOMPARE(causa_scrittura(codice), causa);
        // An empty expected text skips the message check, as for code 0.
        if (!testo.isEmpty()) QCOMPARE(testo_errore(codice), testo);
    }

    // Why a read or a removal failed, in the same words.
    void motivi_di_lettura_e_rimozione() {
        QCOMPARE(motivo_lettura(percorso("manca.dat")), QStringLiteral("File o cartella non trovati"));
        QCOMPARE(motivo_lettura(dir_->path()), QString::fromUtf8("È una cartella"));
        scrivi_file(percorso("a.dat"), "x");
        QVERIFY(rimuovi_file(percorso("a.dat")));
        QVERIFY(rimuovi_file(percorso("a.dat")));  // gone already
        QVERIFY(QDir(dir_->path()).mkdir("sotto"));
        QString motivo;
        // A folder is not removed, and the reason is filled in.
        QVERIFY(!rimuovi_file(percorso("sotto"), &motivo));
        QVERIFY2(!motivo.isEmpty(), qPrintable(motivo));
    }

    // Any name the folder takes is written and rewritten (the scratch file's
    // name does not grow with it); one byte more is refused before anything
    // is written, with a message that names no file.
    void nome_al_limite_del_disco() {
        const int massimo = massimo_nome_file(dir_->path());
        QVERIFY(massimo >= 14);
        // The name plus the 4-character ".prm" is exactly the folder's limit.
        const QString lungo(massimo - 4, u'A');
        QVERIFY(nome_entra(dir_->path(), lungo, ".prm"));
        QString errore;
        QVERIFY2(scrivi_atomico(percorso(lungo + ".prm"), "uno\r\n", &errore), qPrintable(errore));
        QVERIFY2(scrivi_atomico(percorso(lungo + ".prm"), "due\r\n", &errore), qPrintable(errore));
        QCOMPARE(leggi_byte(percorso(lungo + ".prm")), QByteArray("due\r\n"));
        QVERIFY(!nome_entra(dir_->path(), lungo + "A", ".prm", &errore));
        // The message counts the room left before the extension: on a folder whose limit is 255,
        // it would say 251.
        QCOMPARE(errore, QString::fromUtf8("Il nome è troppo lungo: il disco accetta al massimo %1 caratteri.")
                             .arg(massimo - 4));
        // The refused name left no file behind.
        QCOMPARE(contenuto(dir_->path()), QStringList{lungo + ".prm"});
    }

    // An append that runs out of room after some of its bytes leaves the file
    // exactly as it was; so does one that replaces the file's last bytes.
    void coda_interrotta_file_identico_data() {
        QTest::addColumn<QByteArray>("prima");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("spazio");
        const QByteArray file = "\"abc\",\"\",\"\",\"\"\r\n1,5\r\n";
        // Position -1 appends at the end; the 13-byte text "13,36\r\n2,17\r\n" overflows each
        // limit after 3, 4 or no bytes have gone in.
        QTest::newRow("in coda, 3 byte di spazio") << file << -1 << 3;
        QTest::newRow("in coda, 4 byte di spazio") << file << -1 << 4;
        QTest::newRow("in coda, nessuno spazio") << file << -1 << 0;
        // Writing from the old end over the 5 trailing bytes needs 13 bytes from file.size(), but
        // the limit is file.size() + 8, so the failure comes after the blank lines were already
        // overwritten.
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
            // The limit is the starting size plus the row's spare room.
            prova::LimiteFile limite{rlim_t(prima.size() + spazio)};
            QVERIFY(limite.attivo());
            scritto = scrivi_in_coda(percorso("a.prm"), "13,36\r\n2,17\r\n", posizione, &errore, &codice);
        }
        QVERIFY(!scritto);
        // Even the bytes written before the failure are gone: the file equals its starting
        // content.
        QCOMPARE(leggi_byte(percorso("a.prm")), prima);
        QCOMPARE(errore, QStringLiteral("File troppo grande"));
        QCOMPARE(codice, EFBIG);
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
#else
        QSKIP("needs a file size limit");
#endif
    }

    void coda_riuscita() {
        scrivi_file(percorso("a.prm"), "ab\r\n");
        qint64 dimensione = 0;
        QVERIFY(scrivi_in_coda(percorso("a.prm"), "cd\r\n", -1, nullptr, nullptr, &dimensione));
        QCOMPARE(leggi_byte(percorso("a.prm")), QByteArray("ab\r\ncd\r\n"));
        // The new size is reported: 4 old bytes plus 4 appended.
        QCOMPARE(dimensione, 8);
        // From byte 4 on: what followed is replaced and cut off.
        QVERIFY(scrivi_in_coda(percorso("a.prm"), "e\r\n", 4, nullptr, nullptr, &dimensione));
        QCOMPARE(leggi_byte(percorso("a.prm")), QByteArray("ab\r\ne\r\n"));
        // The 4 bytes "ab\r\n" kept plus the 3 new ones make 7.
        QCOMPARE(dimensione, 7);
        // Never creates a file.
        QString errore;
        QVERIFY(!scrivi_in_coda(percorso("manca.prm"), "x", -1, &errore));
        QCOMPARE(errore, QStringLiteral("File o cartella non trovati"));
        QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
    }

    void nome_provvisorio_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("provvisorio");
        // These rows accept only a dot, ".dq-provvisorio-" and exactly eight ASCII letters or
        // digits; fewer or more, a hyphen, an accented letter, a prefix, a missing dot or the
        // "name.prm.provvisorio-" form are all refused.
        QTest::newRow("provvisorio") << ".dq-provvisorio-aB3DeF90" << true;
        QTest::newRow("sette lettere") << ".dq-provvisorio-aB3DeF9" << false;
        QTest::newRow("nove lettere") << ".dq-provvisorio-aB3DeF901" << false;
        QTest::newRow("segno") << ".dq-provvisorio-aB3-eF90" << false;
        QTest::newRow("lettera accentata") << QString::fromUtf8(".dq-provvisorio-aB3èeF90") << false;
        QTest::newRow("un nome davanti") << "Roma.dq-provvisorio-aB3DeF90" << false;
        QTest::newRow("non nascosto") << "dq-provvisorio-aB3DeF90" << false;
        QTest::newRow("vecchia forma") << "Roma1.prm.provvisorio-aB3DeF" << false;
        QTest::newRow("file dell'utente") << "Venezia.prm.provvisorio-giugno" << false;
    }
    void nome_provvisorio() {
        QFETCH(QString, nome);
        QFETCH(bool, provvisorio);
        QCOMPARE(dq::nome_provvisorio(nome), provvisorio);
    }

    // Only old scratch files go: not a user's file, not a folder, not one
    // just made, not one whose write holds its lock.
    void rimuove_solo_i_provvisori() {
        // Only the two aged, unlocked scratch names hGtRwQ12 and UiOpAs34 qualify; occupato also
        // matches the pattern but is locked, and nuovo000 matches but is new.
        for (const char *nome : {"a.prm", ".dq-provvisorio-hGtRwQ12", ".dq-provvisorio-UiOpAs34", "a.prm.provvisorio-hGtRwQ",
                                 "Venezia.prm.provvisorio-giugno", ".dq-provvisorio-occupato", ".dq-provvisorio-nuovo000"}) {
            scrivi_file(percorso(nome), "x");
            // Every file except nuovo000 is aged, so that one counts as just made.
            if (QByteArray(nome) != ".dq-provvisorio-nuovo000") prova::invecchia(percorso(nome), 120);
        }
        QVERIFY(QDir(dir_->path()).mkdir(".dq-provvisorio-KjHgFd56"));
        const int fd = ::open(QFile::encodeName(percorso(".dq-provvisorio-occupato")).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // The exclusive lock held here makes occupato count as a file whose write is still under
        // way.
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QCOMPARE(rimuovi_provvisori(dir_->path()), 2);
        ::close(fd);
        QCOMPARE(contenuto(dir_->path()),
                 (QStringList{".dq-provvisorio-KjHgFd56", ".dq-provvisorio-nuovo000", ".dq-provvisorio-occupato",
                              "Venezia.prm.provvisorio-giugno", "a.prm", "a.prm.provvisorio-hGtRwQ"}));
        QCOMPARE(rimuovi_provvisori(dir_->path()), 1);  // the lock gone, the file goes
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestFileTesto)
#include "test_file_testo.moc"
