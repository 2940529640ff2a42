// The program folder and the shared folders and settings every subsystem reads.
#pragma once

#include <QString>

namespace dq {

// The executable's folder, ending in '/'. Tests may point it elsewhere.
QString cartella_programma();
void imposta_cartella_programma(const QString &cartella);

// Archive folder (program folder + "permanenze/") and sound folder ("sfx/"),
// set once by the frame's load step.
QString &percorso_permanenze();
QString &percorso_sfx();

// The sixain setting, 5 or 8 (any other number read from "sest.dat" is kept as is).
int &prob_sestine();

// Path of a permanence of the archive: percorso_permanenze + name + ".prm".
QString percorso_permanenza(const QString &nome);

}  // namespace dq
