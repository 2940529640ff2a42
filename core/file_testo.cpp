#include "file_testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <random>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dq {

namespace {

bool fallita(int codice, const QString &testo, QString *errore, int *p_codice) {
    if (p_codice) *p_codice = codice;
    if (errore) *errore = testo;
    return false;
}

// Writes all of `dati` at `posizione`; 0 or the system's error number.
int scrivi_tutto(int fd, const char *dati, qint64 quanti, qint64 posizione) {
    while (quanti > 0) {
        const ssize_t n = ::pwrite(fd, dati, size_t(std::min<qint64>(quanti, qint64(1) << 30)),
                                   off_t(posizione));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno ? errno : EIO;
        }
        if (n == 0) return EIO;
        dati += n;
        quanti -= n;
        posizione += n;
    }
    return 0;
}

int sincronizza(int fd) {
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
    ~Descrittore() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descrittore(const Descrittore &) = delete;
    Descrittore &operator=(const Descrittore &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

constexpr char kPrefissoProvvisorio[] = ".dq-provvisorio-";
constexpr int kLettereProvvisorio = 8;

// Creates, beside `finale`, a new scratch file ".dq-provvisorio-" and eight
// letters or digits, with the rights a new file gets, and locks it for the
// time of the write (rimuovi_provvisori leaves a locked one alone); its
// descriptor (-1 with errno set on failure).
int crea_provvisorio(const QString &finale, QString *nome) {
    static const char kLettere[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generatore{std::random_device{}()};
    std::uniform_int_distribution<int> lettera(0, int(sizeof kLettere) - 2);
    const QString cartella = QFileInfo(finale).path() + u'/';
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        QString candidato = cartella + QLatin1String(kPrefissoProvvisorio);
        for (int i = 0; i < kLettereProvvisorio; ++i) candidato += QLatin1Char(kLettere[lettera(generatore)]);
        const int fd = ::open(QFile::encodeName(candidato).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            *nome = candidato;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The most scrivi_in_coda replaces: it keeps those bytes to give them back.
constexpr qint64 kMassimaCodaSostituita = 64 * 1024;

}  // namespace

QString testo_errore(int codice) {
    switch (codice) {
    case ENOSPC: return QStringLiteral("Spazio esaurito sul disco");
    case EDQUOT: return QStringLiteral("Quota del disco esaurita");
    case EFBIG: return QStringLiteral("File troppo grande");
    case EROFS: return QStringLiteral("Disco in sola lettura");
    case EACCES:
    case EPERM: return QStringLiteral("Permesso negato");
    case ENAMETOOLONG: return QStringLiteral("Nome del file troppo lungo");
    case ENOENT: return QStringLiteral("File o cartella non trovati");
    case EIO: return QStringLiteral("Errore di lettura o scrittura sul disco");
    case EISDIR: return QString::fromUtf8("È una cartella");
    default: return qt_error_string(codice);
    }
}

QString motivo_lettura(const QString &percorso) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return testo_errore(errno ? errno : EIO);
    struct stat st {};
    const bool cartella = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return testo_errore(cartella ? EISDIR : EIO);
}

bool rimuovi_file(const QString &percorso, QString *motivo) {
    if (::unlink(QFile::encodeName(percorso).constData()) == 0 || errno == ENOENT) return true;
    if (motivo) *motivo = testo_errore(errno);
    return false;
}

int massimo_nome_file(const QString &cartella) {
    const long n = ::pathconf(QFile::encodeName(cartella.isEmpty() ? QStringLiteral(".") : cartella).constData(),
                              _PC_NAME_MAX);
    return n > 0 && n < 65536 ? int(n) : 255;
}

bool nome_entra(const QString &cartella, const QString &nome, const QString &estensione, QString *errore) {
    const int massimo = massimo_nome_file(cartella);
    const qsizetype byte_estensione = QFile::encodeName(estensione).size();
    if (QFile::encodeName(nome).size() + byte_estensione <= massimo) return true;
    if (errore)
        *errore = QString::fromUtf8("Il nome è troppo lungo: il disco accetta al massimo %1 caratteri.")
                      .arg(massimo - byte_estensione);
    return false;
}

CausaScrittura causa_scrittura(int codice) {
    switch (codice) {
    case 0: return CausaScrittura::Nessuna;
    case ENOSPC: return CausaScrittura::DiscoPieno;
    case EDQUOT: return CausaScrittura::QuotaEsaurita;
    case EFBIG: return CausaScrittura::FileTroppoGrande;
    default: return CausaScrittura::Altra;
    }
}

bool scrivi_atomico(const QString &percorso, const QByteArray &dati, QString *errore, int *codice,
                    Durata durata) {
    if (codice) *codice = 0;
    auto di_sistema = [&](int e) { return fallita(e, testo_errore(e), errore, codice); };
    // A link is followed: the file it leads to is the one replaced.
    QString finale = percorso;
    for (int salti = 0; salti < 40 && QFileInfo(finale).isSymLink(); ++salti)
        finale = QFileInfo(finale).symLinkTarget();
    const QByteArray nome_finale = QFile::encodeName(finale);
    struct stat vecchio {};
    const bool esiste = ::stat(nome_finale.constData(), &vecchio) == 0;
    if (esiste && ::access(nome_finale.constData(), W_OK) != 0) return di_sistema(errno);

    QString provvisorio;
    const Descrittore file(crea_provvisorio(finale, &provvisorio));
    const int fd = file.fd();
    if (fd < 0) return di_sistema(errno ? errno : EIO);
    const QByteArray nome_provv = QFile::encodeName(provvisorio);
    auto annulla = [&](int e) {
        ::unlink(nome_provv.constData());
        return di_sistema(e);
    };
    // The replacement keeps the rights of the file it replaces.
    if (esiste) ::fchmod(fd, vecchio.st_mode & 07777);
    // A short write (disk full, size limit) is seen at once with the system's
    // reason, and stops the rename.
    if (const int e = scrivi_tutto(fd, dati.constData(), dati.size(), 0)) return annulla(e);
    if (durata == Durata::SuDisco)
        if (const int e = sincronizza(fd)) return annulla(e);
    if (::rename(nome_provv.constData(), nome_finale.constData()) != 0) return annulla(errno);
    if (durata == Durata::SuDisco) sincronizza_cartella(QFileInfo(finale).absolutePath());
    return true;
}

bool scrivi_in_coda(const QString &percorso, const QByteArray &dati, qint64 posizione, QString *errore,
                    int *codice, qint64 *dimensione, Durata durata) {
    if (codice) *codice = 0;
    const Descrittore file(::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CLOEXEC));
    const int fd = file.fd();
    auto di_sistema = [&](int e) { return fallita(e, testo_errore(e), errore, codice); };
    if (fd < 0) return di_sistema(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return di_sistema(errno);
    if (!S_ISREG(st.st_mode)) return di_sistema(EINVAL);
    const qint64 vecchia = st.st_size;
    if (posizione < 0) posizione = vecchia;
    if (posizione > vecchia || vecchia - posizione > kMassimaCodaSostituita)
        return di_sistema(EINVAL);

    // What is replaced is kept, to be put back if the write fails.
    QByteArray vecchi(vecchia - posizione, Qt::Uninitialized);
    for (qint64 letti = 0; letti < vecchi.size();) {
        const ssize_t n = ::pread(fd, vecchi.data() + letti, size_t(vecchi.size() - letti), off_t(posizione + letti));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return di_sistema(n < 0 ? errno : EIO);
        letti += n;
    }

    const qint64 nuova = posizione + dati.size();
    int e = scrivi_tutto(fd, dati.constData(), dati.size(), posizione);
    if (!e && nuova < vecchia && ::ftruncate(fd, off_t(nuova)) != 0) e = errno;
    if (!e && durata == Durata::SuDisco) e = sincronizza(fd);
    if (!e) {
        if (dimensione) *dimensione = nuova;
        return true;
    }
    // Back as it was: the old bytes sit where blocks were already given, and
    // cutting a file shorter needs no room.
    if (::ftruncate(fd, off_t(vecchia)) == 0) scrivi_tutto(fd, vecchi.constData(), vecchi.size(), posizione);
    sincronizza(fd);
    return di_sistema(e);
}

std::optional<int> leggi_numero(const QString &percorso, bool *illeggibile) {
    if (illeggibile) *illeggibile = false;
    QFile f(percorso);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        if (illeggibile) *illeggibile = true;
        return std::nullopt;
    }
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
    return scrivi_atomico(percorso, QByteArray::number(valore) + "\r\n", errore);
}

// Blanks before a field are skipped; a field opening with a double quote runs
// to the next double quote and must then be followed by the comma or the line
// end; any other field runs to the next comma or the line end (its trailing
// blanks are dropped). A quote left open on its line is damage, not a field
// running into the next line.
bool dividi_campi(QByteArrayView riga, std::vector<CampoTesto> &campi, QString *motivo) {
    campi.clear();
    qsizetype i = 0;
    const qsizetype n = riga.size();
    auto salta_blank = [&] {
        while (i < n && (riga[i] == ' ' || riga[i] == '\t')) ++i;
    };
    for (;;) {
        salta_blank();
        if (i < n && riga[i] == '"') {
            const qsizetype chiusa = riga.indexOf('"', i + 1);
            if (chiusa < 0) {
                if (motivo) *motivo = QStringLiteral("virgolette non chiuse nel campo %1").arg(campi.size() + 1);
                return false;
            }
            campi.push_back({riga.sliced(i + 1, chiusa - i - 1), true});
            i = chiusa + 1;
            salta_blank();
            if (i < n && riga[i] != ',') {
                if (motivo)
                    *motivo = QStringLiteral("testo dopo le virgolette di chiusura del campo %1").arg(campi.size());
                return false;
            }
        } else {
            qsizetype fine = riga.indexOf(',', i);
            if (fine < 0) fine = n;
            qsizetype ultimo = fine;
            while (ultimo > i && (riga[ultimo - 1] == ' ' || riga[ultimo - 1] == '\t')) --ultimo;
            campi.push_back({riga.sliced(i, ultimo - i), false});
            i = fine;
        }
        if (i >= n) return true;
        ++i;  // the comma
    }
}

bool nome_provvisorio(const QString &nome) {
    const QLatin1String prefisso(kPrefissoProvvisorio);
    if (nome.size() != prefisso.size() + kLettereProvvisorio || !nome.startsWith(prefisso)) return false;
    for (QChar c : QStringView(nome).sliced(prefisso.size()))
        if (c.unicode() >= 0x80 || !c.isLetterOrNumber()) return false;
    return true;
}

int rimuovi_provvisori(const QString &cartella, int eta_minima) {
    int rimossi = 0;
    const QDir dir(cartella);
    const time_t limite = ::time(nullptr) - eta_minima;
    for (const QString &nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nome_provvisorio(nome)) continue;
        const QByteArray percorso = QFile::encodeName(dir.filePath(nome));
        // Only a regular file (never through a link), old enough, and not
        // locked by a write still under way.
        const Descrittore file(::open(percorso.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtime > limite) continue;
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlink(percorso.constData()) == 0) ++rimossi;
    }
    return rimossi;
}

}  // namespace dq
