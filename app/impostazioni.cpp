/*
 * Reads and writes the one-number settings files for the skin and the sixain value, and maps menu
 * items to skin file pairs. Failures are not thrown. Each function records the last error in an
 * ErroreCarico and goes on with a default, writing the default back when a missing file gives no
 * number.
 */
#include "impostazioni.h"

#include <QDir>
#include <QFileInfo>

#include "file_testo.h"
#include "percorsi.h"

namespace dq {

namespace {

constexpr int kAccesso = kErrAccesso;
constexpr int kPercorso = kErrPercorso;
constexpr int kTipo = kErrTipo;

void errore_scrittura(const QString &percorso, ErroreCarico &errore) {
    // Tells a missing folder from any other failure. With no parent folder the code is kPercorso,
    // naming the folder; otherwise it is kAccesso, naming the file.
    if (!QFileInfo(QFileInfo(percorso).absolutePath()).isDir())
        errore.imposta(kPercorso, QStringLiteral("Path not found: ") + QDir::toNativeSeparators(QFileInfo(percorso).absolutePath()));
    else
        errore.imposta(kAccesso, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(percorso));
}

bool scrivi(const QString &percorso, int valore, ErroreCarico &errore) {
    if (scrivi_numero(percorso, valore)) return true;
    errore_scrittura(percorso, errore);
    return false;
}

}  // namespace

QString cartella_skin() { return cartella_programma() + "skin/"; }
QString percorso_skn_dat() { return cartella_skin() + "skn.dat"; }
QString percorso_sest_dat() { return cartella_programma() + "sest.dat"; }

int coppia_skin(int voce) {
    // Example: item 1 loads pair 9, item 5 pair 5, and item 10 gives 0.
    if (voce < 1 || voce > 9) return 0;
    if (voce == 1) return 9;
    if (voce == 9) return 1;
    return voce;
}

QString file_skin1(int voce) { return cartella_skin() + QStringLiteral("skin1_%1.skn").arg(coppia_skin(voce)); }
QString file_skin2(int voce) { return cartella_skin() + QStringLiteral("skin2_%1.skn").arg(coppia_skin(voce)); }

int leggi_numero_skin(ErroreCarico &errore) {
    bool illeggibile = false;
    const auto v = leggi_numero(percorso_skn_dat(), &illeggibile);
    if (v && *v >= 1 && *v <= 9) return *v;
    // A missing file is no error and is only created. A value out of range, such as 12, or an
    // unreadable file is reported, then replaced by 3.
    if (v || illeggibile)
        errore.imposta(kTipo, QStringLiteral("Invalid skin number in ") + QDir::toNativeSeparators(percorso_skn_dat()));
    scrivi(percorso_skn_dat(), kSkinPredefinita, errore);
    return kSkinPredefinita;
}

int leggi_prob_sestine(ErroreCarico &errore) {
    bool illeggibile = false;
    const auto v = leggi_numero(percorso_sest_dat(), &illeggibile);
    if (v) return *v;
    // An unreadable file is reported and left as it is, giving 0; only a missing one is written
    // with the default.
    if (illeggibile) {
        errore.imposta(kErrInputOltreFine, QStringLiteral("Input past end of file: ") + QDir::toNativeSeparators(percorso_sest_dat()));
        return 0;
    }
    scrivi(percorso_sest_dat(), kSestinePredefinite, errore);
    return kSestinePredefinite;
}

bool scrivi_numero_skin(int voce, ErroreCarico &errore) { return scrivi(percorso_skn_dat(), voce, errore); }
bool scrivi_prob_sestine(int valore, ErroreCarico &errore) { return scrivi(percorso_sest_dat(), valore, errore); }

}  // namespace dq
