#include "file_testo.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace dq {

bool scrivi_atomico(const QString &percorso, const QByteArray &dati, QString *errore) {
    QSaveFile f(percorso);  // scratch file "<name>.XXXXXX" beside it, renamed over on commit
    if (!f.open(QIODevice::WriteOnly)) {
        if (errore) *errore = f.errorString();
        return false;
    }
    if (f.write(dati) != dati.size()) {
        if (errore) *errore = f.errorString();
        f.cancelWriting();
        return false;
    }
    // A short text sits in the buffer until now: a write that runs short here
    // (disk full, size limit) must stop the rename, or a cut-down file would
    // take the old one's place.
    if (!f.flush()) {
        const int codice = errno;
        if (errore) *errore = codice ? qt_error_string(codice) : f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (errore) *errore = f.errorString();
        return false;
    }
    return true;
}

std::optional<int> leggi_numero(const QString &percorso, bool *illeggibile) {
    if (illeggibile) *illeggibile = false;
    QFile f(percorso);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        if (illeggibile) *illeggibile = true;
        return std::nullopt;
    }
    const QByteArray riga = f.readLine(64).trimmed();
    bool ok = false;
    const int v = riga.toInt(&ok);
    if (!ok) {
        if (illeggibile) *illeggibile = true;
        return std::nullopt;
    }
    return v;
}

bool scrivi_numero(const QString &percorso, int valore, QString *errore) {
    return scrivi_atomico(percorso, QByteArray::number(valore) + "\r\n", errore);
}

}  // namespace dq
