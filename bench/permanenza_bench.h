// A permanence of 20000 spins (the most a permanence holds) for the benchmarks:
// the real spins of the shared data folder repeated, or a fixed-seed draw when
// the folder is absent, written to a throw-away folder.
#pragma once

#include "permanenza.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dq::bench {

inline constexpr int kSpin = kMassimoBoule;

inline std::vector<int> spin_reali() {
    std::vector<int> v;
    const QDir dir(QStringLiteral(DQ_REAL_SPINS));
    for (const QString &nome : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        while (!f.atEnd()) {
            bool ok = false;
            const int n = f.readLine().trimmed().toInt(&ok);
            if (ok && n >= 0 && n <= 36) v.push_back(n);
        }
    }
    return v;
}

// `quante` spins numbered 1..quante.
inline Permanenza permanenza_prova(int quante) {
    std::vector<int> sorgente = spin_reali();
    if (sorgente.empty()) {
        std::mt19937 gen(2015);
        std::uniform_int_distribution<int> d(0, 36);
        for (int i = 0; i < 5000; ++i) sorgente.push_back(d(gen));
    }
    Permanenza p;
    p.intestazione = {"Prova", "Casino", "1", "01/05/15"};
    for (int i = 0; i < quante; ++i) p.righe.push_back({i + 1, sorgente[std::size_t(i) % sorgente.size()]});
    return p;
}

inline void scrivi_o_fermati(const QString &percorso, const Permanenza &p) {
    QString errore;
    if (!scrivi_permanenza(percorso, p, &errore)) {
        std::fprintf(stderr, "cannot write the permanence: %s\n", qPrintable(errore));
        std::abort();
    }
}

// The reference for the reader: the file read whole with the bare system calls
// and its records taken with a digit loop, no checks beyond the digits. Fills
// `righe` (kept by the caller so that its storage is reused like a reader's
// would be once) and gives the number of records.
inline std::size_t lettura_nuda(const char *percorso, std::vector<char> &dati, std::vector<RigaBoule> &righe) {
    const int fd = ::open(percorso, O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    struct stat st {};
    if (::fstat(fd, &st) != 0) std::abort();
    dati.resize(std::size_t(st.st_size));
    std::size_t letti = 0;
    while (letti < dati.size()) {
        const ssize_t n = ::read(fd, dati.data() + letti, dati.size() - letti);
        if (n <= 0) std::abort();
        letti += std::size_t(n);
    }
    ::close(fd);
    righe.clear();
    const char *p = dati.data(), *fine = p + dati.size();
    while (p < fine && *p != '\n') ++p;  // the header
    while (p < fine) {
        ++p;
        int a = 0, b = 0;
        while (p < fine && *p >= '0' && *p <= '9') a = a * 10 + (*p++ - '0');
        if (p < fine && *p == ',') ++p;
        while (p < fine && *p >= '0' && *p <= '9') b = b * 10 + (*p++ - '0');
        while (p < fine && *p != '\n') ++p;
        if (a > 0) righe.push_back({a, b});
    }
    return righe.size();
}

}  // namespace dq::bench
