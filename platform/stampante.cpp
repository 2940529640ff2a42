#include "stampante.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "servizi.h"

namespace dq::piattaforma {

namespace {

EsitoStampa su_stampante(const QPrinterInfo &info, const QString &nome, const DisegnoStampa &disegna) {
    EsitoStampa e;
    QPrinter stampante(info, QPrinter::HighResolution);
    stampante.setDocName(nome);
    SuperficiePittore s(&stampante);
    if (!s.inizia()) {
        e.errore = QStringLiteral("La stampante \"%1\" non ha accettato la stampa.").arg(info.printerName());
        return e;
    }
    disegna(s);
    QString errore;
    if (!s.fine(&errore)) {
        e.errore = QStringLiteral("Stampa non riuscita sulla stampante \"%1\": %2.").arg(info.printerName(), errore);
        return e;
    }
    e.riuscita = true;
    return e;
}

EsitoStampa su_pdf(const QString &percorso, const QString &nome, const DisegnoStampa &disegna) {
    EsitoStampa e;
    const QString nativo = QDir::toNativeSeparators(percorso);
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        e.errore = QStringLiteral("Impossibile scrivere il file %1 (%2).").arg(nativo, file.errorString());
        return e;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setTitle(nome);
        pdf.setCreator(QCoreApplication::applicationName());  // the program's name, set at start-up
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6),
                                      QPageLayout::Point));
        SuperficiePittore s(&pdf);
        if (!s.inizia()) {
            file.cancelWriting();
            e.errore = QStringLiteral("Impossibile scrivere il file %1.").arg(nativo);
            return e;
        }
        disegna(s);
        QString errore;
        if (!s.fine(&errore)) {
            file.cancelWriting();
            e.errore = QStringLiteral("Impossibile scrivere il file %1 (%2).").arg(nativo, errore);
            return e;
        }
    }
    if (!file.commit()) {
        e.errore = QStringLiteral("Impossibile scrivere il file %1 (%2).").arg(nativo, file.errorString());
        return e;
    }
    e.riuscita = true;
    e.file_pdf = percorso;
    return e;
}

class StampanteReale final : public Stampante {
public:
    EsitoStampa stampa(const QString &nome_report, const QString &cartella_pdf,
                       const DisegnoStampa &disegna) override {
        const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
        if (!predefinita.isNull()) return su_stampante(predefinita, nome_report, disegna);
        return su_pdf(percorso_pdf(cartella_pdf, nome_report, orologio().adesso()), nome_report, disegna);
    }
};

Stampante *g_stampante = nullptr;

}  // namespace

QString percorso_pdf(const QString &cartella, const QString &nome_report, const QDateTime &quando) {
    QString nome = nome_report;
    nome.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    const QString base = nome.trimmed() + QLatin1Char(' ') + quando.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QDir dir(cartella);
    QString percorso = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(percorso); ++n)
        percorso = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return percorso;
}

Stampante &stampante() {
    static StampanteReale reale;
    return g_stampante ? *g_stampante : reale;
}

void imposta(Stampante *s) { g_stampante = s; }

}  // namespace dq::piattaforma
