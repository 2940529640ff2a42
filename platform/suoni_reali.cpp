#include "suoni_reali.h"

#include "uscita_pulse.h"
#include "wave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace dq::piattaforma {

namespace {

// A synchronous play waits for the sound to be heard at least its own length
// and at most this much beyond it, however the server answers.
constexpr qint64 kRitardoMassimoMs = 400;
// How often the wait looks whether the sound has been heard.
constexpr qint64 kPassoMs = 10;

// Waits until the sound thread reports the sound heard, at least its length
// and at most its length and kRitardoMassimoMs, with the events of the
// program (not the player's input) served. A sound that cannot be heard (no
// server, a server given up) is not waited for. A first look at once, then
// one every 10 ms, and one as the length, and the most, are reached.
void attendi_fine(UscitaPulse &uscita, quint64 numero, qint64 durata_ms) {
    const qint64 limite = durata_ms + kRitardoMassimoMs;
    QElapsedTimer trascorso;
    trascorso.start();
    QEventLoop attesa;
    QTimer passo;
    passo.setSingleShot(true);
    passo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&passo, &QTimer::timeout, &attesa, [&] {
        const qint64 ora = trascorso.elapsed();
        const UscitaPulse::Esito e = uscita.esito(numero);
        if (e == UscitaPulse::Esito::Muto || (e == UscitaPulse::Esito::Sentito && ora >= durata_ms) || ora >= limite)
            attesa.quit();
        else
            passo.start(int(std::clamp<qint64>((ora < durata_ms ? durata_ms : limite) - ora, 1, kPassoMs)));
    });
    passo.start(1);
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
    uscita.dimentica(numero);
}

class TempoReale final : public CodaSuoni::Tempo {
public:
    TempoReale() { orologio_.start(); }
    void dopo(qint64 ms, std::function<void()> azione) override {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(azione));
    }
    qint64 adesso() const override { return orologio_.elapsed(); }

private:
    QElapsedTimer orologio_;
};

class SuoniReali final : public Suoni {
public:
    void suona(const QString &percorso, bool sincrono) override {
        // A missing or damaged file is silence, at once.
        const auto s = leggi_wave(percorso);
        if (!s || !QCoreApplication::instance()) return;
        const quint64 numero = uscita_.suona(*s, sincrono);
        if (sincrono) attendi_fine(uscita_, numero, s->durata_ms());
    }
    void accoda(const QString &percorso) override {
        // Nor does it leave a silence in the queue.
        if (!QCoreApplication::instance() || !leggi_wave(percorso)) return;
        coda_.accoda(percorso);
    }
    void suona_in_ciclo(const QString &percorso) override {
        if (const auto s = leggi_wave(percorso))
            uscita_.cicla(*s);
        else
            uscita_.ferma_ciclo();
    }
    void ferma_ciclo() override { uscita_.ferma_ciclo(); }

private:
    // A queued sound is waited for as a synchronous one is (heard once the
    // device has all of it), without blocking: the queue asks as it goes,
    // and the number is forgotten once the queue asks no more.
    CodaSuoni::Sentito avvia_in_coda(const QString &percorso) {
        const auto s = leggi_wave(percorso);
        if (!s) return [] { return true; };
        const auto numero = std::shared_ptr<const quint64>(new quint64(uscita_.suona(*s, true)), [this](const quint64 *n) {
            uscita_.dimentica(*n);
            delete n;
        });
        return [this, numero] { return uscita_.esito(*numero) != UscitaPulse::Esito::InCorso; };
    }

    UscitaPulse uscita_;
    TempoReale tempo_;
    CodaSuoni coda_{tempo_,
                    [this](const QString &p) { return avvia_in_coda(p); },
                    [](const QString &p) {
                        const auto s = leggi_wave(p);
                        return s ? s->durata_ms() : qint64(0);
                    }};
};

}  // namespace

Suoni &suoni_reali() {
    static SuoniReali reali;
    return reali;
}

}  // namespace dq::piattaforma
