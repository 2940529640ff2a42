/*
 * Runs one game at the table by name inside a folder: starting, continuing or replaying it,
 * placing and removing chips, drawing spins, paying wins and saving the state. File changes are
 * first settled by decidi_file as a Decisione, which may need the user's answers through rispondi,
 * and only then applied by applica. A spin has two steps: inizia_spin draws the number and records
 * it in the game's permanence, then completa_spin pays the bets, updates the exposure and saves.
 * boule_ must keep matching the permanence file, which is checked again at each spin and save. A
 * mark taken by segna_in_gioco while a game runs is released by lascia_gioco, which the destructor
 * also calls.
 */
#include "partita_tavolo.h"

#include "file_testo.h"
#include "modello_roulette.h"

#include <QFile>
#include <QFileInfo>

namespace dq {

namespace {

// Only the file name goes into the message, not the folder.
QString testo_non_eliminato(const QString &percorso, const QString &motivo) {
    return QStringLiteral("Il file %1 non si può eliminare (%2).").arg(QFileInfo(percorso).fileName(), motivo);
}

QString testo_non_estratta(const QString &prm) {
    return testo_file_cambiato(prm, QStringLiteral("La boule non è stata estratta e nessun file è stato modificato: "
                                                   "chiudere il tavolo e riprendere la partita con «Continua "
                                                   "Simulazione»."));
}

QString testo_non_salvata(const QString &prm, const QString &sml) {
    return testo_file_cambiato(prm, QStringLiteral("La partita non è stata salvata nel file %1.")
                                        .arg(QFileInfo(sml).fileName()));
}

}  // namespace

PartitaTavolo::PartitaTavolo(QString cartella) : cartella_(std::move(cartella)) {
    // With the trailing slash in place, paths can be built as cartella_ + nome. An empty folder
    // stays empty, so the paths stay relative.
    if (!cartella_.isEmpty() && !cartella_.endsWith(u'/')) cartella_ += u'/';
    testo_credito_ = testo_credito_iniziale(credito_iniziale_);
}

PartitaTavolo::~PartitaTavolo() { lascia_gioco(); }

void PartitaTavolo::lascia_gioco() {
    // Clearing afterwards makes a second call do nothing, which matters because chiudi, inizia and
    // the destructor can all call it.
    if (!segno_in_gioco_.isEmpty()) togli_in_gioco(segno_in_gioco_);
    segno_in_gioco_.clear();
}

QString PartitaTavolo::testo_credito_iniziale(long long credito) {
    return QStringLiteral("Credito Iniziale   € %1 ").arg(credito);
}

QString PartitaTavolo::testo_credito_aggiunto(long long credito) {
    return QStringLiteral("Credito  €%1    ").arg(credito);
}

// Returns the figures and the table to a fresh game. The chosen chip, the name, the replay flag
// and the last bet for repetition are left as they are.
void PartitaTavolo::azzera_figure() {
    cassa_ = kCassaIniziale;
    puntata_totale_ = 0;
    numero_boules_ = 0;
    credito_iniziale_ = kCassaIniziale;
    testo_credito_ = testo_credito_iniziale(credito_iniziale_);
    vincita_lorda_.reset();
    vincita_max_.reset();
    esposizione_ = 0;
    esposizione_max_.reset();
    boule_.clear();
    spin_replay_.clear();
    spin_in_corso_ = false;
    numero_estratto_ = -1;
    svuota_tavolo();
}

bool PartitaTavolo::fallita(QString *errore, QString *dettaglio) const {
    if (errore) *errore = decisione_.testo;
    if (dettaglio) *dettaglio = decisione_.dettaglio;
    // Always false, so a caller can write return fallita(...) and pass on the current decision's
    // text and detail.
    return false;
}

bool PartitaTavolo::inizia(const QString &nome, Modo modo, const QDate &oggi, const Risposte &risposte,
                           QString *errore, QString *dettaglio) {
    avviata_ = false;
    // Any mark held by an earlier game is released before the new name is checked, so a failed
    // start holds no mark.
    lascia_gioco();
    decisione_ = {};
    if (QString motivo; !nome_partita_ammesso(cartella_, nome, &motivo)) {
        decisione_.testo = motivo;
        return fallita(errore, dettaglio);
    }
    FileSalvati f = leggi_salvati(cartella_, nome);
    const Percorso percorso = modo == Modo::NuovaCasuale  ? Percorso::Nuova
                              : modo == Modo::NuovaReplay ? Percorso::Replay
                                                          : Percorso::Continua;
    decisione_ = decidi_file(percorso, nome, f, {}, risposte);
    // Anything but Procedi (for example a question still waiting for an answer) stops here, before
    // any file is touched.
    if (decisione_.esito != Decisione::Esito::Procedi) return fallita(errore, dettaglio);
    if (QString motivo; !applica(nome, oggi, f, &motivo)) {
        decisione_ = {};
        // If applica fails, steps it already carried out stay done. Only the reason reaches the
        // caller, with a sentence added when a game was being continued.
        decisione_.testo = modo == Modo::Continua ? motivo + QStringLiteral(" La partita non è continuata.") : motivo;
        return fallita(errore, dettaglio);
    }
    // For a continued game the figures are cleared first, so the values restored by riprendi just
    // below override the defaults.
    azzera_figure();
    replay_ = modo == Modo::NuovaReplay;
    permanenza_ = replay_ ? nome : QString();
    nome_mostrato_ = nome;
    // This dereferences f.permanenza, so a Procedi decision for a replay relies on the permanence
    // having been read.
    if (modo == Modo::NuovaReplay) spin_replay_ = std::move(f.permanenza->righe);
    if (modo == Modo::Continua) riprendi(*f.stato, *f.permanenza);
    nome_ = nome;
    avviata_ = true;
    // The mark is taken only once the game has started, and on the permanence's path.
    segno_in_gioco_ = segna_in_gioco(percorso_permanenza());
    return true;
}

EsitoDomande PartitaTavolo::inizia_con_domande(const QString &nome, Modo modo, const QDate &oggi,
                                               const Chiedi &chiedi, Risposte risposte, QString *errore,
                                               QString *dettaglio) {
    // rispondi gets a function that runs inizia with one set of answers and hands back the
    // decision it left, so every attempt starts over from scratch.
    return rispondi(
        [&](const Risposte &r) {
            inizia(nome, modo, oggi, r, errore, dettaglio);
            return decisione_;
        },
        chiedi, risposte);
}

bool PartitaTavolo::applica(const QString &nome, const QDate &oggi, FileSalvati &f, QString *motivo) {
    const Decisione &d = decisione_;
    const QString prm = cartella_ + nome + QStringLiteral(".prm");
    const QString sml = cartella_ + nome + QStringLiteral(".sml");
    // Example: with 120 rows in the permanence and a saved count of 100, only the first 100 rows
    // are rewritten and kept in memory.
    if (d.togli) {
        Permanenza &p = *f.permanenza;
        Permanenza tagliata{p.intestazione, {}};
        tagliata.righe.assign(p.righe.begin(), p.righe.begin() + f.stato->numero_boules);
        if (!scrivi_permanenza(prm, tagliata, motivo)) return false;
        p.righe = std::move(tagliata.righe);
    }
    // The opposite case: the saved state is made to count every row the permanence holds, for
    // example 120 instead of 100.
    if (d.tieni) {
        StatoPartita s = *f.stato;
        s.numero_boules = int(f.permanenza->righe.size());
        if (!salva_stato(sml, s, motivo)) return false;
        f.stato = s;
    }
    // A new game's file goes over the old one whole (or not at all); only
    // then the save left under the name goes.
    if (d.scrivi_permanenza) {
        Permanenza p;
        // The new permanence holds only a header: the name, "Simulazione", "1" and today's date as
        // a two-digit day, month and year.
        p.intestazione = {nome, QStringLiteral("Simulazione"), QStringLiteral("1"),
                          oggi.toString(QStringLiteral("dd/MM/yy"))};
        if (!scrivi_permanenza(prm, p, motivo)) return false;
        f.permanenza = std::move(p);
    }
    QString perche;
    // The save is removed before the permanence, and the first removal that fails stops the rest.
    if (d.elimina_stato && !rimuovi_file(sml, &perche)) {
        if (motivo) *motivo = testo_non_eliminato(sml, perche);
        return false;
    }
    if (d.elimina_permanenza && !rimuovi_file(prm, &perche)) {
        if (motivo) *motivo = testo_non_eliminato(prm, perche);
        return false;
    }
    return true;
}

void PartitaTavolo::riprendi(const StatoPartita &s, Permanenza &p) {
    // A saved game counts as a replay exactly when it names a permanence.
    replay_ = !s.permanenza.isEmpty();
    permanenza_ = s.permanenza;
    numero_boules_ = s.numero_boules;
    // A replayed permanence cut short since holds fewer spins than were
    // played: the grid and the methods show the ones it holds.
    const std::size_t trovate = std::min(std::size_t(numero_boules_), p.righe.size());
    boule_.reserve(trovate);
    for (std::size_t i = 0; i < trovate; ++i) boule_.push_back(p.righe[i].numero);
    if (replay_) spin_replay_ = std::move(p.righe);
    cassa_ = s.cassa;
    fiche_ = s.fiche;
    credito_iniziale_ = s.credito_iniziale;
    testo_credito_ = s.testo_credito;
    vincita_max_ = s.vincita_max;
    // Only the highest exposure is restored; the running exposure starts again at zero.
    esposizione_max_ = s.esposizione;
    nome_mostrato_ = s.nome;
}

bool PartitaTavolo::nuova_partita(const QDate &oggi, const Risposte &risposte, QString *errore,
                                  QString *dettaglio) {
    decisione_ = {};
    // With no game started, the caller gets the cleared decision's empty text.
    if (!avviata_) return fallita(errore, dettaglio);
    FileSalvati f = leggi_salvati(cartella_, nome_);
    // The current replay flag, spin count and spins let decidi_file judge the files against what
    // the table shows.
    decisione_ = decidi_file(Percorso::NuovaPartita, nome_, f, {replay_, numero_boules_, boule_}, risposte);
    if (decisione_.esito != Decisione::Esito::Procedi) return fallita(errore, dettaglio);
    // The bets go back to the cash before any file changes, so they are returned even if applica
    // then fails.
    annulla_puntate();
    if (QString motivo; !applica(nome_, oggi, f, &motivo)) {
        decisione_ = {};
        decisione_.testo = motivo;
        return fallita(errore, dettaglio);
    }
    const bool replay = replay_;
    azzera_figure();
    nome_mostrato_ = nome_;
    // A replay starts again from the permanence's first spin.
    if (replay) spin_replay_ = std::move(f.permanenza->righe);
    return true;
}

EsitoDomande PartitaTavolo::nuova_partita_con_domande(const QDate &oggi, const Chiedi &chiedi, QString *errore,
                                                      QString *dettaglio) {
    // The questions start with no answers on every call.
    Risposte risposte;
    return rispondi(
        [&](const Risposte &r) {
            nuova_partita(oggi, r, errore, dettaglio);
            return decisione_;
        },
        chiedi, risposte);
}

std::optional<PartitaTavolo::Completamento> PartitaTavolo::chiudi(bool mantieni, QString *errore) {
    if (errore) errore->clear();
    std::optional<Completamento> c;
    // A spin still turning is completed first, so its bets are paid and the state saved before the
    // files are settled.
    if (spin_in_corso_) c = completa_spin(mantieni);
    if (!avviata_) return c;
    const Decisione d =
        decidi_file(Percorso::Chiudi, nome_, leggi_salvati(cartella_, nome_), {replay_, numero_boules_, boule_}, {});
    QString perche;
    if (d.elimina_permanenza && !rimuovi_file(percorso_permanenza(), &perche) && errore)
        *errore = testo_non_eliminato(percorso_permanenza(), perche);
    // The mark is released even when deleting the permanence fails, and a failed deletion is
    // reported only if errore was given.
    lascia_gioco();
    return c;
}

void PartitaTavolo::scegli_fiche(int valore) {
    // Values with no place for a chip are ignored, and the current chip stays.
    if (posto_fiche(valore) >= 0) fiche_ = valore;
}

bool PartitaTavolo::controllo_max(int area) const {
    if (!area_valida(area)) return false;
    // Example: an area holding 90 with a chip of 10 and a limit of 100 can take the chip; a chip
    // of 20 is refused.
    return schede_[std::size_t(area)].totale() + fiche_ <= limite(area_puntata(area).tipo);
}

PartitaTavolo::EsitoPuntata PartitaTavolo::piazza(int area) {
    if (!area_valida(area)) return {EsitoFiche::AreaNonValida, {}};
    if (!controllo_max(area)) return {EsitoFiche::Limite, messaggio_limite(area_puntata(area).tipo)};
    // The cash may go down to exactly zero, but not below.
    if (cassa_ - fiche_ < 0) return {EsitoFiche::CassaInsufficiente, kCassaNonSufficente};
    const auto i = std::size_t(area);
    // fiche_area_ records the chip of an area's first placement only; later chips leave it
    // unchanged.
    if (!schede_[i].giocata()) fiche_area_[i] = fiche_;
    schede_[i].aggiungi(fiche_);
    schede_[i].vinta = false;
    cassa_ -= fiche_;
    puntata_totale_ += fiche_;
    segnate_[i] = true;
    return {EsitoFiche::Piazzata, {}};
}

PartitaTavolo::EsitoPuntata PartitaTavolo::prima_fiche(int area) {
    // Placing the first chip of a new bet clears the gross win still on show from the last spin.
    vincita_lorda_.reset();
    return piazza(area);
}

PartitaTavolo::EsitoPuntata PartitaTavolo::aggiungi_fiche(int area) { return piazza(area); }

long long PartitaTavolo::togli_puntata(int area) {
    if (!area_valida(area)) return 0;
    const auto i = std::size_t(area);
    // The area's whole total is refunded at once. The result is 0 for an invalid or empty area.
    const long long rimborso = schede_[i].totale();
    cassa_ += rimborso;
    puntata_totale_ -= rimborso;
    schede_[i] = {};
    fiche_area_[i] = 0;
    return rimborso;
}

void PartitaTavolo::svuota_tavolo() {
    schede_.fill({});
    fiche_area_.fill(0);
}

void PartitaTavolo::annulla_puntate() {
    // Every stake on the table goes back into the cash in one step, so the cash again holds the
    // full bankroll.
    cassa_ += puntata_totale_;
    puntata_totale_ = 0;
    vincita_lorda_.reset();
    svuota_tavolo();
}

PartitaTavolo::Ripetizione PartitaTavolo::ripeti_puntata() {
    if (!ultima_puntata_ || ultima_totale_ == 0) return {EsitoRipetizione::NienteDaRipetere, {}};
    // The current bets are returned before the cash is checked, so on a shortage the table is left
    // empty.
    annulla_puntate();
    // Example: with 50 in cash after the refund and a last bet of 80, nothing is placed and the
    // message shows both figures.
    if (cassa_ < ultima_totale_) {
        return {EsitoRipetizione::CassaInsufficiente,
                QStringLiteral("Cassa insufficente per la ripetizione della Puntata.\r\n"
                               "  Cassa: %1\r\nPuntata: %2")
                    .arg(testo_cassa(),
                         QString::number(ultima_totale_).leftJustified(kLunghezzaScheda))};
    }
    long long somma = 0;
    for (std::size_t i = 0; i < std::size_t(kAree); ++i) {
        schede_[i] = (*ultima_puntata_)[i];
        if (schede_[i].giocata()) {
            // Each repeated area records the current chip, which may differ from the chip used at
            // the time.
            fiche_area_[i] = fiche_;
            somma += schede_[i].totale();
        }
    }
    cassa_ -= somma;
    puntata_totale_ = somma;
    vincita_lorda_.reset();
    return {EsitoRipetizione::Ripetuta, {}};
}

bool PartitaTavolo::aggiungi_credito(QString *messaggio) {
    // Each call adds one chip's value to both the cash and the initial credit, up to
    // kCreditoMassimo. Example: a credit of 990 with a chip of 10 can grow only if the cap is at
    // least 1000.
    const long long nuovo = credito_iniziale_ + fiche_;
    if (nuovo > kCreditoMassimo) {
        if (messaggio) *messaggio = kCreditoMassimoConsentito;
        return false;
    }
    cassa_ += fiche_;
    credito_iniziale_ = nuovo;
    testo_credito_ = testo_credito_aggiunto(nuovo);
    if (messaggio) messaggio->clear();
    return true;
}

bool PartitaTavolo::completata() const {
    // Only a replay can be completed: once the spin count reaches the rows the permanence holds.
    return avviata_ && replay_ && numero_boules_ >= int(spin_replay_.size());
}

PartitaTavolo::Estrazione PartitaTavolo::inizia_spin(const std::function<int()> &posizione_casuale) {
    Estrazione e;
    // When no game is started or a spin is still turning, the default Estrazione comes back and
    // nothing changes.
    if (!avviata_ || spin_in_corso_) return e;
    if (completata()) {
        e.esito = EsitoEstrazione::Completata;
        e.messaggio = kSimulazioneCompletata;
        return e;
    }
    int numero = 0;
    int posizione = 0;
    if (replay_) {
        // The replayed permanence is read at every spin: it must still begin
        // with the spins shown, and gives the next one as it holds it now.
        Permanenza letta;
        switch (controlla_boule(percorso_permanenza(), boule_, true, &letta, nullptr, &e.messaggio)) {
        case EsitoControllo::Uguale: break;
        case EsitoControllo::Cambiata:
            e.messaggio = testo_non_estratta(percorso_permanenza());
            e.esito = EsitoEstrazione::FileNonScritto;
            return e;
        case EsitoControllo::NonLetta:
            e.messaggio += QStringLiteral(" La boule non è stata estratta.");
            e.esito = EsitoEstrazione::FileNonScritto;
            return e;
        }
        // Rows added to the file since the last spin become playable, which is why completion is
        // checked again right after.
        spin_replay_ = std::move(letta.righe);
        if (completata()) {
            e.esito = EsitoEstrazione::Completata;
            e.messaggio = kSimulazioneCompletata;
            return e;
        }
        numero = spin_replay_[std::size_t(numero_boules_)].numero;
        posizione = posizione_ruota(numero);
    } else {
        if (numero_boules_ >= kMassimoBoule) {
            e.esito = EsitoEstrazione::Limite;
            e.messaggio = QString(kTestoMassimoSpin);
            return e;
        }
        const int p = posizione_casuale ? posizione_casuale() : 0;
        // Any integer maps onto a wheel position: a negative p such as -1 becomes kNumeri - 1.
        // Without a generator the position is 0.
        posizione = ((p % kNumeri) + kNumeri) % kNumeri;
        numero = ruota[std::size_t(posizione)];
        // The spin follows the ones the table shows, and only while the file
        // holds exactly them: a spin entered or a file rewritten from
        // elsewhere meanwhile would otherwise get a number already taken.
        QString motivo;
        switch (accoda_dopo_mostrate(percorso_permanenza(), boule_, numero, nullptr, &motivo)) {
        case EsitoAccoda::Scritta: break;
        case EsitoAccoda::Cambiata:
            e.esito = EsitoEstrazione::FileNonScritto;
            e.messaggio = testo_non_estratta(percorso_permanenza());
            return e;
        case EsitoAccoda::NonScritta:
            // Why the file took nothing, then what it means here, as the replay says it.
            e.esito = EsitoEstrazione::FileNonScritto;
            e.messaggio = motivo + QStringLiteral(" La boule non è stata estratta.");
            return e;
        }
    }
    // The spin is committed only after the file check has passed, so a refused spin leaves the
    // count, the spins and the bets untouched.
    ++numero_boules_;
    boule_.push_back(numero);
    vincita_lorda_.reset();
    // The bets lying on the table at this spin become the ones ripeti_puntata can repeat.
    ultima_puntata_ = schede_;
    ultima_totale_ = puntata_totale_;
    spin_in_corso_ = true;
    numero_estratto_ = numero;
    e.esito = EsitoEstrazione::Estratta;
    e.numero = numero;
    e.posizione = posizione;
    return e;
}

void PartitaTavolo::incrementa_credito(int area) {
    const auto i = std::size_t(area);
    // The payout is the stake back plus its winnings. Example: a stake of 10 at quota 1 returns
    // 20.
    const long long v = schede_[i].totale() * (quota(area_puntata(area).tipo) + 1);
    cassa_ += v;
    vincita_lorda_ = vincita_lorda_.value_or(0) + v;
    if (vincita_max_.value_or(0) < *vincita_lorda_) vincita_max_ = vincita_lorda_;
    schede_[i].vinta = true;
}

long long PartitaTavolo::controllo_vincita(int numero) {
    long long pagato = 0;
    for (int a = 0; a < kAree; ++a) {
        // Only areas marked by a chip that cover the drawn number pay out. The returned total
        // equals what incrementa_credito adds to the cash.
        if (!segnate_[std::size_t(a)] || !area_puntata(a).copre(numero)) continue;
        pagato += schede_[std::size_t(a)].totale() * (quota(area_puntata(a).tipo) + 1);
        incrementa_credito(a);
    }
    return pagato;
}

PartitaTavolo::Completamento PartitaTavolo::completa_spin(bool mantieni) {
    Completamento c;
    if (!spin_in_corso_) return c;
    spin_in_corso_ = false;
    c.numero = numero_estratto_;

    controllo_vincita(numero_estratto_);
    c.vincita = vincita_lorda_;

    // Capital exposure: the table totals summed over a run of spins without a win.
    if (vincita_lorda_.value_or(0) <= 0) {
        esposizione_ += puntata_totale_;
        if (esposizione_ > esposizione_max_.value_or(0)) esposizione_max_ = esposizione_;
    } else {
        esposizione_ = 0;
    }

    // The bets after the spin: lost ones go; won ones stay only when kept, and
    // are charged again. The gross win of the spin stays shown.
    long long tenuta = 0;
    for (std::size_t i = 0; i < std::size_t(kAree); ++i) {
        if (mantieni && schede_[i].vinta) {
            schede_[i].vinta = false;
            tenuta += schede_[i].totale();
        } else {
            schede_[i] = {};
            fiche_area_[i] = 0;
        }
    }
    puntata_totale_ = tenuta;
    // A kept stake was paid back by incrementa_credito, so it is taken from the cash again.
    // Example: 10 won at quota 1 adds 20, and keeping the bet takes 10 back off.
    cassa_ -= tenuta;

    // The save counts the spins of the game's permanence: it is written only
    // while that file still holds the spins shown, or it would name spins the
    // file no longer has (a permanence renamed, deleted or written over from
    // the archive while the wheel turned).
    switch (controlla_boule(percorso_permanenza(), boule_, replay_, nullptr, nullptr, &c.errore)) {
    case EsitoControllo::Uguale:
        c.salvata = salva_stato(percorso_stato(), stato(), &c.errore);
        break;
    case EsitoControllo::Cambiata:
        c.errore = testo_non_salvata(percorso_permanenza(), percorso_stato());
        break;
    case EsitoControllo::NonLetta:
        c.errore += QStringLiteral(" La partita non è stata salvata nel file %1.")
                        .arg(QFileInfo(percorso_stato()).fileName());
        break;
    }
    return c;
}

StatoPartita PartitaTavolo::stato() const {
    StatoPartita s;
    // A continued game starts with an empty table: the bets lying on it go
    // back into the saved cash.
    s.cassa = cassa_ + puntata_totale_;
    s.fiche = fiche_;
    s.numero_boules = numero_boules_;
    s.permanenza = permanenza_;
    s.credito_iniziale = credito_iniziale_;
    // The cash text is written with the bets already counted back in.
    s.testo_cassa = QString::number(s.cassa);
    s.testo_credito = testo_credito_;
    s.vincita_max = vincita_max_;
    s.esposizione = esposizione_max_;
    s.nome = nome_mostrato_;
    return s;
}

QString PartitaTavolo::testo_puntata_totale() const {
    // Zero gives an empty text, so the table's field shows blank instead of 0.
    return puntata_totale_ > 0 ? QString::number(puntata_totale_) : QString();
}

QString PartitaTavolo::testo_boules() const {
    // As with the total: before the first spin the count field is blank.
    return numero_boules_ > 0 ? QString::number(numero_boules_) : QString();
}

}  // namespace dq
