// A simulated game on the drawn table: the game's files, the cash and the
// credit, the chips on the 157 areas, the repeat and the cancel, the draw of a
// spin and its settlement, and the saved simulation. The table window only shows
// what this holds and passes the player's clicks to it; every refusal comes back
// as an outcome with the Italian text to show.
//
// The files: the game's spins live in `cartella` & name & ".prm" (a random game
// writes its own, a replay reads the archive's and never writes it); the rest of
// the game in name & ".sml" (stato_partita.h), rewritten after every spin.
// Amounts are whole numbers: the chips are 5, 25, 100 and 500.
#pragma once

#include "aree_puntata.h"
#include "decisione_file.h"
#include "percorsi.h"
#include "permanenza.h"
#include "scheda_puntata.h"
#include "stato_partita.h"
#include "nome_programma.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace dq {

inline const QString kTitoloTavolo = kNomeProgramma;
inline const QString kCassaNonSufficente = QStringLiteral("Cassa non Sufficente");
inline const QString kTestoAnnullaPuntate = QStringLiteral(" Annulla Puntate");
inline const QString kTestoRipetiPuntata = QStringLiteral(" Ripeti Puntata");
inline const QString kCreditoMassimoConsentito =
    QStringLiteral("Credito Massimo Consentito € 100.000 ");
inline const QString kSimulazioneCompletata = QStringLiteral("Simulazione Completata");

inline constexpr long long kCassaIniziale = 100;
inline constexpr long long kCreditoMassimo = 100000;

class PartitaTavolo {
public:
    // `cartella`: the archive folder the game's files lie in.
    explicit PartitaTavolo(QString cartella = percorso_permanenze());
    // While a game is started, its permanence is marked in play
    // (segna_in_gioco) until the game closes or this object goes.
    ~PartitaTavolo();
    PartitaTavolo(const PartitaTavolo &) = delete;
    PartitaTavolo &operator=(const PartitaTavolo &) = delete;

    // --- Starting a game (`iniz`) -------------------------------------------
    // What lies under the name and what each start may do to it: decisione_file.h.
    enum class Modo {
        NuovaCasuale,  // random spins; name.prm written with the table's header
        NuovaReplay,   // replays the archive's permanence `nome`, which is never written
        Continua,      // continues name.sml with the spins of name.prm
    };
    // The chooser's question before a new random game takes the name `nome`
    // in `cartella`: a permanence there, or a saved game with or without its
    // permanence, goes on a Yes. Empty when the name holds neither.
    static QString domanda_nuova(const QString &cartella, const QString &nome) {
        return domanda_nome_occupato(cartella, nome);
    }
    // Starts the game `nome` (a file name without folder or extension) with
    // the player's answers so far, over its files as they are now. What the
    // answers agreed to is written first; a write that fails leaves the files
    // as they were. On failure nothing of the game is usable, decisione()
    // says whether a question waits (Chiedi), and `errore` holds the question
    // or what to show: kFileDanneggiato when the save or the game's
    // permanence cannot be read (`dettaglio` then says why, for whoever looks
    // into it), the writer's message when a file cannot be written.
    bool inizia(const QString &nome, Modo modo, const QDate &oggi, const Risposte &risposte,
                QString *errore = nullptr, QString *dettaglio = nullptr);
    // The same before the player has answered anything.
    bool inizia(const QString &nome, Modo modo, const QDate &oggi, QString *errore = nullptr,
                QString *dettaglio = nullptr) {
        return inizia(nome, modo, oggi, Risposte{}, errore, dettaglio);
    }
    // The same, with each question put to `chiedi` (rispondi), from the
    // answers `risposte` already given.
    EsitoDomande inizia_con_domande(const QString &nome, Modo modo, const QDate &oggi, const Chiedi &chiedi,
                                    Risposte risposte = {}, QString *errore = nullptr, QString *dettaglio = nullptr);
    // Continues the saved game `nome` as decidi_continuazione decides.
    bool continua(const QString &nome, const Risposte &risposte, QString *errore = nullptr,
                  QString *dettaglio = nullptr) {
        return inizia(nome, Modo::Continua, QDate(), risposte, errore, dettaglio);
    }
    // What the last start or "&Nuova Partita" decided, or why it did not go.
    const Decisione &decisione() const { return decisione_; }

    // "&Nuova Partita": decided over the files as they are now; once it goes,
    // the bets go back to the cash, a random game's name.prm is written
    // afresh, the game's name.sml is deleted, and the same name starts afresh.
    // Refused or asked (decisione()): nothing changes and the game goes on.
    bool nuova_partita(const QDate &oggi, const Risposte &risposte, QString *errore = nullptr,
                       QString *dettaglio = nullptr);
    bool nuova_partita(const QDate &oggi, QString *errore = nullptr, QString *dettaglio = nullptr) {
        return nuova_partita(oggi, Risposte{}, errore, dettaglio);
    }
    EsitoDomande nuova_partita_con_domande(const QDate &oggi, const Chiedi &chiedi, QString *errore = nullptr,
                                           QString *dettaglio = nullptr);

    // --- Chips -----------------------------------------------------------------
    // The chip every placement uses: 5, 25, 100 or 500 (other values are ignored).
    void scegli_fiche(int valore);

    enum class EsitoFiche {
        Piazzata,
        CassaInsufficiente,  // messaggio: "Cassa non Sufficente" (the notice over the area)
        Limite,              // messaggio: the kind's limit message
        AreaNonValida,
    };
    struct EsitoPuntata {
        EsitoFiche esito = EsitoFiche::Piazzata;
        QString messaggio;
        bool ok() const { return esito == EsitoFiche::Piazzata; }
    };
    // A click on an area (`Image2_Click`): blanks the gross win of the last spin,
    // then places one chip. An area that already holds a bet takes it as a
    // further chip, through the limit check.
    EsitoPuntata prima_fiche(int area);
    // A click on the zoomed chip (`imgzoom_Click`): one chip more, when the
    // limit (tested first) and the cash allow it. Refused: nothing changes.
    EsitoPuntata aggiungi_fiche(int area);
    // Whether one more chip of the selected value keeps the area within its limit.
    bool controllo_max(int area) const;
    // The right button on a played area, on its zoomed chip or on the area
    // itself: the whole bet goes back to the cash. Gives the amount returned.
    long long togli_puntata(int area);
    // " Annulla Puntate": every bet back to the cash; total and gross win blank.
    void annulla_puntate();
    // " Ripeti Puntata": lays again the bets that lay on the table at the last
    // spin, all at once, from the cash.
    enum class EsitoRipetizione {
        Ripetuta,
        NienteDaRipetere,    // no spin yet, or the last spin had no bets: nothing changes
        CassaInsufficiente,  // messaggio to show; the table is left empty
    };
    struct Ripetizione {
        EsitoRipetizione esito = EsitoRipetizione::NienteDaRipetere;
        QString messaggio;
    };
    Ripetizione ripeti_puntata();

    // "+": the selected chip's value more on the initial credit and the cash, up
    // to an initial credit of 100000. False, with kCreditoMassimoConsentito in
    // `messaggio`, beyond it: nothing changes.
    bool aggiungi_credito(QString *messaggio = nullptr);

    // --- The spin --------------------------------------------------------------
    enum class EsitoEstrazione {
        Estratta,
        Completata,       // a replay with no spin left: messaggio "Simulazione Completata"
        Limite,           // a random game at 20000 spins: "Massimo 20000 Spin!"
        FileNonScritto,   // name.prm no longer holds the spins shown, cannot be read or
                          // refused the record: nothing written, the message says why
        NonPronta,        // no game started, or a spin not yet settled
    };
    struct Estrazione {
        EsitoEstrazione esito = EsitoEstrazione::NonPronta;
        int numero = -1;
        int posizione = -1;  // wheel position (`posizione_estratta`)
        QString messaggio;
    };
    // Draws the next spin: a random game asks `posizione_casuale` for a wheel
    // position 0..36 and appends the spin to name.prm first; a replay reads its
    // permanence again and takes the spin after the ones played. Either file must
    // still hold the spins shown (controlla_boule: a random game's exactly, a
    // replay's as its first ones), or the spin is refused (FileNonScritto).
    // Only then the spin is counted, the layout kept for the repeat and the
    // gross win blanked. Refused: nothing changes.
    Estrazione inizia_spin(const std::function<int()> &posizione_casuale);

    struct Completamento {
        int numero = -1;
        std::optional<long long> vincita;  // the gross win, none when nothing covered it
        bool salvata = false;
        QString errore;  // why the save failed; the game goes on
    };
    // Settles the spin drawn by inizia_spin, in order: the payout, the capital
    // exposure, the bets kept (`mantieni`, "Mantieni Puntata sulla vincita": the
    // winning bets stay and are charged again) or cleared, the save. The save
    // is written only while name.prm still holds the spins shown (as for the
    // spin); otherwise `errore` says that it was not, naming the file.
    Completamento completa_spin(bool mantieni);
    bool spin_in_corso() const { return spin_in_corso_; }

    // "&Chiudi": a spin still turning is settled and saved first, so that
    // name.prm and name.sml agree (its completion, when there was one, is
    // returned for a failed save to be shown); then a random game without spins
    // takes its own empty file with it (decidi_file, Percorso::Chiudi).
    // `errore` names a file that could not be removed.
    std::optional<Completamento> chiudi(bool mantieni = false, QString *errore = nullptr);

    // The payout of a number: every marked area that covers it returns its stake
    // x (odds + 1) into the cash and is marked won. Gives the sum paid.
    long long controllo_vincita(int numero);

    // --- State -----------------------------------------------------------------
    bool avviata() const { return avviata_; }
    const QString &nome() const { return nome_; }
    bool replay() const { return replay_; }
    // A replay whose permanence has no spin left.
    bool completata() const;
    long long cassa() const { return cassa_; }
    long long puntata_totale() const { return puntata_totale_; }
    int fiche() const { return fiche_; }
    int numero_boules() const { return numero_boules_; }
    long long credito_iniziale() const { return credito_iniziale_; }
    const std::optional<long long> &vincita_lorda() const { return vincita_lorda_; }
    const std::optional<long long> &vincita_max() const { return vincita_max_; }
    long long esposizione() const { return esposizione_; }
    const std::optional<long long> &esposizione_max() const { return esposizione_max_; }
    // The spins played, in order (the grid of the numbers drawn and the methods).
    const std::vector<int> &boule() const { return boule_; }
    const SchedaPuntata &scheda(int area) const { return schede_[std::size_t(area)]; }
    // The chip value whose picture the area shows, 0 when it holds no bet.
    int fiche_area(int area) const { return fiche_area_[std::size_t(area)]; }
    // Whether the area has been played since this game object was made (its
    // kind mark): only marked areas are paid.
    bool segnata(int area) const { return segnate_[std::size_t(area)]; }
    QString percorso_permanenza() const { return cartella_ + nome_ + QStringLiteral(".prm"); }
    QString percorso_stato() const { return cartella_ + nome_ + QStringLiteral(".sml"); }
    // What the next save writes.
    StatoPartita stato() const;

    // --- Texts of the labels -------------------------------------------------
    QString testo_cassa() const { return QString::number(cassa_); }          // "Cassa"
    QString testo_puntata_totale() const;                                    // blank at 0
    QString testo_vincita_lorda() const { return testo(vincita_lorda_); }    // blank until a win
    const QString &testo_credito() const { return testo_credito_; }          // `lblcred(3)`
    QString testo_boules() const;                                            // "N. Boules"
    QString testo_vincita_max() const { return testo(vincita_max_); }        // "Vincita Max. Lorda"
    QString testo_esposizione() const { return testo(esposizione_max_); }    // "Esposizione Capitale"
    const QString &testo_nome() const { return nome_mostrato_; }             // "Nome Partita"

    // "Credito Iniziale   € 100 " at the start, "Credito  €125    " after "+".
    static QString testo_credito_iniziale(long long credito);
    static QString testo_credito_aggiunto(long long credito);

private:
    // Does to the files of `nome` what decisione_ says, in its order; false
    // with the writer's reason in `motivo` at the first that fails.
    bool applica(const QString &nome, const QDate &oggi, FileSalvati &f, QString *motivo);
    // A game continued from its save and its permanence.
    void riprendi(const StatoPartita &s, Permanenza &p);
    // Fails with the refusal or the question of decisione_.
    bool fallita(QString *errore, QString *dettaglio) const;
    static QString testo(const std::optional<long long> &v) {
        return v ? QString::number(*v) : QString();
    }
    EsitoPuntata piazza(int area);
    void incrementa_credito(int area);
    void svuota_tavolo();
    void azzera_figure();

    QString cartella_;
    bool avviata_ = false;
    Decisione decisione_;
    QString nome_;
    QString nome_mostrato_;
    bool replay_ = false;
    QString permanenza_;             // as the save names it
    std::vector<RigaBoule> spin_replay_;  // the replayed permanence, whole

    long long cassa_ = kCassaIniziale;
    long long puntata_totale_ = 0;
    int fiche_ = 5;
    int numero_boules_ = 0;
    long long credito_iniziale_ = kCassaIniziale;
    QString testo_credito_;
    std::optional<long long> vincita_lorda_;
    std::optional<long long> vincita_max_;
    long long esposizione_ = 0;
    std::optional<long long> esposizione_max_;
    std::vector<int> boule_;

    std::array<SchedaPuntata, kAree> schede_{};
    std::array<int, kAree> fiche_area_{};
    std::array<bool, kAree> segnate_{};
    // The layout at the last spin, for the repeat, and the table total then.
    std::optional<std::array<SchedaPuntata, kAree>> ultima_puntata_;
    long long ultima_totale_ = 0;

    bool spin_in_corso_ = false;
    int numero_estratto_ = -1;
    QString segno_in_gioco_;  // the mark of segna_in_gioco, empty while none
    void lascia_gioco();
};

}  // namespace dq
