#include "esito_cups.h"

#include <algorithm>

namespace dq::piattaforma {

namespace {

bool chiede_password(const RispostaCups &r) {
    return r.ipp == IPP_STATUS_ERROR_NOT_AUTHENTICATED || r.ipp == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED ||
           r.http == HTTP_STATUS_UNAUTHORIZED || r.http == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED;
}

EsitoInvio::Stato stato(const RispostaCups &r) {
    if (r.muta) return EsitoInvio::Stato::NonRisponde;
    if (chiede_password(r)) return EsitoInvio::Stato::Password;
    if (r.arrivata)
        return r.ipp <= IPP_STATUS_OK_CONFLICTING ? EsitoInvio::Stato::Accettata : EsitoInvio::Stato::Rifiutata;
    // Nothing read: an HTTP error is the service's own answer; anything else
    // (a connection dropped, refused or broken) left the job on the way.
    if (r.http >= HTTP_STATUS_BAD_REQUEST && r.http < HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED)
        return EsitoInvio::Stato::Rifiutata;
    return EsitoInvio::Stato::Interrotta;
}

}  // namespace

EsitoInvio esito_invio(const RisposteInvio &r) {
    EsitoInvio e;
    if (r.lavoro <= 0) {
        e.stato = stato(r.creazione);
        // A success that brought no job number created nothing to print.
        if (e.stato == EsitoInvio::Stato::Accettata) e.stato = EsitoInvio::Stato::NonCreata;
        return e;
    }
    e.lavoro = r.lavoro;
    e.stato = stato(r.documento);
    if (e.stato == EsitoInvio::Stato::Accettata && !r.documento_intero) e.stato = EsitoInvio::Stato::Interrotta;
    return e;
}

InvioDocumento manda_documento(QIODevice &pagine, qint64 dimensione,
                               const std::function<bool(const QByteArray &)> &scrivi,
                               const std::function<bool()> &abbandonato) {
    qint64 inviati = 0;
    for (;;) {
        // A document left unfinished is dropped by the service.
        if (abbandonato()) return InvioDocumento::Abbandonato;
        const QByteArray blocco = pagine.read(64 * 1024);
        if (blocco.isEmpty()) break;  // the end, or a read that failed
        if (!scrivi(blocco)) return InvioDocumento::Incompleto;
        inviati += blocco.size();
    }
    if (abbandonato()) return InvioDocumento::Abbandonato;
    return inviati == dimensione && dimensione > 0 ? InvioDocumento::Intero : InvioDocumento::Incompleto;
}

std::optional<ChiAnnulla> chi_annulla(const VistaLavoro &v) {
    const auto motivo = [&v](const char *m) { return v.motivi_lavoro.contains(QLatin1String(m)); };
    if (motivo("job-canceled-by-user") || motivo("job-canceled-by-operator")) return ChiAnnulla::Coda;
    // ("canceled-at-device": later CUPS's own word for its backend's cancel.)
    if (v.stato_lavoro == IPP_JSTATE_ABORTED || motivo("job-canceled-at-device") || motivo("canceled-at-device") ||
        motivo("aborted-by-system"))
        return ChiAnnulla::Stampante;
    if (v.iniziato == false) return ChiAnnulla::Coda;
    if (v.classe) return std::nullopt;
    const bool assestato = v.chiuso_prima && (v.stato_stampante == IPP_PSTATE_IDLE || v.altro_in_stampa);
    if (!assestato) return std::nullopt;
    if (!v.iniziato.has_value() || v.rimesso_in_coda) return ChiAnnulla::Ignoto;
    return ChiAnnulla::Stampante;
}

bool esito_dopo_invio(const VistaLavoro &v, bool ultima, EsitoInvio &e) {
    if (!v.letta) return true;
    // Its printer gone from the service (the job with it): a job it never
    // started was not printed; of one it had, nobody can say.
    if (!v.stampante_trovata) {
        (v.mai_iniziato ? e.tolta_prima_di_iniziare : e.sorte_ignota) = true;
        return true;
    }
    if (!v.lavoro_trovato) return true;
    if (v.motivi_lavoro.contains(QStringLiteral("cups-held-for-authentication"))) {
        e.attende_password = true;
        return true;
    }
    // Printed, or cancelled or aborted (by the printer: its backend gave up
    // on the job, or its error policy drops a job it could not print; or
    // from the queue): out of the queue.
    if (v.stato_lavoro == IPP_JSTATE_CANCELED || v.stato_lavoro == IPP_JSTATE_ABORTED) {
        const std::optional<ChiAnnulla> chi = chi_annulla(v);
        if (!chi && !ultima) return false;
        e.annullata = true;
        e.annullata_da = chi.value_or(ChiAnnulla::Ignoto);
        e.motivo = e.annullata_da == ChiAnnulla::Coda ? QString() : v.messaggio_lavoro.trimmed();
        return true;
    }
    if (v.stato_lavoro >= IPP_JSTATE_COMPLETED) return true;
    // CUPS adds "paused" to a stopped printer's own reasons ("media-jam-error",
    // "door-open-error"...).
    QStringList errori;
    for (const QString &motivo : v.motivi_stampante)
        if (motivo.endsWith(QStringLiteral("-error"))) errori << motivo;
    if (v.stato_stampante != IPP_PSTATE_STOPPED && (!ultima || errori.isEmpty())) return ultima;
    if (errori.isEmpty()) {
        e.in_pausa = true;
        return true;
    }
    const QString messaggio = v.messaggio_stampante.trimmed();
    e.errore_stampante = messaggio.isEmpty() ? errori.join(QStringLiteral(", ")) : messaggio;
    return true;
}

qint64 MemoriaSorveglianza::fine() const {
    return chiuso_da_ >= 0 ? std::max(limite_, chiuso_da_ + kAssestamentoMs) : limite_;
}

bool MemoriaSorveglianza::esamina(VistaLavoro v, qint64 ora, EsitoInvio &e) {
    v.rimesso_in_coda = rimesso_in_coda_;
    v.chiuso_prima = chiuso_da_ >= 0;
    const bool trovato = v.letta && v.lavoro_trovato;
    if (trovato) {
        // Started: the service gives the time it started, or, not telling
        // it, shows the job being printed.
        if (v.iniziato == true || (!v.iniziato && v.stato_lavoro == IPP_JSTATE_PROCESSING)) visto_iniziato_ = true;
        if (v.iniziato == false) visto_in_attesa_ = true;
    }
    v.mai_iniziato = visto_in_attesa_ && !visto_iniziato_;
    const bool chiuso =
        trovato && (v.stato_lavoro == IPP_JSTATE_CANCELED || v.stato_lavoro == IPP_JSTATE_ABORTED);
    if (chiuso && chiuso_da_ < 0) chiuso_da_ = ora;
    if (esito_dopo_invio(v, ora >= fine(), e)) return true;
    if (trovato && !chiuso) rimesso_in_coda_ = v.stato_lavoro != IPP_JSTATE_PROCESSING && v.iniziato == true;
    return false;
}

}  // namespace dq::piattaforma
