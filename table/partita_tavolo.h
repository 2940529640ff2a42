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

    // --- Starting a game (`iniz`) -------------------------------------------
    enum class Modo {
        NuovaCasuale,  // random spins; creates name.prm (header only) when missing;
                       // refused when the name holds a saved game (see domanda_nuova)
        NuovaReplay,   // replays the archive's permanence `nome`, which is never written
        Continua,      // continues name.sml with the spins of name.prm (see continua)
        Sovrascrivi,   // random spins under the name of an existing game or
                       // permanence: name.prm is written afresh over it, and
                       // only then its name.sml goes
    };
    // The chooser's question before a new random game takes the name `nome`
    // in `cartella`: a permanence there, or a saved game with or without its
    // permanence, goes on a Yes (Modo::Sovrascrivi). Empty when the name holds
    // neither (Modo::NuovaCasuale).
    static QString domanda_nuova(const QString &cartella, const QString &nome);
    // Starts the game `nome` (a file name without folder or extension). On
    // failure nothing of the game is usable and `errore` holds what to show:
    // kFileDanneggiato when the save or the game's permanence cannot be read
    // (`dettaglio` then says why, for whoever looks into it), the writer's
    // message when name.prm cannot be created or trimmed. Modo::Continua is
    // continua() before the player has answered anything.
    bool inizia(const QString &nome, Modo modo, const QDate &oggi, QString *errore = nullptr,
                QString *dettaglio = nullptr);

    // --- Continuing a saved game ------------------------------------------------
    // What "Continua" finds under a name: the save name.sml and the permanence
    // name.prm as they are now, each read, or the reason it cannot be.
    struct FileSalvati {
        std::optional<StatoPartita> stato;
        QString motivo_stato;
        std::optional<Permanenza> permanenza;
        bool permanenza_assente = false;
        QString motivo_permanenza;
    };
    static FileSalvati leggi_salvati(const QString &cartella, const QString &nome);

    // The questions Continua may ask, in the order it asks them.
    enum class Domanda {
        Nessuna,
        Intestazione,   // a random game's file headed otherwise than the table heads it
        TieniAggiunte,  // spins beyond the saved ones: keep them as played with no bet?
        TogliAggiunte,  // (after No) remove them from the file? Yes destroys them
    };
    struct Continuazione;
    // The player's answers so far, each bound to what its question named: a
    // file that changed since is asked about again.
    struct Risposte {
        std::optional<IntestazionePerm> intestazione;  // the header agreed to
        std::vector<RigaBoule> aggiunte;                // the spins the answers below name
        bool tieni = false;
        bool non_tenere = false;
        bool togli = false;
        // Records the answer to the question `c` asks; false when the answer
        // ends the start, nothing changed.
        bool registra(const Continuazione &c, bool si);
    };
    struct Continuazione {
        enum class Esito { Continua, Chiedi, Rifiuta };
        Esito esito = Esito::Rifiuta;
        Domanda domanda = Domanda::Nessuna;  // with Chiedi
        QString testo;      // the question (Chiedi) or the refusal with the way on (Rifiuta)
        QString dettaglio;  // a refusal over a damaged file: why, for whoever looks into it
        IntestazionePerm intestazione;   // the header the question names
        std::vector<RigaBoule> aggiunte;  // the spins beyond the saved ones
        // Continua: the extra spins count as played (the save is rewritten
        // first), or are removed from the file first.
        bool tieni = false;
        bool togli = false;
    };
    // The one rule for continuing the game `nome` over its files as they are
    // now, given the answers so far. Nothing is read or written here.
    //  - A save or a permanence that cannot be read: refused as damaged; a
    //    missing permanence says so, and how to start again.
    //  - A replay goes on over its permanence holding at least the spins
    //    saved (the archive's file, whatever its header).
    //  - A random game's file headed with another name is not the game's:
    //    refused. Headed with its name (in any case) but otherwise than the
    //    table heads it (casino "Simulazione", table "1"): asked, as the
    //    player may have changed it in the archive; once agreed it is the
    //    game's own in every case below.
    //  - Fewer spins than saved: refused (the game cannot go on without them).
    //  - More spins than saved (typed in later, or drawn and never settled:
    //    the files cannot tell): asked whether they count as played with no
    //    bet; on No, whether to remove them; on No again nothing changes.
    // No refusal advises a step that deletes or overwrites a permanence.
    static Continuazione decidi_continuazione(const QString &nome, const FileSalvati &file, const Risposte &risposte);
    // Continues the saved game `nome` as decided above: true once it goes on.
    // Otherwise continuazione() says whether a question waits (Chiedi) and
    // `errore` holds the question or the refusal. A rewrite that fails leaves
    // both files as they were, with the writer's reason.
    bool continua(const QString &nome, const Risposte &risposte, QString *errore = nullptr,
                  QString *dettaglio = nullptr);
    // What the last continua decided.
    const Continuazione &continuazione() const { return continuazione_; }

    // "&Nuova Partita": the bets go back to the cash, a random game's name.prm
    // is written afresh, the game's name.sml is deleted, and the same name
    // starts afresh. A save that cannot go is refused with its message.
    bool nuova_partita(const QDate &oggi, QString *errore = nullptr, QString *dettaglio = nullptr);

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
        FileNonScritto,   // the spin could not be appended to name.prm: the writer's message
        NonPronta,        // no game started, or a spin not yet settled
    };
    struct Estrazione {
        EsitoEstrazione esito = EsitoEstrazione::NonPronta;
        int numero = -1;
        int posizione = -1;  // wheel position (`posizione_estratta`)
        QString messaggio;
    };
    // Draws the next spin: a random game asks `posizione_casuale` for a wheel
    // position 0..36 and appends the spin to name.prm first; a replay takes the
    // next spin of its permanence. Only then the spin is counted, the layout kept
    // for the repeat and the gross win blanked. Refused: nothing changes.
    Estrazione inizia_spin(const std::function<int()> &posizione_casuale);

    struct Completamento {
        int numero = -1;
        std::optional<long long> vincita;  // the gross win, none when nothing covered it
        bool salvata = false;
        QString errore;  // why the save failed; the game goes on
    };
    // Settles the spin drawn by inizia_spin, in order: the payout, the capital
    // exposure, the bets kept (`mantieni`, "Mantieni Puntata sulla vincita": the
    // winning bets stay and are charged again) or cleared, the save.
    Completamento completa_spin(bool mantieni);
    bool spin_in_corso() const { return spin_in_corso_; }

    // "&Chiudi": a spin still turning is settled and saved first, so that
    // name.prm and name.sml agree (its completion, when there was one, is
    // returned for a failed save to be shown); then a random game without spins
    // leaves no file behind (its name.prm only while it still holds no spin).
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
    // Whether a header is the one a random game `nome` gives its own file.
    static bool intestazione_propria(const IntestazionePerm &h, const QString &nome);
    // How a header differs from the one the table writes for `nome`, as a
    // list of "il casinò «Casa» invece di «Simulazione»".
    static QStringList cambi_intestazione(const IntestazionePerm &h, const QString &nome);
    static QString testo(const std::optional<long long> &v) {
        return v ? QString::number(*v) : QString();
    }
    EsitoPuntata piazza(int area);
    void incrementa_credito(int area);
    void svuota_tavolo();
    void azzera_figure();

    QString cartella_;
    bool avviata_ = false;
    Continuazione continuazione_;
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
};

}  // namespace dq
