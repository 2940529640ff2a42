#include "partita_tavolo.h"

#include "modello_roulette.h"

#include <QFile>
#include <QFileInfo>

namespace dq {

namespace {

// Removes a file when it is there; false when it stays.
bool rimuovi_se_esiste(const QString &percorso) {
    const QFileInfo info(percorso);
    if (!info.exists() && !info.isSymLink()) return true;
    return QFile::remove(percorso);
}

QString testo_non_eliminato(const QString &percorso) {
    return QStringLiteral("Il file %1 non si può eliminare.").arg(QFileInfo(percorso).fileName());
}

// "1 boule", "5 boules".
QString boules(int quante) {
    return quante == 1 ? QStringLiteral("1 boule") : QStringLiteral("%1 boules").arg(quante);
}

// "ne ha giocata 1", "ne ha giocate 3".
QString giocate(int quante) {
    return (quante == 1 ? QStringLiteral("ne ha giocata %1") : QStringLiteral("ne ha giocate %1")).arg(quante);
}

QString testo_ricomincia(const QString &nome) {
    return QStringLiteral("Per ricominciare da capo: «Crea Nuova Simulazione» con il nome %1.").arg(nome);
}

}  // namespace

PartitaTavolo::PartitaTavolo(QString cartella) : cartella_(std::move(cartella)) {
    if (!cartella_.isEmpty() && !cartella_.endsWith(u'/')) cartella_ += u'/';
    testo_credito_ = testo_credito_iniziale(credito_iniziale_);
}

QString PartitaTavolo::testo_credito_iniziale(long long credito) {
    return QStringLiteral("Credito Iniziale   € %1 ").arg(credito);
}

QString PartitaTavolo::testo_credito_aggiunto(long long credito) {
    return QStringLiteral("Credito  €%1    ").arg(credito);
}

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

bool PartitaTavolo::inizia(const QString &nome, Modo modo, const QDate &oggi, QString *errore,
                           QString *dettaglio) {
    avviata_ = false;
    avviso_.clear();
    domanda_.clear();
    if (dettaglio) dettaglio->clear();
    auto fallisci = [&](const QString &messaggio, const QString &motivo = {}) {
        if (errore) *errore = messaggio;
        if (dettaglio) *dettaglio = motivo;
        return false;
    };
    if (QString motivo_nome; !nome_partita_ammesso(cartella_, nome, &motivo_nome)) return fallisci(motivo_nome);

    const QString prm = cartella_ + nome + QStringLiteral(".prm");
    const QString sml = cartella_ + nome + QStringLiteral(".sml");
    QString motivo;

    switch (modo) {
    case Modo::NuovaCasuale:
    case Modo::Sovrascrivi: {
        if (modo == Modo::Sovrascrivi || !QFile::exists(prm)) {
            // The new game's file goes over the old one whole (or not at
            // all); only then the save left under the name goes.
            Permanenza p;
            p.intestazione = {nome, QStringLiteral("Simulazione"), QStringLiteral("1"),
                              oggi.toString(QStringLiteral("dd/MM/yy"))};
            if (!scrivi_permanenza(prm, p, &motivo)) return fallisci(motivo);
            if (!rimuovi_se_esiste(sml)) return fallisci(testo_non_eliminato(sml));
        } else {
            // An existing file is kept as it is; spins in it would clash with
            // the ones this game appends from 1.
            const auto p = leggi_permanenza(prm, &motivo);
            if (!p) return fallisci(kFileDanneggiato, motivo);
            if (!p->righe.empty())
                return fallisci(QStringLiteral("La permanenza %1 contiene già %2: "
                                               "scegliere un altro nome.")
                                    .arg(nome, boules(int(p->righe.size()))));
        }
        azzera_figure();
        replay_ = false;
        permanenza_.clear();
        break;
    }
    case Modo::NuovaReplay: {
        auto p = leggi_permanenza(prm, &motivo);
        if (!p) return fallisci(kFileDanneggiato, motivo);
        azzera_figure();
        replay_ = true;
        permanenza_ = nome;
        spin_replay_ = std::move(p->righe);
        break;
    }
    case Modo::Continua:
    case Modo::ContinuaIntestazioneCambiata:
        return continua(nome, modo == Modo::ContinuaIntestazioneCambiata, errore, dettaglio);
    }
    nome_ = nome;
    nome_mostrato_ = nome;
    avviata_ = true;
    return true;
}

bool PartitaTavolo::continua(const QString &nome, bool intestazione_accettata, QString *errore,
                             QString *dettaglio) {
    auto fallisci = [&](const QString &messaggio, const QString &motivo = {}) {
        if (errore) *errore = messaggio;
        if (dettaglio) *dettaglio = motivo;
        return false;
    };
    const QString prm = cartella_ + nome + QStringLiteral(".prm");
    const QString sml = cartella_ + nome + QStringLiteral(".sml");
    QString motivo;
    const auto s = carica_stato(sml, &motivo);
    if (!s) return fallisci(kFileDanneggiato, motivo);
    auto p = leggi_permanenza(prm, &motivo);
    if (!p) return fallisci(kFileDanneggiato, motivo);
    const bool gioco_replay = !s->permanenza.isEmpty();
    const int nel_file = int(p->righe.size());
    // The file must be the one the save was played on: a random game's own
    // (its name, "Simulazione", table "1") with exactly the spins saved, a
    // replay's with at least those. A save left beside a file that replaced
    // the game's (an archive operation that could not remove it) would carry
    // its figures onto a stranger's spins. Refused, nothing changed.
    bool propria = gioco_replay || intestazione_propria(p->intestazione, nome);
    // The same spins under a header the player changed in the archive are
    // still the game's: asked once they are named, then taken as its own.
    if (!propria && nel_file == s->numero_boules) {
        const QStringList cambi = cambi_intestazione(p->intestazione, nome);
        if (!cambi.isEmpty() && !intestazione_accettata) {
            domanda_ = QStringLiteral("La permanenza %1.prm contiene %2, quante la partita salvata %3, ma la sua "
                                      "intestazione è stata cambiata: %4. Continuare la partita tenendo questa "
                                      "intestazione?")
                           .arg(nome, boules(nel_file), giocate(s->numero_boules), cambi.join(QStringLiteral(", ")));
            return fallisci(domanda_);
        }
        propria = !cambi.isEmpty();
    }
    // One spin drawn after the last save in the game's own file was never
    // settled (a crash between the draw and the save): it goes, so that the
    // next spin takes the next progressive number, and the player is told.
    const bool non_regolata = !gioco_replay && propria && spin_non_regolata(*p, s->numero_boules);
    const bool accordo = gioco_replay ? nel_file >= s->numero_boules : propria && nel_file == s->numero_boules;
    if (!accordo && !non_regolata)
        return fallisci(testo_non_continuabile(nome, propria, gioco_replay, nel_file, s->numero_boules));
    if (non_regolata) {
        const RigaBoule tolta = p->righe.back();
        Permanenza tagliata{p->intestazione, {}};
        tagliata.righe.assign(p->righe.begin(), p->righe.begin() + s->numero_boules);
        if (!scrivi_permanenza(prm, tagliata, &motivo)) return fallisci(motivo);
        p->righe = std::move(tagliata.righe);
        avviso_ = QStringLiteral("La boule n. %1 (numero %2) non era stata regolata: è stata tolta dalla "
                                 "permanenza %3.prm.")
                      .arg(tolta.progressivo)
                      .arg(tolta.numero)
                      .arg(nome);
    }
    azzera_figure();
    replay_ = gioco_replay;
    permanenza_ = s->permanenza;
    numero_boules_ = s->numero_boules;
    boule_.reserve(std::size_t(numero_boules_));
    for (int i = 0; i < numero_boules_; ++i) boule_.push_back(p->righe[std::size_t(i)].numero);
    if (replay_) spin_replay_ = std::move(p->righe);
    cassa_ = s->cassa;
    fiche_ = s->fiche;
    credito_iniziale_ = s->credito_iniziale;
    testo_credito_ = s->testo_credito;
    vincita_max_ = s->vincita_max;
    esposizione_max_ = s->esposizione;
    nome_ = nome;
    nome_mostrato_ = s->nome;
    avviata_ = true;
    return true;
}

bool PartitaTavolo::nuova_partita(const QDate &oggi, QString *errore, QString *dettaglio) {
    annulla_puntate();
    // A random game's file is written afresh over the old one, which goes
    // together with its save; a replayed permanence is never written.
    if (replay_ && !rimuovi_se_esiste(percorso_stato())) {
        if (errore) *errore = testo_non_eliminato(percorso_stato());
        if (dettaglio) dettaglio->clear();
        return false;
    }
    return inizia(nome_, replay_ ? Modo::NuovaReplay : Modo::Sovrascrivi, oggi, errore, dettaglio);
}

std::optional<PartitaTavolo::Completamento> PartitaTavolo::chiudi(bool mantieni, QString *errore) {
    if (errore) errore->clear();
    std::optional<Completamento> c;
    if (spin_in_corso_) c = completa_spin(mantieni);
    if (avviata_ && !replay_ && numero_boules_ == 0) {
        // Only a file that still holds no spin is this game's own empty one.
        const QString prm = percorso_permanenza();
        const auto p = leggi_permanenza(prm);
        const bool vuota = p && p->righe.empty();
        QString non_eliminati;
        if (vuota && !rimuovi_se_esiste(prm)) non_eliminati = testo_non_eliminato(prm);
        if ((vuota || !QFileInfo::exists(prm)) && !rimuovi_se_esiste(percorso_stato()))
            non_eliminati = testo_non_eliminato(percorso_stato());
        if (errore) *errore = non_eliminati;
    }
    return c;
}

bool PartitaTavolo::intestazione_propria(const IntestazionePerm &h, const QString &nome) {
    return h.nome == nome && h.casino == u"Simulazione" && h.tavolo == u"1";
}

bool PartitaTavolo::spin_non_regolata(const Permanenza &p, int salvate) {
    return int(p.righe.size()) == salvate + 1 && p.righe.back().progressivo == salvate + 1;
}

QStringList PartitaTavolo::cambi_intestazione(const IntestazionePerm &h, const QString &nome) {
    if (h.nome.compare(nome, Qt::CaseInsensitive) != 0) return {};
    QStringList cambi;
    auto confronta = [&](const QString &campo, const QString &letto, const QString &proprio) {
        if (letto != proprio) cambi << QStringLiteral("%1 «%2» invece di «%3»").arg(campo, letto, proprio);
    };
    confronta(QStringLiteral("il nome"), h.nome, nome);
    confronta(QStringLiteral("il casinò"), h.casino, QStringLiteral("Simulazione"));
    confronta(QStringLiteral("il tavolo"), h.tavolo, QStringLiteral("1"));
    return cambi;
}

QString PartitaTavolo::testo_non_continuabile(const QString &nome, bool propria, bool gioco_replay, int nel_file,
                                              int salvate) {
    QString testo = propria ? QStringLiteral("La permanenza %1.prm contiene %2, ma la partita salvata %3: il file non "
                                             "è stato modificato e la partita non può continuare.")
                            : QStringLiteral("La permanenza %1.prm non è quella della partita salvata (contiene %2, la "
                                             "partita %3): il file non è stato modificato e la partita non può "
                                             "continuare.");
    testo = testo.arg(nome, boules(nel_file), giocate(salvate));
    // The way on: a replay starts again from its permanence; a random game
    // goes on once the spins added after the save are gone, or starts again.
    if (gioco_replay)
        return testo + QStringLiteral(" Per ricominciarla da capo: «Simulazione con Permanenza Reale» e la "
                                      "permanenza %1.")
                           .arg(nome);
    if (propria && nel_file > salvate) {
        const QString aggiunte = nel_file == salvate + 1
                                     ? QStringLiteral("la boule n. %1").arg(nel_file)
                                     : QStringLiteral("le boules dalla n. %1 alla n. %2").arg(salvate + 1).arg(nel_file);
        testo += QStringLiteral(" Per continuarla, togliere dalla permanenza %1, aggiunte dopo il salvataggio.")
                     .arg(aggiunte);
    }
    return testo + u' ' + testo_ricomincia(nome);
}

void PartitaTavolo::scegli_fiche(int valore) {
    if (posto_fiche(valore) >= 0) fiche_ = valore;
}

bool PartitaTavolo::controllo_max(int area) const {
    if (!area_valida(area)) return false;
    return schede_[std::size_t(area)].totale() + fiche_ <= limite(area_puntata(area).tipo);
}

PartitaTavolo::EsitoPuntata PartitaTavolo::piazza(int area) {
    if (!area_valida(area)) return {EsitoFiche::AreaNonValida, {}};
    if (!controllo_max(area)) return {EsitoFiche::Limite, messaggio_limite(area_puntata(area).tipo)};
    if (cassa_ - fiche_ < 0) return {EsitoFiche::CassaInsufficiente, kCassaNonSufficente};
    const auto i = std::size_t(area);
    if (!schede_[i].giocata()) fiche_area_[i] = fiche_;
    schede_[i].aggiungi(fiche_);
    schede_[i].vinta = false;
    cassa_ -= fiche_;
    puntata_totale_ += fiche_;
    segnate_[i] = true;
    return {EsitoFiche::Piazzata, {}};
}

PartitaTavolo::EsitoPuntata PartitaTavolo::prima_fiche(int area) {
    vincita_lorda_.reset();
    return piazza(area);
}

PartitaTavolo::EsitoPuntata PartitaTavolo::aggiungi_fiche(int area) { return piazza(area); }

long long PartitaTavolo::togli_puntata(int area) {
    if (!area_valida(area)) return 0;
    const auto i = std::size_t(area);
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
    cassa_ += puntata_totale_;
    puntata_totale_ = 0;
    vincita_lorda_.reset();
    svuota_tavolo();
}

PartitaTavolo::Ripetizione PartitaTavolo::ripeti_puntata() {
    if (!ultima_puntata_ || ultima_totale_ == 0) return {EsitoRipetizione::NienteDaRipetere, {}};
    annulla_puntate();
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
    return avviata_ && replay_ && numero_boules_ >= int(spin_replay_.size());
}

PartitaTavolo::Estrazione PartitaTavolo::inizia_spin(const std::function<int()> &posizione_casuale) {
    Estrazione e;
    if (!avviata_ || spin_in_corso_) return e;
    if (completata()) {
        e.esito = EsitoEstrazione::Completata;
        e.messaggio = kSimulazioneCompletata;
        return e;
    }
    int numero = 0;
    int posizione = 0;
    if (replay_) {
        numero = spin_replay_[std::size_t(numero_boules_)].numero;
        posizione = posizione_ruota(numero);
    } else {
        if (numero_boules_ >= kMassimoBoule) {
            e.esito = EsitoEstrazione::Limite;
            e.messaggio = QString(kTestoMassimoSpin);
            return e;
        }
        const int p = posizione_casuale ? posizione_casuale() : 0;
        posizione = ((p % kNumeri) + kNumeri) % kNumeri;
        numero = ruota[std::size_t(posizione)];
        QString motivo;
        if (!aggiungi_boule(percorso_permanenza(), numero_boules_ + 1, numero, &motivo)) {
            e.esito = EsitoEstrazione::FileNonScritto;
            e.messaggio = motivo;
            return e;
        }
    }
    ++numero_boules_;
    boule_.push_back(numero);
    vincita_lorda_.reset();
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
    const long long v = schede_[i].totale() * (quota(area_puntata(area).tipo) + 1);
    cassa_ += v;
    vincita_lorda_ = vincita_lorda_.value_or(0) + v;
    if (vincita_max_.value_or(0) < *vincita_lorda_) vincita_max_ = vincita_lorda_;
    schede_[i].vinta = true;
}

long long PartitaTavolo::controllo_vincita(int numero) {
    long long pagato = 0;
    for (int a = 0; a < kAree; ++a) {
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
    cassa_ -= tenuta;

    c.salvata = salva_stato(percorso_stato(), stato(), &c.errore);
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
    s.testo_cassa = QString::number(s.cassa);
    s.testo_credito = testo_credito_;
    s.vincita_max = vincita_max_;
    s.esposizione = esposizione_max_;
    s.nome = nome_mostrato_;
    return s;
}

QString PartitaTavolo::testo_puntata_totale() const {
    return puntata_totale_ > 0 ? QString::number(puntata_totale_) : QString();
}

QString PartitaTavolo::testo_boules() const {
    return numero_boules_ > 0 ? QString::number(numero_boules_) : QString();
}

}  // namespace dq
