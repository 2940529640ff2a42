// The saved simulation `stato_partita`: the game name & ".sml" beside the game's
// permanence, rewritten whole after every spin. Three records of comma-separated
// fields, CR LF after each, texts in double quotes, numbers bare:
//
//   140,25,"",12,"","100"                        cash, chip, table total (always
//                                                empty), spins, replayed
//                                                permanence, initial credit
//   "140","","","Credito Iniziale   € 100 "      the credit labels as shown
//   12,"360","40","PROVA",""                     spins, best gross win, capital
//                                                exposure, game name as shown,
//                                                replayed permanence
//
// 8-bit text: the Windows-1252 page whole (codice_1252.h). Amounts are whole
// numbers written plainly; saves written by older versions hold them in the
// single-precision form ("1.234568E+07"), which is read as well. A game holds no
// bets once saved: a continued game starts with an empty table.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dq {

inline const QString kFileDanneggiato = QStringLiteral("Il file e' danneggiato.");

struct StatoPartita {
    long long cassa = 100;           // record 1, field 1
    int fiche = 5;                   // record 1, field 2: 5, 25, 100 or 500
    int numero_boules = 0;           // record 1 field 4 and record 3 field 1
    QString permanenza;              // replayed permanence, empty for random spins
    long long credito_iniziale = 100;  // record 1, field 6 (a number as text)
    QString testo_cassa;             // record 2, field 1: the cash as shown
    QString testo_credito;           // record 2, field 4: "Credito Iniziale   € 100 "
    std::optional<long long> vincita_max;  // record 3, field 2: blank when none
    std::optional<long long> esposizione;  // record 3, field 3: blank when none
    QString nome;                    // record 3, field 4: the game name as shown

    bool operator==(const StatoPartita &) const = default;
};

// Texts in the file's 8-bit code page (Windows-1252). A text holding a double
// quote, a line end or a character the page cannot hold gives nothing. Every
// byte reads as a character that writes back as the same byte.
std::optional<QByteArray> codifica_testo_sml(const QString &testo);
QString decodifica_testo_sml(const QByteArray &byte);

// Whether `nome` can name a game: the base name of its ".prm" and ".sml" in the
// archive folder (not empty, no folder separator, no control character) that
// the saved game can hold as text (no double quote, only characters of the code
// page). The chooser refuses any other when it is chosen, and so does the
// start; `motivo` gets the message to show.
bool nome_partita_valido(const QString &nome, QString *motivo = nullptr);
// nome_partita_valido, and a name the folder `cartella` takes with ".prm"
// and ".sml" (nome_entra); `motivo` as above.
bool nome_partita_ammesso(const QString &cartella, const QString &nome, QString *motivo = nullptr);

// The opening of the question asked before a new permanence takes the name
// `nome`, whatever the operation: `premessa` (the operation's own words for
// an existing permanence) when name.prm is there, followed by the sentence of
// its saved game when name.sml is there too; when only name.sml is (a save
// left without its permanence), that save's sentence alone. Empty when the
// name holds neither: nothing is lost, nothing to ask. The caller adds its
// question.
QString testo_nome_occupato(const QString &nome, bool permanenza, bool partita, const QString &premessa);
// The same, from what the folder `cartella` (ending in '/') holds under `nome` (file_presente).
QString testo_nome_occupato(const QString &cartella, const QString &nome, const QString &premessa);
// Whether a file lies under the name `percorso`: a link counts, even one that
// leads nowhere (a save written there would go where it leads, or fail).
bool file_presente(const QString &percorso);

// The three records, byte-exact. Nothing when a text cannot be stored (see
// codifica_testo_sml); `errore` then names the field.
std::optional<QByteArray> testo_stato(const StatoPartita &stato, QString *errore = nullptr);

// Reads the three records. Refuses a missing record, a field missing or too many,
// a number that does not parse, a chip value other than 5, 25, 100 or 500, a
// spin count or a replayed permanence that differs between records 1 and 3, and
// anything after record 3 but blank lines: `motivo` says which (in Italian, for
// whoever looks into it; the player is shown kFileDanneggiato).
std::optional<StatoPartita> leggi_stato(const QByteArray &dati, QString *motivo = nullptr);

// The file itself. Reading: a missing or unreadable file is refused like a
// damaged one. Writing goes through a scratch file renamed over the old save, so
// a failure or a crash leaves the previous save whole.
std::optional<StatoPartita> carica_stato(const QString &percorso, QString *motivo = nullptr);
bool salva_stato(const QString &percorso, const StatoPartita &stato, QString *errore = nullptr);

// A save that goes with its permanence from the name `vecchio` to `nuovo`: the
// fields that name the game `vecchio` (the replayed permanence, the game name
// as shown) name it `nuovo`, the rest as the table writes it. A save that does
// not read as one, or names no field `vecchio`, comes back as it was.
QByteArray stato_rinominato(const QByteArray &dati, const QString &vecchio, const QString &nuovo);

}  // namespace dq
