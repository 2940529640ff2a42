// The print service on CUPS (libcups). Every call opens its own connection, so
// that calls on different threads share nothing; a connection that stays
// silent for kSilenzioMs gives up its request, and the call says so. The
// watch of an accepted job also gives its request up within kPassoMs of
// being told to stop.
#include <cups/cups.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "esito_cups.h"
#include "file_testo.h"
#include "servizio_stampa.h"

namespace dq::piattaforma {

namespace {

constexpr int kSilenzioMs = 3000;
// How often a connection that may be told to stop looks whether it is, while
// it waits for the service; and the pause between two looks at a watched job.
constexpr int kPassoMs = 250;

// libcups' own password prompt reads the terminal: the program asks for none.
const char *nessuna_password(const char *, http_t *, const char *, const char *, void *) { return nullptr; }

class Connessione {
public:
    // With `fermo`, every wait on the service is cut into steps of kPassoMs,
    // and the connection gives its request up once the stop is asked: its
    // socket is shut then, so that a service that trickles its answer does
    // not hold it either.
    explicit Connessione(Arresto *fermo = nullptr) : fermo_(fermo) {
        // The callback is the calling thread's: set it on every call's thread.
        cupsSetPasswordCB2(nessuna_password, nullptr);
        tempo_.start();
        if (!fermo_) {
            http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kSilenzioMs,
                                 nullptr);
        } else {
            while (!http_ && !fermo_->chiesto() && tempo_.elapsed() < kSilenzioMs) {
                const qint64 prima = tempo_.elapsed();
                http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kPassoMs,
                                     nullptr);
                if (!http_ && tempo_.elapsed() - prima < kPassoMs - 50) break;  // refused at once
            }
        }
        // A service that is not there refuses the call at once; one that does
        // not take it runs out the time.
        muta_ = !http_ && tempo_.elapsed() >= kSilenzioMs - 100;
        if (http_) httpSetTimeout(http_, (fermo_ ? kPassoMs : kSilenzioMs) / 1000.0, &Connessione::silenzio, this);
        if (http_ && fermo_) fermo_->durante([http = http_] { ::shutdown(httpGetFd(http), SHUT_RDWR); });
    }
    ~Connessione() {
        if (fermo_) fermo_->tolto();
        if (http_) httpClose(http_);
    }
    Connessione(const Connessione &) = delete;
    Connessione &operator=(const Connessione &) = delete;

    http_t *http() const { return http_; }
    // The service stopped answering during a request on this connection.
    bool muta() const { return muta_; }
    // The stop of the watch that owns this connection has been asked.
    bool fermata() const { return fermo_ && fermo_->chiesto(); }

private:
    // Called after each stretch of silence of the connection's timeout: 0
    // gives the request up. In steps, a call that follows the last one at
    // once continues the same silence; a later one begins a new silence.
    static int silenzio(http_t *, void *dati) {
        auto *c = static_cast<Connessione *>(dati);
        if (!c->fermo_ || c->fermo_->chiesto()) {
            c->muta_ = true;
            return 0;
        }
        const qint64 ora = c->tempo_.elapsed();
        if (ora - c->ultimo_silenzio_ > kPassoMs * 3 / 2) c->inizio_silenzio_ = ora - kPassoMs;
        c->ultimo_silenzio_ = ora;
        if (ora - c->inizio_silenzio_ < kSilenzioMs) return 1;
        c->muta_ = true;
        return 0;
    }
    Arresto *fermo_;
    QElapsedTimer tempo_;
    qint64 inizio_silenzio_ = 0;
    qint64 ultimo_silenzio_ = -kSilenzioMs;
    http_t *http_ = nullptr;
    bool muta_ = false;
};

struct LiberaDest {
    void operator()(cups_dest_t *d) const { cupsFreeDests(1, d); }
};
using Dest = std::unique_ptr<cups_dest_t, LiberaDest>;

struct LiberaInfo {
    void operator()(cups_dinfo_t *i) const { cupsFreeDestInfo(i); }
};
using InfoDest = std::unique_ptr<cups_dinfo_t, LiberaInfo>;

// A job's options, freed with it.
struct Opzioni {
    int n = 0;
    cups_option_t *o = nullptr;
    Opzioni() = default;
    Opzioni(const Opzioni &) = delete;
    Opzioni &operator=(const Opzioni &) = delete;
    ~Opzioni() { cupsFreeOptions(n, o); }
};

// Whether this system has a print service at all, running or not: one named
// by the user (CUPS_SERVER, a client.conf of theirs: a server other than the
// local one) or a scheduler of its own installed.
bool servizio_configurato() {
    const char *server = cupsServer();
    const QByteArray s = server ? QByteArray(server) : QByteArray();
    if (qEnvironmentVariableIsSet("CUPS_SERVER")) return true;
    if (!s.isEmpty() && s != "localhost" && s != "/run/cups/cups.sock" && s != "/var/run/cups/cups.sock")
        return true;
    const QByteArray radice = qEnvironmentVariableIsSet("CUPS_SERVERROOT") ? qgetenv("CUPS_SERVERROOT")
                                                                             : QByteArray("/etc/cups");
    return QFileInfo::exists(QString::fromLocal8Bit(radice) + QStringLiteral("/cupsd.conf"));
}

int intero(ipp_t *collezione, const char *nome) {
    ipp_attribute_t *a = ippFindAttribute(collezione, nome, IPP_TAG_INTEGER);
    return a ? ippGetInteger(a, 0) : 0;
}

// The largest of the values the printer supports for `opzione` (0: none).
int massimo(const Connessione &c, cups_dest_t *dest, cups_dinfo_t *info, const char *opzione) {
    int m = 0;
    if (ipp_attribute_t *a = cupsFindDestSupported(c.http(), dest, info, opzione))
        for (int i = 0; i < ippGetCount(a); ++i) m = std::max(m, ippGetInteger(a, i));
    return m;
}

// What the printer says of its paper: the names the user and the queue give
// it, every size it lists with its edges, its default "media-col" (which CUPS
// fills even where the default name is left empty) and the edges it has for
// a custom size.
CartaStampante descrivi_carta(const Connessione &c, cups_dest_t *dest, cups_dinfo_t *info) {
    CartaStampante carta;
    carta.media = QString::fromUtf8(cupsGetOption("media", dest->num_options, dest->options));
    carta.page_size = QString::fromUtf8(cupsGetOption("PageSize", dest->num_options, dest->options));
    if (ipp_attribute_t *a = cupsFindDestDefault(c.http(), dest, info, "media"))
        carta.predefinita = QString::fromUtf8(ippGetString(a, 0, nullptr));
    const int n = cupsGetDestMediaCount(c.http(), dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < n; ++i) {
        cups_size_t m{};
        if (cupsGetDestMediaByIndex(c.http(), dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &m))
            carta.misure.append({m.width, m.length, m.left, m.bottom, m.right, m.top});
    }
    ipp_attribute_t *col = cupsFindDestDefault(c.http(), dest, info, "media-col");
    ipp_t *valore = col ? ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t *dim = valore ? ippFindAttribute(valore, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    if (ipp_t *foglio = dim ? ippGetCollection(dim, 0) : nullptr)
        carta.col = {intero(foglio, "x-dimension"), intero(foglio, "y-dimension"), intero(valore, "media-left-margin"),
                     intero(valore, "media-bottom-margin"), intero(valore, "media-right-margin"),
                     intero(valore, "media-top-margin")};
    carta.su_misura = {0, 0, massimo(c, dest, info, "media-left-margin"), massimo(c, dest, info, "media-bottom-margin"),
                       massimo(c, dest, info, "media-right-margin"), massimo(c, dest, info, "media-top-margin")};
    return carta;
}

// libcups reports what went wrong on this side (no connection, a connection
// the service dropped, a file it could not read, a broken transfer) as an
// internal error or an unavailable service, and its own codes lie past the
// IPP ones.
bool errore_locale(ipp_status_t stato) {
    return stato == IPP_STATUS_ERROR_INTERNAL || stato == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
           stato >= IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
}

struct LiberaIpp {
    void operator()(ipp_t *r) const { ippDelete(r); }
};
using Risposta = std::unique_ptr<ipp_t, LiberaIpp>;

// The attributes `voci` of the printer at `uri` (or, with `lavoro`, of that
// job of it); nothing when the service does not say, or the connection's stop
// has been asked.
Risposta chiedi(const Connessione &c, const char *uri, int lavoro, std::initializer_list<const char *> voci) {
    if (!uri || c.fermata()) return nullptr;
    ipp_t *r = ippNewRequest(lavoro ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    if (lavoro) ippAddInteger(r, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", lavoro);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const std::vector<const char *> nomi(voci);
    ippAddStrings(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(nomi.size()), nullptr,
                  nomi.data());
    Risposta risposta(cupsDoRequest(c.http(), r, "/"));
    if (!risposta || ippGetStatusCode(risposta.get()) > IPP_STATUS_OK_CONFLICTING) return nullptr;
    return risposta;
}

QStringList parole(ipp_t *risposta, const char *nome) {
    QStringList l;
    if (ipp_attribute_t *a = ippFindAttribute(risposta, nome, IPP_TAG_ZERO))
        for (int i = 0; i < ippGetCount(a); ++i) l << QString::fromUtf8(ippGetString(a, i, nullptr));
    return l;
}

// The address of a destination, as the service gives it.
const char *uri_di(cups_dest_t *dest) {
    return dest ? cupsGetOption("printer-uri-supported", dest->num_options, dest->options) : nullptr;
}

// Whether the printer at `uri` is printing a job of its queue other than
// `lavoro`; false when the service does not say.
bool altro_in_stampa(const Connessione &c, const char *uri, int lavoro) {
    if (c.fermata()) return false;
    ipp_t *r = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    const char *voci[] = {"job-id", "job-state"};
    ippAddStrings(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, voci);
    const Risposta risposta(cupsDoRequest(c.http(), r, "/"));
    if (!risposta || ippGetStatusCode(risposta.get()) > IPP_STATUS_OK_CONFLICTING || c.muta()) return false;
    // One group of attributes for each job.
    int id = 0;
    for (ipp_attribute_t *a = ippFirstAttribute(risposta.get()); a; a = ippNextAttribute(risposta.get())) {
        if (!ippGetName(a)) {
            id = 0;
        } else if (!std::strcmp(ippGetName(a), "job-id") && ippGetValueTag(a) == IPP_TAG_INTEGER) {
            id = ippGetInteger(a, 0);
        } else if (!std::strcmp(ippGetName(a), "job-state") && ippGetValueTag(a) == IPP_TAG_ENUM &&
                   ippGetInteger(a, 0) == IPP_JSTATE_PROCESSING && id > 0 && id != lavoro) {
            return true;
        }
    }
    return false;
}

// Whether the request for the printer that got `r` was answered that the
// service has no such printer: it was removed.
bool rimossa(const Connessione &c, const Risposta &r) {
    return !r && !c.muta() && !c.fermata() && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
}

// One look at the job `lavoro` and at its printer; with `altri`, whether the
// printer is printing another job as well, asked before the job itself: the
// service takes the next job only once it has settled this one.
VistaLavoro guarda(const Connessione &c, const char *uri, int lavoro, bool altri) {
    VistaLavoro v;
    const Risposta s =
        chiedi(c, uri, 0, {"printer-state", "printer-state-reasons", "printer-state-message", "printer-type"});
    if (rimossa(c, s)) {
        v.letta = true;
        v.stampante_trovata = false;
        v.lavoro_trovato = false;
        return v;
    }
    ipp_attribute_t *stampante = s ? ippFindAttribute(s.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    if (!stampante || c.muta()) return v;
    v.letta = true;
    v.stato_stampante = ipp_pstate_t(ippGetInteger(stampante, 0));
    v.motivi_stampante = parole(s.get(), "printer-state-reasons");
    v.messaggio_stampante = parole(s.get(), "printer-state-message").value(0);
    ipp_attribute_t *tipo = ippFindAttribute(s.get(), "printer-type", IPP_TAG_ENUM);
    const bool classe = !tipo || (ippGetInteger(tipo, 0) & CUPS_PRINTER_CLASS);
    v.classe = classe;
    if (altri && !classe && v.stato_stampante == IPP_PSTATE_PROCESSING)
        v.altro_in_stampa = altro_in_stampa(c, uri, lavoro);
    const Risposta l =
        chiedi(c, uri, lavoro, {"job-state", "job-state-reasons", "job-printer-state-message", "time-at-processing"});
    ipp_attribute_t *stato = l ? ippFindAttribute(l.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    v.lavoro_trovato = stato != nullptr;
    if (stato) v.stato_lavoro = ipp_jstate_t(ippGetInteger(stato, 0));
    v.motivi_lavoro = l ? parole(l.get(), "job-state-reasons") : QStringList();
    v.messaggio_lavoro = l ? parole(l.get(), "job-printer-state-message").value(0) : QString();
    // A time once the printer has started on the job, "no value" before.
    if (ipp_attribute_t *inizio = l ? ippFindAttribute(l.get(), "time-at-processing", IPP_TAG_ZERO) : nullptr) {
        if (ippGetValueTag(inizio) == IPP_TAG_INTEGER)
            v.iniziato = true;
        else if (ippGetValueTag(inizio) == IPP_TAG_NOVALUE)
            v.iniziato = false;
    }
    // A printer removed between the two requests took the job with it:
    // cancelled (as by the user who removed it) or forgotten at once. Asked
    // again, the printer is gone; what was read of the job stands.
    if (!v.lavoro_trovato || v.stato_lavoro == IPP_JSTATE_CANCELED || v.stato_lavoro == IPP_JSTATE_ABORTED)
        v.stampante_trovata = !rimossa(c, chiedi(c, uri, 0, {"printer-state"}));
    v.letta = !c.muta();
    return v;
}

class ServizioCups final : public ServizioStampa {
public:
    StampantePredefinita predefinita() override {
        StampantePredefinita r;
        const Connessione c;
        if (!c.http()) {
            if (c.muta())
                r.stato = StampantePredefinita::Stato::NonRisponde;
            else if (servizio_configurato())
                r.stato = StampantePredefinita::Stato::Ferma;
            return r;
        }
        const Dest dest(cupsGetNamedDest(c.http(), nullptr, nullptr));
        if (c.muta()) {
            r.stato = StampantePredefinita::Stato::NonRisponde;
            return r;
        }
        if (!dest) {
            // No default printer, or a service that took the connection and
            // dropped it (libcups says "no default" for both): that one is
            // not running as it should.
            const Risposta d(cupsDoRequest(c.http(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
            if (c.muta())
                r.stato = StampantePredefinita::Stato::NonRisponde;
            else if (!d && errore_locale(cupsLastError()))
                r.stato = StampantePredefinita::Stato::Ferma;
            return r;
        }
        r.nome = QString::fromUtf8(dest->name);
        if (dest->instance) r.nome += QLatin1Char('/') + QString::fromUtf8(dest->instance);
        if (const InfoDest info{cupsCopyDestInfo(c.http(), dest.get())}) {
            const CartaStampante carta = descrivi_carta(c, dest.get(), info.get());
            r.pagina = pagina_da_carta(carta);
            r.carta = carta_scelta(carta);
        } else {
            r.pagina = pagina_predefinita();
        }
        r.stato = c.muta() ? StampantePredefinita::Stato::NonRisponde : StampantePredefinita::Stato::Trovata;
        return r;
    }

    EsitoInvio invia(const QString &nome, const QString &file_pdf, const QString &titolo, const QString &carta,
                     ConsegnaLavoro &consegna) override;

    Annullamento annulla(const QString &nome, int lavoro) override {
        const Connessione c;
        if (!c.http()) return Annullamento::NonRiuscito;
        const QByteArray stampante = nome.section(QLatin1Char('/'), 0, 0).toUtf8();
        const ipp_status_t stato = cupsCancelJob2(c.http(), stampante.constData(), lavoro, 0);
        if (c.muta()) return Annullamento::NonRiuscito;
        if (stato == IPP_STATUS_OK) return Annullamento::Annullato;
        // A job that has printed already cannot be cancelled.
        const Dest dest(cupsGetNamedDest(c.http(), stampante.constData(), nullptr));
        const Risposta r = chiedi(c, uri_di(dest.get()), lavoro, {"job-state"});
        ipp_attribute_t *a = r ? ippFindAttribute(r.get(), "job-state", IPP_TAG_ENUM) : nullptr;
        if (!a || c.muta()) return Annullamento::NonRiuscito;
        if (ippGetInteger(a, 0) == IPP_JSTATE_COMPLETED) return Annullamento::Stampato;
        return ippGetInteger(a, 0) >= IPP_JSTATE_CANCELED ? Annullamento::Annullato : Annullamento::NonRiuscito;
    }

    // What becomes of an accepted job: held until someone gives a password (a
    // printer that wants one, an SMB printer, takes the job and holds it once
    // its backend finds none given), waiting for a printer that is paused or
    // that stops on it with an error (a paper jam, a door open), or cancelled
    // or aborted by its printer. A look every kPassoMs, until that is clear.
    EsitoInvio sorveglia(const QString &nome, int lavoro, std::chrono::milliseconds limite,
                         Arresto &fermo) override {
        EsitoInvio e{EsitoInvio::Stato::Accettata, {}, lavoro};
        QElapsedTimer tempo;
        tempo.start();
        const Connessione c(&fermo);
        if (!c.http() || fermo.chiesto()) return e;
        // The printer's address made here, not asked for: every request of
        // the watch is one the stop can cut, and none is made once it is
        // asked. The scheduler finds a class at this address as well.
        char uri[1024];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         nome.section(QLatin1Char('/'), 0, 0).toUtf8().constData());
        // A job found cancelled is looked at on, past the limit if need be,
        // until the service has settled who cancelled it.
        MemoriaSorveglianza memoria(limite.count());
        for (;;) {
            const VistaLavoro v = guarda(c, uri, lavoro, memoria.chiuso_prima());
            if (memoria.esamina(v, tempo.elapsed(), e) || c.muta() || fermo.chiesto()) return e;
            for (int attesa = 0; attesa < kPassoMs && !fermo.chiesto(); attesa += 25) QThread::msleep(25);
        }
    }

};

// The request just made on `c`, as the library left it: its last status says
// whether the service's answer was read (`arrivata`), unless the caller knows.
RispostaCups ultima_risposta(const Connessione &c, std::optional<bool> arrivata = std::nullopt) {
    const ipp_status_t stato = cupsLastError();
    return {arrivata.value_or(!errore_locale(stato)), stato, httpGetStatus(c.http()), c.muta()};
}

// The job is created first, then its document is sent: a service that stops
// answering after the job exists says so with the job's number, so that the
// caller can take the job back. Once the caller has stopped waiting nothing
// more is sent, and the job is taken back here as well. Only the service's
// own answer to the document says that it took the job: after a connection
// lost on the way the library still reports the last answer it read.
EsitoInvio ServizioCups::invia(const QString &nome, const QString &file_pdf, const QString &titolo,
                               const QString &carta, ConsegnaLavoro &consegna) {
    const Connessione c;
    RisposteInvio risposte;
    const auto esito = [&] {
        EsitoInvio e = esito_invio(risposte);
        e.motivo = QString::fromUtf8(cupsLastErrorString());
        return e;
    };
    if (!c.http()) {
        risposte.creazione = {false, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, HTTP_STATUS_ERROR, c.muta()};
        return esito();
    }
    QFile pagine(file_pdf);
    if (!pagine.open(QIODevice::ReadOnly)) return {EsitoInvio::Stato::Fallita, motivo_lettura(file_pdf)};
    const QByteArray stampante = nome.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray istanza = nome.section(QLatin1Char('/'), 1).toUtf8();
    // The options the user keeps for this printer (copies, paper tray...).
    const Dest dest(cupsGetNamedDest(c.http(), stampante.constData(),
                                     istanza.isEmpty() ? nullptr : istanza.constData()));
    if (c.muta()) return {EsitoInvio::Stato::NonRisponde, {}};
    Opzioni opzioni;
    for (int i = 0; dest && i < dest->num_options; ++i)
        opzioni.n = cupsAddOption(dest->options[i].name, dest->options[i].value, opzioni.n, &opzioni.o);
    // The paper the pages were laid out on: where the "media" the job would
    // carry does not name it (the paper came from "PageSize", or "media" is
    // the queue's own), the job names it, so that the printer and the pages
    // agree.
    const QString media = QString::fromUtf8(cupsGetOption("media", opzioni.n, opzioni.o));
    if (!carta.isEmpty() && nome_pwg(media.section(QLatin1Char(','), 0, 0)) != carta) {
        opzioni.n = cupsRemoveOption("PageSize", opzioni.n, &opzioni.o);
        opzioni.n = cupsRemoveOption("PageRegion", opzioni.n, &opzioni.o);
        opzioni.n = cupsAddOption("media", carta.toUtf8().constData(), opzioni.n, &opzioni.o);
    }
    risposte.lavoro = cupsCreateJob(c.http(), stampante.constData(), titolo.toUtf8().constData(), opzioni.n, opzioni.o);
    if (risposte.lavoro <= 0) {
        risposte.lavoro = 0;
        risposte.creazione = ultima_risposta(c);
        return esito();
    }
    const int lavoro = risposte.lavoro;
    const auto ritira = [&] {
        annulla(nome, lavoro);
        return EsitoInvio{EsitoInvio::Stato::NonRisponde, {}, lavoro};
    };
    if (!consegna.creato(lavoro)) return ritira();

    const QByteArray documento = QFileInfo(file_pdf).fileName().toUtf8();
    const qint64 dimensione = pagine.size();
    const bool iniziato = cupsStartDocument(c.http(), stampante.constData(), lavoro, documento.constData(),
                                            CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    const InvioDocumento inviato =
        iniziato ? manda_documento(
                       pagine, dimensione,
                       [&c](const QByteArray &blocco) {
                           return cupsWriteRequestData(c.http(), blocco.constData(), std::size_t(blocco.size())) ==
                                  HTTP_STATUS_CONTINUE;
                       },
                       [&consegna] { return consegna.abbandonata(); })
                 : InvioDocumento::Incompleto;
    if (inviato == InvioDocumento::Abbandonato || consegna.abbandonata()) return ritira();
    risposte.documento_intero = inviato == InvioDocumento::Intero;
    // The service's answer, also after a broken send (it may have refused
    // the document).
    const std::string risorsa = "/printers/" + stampante.toStdString();
    const Risposta fine(cupsGetResponse(c.http(), risorsa.c_str()));
    risposte.documento = fine ? RispostaCups{true, ippGetStatusCode(fine.get()), HTTP_STATUS_OK, c.muta()}
                              : ultima_risposta(c, false);
    EsitoInvio e = esito();
    if (e.stato != EsitoInvio::Stato::Accettata) return e;
    if (!consegna.consegnato()) return ritira();
    return e;
}

}  // namespace

std::shared_ptr<ServizioStampa> servizio_cups() {
    // A request still waiting on its thread holds a copy, so the service
    // outlives this one at exit for as long as that thread needs it.
    static const std::shared_ptr<ServizioStampa> servizio = std::make_shared<ServizioCups>();
    return servizio;
}

}  // namespace dq::piattaforma
