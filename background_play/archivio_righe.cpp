/*
 * Writes and reads the row archive and keeps its rows in memory in step with its file.
 * accoda_riga_archivio formats a record into a stack buffer sized for the longest one, and
 * analizza_record parses one back, rejecting any other shape. ArchivioRighe holds the rows.
 * scrivi_tutto rewrites the file and sets allineato_ from the outcome. aggiungi appends a single
 * record only while allineato_ holds; otherwise it rewrites the whole file. allineato_ starts
 * false, so an aggiungi before any whole write rewrites the file.
 */
#include "archivio_righe.h"

#include "file_testo.h"
#include "percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>


namespace dq {

namespace {

// Longest record: an 11-character number, 25 cells of up to 11 digits in quotes
// with their commas, CR LF.
constexpr int kMassimoRecord = 12 + kTipologie * 14 + 2;

// Twelve bytes are room for any int, since "-2147483648" is eleven characters.
char *scrivi_intero(char *p, int v) { return std::to_chars(p, p + 12, v).ptr; }

QString nome_visibile(const QString &percorso) { return QDir::toNativeSeparators(percorso); }

// Parses one record (line end already removed). Cells hold decimal digits or nothing.
bool analizza_record(QByteArrayView riga, RigaArchivio &out) {
    qsizetype i = 0;
    const qsizetype n = riga.size();
    auto intero = [&](int &v) {
        const qsizetype inizio = i;
        bool negativo = false;
        if (i < n && riga[i] == '-') {
            negativo = true;
            ++i;
        }
        long long x = 0;
        // Accumulation stops once x reaches 100000000, so at most nine digits are read. For
        // example, 123456789 parses, but in 1234567890 the tenth digit is left unread and the
        // following separator check rejects the record.
        while (i < n && riga[i] >= '0' && riga[i] <= '9' && x < 100000000)
            x = x * 10 + (riga[i++] - '0');
        // A field with no digit, or a lone "-", fails.
        if (i == inizio + (negativo ? 1 : 0)) return false;
        v = int(negativo ? -x : x);
        return true;
    };
    if (!intero(out.progressivo)) return false;
    for (int c = 0; c < kTipologie; ++c) {
        if (i >= n || riga[i] != ',') return false;
        ++i;
        if (i >= n || riga[i] != '"') return false;
        ++i;
        // Two quotes in a row are the empty cell, read back as kCellaVuota.
        if (i < n && riga[i] == '"') {
            out.celle[c] = kCellaVuota;
        } else {
            int v = 0;
            const qsizetype inizio = i;
            // A negative cell is refused, since kCellaVuota is kept for the empty cell.
            if (!intero(v) || riga[inizio] == '-') return false;
            out.celle[c] = v;
        }
        if (i >= n || riga[i] != '"') return false;
        ++i;
    }
    // Bytes left after the 25th cell make the record invalid.
    return i == n;
}

// The archive is derived from the permanence and rebuilt from it at every
// opening, so its writes are not synced to disk: a crash may leave it short,
// and the next opening rebuilds it. A whole rewrite still goes through a
// scratch file renamed over the old one, so that a failed write (disk full)
// leaves the old file whole.
bool riscrivi_file(const QString &percorso, const QByteArray &dati, QString &motivo) {
    return scrivi_atomico(percorso, dati, &motivo, nullptr, Durata::InMemoria);
}

// Appends one record; a failed write is cut off again.
bool accoda_file(const QString &percorso, const QByteArray &dati, QString &motivo) {
    return scrivi_in_coda(percorso, dati, -1, &motivo, nullptr, nullptr, Durata::InMemoria);
}

}  // namespace

QString percorso_archivio_righe() {
    return percorso_permanenze() + QLatin1String(kFileArchivioRighe);
}

void accoda_riga_archivio(QByteArray &dati, const RigaArchivio &riga) {
    char buf[kMassimoRecord];
    char *p = scrivi_intero(buf, riga.progressivo);
    for (int c = 0; c < kTipologie; ++c) {
        *p++ = ',';
        *p++ = '"';
        // An empty cell is written as two adjacent quotes, which analizza_record reads back as
        // kCellaVuota.
        if (riga.celle[c] != kCellaVuota) p = scrivi_intero(p, riga.celle[c]);
        *p++ = '"';
    }
    *p++ = '\r';
    *p++ = '\n';
    dati.append(buf, qsizetype(p - buf));
}

QByteArray testo_riga_archivio(const RigaArchivio &riga) {
    QByteArray dati;
    dati.reserve(96);
    accoda_riga_archivio(dati, riga);
    return dati;
}

std::optional<std::vector<RigaArchivio>> leggi_archivio_righe(const QString &percorso,
                                                              QString *errore) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = QStringLiteral("Impossibile leggere l'archivio delle righe \"%1\": %2.")
                          .arg(nome_visibile(percorso), motivo_lettura(percorso));
        return std::nullopt;
    }
    const QByteArray tutto = f.readAll();
    std::vector<RigaArchivio> righe;
    qsizetype inizio = 0;
    int numero_riga = 0;
    // A last line without '\n' is still parsed, and a final '\n' adds no empty record because
    // inizio then equals the size. An empty line elsewhere fails parsing and is reported as damage
    // at that line, counted from 1.
    while (inizio < tutto.size()) {
        ++numero_riga;
        qsizetype fine = tutto.indexOf('\n', inizio);
        if (fine < 0) fine = tutto.size();
        QByteArrayView riga(tutto.constData() + inizio, fine - inizio);
        // Dropping a trailing CR lets both CR LF and bare LF lines parse.
        if (riga.endsWith('\r')) riga.chop(1);
        RigaArchivio r;
        if (!analizza_record(riga, r)) {
            if (errore)
                *errore =
                    QStringLiteral("L'archivio delle righe \"%1\" è danneggiato alla riga %2.")
                        .arg(nome_visibile(percorso))
                        .arg(numero_riga);
            return std::nullopt;
        }
        righe.push_back(r);
        inizio = fine + 1;
    }
    return righe;
}

ArchivioRighe::ArchivioRighe(QString percorso) : percorso_(std::move(percorso)) {}

bool ArchivioRighe::scrivi_tutto(QString *errore) {
    QByteArray dati;
    dati.reserve(qsizetype(righe_.size()) * 96);
    for (const RigaArchivio &r : righe_) accoda_riga_archivio(dati, r);
    QString motivo;
    // allineato_ follows each whole write, so a later success clears an earlier failure.
    allineato_ = riscrivi_file(percorso_, dati, motivo);
    if (!allineato_ && errore)
        *errore = QStringLiteral("Impossibile scrivere l'archivio delle righe \"%1\": %2.")
                      .arg(nome_visibile(percorso_), motivo);
    return allineato_;
}

bool ArchivioRighe::azzera(QString *errore) {
    righe_.clear();
    return scrivi_tutto(errore);
}

bool ArchivioRighe::ricostruisci(AnalisiGruppi &analisi, const std::vector<RigaBoule> &boule,
                                 QString *errore, const std::function<void(int)> &avanzamento) {
    analisi.azzera();
    righe_.clear();
    righe_.reserve(boule.size());
    for (std::size_t i = 0; i < boule.size(); ++i) {
        // Rows are numbered by position from 1, matching the numbers aggiungi gives later spins.
        righe_.push_back(analisi.analizza2(boule[i].numero, int(i) + 1));
        if (avanzamento) avanzamento(int(i) + 1);
    }
    return scrivi_tutto(errore);
}

bool ArchivioRighe::aggiungi_boule(AnalisiGruppi &analisi, int boule, QString *errore) {
    return aggiungi(analisi.analizza2(boule, conteggio() + 1), errore);
}

bool ArchivioRighe::aggiungi(RigaArchivio riga, QString *errore) {
    // The row is renumbered to follow the rows in memory, whatever it carried.
    riga.progressivo = conteggio() + 1;
    righe_.push_back(riga);
    // The row is already in righe_, so the whole rewrite includes it.
    if (!allineato_) return scrivi_tutto(errore);

    // A failed append leaves the file as it was; it is written whole at the next success.
    QString motivo;
    if (accoda_file(percorso_, testo_riga_archivio(riga), motivo)) return true;
    // From here on, every aggiungi rewrites the whole file until one such write succeeds.
    allineato_ = false;
    if (errore)
        *errore = QStringLiteral("Impossibile aggiornare l'archivio delle righe \"%1\": %2.")
                      .arg(nome_visibile(percorso_), motivo);
    return false;
}

std::vector<RigaArchivio> ArchivioRighe::pagina(int primo) const {
    std::vector<RigaArchivio> v;
    if (primo < 1 || primo > conteggio()) return v;
    // Rows are 1-based. For example, with 25 rows and primo 21, fine is min(25, 30) = 25 and rows
    // 21..25 are returned; primo 26 gives nothing.
    const int fine = std::min(conteggio(), primo - 1 + kRighePagina);
    v.assign(righe_.begin() + (primo - 1), righe_.begin() + fine);
    return v;
}

bool ArchivioRighe::riscrivi(QString *errore) { return scrivi_tutto(errore); }

}  // namespace dq
