// The system's print service as the printing seam uses it: which printer is the
// default one, on what paper and printable area, and handing it a finished PDF.
// Either call may take long or never come back (a service that has stopped
// answering): the seam makes them on a thread of their own and waits a limited
// time, so both must be callable from any thread. The real service is CUPS;
// tests give one of their own.
#pragma once

#include <QPageLayout>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "carta.h"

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
    QString carta;       // that paper's standard name, when a name gave it
};

// Who cancelled a job the printer had taken: the printer or its service (its
// backend gave the job up, its error policy aborted it), someone from the
// print queue (the job's owner or an administrator, with `cancel` or a
// desktop's print-queue window), or nobody the service says.
enum class ChiAnnulla { Stampante, Coda, Ignoto };

struct EsitoInvio {
    enum class Stato {
        Accettata,
        Rifiutata,   // the printer or the service refused the job
        Fallita,     // the job could not be handed over
        NonRisponde, // the service stopped answering
        Password,    // the printer asks for a password: nothing was sent
        Interrotta,  // the connection to the service was lost before it took the job
        NonCreata    // the service answered the job's creation without a job number
    };
    Stato stato = Stato::Fallita;
    QString motivo;  // the service's own words, when it gave any
    // The job's number once the service created it (0 before that): a job
    // that was not taken whole is still in the printer's queue, for the caller
    // to take back.
    int lavoro = 0;
    bool in_pausa = false;  // accepted by a paused printer: the job waits for it
    // Accepted, but held until someone gives the printer's password.
    bool attende_password = false;
    // Accepted by a printer stopped by an error (a paper jam, a door open):
    // the service's own words for it.
    QString errore_stampante = {};
    // Accepted, then cancelled or aborted before it printed (`motivo` has
    // the service's words, when it gave any), by whom `annullata_da` says.
    bool annullata = false;
    ChiAnnulla annullata_da = ChiAnnulla::Stampante;
    // Accepted, then its printer was removed from the service (the job with
    // it) before anything told whether it printed; or before the printer
    // ever started on it: it was not printed.
    bool sorte_ignota = false;
    bool tolta_prima_di_iniziare = false;
};

// What the seam and the service share of one job while it is handed over, from
// two threads: the job's number once the service has created it, whether the
// printer has the whole document, and whether the seam has stopped waiting.
// A service that finds the seam gone sends nothing more and takes the job back
// itself; the seam takes back a job it knows of, or names it.
class ConsegnaLavoro {
public:
    // The service created job `lavoro`; false when the seam has stopped waiting.
    bool creato(int lavoro) {
        const std::lock_guard<std::mutex> blocco(m_);
        lavoro_ = lavoro;
        return !abbandonata_;
    }
    // The printer took the whole document; false when the seam has stopped waiting.
    bool consegnato() {
        const std::lock_guard<std::mutex> blocco(m_);
        consegnato_ = !abbandonata_;
        return consegnato_;
    }
    bool abbandonata() const {
        const std::lock_guard<std::mutex> blocco(m_);
        return abbandonata_;
    }
    struct Stato {
        int lavoro = 0;           // 0: no job created yet
        bool consegnato = false;  // the printer has the whole document
    };
    // The seam stops waiting: where the job stands at this moment.
    Stato abbandona() {
        const std::lock_guard<std::mutex> blocco(m_);
        abbandonata_ = true;
        return {lavoro_, consegnato_};
    }

private:
    mutable std::mutex m_;
    int lavoro_ = 0;
    bool consegnato_ = false;
    bool abbandonata_ = false;
};

// The stop of a watch, asked from another thread: once asked, chiesto() is
// true, and what the watch has set to cut its wait short (a connection shut
// under a request that waits on it) has run, so that the watch ends soon
// whatever its service does meanwhile.
class Arresto {
public:
    bool chiesto() const { return chiesto_; }
    void chiedi() {
        const std::lock_guard<std::mutex> blocco(m_);
        if (chiesto_) return;
        chiesto_ = true;
        if (taglio_) taglio_();
    }
    // `taglio` runs when the stop is asked (at once if it already was),
    // until tolto() is called, which must come before what it cuts goes.
    void durante(std::function<void()> taglio) {
        const std::lock_guard<std::mutex> blocco(m_);
        taglio_ = std::move(taglio);
        if (chiesto_ && taglio_) taglio_();
    }
    void tolto() {
        const std::lock_guard<std::mutex> blocco(m_);
        taglio_ = nullptr;
    }

private:
    std::mutex m_;
    std::atomic<bool> chiesto_{false};
    std::function<void()> taglio_;
};

class ServizioStampa {
public:
    virtual ~ServizioStampa() = default;
    virtual StampantePredefinita predefinita() = 0;
    // Sends the PDF file as one job named `titolo` to the printer `nome`, on
    // the paper `carta` (a standard name; empty: the printer's own choice), as
    // predefinita() gave them. The file is the caller's: it is not removed.
    // Never asks for a password: a printer that wants one before the job gets
    // Password. `consegna` is told of the job as it goes.
    virtual EsitoInvio invia(const QString &nome, const QString &file_pdf, const QString &titolo,
                             const QString &carta, ConsegnaLavoro &consegna) = 0;
    enum class Annullamento {
        Annullato,
        Stampato,   // too late: the job was already printed
        NonRiuscito
    };
    // Removes the job `lavoro` from the queue of `nome`.
    virtual Annullamento annulla(const QString &nome, int lavoro) = 0;
    // Watches the job `lavoro` that `nome` has just accepted until what
    // becomes of it is clear (printed, held for a password, waiting for a
    // paused printer or for one stopped by an error, cancelled or aborted
    // before it printed, lost with its printer) or `limite` has passed (a
    // cancel is given a few seconds more to be settled by the service): the
    // answer says which, as in_pausa, attende_password, errore_stampante,
    // annullata, sorte_ignota or tolta_prima_di_iniziare (nothing set:
    // printed, or still on its way).
    // Ends within a fraction of a second once `fermo` is asked, whatever the
    // service does.
    virtual EsitoInvio sorveglia(const QString &nome, int lavoro, std::chrono::milliseconds limite,
                                 Arresto &fermo) = 0;
};

// The system's CUPS service. Each request gives up after a few seconds of
// silence; with no CUPS on the system the answer is "no printer" at once.
std::shared_ptr<ServizioStampa> servizio_cups();

}  // namespace dq::piattaforma
