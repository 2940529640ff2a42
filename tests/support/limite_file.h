// Caps the size of any file this process writes, so that a write fails with
// EFBIG even for root. The cap is lifted when the guard goes. Linux only: the
// tests that need it skip elsewhere.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <csignal>

namespace dq::prova {

class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &vecchio_);
        rlimit r = vecchio_;
        r.rlim_cur = byte;
        attivo_ = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteFile() { setrlimit(RLIMIT_FSIZE, &vecchio_); }
    LimiteFile(const LimiteFile &) = delete;
    LimiteFile &operator=(const LimiteFile &) = delete;
    bool attivo() const { return attivo_; }

private:
    rlimit vecchio_{};
    bool attivo_ = false;
};

}  // namespace dq::prova
#endif
