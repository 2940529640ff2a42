// Reading a PDF back in tests: its text (pdftotext), its page count (pdfinfo)
// and where each word stands on its page (pdftotext -bbox).
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <algorithm>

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

// The pages of a PDF and every word on them, in points from the top-left
// corner of the sheet.
struct ParolaPdf {
    int pagina = 0;  // from 1
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString testo;
};
struct FoglioPdf {
    double larghezza = 0, altezza = 0;
};
struct ContenutoPdf {
    QList<FoglioPdf> fogli;
    QList<ParolaPdf> parole;
    QStringList testi(int pagina) const {
        QStringList t;
        for (const auto &p : parole)
            if (p.pagina == pagina) t << p.testo;
        return t;
    }
    // The words of the lowest line of text on the page, from left to right.
    QStringList riga_in_fondo(int pagina) const {
        double fondo = -1;
        for (const auto &p : parole)
            if (p.pagina == pagina) fondo = std::max(fondo, p.y2);
        QList<ParolaPdf> riga;
        for (const auto &p : parole)
            if (p.pagina == pagina && fondo - p.y2 < 2) riga << p;
        std::sort(riga.begin(), riga.end(), [](const ParolaPdf &a, const ParolaPdf &b) { return a.x1 < b.x1; });
        QStringList t;
        for (const auto &p : riga) t << p.testo;
        return t;
    }
};

inline ContenutoPdf contenuto_pdf(const QString &percorso) {
    ContenutoPdf c;
    const QString html = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), percorso, QStringLiteral("-")});
    static const QRegularExpression voce(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                       "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    for (auto it = voce.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            c.fogli.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
            continue;
        }
        QString testo = m.captured(7);
        testo.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        testo.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        c.parole.append({int(c.fogli.size()), m.captured(3).toDouble(), m.captured(4).toDouble(),
                         m.captured(5).toDouble(), m.captured(6).toDouble(), testo});
    }
    return c;
}

}  // namespace dq::prova
