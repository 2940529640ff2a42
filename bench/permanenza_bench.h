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

}  // namespace dq::bench
