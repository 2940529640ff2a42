// The row archive "tmpprm.arc": for every spin of the working permanence the 25
// cell texts its analysis produced, so that the spin table can be paged.
// The rows are held in memory (the page view reads them from there); the file in
// the archive folder is their external record, one line per spin:
//     1,"32","","","0","",...,"0"  CR LF
// progressive number bare, then the 25 cells in double quotes; no header line.
// A new spin appends one line; every whole rewrite goes through a scratch file
// renamed over the old one, so a failure leaves the old file whole. Being
// rebuilt from the permanence at every opening, the file is never synced to
// disk: after a crash it may be short until the next opening.
#pragma once

#include "analisi_ritardi.h"
#include "permanenza.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace dq {

inline constexpr char kFileArchivioRighe[] = "tmpprm.arc";

// percorso_permanenze() + "tmpprm.arc".
QString percorso_archivio_righe();

// One record, byte-exact, CR LF included.
QByteArray testo_riga_archivio(const RigaArchivio &riga);
// Appends one record to `dati`.
void accoda_riga_archivio(QByteArray &dati, const RigaArchivio &riga);

// Reads a row archive file. A missing or unreadable file, or a line that is
// not a record, gives nothing and an Italian message naming file and line.
std::optional<std::vector<RigaArchivio>> leggi_archivio_righe(const QString &percorso,
                                                              QString *errore = nullptr);

class ArchivioRighe {
public:
    static constexpr int kRighePagina = 10;

    explicit ArchivioRighe(QString percorso = percorso_archivio_righe());

    const QString &percorso() const { return percorso_; }
    const std::vector<RigaArchivio> &righe() const { return righe_; }
    int conteggio() const { return int(righe_.size()); }
    // False after a write that failed, until a write succeeds again.
    bool file_allineato() const { return allineato_; }

    // No rows; the file exists and is empty (a new permanence).
    bool azzera(QString *errore = nullptr);

    // Clears `analisi` and passes every spin through it in order, one row each,
    // numbered 1..n by position; then rewrites the file whole.
    // The rows in memory are complete even when the file cannot be written.
    // `avanzamento`, when given, is told the number of each spin analysed.
    bool ricostruisci(AnalisiGruppi &analisi, const std::vector<RigaBoule> &boule,
                      QString *errore = nullptr, const std::function<void(int)> &avanzamento = {});

    // A new spin: analyses it as spin conteggio() + 1 and appends its row.
    bool aggiungi_boule(AnalisiGruppi &analisi, int boule, QString *errore = nullptr);

    // Appends a row, numbered conteggio() + 1 whatever it carried, and appends its
    // record to the file. When an earlier write failed the file is rewritten
    // whole instead, so it is back in step with the rows.
    bool aggiungi(RigaArchivio riga, QString *errore = nullptr);

    // Up to ten rows from the one numbered `primo`; empty when there is none.
    std::vector<RigaArchivio> pagina(int primo) const;

    // Rewrites the file whole from the rows in memory.
    bool riscrivi(QString *errore = nullptr);

private:
    bool scrivi_tutto(QString *errore);

    QString percorso_;
    std::vector<RigaArchivio> righe_;
    bool allineato_ = false;
};

}  // namespace dq
