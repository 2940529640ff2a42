// The sound server as the real player reaches it (PulseAudio's own client
// library): one thread of its own owns the connection and every stream, and
// never waits on the server without a deadline. The window's thread only
// hands it sounds and asks whether one has been heard, so nothing the server
// does (stopping, dying, coming back) can hold up or reach the window.
#pragma once

#include "wave.h"

#include <memory>

namespace dq::piattaforma {

class UscitaPulse {
public:
    // How long the server may stay silent, while something is waited from it,
    // before it is taken as gone: the connection is dropped, the sounds
    // waiting on it are silence, and the next sound connects again (to a
    // server restarted meanwhile); a loop still wanted looks for it again.
    static constexpr qint64 kAttesaServerMs = 1000;

    // What has become of a sound waited for.
    enum class Esito {
        InCorso,  // still to be heard
        Sentito,  // the device has all of it: heard to its end, or about to be
        Muto,     // never will be: no server, a server given up, a stream refused
    };

    UscitaPulse();
    // Ends the thread: it leaves the server without waiting for it.
    ~UscitaPulse();
    UscitaPulse(const UscitaPulse &) = delete;
    UscitaPulse &operator=(const UscitaPulse &) = delete;

    // Plays the sound on a stream of its own, returning at once. With
    // `attesa`, the number to ask `esito` about; 0 otherwise.
    quint64 suona(const SuonoWave &s, bool attesa);
    Esito esito(quint64 numero) const;
    // `numero` is asked about no more.
    void dimentica(quint64 numero);

    // Plays the sound over and over until `ferma_ciclo` or the next loop.
    void cicla(const SuonoWave &s);
    void ferma_ciclo();

    struct Stato;

private:
    std::shared_ptr<Stato> stato_;
};

}  // namespace dq::piattaforma
