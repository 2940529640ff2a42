// Whole-file writes that leave either the old or the new file whole, appends
// that leave the file as it was when they fail, the one-number settings files,
// and the clean-up of scratch files a crash can leave behind.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dq {

// Whether a whole-file write must reach the disk before it returns, or may
// stay in the system's cache (derived files rebuilt from others).
enum class Durata { SuDisco, InMemoria };

// Writes `dati` through a scratch file in the same folder (a hidden name of
// fixed length, see nome_provvisorio, whatever the final name's length), syncs
// it to disk (once), renames it over `percorso` (a link: the file it leads to)
// and syncs the folder; InMemoria leaves out both syncs. The replacement keeps
// the old file's rights. On failure the old file is untouched, no scratch file
// is left, `errore` gets the reason (testo_errore: "Spazio esaurito sul disco",
// "File troppo grande") and `codice` the system's error number (errno; 0 when
// the failure came with none).
bool scrivi_atomico(const QString &percorso, const QByteArray &dati, QString *errore = nullptr,
                    int *codice = nullptr, Durata durata = Durata::SuDisco);

// Writes `dati` over the end of an existing file, from byte `posizione` on (the
// file's size when -1), cutting off whatever followed, and syncs the file to
// disk (fdatasync) before it returns true. Never creates the file. On failure
// the file is given back byte for byte as it was; `errore` and `codice` as for
// scrivi_atomico. `dimensione`, on success, gets the file's new size.
// InMemoria leaves out the sync.
bool scrivi_in_coda(const QString &percorso, const QByteArray &dati, qint64 posizione = -1,
                    QString *errore = nullptr, int *codice = nullptr, qint64 *dimensione = nullptr,
                    Durata durata = Durata::SuDisco);

// The system's error numbers a caller may want to tell apart.
enum class CausaScrittura {
    Nessuna,           // 0: no system error known
    DiscoPieno,        // ENOSPC
    QuotaEsaurita,     // EDQUOT
    FileTroppoGrande,  // EFBIG (a file size limit)
    Altra,
};
CausaScrittura causa_scrittura(int codice);
// The reason for an error number, as every message of the program appends it:
// Italian for the common ones (no space, quota, size limit, read-only,
// permission, name too long, not found, input/output error), the system's own
// text for the rest.
QString testo_errore(int codice);
// Why an open of `percorso` for reading failed, for its message: testo_errore
// of the system's answer now, "È una cartella" for a folder, the input/output
// error when it opens after all.
QString motivo_lettura(const QString &percorso);
// Removes a file (a link itself, never what it leads to); true when it is gone
// or was never there. `motivo` gets testo_errore of a failure.
bool rimuovi_file(const QString &percorso, QString *motivo = nullptr);

// The longest file name the folder takes, in bytes of the names on disk
// (255 when the system cannot say).
int massimo_nome_file(const QString &cartella);
// Whether `nome` with `estensione` (".prm") can name a file of `cartella`.
// When not, `errore` gets a short message that names no file (a name too long
// for the disk is too long for a message box as well).
bool nome_entra(const QString &cartella, const QString &nome, const QString &estensione,
                QString *errore = nullptr);

// Reads the first number of a one-record settings file. Empty when the file is
// missing; `illeggibile` is set when it exists but holds no number.
std::optional<int> leggi_numero(const QString &percorso, bool *illeggibile = nullptr);

// Writes the one line `valore` CR LF.
bool scrivi_numero(const QString &percorso, int valore, QString *errore = nullptr);

// One field of a record of the program's text files: comma-separated, strings
// in double quotes (a quote inside is not escaped), numbers bare.
struct CampoTesto {
    QByteArrayView valore;     // without its quotes and the blanks around it
    bool virgolette = false;   // written between double quotes
};
// Splits one record (a line without its line end) into its fields, which look
// into `riga`. False on a quote left open or text after a closing quote;
// `motivo` then says which field.
bool dividi_campi(QByteArrayView riga, std::vector<CampoTesto> &campi, QString *motivo = nullptr);

// Whether `nome` is a name scrivi_atomico gives its scratch files: the hidden
// ".dq-provvisorio-" and eight letters or digits, nothing before or after. The
// final name plays no part, so the scratch file's name is as short for a file
// name the disk only just takes as for any other.
bool nome_provvisorio(const QString &nome);
// Removes from `cartella` the regular files whose names nome_provvisorio
// accepts and that no write is using: the scratch files of writes a crash cut
// off. A file younger than `eta_minima` seconds stays (another copy of the
// program may have just made it), and so does one whose writer still holds it
// (each write keeps a lock on its scratch file until the rename). Returns how
// many went.
int rimuovi_provvisori(const QString &cartella, int eta_minima = 60);

}  // namespace dq
