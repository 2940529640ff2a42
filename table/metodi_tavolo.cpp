/*
 * Builds the texts of the four method blocks from the spins drawn so far, and keeps each block's
 * blink state. metodi_tavolo fills the chance blocks from kChancePannello and block 3 from
 * metodo_sestine, each showing the waiting text until enough spins exist. LampeggioTavolo reads
 * those stake texts to choose which blocks blink, and flips a block's colour on each tick of its
 * timer.
 */
#include "metodi_tavolo.h"

namespace dq {

PannelloTavolo metodi_tavolo(std::span<const int> boules, const ImpostazioniMetodi &impostazioni,
                             const QLocale &locale) {
    PannelloTavolo p;
    const int n = int(boules.size());
    const QString attesa = QString::fromLatin1(kTestoAttesa);
    for (std::size_t k = 0; k < kChancePannello.size(); ++k) {
        // Below kMinimoBouleChances spins each chance block shows only the waiting text, with its
        // game text left at its default.
        if (n < kMinimoBouleChances) {
            p.blocchi[k].puntata = attesa;
            continue;
        }
        const auto r = metodo_chances(boules, kChancePannello[k], impostazioni.progressione);
        const TestiMetodo t = testi_metodo(r, kChancePannello[k]);
        p.blocchi[k] = {t.puntata, t.gioco};
        // The blink check is asked for as soon as any block has been computed.
        p.controllo_lampeggio = true;
    }
    if (n < kMinimoBouleSestine) {
        p.blocchi[3].puntata = attesa;
    } else {
        const auto r = metodo_sestine(
            boules,
            OpzioniSestine::dal_vivo(impostazioni.prob_sestine, impostazioni.progressione_sestine));
        const TestiMetodo t = testi_metodo(r, locale);
        p.blocchi[3] = {t.puntata, t.gioco};
        p.controllo_lampeggio = true;
    }
    return p;
}

void LampeggioTavolo::controllo_previsioni(const std::array<QString, kBlocchi> &puntate) {
    for (std::size_t b = 0; b < std::size_t(kBlocchi); ++b) {
        // A block blinks whenever its stake text is anything but the waiting text; one that stops
        // goes back to white.
        if (puntate[b] != QLatin1String(kTestoAttesa)) {
            attivo_[b] = true;
        } else {
            attivo_[b] = false;
            colore_[b] = Colore::Bianco;
        }
    }
}

void LampeggioTavolo::scatto(int blocco) {
    // A block number outside 0..kBlocchi-1 is ignored; each tick flips white and red.
    if (blocco < 0 || blocco >= kBlocchi) return;
    auto &c = colore_[std::size_t(blocco)];
    c = c == Colore::Bianco ? Colore::Rosso : Colore::Bianco;
}

void LampeggioTavolo::inizio_spin() {
    // At a spin's start only blocks 0 to 2 that were blinking stop, and they stay red; block 3
    // keeps its state.
    for (std::size_t b = 0; b < 3; ++b)
        if (attivo_[b]) {
            attivo_[b] = false;
            colore_[b] = Colore::Rosso;
        }
}

void LampeggioTavolo::nuova_partita() {
    attivo_.fill(false);
    colore_.fill(Colore::Bianco);
}

}  // namespace dq
