// The permanence file: one text file per permanence in the archive folder.
// Line 1 is the header (four quoted strings: name, casino, table, date), then one
// record per spin: progressive number and number drawn, bare integers.
// 8-bit text in the code page of the saved games (Windows-1252, codice_1252.h:
// the euro sign is 0x80), CR LF line ends. One reader and one writer for everybody.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace dq {

// The most spins a permanence holds, and how the program says so: the archive
// and the table with kTestoMassimoSpin, background play with kTestoMassimoBoule.
inline constexpr int kMassimoBoule = 20000;
inline constexpr char kTestoMassimoSpin[] = "Massimo 20000 Spin!";
inline constexpr char kTestoMassimoBoule[] = "Massimo 20.000 Boules per permanenza.";

struct IntestazionePerm {
    QString nome, casino, tavolo, data;
    bool operator==(const IntestazionePerm &) const = default;
};

struct RigaBoule {
    int progressivo = 0;
    int numero = 0;  // 0..36
    bool operator==(const RigaBoule &) const = default;
};

struct Permanenza {
    IntestazionePerm intestazione;
    std::vector<RigaBoule> righe;  // in file order
};

// Reads a whole permanence. On a missing, unreadable or damaged file returns
// nothing and sets `errore` to an Italian message naming the file and the line.
// Accepts CR LF or LF line ends, blank lines after the last record and a UTF-8
// byte-order mark before the header. A header field the writer could not write
// back (campo_valido) is damage. `dimensione` gets the size of the file read.
std::optional<Permanenza> leggi_permanenza(const QString &percorso, QString *errore = nullptr,
                                           qint64 *dimensione = nullptr);

// Reads the header only (same rules and messages for line 1).
std::optional<IntestazionePerm> leggi_intestazione(const QString &percorso,
                                                   QString *errore = nullptr);

// Byte-exact texts: "\"abc\",\"\",\"\",\"\"\r\n" and "1,32\r\n".
QByteArray testo_intestazione(const IntestazionePerm &h);
QByteArray testo_riga(int progressivo, int numero);
QByteArray testo_permanenza(const Permanenza &p);

// Whether a header field can be stored: no double quote, CR or LF, and only
// characters the 8-bit text can hold (Windows-1252).
bool campo_valido(const QString &campo);
// Whether a typed permanence name is acceptable: only A-Z, a-z, 0-9, not empty.
bool nome_valido(const QString &nome);

// Writes the whole file through a scratch file that cannot match "*.prm", then
// renames it over: the old or the new file is always whole. Refuses, writing
// nothing, a header field that cannot be stored, a number outside 0..36 or more
// than kMassimoBoule spins. `codice` gets the system's error number of a failed
// write (see scrivi_atomico), 0 for a refusal.
bool scrivi_permanenza(const QString &percorso, const Permanenza &p, QString *errore = nullptr,
                       int *codice = nullptr);

// What a reader last saw at the end of a permanence file: its size in bytes and
// its last spin record (none while it holds the header alone).
struct CodaPermanenza {
    qint64 dimensione = 0;
    std::optional<RigaBoule> ultima;
};

enum class EsitoAccoda {
    Scritta,
    Cambiata,    // the file no longer ends as the caller last saw it: nothing written
    NonScritta,  // refused or failed: the file is byte for byte as it was
};
// Appends one spin record at the end of an existing file, synced to disk before
// it returns Scritta. Never creates the file. Blank lines after the last record
// are replaced by the new one, and a last record without its line end gets one
// first. When `attesa` is given the file must still have that size and that
// last record. On any failure the file is left byte for byte as it was and
// `errore` says why, with the system's reason. `dimensione` gets the new size.
EsitoAccoda accoda_boule(const QString &percorso, int progressivo, int numero,
                         const CodaPermanenza *attesa = nullptr, qint64 *dimensione = nullptr,
                         QString *errore = nullptr);
// The same, without the check: true when written.
bool aggiungi_boule(const QString &percorso, int progressivo, int numero,
                    QString *errore = nullptr);

// "Il file x.prm non contiene più le boules mostrate: è stato cambiato da
// fuori. " and `seguito` (by default "Riaprire la permanenza.") for a file
// changed from outside under a permanence being shown.
QString testo_file_cambiato(const QString &percorso);
QString testo_file_cambiato(const QString &percorso, const QString &seguito);

// The one rule of every writer that works on the spins a window shows (the
// table, background play): the file must still hold exactly those spins, in
// order, whatever its header says now. `mostrate` are their numbers, spin 1
// first. With `anche_oltre` the file may hold more spins after them (a replay
// reads on into its permanence). The whole file is read, so that a change of
// a spin in the middle is found as well as one at the end.
enum class EsitoControllo {
    Uguale,     // the file holds the spins shown; `letta` gets it
    Cambiata,   // it holds others: `errore` is testo_file_cambiato
    NonLetta,   // missing, unreadable or damaged: `errore` is the reader's message
};
EsitoControllo controlla_boule(const QString &percorso, const std::vector<int> &mostrate, bool anche_oltre,
                               Permanenza *letta = nullptr, qint64 *dimensione = nullptr,
                               QString *errore = nullptr);
EsitoControllo controlla_boule(const QString &percorso, const std::vector<RigaBoule> &mostrate,
                               bool anche_oltre, Permanenza *letta = nullptr, qint64 *dimensione = nullptr,
                               QString *errore = nullptr);

// The permanences a game on the table plays in this program (a random game's
// own file, a replayed one): while it is open, its spins are the game's.
// Counted: the same file marked twice stays marked until both marks go.
// segna_in_gioco gives the mark to hand back to togli_in_gioco (the file may
// have gone or moved meanwhile).
QString segna_in_gioco(const QString &percorso);
void togli_in_gioco(const QString &segno);
bool in_gioco(const QString &percorso);
// "Il file x.prm è in gioco sul tavolo: ..." for an edit refused meanwhile.
QString testo_in_gioco(const QString &percorso);

// A new spin after the spins a window shows: appended (as accoda_boule, with
// the progressive number that follows them) only when the file holds exactly
// those spins (controlla_boule). Otherwise nothing is written: Cambiata with
// testo_file_cambiato, NonScritta with the reason ("Il file x.prm non esiste."
// for a missing one), which the caller follows with what was not done.
// `intestazione` gets the header the file has now,
// `dimensione` its new size.
EsitoAccoda accoda_dopo_mostrate(const QString &percorso, const std::vector<int> &mostrate, int numero,
                                 qint64 *dimensione = nullptr, QString *errore = nullptr,
                                 IntestazionePerm *intestazione = nullptr);
EsitoAccoda accoda_dopo_mostrate(const QString &percorso, const std::vector<RigaBoule> &mostrate, int numero,
                                 qint64 *dimensione = nullptr, QString *errore = nullptr,
                                 IntestazionePerm *intestazione = nullptr);

// One row of the archive list.
struct VoceArchivio {
    QString nome;  // file name less ".prm"
    IntestazionePerm intestazione;  // empty fields when the header cannot be read
};
// Every "*.prm" of a folder (case-sensitive match), sorted by name.
std::vector<VoceArchivio> elenca_permanenze(const QString &cartella);

}  // namespace dq
