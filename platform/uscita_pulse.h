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
    // How long the server may take to answer before it is taken as gone: the
    // connection is dropped, the sounds waiting on it are silence, and the next
    // sound connects again (to a server restarted meanwhile).
    static constexpr qint64 kAttesaServerMs = 1000;

    UscitaPulse();
    // Ends the thread: it leaves the server without waiting for it.
    ~UscitaPulse();
    UscitaPulse(const UscitaPulse &) = delete;
    UscitaPulse &operator=(const UscitaPulse &) = delete;

    // Plays the sound on a stream of its own, returning at once. With
    // `attesa`, the number to ask `sentito` about; 0 otherwise.
    quint64 suona(const SuonoWave &s, bool attesa);
    // The sound has been heard to its end, or never will be (no server, a
    // server that does not answer).
    bool sentito(quint64 numero) const;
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
