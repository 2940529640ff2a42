#include "uscita_pulse.h"

#include "nome_programma.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace dq::piattaforma {

namespace {

struct Comando {
    enum class Tipo { Suona, Cicla, FermaCiclo, Esci };
    Tipo tipo = Tipo::Suona;
    quint64 numero = 0;  // of a sound waited for, else 0
    SuonoWave suono;
};

qint64 adesso_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A sound played once is handed to the server whole (up to this much of it)
// as soon as its stream is open, so that it plays on however busy the
// program is; the server asks for the rest as it plays.
constexpr qint64 kAnticipoMassimoMs = 2000;
// How far ahead of the device the server asks to be given a stream's data: a
// short latency keeps the device's own buffer short, so that a stream that
// starts while another plays is heard from its first sound. The loop's is
// longer: a busy machine can leave the sound thread waiting, a slow server
// takes its time to ask for more and to get it, and the loop's stop is heard
// at once however long it is.
constexpr qint64 kLatenzaMs = 200;
constexpr qint64 kLatenzaCicloMs = 1000;
// Silence handed over after each sound: a stream's last bytes are still on
// their way to the device when its drain ends, and a stream closed then
// loses them. The sound itself is reported heard from how far the device has
// taken its stream.
constexpr qint64 kSilenzioDopoMs = 250;
// The longest the thread sleeps between two looks at its deadlines, and
// between two looks at how far the device has taken a sound waited for.
constexpr int kPassoMassimoMs = 100;
constexpr int kPassoSentitoMs = 5;
// While the program waits on the server (a connection, a stream being made, a
// sound playing), the server is asked for a sign of life this often: a slow
// server answers each, one that has stopped answers none.
constexpr qint64 kPassoSegnoMs = 200;
// A loop that lost its server looks for it again this often.
constexpr qint64 kRiprovaMs = 500;
// A sound whose stream has not ended this long after its length (a server that
// answers but does not play it) is closed; the server is kept.
constexpr qint64 kOltreLaDurataMs = 10000;

}  // namespace

// What the window's thread and the sound thread share; the thread keeps it
// alive until it has ended.
struct UscitaPulse::Stato {
    mutable std::mutex mutex;
    std::condition_variable fine;
    std::deque<Comando> comandi;
    std::set<quint64> attesi;
    std::map<quint64, UscitaPulse::Esito> esiti;
    quint64 ultimo = 0;
    bool finito = false;  // the thread has ended
    pa_mainloop *ciclo = pa_mainloop_new();

    ~Stato() {
        if (ciclo) pa_mainloop_free(ciclo);
    }
    void invia(Comando c) {
        {
            const std::lock_guard l(mutex);
            comandi.push_back(std::move(c));
        }
        // Safe from any thread: it wakes the sound thread's poll.
        if (ciclo) pa_mainloop_wakeup(ciclo);
    }
    void esito(quint64 numero, UscitaPulse::Esito e) {
        if (numero == 0) return;
        const std::lock_guard l(mutex);
        if (attesi.erase(numero)) esiti[numero] = e;
    }
};

namespace {

pa_sample_format_t formato_pulse(SuonoWave::Campione c) {
    switch (c) {
    case SuonoWave::Campione::U8: return PA_SAMPLE_U8;
    case SuonoWave::Campione::S16: return PA_SAMPLE_S16LE;
    case SuonoWave::Campione::S32: return PA_SAMPLE_S32LE;
    case SuonoWave::Campione::F32: return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_S16LE;
}

// The sound thread. Everything of the server's (connection, streams, pending
// operations) is made, looked at and freed here only, between two polls of
// its own main loop, never from inside one of the library's callbacks.
class Lavoro {
public:
    explicit Lavoro(std::shared_ptr<UscitaPulse::Stato> stato) : stato_(std::move(stato)) {}
    void esegui();

private:
    struct Flusso {
        SuonoWave suono;
        quint64 numero = 0;
        bool ciclo = false;
        pa_stream *stream = nullptr;
        pa_operation *svuota = nullptr;  // the drain, once everything is written
        pa_operation *tempi = nullptr;   // a look at how far the device has taken it
        qint64 scritti = 0;
        qint64 byte_suono = 0;  // of the sound, without its silence
        qint64 anticipo = 0;   // bytes of a sound handed over at once
        qint64 scadenza = 0;   // a sound's stream is closed by then, whatever the server says
        bool chiuso = false;
    };

    enum class Esito { Vivo, Finito, Muto };

    void esegui(Comando &c);
    void aggiorna();
    Esito aggiorna(Flusso &f);
    void scrivi(Flusso &f);
    bool apri_stream(Flusso &f);
    void chiudi(Flusso &f, UscitaPulse::Esito e);
    void lascia_stream(pa_stream *s);
    void connetti();
    void lascia_server();
    bool in_attesa_del_server() const;
    bool ciclo_senza_server() const;
    int passo_ms() const;

    std::shared_ptr<UscitaPulse::Stato> stato_;
    pa_context *contesto_ = nullptr;
    pa_context_state_t stato_contesto_ = PA_CONTEXT_UNCONNECTED;
    // The last sign of life from the server (or the last moment nothing was
    // waited for), and the request for the next one.
    qint64 ultimo_segno_ = 0;
    pa_operation *segno_ = nullptr;
    qint64 segno_chiesto_ = 0;
    qint64 riprova_ = 0;  // when a loop without a server looks for one again
    std::list<Flusso> flussi_;
    // Streams closed while the server was still making them: each is ended
    // once it is there (a stream can be ended only then).
    std::list<pa_stream *> orfani_;
};

void Lavoro::esegui() {
    for (;;) {
        std::deque<Comando> comandi;
        {
            const std::lock_guard l(stato_->mutex);
            comandi.swap(stato_->comandi);
        }
        bool esci = false;
        for (Comando &c : comandi) {
            if (c.tipo == Comando::Tipo::Esci) esci = true;
            if (!esci) esegui(c);
        }
        if (esci) break;
        if (!contesto_ && ciclo_senza_server() && adesso_ms() >= riprova_) connetti();
        aggiorna();
        if (pa_mainloop_prepare(stato_->ciclo, passo_ms() * 1000) < 0 || pa_mainloop_poll(stato_->ciclo) < 0 ||
            pa_mainloop_dispatch(stato_->ciclo) < 0)
            break;
    }
    lascia_server();
    const std::lock_guard l(stato_->mutex);
    stato_->finito = true;
    stato_->fine.notify_all();
}

void Lavoro::esegui(Comando &c) {
    switch (c.tipo) {
    case Comando::Tipo::Suona:
    case Comando::Tipo::Cicla: {
        const bool ciclo = c.tipo == Comando::Tipo::Cicla;
        if (ciclo)
            for (Flusso &f : flussi_)
                if (f.ciclo) chiudi(f, UscitaPulse::Esito::Sentito);
        // A server gone since (killed, restarted) is left for a new connection.
        if (contesto_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(contesto_))) lascia_server();
        if (!contesto_) connetti();
        if (!contesto_ && !ciclo) {  // no server: silence
            stato_->esito(c.numero, UscitaPulse::Esito::Muto);
            return;
        }
        Flusso f;
        f.suono = std::move(c.suono);
        f.byte_suono = f.suono.dati.size();
        if (!ciclo) {
            const qint64 silenzio = f.suono.frequenza * kSilenzioDopoMs / 1000 * f.suono.byte_per_frame();
            f.suono.dati += QByteArray(silenzio, f.suono.campione == SuonoWave::Campione::U8 ? '\x80' : '\0');
        }
        f.numero = c.numero;
        f.ciclo = ciclo;
        f.scadenza = adesso_ms() + f.suono.durata_ms() + kOltreLaDurataMs;
        flussi_.push_back(std::move(f));
        break;
    }
    case Comando::Tipo::FermaCiclo:
        for (Flusso &f : flussi_)
            if (f.ciclo) chiudi(f, UscitaPulse::Esito::Sentito);
        break;
    case Comando::Tipo::Esci: break;
    }
}

void Lavoro::connetti() {
    pa_mainloop_api *api = pa_mainloop_get_api(stato_->ciclo);
    contesto_ = pa_context_new(api, kNomeProgramma);
    // Never start a server: without one the program is silent.
    if (contesto_ && pa_context_connect(contesto_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        pa_context_unref(contesto_);
        contesto_ = nullptr;
    }
    stato_contesto_ = PA_CONTEXT_UNCONNECTED;
    ultimo_segno_ = adesso_ms();
    riprova_ = ultimo_segno_ + kRiprovaMs;
}

// Leaves the server: every stream closed, its sounds silence; the next sound
// connects again. A loop is still wanted: it looks for the server again.
void Lavoro::lascia_server() {
    for (auto it = flussi_.begin(); it != flussi_.end();) {
        if (it->ciclo && !it->chiuso) {
            lascia_stream(it->stream);
            it->stream = nullptr;
            it->scritti = 0;
            ++it;
        } else {
            chiudi(*it, UscitaPulse::Esito::Muto);
            it = flussi_.erase(it);
        }
    }
    for (pa_stream *s : orfani_) pa_stream_unref(s);
    orfani_.clear();
    if (segno_) {
        pa_operation_cancel(segno_);
        pa_operation_unref(segno_);
        segno_ = nullptr;
    }
    riprova_ = adesso_ms() + kRiprovaMs;
    if (!contesto_) return;
    pa_context_disconnect(contesto_);
    pa_context_unref(contesto_);
    contesto_ = nullptr;
}

// Something is waited from the server: the connection, a stream being made,
// a sound to its end. A loop that plays waits for nothing.
bool Lavoro::in_attesa_del_server() const {
    if (!contesto_) return false;
    if (pa_context_get_state(contesto_) != PA_CONTEXT_READY) return true;
    for (const Flusso &f : flussi_)
        if (!f.chiuso && (!f.ciclo || !f.stream || pa_stream_get_state(f.stream) != PA_STREAM_READY)) return true;
    return !orfani_.empty();
}

bool Lavoro::ciclo_senza_server() const {
    for (const Flusso &f : flussi_)
        if (f.ciclo && !f.chiuso) return true;
    return false;
}

// The server is given up only when it has been silent for the time it is
// given to answer while something was waited from it: a slow server that
// answers keeps its connection, however long its sounds take.
void Lavoro::aggiorna() {
    if (!contesto_) return;
    const qint64 ora = adesso_ms();
    const pa_context_state_t stato = pa_context_get_state(contesto_);
    if (!PA_CONTEXT_IS_GOOD(stato)) {
        lascia_server();
        return;
    }
    if (stato != stato_contesto_) {  // a step of the connection: an answer
        stato_contesto_ = stato;
        ultimo_segno_ = ora;
    }
    if (segno_ && pa_operation_get_state(segno_) != PA_OPERATION_RUNNING) {
        pa_operation_unref(segno_);
        segno_ = nullptr;
        ultimo_segno_ = ora;
    }
    if (!in_attesa_del_server()) {
        ultimo_segno_ = ora;
    } else if (ora - ultimo_segno_ > UscitaPulse::kAttesaServerMs) {
        lascia_server();
        return;
    }
    if (stato != PA_CONTEXT_READY) return;
    if (!segno_ && in_attesa_del_server() && ora - segno_chiesto_ >= kPassoSegnoMs) {
        segno_ = pa_context_get_server_info(contesto_, [](pa_context *, const pa_server_info *, void *) {}, nullptr);
        segno_chiesto_ = ora;
    }
    for (auto it = orfani_.begin(); it != orfani_.end();) {
        const pa_stream_state_t s = pa_stream_get_state(*it);
        if (s == PA_STREAM_READY) pa_stream_disconnect(*it);
        if (s == PA_STREAM_CREATING || s == PA_STREAM_UNCONNECTED) {
            ++it;
        } else {
            pa_stream_unref(*it);
            it = orfani_.erase(it);
        }
    }
    for (auto it = flussi_.begin(); it != flussi_.end();) {
        const Esito e = aggiorna(*it);
        if (e == Esito::Vivo) {
            ++it;
        } else {
            chiudi(*it, e == Esito::Finito ? UscitaPulse::Esito::Sentito : UscitaPulse::Esito::Muto);
            it = flussi_.erase(it);
        }
    }
}

Lavoro::Esito Lavoro::aggiorna(Flusso &f) {
    if (f.chiuso) return Esito::Finito;
    if (!f.stream) return apri_stream(f) ? Esito::Vivo : Esito::Muto;
    if (!f.ciclo && adesso_ms() > f.scadenza) return Esito::Muto;
    switch (pa_stream_get_state(f.stream)) {
    case PA_STREAM_READY: break;
    case PA_STREAM_CREATING:
    case PA_STREAM_UNCONNECTED: return Esito::Vivo;
    default: return Esito::Muto;  // failed or ended by the server
    }
    scrivi(f);
    // A sound waited for is done once the device has taken all of it (the
    // server's read index, as the server last told it: never ahead of the
    // device), whether or not its last part is still to be heard. Whatever is
    // played next goes after it on the device, with no pause between however
    // late the device is (a wireless headset).
    if (f.tempi && pa_operation_get_state(f.tempi) != PA_OPERATION_RUNNING) {
        pa_operation_unref(f.tempi);
        f.tempi = nullptr;
    }
    if (f.numero) {
        const pa_timing_info *t = pa_stream_get_timing_info(f.stream);
        if (t && !t->read_index_corrupt && t->read_index >= f.byte_suono) {
            stato_->esito(f.numero, UscitaPulse::Esito::Sentito);
            f.numero = 0;
        } else if (!f.tempi) {
            f.tempi = pa_stream_update_timing_info(f.stream, nullptr, nullptr);
        }
    }
    if (f.svuota && pa_operation_get_state(f.svuota) != PA_OPERATION_RUNNING) return Esito::Finito;
    return Esito::Vivo;
}

bool Lavoro::apri_stream(Flusso &f) {
    const SuonoWave &s = f.suono;
    pa_sample_spec spec{formato_pulse(s.campione), uint32_t(s.frequenza), uint8_t(s.canali)};
    f.stream = pa_stream_new(contesto_, f.ciclo ? "ciclo" : "suono", &spec, nullptr);
    if (!f.stream) return false;
    const qint64 frame = s.byte_per_frame(), al_secondo = qint64(s.frequenza) * frame;
    auto frame_interi = [frame](qint64 byte) { return std::max<qint64>(byte / frame, 1) * frame; };
    f.anticipo = f.ciclo ? 0 : frame_interi(std::min<qint64>(s.dati.size(), al_secondo * kAnticipoMassimoMs / 1000));
    pa_buffer_attr attr;
    attr.maxlength = f.ciclo ? uint32_t(-1) : uint32_t(std::max(f.anticipo, frame_interi(al_secondo * kLatenzaMs / 1000)));
    attr.tlength = uint32_t(frame_interi(al_secondo * (f.ciclo ? kLatenzaCicloMs : kLatenzaMs) / 1000));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    // How far the device has taken a sound waited for is asked by the thread
    // itself (aggiorna).
    return pa_stream_connect_playback(f.stream, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) >= 0;
}

// Hands the server what it asks for, in whole frames: a sound once, then its
// drain; a loop over and over.
void Lavoro::scrivi(Flusso &f) {
    const QByteArray &dati = f.suono.dati;
    const qint64 frame = f.suono.byte_per_frame();
    const size_t libero = pa_stream_writable_size(f.stream);
    if (libero == size_t(-1)) return;
    // The first write hands over the sound whole, beyond what the server asked.
    qint64 resta = f.scritti == 0 ? std::max(f.anticipo, qint64(libero)) : qint64(libero);
    resta = resta / frame * frame;
    while (resta > 0 && (f.ciclo || f.scritti < dati.size())) {
        const qint64 da = f.ciclo ? f.scritti % dati.size() : f.scritti;
        const qint64 n = std::min(resta, dati.size() - da);
        if (pa_stream_write(f.stream, dati.constData() + da, size_t(n), nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        f.scritti += n;
        resta -= n;
    }
    if (!f.ciclo && !f.svuota && f.scritti >= dati.size()) f.svuota = pa_stream_drain(f.stream, nullptr, nullptr);
}

// The stream is closed at once (a loop stops there); a sound waited for and
// not heard yet is reported as `e`.
void Lavoro::chiudi(Flusso &f, UscitaPulse::Esito e) {
    for (pa_operation **o : {&f.svuota, &f.tempi}) {
        if (!*o) continue;
        if (pa_operation_get_state(*o) == PA_OPERATION_RUNNING) pa_operation_cancel(*o);
        pa_operation_unref(*o);
        *o = nullptr;
    }
    lascia_stream(f.stream);
    f.stream = nullptr;
    f.chiuso = true;
    stato_->esito(f.numero, e);
    f.numero = 0;
}

// Ends a stream of ours. One the server is still making cannot be ended yet:
// it is ended as soon as it is there, so that it does not play on.
void Lavoro::lascia_stream(pa_stream *s) {
    if (!s) return;
    const pa_stream_state_t stato = pa_stream_get_state(s);
    if (contesto_ && (stato == PA_STREAM_CREATING || stato == PA_STREAM_UNCONNECTED) &&
        pa_context_get_state(contesto_) == PA_CONTEXT_READY) {
        orfani_.push_back(s);
        return;
    }
    if (stato == PA_STREAM_READY) pa_stream_disconnect(s);
    pa_stream_unref(s);
}

int Lavoro::passo_ms() const {
    qint64 passo = kPassoMassimoMs;
    const qint64 ora = adesso_ms();
    if (!contesto_ && ciclo_senza_server()) passo = std::min(passo, riprova_ - ora);
    if (in_attesa_del_server()) {
        passo = std::min(passo, ultimo_segno_ + UscitaPulse::kAttesaServerMs - ora);
        if (!segno_) passo = std::min(passo, segno_chiesto_ + kPassoSegnoMs - ora);
    }
    for (const Flusso &f : flussi_) {
        if (!f.chiuso && !f.ciclo) passo = std::min(passo, f.scadenza - ora);
        // A sound waited for: how far the device has taken it is asked often.
        if (!f.chiuso && f.numero) passo = std::min<qint64>(passo, kPassoSentitoMs);
    }
    return int(std::clamp<qint64>(passo + 1, 1, kPassoMassimoMs));
}

}  // namespace

UscitaPulse::UscitaPulse() : stato_(std::make_shared<Stato>()) {
    if (!stato_->ciclo) {
        stato_->finito = true;
        return;
    }
    std::thread([stato = stato_] { Lavoro(stato).esegui(); }).detach();
}

UscitaPulse::~UscitaPulse() {
    stato_->invia({Comando::Tipo::Esci, 0, {}});
    // The thread leaves the server without waiting for it; should it still be
    // held up (a name being looked up), the process ends without it.
    std::unique_lock l(stato_->mutex);
    stato_->fine.wait_for(l, std::chrono::milliseconds(kAttesaServerMs), [this] { return stato_->finito; });
}

quint64 UscitaPulse::suona(const SuonoWave &s, bool attesa) {
    quint64 numero = 0;
    if (attesa) {
        const std::lock_guard l(stato_->mutex);
        numero = ++stato_->ultimo;
        stato_->attesi.insert(numero);
    }
    stato_->invia({Comando::Tipo::Suona, numero, s});
    return numero;
}

UscitaPulse::Esito UscitaPulse::esito(quint64 numero) const {
    const std::lock_guard l(stato_->mutex);
    if (const auto it = stato_->esiti.find(numero); it != stato_->esiti.end()) return it->second;
    return stato_->finito ? Esito::Muto : Esito::InCorso;
}

void UscitaPulse::dimentica(quint64 numero) {
    const std::lock_guard l(stato_->mutex);
    stato_->attesi.erase(numero);
    stato_->esiti.erase(numero);
}

void UscitaPulse::cicla(const SuonoWave &s) { stato_->invia({Comando::Tipo::Cicla, 0, s}); }

void UscitaPulse::ferma_ciclo() { stato_->invia({Comando::Tipo::FermaCiclo, 0, {}}); }

}  // namespace dq::piattaforma
