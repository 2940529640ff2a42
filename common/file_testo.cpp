/*
 * Writes files so that a failure leaves them whole, and reads and writes the one-number settings
 * files. scrivi_atomico writes into a QSaveFile scratch file with pwrite, syncs it, commits the
 * rename and then syncs the folder. scrivi_in_coda rewrites a file's tail in place, keeping up to
 * 64 KiB of the bytes it overwrites so it can put them back on failure. Both report the system's
 * error number through codice, which causa_scrittura maps to a cause. rimuovi_provvisori deletes
 * files whose names match the scratch pattern checked by nome_provvisorio.
 */
#include "file_testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dq {

namespace {

// Always returns false, so callers can return its result directly; either out pointer may be null.
bool fallita(int codice, const QString &testo, QString *errore, int *p_codice) {
    if (p_codice) *p_codice = codice;
    if (errore) *errore = testo;
    return false;
}

// Writes all of `dati` at `posizione`; 0 or the system's error number.
int scrivi_tutto(int fd, const char *dati, qint64 quanti, qint64 posizione) {
    while (quanti > 0) {
        // Each call writes at most 1 GiB; a partial write loops again with the pointer and offset
        // advanced.
        const ssize_t n = ::pwrite(fd, dati, size_t(std::min<qint64>(quanti, qint64(1) << 30)),
                                   off_t(posizione));
        if (n < 0) {
            if (errno == EINTR) continue;
            // A failed call that leaves errno at 0 becomes EIO, so a failure never reads as
            // success.
            return errno ? errno : EIO;
        }
        // A zero-byte write would loop forever, so it counts as an I/O error.
        if (n == 0) return EIO;
        dati += n;
        quanti -= n;
        posizione += n;
    }
    return 0;
}

int sincronizza(int fd) {
    // An interrupted fdatasync is retried; any other failure returns its errno, or EIO if errno is
    // 0.
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) return errno ? errno : EIO;
    }
    return 0;
}

// After a rename the folder's entry has to reach the disk as well. A folder
// that cannot be synced (some file systems refuse) changes nothing: the file
// itself is already there.
void sincronizza_cartella(const QString &cartella) {
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class Descrittore {
public:
    explicit Descrittore(int fd) : fd_(fd) {}
    // Closes the descriptor on every return path of scrivi_in_coda.
    ~Descrittore() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descrittore(const Descrittore &) = delete;
    Descrittore &operator=(const Descrittore &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The most scrivi_in_coda replaces: it keeps those bytes to give them back.
constexpr qint64 kMassimaCodaSostituita = 64 * 1024;

}  // namespace

QString testo_errore(int codice) { return qt_error_string(codice); }

// Only three causes are told apart; any other errno, for example EACCES, is Altra, and 0 is
// Nessuna.
CausaScrittura causa_scrittura(int codice) {
    switch (codice) {
    case 0: return CausaScrittura::Nessuna;
    case ENOSPC: return CausaScrittura::DiscoPieno;
    case EDQUOT: return CausaScrittura::QuotaEsaurita;
    case EFBIG: return CausaScrittura::FileTroppoGrande;
    default: return CausaScrittura::Altra;
    }
}

bool scrivi_atomico(const QString &percorso, const QByteArray &dati, QString *errore, int *codice) {
    if (codice) *codice = 0;
    QSaveFile f(percorso);  // scratch file "<name>.XXXXXX" beside it, renamed over on commit
    // errno is cleared so that a value left by an earlier call is not reported as the reason open
    // failed.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int e = errno;
        return fallita(e, f.errorString(), errore, codice);
    }
    // The bytes go straight to the scratch file: a short write (disk full, size
    // limit) is seen at once with the system's reason, and stops the rename.
    const int fd = f.handle();
    if (const int e = scrivi_tutto(fd, dati.constData(), dati.size(), 0)) {
        // cancelWriting makes the scratch file be discarded, so the target keeps its old contents.
        f.cancelWriting();
        return fallita(e, testo_errore(e), errore, codice);
    }
    if (const int e = sincronizza(fd)) {
        f.cancelWriting();
        return fallita(e, testo_errore(e), errore, codice);
    }
    errno = 0;
    if (!f.commit()) {
        const int e = errno;
        return fallita(e, f.errorString(), errore, codice);
    }
    // The path is made canonical first, so a symlinked path leads to the folder that really holds
    // the file.
    sincronizza_cartella(QFileInfo(QFileInfo(percorso).canonicalFilePath()).absolutePath());
    return true;
}

bool scrivi_in_coda(const QString &percorso, const QByteArray &dati, qint64 posizione, QString *errore,
                    int *codice, qint64 *dimensione) {
    if (codice) *codice = 0;
    const Descrittore file(::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CLOEXEC));
    const int fd = file.fd();
    auto di_sistema = [&](int e) { return fallita(e, testo_errore(e), errore, codice); };
    // Without O_CREAT a missing file fails here with its errno, for example ENOENT; nothing is
    // created.
    if (fd < 0) return di_sistema(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return di_sistema(errno);
    // Only regular files are accepted; a folder or device gets EINVAL.
    if (!S_ISREG(st.st_mode)) return di_sistema(EINVAL);
    const qint64 vecchia = st.st_size;
    // A negative position means append: in a 100-byte file it becomes 100, and nothing is
    // replaced.
    if (posizione < 0) posizione = vecchia;
    // With a 200000-byte file, posizione 100000 leaves a 100000-byte tail, over 65536, so the call
    // gets EINVAL; posizione 150000 leaves 50000 bytes and goes on.
    if (posizione > vecchia || vecchia - posizione > kMassimaCodaSostituita)
        return di_sistema(EINVAL);

    // What is replaced is kept, to be put back if the write fails.
    QByteArray vecchi(vecchia - posizione, Qt::Uninitialized);
    for (qint64 letti = 0; letti < vecchi.size();) {
        const ssize_t n = ::pread(fd, vecchi.data() + letti, size_t(vecchi.size() - letti), off_t(posizione + letti));
        // A read that comes back empty before the tail is full is treated as EIO.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return di_sistema(n < 0 ? errno : EIO);
        letti += n;
    }

    const qint64 nuova = posizione + dati.size();
    int e = scrivi_tutto(fd, dati.constData(), dati.size(), posizione);
    // When the new data ends before the old end, the old bytes past it are cut: 20 bytes at
    // posizione 100 in a 150-byte file leave 120 bytes.
    if (!e && nuova < vecchia && ::ftruncate(fd, off_t(nuova)) != 0) e = errno;
    if (!e) e = sincronizza(fd);
    if (!e) {
        if (dimensione) *dimensione = nuova;
        return true;
    }
    // Back as it was: the old bytes sit where blocks were already given, and
    // cutting a file shorter needs no room.
    if (::ftruncate(fd, off_t(vecchia)) == 0) scrivi_tutto(fd, vecchi.constData(), vecchi.size(), posizione);
    sincronizza(fd);
    // The error reported is the first one; failures during the restore are not reported.
    return di_sistema(e);
}

std::optional<int> leggi_numero(const QString &percorso, bool *illeggibile) {
    if (illeggibile) *illeggibile = false;
    QFile f(percorso);
    // A missing file gives nullopt with illeggibile false. A file that exists but cannot be opened
    // or parsed gives nullopt and sets it.
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        if (illeggibile) *illeggibile = true;
        return std::nullopt;
    }
    // Only the first line is read. After trimming, toInt needs the whole text to be a number, so
    // "12" followed by CR LF gives 12, but "12 34" fails.
    const QByteArray riga = f.readLine(64).trimmed();
    bool ok = false;
    const int v = riga.toInt(&ok);
    if (!ok) {
        if (illeggibile) *illeggibile = true;
        return std::nullopt;
    }
    return v;
}

bool scrivi_numero(const QString &percorso, int valore, QString *errore) {
    // codice is not passed on, so the caller gets only the text of an error.
    return scrivi_atomico(percorso, QByteArray::number(valore) + "\r\n", errore);
}

bool nome_provvisorio(const QString &nome, const QStringList &finali) {
    constexpr qsizetype kLettere = 6;
    // "prg.dat.aBcDeF" passes: there is a dot just before a six-letter suffix, and the +2 asks for
    // at least one character before that dot.
    if (nome.size() < kLettere + 2 || nome[nome.size() - kLettere - 1] != u'.') return false;
    const QString suffisso = nome.right(kLettere);
    bool minuscole = false, maiuscole = false;
    for (QChar c : suffisso) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            minuscole = true;
        else if (u >= u'A' && u <= u'Z')
            maiuscole = true;
        else
            return false;
    }
    // Both letter cases must appear, so in "file.backup" the all-lowercase "backup" is rejected.
    if (!(minuscole && maiuscole)) return false;
    const QString finale = nome.left(nome.size() - kLettere - 1);
    for (const QString &f : finali) {
        // A pattern starting with '*' matches a base name that ends with the rest and is longer
        // than it: "*.dat" takes "prg.dat" but not ".dat". Any other pattern must match exactly.
        if (f.startsWith(u'*')) {
            const QString fine = f.mid(1);
            if (finale.size() > fine.size() && finale.endsWith(fine, Qt::CaseSensitive)) return true;
        } else if (finale == f) {
            return true;
        }
    }
    return false;
}

int rimuovi_provvisori(const QString &cartella, const QStringList &finali) {
    int rimossi = 0;
    const QFileInfoList voci = QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : voci) {
        // Symlinks and entries that are not files are skipped, even when their names match.
        if (info.isSymLink() || !info.isFile()) continue;
        if (!nome_provvisorio(info.fileName(), finali)) continue;
        // A file that cannot be removed is passed over silently; only successful removals are
        // counted.
        if (QFile::remove(info.filePath())) ++rimossi;
    }
    return rimossi;
}

}  // namespace dq
