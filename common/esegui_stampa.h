// Runs one report from a window: hourglass pointer and the frame's drawing
// frozen while the pages are drawn and sent through the printing seam; then a
// message says where the pages went when they became a PDF (no printer on the
// system, a print service that is not running, or a printer that did not
// answer in time), that a paused printer keeps the job waiting, or why nothing
// was printed.
#pragma once

#include <QString>

#include "stampante.h"

class QWidget;

namespace dq {

// True when the report reached the printer or its PDF.
bool esegui_stampa(QWidget *padre, const QString &nome_report, const piattaforma::DisegnoStampa &disegna);

}  // namespace dq
