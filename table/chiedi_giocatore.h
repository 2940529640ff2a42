// How the table and the chooser put to the player the questions a game's files
// raise (decisione_file.h): one question box each, through the platform's
// message seam.
#pragma once

#include <QString>

#include "decisione_file.h"

class QWidget;

namespace dq {

// Each question in a box over `finestra` under `titolo`, Yes or No; Enter
// gives the answer that loses nothing (Decisione::predefinita_si).
Chiedi chiedi_al_giocatore(QWidget *finestra, const QString &titolo);

}  // namespace dq
