/*
 * Manages a folder of permanences, each stored as NAME.prm with an optional saved game NAME.sml
 * beside it. Most operations check the name first, read what they need whole before writing, and
 * write through scrivi_permanenza or scrivi_atomico. Each reports an Esito and, when errore is
 * given, an Italian message. riscrivi_sotto is the shared path for copies, renames and header
 * edits: it checks the target, carries the saved game along with the permanence, and takes the new
 * file back when the game cannot follow. A full disk is told apart from other write failures.
 */
#include "archivio.h"

#include "file_testo.h"
#include "modello_roulette.h"
#include "permanenza_lavoro.h"
#include "stato_partita.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace dq {

namespace {

// Adds a slash only when one is missing, so "a" and "a/" both give "a/"; an empty folder stays
// empty, which leaves the built paths relative.
QString con_barra(QString c) {
    if (!c.isEmpty() && !c.endsWith('/')) c += '/';
    return c;
}

// Every message passes through here, so callers may pass null for errore and read only the Esito.
void imposta(QString *errore, const QString &testo) {
    if (errore) *errore = testo;
}

// A name taken from a listing or a list row: a plain file name, never a path.
bool nome_di_file(const QString &nome) {
    // Both separators and NUL are refused, so names such as "a/b" or "a\\b" never reach beyond
    // cartella_.
    return !nome.isEmpty() && !nome.contains('/') && !nome.contains('\\') && !nome.contains(QChar(0));
}

// Whether a name is taken in the folder, by a file or by a link (even one
// that leads nowhere).
bool presente(const QString &f) {
    const QFileInfo info(f);
    // isSymLink is checked as well because exists follows links and reports false for a dangling
    // one, whose name would still be taken.
    return info.exists() || info.isSymLink();
}

// A regular file's bytes; nothing when it cannot be read.
std::optional<QByteArray> leggi_tutto(const QString &f) {
    QFile file(f);
    // Directories and other non-regular entries are refused before opening.
    if (!QFileInfo(f).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray dati = file.readAll();
    // A read error after open counts as unreadable, so a partial buffer is never returned.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return dati;
}

const QString kPermanenzaEsistente = QStringLiteral("Una permanenza con questo nome già esite.");

// Only the empty name is told apart; any other name that reaches here is reported as holding
// characters other than letters and digits.
Archivio::Esito nome_non_valido(const QString &nome, QString *errore) {
    if (nome.isEmpty()) {
        imposta(errore, QStringLiteral("Inserire il nome da dare alla Permanenza."));
        return Archivio::Esito::NomeVuoto;
    }
    imposta(errore, QStringLiteral("Il nome della permanenza può contenere solo lettere e cifre."));
    return Archivio::Esito::NomeNonValido;
}

}  // namespace

// True when both paths reach one file on disk, such as two spellings on a case-folding file
// system; any error, a missing path included, gives false.
bool stesso_file(const QString &a, const QString &b) {
    std::error_code ec;
    const bool uguali = std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                                    std::filesystem::path(b.toStdString()), ec);
    return !ec && uguali;
}

// EDQUOT is not defined on every platform, hence the guard; each of these codes is reported with
// the full-disk text.
bool spazio_esaurito(int codice) {
    return codice == ENOSPC || codice == EFBIG
#ifdef EDQUOT
           || codice == EDQUOT
#endif
        ;
}

QString Archivio::testo_spazio_esaurito() {
    return QStringLiteral("Spazio Insufficente. Impossibile portare a termine l'operazione.");
}

// The folder keeps a trailing slash, so percorso and percorso_partita can append names directly.
Archivio::Archivio(QString cartella) : cartella_(con_barra(std::move(cartella))) {}

// For cartella_ "p/" and nome "Prova" this gives "p/Prova.prm".
QString Archivio::percorso(const QString &nome) const { return cartella_ + nome + QStringLiteral(".prm"); }

bool Archivio::esiste(const QString &nome) const { return QFileInfo::exists(percorso(nome)); }

QStringList Archivio::nomi() const {
    QStringList r;
    for (const auto &v : elenca_permanenze(cartella_)) r << v.nome;
    return r;
}

// esente skips only the name-taken test; riscrivi_sotto passes it because it makes its own test
// with both the .prm and the .sml in view, and sovrascrivi skips it because the caller has already
// accepted replacing.
Archivio::Esito Archivio::controlla_destinazione(const QString &nome, bool esente, bool sovrascrivi,
                                                 QString *errore) const {
    if (!nome_valido(nome)) return nome_non_valido(nome, errore);
    // Refused before anything is written.
    if (!nome_entra(cartella_, nome, QStringLiteral(".prm"), errore)) return Esito::NomeNonValido;
    if (esente || sovrascrivi) return Esito::Fatto;
    const QString occupato = testo_nome_occupato(cartella_, nome, kPermanenzaEsistente);
    // An empty text from testo_nome_occupato means the name is free.
    if (occupato.isEmpty()) return Esito::Fatto;
    imposta(errore, occupato);
    return Esito::Esistente;
}

// The code from scrivi_permanenza picks SpazioEsaurito with the fixed full-disk text, or
// NonScritta with the writer's own reason.
Archivio::Esito Archivio::scrivi(const QString &percorso, const Permanenza &p, QString *errore) const {
    int codice = 0;
    QString motivo;
    if (scrivi_permanenza(percorso, p, &motivo, &codice)) return Esito::Fatto;
    if (spazio_esaurito(codice)) {
        imposta(errore, testo_spazio_esaurito());
        return Esito::SpazioEsaurito;
    }
    imposta(errore, motivo);
    return Esito::NonScritta;
}

// A failed write returns first and leaves the old saved game; after a successful one the game no
// longer matches the rows, so it goes.
Archivio::Esito Archivio::scrivi_al_posto(const QString &nome, const Permanenza &p, QString *errore) const {
    if (const Esito e = scrivi(percorso(nome), p, errore); e != Esito::Fatto) return e;
    return togli_partita(nome, errore);
}

Archivio::Esito Archivio::togli_partita(const QString &nome, QString *errore) const {
    const QString sml = percorso_partita(nome);
    // A missing saved game counts as done; presente makes a dangling link named NAME.sml get
    // removed too.
    if (!presente(sml) || QFile::remove(sml)) return Esito::Fatto;
    imposta(errore, QStringLiteral("La permanenza %1 è stata scritta, ma il file %1.sml della partita salvata "
                                   "non si può eliminare.")
                        .arg(nome));
    // This follows a successful write: the new permanence is in place and only the stale game
    // stayed.
    return Esito::NonEliminata;
}

Archivio::Esito Archivio::crea(const IntestazionePerm &intestazione, bool sovrascrivi, QString *errore) {
    // Creating is generation with zero boules and no extractor, so the file holds the header and
    // no rows.
    return genera(intestazione, 0, {}, sovrascrivi, errore);
}

Archivio::Esito Archivio::verifica_nuova(const IntestazionePerm &intestazione, int quante, bool sovrascrivi,
                                         QString *errore) const {
    // The limit is tested before the name, so an oversized request reports Limite even with an
    // empty name.
    if (quante > kMassimoBoule) {
        imposta(errore, QString(kTestoMassimoSpin));
        return Esito::Limite;
    }
    if (intestazione.nome.isEmpty()) return nome_non_valido({}, errore);
    // Below zero means the count was not given; zero is accepted and gives an empty permanence.
    if (quante < 0) {
        imposta(errore, QStringLiteral("Inserire il numero di boules da generare."));
        return Esito::NumeroMancante;
    }
    // The file takes the trimmed name while the header keeps intestazione.nome as given; a name of
    // only spaces passes the emptiness test above and ends as NomeVuoto here.
    return controlla_destinazione(intestazione.nome.trimmed(), false, sovrascrivi, errore);
}

Archivio::Esito Archivio::genera(const IntestazionePerm &intestazione, int quante,
                                 const std::function<int()> &estrai, bool sovrascrivi, QString *errore,
                                 const std::function<void(int)> &avanzamento) {
    if (const Esito e = verifica_nuova(intestazione, quante, sovrascrivi, errore); e != Esito::Fatto) return e;
    const QString nome = intestazione.nome.trimmed();
    Permanenza p;
    p.intestazione = intestazione;
    // Without estrai no rows are made whatever quante says; avanzamento is passed on to
    // genera_boule.
    if (estrai) p.righe = genera_boule(quante, estrai, avanzamento);
    return scrivi_al_posto(nome, p, errore);
}

// rinomina becomes riscrivi_sotto's sposta: true moves the source and its saved game to nuovo,
// false leaves a copy that carries no saved game.
Archivio::Esito Archivio::duplica(const QString &sorgente, const QString &nuovo, bool rinomina, bool sovrascrivi,
                                  QString *errore) {
    // An empty or path-like selection reads as nothing selected.
    if (!nome_di_file(sorgente)) {
        imposta(errore, QStringLiteral("Nessuna permanenza selezionata."));
        return Esito::NonLetta;
    }
    if (!nome_valido(nuovo)) return nome_non_valido(nuovo, errore);
    QString motivo;
    auto p = leggi_permanenza(percorso(sorgente), &motivo);
    if (!p) {
        imposta(errore, motivo);
        return Esito::NonLetta;
    }
    // Only the header's name changes; the rows go to nuovo unchanged.
    p->intestazione.nome = nuovo;
    return riscrivi_sotto(sorgente, *p, nuovo, rinomina, sovrascrivi, errore);
}

QString Archivio::percorso_partita(const QString &nome) const { return cartella_ + nome + QStringLiteral(".sml"); }

Archivio::Esito Archivio::riscrivi_sotto(const QString &sorgente, const Permanenza &p, const QString &nuovo,
                                         bool sposta, bool sovrascrivi, QString *errore) const {
    // The same name asks nothing (case counts, as the list shows the names).
    if (const Esito e = controlla_destinazione(nuovo, true, sovrascrivi, errore); e != Esito::Fatto) return e;
    // Known before writing: afterwards the two names may be one file.
    const bool stesso = stesso_file(percorso(sorgente), percorso(nuovo));
    // una_partita is true when both .sml names reach one file, such as renaming "prova" to "Prova"
    // on a case-folding disk with its game present.
    const QString partita = percorso_partita(sorgente);
    const QString partita_nuova = percorso_partita(nuovo);
    const bool una_partita = stesso_file(partita, partita_nuova);

    // The source's saved game, when it goes along: read whole before anything
    // is written, the names in it made the new one.
    std::optional<QByteArray> salvata;
    // Only a move to a different name carries the game; a copy or the identical name leaves
    // salvata empty.
    if (sposta && nuovo != sorgente && presente(partita)) {
        salvata = leggi_tutto(partita);
        if (!salvata) {
            imposta(errore, QStringLiteral("La partita salvata %1.sml non si può leggere: nessun file è stato "
                                           "cambiato.")
                                .arg(sorgente));
            return Esito::NonLetta;
        }
        *salvata = stato_rinominato(*salvata, sorgente, nuovo);
    }

    // What the name holds already: a permanence, a saved game, or a saved
    // game left without its permanence. Either goes only after a Yes.
    const bool prm_altrui = nuovo != sorgente && esiste(nuovo);
    // A .sml that is the source's own under both names blocks nothing.
    const bool sml_altrui = !una_partita && presente(partita_nuova);
    // Either collision stops the change unless sovrascrivi, with a text naming which of the two
    // files is in the way.
    if (!sovrascrivi && (prm_altrui || sml_altrui)) {
        imposta(errore, testo_nome_occupato(nuovo, prm_altrui, sml_altrui, kPermanenzaEsistente));
        return Esito::Esistente;
    }

    // When stesso holds, the target is the source, so returning from this branch also skips the
    // deletion of the source that sposta would otherwise do.
    if (stesso) {
        // One file rewritten in place: its saved game is where it was, and
        // names the game as the file is called now.
        if (const Esito e = scrivi(percorso(nuovo), p, errore); e != Esito::Fatto) return e;
        // The game is rewritten only when its two names are one file as well.
        if (!salvata || !una_partita) return Esito::Fatto;
        QString motivo;
        // On failure the permanence is already written, and the game keeps the content that names
        // sorgente.
        if (scrivi_atomico(partita_nuova, *salvata, &motivo)) return Esito::Fatto;
        imposta(errore, QStringLiteral("La permanenza %1 è stata scritta, ma la sua partita salvata non si può "
                                       "aggiornare (%2): continuandola mostrerà il nome %3.")
                            .arg(nuovo, motivo, sorgente));
        return Esito::NonScritta;
    }

    // The target's old content, to put back if the saved game cannot follow.
    std::optional<QByteArray> prima;
    // The old target is read only when a game must follow and another permanence is in the way;
    // without a game nothing is rolled back.
    if (salvata && prm_altrui) {
        prima = leggi_tutto(percorso(nuovo));
        if (!prima) {
            imposta(errore, QStringLiteral("Il file %1.prm non si può leggere: nessun file è stato cambiato.").arg(nuovo));
            return Esito::NonLetta;
        }
    }
    if (const Esito e = scrivi(percorso(nuovo), p, errore); e != Esito::Fatto) return e;

    Esito esito = Esito::Fatto;
    if (salvata) {
        QString motivo;
        int codice = 0;
        if (!scrivi_atomico(partita_nuova, *salvata, &motivo, &codice)) {
            // The permanence does not go without its game: the new file is
            // taken back, the source stays whole with its save.
            const bool ripristinata =
                prima ? scrivi_atomico(percorso(nuovo), *prima) : QFile::remove(percorso(nuovo));
            // The full-disk sentence leads the text when the code says so, and the same test picks
            // the Esito returned.
            QString testo = spazio_esaurito(codice) ? testo_spazio_esaurito() + u' ' : QString();
            testo += QStringLiteral("La partita salvata %1.sml non si può scrivere con il nome %2 (%3): la "
                                    "permanenza %1 e la sua partita sono rimaste come erano.")
                         .arg(sorgente, nuovo, motivo);
            // If the rollback fails too, the text adds what the target file now holds.
            if (!ripristinata)
                testo += prima ? QStringLiteral(" Il file %1.prm contiene però ora le boules di %2.").arg(nuovo, sorgente)
                               : QStringLiteral(" Il file %1.prm scritto nel frattempo non si può eliminare.").arg(nuovo);
            imposta(errore, testo);
            return spazio_esaurito(codice) ? Esito::SpazioEsaurito : Esito::NonScritta;
        }
    } else {
        // The name's saved game was played on the file just replaced.
        esito = togli_partita(nuovo, errore);
    }
    // A copy stops here with the source whole; esito may still carry NonEliminata from the stale
    // game at the target.
    if (!sposta) return esito;
    // The saved game first: a source that cannot go stays a permanence
    // without a save, never a save without its permanence.
    if (salvata && !QFile::remove(partita)) {
        imposta(errore, QStringLiteral("La permanenza %1 e la sua partita salvata sono state scritte, ma i file "
                                       "%2.prm e %2.sml non si possono eliminare.")
                            .arg(nuovo, sorgente));
        return Esito::NonEliminata;
    }
    // The source .prm goes last; if it stays, both names hold the same boules and the game is only
    // under nuovo.
    if (!QFile::remove(percorso(sorgente))) {
        imposta(errore, QStringLiteral("La permanenza %1 è stata scritta, ma il file %2.prm non si può eliminare.")
                            .arg(nuovo, sorgente));
        return Esito::NonEliminata;
    }
    return esito;
}

// Reads only the header, after the same bare-name check as the other entry points.
std::optional<IntestazionePerm> Archivio::intestazione(const QString &nome, QString *errore) const {
    if (!nome_di_file(nome)) {
        imposta(errore, QStringLiteral("Nessuna permanenza selezionata."));
        return std::nullopt;
    }
    return leggi_intestazione(percorso(nome), errore);
}

Archivio::Esito Archivio::modifica_intestazione(const QString &nome, const IntestazionePerm &nuova,
                                                bool sovrascrivi, QString *errore) {
    if (!nome_di_file(nome)) {
        imposta(errore, QStringLiteral("Nessuna permanenza selezionata."));
        return Esito::NonLetta;
    }
    // The header may bring a new name: the rewrite below always moves, so renaming in the header
    // renames the files and carries the game.
    if (!nome_valido(nuova.nome)) return nome_non_valido(nuova.nome, errore);
    QString motivo;
    auto p = leggi_permanenza(percorso(nome), &motivo);
    if (!p) {
        imposta(errore, motivo);
        return Esito::NonLetta;
    }
    p->intestazione = nuova;
    // With the name unchanged, nuovo equals the source, stesso holds and the file is rewritten in
    // place with its game untouched.
    return riscrivi_sotto(nome, *p, nuova.nome, true, sovrascrivi, errore);
}

Archivio::Esito Archivio::elimina(const QString &nome, QString *errore) {
    if (!nome_di_file(nome)) return Esito::Fatto;  // no selected permanence: nothing to remove
    const QString prm = percorso(nome);
    // The .prm goes first; if it cannot be removed the call returns and the .sml stays with it.
    if (QFileInfo::exists(prm) && !QFile::remove(prm)) {
        imposta(errore, QStringLiteral("Il file %1.prm non si può eliminare.").arg(nome));
        return Esito::NonEliminata;
    }
    const QString sml = cartella_ + nome + QStringLiteral(".sml");
    if (QFileInfo::exists(sml) && !QFile::remove(sml)) {
        imposta(errore, QStringLiteral("Il file %1.sml non si può eliminare.").arg(nome));
        return Esito::NonEliminata;
    }
    return Esito::Fatto;
}

Archivio::Esito Archivio::elimina_tutte(QString *errore) {
    const QDir dir(cartella_);
    QStringList rimasti;
    // Literal names from the listing, never a pattern the file system expands.
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // Suffixes match with case, so "A.PRM" stays; hidden and system entries are listed so that
        // they go too.
        if (!f.endsWith(QStringLiteral(".prm"), Qt::CaseSensitive) &&
            !f.endsWith(QStringLiteral(".sml"), Qt::CaseSensitive))
            continue;
        // A failure does not stop the loop: every removable file goes and the rest are named
        // together.
        if (!QFile::remove(dir.filePath(f))) rimasti << f;
    }
    if (rimasti.isEmpty()) return Esito::Fatto;
    imposta(errore, QStringLiteral("Questi file non si possono eliminare: %1.").arg(rimasti.join(", ")));
    return Esito::NonEliminata;
}

Archivio::Esito Archivio::copia(const QString &da, const QString &a, bool sovrascrivi, QString *errore) const {
    // da and a are full file paths here, not archive names.
    if (!sovrascrivi && QFileInfo::exists(a)) {
        imposta(errore, QStringLiteral("Esiste già un sistema con questo nome."));
        return Esito::Esistente;
    }
    // Onto itself: the file is already where it should go, and stays whole.
    if (stesso_file(da, a)) return Esito::Fatto;
    QFile f(da);
    if (!QFileInfo(da).isFile() || !f.open(QIODevice::ReadOnly)) {
        imposta(errore, QStringLiteral("Il file %1 non si può leggere.").arg(QFileInfo(da).fileName()));
        return Esito::NonLetta;
    }
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        imposta(errore, QStringLiteral("Il file %1 non si può leggere.").arg(QFileInfo(da).fileName()));
        return Esito::NonLetta;
    }
    f.close();
    int codice = 0;
    QString motivo;
    // The code from scrivi_atomico picks the full-disk text or a message with the target path and
    // reason.
    if (scrivi_atomico(a, dati, &motivo, &codice)) return Esito::Fatto;
    if (spazio_esaurito(codice)) {
        imposta(errore, testo_spazio_esaurito());
        return Esito::SpazioEsaurito;
    }
    imposta(errore, QStringLiteral("Impossibile scrivere il file %1 (%2).").arg(QDir::toNativeSeparators(a), motivo));
    return Esito::NonScritta;
}

Archivio::Esito Archivio::esporta(const QString &nome, const QString &destinazione, bool sovrascrivi,
                                  QString *errore) {
    // An empty or path-like name reports Fatto with nothing copied.
    if (!nome_di_file(nome)) return Esito::Fatto;
    // The length is checked against the destination folder, whose file system may take shorter
    // names than the archive's.
    if (!nome_entra(destinazione, nome, QStringLiteral(".prm"), errore)) return Esito::NomeNonValido;
    // Destination "/media/usb" and nome "Prova" give "/media/usb/Prova.prm".
    return copia(percorso(nome), con_barra(destinazione) + nome + QStringLiteral(".prm"), sovrascrivi, errore);
}

Archivio::Esito Archivio::importa(const QString &origine, const QString &nome, bool sovrascrivi, QString *errore) {
    if (!nome_di_file(nome)) return Esito::Fatto;
    // A name another disk takes may be too long for the archive's.
    if (!nome_entra(cartella_, nome, QStringLiteral(".prm"), errore)) return Esito::NomeNonValido;
    const QString da = con_barra(origine) + nome + QStringLiteral(".prm");
    // A file imported onto itself loses nothing: its saved game stays.
    const bool stesso = stesso_file(da, percorso(nome));
    if (!sovrascrivi) {
        const QString premessa = QStringLiteral("Una permanenza con lo stesso nome è già presente in archivio.");
        // When the source is the archive's own file, only the .prm is named as taken, since its
        // .sml is not in the way.
        const QString occupato = stesso ? testo_nome_occupato(nome, true, false, premessa)
                                        : testo_nome_occupato(cartella_, nome, premessa);
        if (!occupato.isEmpty()) {
            imposta(errore, occupato);
            return Esito::Esistente;
        }
    }
    // Only a permanence the program can open enters the archive.
    QString motivo;
    // The source is parsed whole before copying, so an unreadable file leaves the archive as it
    // was.
    if (!leggi_permanenza(da, &motivo)) {
        imposta(errore, motivo);
        return Esito::NonLetta;
    }
    // Importing onto itself ends after the read check, keeping the saved game.
    if (stesso) return Esito::Fatto;
    if (const Esito e = copia(da, percorso(nome), true, errore); e != Esito::Fatto) return e;
    // A replaced permanence loses its saved game, which was played on the old rows.
    return togli_partita(nome, errore);
}

std::optional<int> Archivio::conta_boule(const QString &nome, QString *errore) const {
    if (!nome_di_file(nome)) return std::nullopt;
    auto p = leggi_permanenza(percorso(nome), errore);
    if (!p) return std::nullopt;
    // The count is the last row's progressivo, not the number of rows: rows numbered 1 to 37 give
    // 37; no rows give 0.
    return p->righe.empty() ? 0 : p->righe.back().progressivo;
}

Archivio::Esito Archivio::accorpa(const QStringList &sorgenti, const QString &nome, const QString &data,
                                  bool sovrascrivi, QString *errore, const std::function<void(int)> &avanzamento) {
    if (sorgenti.isEmpty()) {
        imposta(errore, QStringLiteral("Nessuna permanenza da accorpare."));
        return Esito::NessunaSorgente;
    }
    if (!nome_valido(nome)) return nome_non_valido(nome, errore);
    // Every source whole first: the target may carry a source's name.
    Permanenza nuova;
    // The merged header takes the given name and date, with fixed text in the other two fields.
    nuova.intestazione = {nome, QStringLiteral("Accorpato"), QStringLiteral("0"), data};
    int lette = 0;
    for (const QString &s : sorgenti) {
        QString motivo;
        // A source that is not a bare name is handled as unreadable; motivo stays empty, so the
        // generic message is used.
        auto p = nome_di_file(s) ? leggi_permanenza(percorso(s), &motivo) : std::nullopt;
        if (!p) {
            imposta(errore, motivo.isEmpty() ? QStringLiteral("La permanenza %1 non si può leggere.").arg(s) : motivo);
            return Esito::NonLetta;
        }
        // The limit is checked before each source is appended, so a merge that would pass
        // kMassimoBoule writes nothing.
        if (nuova.righe.size() + p->righe.size() > std::size_t(kMassimoBoule)) {
            imposta(errore, QString(kTestoMassimoSpin));
            return Esito::Limite;
        }
        // Rows are numbered again from 1 across the sources, each keeping its number: sources of 3
        // and 2 rows give 1 to 5.
        for (const RigaBoule &r : p->righe) nuova.righe.push_back({int(nuova.righe.size()) + 1, r.numero});
        // avanzamento receives the count of sources merged so far, after each one.
        if (avanzamento) avanzamento(++lette);
    }
    // A target named as one of the sources needs sovrascrivi; the write then also drops that
    // source's saved game.
    if (const Esito e = controlla_destinazione(nome, false, sovrascrivi, errore); e != Esito::Fatto) return e;
    return scrivi_al_posto(nome, nuova, errore);
}

}  // namespace dq
