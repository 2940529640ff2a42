// A slow or stalled sound server, as a remote or busy one looks to the program:
// a proxy on a socket of its own that forwards every connection to the real
// server's socket, each byte held back a set time in each direction, or held
// until the stall ends. It runs on a thread of its own, so the suite's waits
// (a synchronous sound, a process waited for) never hold it up. It notes
// every piece it hands on (`passaggi`): when it came in and when it went
// out, so that a check can tell what the program did from what the server
// and a busy machine did.
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace dq::prova {

class ProxyRitardo {
public:
    using Orologio = std::chrono::steady_clock;
    // A piece of what one side sent, handed on whole to the other.
    struct Passaggio {
        int connessione = 0;     // in the order they were opened, from 1
        bool al_server = false;  // from the program to the server, else back
        qint64 byte = 0;
        Orologio::time_point entrato, uscito;
    };

    // Listens on `ascolto` and forwards to `server` (both socket paths).
    ProxyRitardo(const QString &ascolto, const QString &server)
        : ascolto_(ascolto.toStdString()), server_(server.toStdString()) {
        ::unlink(ascolto_.c_str());
        ascolta_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_un a = indirizzo(ascolto_);
        if (ascolta_ < 0 || ::bind(ascolta_, reinterpret_cast<const sockaddr *>(&a), sizeof a) < 0 ||
            ::listen(ascolta_, 16) < 0 || ::pipe2(sveglia_, O_NONBLOCK | O_CLOEXEC) < 0)
            return;
        filo_ = std::thread([this] { esegui(); });
    }
    ~ProxyRitardo() {
        fine_ = true;
        if (filo_.joinable()) {
            sveglia();
            filo_.join();
        }
        for (auto &c : connessioni_) {
            ::close(c.cliente);
            ::close(c.server);
        }
        for (int fd : {ascolta_, sveglia_[0], sveglia_[1]})
            if (fd >= 0) ::close(fd);
        ::unlink(ascolto_.c_str());
    }
    bool pronto() const { return filo_.joinable(); }
    QString indirizzo() const { return "unix:" + QString::fromStdString(ascolto_); }

    // Each byte reaches the other side this long after it came in.
    void ritardo(int ms) {
        ritardo_ms_ = ms;
        sveglia();
    }
    // Nothing goes through until the stall ends (the bytes wait).
    void blocca(bool si) {
        bloccato_ = si;
        sveglia();
    }
    // Connections the program has opened through the proxy so far.
    int connessioni() const { return aperte_; }
    // Every piece handed on so far, in the order each went out.
    std::vector<Passaggio> passaggi() const {
        const std::lock_guard l(mutex_);
        return passaggi_;
    }

private:
    struct Pezzo {
        Orologio::time_point quando;
        std::string dati;
        qint64 byte = 0;
    };
    struct Verso {
        std::deque<Pezzo> coda;
        bool chiuso = false;  // the sender closed: close the receiver once the queue is out
    };
    struct Connessione {
        int numero = 0;
        int cliente = -1, server = -1;
        Verso al_server, al_cliente;
        bool finita = false;
    };

    static sockaddr_un indirizzo(const std::string &percorso) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        percorso.copy(a.sun_path, sizeof a.sun_path - 1);
        return a;
    }
    void sveglia() {
        if (sveglia_[1] < 0) return;
        const ssize_t n = ::write(sveglia_[1], "x", 1);
        (void)n;  // a full pipe wakes the thread as well
    }
    void accetta() {
        for (;;) {
            const int c = ::accept4(ascolta_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (c < 0) return;
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un a = indirizzo(server_);
            if (s < 0 || ::connect(s, reinterpret_cast<const sockaddr *>(&a), sizeof a) < 0) {
                ::close(c);
                if (s >= 0) ::close(s);
                continue;
            }
            ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
            connessioni_.push_back({++aperte_, c, s, {}, {}, false});
        }
    }
    // Reads what `da` sent into `v`, stamped with the time it came in.
    static void leggi(int da, Verso &v) {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::recv(da, buf, sizeof buf, 0);
            if (n > 0) {
                v.coda.push_back({Orologio::now(), std::string(buf, size_t(n)), n});
            } else {
                if (n == 0 || (errno != EAGAIN && errno != EINTR)) v.chiuso = true;
                if (n < 0 && errno == EINTR) continue;
                return;
            }
        }
    }
    // Hands `a` what is due, noting each piece once it has gone whole; false
    // once the connection is to end.
    bool scrivi(const Connessione &c, int a, Verso &v, Orologio::duration ritardo) {
        while (!bloccato_ && !v.coda.empty() && Orologio::now() >= v.coda.front().quando + ritardo) {
            Pezzo &p = v.coda.front();
            const ssize_t n = ::send(a, p.dati.data(), p.dati.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) return errno == EAGAIN || errno == EINTR;
            p.dati.erase(0, size_t(n));
            if (p.dati.empty()) {
                {
                    const std::lock_guard l(mutex_);
                    passaggi_.push_back({c.numero, &v == &c.al_server, p.byte, p.quando, Orologio::now()});
                }
                v.coda.pop_front();
            }
        }
        return !(v.chiuso && v.coda.empty());
    }
    void esegui() {
        while (!fine_) {
            const auto ritardo = std::chrono::milliseconds(ritardo_ms_.load());
            auto prossimo = Orologio::now() + std::chrono::milliseconds(100);
            for (auto &c : connessioni_) {
                if (!scrivi(c, c.server, c.al_server, ritardo) || !scrivi(c, c.cliente, c.al_cliente, ritardo))
                    c.finita = true;
                for (Verso *v : {&c.al_server, &c.al_cliente})
                    if (!v->coda.empty()) prossimo = std::min(prossimo, v->coda.front().quando + ritardo);
            }
            for (auto it = connessioni_.begin(); it != connessioni_.end();) {
                if (it->finita) {
                    ::close(it->cliente);
                    ::close(it->server);
                    it = connessioni_.erase(it);
                } else {
                    ++it;
                }
            }
            std::vector<pollfd> fd{{ascolta_, POLLIN, 0}, {sveglia_[0], POLLIN, 0}};
            for (auto &c : connessioni_) {
                // A side that has closed is read no more; one with bytes still
                // held back is written to as soon as they are due.
                fd.push_back({c.cliente, short(c.al_server.chiuso ? 0 : POLLIN), 0});
                fd.push_back({c.server, short(c.al_cliente.chiuso ? 0 : POLLIN), 0});
            }
            const auto attesa = std::chrono::duration_cast<std::chrono::milliseconds>(prossimo - Orologio::now());
            ::poll(fd.data(), fd.size(), bloccato_ ? 100 : int(std::max<qint64>(attesa.count(), 0) + 1));
            char buf[64];
            while (::read(sveglia_[0], buf, sizeof buf) > 0) {
            }
            if (fd[0].revents & POLLIN) accetta();
            size_t i = 2;
            for (auto &c : connessioni_) {
                if (i + 1 >= fd.size()) break;  // accepted during this round
                if (fd[i].revents & (POLLIN | POLLHUP | POLLERR)) leggi(c.cliente, c.al_server);
                if (fd[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) leggi(c.server, c.al_cliente);
                i += 2;
            }
        }
    }

    std::string ascolto_, server_;
    int ascolta_ = -1;
    int sveglia_[2] = {-1, -1};
    std::atomic<int> ritardo_ms_{0};
    std::atomic<bool> bloccato_{false}, fine_{false};
    std::atomic<int> aperte_{0};
    std::list<Connessione> connessioni_;
    mutable std::mutex mutex_;
    std::vector<Passaggio> passaggi_;
    std::thread filo_;
};

}  // namespace dq::prova
