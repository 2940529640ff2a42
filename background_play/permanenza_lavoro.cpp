/*
 * Keeps the working permanence of background play in step with its file. apri() reads the file
 * whole through leggi_permanenza and only then replaces path, size, header and spins and rebuilds
 * the analysis through the row archive. aggiungi_boule() appends one record with
 * accoda_dopo_mostrate before the spin enters memory and the analysis. inserisci(), modifica() and
 * elimina() all go through modifica_boule(), which builds the whole new spin list, rewrites the
 * file and only then replaces memory and rebuilds the analysis. A failing row archive only fills
 * `avviso`: in the shown code it never turns an opening or a recorded spin into a refusal.
 */
#include "permanenza_lavoro.h"

#include "modello_roulette.h"

#include <QFileInfo>
#include <QLocale>

namespace dq {

PermanenzaLavoro::PermanenzaLavoro(QString percorso_archivio)
    : archivio_(std::move(percorso_archivio)) {}

bool PermanenzaLavoro::apri(const QString &percorso, QString *errore, QString *avviso,
                            const std::function<void(int)> &avanzamento) {
    if (avviso) avviso->clear();
    qint64 dimensione = 0;
    auto letta = leggi_permanenza(percorso, errore, &dimensione);
    // A failed read returns before any member is touched, so the permanence that was working
    // before stays as it was.
    if (!letta) return false;

    percorso_ = percorso;
    dimensione_ = dimensione;
    intestazione_ = std::move(letta->intestazione);
    boule_ = std::move(letta->righe);
    aperta_ = true;
    QString motivo;
    // The rebuild replays every spin from the first; its failure only fills `avviso` when one is
    // given, and the opening still succeeds.
    if (!archivio_.ricostruisci(analisi_, boule_, &motivo, avanzamento) && avviso) *avviso = motivo;
    return true;
}

PermanenzaLavoro::Esito PermanenzaLavoro::aggiungi_boule(int numero, QString *errore,
                                                         QString *avviso) {
    if (avviso) avviso->clear();
    if (!aperta_) {
        if (errore) *errore = QStringLiteral("Nessuna permanenza aperta.");
        return Esito::NessunaPermanenza;
    }
    // The limit is checked before the number, so a full permanence answers Limite even to a number
    // out of 0..36.
    if (conteggio() >= kMassimoBoule) {
        if (errore) *errore = testo_limite();
        return Esito::Limite;
    }
    if (!numero_valido(numero)) {
        if (errore) *errore = QStringLiteral("Il numero %1 non esiste: da 0 a 36.").arg(numero);
        return Esito::NumeroNonValido;
    }
    // The record goes after the spins on screen only while the file still
    // holds exactly them; a header changed meanwhile is taken as it now is.
    const int progressivo = conteggio() + 1;
    // The progressive number is taken before the append: with 7 spins held the new record is 8.
    // The size and header are handed over by pointer; on Cambiata or NonScritta the spins,
    // analysis and archive in memory stay untouched.
    switch (accoda_dopo_mostrate(percorso_, boule_, numero, &dimensione_, errore, &intestazione_)) {
    case EsitoAccoda::Scritta: break;
    case EsitoAccoda::Cambiata: return Esito::FileNonLetto;
    case EsitoAccoda::NonScritta: return Esito::FileNonScritto;
    }

    // Memory follows the file only after Scritta, so the spins held never get ahead of the records
    // written.
    boule_.push_back({progressivo, numero});
    QString motivo;
    if (!archivio_.aggiungi_boule(analisi_, numero, &motivo) && avviso) *avviso = motivo;
    return Esito::Registrata;
}

PermanenzaLavoro::Esito PermanenzaLavoro::inserisci(int posizione, int numero, QString *errore,
                                                    QString *avviso) {
    return modifica_boule(Modifica::Inserisci, posizione, numero, errore, avviso);
}

PermanenzaLavoro::Esito PermanenzaLavoro::modifica(int posizione, int numero, QString *errore,
                                                   QString *avviso) {
    return modifica_boule(Modifica::Correggi, posizione, numero, errore, avviso);
}

PermanenzaLavoro::Esito PermanenzaLavoro::elimina(int posizione, QString *errore, QString *avviso) {
    return modifica_boule(Modifica::Elimina, posizione, 0, errore, avviso);
}

PermanenzaLavoro::Esito PermanenzaLavoro::modifica_boule(Modifica tipo, int posizione, int numero,
                                                         QString *errore, QString *avviso) {
    if (avviso) avviso->clear();
    if (!aperta_) {
        if (errore) *errore = QStringLiteral("Nessuna permanenza aperta.");
        return Esito::NessunaPermanenza;
    }
    // Only an insertion makes the list longer, so only it is refused at the limit; correcting or
    // deleting on a full permanence goes on.
    if (tipo == Modifica::Inserisci && conteggio() >= kMassimoBoule) {
        if (errore) *errore = testo_limite();
        return Esito::Limite;
    }
    // Positions run from 1: with 5 spins, 1..5 pass; with none held every position is refused with
    // the empty-permanence message.
    if (posizione < 1 || posizione > conteggio()) {
        if (errore)
            *errore = conteggio() == 0
                          ? QStringLiteral("La permanenza non contiene boules.")
                          : QStringLiteral("La boule n. %1 non esiste: la permanenza ne contiene %2.")
                                .arg(posizione)
                                .arg(conteggio());
        return Esito::PosizioneNonValida;
    }
    // A deletion ignores `numero` (elimina passes 0), so it is not checked.
    if (tipo != Modifica::Elimina && !numero_valido(numero)) {
        if (errore) *errore = QStringLiteral("Il numero %1 non esiste: da 0 a 36.").arg(numero);
        return Esito::NumeroNonValido;
    }

    // The spins of a game on the table are its own while it is open: its
    // save counts them, and a spin taken away would stop it continuing.
    if (in_gioco(percorso_)) {
        if (errore) *errore = testo_in_gioco(percorso_);
        return Esito::InGioco;
    }
    // The edit applies to the spins the user sees: the file must still hold them.
    Permanenza su_disco;
    // The header read here from disk is the one written back, so a header changed since opening is
    // kept by the edit.
    if (controlla_boule(percorso_, boule_, false, &su_disco, nullptr, errore) != EsitoControllo::Uguale)
        return Esito::FileNonLetto;

    Permanenza nuova;
    nuova.intestazione = std::move(su_disco.intestazione);
    std::vector<RigaBoule> &righe = nuova.righe;
    righe.reserve(boule_.size() + 1);
    // `prima` points at the spin being edited: posizione 3 gives index 2, and the spins before it
    // are copied unchanged.
    const auto prima = boule_.begin() + (posizione - 1);
    righe.assign(boule_.begin(), prima);
    switch (tipo) {
    case Modifica::Inserisci:
        // Insertion puts the new spin before the old one at `posizione`: spins 5, 8, 12 with
        // posizione 2 and numero 0 give 5, 0, 8, 12.
        righe.push_back({0, numero});
        righe.insert(righe.end(), prima, boule_.end());
        break;
    case Modifica::Correggi:
        righe.push_back({0, numero});
        // Correction skips the old spin at `posizione` and keeps everything after it.
        righe.insert(righe.end(), prima + 1, boule_.end());
        break;
    case Modifica::Elimina:
        // Deletion keeps only the spins after the removed one.
        righe.insert(righe.end(), prima + 1, boule_.end());
        break;
    }
    // Renumbering from 1 gives the new record (written with 0) and every shifted record its place:
    // 5, 0, 8, 12 become records 1..4.
    for (std::size_t i = 0; i < righe.size(); ++i) righe[i].progressivo = int(i) + 1;

    if (!scrivi_permanenza(percorso_, nuova, errore)) return Esito::FileNonScritto;
    // The size kept is the length of the text the new permanence is serialised to, the same text
    // the write produced.
    dimensione_ = testo_permanenza(nuova).size();

    intestazione_ = std::move(nuova.intestazione);
    boule_ = std::move(righe);
    // The analysis starts again from the first spin, so it equals what a fresh apri() of the
    // edited file would give.
    if (QString motivo; !archivio_.ricostruisci(analisi_, boule_, &motivo) && avviso) *avviso = motivo;
    return Esito::Registrata;
}

std::vector<int> PermanenzaLavoro::numeri() const {
    std::vector<int> v;
    v.reserve(boule_.size());
    for (const RigaBoule &r : boule_) v.push_back(r.numero);
    return v;
}

QString PermanenzaLavoro::testo_limite() { return QString(kTestoMassimoBoule); }

int PermanenzaLavoro::primo_ultima_pagina(int conteggio) {
    // For pages of ten rows, 37 spins give 28, the page showing spins 28..37; ten or fewer give 1.
    return conteggio <= kRighePagina ? 1 : conteggio - (kRighePagina - 1);
}

std::array<int, kTipologie> PermanenzaLavoro::ritardi() const {
    std::array<int, kTipologie> r{};
    for (int t = 0; t < kTipologie; ++t) r[std::size_t(t)] = analisi_.ritardo(t);
    return r;
}

std::vector<RigaBoule> genera_boule(int quante, const std::function<int()> &estrai,
                                    const std::function<void(int)> &avanzamento) {
    std::vector<RigaBoule> v;
    // Zero or a negative count gives an empty list without calling `estrai`.
    if (quante <= 0) return v;
    v.reserve(std::size_t(quante));
    for (int i = 1; i <= quante; ++i) {
        const int n = estrai();
        // An out-of-range draw is folded with a modulo kept non-negative: kNumeri + 3 gives 3 and
        // -1 gives kNumeri - 1.
        v.push_back({i, numero_valido(n) ? n : ((n % kNumeri) + kNumeri) % kNumeri});
        if (avanzamento) avanzamento(i);
    }
    return v;
}

QString testo_percentuale(double valore) {
    // The Italian locale gives a comma as decimal separator and a dot between thousands, with
    // exactly two decimals.
    return QLocale(QLocale::Italian, QLocale::Italy).toString(valore, 'f', 2);
}

}  // namespace dq
