// Runs one report from a window: hourglass pointer and the frame's drawing
// frozen while the pages are drawn and sent through the printing seam; then a
// message (avviso_stampa) says where the pages went when they became a PDF (no
// printer on the system, a print service that is not running, a printer that
// did not answer in time, a connection to the service lost on the way), that a
// paused printer, a printer stopped by an error or one that wants a password
// keeps the job waiting, or why nothing was printed. A request to close a
// window made while the pages went out is honoured after the message. The
// player has his input back as soon as the printer has taken the job: what
// the watch of the job finds later (SorveglianzaStampe) is told as it comes,
// in the bars of messages of the program's windows, which never take the
// keyboard (Messaggi::avviso_spontaneo).
#pragma once

#include <QString>
#include <chrono>

#include "stampante.h"

class QWidget;

namespace dq {

// True when the report reached the printer or its PDF.
bool esegui_stampa(QWidget *padre, const QString &nome_report, const piattaforma::DisegnoStampa &disegna);

// Lets events run (input included) until every watch of a printed job has
// ended and what each found has been told, for `limite` at most; true when
// none is left. For a tool or a check that ends once its prints are settled.
bool attendi_avvisi_stampa(std::chrono::milliseconds limite);

}  // namespace dq
