// The working permanence of background play: the file it came from, its header
// and spins, the delay analysis of the 25 groups and the row archive
// "tmpprm.arc". Everything background play shows is derived from here; the
// spin count is the number of spins held.
//
// The permanence file is the truth: opening reads it whole before anything
// changes, a new spin is appended to it before the analysis, the row archive and
// the count move on, and an insertion, correction or deletion rewrites it whole
// before anything in memory follows. The row archive is derived data: when its
// file cannot be written the rows in memory stay complete and the failure is
// reported as a warning.
#pragma once

#include "analisi_ritardi.h"
#include "archivio_righe.h"
#include "permanenza.h"

#include <QString>
#include <functional>
#include <vector>

namespace dq {

class PermanenzaLavoro {
public:
    static constexpr int kRighePagina = ArchivioRighe::kRighePagina;

    explicit PermanenzaLavoro(QString percorso_archivio = percorso_archivio_righe());

    // Reads the permanence at `percorso` whole and makes it the working one:
    // the analysis starts again from the first spin and the row archive is
    // rebuilt (a stale one is replaced). The working file is `percorso` itself,
    // whatever name its header carries. A missing, unreadable or damaged file
    // changes nothing and gives false with an Italian message naming the file and
    // the line. A row archive file that cannot be written does not stop the
    // opening: `avviso` says so.
    // `avanzamento`, when given, is told the number of each spin replayed.
    bool apri(const QString &percorso, QString *errore = nullptr, QString *avviso = nullptr,
              const std::function<void(int)> &avanzamento = {});

    enum class Esito {
        Registrata,       // written, analysed, counted
        Limite,           // kMassimoBoule spins already held: `errore` is testo_limite()
        NumeroNonValido,  // not 0..36
        FileNonScritto,   // the permanence file refused the record: nothing moved
        NessunaPermanenza,
        PosizioneNonValida,  // an edit aimed at a spin that is not there (1..N)
        FileNonLetto,  // the working file is missing, unreadable or no longer the one shown
        InGioco,       // an edit of a file a game on the table plays (in_gioco): nothing written
    };
    // A new spin: appends its record to the permanence file first; only when the
    // write succeeded does it advance the analysis, the row archive and the count.
    // The file must still hold exactly the spins shown (controlla_boule; its
    // header may have changed), or nothing is written (FileNonLetto). A failed write
    // leaves the file byte for byte as it was (FileNonScritto).
    // `avviso` reports a row archive file that could not follow (its rows in
    // memory are complete, the file is rewritten whole at the next success).
    Esito aggiungi_boule(int numero, QString *errore = nullptr, QString *avviso = nullptr);

    // Edits of a recorded spin, `posizione` being its progressive number (1..N).
    // Each reads the working file again (it must still hold the spins shown),
    // writes the edited permanence whole through a scratch file (header as it
    // stands, records renumbered 1..N) and only then rebuilds the analysis and
    // the row archive from the new spins, so that everything equals a fresh
    // opening of the edited file. On any refusal or failure the file is left as
    // it was, nothing in memory changes and `errore` says why; `avviso` as for
    // aggiungi_boule. A file a game on the table plays is not edited
    // (InGioco): the game's save counts its spins.
    // A new spin `numero` before the spin at `posizione`, which moves up by one
    // with every later one. Refused when kMassimoBoule spins are held.
    Esito inserisci(int posizione, int numero, QString *errore = nullptr, QString *avviso = nullptr);
    // The spin at `posizione` becomes `numero`; no limit applies.
    Esito modifica(int posizione, int numero, QString *errore = nullptr, QString *avviso = nullptr);
    // Removes the spin at `posizione`; the later ones move down by one. Removing
    // the only spin leaves the header alone and an empty row archive.
    Esito elimina(int posizione, QString *errore = nullptr, QString *avviso = nullptr);

    bool aperta() const { return aperta_; }
    const QString &percorso() const { return percorso_; }
    const IntestazionePerm &intestazione() const { return intestazione_; }
    const std::vector<RigaBoule> &boule() const { return boule_; }
    // The numbers drawn, in order: what the play methods run over.
    std::vector<int> numeri() const;
    int conteggio() const { return int(boule_.size()); }
    // The last spin, -1 when there is none.
    int ultima_boule() const { return boule_.empty() ? -1 : boule_.back().numero; }
    const AnalisiGruppi &analisi() const { return analisi_; }
    const ArchivioRighe &archivio() const { return archivio_; }

    // Rows of the page that starts at spin `primo` (up to ten); empty when there is none.
    std::vector<RigaArchivio> pagina(int primo) const { return archivio_.pagina(primo); }
    // The message of the 20000-spin limit, the one check of it.
    static QString testo_limite();
    // First spin of the page that shows the last ten spins (1 while there are ten or fewer).
    static int primo_ultima_pagina(int conteggio);
    // Current delays of the 25 groups.
    std::array<int, kTipologie> ritardi() const;

private:
    enum class Modifica { Inserisci, Correggi, Elimina };
    Esito modifica_boule(Modifica tipo, int posizione, int numero, QString *errore, QString *avviso);

    QString percorso_;
    IntestazionePerm intestazione_;
    std::vector<RigaBoule> boule_;
    qint64 dimensione_ = 0;  // the working file's size as last read or written here
    AnalisiGruppi analisi_;
    ArchivioRighe archivio_;
    bool aperta_ = false;
};

// Spins of a generated permanence: `quante` records numbered 1..quante, each
// number drawn by `estrai` (expected 0..36; anything else is brought into range).
// `avanzamento`, when given, is told the progressive number after every draw.
std::vector<RigaBoule> genera_boule(int quante, const std::function<int()> &estrai,
                                    const std::function<void(int)> &avanzamento = {});

// A percentage as the detail list shows it: "###,##0.00" in Italian ("25,00").
QString testo_percentuale(double valore);

}  // namespace dq
