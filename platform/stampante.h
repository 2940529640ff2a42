// Printing seam: a report describes its pages on a print surface and the seam
// sends them to the system's default printer, without a dialog, laid out on
// that printer's own paper and printable area. Where the system has no printer
// the same pages go to a PDF file, named after the report with the date and
// time, in a folder the caller gives; so they do, with a note saying so, when
// the print service is not running, does not answer in time or loses the
// connection while the job goes out (a job it had already created is
// cancelled, so that it does not print later as well, nor wait empty). A
// printer that refuses the job, or asks for a password, is reported and
// nothing is written; one that takes the job and holds it for a password, or
// is paused or stopped by an error (before the job or on it), is reported with
// the job in its queue; one that cancels or aborts the job it has just taken
// is reported with the pages kept as a PDF. What becomes of a job once the
// printer has taken it is watched without holding the caller (see
// SorveglianzaStampe). The pages are laid out for a printable area at least
// kLarghezzaReport cells wide: on narrower paper (A5) they are drawn smaller,
// in the same proportions, so that everything stands on the sheet. Tests
// install StampanteFinta (stampante_finta.h), or the real seam on a print
// service of their own.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "servizio_stampa.h"
#include "superficie_stampa.h"

class QDateTime;

namespace dq::piattaforma {

struct EsitoStampa {
    bool riuscita = false;
    QString file_pdf;  // the PDF written in place of the printer, if any
    QString errore;    // why it failed
    // The pages went to file_pdf because the print service did not answer in
    // time, not because the system has no printer; `stampante` names the
    // printer when it was known by then.
    bool senza_risposta = false;
    // The pages went to file_pdf because the system's print service is not
    // running.
    bool servizio_fermo = false;
    // The pages went to file_pdf because the connection to the print service
    // was lost while the job was handed over (`stampante` names the printer).
    bool interrotta = false;
    QString stampante;
    // Printed on a paused printer: the job waits in its queue.
    bool in_pausa = false;
    // Printed on a printer that holds the job until someone gives it a
    // password (in the system's printer settings).
    bool attende_password = false;
    // Printed on a printer stopped by an error: the print service's words
    // for it (a paper jam, a door open); the job waits in its queue.
    QString errore_stampante;
    // The job the printer had already created when it stopped answering, or
    // did not take whole, and that could not be taken back (0: none): it may
    // still print later.
    int lavoro_rimasto = 0;
    // The pages went to file_pdf because job `lavoro_annullato` was
    // cancelled or aborted just after the printer took it, before it
    // printed, by whom `annullata_da` says; the print service's words for
    // it, when it gave any.
    bool annullata = false;
    ChiAnnulla annullata_da = ChiAnnulla::Stampante;
    int lavoro_annullato = 0;
    QString motivo_annullo;
    // The pages went to file_pdf because the print service answered the
    // job's creation without a job number: no job exists to print them.
    bool non_creata = false;
    // The pages went to file_pdf because the printer was removed from the
    // print service while job `lavoro_sorte_ignota` was in its queue: nobody
    // can tell whether it printed. Or while job `lavoro_tolto` waited in its
    // queue, never started: it was not printed.
    int lavoro_sorte_ignota = 0;
    int lavoro_tolto = 0;
};

// What the player is told of an outcome, in the program's words: where the
// pages went when they became a PDF and why, that the job waits in the
// printer's queue and for what, or why nothing was printed. Empty when the
// printer simply took the job.
QString avviso_stampa(const EsitoStampa &esito);

// Draws every page of a report; the seam ends the document afterwards.
using DisegnoStampa = std::function<void(SuperficieStampa &)>;

class Stampante {
public:
    virtual ~Stampante() = default;
    virtual EsitoStampa stampa(const QString &nome_report, const QString &cartella_pdf,
                               const DisegnoStampa &disegna) = 0;
};

Stampante &stampante();

// The windows whose close was asked for while the seam waited for the print
// service (keys and clicks are dropped then; a close is not): the caller
// closes them once it has told the outcome. Taking them empties the list.
QList<QPointer<QWindow>> chiusure_rimandate();
// Install a replacement (not owned); nullptr restores the real implementation.
void imposta(Stampante *s);

// Once a printer has taken a job, the print returns and the job is watched on
// a thread of its own, with a connection of its own, for AtteseStampa::
// sorveglianza at most: a printer that holds it for a password, that is
// paused or stops on it with an error, that cancels or aborts it, or that is
// removed from the print service with it (the pages then kept as a PDF in the
// folder the print was given) is told through
// esito(), on the user-interface thread, as an outcome avviso_stampa() words.
// Each print has its own watch. A watch never holds the caller: the program's
// end stops every watch still running (within a fraction of a second,
// whatever the print service does), and what they would have told is untold.
class SorveglianzaStampe final : public QObject {
    Q_OBJECT
public:
    explicit SorveglianzaStampe(QObject *genitore) : QObject(genitore) {}
    ~SorveglianzaStampe() override;
    SorveglianzaStampe(const SorveglianzaStampe &) = delete;
    SorveglianzaStampe &operator=(const SorveglianzaStampe &) = delete;

    // The application's, on its thread; nullptr without an application.
    static SorveglianzaStampe *istanza();
    // Runs `guarda` on a thread of its own (it ends soon once its stop is
    // asked); `fine` gets its answer on this object's thread, unless the
    // watch was stopped first. False when no thread could be had.
    bool avvia(std::function<EsitoInvio(Arresto &fermo)> guarda, std::function<void(const EsitoInvio &)> fine);
    // Stops every watch and waits for its thread, two seconds at most (a
    // thread still held then by its service is left to end on its own,
    // holding only what it owns); none tells anything more.
    void ferma_tutte();
    // The watches whose answer has not been delivered yet.
    int attive() const;

signals:
    void esito(const dq::piattaforma::EsitoStampa &esito);

private:
    struct Voce;
    // Shared with the watches' threads, so that a thread left to end on its
    // own never reaches an object that has gone.
    std::shared_ptr<std::mutex> m_ = std::make_shared<std::mutex>();
    std::list<std::shared_ptr<Voce>> voci_;
};

// Stops the application's watches of printed jobs (SorveglianzaStampe::
// ferma_tutte): for a program that ends other than by returning from its
// event loop.
void ferma_sorveglianze();

// Lets events run (input included) until every watch has ended and told what
// it found, for `limite` at most; true when none is left. For a tool or a
// check that ends once its prints are settled.
bool attendi_sorveglianze(std::chrono::milliseconds limite);

// How long the seam waits for the print service to name the default printer;
// handing a job over may take three times as long. Meanwhile the windows go on
// drawing and no key or click reaches them.
inline constexpr std::chrono::milliseconds kAttesaStampante{5000};

// The width in cells the reports need: the spin table's 25 columns with the
// names of its summary rows beside them.
inline constexpr double kLarghezzaReport = 97;

// How long the seam waits for each answer of the print service, and how long
// a job the printer has taken is watched afterwards (without waiting on it).
struct AtteseStampa {
    std::chrono::milliseconds predefinita = kAttesaStampante;  // the default printer named
    std::chrono::milliseconds invio = 3 * kAttesaStampante;    // the job handed over
    std::chrono::milliseconds annullo = kAttesaStampante;      // a job taken back
    std::chrono::milliseconds sorveglianza = 3 * kAttesaStampante;  // an accepted job watched
};

// The real seam on a given print service (the program's is on CUPS).
std::unique_ptr<Stampante> stampante_di_sistema(std::shared_ptr<ServizioStampa> servizio, AtteseStampa attese = {});

// Path of a PDF for the report in `cartella`: "<report> <yyyy-MM-dd hh.mm.ss>.pdf",
// with " (2)", " (3)"... when a file of that name already exists. Characters
// that cannot stand in a file name become '_'.
QString percorso_pdf(const QString &cartella, const QString &nome_report, const QDateTime &quando);

}  // namespace dq::piattaforma
