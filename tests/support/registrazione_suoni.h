// What the sound server played, heard: its default sink's monitor recorded
// with parec, cut into stretches of sound, each to be set against the length
// of the file that was played. For the suites that tools/prova_suoni.sh runs
// with a server of its own.
#pragma once

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

#include "suoni_reali.h"
#include "wave.h"

namespace dq::prova {

using piattaforma::leggi_wave;
using piattaforma::SuonoWave;

inline constexpr int kFrequenza = 44100;  // of the recording, mono 16-bit
inline constexpr int kSoglia = 328;       // 1% of full scale: quieter is silence
inline constexpr qint64 kTolleranzaMs = 15;

// A stretch of sound, in ms from the start of what was analysed.
struct Tratto {
    qint64 inizio = 0, fine = 0;  // first and last loud ms
    qint64 durata() const { return fine - inizio + 1; }
};

// The stretches of sound in 16-bit mono samples, by 1 ms windows: a window is
// loud when a sample in it passes the threshold; silences shorter than
// `unisci_ms` (the pauses inside a spoken word) do not split a stretch.
inline QList<Tratto> tratti(const QByteArray &pcm, int frequenza, qint64 unisci_ms) {
    const auto *c = reinterpret_cast<const qint16 *>(pcm.constData());
    const qint64 campioni = pcm.size() / 2;
    QList<Tratto> l;
    for (qint64 ms = 0; ms * frequenza / 1000 < campioni; ++ms) {
        const qint64 da = ms * frequenza / 1000, a = std::min(campioni, (ms + 1) * frequenza / 1000);
        bool forte = false;
        for (qint64 i = da; i < a && !forte; ++i) forte = std::abs(int(c[i])) > kSoglia;
        if (!forte) continue;
        if (!l.isEmpty() && ms - l.last().fine <= unisci_ms)
            l.last().fine = ms;
        else
            l.append({ms, ms});
    }
    return l;
}

// How long the file itself sounds, measured as the recording is.
inline qint64 durata_udibile(const QString &percorso) {
    const auto s = leggi_wave(percorso);
    if (!s || s->campione != SuonoWave::Campione::S16 || s->canali != 1) return -1;
    const auto t = tratti(s->dati, s->frequenza, 1'000'000);
    return t.isEmpty() ? 0 : t.first().durata();
}

// The default sink's monitor, recorded to a file by parec.
class Registrazione {
public:
    bool avvia() {
        parec_.setStandardOutputFile(file());
        parec_.start("parec", {"-d", "@DEFAULT_MONITOR@", "--format=s16le", "--rate=44100", "--channels=1",
                               "--latency-msec=10"});
        // Recording once the last 200 ms that came in are silence: nothing
        // played before is still being heard.
        return parec_.waitForStarted(5000) && QTest::qWaitFor([this] { return in_silenzio(200); }, 5000);
    }
    QList<Tratto> ferma(qint64 unisci_ms) {
        parec_.terminate();
        parec_.waitForFinished(5000);
        QFile f(file());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return tratti(f.readAll(), kFrequenza, unisci_ms);
    }

private:
    QString file() const { return dir_.filePath("registrazione.raw"); }
    bool in_silenzio(qint64 ms) const {
        QFile f(file());
        const qint64 byte = kFrequenza * ms / 1000 * 2;
        if (!f.open(QIODevice::ReadOnly) || f.size() < byte || !f.seek(f.size() / 2 * 2 - byte)) return false;
        return tratti(f.read(byte), kFrequenza, 0).isEmpty();
    }
    QTemporaryDir dir_;
    QProcess parec_;
};

inline QString descrivi(const QList<Tratto> &l) {
    QStringList t;
    for (const auto &x : l) t << QStringLiteral("%1 ms da %2").arg(x.durata()).arg(x.inizio);
    return t.isEmpty() ? QStringLiteral("silenzio") : t.join(", ");
}


// Why a recorded suite cannot run here ("" when it can): it runs only when
// asked to (DQ_PROVA_SUONI=1), with parec and a server to play into.
inline QString senza_registrazione() {
    if (qEnvironmentVariable("DQ_PROVA_SUONI") != "1")
        return QStringLiteral("run by tools/prova_suoni.sh (DQ_PROVA_SUONI=1), with a sound server of its own");
    if (QStandardPaths::findExecutable("parec").isEmpty()) return QStringLiteral("parec is missing (pulseaudio-utils)");
    if (QMediaDevices::audioOutputs().isEmpty()) return QStringLiteral("no sound server reachable");
    return {};
}

}  // namespace dq::prova

// The main of a suite that plays through a real sound server: as QTEST_MAIN
// (QTEST_GUILESS_MAIN with QCoreApplication), ending the way the program ends,
// without the global destructors (termina_senza_distruttori).
#define DQ_MAIN_CON_SUONI(Prova, Applicazione)                           \
    int main(int argc, char *argv[]) {                                   \
        int esito = 0;                                                   \
        {                                                                \
            Applicazione app(argc, argv);                                \
            Prova prova;                                                 \
            QTEST_SET_MAIN_SOURCE_PATH                                   \
            esito = QTest::qExec(&prova, argc, argv);                    \
        }                                                                \
        dq::piattaforma::termina_senza_distruttori(esito);               \
    }
