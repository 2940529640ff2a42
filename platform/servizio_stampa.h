// The system's print service as the printing seam uses it: which printer is the
// default one, on what paper and printable area, and handing it a finished PDF.
// Either call may take long or never come back (a service that has stopped
// answering): the seam makes them on a thread of their own and waits a limited
// time, so both must be callable from any thread. The real service is CUPS;
// tests give one of their own.
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>

namespace dq::piattaforma {

struct StampantePredefinita {
    enum class Stato {
        Trovata,     // a default printer, with its paper
        Nessuna,     // no print service, or no default printer on it
        NonRisponde  // the service did not answer in time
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
        NonRisponde  // the service stopped answering
    };
    Stato stato = Stato::Fallita;
    QString motivo;  // the service's own words, when it gave any
};

class ServizioStampa {
public:
    virtual ~ServizioStampa() = default;
    virtual StampantePredefinita predefinita() = 0;
    // Sends the PDF file as one job named `titolo` to the printer `nome`, as
    // predefinita() gave it. The file is the caller's: it is not removed.
    virtual EsitoInvio invia(const QString &nome, const QString &file_pdf, const QString &titolo) = 0;
};

// A4 with 6 pt margins: the paper of a PDF written in place of the printer,
// and of a printer that does not say its own.
QPageLayout pagina_predefinita();

// The system's CUPS service. Each request gives up after a few seconds of
// silence; with no CUPS on the system the answer is "no printer" at once.
std::shared_ptr<ServizioStampa> servizio_cups();

}  // namespace dq::piattaforma
