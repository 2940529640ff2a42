// The print service on CUPS (libcups). Every call opens its own connection, so
// that calls on different threads share nothing; a connection that stays
// silent for kSilenzioMs gives up its request, and the call says so.
#include <cups/cups.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QSizeF>

#include "servizio_stampa.h"

namespace dq::piattaforma {

namespace {

constexpr int kSilenzioMs = 3000;

class Connessione {
public:
    Connessione() {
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

// The default paper of the destination and its unprintable edges (CUPS gives
// them in hundredths of a millimetre); A4 when the printer does not say.
QPageLayout carta(const Connessione &c, cups_dest_t *dest) {
    QPageLayout pagina = pagina_predefinita();
    const InfoDest info(cupsCopyDestInfo(c.http(), dest));
    cups_size_t misura{};
    if (!info || !cupsGetDestMediaDefault(c.http(), dest, info.get(), 0, &misura)) return pagina;
    if (misura.width <= 0 || misura.length <= 0) return pagina;
    const QPageSize foglio(QSizeF(misura.width / 100.0, misura.length / 100.0), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch);
    const QMarginsF margini(misura.left / 100.0, misura.top / 100.0, misura.right / 100.0, misura.bottom / 100.0);
    return QPageLayout(foglio, QPageLayout::Portrait, margini, QPageLayout::Millimeter);
}

class ServizioCups final : public ServizioStampa {
public:
    StampantePredefinita predefinita() override {
        StampantePredefinita r;
        const Connessione c;
        if (!c.http()) {
            if (c.muta()) r.stato = StampantePredefinita::Stato::NonRisponde;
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

    EsitoInvio invia(const QString &nome, const QString &file_pdf, const QString &titolo) override {
        const Connessione c;
        if (!c.http())
            return {c.muta() ? EsitoInvio::Stato::NonRisponde : EsitoInvio::Stato::Fallita,
                    QString::fromUtf8(cupsLastErrorString())};
        const QByteArray stampante = nome.section(QLatin1Char('/'), 0, 0).toUtf8();
        const QByteArray istanza = nome.section(QLatin1Char('/'), 1).toUtf8();
        // The options the user keeps for this printer (copies, paper tray...).
        const Dest dest(cupsGetNamedDest(c.http(), stampante.constData(),
                                         istanza.isEmpty() ? nullptr : istanza.constData()));
        if (c.muta()) return {EsitoInvio::Stato::NonRisponde, {}};
        const int lavoro = cupsPrintFile2(c.http(), stampante.constData(), QFile::encodeName(file_pdf).constData(),
                                          titolo.toUtf8().constData(), dest ? dest->num_options : 0,
                                          dest ? dest->options : nullptr);
        if (lavoro > 0) return {EsitoInvio::Stato::Accettata, {}};
        if (c.muta()) return {EsitoInvio::Stato::NonRisponde, {}};
        const ipp_status_t stato = cupsLastError();
        const QString motivo = QString::fromUtf8(cupsLastErrorString());
        // An error the service answered is its refusal of the job ("not
        // accepting jobs", "not found", "forbidden"...). libcups reports what
        // went wrong on this side as an internal error or an unavailable
        // service (no connection, a file it could not read, a broken
        // transfer), and its own codes lie past the IPP ones.
        const bool locale = stato == IPP_STATUS_ERROR_INTERNAL || stato == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                            stato >= IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
        const bool rifiuto = stato >= IPP_STATUS_ERROR_BAD_REQUEST && !locale;
        return {rifiuto ? EsitoInvio::Stato::Rifiutata : EsitoInvio::Stato::Fallita, motivo};
    }
};

}  // namespace

std::shared_ptr<ServizioStampa> servizio_cups() {
    // A request still waiting on its thread holds a copy, so the service
    // outlives this one at exit for as long as that thread needs it.
    static const std::shared_ptr<ServizioStampa> servizio = std::make_shared<ServizioCups>();
    return servizio;
}

}  // namespace dq::piattaforma
