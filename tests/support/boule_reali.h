// The long permanences the tests run on, one number per line: the real spins of
// the shared data folder beside the repository when it is there, else the
// committed pseudo-random spins of the same lengths (support/spin_prova, written
// by tools/genera_spin_prova.cpp). DQ_SENZA_SPIN_REALI=1 takes the stand-ins
// even where the real spins lie. The real spins are never copied here.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace dq::prova {

// The spin files of a folder, in name order (not its notes).
inline QStringList file_spin(const QString &cartella) {
    QStringList nomi = QDir(cartella).entryList({"*.txt"}, QDir::Files, QDir::Name);
    nomi.removeAll(QStringLiteral("PROVENANCE.txt"));
    return nomi;
}

// The folder of the spins in use; says once, in the test's output, which it is.
inline QString cartella_spin() {
    static const QString cartella = [] {
        const QDir reali(QStringLiteral(DQ_REAL_SPINS));
        const bool ci_sono =
            !qEnvironmentVariableIsSet("DQ_SENZA_SPIN_REALI") && !file_spin(reali.path()).isEmpty();
        const QString c = ci_sono ? reali.absolutePath() : QStringLiteral(DQ_SPIN_PROVA);
        qInfo("%s", qPrintable((ci_sono ? QStringLiteral("Spin reali da ") : QStringLiteral("Spin pseudo-casuali da ")) + c));
        return c;
    }();
    return cartella;
}

// The spin files in use.
inline QStringList file_spin() { return file_spin(cartella_spin()); }

// Every permanence of that folder, by file name.
inline std::vector<std::pair<QString, std::vector<int>>> permanenze_reali() {
    std::vector<std::pair<QString, std::vector<int>>> tutte;
    const QDir dir(cartella_spin());
    for (const QString &nome : file_spin()) {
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

// Every spin from 0 to 36, the files one after the other in name order.
inline std::vector<int> spin_reali() {
    std::vector<int> v;
    for (const auto &[nome, boule] : permanenze_reali())
        for (int n : boule)
            if (n >= 0 && n <= 36) v.push_back(n);
    return v;
}

}  // namespace dq::prova
