#include "suoni_reali.h"

#include "wave.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace dq::piattaforma {

namespace {

// Silence handed to the device after each sound. A sound server starts a
// stream only once it holds a certain amount of it, and a stream closed early
// loses what the server still holds: the silence fills both, so that the
// sound itself is heard whole.
constexpr qint64 kSilenzioDopoMs = 250;
// A stream is released this long after its sound and silence should have been heard.
constexpr qint64 kMargineRilascioMs = 1000;
// A synchronous play waits at most this long beyond the sound's own length
// for the device to report it heard; without a device, kSenzaDispositivoMs.
constexpr qint64 kRitardoMassimoMs = 500;
constexpr qint64 kSenzaDispositivoMs = 100;

QAudioFormat formato_di(const SuonoWave &s) {
    QAudioFormat f;
    f.setSampleRate(s.frequenza);
    f.setChannelCount(s.canali);
    switch (s.campione) {
    case SuonoWave::Campione::U8: f.setSampleFormat(QAudioFormat::UInt8); break;
    case SuonoWave::Campione::S16: f.setSampleFormat(QAudioFormat::Int16); break;
    case SuonoWave::Campione::S32: f.setSampleFormat(QAudioFormat::Int32); break;
    case SuonoWave::Campione::F32: f.setSampleFormat(QAudioFormat::Float); break;
    }
    return f;
}

// The streams alive now: the program's end releases those still playing.
QList<QPointer<QAudioSink>> &flussi() {
    static QList<QPointer<QAudioSink>> l;
    return l;
}

// Stopped at once and deleted later: Qt 6.4's PulseAudio sink runs pending
// events in its destructor, which must not happen inside the caller.
void rilascia(QAudioSink *flusso) {
    if (!flusso) return;
    flusso->stop();
    flusso->deleteLater();
}

void rilascia_tutti() {
    for (const auto &f : flussi()) rilascia(f);
    flussi().clear();
}

// A stream for the sound on the default device, `buffer` bytes long when not 0.
QAudioSink *nuovo_flusso(const SuonoWave &s, qint64 buffer) {
    auto *app = QCoreApplication::instance();
    if (!app) return nullptr;
    static QPointer<QCoreApplication> collegata;
    if (collegata != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, rilascia_tutti);
        collegata = app;
    }
    auto *flusso = new QAudioSink(formato_di(s), app);
    if (buffer > 0) flusso->setBufferSize(buffer);
    flussi().removeAll(nullptr);
    flussi() << flusso;
    return flusso;
}

// Hands the whole sound and its silence to the device in one write, so that
// the server plays it however busy the program is; the stream is released
// once both have been heard. Nothing when there is no device to play on.
// Whole frames only: the device refuses a part of one, and Qt 6.4's
// PulseAudio stream stays locked after a refused write (the next stream
// opened then waits for ever), so a stream is written once and never again.
QPointer<QAudioSink> avvia(const SuonoWave &s) {
    const qint64 silenzio = s.frequenza * kSilenzioDopoMs / 1000 * s.byte_per_frame();
    const QByteArray dati =
        s.dati + QByteArray(silenzio, s.campione == SuonoWave::Campione::U8 ? '\x80' : '\0');
    QAudioSink *flusso = nuovo_flusso(s, dati.size());
    if (!flusso) return nullptr;
    QIODevice *uscita = flusso->start();
    if (!uscita || uscita->write(dati) != dati.size()) {
        rilascia(flusso);
        return nullptr;
    }
    QTimer::singleShot(s.durata_ms() + kSilenzioDopoMs + kMargineRilascioMs, flusso,
                       [flusso] { rilascia(flusso); });
    return flusso;
}

// Waits until the device reports the sound heard to its end, at most its
// length and kRitardoMassimoMs (without a device, its length and
// kSenzaDispositivoMs), with the events of the program (not the player's
// input) served. Asleep until the sound can have ended, then a look every 10 ms.
void attendi_fine(const QPointer<QAudioSink> &flusso, qint64 durata_ms) {
    const bool con_dispositivo = !flusso.isNull();
    const qint64 limite = durata_ms + (con_dispositivo ? kRitardoMassimoMs : kSenzaDispositivoMs);
    QElapsedTimer trascorso;
    trascorso.start();
    QEventLoop attesa;
    QTimer passo;
    passo.setSingleShot(true);
    passo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&passo, &QTimer::timeout, &attesa, [&] {
        const bool sentito = con_dispositivo && (flusso.isNull() || flusso->processedUSecs() >= durata_ms * 1000);
        const qint64 resta = limite - trascorso.elapsed();
        if (sentito || resta <= 0) {
            attesa.quit();
            return;
        }
        passo.start(int(con_dispositivo ? std::min<qint64>(resta, 10) : resta));
    });
    passo.start(int(con_dispositivo ? durata_ms : limite));
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
}

class TempoReale final : public CodaSuoni::Tempo {
public:
    void dopo(qint64 ms, std::function<void()> azione) override {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(azione));
    }
};

class SuoniReali final : public Suoni {
public:
    void suona(const QString &percorso, bool sincrono) override {
        // A missing or damaged file is silence, at once.
        const auto s = leggi_wave(percorso);
        if (!s || !QCoreApplication::instance()) return;
        const auto flusso = avvia(*s);
        if (sincrono) attendi_fine(flusso, s->durata_ms());
    }
    void accoda(const QString &percorso) override {
        // Nor does it leave a silence in the queue.
        if (!QCoreApplication::instance() || !leggi_wave(percorso)) return;
        coda_.accoda(percorso);
    }

private:
    TempoReale tempo_;
    CodaSuoni coda_{tempo_,
                    [](const QString &p) {
                        if (const auto s = leggi_wave(p)) avvia(*s);
                    },
                    [](const QString &p) {
                        const auto s = leggi_wave(p);
                        return s ? s->durata_ms() : qint64(0);
                    }};
};

// The looping sound's data, given over and over as the device asks for it,
// in whole frames (see avvia).
class InCiclo final : public QIODevice {
public:
    InCiclo(const SuonoWave &s, QObject *padre) : QIODevice(padre), dati_(s.dati), frame_(s.byte_per_frame()) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return std::numeric_limits<int>::max(); }

protected:
    qint64 readData(char *dati, qint64 richiesti) override {
        const qint64 quanti = richiesti / frame_ * frame_;
        for (qint64 fatti = 0; fatti < quanti;) {
            const qint64 n = std::min<qint64>(quanti - fatti, dati_.size() - posizione_);
            std::copy_n(dati_.constData() + posizione_, n, dati + fatti);
            fatti += n;
            posizione_ = (posizione_ + n) % dati_.size();
        }
        return quanti;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray dati_;
    const qint64 frame_;
    qint64 posizione_ = 0;
};

QPointer<QAudioSink> g_ciclo;

}  // namespace

void termina_senza_distruttori(int esito) {
    std::fflush(nullptr);
    std::_Exit(esito);
}

Suoni &suoni_reali() {
    static SuoniReali reali;
    return reali;
}

// The looping sound of the real seam; a double overrides both.
void Suoni::suona_in_ciclo(const QString &percorso) {
    ferma_ciclo();
    const auto s = leggi_wave(percorso);
    if (!s) return;
    QAudioSink *flusso = nuovo_flusso(*s, 0);
    if (!flusso) return;
    flusso->start(new InCiclo(*s, flusso));
    if (flusso->state() == QAudio::StoppedState) {
        rilascia(flusso);  // no device
        return;
    }
    g_ciclo = flusso;
}

void Suoni::ferma_ciclo() {
    // Stopped and released at once: nothing waits for the device to say so.
    rilascia(g_ciclo);
    g_ciclo = nullptr;
}

}  // namespace dq::piattaforma
