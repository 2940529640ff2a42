// The two settings files: "skn.dat" (chosen skin, in the skin folder) and
// "sest.dat" (sixain setting, in the program folder), and the skin file pairs.
#pragma once

#include <QString>

namespace dq {

inline constexpr int kSkinPredefinita = 3;
inline constexpr int kSestinePredefinite = 5;

// Error numbers of the load step's report.
enum CodiceErrore {
    kErrTipo = 13,
    kErrFileNonTrovato = 53,
    kErrInputOltreFine = 62,
    kErrAccesso = 75,
    kErrPercorso = 76,
};

// The last error met by a step that ignores errors and reports them at its end.
struct ErroreCarico {
    int numero = 0;
    QString descrizione;
    explicit operator bool() const { return numero != 0; }
    void imposta(int n, const QString &d) {
        numero = n;
        descrizione = d;
    }
    // "Error n. 53 File not found"
    QString messaggio() const { return QStringLiteral("Error n. %1 %2").arg(numero).arg(descrizione); }
};

QString cartella_skin();       // program folder + "skin/"
QString percorso_skn_dat();    // skin folder + "skn.dat"
QString percorso_sest_dat();   // program folder + "sest.dat"

// Item of the "Grafica" menu (1..9) -> number of the skin pair loaded:
// 1 -> 9, 9 -> 1, 2..8 unchanged; 0 for anything else.
int coppia_skin(int voce);
QString file_skin1(int voce);  // skin folder + "skin1_N.skn"
QString file_skin2(int voce);  // skin folder + "skin2_N.skn"

// Reads "skn.dat"; creates it with 3 when missing. A value outside 1..9, or a
// file that holds no number, is taken as 3 and the file is written again with 3.
int leggi_numero_skin(ErroreCarico &errore);

// Reads "sest.dat"; creates it with 5 when missing. Any number read is kept;
// an empty or unreadable file gives 0 (the operating menu turns 0 into 5).
int leggi_prob_sestine(ErroreCarico &errore);

// Writes the one line of a settings file; false (and `errore` set) on failure.
bool scrivi_numero_skin(int voce, ErroreCarico &errore);
bool scrivi_prob_sestine(int valore, ErroreCarico &errore);

}  // namespace dq
