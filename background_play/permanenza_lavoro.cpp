#include "permanenza_lavoro.h"

#include "modello_roulette.h"

#include <QFileInfo>
#include <QLocale>

namespace dq {

PermanenzaLavoro::PermanenzaLavoro(QString percorso_archivio)
    : archivio_(std::move(percorso_archivio)) {}

bool PermanenzaLavoro::apri(const QString &percorso, QString *errore, QString *avviso) {
    if (avviso) avviso->clear();
    auto letta = leggi_permanenza(percorso, errore);
    if (!letta) return false;

    percorso_ = percorso;
    intestazione_ = std::move(letta->intestazione);
    boule_ = std::move(letta->righe);
    aperta_ = true;
    QString motivo;
    if (!archivio_.ricostruisci(analisi_, boule_, &motivo) && avviso) *avviso = motivo;
    return true;
}

PermanenzaLavoro::Esito PermanenzaLavoro::aggiungi_boule(int numero, QString *errore,
                                                         QString *avviso) {
    if (avviso) avviso->clear();
    if (!aperta_) {
        if (errore) *errore = QStringLiteral("Nessuna permanenza aperta.");
        return Esito::NessunaPermanenza;
    }
    if (conteggio() >= kMassimoBoule) {
        if (errore)
            *errore = QStringLiteral("La permanenza contiene già %1 boules.").arg(kMassimoBoule);
        return Esito::Limite;
    }
    if (!numero_valido(numero)) {
        if (errore) *errore = QStringLiteral("Il numero %1 non esiste: da 0 a 36.").arg(numero);
        return Esito::NumeroNonValido;
    }
    const int progressivo = conteggio() + 1;
    if (!dq::aggiungi_boule(percorso_, progressivo, numero, errore)) return Esito::FileNonScritto;

    boule_.push_back({progressivo, numero});
    QString motivo;
    if (!archivio_.aggiungi_boule(analisi_, numero, &motivo) && avviso) *avviso = motivo;
    return Esito::Registrata;
}

int PermanenzaLavoro::primo_ultima_pagina(int conteggio) {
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
    if (quante <= 0) return v;
    v.reserve(std::size_t(quante));
    for (int i = 1; i <= quante; ++i) {
        const int n = estrai();
        v.push_back({i, numero_valido(n) ? n : ((n % kNumeri) + kNumeri) % kNumeri});
        if (avanzamento) avanzamento(i);
    }
    return v;
}

QString testo_percentuale(double valore) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(valore, 'f', 2);
}

}  // namespace dq
