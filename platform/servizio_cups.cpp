// The print service on CUPS (libcups). Every call opens its own connection, so
// that calls on different threads share nothing; a connection that stays
// silent for kSilenzioMs gives up its request, and the call says so.
#include <cups/cups.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QSizeF>
#include <cstdlib>

#include "file_testo.h"
#include "servizio_stampa.h"

namespace dq::piattaforma {

namespace {

constexpr int kSilenzioMs = 3000;

// libcups' own password prompt reads the terminal: the program asks for none.
const char *nessuna_password(const char *, http_t *, const char *, const char *, void *) { return nullptr; }

class Connessione {
public:
    Connessione() {
        // The callback is the calling thread's: set it on every call's thread.
        cupsSetPasswordCB2(nessuna_password, nullptr);
        QElapsedTimer tempo;
        tempo.start();
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kSilenzioMs, nullptr);
        // A service that is not there refuses the call at once; one that does
        // not take it runs out the time.
        muta_ = !http_ && tempo.elapsed() >= kSilenzioMs - 100;
        if (http_) httpSetTimeout(http_, kSilenzioMs / 1000.0, &Connessione::silenzio, this);
    }
    ~Connessione() {
        if (http_) httpClose(http_);
    }
    Connessione(const Connessione &) = delete;
    Connessione &operator=(const Connessione &) = delete;

    http_t *http() const { return http_; }
    // The service stopped answering during a request on this connection.
    bool muta() const { return muta_; }

private:
    static int silenzio(http_t *, void *dati) {
        static_cast<Connessione *>(dati)->muta_ = true;
        return 0;  // give the request up
    }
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

// The sizes the printer describes for its paper: the one it gives for the
// paper's name, then its default "media-col" (which CUPS fills even where
// the default name is left empty).
QList<MisuraCarta> misure(const Connessione &c, cups_dest_t *dest, cups_dinfo_t *info, const QByteArray &nome) {
    QList<MisuraCarta> m;
    cups_size_t misura{};
    if (!nome.isEmpty() &&
        cupsGetDestMediaByName(c.http(), dest, info, nome.constData(), CUPS_MEDIA_FLAGS_DEFAULT, &misura))
        m.append({misura.width, misura.length, misura.left, misura.bottom, misura.right, misura.top});
    ipp_attribute_t *col = cupsFindDestDefault(c.http(), dest, info, "media-col");
    ipp_t *valore = col ? ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t *dim = valore ? ippFindAttribute(valore, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    if (ipp_t *foglio = dim ? ippGetCollection(dim, 0) : nullptr)
        m.append({intero(foglio, "x-dimension"), intero(foglio, "y-dimension"), intero(valore, "media-left-margin"),
                  intero(valore, "media-bottom-margin"), intero(valore, "media-right-margin"),
                  intero(valore, "media-top-margin")});
    return m;
}

// The paper of the destination the way CUPS itself resolves it: the "media"
// the user keeps for this printer, else the queue's default ("media-default").
QPageLayout carta(const Connessione &c, cups_dest_t *dest) {
    const InfoDest info(cupsCopyDestInfo(c.http(), dest));
    if (!info) return pagina_predefinita();
    QByteArray nome = cupsGetOption("media", dest->num_options, dest->options);
    if (nome.isEmpty())
        if (ipp_attribute_t *a = cupsFindDestDefault(c.http(), dest, info.get(), "media"))
            nome = ippGetString(a, 0, nullptr);
    return pagina_da_carta(QString::fromUtf8(nome), misure(c, dest, info.get(), nome));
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
        if (!dest) return r;
        r.nome = QString::fromUtf8(dest->name);
        if (dest->instance) r.nome += QLatin1Char('/') + QString::fromUtf8(dest->instance);
        r.pagina = carta(c, dest.get());
        r.stato = c.muta() ? StampantePredefinita::Stato::NonRisponde : StampantePredefinita::Stato::Trovata;
        return r;
    }

    EsitoInvio invia(const QString &nome, const QString &file_pdf, const QString &titolo) override;

    bool annulla(const QString &nome, int lavoro) override {
        const Connessione c;
        if (!c.http()) return false;
        const QByteArray stampante = nome.section(QLatin1Char('/'), 0, 0).toUtf8();
        return cupsCancelJob2(c.http(), stampante.constData(), lavoro, 0) == IPP_STATUS_OK && !c.muta();
    }

private:
    // The service's answer to a request that failed, as an outcome.
    static EsitoInvio errore(const Connessione &c, int lavoro) {
        if (c.muta()) return {EsitoInvio::Stato::NonRisponde, {}, lavoro};
        const ipp_status_t stato = cupsLastError();
        const QString motivo = QString::fromUtf8(cupsLastErrorString());
        if (stato == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED || stato == IPP_STATUS_ERROR_NOT_AUTHENTICATED)
            return {EsitoInvio::Stato::Password, motivo, lavoro};
        // An error the service answered is its refusal of the job ("not
        // accepting jobs", "not found", "forbidden"...). libcups reports what
        // went wrong on this side as an internal error or an unavailable
        // service (no connection, a file it could not read, a broken
        // transfer), and its own codes lie past the IPP ones.
        const bool locale = stato == IPP_STATUS_ERROR_INTERNAL || stato == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                            stato >= IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
        const bool rifiuto = stato >= IPP_STATUS_ERROR_BAD_REQUEST && !locale;
        return {rifiuto ? EsitoInvio::Stato::Rifiutata : EsitoInvio::Stato::Fallita, motivo, lavoro};
    }
};

// The job is created first, then its document is sent: a service that stops
// answering after the job exists says so with the job's number, so that the
// caller can take the job back.
EsitoInvio ServizioCups::invia(const QString &nome, const QString &file_pdf, const QString &titolo) {
    const Connessione c;
    if (!c.http())
        return {c.muta() ? EsitoInvio::Stato::NonRisponde : EsitoInvio::Stato::Fallita,
                QString::fromUtf8(cupsLastErrorString())};
    QFile pagine(file_pdf);
    if (!pagine.open(QIODevice::ReadOnly)) return {EsitoInvio::Stato::Fallita, motivo_lettura(file_pdf)};
    const QByteArray stampante = nome.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray istanza = nome.section(QLatin1Char('/'), 1).toUtf8();
    // The options the user keeps for this printer (copies, paper tray...).
    const Dest dest(cupsGetNamedDest(c.http(), stampante.constData(),
                                     istanza.isEmpty() ? nullptr : istanza.constData()));
    if (c.muta()) return {EsitoInvio::Stato::NonRisponde, {}};
    const int n_opzioni = dest ? dest->num_options : 0;
    cups_option_t *opzioni = dest ? dest->options : nullptr;
    const int lavoro = cupsCreateJob(c.http(), stampante.constData(), titolo.toUtf8().constData(), n_opzioni, opzioni);
    if (lavoro <= 0) return errore(c, 0);

    const QByteArray documento = QFileInfo(file_pdf).fileName().toUtf8();
    bool inviato = cupsStartDocument(c.http(), stampante.constData(), lavoro, documento.constData(), CUPS_FORMAT_PDF,
                                     1) == HTTP_STATUS_CONTINUE;
    while (inviato && !pagine.atEnd()) {
        const QByteArray blocco = pagine.read(64 * 1024);
        inviato = !blocco.isEmpty() &&
                  cupsWriteRequestData(c.http(), blocco.constData(), std::size_t(blocco.size())) == HTTP_STATUS_CONTINUE;
    }
    // Finishing reads the service's answer, also after a broken send.
    const ipp_status_t fine = cupsFinishDocument(c.http(), stampante.constData());
    if (inviato && fine <= IPP_STATUS_OK_CONFLICTING && !c.muta()) {
        EsitoInvio e{EsitoInvio::Stato::Accettata, {}, lavoro};
        e.in_pausa = QByteArray(cupsGetOption("printer-state", n_opzioni, opzioni)) == "5";
        return e;
    }
    EsitoInvio e = errore(c, lavoro);
    // A job the service answered about but did not take whole is not left
    // empty in the queue; one it stopped answering about is the caller's.
    if (e.stato != EsitoInvio::Stato::NonRisponde && annulla(nome, lavoro)) e.lavoro = 0;
    return e;
}

}  // namespace

QPageLayout pagina_da_carta(const QString &nome, const QList<MisuraCarta> &misure) {
    const QByteArray n = nome.trimmed().toUtf8();
    int larghezza = 0, lunghezza = 0;
    if (!n.isEmpty()) {
        const pwg_media_t *m = pwgMediaForPWG(n.constData());
        if (!m) m = pwgMediaForLegacy(n.constData());
        if (!m) m = pwgMediaForPPD(n.constData());
        if (m && m->width > 0 && m->length > 0) {
            larghezza = m->width;
            lunghezza = m->length;
        }
    }
    // A size described for another paper (a custom size CUPS took for a
    // different named one) says nothing of this one's margins.
    const MisuraCarta *scelta = nullptr;
    for (const MisuraCarta &m : misure) {
        if (m.larghezza <= 0 || m.lunghezza <= 0) continue;
        if (larghezza == 0 ||
            (std::abs(m.larghezza - larghezza) <= 100 && std::abs(m.lunghezza - lunghezza) <= 100)) {
            scelta = &m;
            break;
        }
    }
    if (larghezza == 0) {
        if (!scelta) return pagina_predefinita();
        larghezza = scelta->larghezza;
        lunghezza = scelta->lunghezza;
    }
    QMarginsF margini;
    if (scelta && scelta->sinistra >= 0 && scelta->destra >= 0 && scelta->alto >= 0 && scelta->basso >= 0 &&
        scelta->sinistra + scelta->destra < larghezza && scelta->alto + scelta->basso < lunghezza)
        margini = QMarginsF(scelta->sinistra / 100.0, scelta->alto / 100.0, scelta->destra / 100.0,
                            scelta->basso / 100.0);
    const QPageSize foglio(QSizeF(larghezza / 100.0, lunghezza / 100.0), QPageSize::Millimeter, QString(),
                           QPageSize::ExactMatch);
    return QPageLayout(foglio, QPageLayout::Portrait, margini, QPageLayout::Millimeter);
}

std::shared_ptr<ServizioStampa> servizio_cups() {
    // A request still waiting on its thread holds a copy, so the service
    // outlives this one at exit for as long as that thread needs it.
    static const std::shared_ptr<ServizioStampa> servizio = std::make_shared<ServizioCups>();
    return servizio;
}

}  // namespace dq::piattaforma
