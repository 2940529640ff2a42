// The files of a game under its name, and the one rule for what each way into
// and out of a game does to them: a new random game under a typed name, the
// replay of a permanence, the continuation of a saved game, "&Nuova Partita",
// the table's close. Whatever would be written over, emptied or deleted and
// is not the game's own to replace is first put to the player in a question
// that names it; only the Yes to that very question lets it go. The spin's
// save writes only the game's own save, which its start left free.
//
// The rule reads nothing and writes nothing: it is given what lies under the
// name (leggi_salvati) and the answers so far, and says whether the way goes
// on (and what it does to the files), asks, or is refused.
#pragma once

#include "permanenza.h"
#include "stato_partita.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace dq {

// What lies under a game's name in the archive folder now: the save name.sml
// and the permanence name.prm, whether each is there (file_presente) and each
// read, or the reason it cannot be.
struct FileSalvati {
    bool stato_presente = false;
    std::optional<StatoPartita> stato;
    QString motivo_stato;
    bool permanenza_presente = false;
    std::optional<Permanenza> permanenza;
    QString motivo_permanenza;
};
FileSalvati leggi_salvati(const QString &cartella, const QString &nome);

// The ways that touch a game's files.
enum class Percorso {
    Nuova,         // "Crea Nuova Simulazione": random spins under a typed name
    Replay,        // "Simulazione  con  &Permanenza Reale"
    Continua,      // "&Continua Simulazione"
    NuovaPartita,  // "&Nuova Partita" on the table
    Chiudi,        // the table closes
};

// The questions, in the order a way may ask them.
enum class Domanda {
    Nessuna,
    SostituisciNome,     // a new game under a name that holds a permanence or a save
    SostituisciSalvata,  // a replay under a name that holds a save
    Intestazione,        // a random game's file headed otherwise than the table heads it
    TieniAggiunte,       // spins beyond the saved ones: keep them as played with no bet?
    TogliAggiunte,       // (after No) remove them from the file? Yes destroys them
    SvuotaPermanenza,    // "&Nuova Partita" over a file the table did not head
};

struct Decisione {
    enum class Esito { Procedi, Chiedi, Rifiuta };
    Esito esito = Esito::Rifiuta;
    Domanda domanda = Domanda::Nessuna;  // with Chiedi
    QString testo;      // the question (Chiedi) or the refusal with the way on (Rifiuta)
    QString dettaglio;  // a refusal over a damaged file: why, for whoever looks into it
    IntestazionePerm intestazione;    // the header the question names
    std::vector<RigaBoule> aggiunte;  // the spins beyond the saved ones
    // Procedi: what the way does to the files, in this order.
    bool togli = false;               // the extra spins removed from name.prm
    bool tieni = false;               // the save rewritten counting the extra spins as played
    bool scrivi_permanenza = false;   // name.prm written afresh with the table's header alone
    bool elimina_stato = false;       // name.sml deleted (after name.prm is written)
    bool elimina_permanenza = false;  // name.prm deleted: the table's own empty file
    // The answer Enter gives: No where a Yes lets a file go.
    bool predefinita_si() const {
        return domanda == Domanda::Intestazione || domanda == Domanda::TieniAggiunte;
    }
};

// The player's answers so far, each bound to what its question named: a file
// that changed since is asked about again.
struct Risposte {
    std::optional<IntestazionePerm> intestazione;  // the header agreed to
    std::vector<RigaBoule> aggiunte;                // the spins the answers below name
    bool tieni = false;
    bool non_tenere = false;
    bool togli = false;
    QStringList confermate;  // the questions that let a file go, agreed to (by their text)
    // Records the answer to the question `d` asks; false when the answer ends
    // the way, nothing changed.
    bool registra(const Decisione &d, bool si);
};

// The game open on the table, for the ways that act on it.
struct GiocoAperto {
    bool replay = false;
    int numero_boules = 0;
    // The numbers the table shows, spin 1 first, when known.
    std::optional<std::vector<int>> boule;
};

// The rule for continuing the saved game `nome`:
//  - A save or a permanence that cannot be read: refused as damaged; a
//    missing permanence says so, and how to start again.
//  - A replay goes on over its permanence (the archive's file, whatever its
//    header); one that now holds fewer spins than saved goes on with the
//    spins it holds and is at its end.
//  - A random game's file headed with another name is not the game's:
//    refused. Headed with its name (in any case) but otherwise than the
//    table heads it (casino "Simulazione", table "1"): asked, as the player
//    may have changed it in the archive; once agreed it is the game's own in
//    every case below.
//  - A random game with fewer spins than saved: refused (it cannot go on
//    without them).
//  - More spins than saved (typed in later, or drawn and never settled: the
//    files cannot tell): asked whether they count as played with no bet; on
//    No, whether to remove them; on No again nothing changes.
// No refusal advises a step that deletes or overwrites a permanence.
Decisione decidi_continuazione(const QString &nome, const FileSalvati &file, const Risposte &risposte);

// The rule for every way (Continua as above):
//  - Nuova: a name that holds nothing gets its new file; one that holds a
//    permanence or a save (a link counts) is asked about, and on Yes the new
//    file goes over the old one, then the save goes.
//  - Replay: a permanence that cannot be read is refused as damaged; a save
//    under the name is asked about, naming it, and on Yes it goes before the
//    game starts (the first spin would write over it). The permanence is
//    never written.
//  - NuovaPartita: a replay's save goes; a random game's file is written
//    afresh and its save goes, and where that file is not headed as the
//    table heads it (or cannot be read), or holds other spins than the table
//    shows (entered or rewritten from elsewhere), the player is asked first.
//  - Chiudi: a random game that has seen no spin takes its own file with it
//    (the table's header, no spin) unless a save lies beside it; nothing else
//    goes, and nothing is asked.
Decisione decidi_file(Percorso percorso, const QString &nome, const FileSalvati &file,
                      const GiocoAperto &gioco, const Risposte &risposte);

// The question text before a new random game takes the name `nome` in
// `cartella` (empty when the name holds nothing).
QString domanda_nome_occupato(const QString &cartella, const QString &nome);

// The one loop of questions. `decidi` decides with the answers so far (over
// the files as they are then: a way that goes on may write them); each
// question it asks goes to `chiedi` and its answer is recorded, until the way
// goes on, is refused, or an answer ends it (nothing changed). `ultima` gets
// the last decision.
enum class EsitoDomande { Procede, Rifiutata, Annullata };
using Chiedi = std::function<bool(const Decisione &)>;
EsitoDomande rispondi(const std::function<Decisione(const Risposte &)> &decidi, const Chiedi &chiedi,
                      Risposte &risposte, Decisione *ultima = nullptr);

}  // namespace dq
