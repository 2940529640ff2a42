// What a sound server played, heard: a PulseAudio server of the suite's own
// (a null sink as its only device), its sink's monitor recorded with parec,
// cut into stretches of sound, each to be set against the length of the file
// that was played. For the suites that tools/prova_suoni.sh runs.
#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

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

// The default sink's monitor, recorded to a file by parec: of the server
// `server` ("unix:" and its socket) when given, else of the one PULSE_SERVER names.
class Registrazione {
public:
    // `latenza_ms`: how far behind the monitor parec may run; it holds the
    // sink's own latency at most this long.
    explicit Registrazione(const QString &server = {}, int latenza_ms = 100) : server_(server), latenza_ms_(latenza_ms) {}
    bool avvia() {
        parec_.setStandardOutputFile(file());
        QStringList argomenti{"-d", "@DEFAULT_MONITOR@", "--format=s16le", "--rate=44100", "--channels=1",
                              QStringLiteral("--latency-msec=%1").arg(latenza_ms_)};
        if (!server_.isEmpty()) argomenti << "-s" << server_;
        parec_.start("parec", argomenti);
        // Recording once the last 200 ms that came in are silence: nothing
        // played before is still being heard.
        return parec_.waitForStarted(5000) && QTest::qWaitFor([this] { return in_silenzio(200); }, 5000);
    }
    // Waits until something has been heard and the last `ms` that came in are
    // silence again (what was played has ended); false after `limite_ms`.
    bool attendi_fine(qint64 ms, int limite_ms) {
        return QTest::qWaitFor([&] { return sentito_qualcosa() && in_silenzio(ms); }, limite_ms);
    }
    // Waits until `n` stretches (cut as `ferma(unisci_ms)` cuts them) have
    // been heard and the last `ms` that came in are silence: however late a
    // busy machine plays them, none is cut off; false after `limite_ms`.
    bool attendi_tratti(int n, qint64 unisci_ms, qint64 ms, int limite_ms) {
        return QTest::qWaitFor([&] { return tratti_registrati(unisci_ms) >= n && in_silenzio(ms); }, limite_ms);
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
    qsizetype tratti_registrati(qint64 unisci_ms) const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? tratti(f.readAll(), kFrequenza, unisci_ms).size() : 0;
    }
    bool sentito_qualcosa() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) && !tratti(f.readAll(), kFrequenza, 0).isEmpty();
    }
    QString server_;
    int latenza_ms_;
    QTemporaryDir dir_;
    QProcess parec_;
};

// How much time a busy machine has taken from the suite while this lives: a
// thread of its own sleeps 2 ms at a time and adds up how much later than
// that it woke, whenever that was more than 5 ms (a machine with room wakes it
// well within that). A check that bounds how long the program takes to do
// something adds it to its margin: a loaded machine holds the program up as
// it holds this thread up, while a program late by itself is as late on a
// machine with room, where this stays 0.
class MacchinaOccupata {
public:
    MacchinaOccupata() : filo_([this] { misura(); }) {}
    ~MacchinaOccupata() {
        fine_ = true;
        filo_.join();
    }
    MacchinaOccupata(const MacchinaOccupata &) = delete;
    MacchinaOccupata &operator=(const MacchinaOccupata &) = delete;
    // In ms, with the sleep still going on if it is already late.
    qint64 ms() const {
        const qint64 ora = adesso_us(), dal = dorme_dal_us_;
        const qint64 ancora = dal > 0 ? ora - dal - kSonnoUs : 0;
        return (persi_us_ + (ancora > kTardiUs ? ancora : 0)) / 1000;
    }

private:
    static constexpr qint64 kSonnoUs = 2000, kTardiUs = 5000;
    static qint64 adesso_us() {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void misura() {
        while (!fine_) {
            const qint64 prima = adesso_us();
            dorme_dal_us_ = prima;
            std::this_thread::sleep_for(std::chrono::microseconds(kSonnoUs));
            const qint64 tardi = adesso_us() - prima - kSonnoUs;
            dorme_dal_us_ = 0;
            if (tardi > kTardiUs) persi_us_ += tardi;
        }
    }
    std::atomic<bool> fine_{false};
    std::atomic<qint64> persi_us_{0}, dorme_dal_us_{0};
    std::thread filo_;  // last: it starts once the rest is there
};

inline QString descrivi(const QList<Tratto> &l) {
    QStringList t;
    for (const auto &x : l) t << QStringLiteral("%1 ms da %2").arg(x.durata()).arg(x.inizio);
    return t.isEmpty() ? QStringLiteral("silenzio") : t.join(", ");
}


// A PulseAudio server of the suite's own: a null sink as its only device, its
// cookie, state and socket in a scratch folder, touching no other server. It
// ends with the suite, however the suite ends. The sink never rewinds: one
// that does renders up to 2 s ahead and rewrites it when a stream starts, and
// its monitor, which cannot take back what it gave, loses the new stream's
// first 100 ms or so (paplay's too) depending on when the stream starts.
class ServerSuoni {
public:
    ~ServerSuoni() { ferma(); }
    QString indirizzo() const { return "unix:" + socket(); }
    QString socket() const { return dir_.filePath("native"); }

    // Starts it (again, on the same socket) and waits until it answers.
    bool avvia() {
        ferma();
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("HOME", dir_.path());
        ambiente.insert("XDG_RUNTIME_DIR", dir_.path());
        ambiente.remove("PULSE_SERVER");
        server_.setProcessEnvironment(ambiente);
        server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(dir_.filePath("pulseaudio.log"), QIODevice::Append);
        server_.start("pulseaudio",
                      {"-n", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=-1",
                       "--disallow-exit", "--disable-shm=yes", "--log-target=stderr", "-L",
                       "module-native-protocol-unix socket=" + dir_.filePath("native") + " auth-anonymous=1", "-L",
                       "module-null-sink sink_name=prova_suoni rate=44100 norewinds=1"});
        return server_.waitForStarted(5000) && QTest::qWaitFor([this] { return risponde(); }, 10000);
    }
    bool risponde() {
        if (server_.state() != QProcess::Running) return false;
        QProcess pactl;
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("PULSE_SERVER", indirizzo());
        pactl.setProcessEnvironment(ambiente);
        pactl.start("pactl", {"info"});
        return pactl.waitForFinished(3000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    }
    // Killed outright, as a server that crashes.
    void ferma() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.kill();
        server_.waitForFinished(5000);
    }
    // Stopped and resumed (SIGSTOP, SIGCONT), as a server that stops answering.
    void sospendi(bool fermo) { ::kill(pid_t(server_.processId()), fermo ? SIGSTOP : SIGCONT); }
    // The streams playing on the server now (its sink inputs), -1 when it does not say.
    int ingressi() {
        QProcess pactl;
        pactl.start("pactl", {"-s", indirizzo(), "list", "short", "sink-inputs"});
        if (!pactl.waitForFinished(3000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
            return -1;
        return int(pactl.readAllStandardOutput().count('\n'));
    }
    QString registro() const {
        QFile f(dir_.filePath("pulseaudio.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(2000)) : QString();
    }

private:
    QTemporaryDir dir_;
    QProcess server_;
};

// An output heard late, as a wireless headset is: a sink of the server that
// hands its sound to a pipe (module-pipe-sink), and a device of the suite's
// own that takes it from the pipe at the pace it is heard, so that what the
// pipe holds (`byte` of 16-bit mono at 44.1 kHz: 64 KiB are 743 ms) is the
// output's latency, which the server reports to its streams. While it lives it
// is the server's default sink; what the device heard is `sentiti`.
class UscitaInRitardo {
public:
    UscitaInRitardo(ServerSuoni &server, int byte) : server_(server), byte_(byte) {}
    ~UscitaInRitardo() {
        silenzio_.kill();
        silenzio_.waitForFinished(3000);
        fine_ = true;
        if (filo_.joinable()) filo_.join();
        if (!modulo_.isEmpty()) {
            pactl({"set-default-sink", "prova_suoni"});
            pactl({"unload-module", modulo_});
        }
    }
    bool avvia() {
        const QString fifo = dir_.filePath("uscita");
        modulo_ = pactl({"load-module", "module-pipe-sink", "sink_name=in_ritardo", "file=" + fifo, "format=s16le",
                         "rate=44100", "channels=1"})
                      .trimmed();
        if (modulo_.isEmpty() || pactl({"set-default-sink", "in_ritardo"}).isNull()) return false;
        fd_ = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0 || ::fcntl(fd_, F_SETPIPE_SZ, byte_) < byte_) return false;
        filo_ = std::thread([this] { ascolta(); });
        // A silent stream keeps the sink playing, as a device plays on between
        // two sounds: the pipe stays full, and the output as late as it holds.
        silenzio_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        silenzio_.start("pacat", {"-s", server_.indirizzo(), "-d", "in_ritardo", "--format=s16le", "--rate=44100",
                                  "--channels=1", "/dev/zero"});
        if (!silenzio_.waitForStarted(3000)) return false;
        QTest::qWait(int(qint64(byte_) * 1000 / (kFrequenza * 2)) + 300);
        return true;
    }
    // What the device has heard so far, from its start.
    QList<Tratto> sentiti(qint64 unisci_ms) {
        const std::lock_guard l(mutex_);
        return tratti(pcm_, kFrequenza, unisci_ms);
    }
    // Something has been heard and the last `ms` are silence.
    bool finito(qint64 ms) {
        const std::lock_guard l(mutex_);
        const qint64 byte = kFrequenza * ms / 1000 * 2;
        return pcm_.size() > byte && !tratti(pcm_, kFrequenza, 0).isEmpty() &&
               tratti(pcm_.right(byte), kFrequenza, 0).isEmpty();
    }
    void azzera() {
        const std::lock_guard l(mutex_);
        pcm_.clear();
    }

private:
    QString pactl(const QStringList &argomenti) {
        QProcess p;
        p.start("pactl", QStringList{"-s", server_.indirizzo()} + argomenti);
        if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput()) + " ";
    }
    // Takes from the pipe what the device has played by now, every 5 ms.
    void ascolta() {
        QElapsedTimer t;
        t.start();
        qint64 presi = 0;
        char buf[65536];
        while (!fine_) {
            const qint64 dovuti = t.elapsed() * kFrequenza / 1000 * 2 - presi;
            if (dovuti > 0) {
                const ssize_t n = ::read(fd_, buf, size_t(std::min<qint64>(dovuti / 2 * 2, sizeof buf)));
                if (n > 0) {
                    presi += n;
                    const std::lock_guard l(mutex_);
                    pcm_.append(buf, int(n));
                } else {  // nothing there (an idle sink): the device plays silence
                    presi += dovuti / 2 * 2;
                    const std::lock_guard l(mutex_);
                    pcm_.append(QByteArray(dovuti / 2 * 2, '\0'));
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fd_);
    }

    ServerSuoni &server_;
    int byte_;
    QTemporaryDir dir_;
    QString modulo_;
    QProcess silenzio_;
    int fd_ = -1;
    std::atomic<bool> fine_{false};
    std::mutex mutex_;
    QByteArray pcm_;
    std::thread filo_;
};

// Why a recorded suite cannot run here ("" when it can): it runs only when
// asked to (DQ_PROVA_SUONI=1), with pulseaudio, pactl and parec at hand. When
// it can, starts `server` and points the suite (its player, parec) at it.
inline QString senza_registrazione(ServerSuoni &server) {
    if (qEnvironmentVariable("DQ_PROVA_SUONI") != "1")
        return QStringLiteral("run by tools/prova_suoni.sh (DQ_PROVA_SUONI=1), with a sound server of its own");
    for (const char *p : {"pulseaudio", "pactl", "parec"})
        if (QStandardPaths::findExecutable(p).isEmpty())
            return QStringLiteral("%1 is missing (pulseaudio, pulseaudio-utils)").arg(p);
    if (!server.avvia()) return QStringLiteral("the sound server did not start: ") + server.registro();
    qputenv("PULSE_SERVER", server.indirizzo().toUtf8());
    return {};
}

}  // namespace dq::prova
