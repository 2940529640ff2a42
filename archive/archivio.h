// The archive of permanences: the files "*.prm" of one folder and what can be
// done to them as a whole: create, generate, duplicate, rename, re-head,
// delete, export, import and merge. Each operation takes names and folders,
// reads every source whole before it writes, writes through a scratch file
// renamed over the target (the old or the new file is always whole) and returns
// an outcome with an Italian text that the window shows.
//
// An existing target is never replaced unless the caller says so: the first
// call answers Esistente, the window asks its question, and a Yes calls again
// with `sovrascrivi` set. Once a new file stands whole under a name, that
// name's saved game (name.sml) goes: it was played on other spins. So a name
// that holds a saved game is asked about too, with or without its permanence,
// and `errore` then says that the save goes (testo_nome_occupato). A
// permanence that changes its name (rename, header edit) takes its saved game
// along; a copy has none. A removal that fails answers NonEliminata, the new
// file written.
#pragma once

#include "permanenza.h"
#include "percorsi.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace dq {

class Archivio {
public:
    enum class Esito {
        Fatto,
        NomeVuoto,         // no name given
        NomeNonValido,     // a name with anything but letters and digits, or too long for the disk
        NumeroMancante,    // no count of spins to generate
        Limite,            // more than kMassimoBoule spins
        Esistente,         // the target exists: ask before replacing it
        NonLetta,          // a source missing, unreadable or damaged
        NonScritta,        // the target could not be written: nothing changed
        SpazioEsaurito,    // the disk is full or a size limit was hit: nothing changed
        NessunaSorgente,   // nothing to merge
        NonEliminata,      // a file could not be removed (the rest was done)
    };

    // The archive folder, ending in '/'.
    explicit Archivio(QString cartella = percorso_permanenze());
    const QString &cartella() const { return cartella_; }
    // cartella + nome + ".prm".
    QString percorso(const QString &nome) const;
    bool esiste(const QString &nome) const;
    // cartella + nome + ".sml": the saved game played on the permanence `nome`.
    QString percorso_partita(const QString &nome) const;

    // The names of the archive ("*.prm", case counts), in the order of the list.
    QStringList nomi() const;

    // The checks of crea and genera, in the order the entry panel gives its
    // messages: the spin limit, the name, the count, an existing permanence.
    Esito verifica_nuova(const IntestazionePerm &intestazione, int quante, bool sovrascrivi,
                         QString *errore = nullptr) const;
    // An empty permanence from the header of the entry fields; its name (without
    // surrounding blanks) is the file's name.
    Esito crea(const IntestazionePerm &intestazione, bool sovrascrivi, QString *errore = nullptr);
    // A permanence of `quante` random spins (each drawn by `estrai`, 0..36);
    // `quante` below 0 means that no count was given. `avanzamento` is told the
    // number of each spin drawn.
    Esito genera(const IntestazionePerm &intestazione, int quante, const std::function<int()> &estrai,
                 bool sovrascrivi, QString *errore = nullptr,
                 const std::function<void(int)> &avanzamento = {});

    // Writes the permanence `sorgente` again under `nuovo`, its header naming
    // `nuovo`, the spins unchanged. `rinomina`: the source goes afterwards,
    // unless it is the very file just written (A to A, or a name that differs
    // only in case where the file system ignores it), and its saved game goes
    // with it to nuovo.sml, naming the game `nuovo`. A copy leaves the source's
    // saved game where it is and has none. A name that holds a permanence or
    // a saved game (one left without its permanence too) answers Esistente,
    // `errore` saying which; with `sovrascrivi` both are replaced. A saved
    // game that cannot follow its permanence leaves every file as it was.
    Esito duplica(const QString &sorgente, const QString &nuovo, bool rinomina, bool sovrascrivi,
                  QString *errore = nullptr);

    // The header of the file `nome` (not the name its header carries).
    std::optional<IntestazionePerm> intestazione(const QString &nome, QString *errore = nullptr) const;
    // Rewrites the permanence `nome` with a new header; its name field names
    // the file. The old file goes only when the name really changed and the new
    // one is whole; a new name takes the saved game along, as a rename does.
    Esito modifica_intestazione(const QString &nome, const IntestazionePerm &nuova, bool sovrascrivi,
                                QString *errore = nullptr);

    // Removes nome.prm and its saved game nome.sml (a missing ".sml" is no error).
    Esito elimina(const QString &nome, QString *errore = nullptr);
    // Removes every "*.prm" and "*.sml" of the archive by its literal name;
    // every other file stays. A file that cannot go is named in `errore`.
    Esito elimina_tutte(QString *errore = nullptr);

    // Copies nome.prm byte for byte into `destinazione`; the saved game stays.
    Esito esporta(const QString &nome, const QString &destinazione, bool sovrascrivi,
                  QString *errore = nullptr);
    // Copies nome.prm of `origine` byte for byte into the archive, under its
    // file name, after checking that it is a readable permanence.
    Esito importa(const QString &origine, const QString &nome, bool sovrascrivi, QString *errore = nullptr);

    // Spin count of a permanence of the archive: the last progressive number.
    std::optional<int> conta_boule(const QString &nome, QString *errore = nullptr) const;
    // Joins the spins of `sorgenti`, in that order, into a new permanence
    // `nome` (casino "Accorpato", table "0", the given date), numbered from 1.
    // Every source is read whole before anything is written. `avanzamento` is
    // told how many sources have been read.
    Esito accorpa(const QStringList &sorgenti, const QString &nome, const QString &data, bool sovrascrivi,
                  QString *errore = nullptr, const std::function<void(int)> &avanzamento = {});

    // The message of a full disk.
    static QString testo_spazio_esaurito();

private:
    // Checks a typed name and whether its file may be written.
    Esito controlla_destinazione(const QString &nome, bool esente, bool sovrascrivi, QString *errore) const;
    Esito scrivi(const QString &percorso, const Permanenza &p, QString *errore) const;
    // Writes the permanence `nome`, then removes its saved game.
    Esito scrivi_al_posto(const QString &nome, const Permanenza &p, QString *errore) const;
    // Writes `p` under `nuovo` for duplica and modifica_intestazione; `sposta`
    // moves the permanence `sorgente` there, with its saved game.
    Esito riscrivi_sotto(const QString &sorgente, const Permanenza &p, const QString &nuovo, bool sposta,
                         bool sovrascrivi, QString *errore) const;
    // Removes nome.sml when it is there.
    Esito togli_partita(const QString &nome, QString *errore) const;
    Esito copia(const QString &da, const QString &a, bool sovrascrivi, QString *errore) const;

    QString cartella_;
};

// Whether two paths name the same file (links and case-blind file systems included).
bool stesso_file(const QString &a, const QString &b);

// Whether a system error code means a full disk or a size limit.
bool spazio_esaurito(int codice);

}  // namespace dq
