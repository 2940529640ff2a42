// The real permanences of the shared data folder: one number per line.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <utility>
#include <vector>

namespace dq::prova {

// Every real permanence found, by file name; empty when the folder is missing.
inline std::vector<std::pair<QString, std::vector<int>>> permanenze_reali() {
    std::vector<std::pair<QString, std::vector<int>>> tutte;
    const QDir dir(QStringLiteral(DQ_REAL_SPINS));
    for (const QString &nome : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        if (nome == QLatin1String("PROVENANCE.txt")) continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        std::vector<int> boule;
        for (const QByteArray &riga : f.readAll().split('\n')) {
            bool ok = false;
            const int n = riga.trimmed().toInt(&ok);
            if (ok) boule.push_back(n);
        }
        if (!boule.empty()) tutte.emplace_back(nome, std::move(boule));
    }
    return tutte;
}

// Every real spin from 0 to 36, the files one after the other in name order.
inline std::vector<int> spin_reali() {
    std::vector<int> v;
    for (const auto &[nome, boule] : permanenze_reali())
        for (int n : boule)
            if (n >= 0 && n <= 36) v.push_back(n);
    return v;
}

}  // namespace dq::prova
