/*
 * Turns what the play engines return into the texts the window shows and prints.
 * analizza_permanenza reads the file and keeps only each spin's number. analizza_metodo sends the
 * sector method to metodo_sestine and the three chance methods to metodo_chances. It copies their
 * totals and builds the wins list with elenco_esiti. It then stores the engine's per-spin rows in
 * a TabulatoRighe. That object writes a row's texts only when asked for it, through scrivi_colpo,
 * so the same numbers always give the same texts.
 */
#include "analisi_metodo.h"

#include "modello_roulette.h"
#include "permanenza.h"
#include "testi_metodi.h"

#include <algorithm>

namespace dq {

namespace {

// Keeps the first larghezza characters; a shorter text comes back unchanged.
QString taglia(QString testo, int larghezza) {
    if (testo.size() > larghezza) testo.truncate(larghezza);
    return testo;
}

// Series 3 gives "Gioco3".
QString gioco(int serie) { return QStringLiteral("Gioco") + QString::number(serie); }

// The texts of a bet row, cut to their columns.
void scrivi_colpo(RigaTabulato &riga, EsitoColpo esito, int serie, int colpo, long long importo,
                  const QString &sequenza) {
    QString progr, modalita;
    // On Nessuno it returns at once, so the row keeps empty progr, modalita and sequenza texts.
    // Example: Perso, series 2, coup 3, stake 5 gives "-5" and "Gioco2 - 3° colpo".
    switch (esito) {
    case EsitoColpo::Nessuno: return;
    case EsitoColpo::Perso:
        progr = QLatin1Char('-') + QString::number(importo);
        modalita = gioco(serie) + QStringLiteral(" - ") + QString::number(colpo) + QStringLiteral("° colpo");
        break;
    case EsitoColpo::Vinto:
        // "+" stands before the result even when the series ended below zero.
        progr = QLatin1Char('+') + QString::number(importo);
        modalita = gioco(serie) + QStringLiteral(" sfaldato");
        break;
    case EsitoColpo::Concluso:
        progr = QString::number(importo);
        modalita = gioco(serie) + QStringLiteral(" concluso");
        break;
    }
    riga.progr = taglia(progr, kLarghezzaProgr);
    riga.modalita = taglia(modalita, kLarghezzaModalita);
    riga.sequenza = taglia(sequenza, kLarghezzaSequenza);
}

// The wins list: one row per coup slot with at least one series won there, in
// slot order, then the lost series in the slot after the last coup.
std::vector<EsitoVincente> elenco_esiti(std::span<const int> vinte_al_colpo, int ultimo_colpo, int perse,
                                        const QLocale &locale) {
    // Index 0 is never read. With ultimo_colpo 11 there are 13 entries, and slot 12 holds the lost
    // series. Counts the engine gives at index 0 or past ultimo_colpo are dropped.
    std::vector<int> conteggi(std::size_t(ultimo_colpo + 2), 0);  // slots 1..ultimo_colpo + 1
    for (int k = 1; k < int(vinte_al_colpo.size()) && k <= ultimo_colpo; ++k)
        conteggi[std::size_t(k)] = vinte_al_colpo[std::size_t(k)];
    const int negativi = ultimo_colpo + 1;
    conteggi[std::size_t(negativi)] = perse;
    long long totale = 0;
    // The total counts every series, won or lost, so the percentages of the listed rows add up to
    // 100.
    for (int c : conteggi) totale += c;

    std::vector<EsitoVincente> esiti;
    for (int k = 1; k <= negativi; ++k) {
        const int quante = conteggi[std::size_t(k)];
        if (quante < 1) continue;
        EsitoVincente e;
        // Padding to six digits makes text order match number order: coup 3 gives "000003", which
        // sorts before coup 12's "000012".
        e.chiave = QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'));
        e.chiave_frequenza = QStringLiteral("%1").arg(quante, 6, 10, QLatin1Char('0'));
        e.colpo = k == negativi ? QStringLiteral("Negativi") : QString::number(k) + QStringLiteral("° Colpo");
        e.frequenza = QString::number(quante);
        // Example: 3 series won at a coup out of 12 in all gives 25 with two decimals. The decimal
        // separator comes from the locale.
        e.percentuale = locale.toString(double(quante) * 100.0 / double(totale), 'f', 2);
        esiti.push_back(std::move(e));
    }
    return esiti;
}

// Sestine falls under default, but analizza_metodo never sends it here.
Chance chance_di(MetodoAnalisi metodo) {
    switch (metodo) {
    case MetodoAnalisi::ManquePasse: return Chance::ManquePasse;
    case MetodoAnalisi::PariDispari: return Chance::PariDispari;
    default: return Chance::RossoNero;
    }
}

// The repeated-figure methods have a coup 11 in their list although a series
// ends at its tenth coup: the list keeps the slot the layout has for it.
constexpr int kColpiElencoChances = kColpiChances + 1;

void analisi_chances(std::span<const int> boules, MetodoAnalisi metodo, const ImpostazioniAnalisi &imp,
                     const QLocale &locale, RisultatiMetodo &r) {
    const Chance chance = chance_di(metodo);
    RisultatoChances esito = metodo_chances(boules, chance, imp.progressione, true);
    r.serie = esito.serie_concluse;
    r.utile = esito.cassa;
    r.esposizione = esito.minimo_capitale;
    r.esiti = elenco_esiti(esito.vinte_al_colpo, kColpiElencoChances, esito.perse, locale);
    // The spins are copied, because the tabulation keeps its own list.
    r.righe = TabulatoRighe({boules.begin(), boules.end()}, chance, std::move(esito.righe));
}

void analisi_sestine(std::span<const int> boules, const ImpostazioniAnalisi &imp, const QLocale &locale,
                     RisultatiMetodo &r) {
    RisultatoSestine esito =
        metodo_sestine(boules, OpzioniSestine::analisi(imp.prob_sestine, imp.progressione_sestine));
    r.serie = esito.serie_concluse;
    r.utile = esito.utile;
    r.esposizione = esito.esposizione_massima;
    r.esiti = elenco_esiti(esito.vinte_al_colpo, kPassiSestine, esito.perse, locale);
    r.righe = TabulatoRighe({boules.begin(), boules.end()}, std::move(esito.righe));
}

}  // namespace

TabulatoRighe::TabulatoRighe(std::vector<int> boules, Chance chance, std::vector<RigaChances> righe)
    : boules_(std::move(boules)), chance_(chance), chances_(std::move(righe)) {
    // Sizes the rows to one per spin, so operator[] can read the row of any spin index.
    chances_.resize(boules_.size());
}

TabulatoRighe::TabulatoRighe(std::vector<int> boules, std::vector<RigaSestine> righe)
    : boules_(std::move(boules)), sestine_(true), settori_(std::move(righe)) {
    settori_.resize(boules_.size());
}

// The branch follows the constructor that built the object. j must be below size(), because
// boules_ is indexed without a check.
RigaTabulato TabulatoRighe::operator[](std::size_t j) const {
    RigaTabulato riga;
    const int n = boules_[j];
    if (sestine_) {
        // A number that numero_valido rejects is shown as "0".
        riga.boules = numero_valido(n) ? QString::number(n) : QStringLiteral("0");
        const RigaSestine &s = settori_[j];
        if (s.esito != EsitoColpo::Nessuno)
            scrivi_colpo(riga, s.esito, s.serie, s.colpo, s.importo, testo_settore(s.settore));
    } else {
        // The text carries the chance mark, for example "12 R.", and is cut to the spin column.
        riga.boules = taglia(QString::fromStdString(testo_boule(n, chance_)), kLarghezzaBoules);
        const RigaChances &c = chances_[j];
        if (c.esito != EsitoColpo::Nessuno)
            scrivi_colpo(riga, c.esito, c.serie, c.colpo, c.importo,
                         QString::fromLatin1(parola_chance(chance_, c.giocato)));
    }
    return riga;
}

RigaTabulato riga_colpo(const QString &boules, EsitoColpo esito, int serie, int colpo, long long importo,
                        const QString &sequenza) {
    RigaTabulato riga;
    riga.boules = taglia(boules, kLarghezzaBoules);
    scrivi_colpo(riga, esito, serie, colpo, importo, sequenza);
    return riga;
}

QString titolo_metodo(MetodoAnalisi metodo) {
    switch (metodo) {
    case MetodoAnalisi::RossoNero: return QStringLiteral("Metodo: Rosso/Nero");
    case MetodoAnalisi::ManquePasse: return QStringLiteral("Metodo: Manque/Passe");
    case MetodoAnalisi::PariDispari: return QStringLiteral("Metodo: Pari/Dispari");
    case MetodoAnalisi::Sestine: return QStringLiteral("Metodo: Sestine");
    }
    // Reached only by a value outside the four listed methods.
    return QString::fromLatin1(kTitoloIniziale);
}

RisultatiMetodo analizza_metodo(std::span<const int> boules, MetodoAnalisi metodo,
                                const ImpostazioniAnalisi &impostazioni, const QLocale &locale) {
    RisultatiMetodo r;
    r.metodo = metodo;
    r.titolo = titolo_metodo(metodo);
    if (metodo == MetodoAnalisi::Sestine)
        analisi_sestine(boules, impostazioni, locale, r);
    else
        analisi_chances(boules, metodo, impostazioni, locale, r);
    return r;
}

std::optional<RisultatiMetodo> analizza_permanenza(const QString &percorso, MetodoAnalisi metodo,
                                                   const ImpostazioniAnalisi &impostazioni,
                                                   QString *errore, const QLocale &locale) {
    // leggi_permanenza writes the message into errore. On failure nothing is run, and the caller
    // keeps what it shows.
    const std::optional<Permanenza> p = leggi_permanenza(percorso, errore);
    if (!p) return std::nullopt;
    std::vector<int> boules;
    boules.reserve(p->righe.size());
    for (const RigaBoule &b : p->righe) boules.push_back(b.numero);
    return analizza_metodo(boules, metodo, impostazioni, locale);
}

IntervalloPagine intervallo_pagine(int boules_totali) {
    // Example: 100 spins gives a first row of 1 to 79, so the last page shows spins 79 to 100.
    // With 10 spins, 10 - 21 is below 1, so the range is 1 to 1.
    return {1, std::max(1, boules_totali - (kRighePagina - 1))};
}

std::uint32_t colore_boules(const QString &testo) {
    // The leading number of "12 R." or "12" is read from its Latin-1 bytes. A value of 0 gives
    // green; otherwise the colour is red or black according to numero_rosso.
    const QByteArray latino = testo.trimmed().toLatin1();
    const int n = valore_iniziale(std::string_view(latino.constData(), std::size_t(latino.size())));
    if (n == 0) return 0x00C000;
    return numero_rosso(n) ? 0x0000FF : 0x000000;
}

}  // namespace dq
