/*
 * Formats method results as the label texts of the forecast panel. The two testi_metodo overloads
 * fill stake, play and cash from a RisultatoChances or a RisultatoSestine through the helpers
 * above them, and write "Attesa" and "------" while a method waits.
 */
#include "testi_metodi.h"

#include "modello_roulette.h"

namespace dq {

QString testo_puntata(long long puntata) { return QStringLiteral("+") + QString::number(puntata); }

QString testo_puntata_sestina(long long puntata_settore, const QLocale &locale) {
    // Single precision, as the stakes per number have always been shown.
    const float per_numero = float(puntata_settore) / 6.0f;
    QString testo = QString::number(double(per_numero), 'g', 7);
    // QString::number always writes '.', whatever the locale, hence the swap.
    testo.replace(QLatin1Char('.'), locale.decimalPoint());
    return QStringLiteral("+") + testo;
}

QString testo_cassa(long long cassa) { return cassa == 0 ? QString() : QString::number(cassa); }

QString testo_cassa_totale(long long cassa) { return QString::number(cassa); }

QString testo_settore(int settore) {
    // Any value outside 1..6 gives an empty text instead of reading the table.
    if (settore < 1 || settore > kSettori) return {};
    const std::string_view t = settori_ruota_testo[settore - 1];
    return QString::fromLatin1(t.data(), qsizetype(t.size()));
}

QString tipo_sestina(int prob_sestine) {
    // Every setting other than 8 shows as "B".
    return prob_sestine == 8 ? QStringLiteral("O") : QStringLiteral("B");
}

QString descrizione_tipo_sestina(int prob_sestine) {
    return prob_sestine == 8 ? QStringLiteral("Affidabilità Ottima")
                             : QStringLiteral("Affidabilità Buona");
}

TestiMetodo testi_metodo(const RisultatoChances &r, Chance chance) {
    TestiMetodo t;
    t.cassa = testo_cassa(r.cassa);
    // The previous coup comes from the result even while waiting, independently of in_attesa.
    t.colpo_precedente = r.puntata_precedente ? testo_puntata(*r.puntata_precedente)
                                              : QString::fromLatin1(kTestoAttesa);
    if (r.in_attesa()) {
        t.puntata = QString::fromLatin1(kTestoAttesa);
        t.gioco = QString::fromLatin1(kTestoNessunGioco);
    } else {
        t.puntata = testo_puntata(r.puntata);
        // The word names the side to bet, e.g. "Rosso" for Primo on RossoNero.
        t.gioco = QString::fromLatin1(parola_chance(chance, r.bersaglio));
    }
    return t;
}

TestiMetodo testi_metodo(const RisultatoSestine &r, const QLocale &locale) {
    TestiMetodo t;
    t.cassa = testo_cassa(r.cassa);
    if (r.in_attesa()) {
        t.puntata = QString::fromLatin1(kTestoAttesa);
        t.gioco = QString::fromLatin1(kTestoNessunGioco);
    } else {
        t.puntata = testo_puntata_sestina(r.puntata, locale);
        t.gioco = testo_settore(r.settore);
    }
    return t;
}

}  // namespace dq
