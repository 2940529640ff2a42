// Printing seam: a report describes its pages on a print surface and the seam
// sends them to the system's default printer, without a dialog. Where the system
// has no printer the same pages go to a PDF file, named after the report with the
// date and time, in a folder the caller gives; a printer that fails is reported
// and nothing is written. Tests install StampanteFinta (stampante_finta.h).
#pragma once

#include <QString>
#include <functional>

#include "superficie_stampa.h"

namespace dq::piattaforma {

struct EsitoStampa {
    bool riuscita = false;
    QString file_pdf;  // the PDF written in place of the printer, if any
    QString errore;    // why it failed
};

// Draws every page of a report; the seam ends the document afterwards.
using DisegnoStampa = std::function<void(SuperficieStampa &)>;

class Stampante {
public:
    virtual ~Stampante() = default;
    virtual EsitoStampa stampa(const QString &nome_report, const QString &cartella_pdf,
                               const DisegnoStampa &disegna) = 0;
};

Stampante &stampante();
// Install a replacement (not owned); nullptr restores the real implementation.
void imposta(Stampante *s);

// Path of a PDF for the report in `cartella`: "<report> <yyyy-MM-dd hh.mm.ss>.pdf",
// with " (2)", " (3)"... when a file of that name already exists. Characters
// that cannot stand in a file name become '_'.
QString percorso_pdf(const QString &cartella, const QString &nome_report, const QDateTime &quando);

}  // namespace dq::piattaforma
