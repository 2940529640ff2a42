// Reading a PDF back in tests: its text (pdftotext) and its page count (pdfinfo).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace dq::prova {

inline QString esegui(const QString &programma, const QStringList &argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return QStringLiteral("<errore di %1>").arg(programma);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF, laid out as on the page.
inline QString testo_pdf(const QString &percorso) {
    return esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), percorso, QStringLiteral("-")});
}

inline int pagine_pdf(const QString &percorso) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(esegui(QStringLiteral("pdfinfo"), {percorso}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace dq::prova
