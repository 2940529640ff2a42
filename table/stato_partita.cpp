/*
 * Reads and writes the saved game (.sml) as three CRLF records of comma-separated fields. Text
 * fields are put in quotes and encoded with codifica_1252. testo_stato builds the records from a
 * StatoPartita, and leggi_stato splits them, checks them against each other and converts them
 * back. carica_stato reads at most a bounded number of bytes from a regular file before parsing,
 * and salva_stato hands the text to scrivi_atomico. Alongside these are the checks on a game's
 * name, the warning text for a name already taken, and stato_rinominato, which rewrites a save's
 * own names.
 */
#include "stato_partita.h"

#include "codice_1252.h"
#include "file_testo.h"
#include "permanenza.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dq {

namespace {

// Largest save a reader takes: three short records; anything far larger is not
// a save.
constexpr qint64 kMassimoFile = 64 * 1024;
// Amounts above this are no amounts of this game (and no double holds them exactly).
constexpr long long kMassimoImporto = 1'000'000'000'000'000LL;

// One field's bytes, and whether the field was written inside quotes.
struct Campo {
    QByteArray valore;
    bool virgolette = false;
};

// One record into its fields. Nothing when a field holds what no save can
// hold: a line end anywhere, a quote inside a field written without quotes.
std::optional<std::vector<Campo>> dividi(QByteArrayView riga) {
    std::vector<CampoTesto> letti;
    if (!dividi_campi(riga, letti)) return std::nullopt;
    std::vector<Campo> campi;
    campi.reserve(letti.size());
    for (const CampoTesto &c : letti) {
        if (c.valore.contains('\r') || (!c.virgolette && c.valore.contains('"'))) return std::nullopt;
        // Each field is copied into its own QByteArray, so the result does not depend on `riga`
        // staying alive.
        campi.push_back({c.valore.toByteArray(), c.virgolette});
    }
    return campi;
}

// An empty view gives false, so "-" on its own or an exponent with no digits is refused.
bool solo_cifre(QByteArrayView t) {
    if (t.isEmpty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number written plainly ("140") or in the single-precision form of
// older saves ("1.234568E+07", "140.5" rounds to the nearest whole number).
std::optional<long long> numero(const QByteArray &campo) {
    // Trimmed first. Only '-' is taken as a sign: "+5" has no mantissa digits and is refused.
    const QByteArray t = campo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const bool negativo = t.startsWith('-');
    const QByteArrayView cifre = QByteArrayView(t).sliced(negativo ? 1 : 0);
    if (solo_cifre(cifre)) {
        // At most 18 digits stays below the long long limit, so toLongLong cannot overflow.
        if (cifre.size() > 18) return std::nullopt;
        const long long v = t.toLongLong();
        return v;
    }
    // Digits, one optional decimal point, an optional exponent: nothing else.
    qsizetype i = 0;
    int cifre_mantissa = 0;
    while (i < cifre.size() && cifre[i] >= '0' && cifre[i] <= '9') ++i, ++cifre_mantissa;
    if (i < cifre.size() && cifre[i] == '.') {
        ++i;
        while (i < cifre.size() && cifre[i] >= '0' && cifre[i] <= '9') ++i, ++cifre_mantissa;
    }
    // A mantissa with no digits is refused, such as "." or "E5".
    if (cifre_mantissa == 0) return std::nullopt;
    if (i < cifre.size() && (cifre[i] == 'E' || cifre[i] == 'e')) {
        ++i;
        if (i < cifre.size() && (cifre[i] == '+' || cifre[i] == '-')) ++i;
        if (!solo_cifre(cifre.sliced(i))) return std::nullopt;
        i = cifre.size();
    }
    if (i != cifre.size()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    // The number is parsed from t, so the sign is kept. llround rounds halves away from zero:
    // "140.5" gives 141, "-2.5" gives -3 and "1.234568E+07" gives 12345680.
    if (!ok || !std::isfinite(d) || std::fabs(d) > double(kMassimoImporto)) return std::nullopt;
    return std::llround(d);
}

QByteArray testo_numero(long long v) { return QByteArray::number(v); }

}  // namespace

// Quotes and line breaks are refused because every text field is written inside quotes on a CRLF
// line. Any other character is left to codifica_1252, which can fail as well.
std::optional<QByteArray> codifica_testo_sml(const QString &testo) {
    for (QChar c : testo)
        if (c == u'"' || c == u'\r' || c == u'\n') return std::nullopt;
    return codifica_1252(testo);
}

QString decodifica_testo_sml(const QByteArray &byte) { return decodifica_1252(byte); }

// On success `motivo` is cleared, so a caller can reuse it.
bool nome_partita_valido(const QString &nome, QString *motivo) {
    auto rifiuta = [&](const QString &m) {
        if (motivo) *motivo = m;
        return false;
    };
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        return rifiuta(QStringLiteral("Il nome della partita «%1» non è valido.").arg(nome));
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        // The base name of two files of the archive folder: nothing that leads elsewhere.
        if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7F)
            return rifiuta(QStringLiteral("Il nome della partita «%1» non è valido.").arg(nome));
        // A quote, or a character that byte_1252 does not accept, gets its own message naming that
        // character.
        if (u == u'"' || !byte_1252(u))
            return rifiuta(QStringLiteral("Il nome della partita «%1» contiene il carattere «%2», che il "
                                          "file della partita salvata non può contenere: rinominare la "
                                          "permanenza per giocarla.")
                               .arg(nome, QString(c)));
    }
    if (motivo) motivo->clear();
    return true;
}

bool nome_partita_ammesso(const QString &cartella, const QString &nome, QString *motivo) {
    if (!nome_partita_valido(nome, motivo)) return false;
    // ".prm" and ".sml" take the same bytes.
    return nome_entra(cartella, nome, QStringLiteral(".sml"), motivo);
}

// The four cases: neither file gives empty; only the permanence gives `premessa`; only the save
// gives the lost-save warning; both give `premessa` followed by the save sentence.
QString testo_nome_occupato(const QString &nome, bool permanenza, bool partita, const QString &premessa) {
    if (!partita) return permanenza ? premessa : QString();
    if (!permanenza)
        return QStringLiteral("Esiste già una partita salvata con questo nome (%1.sml), rimasta senza la sua "
                              "permanenza: andrà persa.")
            .arg(nome);
    return premessa + QStringLiteral(" Anche la sua partita salvata (%1.sml) andrà persa.").arg(nome);
}

QString testo_nome_occupato(const QString &cartella, const QString &nome, const QString &premessa) {
    return testo_nome_occupato(nome, file_presente(cartella + nome + QStringLiteral(".prm")),
                               file_presente(cartella + nome + QStringLiteral(".sml")), premessa);
}

// exists() follows a symbolic link, so isSymLink is what makes a link with no target count as
// present.
bool file_presente(const QString &percorso) {
    const QFileInfo info(percorso);
    return info.exists() || info.isSymLink();
}

// The four text fields are encoded first. The first one that fails is named in `errore` and
// nothing is built.
std::optional<QByteArray> testo_stato(const StatoPartita &s, QString *errore) {
    struct Testo {
        const QString &valore;
        const char *nome;
    };
    const Testo testi[] = {
        {s.permanenza, "permanenza"},
        {s.testo_cassa, "cassa"},
        {s.testo_credito, "credito"},
        {s.nome, "nome della partita"},
    };
    std::array<QByteArray, 4> cod;
    for (std::size_t i = 0; i < 4; ++i) {
        auto c = codifica_testo_sml(testi[i].valore);
        if (!c) {
            if (errore)
                *errore = QStringLiteral("Il campo %1 contiene virgolette, un a capo o un "
                                         "carattere che il file non può contenere.")
                              .arg(QString::fromUtf8(testi[i].nome));
            return std::nullopt;
        }
        cod[i] = std::move(*c);
    }
    const QByteArray &permanenza = cod[0];
    auto opzionale = [](const std::optional<long long> &v) {
        // An empty optional is written as "", which campo_facoltativo reads back as no value.
        return v ? testo_numero(*v) : QByteArray();
    };
    QByteArray t;
    // Record 1 holds cash, chip, an empty quoted field, spins, the quoted permanence and the
    // quoted initial credit. For cash 100, chip 5, 0 spins, permanence x and credit 100 it is
    // 100,5,"",0,"x","100". That makes 6 fields, then 4 and 5 in the records below, the counts
    // kCampi expects.
    t += testo_numero(s.cassa) + ',' + testo_numero(s.fiche) + ",\"\"," +
         testo_numero(s.numero_boules) + ",\"" + permanenza + "\",\"" +
         testo_numero(s.credito_iniziale) + "\"\r\n";
    t += '"' + cod[1] + "\",\"\",\"\",\"" + cod[2] + "\"\r\n";
    t += testo_numero(s.numero_boules) + ",\"" + opzionale(s.vincita_max) + "\",\"" +
         opzionale(s.esposizione) + "\",\"" + cod[3] + "\",\"" + permanenza + "\"\r\n";
    return t;
}

std::optional<StatoPartita> leggi_stato(const QByteArray &dati, QString *motivo) {
    auto rifiuta = [&](const QString &m) -> std::optional<StatoPartita> {
        if (motivo) *motivo = m;
        return std::nullopt;
    };
    // Split on LF with one trailing CR removed per line, so both CRLF and LF saves are read.
    QList<QByteArray> righe = dati.split('\n');
    for (QByteArray &r : righe)
        if (r.endsWith('\r')) r.chop(1);
    // Blank lines may follow the last record, nothing else.
    while (!righe.isEmpty() && righe.back().trimmed().isEmpty()) righe.removeLast();
    // Once the trailing blank lines are gone, exactly three records must remain.
    if (righe.size() < 3)
        return rifiuta(QStringLiteral("il file ha %1 record invece di 3").arg(righe.size()));
    if (righe.size() > 3) return rifiuta(QStringLiteral("il file continua dopo il record 3"));

    std::array<std::vector<Campo>, 3> record;
    constexpr std::array<std::size_t, 3> kCampi = {6, 4, 5};
    for (std::size_t r = 0; r < 3; ++r) {
        auto campi = dividi(righe[qsizetype(r)]);
        if (!campi)
            return rifiuta(QStringLiteral("virgolette o a capo fuori posto nel record %1").arg(r + 1));
        if (campi->size() != kCampi[r])
            return rifiuta(QStringLiteral("il record %1 ha %2 campi invece di %3")
                               .arg(r + 1)
                               .arg(campi->size())
                               .arg(kCampi[r]));
        record[r] = std::move(*campi);
    }

    StatoPartita s;
    auto campo_numero = [&](std::size_t r, std::size_t c, long long minimo,
                            long long massimo) -> std::optional<long long> {
        // Sets `motivo` here, naming the field and the record counted from 1, so the callers below
        // just return nullopt.
        const auto v = numero(record[r][c].valore);
        if (!v || *v < minimo || *v > massimo) {
            if (motivo)
                *motivo = QStringLiteral("il campo %1 del record %2 non è un numero valido")
                              .arg(c + 1)
                              .arg(r + 1);
            return std::nullopt;
        }
        return v;
    };
    // A figure shown in a label: blank, or a number.
    auto campo_facoltativo = [&](std::size_t r, std::size_t c,
                                 std::optional<long long> &dove) -> bool {
        if (record[r][c].valore.trimmed().isEmpty()) {
            dove.reset();
            return true;
        }
        dove = campo_numero(r, c, 0, kMassimoImporto);
        return dove.has_value();
    };
    auto testo = [&](std::size_t r, std::size_t c) {
        return decodifica_testo_sml(record[r][c].valore);
    };

    const auto cassa = campo_numero(0, 0, 0, kMassimoImporto);
    if (!cassa) return std::nullopt;
    // The range check comes first, then only the four chip values are accepted: 50 passes the
    // range but is refused.
    const auto fiche = campo_numero(0, 1, 0, 500);
    if (!fiche) return std::nullopt;
    if (*fiche != 5 && *fiche != 25 && *fiche != 100 && *fiche != 500)
        return rifiuta(QStringLiteral("fiche da %1 inesistente").arg(*fiche));
    const auto boules = campo_numero(0, 3, 0, kMassimoBoule);
    if (!boules) return std::nullopt;
    const auto credito = campo_numero(0, 5, 0, kMassimoImporto);
    if (!credito) return std::nullopt;
    // Record 3 repeats the spin count and the permanence, and both must agree with record 1.
    const auto boules3 = campo_numero(2, 0, 0, kMassimoBoule);
    if (!boules3) return std::nullopt;
    if (*boules3 != *boules)
        return rifiuta(QStringLiteral("il numero di boules è %1 nel record 1 e %2 nel record 3")
                           .arg(*boules)
                           .arg(*boules3));
    // Compared as raw bytes, before decoding.
    if (record[0][4].valore != record[2][4].valore)
        return rifiuta(QStringLiteral("la permanenza giocata differisce tra i record 1 e 3"));
    // Vincita max and esposizione may be blank; a value that is present must still be a number in
    // range.
    if (!campo_facoltativo(2, 1, s.vincita_max)) return std::nullopt;
    if (!campo_facoltativo(2, 2, s.esposizione)) return std::nullopt;

    s.cassa = *cassa;
    s.fiche = int(*fiche);
    s.numero_boules = int(*boules);
    s.credito_iniziale = *credito;
    // Only the text fields are decoded. The empty fields 3 of record 1 and 2..3 of record 2 are
    // never read.
    s.permanenza = testo(0, 4);
    s.testo_cassa = testo(1, 0);
    s.testo_credito = testo(1, 3);
    s.nome = testo(2, 3);
    return s;
}

std::optional<StatoPartita> carica_stato(const QString &percorso, QString *motivo) {
    const QString nome = QFileInfo(percorso).fileName();
    auto rifiuta = [&](const QString &m) -> std::optional<StatoPartita> {
        if (motivo) *motivo = m;
        return std::nullopt;
    };
    // Opened without waiting (a pipe under the name would block the open) and
    // read only when it is a regular file.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return rifiuta(QStringLiteral("il file %1 non esiste").arg(nome));
        return rifiuta(QStringLiteral("il file %1 non si può leggere").arg(nome));
    }
    struct stat st {};
    QByteArray dati;
    // Anything that is not a regular file (a directory, a pipe, a device) is reported as
    // unreadable. An fstat size over the limit skips the reading.
    bool letto = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool troppo = letto && st.st_size > kMassimoFile;
    if (letto && !troppo) {
        // The buffer is one byte over the limit, so a file that grew after fstat still shows up as
        // too large: up to 65537 bytes are read, and more than 65536 counts as too big.
        dati.resize(qsizetype(kMassimoFile) + 1);
        qsizetype n = 0;
        while (n < dati.size()) {
            const ssize_t r = ::read(fd, dati.data() + n, size_t(dati.size() - n));
            // A read interrupted by a signal is retried; 0 means the end of the file.
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                letto = false;
                break;
            }
            if (r == 0) break;
            n += r;
        }
        dati.truncate(n);
        troppo = n > kMassimoFile;
    }
    ::close(fd);
    if (!letto) return rifiuta(QStringLiteral("il file %1 non si può leggere").arg(nome));
    if (troppo) return rifiuta(QStringLiteral("il file %1 è troppo grande").arg(nome));
    return leggi_stato(dati, motivo);
}

// Both an encoding failure and a write failure give the same message, naming the file and the
// reason.
bool salva_stato(const QString &percorso, const StatoPartita &stato, QString *errore) {
    QString motivo;
    const auto testo = testo_stato(stato, &motivo);
    if (testo && scrivi_atomico(percorso, *testo, &motivo)) return true;
    if (errore)
        *errore = QStringLiteral("Impossibile salvare la partita nel file %1 (%2).")
                      .arg(QFileInfo(percorso).fileName(), motivo);
    return false;
}

// Data that is not a valid save, or that names neither field `vecchio`, comes back unchanged.
// Otherwise each field equal to `vecchio` takes `nuovo`. If `nuovo` cannot be encoded, the
// original bytes are returned.
QByteArray stato_rinominato(const QByteArray &dati, const QString &vecchio, const QString &nuovo) {
    auto s = leggi_stato(dati);
    if (!s || (s->permanenza != vecchio && s->nome != vecchio)) return dati;
    if (s->permanenza == vecchio) s->permanenza = nuovo;
    if (s->nome == vecchio) s->nome = nuovo;
    return testo_stato(*s).value_or(dati);
}

}  // namespace dq
