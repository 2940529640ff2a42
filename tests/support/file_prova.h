// Reading and writing whole files in tests.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QtTest>

namespace dq::prova {

// The whole file, or "<mancante>" when it cannot be opened (so a missing file
// never compares equal to an empty one).
inline QByteArray leggi_file(const QString &percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

// Replaces the file with `dati`; fails the test when it cannot.
inline void scrivi_file(const QString &percorso, const QByteArray &dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dati), dati.size());
}

// Dates the file's last change `secondi` seconds back.
inline void invecchia(const QString &percorso, int secondi) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondi), QFileDevice::FileModificationTime));
}

}  // namespace dq::prova
