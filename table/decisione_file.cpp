/*
 * Decides what each way into a game may do with the save (.sml) and permanence (.prm) under a
 * name. The ways are a new game, a replay, continuing a save, a new game at an open table, and
 * closing. leggi_salvati reads both files once. decidi_file passes them, with the answers gathered
 * so far in Risposte, to the rule for that way. The rule proceeds (saying which files to write,
 * delete or trim), refuses with a text, or asks one question. rispondi repeats decide, ask and
 * Risposte::registra until the result is no longer a question, so each recorded answer lets the
 * next decision pass that question.
 */
#include "decisione_file.h"

#include <algorithm>

namespace dq {

namespace {

// "1 boule", "5 boules".
QString boules(int quante) {
    // Only exactly one is singular; zero reads "0 boules".
    return quante == 1 ? QStringLiteral("1 boule") : QStringLiteral("%1 boules").arg(quante);
}

// "ne ha giocata 1", "ne ha giocate 3".
QString giocate(int quante) {
    return (quante == 1 ? QStringLiteral("ne ha giocata %1") : QStringLiteral("ne ha giocate %1")).arg(quante);
}

// "la boule n. 4 (numero 8)", "le boules dalla n. 4 alla n. 6 (numeri 8, 15, 22)";
// past a dozen spins the numbers are left out.
QString testo_aggiunte(const std::vector<RigaBoule> &aggiunte) {
    // Callers always pass at least one row, because decidi_continuazione builds the list only when
    // the file holds more rows than the save played.
    if (aggiunte.size() == 1)
        return QStringLiteral("la boule n. %1 (numero %2)").arg(aggiunte[0].progressivo).arg(aggiunte[0].numero);
    QString t = QStringLiteral("le boules dalla n. %1 alla n. %2")
                    .arg(aggiunte.front().progressivo)
                    .arg(aggiunte.back().progressivo);
    // Thirteen or more rows give only the range, e.g. "le boules dalla n. 4 alla n. 16".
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

// Whether a header is the one a random game `nome` gives its own file.
bool intestazione_propria(const IntestazionePerm &h, const QString &nome) {
    // An exact, case-sensitive match on all three fields, whereas decidi_continuazione's name
    // check ignores case.
    return h.nome == nome && h.casino == u"Simulazione" && h.tavolo == u"1";
}

// How a header differs from the one the table writes for `nome`, as a list
// of "il casinò «Casa» invece di «Simulazione»".
QStringList cambi_intestazione(const IntestazionePerm &h, const QString &nome) {
    QStringList cambi;
    // Adds one phrase per differing field; a casino of "Casa" gives "il casinò «Casa» invece di
    // «Simulazione»". Callers reach this only with a header that is not the table's own, so there
    // is at least one phrase.
    auto confronta = [&](const QString &campo, const QString &letto, const QString &proprio) {
        if (letto != proprio) cambi << QStringLiteral("%1 «%2» invece di «%3»").arg(campo, letto, proprio);
    };
    confronta(QStringLiteral("il nome"), h.nome, nome);
    confronta(QStringLiteral("il casinò"), h.casino, QStringLiteral("Simulazione"));
    confronta(QStringLiteral("il tavolo"), h.tavolo, QStringLiteral("1"));
    return cambi;
}

// The save under the name, as the question that lets it go names it:
// "G.sml: partita con boules casuali, 3 boules giocate, cassa 350".
QString descrivi_salvata(const QString &nome, const FileSalvati &f) {
    // An unreadable save is still named, so the question still warns that it will be lost.
    if (!f.stato) return QStringLiteral("%1.sml, che non si legge come una partita salvata").arg(nome);
    const StatoPartita &s = *f.stato;
    // An empty permanence name marks a random game; decidi_continuazione reads it the same way.
    const QString gioco = s.permanenza.isEmpty()
                              ? QStringLiteral("partita con boules casuali")
                              : QStringLiteral("simulazione con la permanenza %1").arg(s.permanenza);
    return QStringLiteral("%1.sml: %2, %3 %4, cassa %5")
        .arg(nome, gioco, boules(s.numero_boules),
             s.numero_boules == 1 ? QStringLiteral("giocata") : QStringLiteral("giocate"))
        .arg(s.cassa);
}

// Only the outcome is set; every other field keeps its default until the rule sets it.
Decisione procedi() {
    Decisione d;
    d.esito = Decisione::Esito::Procedi;
    return d;
}

Decisione rifiuta(const QString &testo, const QString &dettaglio = {}) {
    Decisione d;
    d.esito = Decisione::Esito::Rifiuta;
    d.testo = testo;
    d.dettaglio = dettaglio;
    return d;
}

Decisione chiedi(Domanda domanda, const QString &testo) {
    Decisione d;
    d.esito = Decisione::Esito::Chiedi;
    d.domanda = domanda;
    d.testo = testo;
    return d;
}

// A question whose Yes lets a file go: asked until that very text is agreed to.
Decisione conferma(Domanda domanda, const QString &testo, const Risposte &r, Decisione se_si) {
    // Agreement is matched on the exact text. A file that changes between calls, for example to
    // another count of boules, yields a new text, and the question comes again.
    if (r.confermate.contains(testo)) return se_si;
    return chiedi(domanda, testo);
}

Decisione decidi_nuova(const QString &nome, const FileSalvati &f, const Risposte &r) {
    // A new random game always writes its permanence and drops any save under the name.
    Decisione d = procedi();
    d.scrivi_permanenza = true;
    d.elimina_stato = f.stato_presente;
    const QString testo = testo_nome_occupato(nome, f.permanenza_presente, f.stato_presente,
                                              QStringLiteral("Una permanenza con questo nome già esiste."));
    // An empty text means nothing occupies the name, so it proceeds without asking.
    if (testo.isEmpty()) return d;
    return conferma(Domanda::SostituisciNome, testo + QStringLiteral(" Sovascrivere?"), r, d);
}

Decisione decidi_replay(const QString &nome, const FileSalvati &f, const Risposte &r) {
    // The archive's permanence must be readable; the reason it is not goes in the detail.
    if (!f.permanenza) return rifiuta(kFileDanneggiato, f.motivo_permanenza);
    Decisione d = procedi();
    // With no save beside it, nothing is lost and nothing is asked.
    if (!f.stato_presente) return d;
    d.elimina_stato = true;
    return conferma(Domanda::SostituisciSalvata,
                    QStringLiteral("Esiste già una partita salvata con questo nome (%1): la nuova simulazione con "
                                   "la permanenza %2 la sostituisce e la partita salvata andrà persa. Continuare?")
                        .arg(descrivi_salvata(nome, f), nome),
                    r, d);
}

Decisione decidi_nuova_partita(const QString &nome, const FileSalvati &f, const GiocoAperto &g,
                               const Risposte &r) {
    Decisione d = procedi();
    // Any save under the name is deleted on both paths below, replay and random.
    d.elimina_stato = f.stato_presente;
    // A replay starts again from its permanence's first spin: one that can
    // no longer be read leaves the save where it is.
    if (g.replay) return f.permanenza ? d : rifiuta(kFileDanneggiato, f.motivo_permanenza);
    d.scrivi_permanenza = true;
    const QString salvata = f.stato_presente ? QStringLiteral(", e la partita salvata %1.sml con loro").arg(nome)
                                             : QString();
    // With no permanence on disk, a fresh one is written without asking.
    if (!f.permanenza_presente) return d;
    if (f.permanenza && intestazione_propria(f.permanenza->intestazione, nome)) {
        const std::vector<RigaBoule> &righe = f.permanenza->righe;
        // With no shown spins nothing is compared. Otherwise the file's numbers must equal them
        // one by one and in count, so a file of 8, 15 against shown 8, 15, 22 asks.
        const bool come_mostrate =
            !g.boule || std::equal(righe.begin(), righe.end(), g.boule->begin(), g.boule->end(),
                                   [](const RigaBoule &r, int n) { return r.numero == n; });
        if (come_mostrate) return d;
        return conferma(Domanda::SvuotaPermanenza,
                        QStringLiteral("La permanenza %1.prm non contiene più le boules mostrate sul tavolo: è stata "
                                       "cambiata da fuori e contiene %2. «Nuova Partita» la svuota: le sue boules "
                                       "andranno perse%3. Svuotare la permanenza %1.prm?")
                            .arg(nome, boules(int(righe.size())), salvata),
                        r, d);
    }
    // A permanence that is present but unreadable is replaced by an empty one only after a
    // confirmed question.
    if (!f.permanenza)
        return conferma(Domanda::SvuotaPermanenza,
                        QStringLiteral("La permanenza %1.prm non si può leggere (%2). «Nuova Partita» la sostituisce "
                                       "con una permanenza vuota: quello che contiene andrà perso%3. Sostituire la "
                                       "permanenza %1.prm?")
                            .arg(nome, f.motivo_permanenza, salvata),
                        r, d);
    const Permanenza &p = *f.permanenza;
    const QString cambi = cambi_intestazione(p.intestazione, nome).join(QStringLiteral(", "));
    // The loss named depends on whether the foreign file holds spins or only a header.
    const QString perso = p.righe.empty()
                              ? QStringLiteral("la sua intestazione andrà persa%1").arg(salvata)
                              : QStringLiteral("le sue %1 andranno perse%2").arg(boules(int(p.righe.size())), salvata);
    return conferma(Domanda::SvuotaPermanenza,
                    QStringLiteral("La permanenza %1.prm ha un'intestazione diversa da quella che il tavolo scrive "
                                   "(%2). «Nuova Partita» la svuota e le dà l'intestazione del tavolo: %3. Svuotare "
                                   "la permanenza %1.prm?")
                        .arg(nome, cambi, perso),
                    r, d);
}

Decisione decidi_chiusura(const QString &nome, const FileSalvati &f, const GiocoAperto &g) {
    // Closing never asks or refuses; it only decides whether the permanence is deleted.
    Decisione d = procedi();
    // Only a file that is still the one the table wrote for the game, with no
    // save beside it that would be left without its permanence.
    d.elimina_permanenza = !g.replay && g.numero_boules == 0 && !f.stato_presente && f.permanenza &&
                           f.permanenza->righe.empty() && intestazione_propria(f.permanenza->intestazione, nome);
    return d;
}

}  // namespace

FileSalvati leggi_salvati(const QString &cartella, const QString &nome) {
    FileSalvati f;
    // cartella is joined as given, so it must already end with its separator.
    const QString sml = cartella + nome + QStringLiteral(".sml");
    const QString prm = cartella + nome + QStringLiteral(".prm");
    f.stato_presente = file_presente(sml);
    // The save is read only when present, otherwise its reason is set here. The permanence is
    // always read, and its reason comes from leggi_permanenza.
    if (f.stato_presente) f.stato = carica_stato(sml, &f.motivo_stato);
    else f.motivo_stato = QStringLiteral("il file %1.sml non esiste").arg(nome);
    f.permanenza_presente = file_presente(prm);
    f.permanenza = leggi_permanenza(prm, &f.motivo_permanenza);
    return f;
}

bool Risposte::registra(const Decisione &d, bool si) {
    // The return value tells rispondi whether to go on; false cancels the way.
    switch (d.domanda) {
    case Domanda::Intestazione:
        // Yes stores the header, which decidi_continuazione then matches exactly and no longer
        // asks about.
        if (si) intestazione = d.intestazione;
        return si;
    case Domanda::TieniAggiunte:
        // Both answers go on: Yes keeps the extra spins, and No leads to the question of removing
        // them. The rows are stored so that a changed file asks again.
        aggiunte = d.aggiunte;
        tieni = si;
        non_tenere = !si;
        togli = false;
        return true;
    case Domanda::TogliAggiunte:
        // Yes counts only for the same rows answered before; No, or different rows, cancels.
        togli = si && aggiunte == d.aggiunte;
        return togli;
    case Domanda::SostituisciNome:
    case Domanda::SostituisciSalvata:
    case Domanda::SvuotaPermanenza:
        // Yes stores the exact text for conferma; No cancels.
        if (si) confermate << d.testo;
        return si;
    case Domanda::Nessuna:
        break;
    }
    return false;
}

Decisione decidi_continuazione(const QString &nome, const FileSalvati &f, const Risposte &r) {
    // Without a readable save there is nothing to continue.
    if (!f.stato) return rifiuta(kFileDanneggiato, f.motivo_stato);
    const StatoPartita &s = *f.stato;
    const bool gioco_replay = !s.permanenza.isEmpty();
    // When the permanence is neither readable nor on disk, the full text explains how to start
    // over, by replay or by name.
    if (!f.permanenza && !f.permanenza_presente) {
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
    // The permanence is on disk but cannot be read.
    if (!f.permanenza) return rifiuta(kFileDanneggiato, f.motivo_permanenza);
    const Permanenza &p = *f.permanenza;
    const int nel_file = int(p.righe.size());
    const int salvate = s.numero_boules;
    // A replay's permanence is the archive's and is never written: it goes on
    // past the spins played, or, cut short since, ends with the spins it holds.
    if (gioco_replay) return procedi();

    // A random game's file carries its name; the rest of the header the
    // player may have changed in the archive, which the files cannot tell
    // from a stranger's file of that name: asked, naming what differs.
    if (p.intestazione.nome.compare(nome, Qt::CaseInsensitive) != 0)
        return rifiuta(QStringLiteral("L'intestazione della permanenza %1.prm porta il nome «%2»: non è la "
                                      "permanenza della partita salvata %1, che non può continuare. Il file non "
                                      "è stato modificato. ")
                           .arg(nome, p.intestazione.nome) +
                       testo_altro_nome(nome));
    // With fewer rows than spins played the game cannot be rebuilt. Nothing is written, and the
    // refusal points to another name.
    if (nel_file < salvate)
        return rifiuta(QStringLiteral("La permanenza %1.prm contiene %2, ma la partita salvata %1 %3: "
                                      "senza le boules che mancano la partita non può continuare. Il file "
                                      "non è stato modificato. ")
                               .arg(nome, boules(nel_file), giocate(salvate)) +
                       testo_altro_nome(nome));
    // Asked once per header: after Yes, r.intestazione equals this header and the check passes.
    if (!intestazione_propria(p.intestazione, nome) && r.intestazione != p.intestazione) {
        Decisione d = chiedi(Domanda::Intestazione,
                             QStringLiteral("L'intestazione della permanenza %1.prm è diversa da quella che il tavolo "
                                            "scrive: %2. Continuare la partita salvata %1 su questa permanenza?")
                                 .arg(nome, cambi_intestazione(p.intestazione, nome).join(QStringLiteral(", "))));
        d.intestazione = p.intestazione;
        return d;
    }
    // File and save agree, so the game continues as saved.
    if (nel_file == salvate) return procedi();
    // The extra rows are those past the spins played; a file of 6 with 3 played gives rows 4 to 6.
    std::vector<RigaBoule> aggiunte(p.righe.begin() + salvate, p.righe.end());
    const QString testo = testo_aggiunte(aggiunte);
    Decisione d;
    // The first question comes when these rows were never answered or differ from the rows
    // answered before.
    if (r.aggiunte != aggiunte || (!r.tieni && !r.non_tenere)) {
        const bool una = aggiunte.size() == 1;
        d = chiedi(Domanda::TieniAggiunte,
                   QStringLiteral("La permanenza %1.prm contiene %2, la partita salvata %1 %3. Continuare la "
                                  "partita contando %4 come %5 senza puntate?")
                       .arg(nome, boules(nel_file), giocate(salvate), testo,
                            una ? QStringLiteral("giocata") : QStringLiteral("giocate")));
    } else if (r.tieni) {
        // Kept: the extra spins count as played, with no bets.
        d = procedi();
        d.tieni = true;
    } else if (!r.togli) {
        // Keeping was refused, so it asks whether to remove them. The text names the spin after
        // which play resumes, or the start when none was saved.
        d = chiedi(Domanda::TogliAggiunte,
                   QStringLiteral("Togliere dalla permanenza %1.prm %2 e continuare la partita salvata %1 %3?")
                       .arg(nome, testo,
                            salvate > 0 ? QStringLiteral("dopo la boule n. %1").arg(salvate)
                                        : QStringLiteral("dall'inizio")));
    } else {
        // Removal was agreed.
        d = procedi();
        d.togli = true;
    }
    // Every outcome of this last part carries the extra rows, so registra can store or compare
    // them.
    d.aggiunte = std::move(aggiunte);
    return d;
}

Decisione decidi_file(Percorso percorso, const QString &nome, const FileSalvati &f, const GiocoAperto &g,
                      const Risposte &r) {
    switch (percorso) {
    case Percorso::Nuova:
        return decidi_nuova(nome, f, r);
    case Percorso::Replay:
        return decidi_replay(nome, f, r);
    case Percorso::Continua:
        return decidi_continuazione(nome, f, r);
    case Percorso::NuovaPartita:
        return decidi_nuova_partita(nome, f, g, r);
    case Percorso::Chiudi:
        return decidi_chiusura(nome, f, g);
    }
    // A value outside the five ways gives a refusal with no text.
    return rifiuta(QString());
}

QString domanda_nome_occupato(const QString &cartella, const QString &nome) {
    // Starts with no answers, so it returns the first question decidi_nuova would ask, or an empty
    // text when no question arises.
    const Decisione d = decidi_nuova(nome, leggi_salvati(cartella, nome), {});
    return d.esito == Decisione::Esito::Chiedi ? d.testo : QString();
}

EsitoDomande rispondi(const std::function<Decisione(const Risposte &)> &decidi, const Chiedi &chiedi,
                      Risposte &risposte, Decisione *ultima) {
    // Each question is asked once over files that stay as they are; a file
    // changing under every answer would ask for ever: the way is given up.
    constexpr int kMassimoDomande = 16;
    Decisione d;
    // domande counts the questions already answered; the seventeenth question cancels instead of
    // being asked.
    for (int domande = 0;; ++domande) {
        d = decidi(risposte);
        if (d.esito != Decisione::Esito::Chiedi) break;
        // A missing asker, the question limit, or an answer that registra turns down each cancel,
        // and the unanswered question is reported as ultima.
        if (domande == kMassimoDomande || !chiedi || !risposte.registra(d, chiedi(d))) {
            if (ultima) *ultima = d;
            return EsitoDomande::Annullata;
        }
    }
    if (ultima) *ultima = d;
    // Only Procedi and Rifiuta can remain here.
    return d.esito == Decisione::Esito::Procedi ? EsitoDomande::Procede : EsitoDomande::Rifiutata;
}

}  // namespace dq
