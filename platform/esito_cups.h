// What CUPS's answers to one job mean, apart from the calls that get them: the
// outcome of handing a job over, and what a look at an accepted job and at its
// printer says. Plain rules, so that every answer can be tried without a
// print service.
#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "servizio_stampa.h"

namespace dq::piattaforma {

// One request as the client library left it.
struct RispostaCups {
    // The service's answer was read (the request's IPP status is `ipp`);
    // false when nothing was, `ipp` and `http` then saying what went wrong.
    bool arrivata = false;
    ipp_status_t ipp = IPP_STATUS_OK;
    // The exchange's HTTP status: HTTP_STATUS_ERROR when the connection was
    // lost or never made, an HTTP error when the service answered with one.
    http_status_t http = HTTP_STATUS_OK;
    bool muta = false;  // the service fell silent past the limit of silence
};

// The answers to one job handed over: a job is created, then its document is
// sent, then the service answers for the document.
struct RisposteInvio {
    RispostaCups creazione;
    int lavoro = 0;                 // the job created (0: none)
    bool documento_intero = false;  // every byte of the document went out
    RispostaCups documento;         // the answer to the document, once sent
};

// The outcome of handing the job over, with the job to take back when it was
// not taken whole: a connection lost at any step, or a document not sent
// whole, is Interrotta (never taken as accepted, whatever the library last
// said), a service that fell silent is NonRisponde, a service that asks for a
// password is Password, a creation answered with success but no job number is
// NonCreata, and any other answer but success is the service's refusal.
EsitoInvio esito_invio(const RisposteInvio &r);

// Sends a job's document, `dimensione` bytes as it was written, from `pagine`
// block by block through `scrivi` (false: the block did not go out), as long
// as `abbandonato` says the seam still waits. Intero only when every byte went
// out: a write that failed, or a file that reads shorter or longer than it
// was written, leaves the document Incompleto.
enum class InvioDocumento { Intero, Incompleto, Abbandonato };
InvioDocumento manda_documento(QIODevice &pagine, qint64 dimensione,
                               const std::function<bool(const QByteArray &)> &scrivi,
                               const std::function<bool()> &abbandonato);

// One look at an accepted job and at its printer, with what the looks before
// it found that this one needs.
struct VistaLavoro {
    bool letta = false;  // the service answered the look
    // The service still knows the printer (one removed from it meanwhile is
    // "not found") and the job (one that has printed may be forgotten at once).
    // A printer found removed once the job was read (it took the job with it
    // between the two) leaves what was read of the job.
    bool stampante_trovata = true;
    bool lavoro_trovato = true;
    ipp_jstate_t stato_lavoro = IPP_JSTATE_PENDING;
    QStringList motivi_lavoro;  // job-state-reasons
    QString messaggio_lavoro;   // job-printer-state-message
    // Whether the printer ever started on the job (time-at-processing has a
    // time); unset when the service does not say.
    std::optional<bool> iniziato;
    ipp_pstate_t stato_stampante = IPP_PSTATE_IDLE;
    QStringList motivi_stampante;  // printer-state-reasons
    QString messaggio_stampante;   // printer-state-message
    // The job was sent to a class (or to a destination the service does not
    // say is a printer): the state above is the class's, which the service
    // tells idle while one of its members prints the job and stops on it.
    bool classe = false;
    // The printer (not a class, whose members each print a job of their
    // own) is printing another job of its queue: it has nothing of this one
    // in hand. Asked, before the job itself, only once an earlier look has
    // found the job cancelled.
    bool altro_in_stampa = false;
    // What the looks before this one found of the job: whether the last of
    // them that found it still in its queue found it waiting there again
    // after the printer had started on it (put back by the printer's error
    // policy), and whether one of them found it cancelled or aborted
    // already; and whether they, this one with them, found it not started
    // yet (the service said so) and none found it started.
    bool rimesso_in_coda = false;
    bool chiuso_prima = false;
    bool mai_iniziato = false;
};

// Who cancelled a job that a look finds cancelled or aborted, once the
// service has settled it; nothing while it has not, for a later look to say.
// The service names a person (a user or an administrator: from the queue)
// only once the printer's programs for the job have ended, which a printer
// slow to stop (a network printer) takes seconds to do: until then the job
// is marked as a printer's own cancel is. So the printer is named as the one
// that cancelled only where the service says so (the job aborted, or
// cancelled at the device), or where the job was being printed, was found
// cancelled by an earlier look, and its printer has nothing of it in hand
// any more: idle, or printing another job of its queue (the one that waited
// behind it). Either way its programs for the job have ended with no person
// named: the service takes the next job only once they have. A job cancelled
// before the printer ever started on it was cancelled from the queue (a
// printer gives up only a job it is printing). Settled without a name, a
// job whose start the service does not tell, or one found waiting again in
// its queue after it had started (put back by the printer's error policy),
// was cancelled by nobody the service names. On a class, whose own state
// says nothing of the member that had the job (the service tells the class
// idle all along), only the service's words name the printer, or a person:
// a cancel they leave unnamed stays unsettled, and names nobody once the
// time for looking is over.
std::optional<ChiAnnulla> chi_annulla(const VistaLavoro &v);

// What a look says of an accepted job, written into `e`: held for a
// password, waiting for a paused printer or for one stopped by an error,
// cancelled or aborted before it printed (with the service's words, and by
// whom chi_annulla says), or lost with its printer removed from the service:
// not printed where the looks found it not started and none found it started
// (mai_iniziato), else of a fate nobody can tell. (A job the printer starts
// between the last look and its removal, a fraction of a second apart, is
// taken as never started.) True when the look settles it; false while the
// job may still go either way, unless `ultima` (the time for looking is
// over), which settles what it shows: a printer still working with an error
// (a jam it waits to see cleared) keeps the job waiting as well, and a cancel
// the service has not settled names nobody.
bool esito_dopo_invio(const VistaLavoro &v, bool ultima, EsitoInvio &e);

// How long a job found cancelled is looked at for the service to settle who
// cancelled it, past the watch's limit if need be: a printer slow to stop (a
// network printer) ends its programs for the job within seconds.
constexpr qint64 kAssestamentoMs = 5000;

// What the watch of an accepted job carries from one look to the next, and
// when its time for looking is over: the limit it was given, or
// kAssestamentoMs past the first look that found the job cancelled or
// aborted, whichever comes later. Plain arithmetic on the looks and their
// times, so that a sequence of looks can be tried without a print service.
class MemoriaSorveglianza {
public:
    explicit MemoriaSorveglianza(qint64 limite_ms) : limite_(limite_ms) {}

    // One look, taken `ora` ms after the watch began: completed with what
    // the looks before it found (chiuso_prima, rimesso_in_coda,
    // mai_iniziato) and judged
    // by esito_dopo_invio into `e`, as the last look once its time is past
    // the end. True when the watch ends with it.
    bool esamina(VistaLavoro v, qint64 ora, EsitoInvio &e);

    // Whether a look has found the job cancelled or aborted: the next look
    // asks whether its printer has gone on to another job.
    bool chiuso_prima() const { return chiuso_da_ >= 0; }
    // When the time for looking is over, as the looks so far set it.
    qint64 fine() const;

private:
    qint64 limite_;
    qint64 chiuso_da_ = -1;         // the first look that found it cancelled
    bool rimesso_in_coda_ = false;  // as VistaLavoro::rimesso_in_coda
    bool visto_in_attesa_ = false;  // a look found the job not started yet
    bool visto_iniziato_ = false;   // a look found the job started
};

}  // namespace dq::piattaforma
