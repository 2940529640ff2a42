#include "file_testo.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace dq {

bool scrivi_atomico(const QString &percorso, const QByteArray &dati, QString *errore, int *codice) {
    if (codice) *codice = 0;
    QSaveFile f(percorso);  // scratch file "<name>.XXXXXX" beside it, renamed over on commit
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        if (codice) *codice = errno;
        if (errore) *errore = f.errorString();
        return false;
    }
    errno = 0;
    if (f.write(dati) != dati.size()) {
        if (codice) *codice = errno;
        if (errore) *errore = f.errorString();
        f.cancelWriting();
        return false;
    }
    // A short text sits in the buffer until now: a write that runs short here
    // (disk full, size limit) must stop the rename, or a cut-down file would
    // take the old one's place.
    errno = 0;
    if (!f.flush()) {
        const int n = errno;
        if (codice) *codice = n;
        if (errore) *errore = n ? qt_error_string(n) : f.errorString();
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (codice) *codice = errno;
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
