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

// "la boule n. 4 (numero 8)", "le boules dalla n. 4 alla n. 6 (numeri 8, 15, 22)";
// past a dozen spins the numbers are left out.
QString testo_aggiunte(const std::vector<RigaBoule> &aggiunte) {
    if (aggiunte.size() == 1)
        return QStringLiteral("la boule n. %1 (numero %2)").arg(aggiunte[0].progressivo).arg(aggiunte[0].numero);
    QString t = QStringLiteral("le boules dalla n. %1 alla n. %2")
                    .arg(aggiunte.front().progressivo)
                    .arg(aggiunte.back().progressivo);
    if (aggiunte.size() > 12) return t;
    QStringList numeri;
    for (const RigaBoule &r : aggiunte) numeri << QString::number(r.numero);
    return t + QStringLiteral(" (numeri %1)").arg(numeri.join(QStringLiteral(", ")));
}

// The way on that leaves the permanence `nome` as it is.
QString testo_altro_nome(const QString &nome) {
    return QStringLiteral("Per giocare una nuova partita: «Crea Nuova Simulazione» con un altro nome (la "
                          "permanenza %1 resta com'è).")
        .arg(nome);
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

QString PartitaTavolo::domanda_nuova(const QString &cartella, const QString &nome) {
    const QString occupato =
        testo_nome_occupato(cartella, nome, QStringLiteral("Una permanenza con questo nome già esiste."));
    return occupato.isEmpty() ? QString() : occupato + QStringLiteral(" Sovascrivere?");
}

bool PartitaTavolo::inizia(const QString &nome, Modo modo, const QDate &oggi, QString *errore,
                           QString *dettaglio) {
    avviata_ = false;
    continuazione_ = {};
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
        // A saved game goes only on the Yes to the chooser's question: its
        // first spin would write over it.
        if (modo == Modo::NuovaCasuale && (QFileInfo(sml).exists() || QFileInfo(sml).isSymLink()))
            return fallisci(QStringLiteral("Esiste già una partita salvata con questo nome (%1.sml): "
                                           "scegliere un altro nome.")
                                .arg(nome));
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
        return continua(nome, {}, errore, dettaglio);
    }
    nome_ = nome;
    nome_mostrato_ = nome;
    avviata_ = true;
    return true;
}

PartitaTavolo::FileSalvati PartitaTavolo::leggi_salvati(const QString &cartella, const QString &nome) {
    FileSalvati f;
    const QString prm = cartella + nome + QStringLiteral(".prm");
    f.stato = carica_stato(cartella + nome + QStringLiteral(".sml"), &f.motivo_stato);
    f.permanenza = leggi_permanenza(prm, &f.motivo_permanenza);
    const QFileInfo info(prm);
    f.permanenza_assente = !f.permanenza && !info.exists() && !info.isSymLink();
    return f;
}

bool PartitaTavolo::Risposte::registra(const Continuazione &c, bool si) {
    switch (c.domanda) {
    case Domanda::Intestazione:
        if (si) intestazione = c.intestazione;
        return si;
    case Domanda::TieniAggiunte:
        aggiunte = c.aggiunte;
        tieni = si;
        non_tenere = !si;
        togli = false;
        return true;
    case Domanda::TogliAggiunte:
        togli = si && aggiunte == c.aggiunte;
        return togli;
    case Domanda::Nessuna:
        break;
    }
    return false;
}

PartitaTavolo::Continuazione PartitaTavolo::decidi_continuazione(const QString &nome, const FileSalvati &f,
                                                                 const Risposte &r) {
    Continuazione c;
    auto rifiuta = [&](const QString &testo, const QString &dettaglio = {}) {
        c.esito = Continuazione::Esito::Rifiuta;
        c.testo = testo;
        c.dettaglio = dettaglio;
        return c;
    };
    auto chiedi = [&](Domanda d, const QString &testo) {
        c.esito = Continuazione::Esito::Chiedi;
        c.domanda = d;
        c.testo = testo;
        return c;
    };
    if (!f.stato) return rifiuta(kFileDanneggiato, f.motivo_stato);
    const StatoPartita &s = *f.stato;
    const bool gioco_replay = !s.permanenza.isEmpty();
    if (!f.permanenza && f.permanenza_assente) {
        const QString passo =
            gioco_replay
                ? QStringLiteral("Per ricominciarla da capo: riportare la permanenza %1 nell'archivio e "
                                 "scegliere «Simulazione con Permanenza Reale».")
                : QStringLiteral("Per ricominciare da capo: «Crea Nuova Simulazione» con il nome %1.");
        return rifiuta(kFileDanneggiato + u'\n' + f.motivo_permanenza + u' ' +
                           QStringLiteral("La partita salvata %1 non può continuare senza la sua permanenza. ")
                               .arg(nome) +
                           passo.arg(nome),
                       f.motivo_permanenza);
    }
    if (!f.permanenza) return rifiuta(kFileDanneggiato, f.motivo_permanenza);
    const Permanenza &p = *f.permanenza;
    const int nel_file = int(p.righe.size());
    const int salvate = s.numero_boules;
    c.intestazione = p.intestazione;

    // A random game's file carries its name; the rest of the header the
    // player may have changed in the archive, which the files cannot tell
    // from a stranger's file of that name: asked, naming what differs.
    if (!gioco_replay && p.intestazione.nome.compare(nome, Qt::CaseInsensitive) != 0)
        return rifiuta(QStringLiteral("L'intestazione della permanenza %1.prm porta il nome «%2»: non è la "
                                      "permanenza della partita salvata %1, che non può continuare. Il file non "
                                      "è stato modificato. ")
                           .arg(nome, p.intestazione.nome) +
                       testo_altro_nome(nome));
    if (nel_file < salvate) {
        const QString testo = QStringLiteral("La permanenza %1.prm contiene %2, ma la partita salvata %1 %3: "
                                             "senza le boules che mancano la partita non può continuare. Il file "
                                             "non è stato modificato. ")
                                  .arg(nome, boules(nel_file), giocate(salvate));
        if (gioco_replay)
            return rifiuta(testo + QStringLiteral("Per ricominciarla da capo: «Simulazione con Permanenza Reale» "
                                                  "e la permanenza %1.")
                                       .arg(nome));
        return rifiuta(testo + testo_altro_nome(nome));
    }
    if (!gioco_replay && !intestazione_propria(p.intestazione, nome) && r.intestazione != p.intestazione)
        return chiedi(Domanda::Intestazione,
                      QStringLiteral("L'intestazione della permanenza %1.prm è diversa da quella che il tavolo "
                                     "scrive: %2. Continuare la partita salvata %1 su questa permanenza?")
                          .arg(nome, cambi_intestazione(p.intestazione, nome).join(QStringLiteral(", "))));
    // A replay's permanence goes on past the spins played.
    if (gioco_replay || nel_file == salvate) {
        c.esito = Continuazione::Esito::Continua;
        return c;
    }
    c.aggiunte.assign(p.righe.begin() + salvate, p.righe.end());
    const QString aggiunte = testo_aggiunte(c.aggiunte);
    if (r.aggiunte != c.aggiunte || (!r.tieni && !r.non_tenere)) {
        const bool una = c.aggiunte.size() == 1;
        return chiedi(Domanda::TieniAggiunte,
                      QStringLiteral("La permanenza %1.prm contiene %2, la partita salvata %1 %3. Continuare la "
                                     "partita contando %4 come %5 senza puntate?")
                          .arg(nome, boules(nel_file), giocate(salvate), aggiunte,
                               una ? QStringLiteral("giocata") : QStringLiteral("giocate")));
    }
    if (r.tieni) {
        c.esito = Continuazione::Esito::Continua;
        c.tieni = true;
        return c;
    }
    if (!r.togli)
        return chiedi(Domanda::TogliAggiunte,
                      QStringLiteral("Togliere dalla permanenza %1.prm %2 e continuare la partita salvata %1 %3?")
                          .arg(nome, aggiunte,
                               salvate > 0 ? QStringLiteral("dopo la boule n. %1").arg(salvate)
                                           : QStringLiteral("dall'inizio")));
    c.esito = Continuazione::Esito::Continua;
    c.togli = true;
    return c;
}

bool PartitaTavolo::continua(const QString &nome, const Risposte &risposte, QString *errore, QString *dettaglio) {
    avviata_ = false;
    continuazione_ = {};
    if (dettaglio) dettaglio->clear();
    auto fallisci = [&](const QString &messaggio, const QString &motivo = {}) {
        if (errore) *errore = messaggio;
        if (dettaglio) *dettaglio = motivo;
        return false;
    };
    if (QString motivo_nome; !nome_partita_ammesso(cartella_, nome, &motivo_nome)) return fallisci(motivo_nome);
    FileSalvati f = leggi_salvati(cartella_, nome);
    continuazione_ = decidi_continuazione(nome, f, risposte);
    const Continuazione &c = continuazione_;
    if (c.esito != Continuazione::Esito::Continua) return fallisci(c.testo, c.dettaglio);

    StatoPartita s = *f.stato;
    Permanenza &p = *f.permanenza;
    QString motivo;
    // What the player agreed to is written before the game goes on; a write
    // that fails leaves the old file whole, and the same question next time.
    if (c.togli) {
        Permanenza tagliata{p.intestazione, {}};
        tagliata.righe.assign(p.righe.begin(), p.righe.begin() + s.numero_boules);
        if (!scrivi_permanenza(cartella_ + nome + QStringLiteral(".prm"), tagliata, &motivo))
            return fallisci(motivo + QStringLiteral(" La partita non è continuata."));
        p.righe = std::move(tagliata.righe);
    }
    if (c.tieni) {
        s.numero_boules = int(p.righe.size());
        if (!salva_stato(cartella_ + nome + QStringLiteral(".sml"), s, &motivo))
            return fallisci(motivo + QStringLiteral(" La partita non è continuata."));
    }
    azzera_figure();
    replay_ = !s.permanenza.isEmpty();
    permanenza_ = s.permanenza;
    numero_boules_ = s.numero_boules;
    boule_.reserve(std::size_t(numero_boules_));
    for (int i = 0; i < numero_boules_; ++i) boule_.push_back(p.righe[std::size_t(i)].numero);
    if (replay_) spin_replay_ = std::move(p.righe);
    cassa_ = s.cassa;
    fiche_ = s.fiche;
    credito_iniziale_ = s.credito_iniziale;
    testo_credito_ = s.testo_credito;
    vincita_max_ = s.vincita_max;
    esposizione_max_ = s.esposizione;
    nome_ = nome;
    nome_mostrato_ = s.nome;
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

QStringList PartitaTavolo::cambi_intestazione(const IntestazionePerm &h, const QString &nome) {
    QStringList cambi;
    auto confronta = [&](const QString &campo, const QString &letto, const QString &proprio) {
        if (letto != proprio) cambi << QStringLiteral("%1 «%2» invece di «%3»").arg(campo, letto, proprio);
    };
    confronta(QStringLiteral("il nome"), h.nome, nome);
    confronta(QStringLiteral("il casinò"), h.casino, QStringLiteral("Simulazione"));
    confronta(QStringLiteral("il tavolo"), h.tavolo, QStringLiteral("1"));
    return cambi;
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
