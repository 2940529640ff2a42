// The system's print service as the printing seam uses it: which printer is the
// default one, on what paper and printable area, and handing it a finished PDF.
// Either call may take long or never come back (a service that has stopped
// answering): the seam makes them on a thread of their own and waits a limited
// time, so both must be callable from any thread. The real service is CUPS;
// tests give one of their own.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>

namespace dq::piattaforma {

struct StampantePredefinita {
    enum class Stato {
        Trovata,     // a default printer, with its paper
        Nessuna,     // no print service on this system, or no default printer on it
        NonRisponde, // the service did not answer in time
        Ferma        // the system has a print service, but it is not running
    };
    Stato stato = Stato::Nessuna;
    QString nome;      // as the user knows it ("Ufficio", "Ufficio/bozze")
    QPageLayout pagina;  // the default paper and, as margins, its unprintable edges
};

struct EsitoInvio {
    enum class Stato {
        Accettata,
        Rifiutata,   // the printer or the service refused the job
        Fallita,     // the job could not be handed over
        NonRisponde, // the service stopped answering
        Password     // the printer asks for a password: nothing was sent
    };
    Stato stato = Stato::Fallita;
    QString motivo;  // the service's own words, when it gave any
    // The job's number once the service created it (0 before that): a job
    // whose pages never arrived is still in the printer's queue.
    int lavoro = 0;
    bool in_pausa = false;  // accepted by a paused printer: the job waits for it
};

// A paper size as the print service describes it, in hundredths of a
// millimetre: the sheet and its unprintable edges.
struct MisuraCarta {
    int larghezza = 0, lunghezza = 0;
    int sinistra = 0, basso = 0, destra = 0, alto = 0;
};

class ServizioStampa {
public:
    virtual ~ServizioStampa() = default;
    virtual StampantePredefinita predefinita() = 0;
    // Sends the PDF file as one job named `titolo` to the printer `nome`, as
    // predefinita() gave it. The file is the caller's: it is not removed.
    // Never asks for a password: a printer that wants one gets Password.
    virtual EsitoInvio invia(const QString &nome, const QString &file_pdf, const QString &titolo) = 0;
    // Removes the job `lavoro` from the queue of `nome`; false when it could not.
    virtual bool annulla(const QString &nome, int lavoro) = 0;
};

// A4 with 6 pt margins: the paper of a PDF written in place of the printer,
// and of a printer that does not say its own.
QPageLayout pagina_predefinita();

// The page of a printer from what its service says of its paper: `nome`, the
// paper's name (a PWG name such as "iso_a4_210x297mm", a custom size
// "custom_148.52x209.9mm_...", or an older name such as "A4" or "Letter"),
// and the sizes the service described, of which the first of the named size
// gives the margins (none: no margins). A name that says no size takes the
// first size described; with neither, A4 (pagina_predefinita()).
QPageLayout pagina_da_carta(const QString &nome, const QList<MisuraCarta> &misure);

// The system's CUPS service. Each request gives up after a few seconds of
// silence; with no CUPS on the system the answer is "no printer" at once.
std::shared_ptr<ServizioStampa> servizio_cups();

}  // namespace dq::piattaforma
