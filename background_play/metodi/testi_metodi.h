// Texts of the play labels: "+" and the stake of the next bet, the chance or
// sector to play, the cash (empty when 0); "Attesa" and "------" while a method
// waits. Every panel that shows a method (background play, the table) takes its
// texts from here.
#pragma once

#include "metodo_chances.h"
#include "metodo_sestine.h"

#include <QLocale>
#include <QString>

namespace dq {

inline constexpr char kTestoAttesa[] = "Attesa";
inline constexpr char kTestoNessunGioco[] = "------";

// "+" and the stake: "+1", "+512", "+0".
QString testo_puntata(long long puntata);
// The sector method shows the stake per number, one sixth of the stake on the
// sector, to seven significant digits with the locale's decimal separator:
// "+2" for 12, "+17" for 102, "+1,666667" for 10 in Italian.
QString testo_puntata_sestina(long long puntata_settore, const QLocale &locale = QLocale());
// A method's cash: the number, empty when it is 0.
QString testo_cassa(long long cassa);
// The total of the panel: the number, "0" included.
QString testo_cassa_totale(long long cassa);
// The six numbers of a wheel sector (1..6): "2,4,15,19,21,32".
QString testo_settore(int settore);
// The reliability mark beside the sector play and its tooltip: "B" /
// "Affidabilità Buona" for the setting 5, "O" / "Affidabilità Ottima" for 8.
QString tipo_sestina(int prob_sestine);
QString descrizione_tipo_sestina(int prob_sestine);

struct TestiMetodo {
    QString puntata;           // "Puntata"
    QString colpo_precedente;  // "Colpo Prec.": the stake of the coup before, or "Attesa"
    QString gioco;             // "Gioco"
    QString cassa;             // "Cassa"
};

TestiMetodo testi_metodo(const RisultatoChances &risultato, Chance chance);
// The sector method has no previous coup: `colpo_precedente` stays empty.
TestiMetodo testi_metodo(const RisultatoSestine &risultato, const QLocale &locale = QLocale());

}  // namespace dq
