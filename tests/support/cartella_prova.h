// A throw-away program folder for a test: skin/ with our skins, sfx/ with our
// sounds and an empty permanenze/, set as the program folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "percorsi.h"

namespace dq::prova {

class CartellaProva {
public:
    // With the defaults every .skn file of the assets' skin folder is copied in; a copy that fails
    // is not reported.
    explicit CartellaProva(bool con_skin = true, bool con_archivio = true) {
        QDir d(dir_.path());
        if (con_skin) {
            d.mkpath("skin");
            QDir sorgente(QStringLiteral(DQ_ASSETS) + "/skin");
            for (const QString &f : sorgente.entryList({"*.skn"}, QDir::Files))
                QFile::copy(sorgente.filePath(f), d.filePath("skin/" + f));
        }
        d.mkpath("sfx");
        if (con_archivio) d.mkpath("permanenze");
        imposta_cartella_programma(dir_.path());
        // Set even without `con_archivio`, so then it names a folder that does not exist.
        percorso_permanenze() = cartella() + "permanenze/";
        percorso_sfx() = cartella() + "sfx/";
    }
    // Ends with "/", so callers join relative paths without a separator.
    QString cartella() const { return dir_.path() + "/"; }
    QString percorso(const QString &relativo) const { return cartella() + relativo; }
    QByteArray leggi(const QString &relativo) const {
        QFile f(percorso(relativo));
        // A missing file reads as empty, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool scrivi(const QString &relativo, const QByteArray &dati) const {
        QFile f(percorso(relativo));
        // True only when every byte of `dati` was written.
        return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
    }
    bool esiste(const QString &relativo) const { return QFile::exists(percorso(relativo)); }

private:
    // Removed with all its contents when the object goes.
    QTemporaryDir dir_;
};

}  // namespace dq::prova
