// Whole-file writes that leave either the old or the new file whole, and the
// one-number settings files.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dq {

// Writes `dati` through a scratch file in the same folder, then renames it over
// `percorso`. On failure the old file is untouched and `errore` says why;
// `codice`, when given, gets the system's error number (0 when there is none),
// so that a full disk can be told apart.
bool scrivi_atomico(const QString &percorso, const QByteArray &dati, QString *errore = nullptr,
                    int *codice = nullptr);

// Reads the first number of a one-record settings file. Empty when the file is
// missing; `illeggibile` is set when it exists but holds no number.
std::optional<int> leggi_numero(const QString &percorso, bool *illeggibile = nullptr);

// Writes the one line `valore` CR LF.
bool scrivi_numero(const QString &percorso, int valore, QString *errore = nullptr);

}  // namespace dq
