// The archive's operations on files: new and generated permanences, duplicate
// and rename, header editing, deleting, export and import, merging. Every
// refusal and failure leaves the files as they were.
#include "archivio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"
#include "file_testo.h"
#include "limite_file.h"
#include "partita_tavolo.h"
#include "permanenza_prova.h"
#include "stato_partita.h"

using namespace dq;
using E = Archivio::Esito;

// Registers Esito as a metatype so data columns such as the one in
// verificaNuova_ordineDeiControlli_data can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(dq::Archivio::Esito)

namespace {

// Builds the exact bytes expected for a permanence with header h and spins numeri, so each test
// can compare a file byte for byte with what that content should look like.
QByteArray testo(const IntestazionePerm &h, const QList<int> &numeri) {
    return testo_permanenza(prova::permanenza_numerata(numeri, h));
}

}  // namespace

// Each test gets a new temporary folder and builds its Archivio on that folder's "permanenze"
// subfolder. The helpers below read, write and list files there by bare name, and the tests
// compare that listing with exact lists.
class TestArchivio : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The trailing slash lets file() append a bare name directly, and Archivio is given the same
    // string.
    QString cartella() const { return dir->path() + "/permanenze/"; }
    QString file(const QString &nome) const { return cartella() + nome; }
    // Tests that expect a file to be gone compare its content with "<mancante>", as
    // duplicaERinomina does for a renamed source.
    QByteArray leggi(const QString &nome) const { return prova::leggi_file(file(nome)); }
    void scrivi(const QString &nome, const QByteArray &dati) const { prova::scrivi_file(file(nome), dati); }
    // Hidden entries are listed too, so a leftover dot file from a failed write would break the
    // comparison. Sorting by name keeps the comparisons with literal lists in a fixed order.
    QStringList contenuto() const { return QDir(cartella()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private slots:
    // Qt Test calls init before every test. Replacing dir drops the previous QTemporaryDir, which
    // deletes the old folder, so no test sees another test's files.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QDir(dir->path()).mkpath("permanenze");
    }

    // A header-only permanence is four quoted fields ending in CRLF. Without the overwrite flag an
    // existing name gives Esistente and the bytes stay as they were. With the flag set, the file
    // is rewritten with the new casino field.
    void crea_soloIntestazione_nomeSenzaBlank() {
        Archivio a(cartella());
        QCOMPARE(a.crea({"abc", "", "", ""}, false), E::Fatto);
        QCOMPARE(leggi("abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
        QCOMPARE(a.crea({"abc", "X", "", ""}, false), E::Esistente);
        QCOMPARE(leggi("abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
        QCOMPARE(a.crea({"abc", "X", "", ""}, true), E::Fatto);
        QCOMPARE(leggi("abc.prm"), QByteArray("\"abc\",\"X\",\"\",\"\"\r\n"));
    }

    // The checks come in the order the entry panel gives its messages.
    void verificaNuova_ordineDeiControlli_data() {
        // Each row holds a name, a spin count (-1 meaning no count was entered), the expected
        // outcome and the exact message. The first row has an empty name and 20001 spins but
        // expects Limite, so the count is checked before the name. 20000 is the largest count
        // accepted.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("quante");
        QTest::addColumn<Archivio::Esito>("esito");
        QTest::addColumn<QString>("errore");
        QTest::newRow("oltre il limite prima del nome") << "" << 20001 << E::Limite << "Massimo 20000 Spin!";
        QTest::newRow("20000") << "ok" << 20000 << E::Fatto << "";
        QTest::newRow("nome vuoto") << "" << 10 << E::NomeVuoto << "Inserire il nome da dare alla Permanenza.";
        QTest::newRow("numero mancante") << "g" << -1 << E::NumeroMancante
                                         << "Inserire il numero di boules da generare.";
        QTest::newRow("percorso") << "../x" << 3 << E::NomeNonValido
                                  << QString::fromUtf8("Il nome della permanenza può contenere solo lettere e cifre.");
        QTest::newRow("esistente") << "c" << 3 << E::Esistente << QString::fromUtf8("Una permanenza con questo nome già esite.");
    }
    // verifica_nuova and genera must give the same outcome for the same input. After a refusal
    // only the untouched c.prm remains, and the folder above the archive holds no files, so a
    // "../x" name wrote nothing outside it.
    void verificaNuova_ordineDeiControlli() {
        QFETCH(QString, nome);
        QFETCH(int, quante);
        QFETCH(Archivio::Esito, esito);
        QFETCH(QString, errore);
        scrivi("c.prm", testo({"c", "", "", ""}, {1}));
        Archivio a(cartella());
        QString e;
        QCOMPARE(a.verifica_nuova({nome, "", "", ""}, quante, false, &e), esito);
        QCOMPARE(e, errore);
        int estratti = 0;
        // Each call to the source returns the next counter value mod 37 (1, 2, 3, ...), so the
        // spins written differ from call to call.
        QCOMPARE(a.genera({nome, "", "", ""}, quante, [&] { return ++estratti % 37; }, false), esito);
        // On success the listing has exactly two files, c.prm and the new name's .prm, in sorted
        // order.
        QCOMPARE(contenuto(), esito == E::Fatto ? QStringList({"c.prm", nome + ".prm"}) : QStringList({"c.prm"}));
        QCOMPARE(leggi("c.prm"), testo({"c", "", "", ""}, {1}));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void genera_numeriDallaSorgente() {
        Archivio a(cartella());
        QList<int> visti;
        int i = 0;
        // The source yields (i*17)%37 for i = 0, 1, 2, giving 0, 17 and 34. The progress callback
        // is called once per spin with a count that starts at 1.
        QCOMPARE(a.genera({"g", "Sanremo", "3", "07/03/15"}, 3, [&] { return (i++ * 17) % 37; }, false, nullptr,
                          [&](int n) { visti << n; }),
                 E::Fatto);
        QCOMPARE(leggi("g.prm"), testo({"g", "Sanremo", "3", "07/03/15"}, {0, 17, 34}));
        // Three spins give progress calls 1, 2 and 3.
        QCOMPARE(visti, QList<int>({1, 2, 3}));
    }

    // Duplicate keeps the source; rename removes it and takes its saved game along.
    void duplicaERinomina_data() {
        QTest::addColumn<bool>("rinomina");
        QTest::newRow("Duplica") << false;
        QTest::newRow("Rinomina") << true;
    }
    // The same source and save are used for both modes. The copy takes the new name B in its
    // header and keeps casino, table, date and spins.
    void duplicaERinomina() {
        QFETCH(bool, rinomina);
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17, 0});
        scrivi("A.prm", a);
        scrivi("A.sml", "partita");
        Archivio arc(cartella());
        // The copy is made without the overwrite flag, because B does not exist yet.
        QCOMPARE(arc.duplica("A", "B", rinomina, false), E::Fatto);
        QCOMPARE(leggi("B.prm"), testo({"B", "X", "3", "01/02/15"}, {17, 0}));
        QCOMPARE(leggi("A.prm"), rinomina ? QByteArray("<mancante>") : a);
        // A save that does not read as one travels as it is.
        QCOMPARE(contenuto(), rinomina ? QStringList({"B.prm", "B.sml"}) : QStringList({"A.prm", "A.sml", "B.prm"}));
        QCOMPARE(leggi(rinomina ? "B.sml" : "A.sml"), QByteArray("partita"));
    }

    // A to A asks nothing and leaves A whole, whichever the mode.
    void rinominaSuSeStessa_restaIntera() {
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17, 0});
        scrivi("A.prm", a);
        Archivio arc(cartella());
        // Copying or renaming A onto A returns Fatto even with the overwrite flag off, and leaves
        // A byte-identical. No second file or save appears.
        QCOMPARE(arc.duplica("A", "A", true, false), E::Fatto);
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(arc.duplica("A", "A", false, false), E::Fatto);
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(contenuto(), QStringList({"A.prm"}));
    }

    void duplicaSuEsistente_chiedePrima() {
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17, 0});
        const QByteArray c = testo({"C", "", "", ""}, {5});
        scrivi("A.prm", a);
        scrivi("C.prm", c);
        Archivio arc(cartella());
        // The target C exists, so without the overwrite flag the call is refused as Esistente and
        // both files keep their bytes, even in rename mode.
        QCOMPARE(arc.duplica("A", "C", true, false), E::Esistente);
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(leggi("C.prm"), c);
        // With the overwrite flag, the copy replaces C with A's spins under the name C, and A
        // stays because this is copy mode.
        QCOMPARE(arc.duplica("A", "C", false, true), E::Fatto);
        QCOMPARE(leggi("C.prm"), testo({"C", "X", "3", "01/02/15"}, {17, 0}));
        QCOMPARE(leggi("A.prm"), a);
    }

    // A rename whose write fails keeps the source, and nothing half-written is left.
    void rinominaConScritturaFallita_sorgenteResta_data() {
        QTest::addColumn<bool>("limite");
        QTest::newRow("cartella al posto del file") << false;
        QTest::newRow("disco pieno") << true;
    }
    void rinominaConScritturaFallita_sorgenteResta() {
        QFETCH(bool, limite);
        QList<int> numeri;
        // 300 spins make the source far larger than the 100-byte cap used in the disk-full row.
        for (int i = 0; i < 300; ++i) numeri << i % 37;
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, numeri);
        scrivi("A.prm", a);
        Archivio arc(cartella());
        QString errore;
        if (limite) {
#ifdef Q_OS_LINUX
            // The cap is held only for this scope. The rename must report SpazioEsaurito, with the
            // archive's own out-of-space text as the message.
            prova::LimiteFile cap(100);
            QVERIFY(cap.attivo());
            QCOMPARE(arc.duplica("A", "B", true, false, &errore), E::SpazioEsaurito);
            QCOMPARE(errore, Archivio::testo_spazio_esaurito());
#else
            QSKIP("size limit only on Linux");
#endif
        } else {
            // A directory named B.prm takes the target's place. With the overwrite flag on, the
            // call gets as far as the write, which fails as NonScritta, and the message names
            // B.prm.
            QVERIFY(QDir(cartella()).mkdir("B.prm"));
            QCOMPARE(arc.duplica("A", "B", true, true, &errore), E::NonScritta);
            QVERIFY2(errore.contains("B.prm"), qPrintable(errore));
        }
        // After either failure A.prm is byte-identical and is the only file, so no partial B.prm
        // or temporary file is left.
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(contenuto(), QStringList({"A.prm"}));
    }

    void duplicaSorgenteRovinata_nienteScritto() {
        // The archive refuses the third line of this file when reading it, and the message must
        // name the file and "riga 3".
        scrivi("R.prm", "\"R\",\"\",\"\",\"\"\r\n1,4\r\n2,40\r\n");
        Archivio arc(cartella());
        QString errore;
        QCOMPARE(arc.duplica("R", "B", true, false, &errore), E::NonLetta);
        QVERIFY2(errore.contains("R.prm") && errore.contains("riga 3"), qPrintable(errore));
        QCOMPARE(contenuto(), QStringList({"R.prm"}));
        // An empty target name is refused as NomeVuoto before the source is considered.
        QCOMPARE(arc.duplica("R", "", true, false, &errore), E::NomeVuoto);
    }

    // Header editing: only a real change of name moves the file; a name that is
    // a path is refused and nothing is written anywhere.
    void modificaIntestazione() {
        const QByteArray a = testo({"A", "X", "3", "01/02/15"}, {17, 0});
        scrivi("A.prm", a);
        scrivi("A.sml", "partita");
        Archivio arc(cartella());
        // A header identical to the current one returns Fatto and leaves the bytes untouched.
        QCOMPARE(arc.modifica_intestazione("A", {"A", "X", "3", "01/02/15"}, false), E::Fatto);
        QCOMPARE(leggi("A.prm"), a);
        // Changing only the casino rewrites A.prm in place with the same spins.
        QCOMPARE(arc.modifica_intestazione("A", {"A", "Sanremo", "3", "01/02/15"}, false), E::Fatto);
        QCOMPARE(leggi("A.prm"), testo({"A", "Sanremo", "3", "01/02/15"}, {17, 0}));
        // Changing the name moves the file to B.prm and takes A.sml along as B.sml; no A files
        // remain.
        QCOMPARE(arc.modifica_intestazione("A", {"B", "Sanremo", "4", "15/08/15"}, false), E::Fatto);
        QCOMPARE(leggi("B.prm"), testo({"B", "Sanremo", "4", "15/08/15"}, {17, 0}));
        QCOMPARE(contenuto(), QStringList({"B.prm", "B.sml"}));
        QString errore;
        // A name that is a path is refused as NomeNonValido. A casino containing double quotes is
        // refused as NonScritta, even with the overwrite flag on.
        QCOMPARE(arc.modifica_intestazione("B", {"../x", "", "", ""}, true, &errore), E::NomeNonValido);
        QCOMPARE(arc.modifica_intestazione("B", {"B", "con \"virgolette\"", "", ""}, true, &errore), E::NonScritta);
        QCOMPARE(contenuto(), QStringList({"B.prm", "B.sml"}));
        // Neither refusal left a file in the folder above the archive.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
        // A file whose header names another permanence keeps its own file name.
        const QByteArray imp = testo({"../x", "Y", "1", ""}, {5});
        scrivi("imp.prm", imp);
        const auto h = arc.intestazione("imp");
        QVERIFY(h);
        QCOMPARE(h->nome, QString("../x"));
        // Editing by file name "imp" rewrites imp.prm in place with the header name "imp". The
        // "../x" stored in the old header does not decide where the file is written.
        QCOMPARE(arc.modifica_intestazione("imp", {"imp", h->casino, h->tavolo, h->data}, false), E::Fatto);
        QCOMPARE(leggi("imp.prm"), testo({"imp", "Y", "1", ""}, {5}));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void modificaSuEsistente_chiedePrima() {
        scrivi("A.prm", testo({"A", "X", "3", ""}, {1}));
        const QByteArray c = testo({"C", "", "", ""}, {2});
        scrivi("C.prm", c);
        Archivio arc(cartella());
        // Renaming through the header onto an existing C is first refused as Esistente, leaving C
        // as it was.
        QCOMPARE(arc.modifica_intestazione("A", {"C", "X", "3", ""}, false), E::Esistente);
        QCOMPARE(leggi("C.prm"), c);
        // With the overwrite flag, C takes A's spins and the new header, and A.prm goes, leaving
        // C.prm alone.
        QCOMPARE(arc.modifica_intestazione("A", {"C", "X", "3", ""}, true), E::Fatto);
        QCOMPARE(leggi("C.prm"), testo({"C", "X", "3", ""}, {1}));
        QCOMPARE(contenuto(), QStringList({"C.prm"}));
    }

    // A permanence written under a name where a game was saved: the saved
    // game goes once the new file is whole (it was played on other spins); a
    // copy's source keeps its own save, and a rewrite of a file onto itself
    // keeps it. (A rename takes its save along: see partitaSegueLaPermanenza.)
    void sostituita_laPartitaDelNomeVa_data() {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QString>("bersaglio");
        // tolta is true when the target's .sml must be gone after the operation.
        QTest::addColumn<bool>("tolta");
        QTest::newRow("duplica sopra") << "duplica" << "C" << true;
        QTest::newRow("duplica su una partita rimasta") << "duplica" << "D" << true;
        QTest::newRow("duplica su se stessa") << "duplica" << "A" << false;
        QTest::newRow("intestazione, stesso nome") << "intestazione" << "A" << false;
        QTest::newRow("importa sopra") << "importa" << "C" << true;
        QTest::newRow("accorpa sopra") << "accorpa" << "C" << true;
        QTest::newRow("genera sopra") << "genera" << "C" << true;
    }
    void sostituita_laPartitaDelNomeVa() {
        QFETCH(QString, operazione);
        QFETCH(QString, bersaglio);
        QFETCH(bool, tolta);
        scrivi("A.prm", testo({"A", "Sanremo", "3", "01/02/14"}, {1, 2, 3, 4, 5, 6}));
        scrivi("A.sml", "salvata A");
        scrivi("C.prm", testo({"C", "Simulazione", "1", "07/03/15"}, {7, 8, 9}));
        scrivi("C.sml", "salvata C");
        scrivi("D.sml", "salvata D");  // its permanence is gone
        // The outside folder holds a different C.prm for the import row to bring in.
        QDir(dir->path()).mkpath("fuori");
        prova::scrivi_file(dir->path() + "/fuori/C.prm", testo({"C", "Roma", "2", "01/01/15"}, {1, 2}));
        Archivio a(cartella());
        QString errore;
        // Starting from NonLetta means an operation string that matches no branch fails the check
        // that follows.
        E esito = E::NonLetta;
        if (operazione == "duplica" || operazione == "rinomina")
            esito = a.duplica("A", bersaglio, operazione == "rinomina", true, &errore);
        else if (operazione == "intestazione")
            esito = a.modifica_intestazione("A", {bersaglio, "Campione", "5", "01/02/14"}, true, &errore);
        else if (operazione == "importa")
            esito = a.importa(dir->path() + "/fuori", "C", true, &errore);
        else if (operazione == "accorpa")
            esito = a.accorpa({"A"}, "C", "07/03/15", true, &errore);
        else if (operazione == "genera")
            esito = a.genera({"C", "", "", ""}, 4, [] { return 5; }, true, &errore);
        // Every row answers Yes through the overwrite flag, so each must succeed.
        QCOMPARE(esito, E::Fatto);
        QVERIFY(QFile::exists(file(bersaglio + ".prm")));
        // The target's save must be gone exactly when the row says tolta. A's own save survives
        // "su se stessa" and the same-name header edit.
        QCOMPARE(QFile::exists(file(bersaglio + ".sml")), !tolta);
        // Nothing else is carried along or removed.
        if (bersaglio != "A") QCOMPARE(leggi("A.sml"), QByteArray("salvata A"));
        if (bersaglio != "C") QCOMPARE(leggi("C.sml"), QByteArray("salvata C"));
        if (bersaglio != "D") QCOMPARE(leggi("D.sml"), QByteArray("salvata D"));
    }

    // Every operation that writes a new permanence under a typed name, over
    // what the name holds: nothing, a permanence, one with its saved game, a
    // saved game left without its permanence. Anything there is asked about
    // first, the question saying that the save goes; a No changes no file, a
    // Yes replaces the permanence and removes the save.
    void nomeOccupato_laPartitaVaSoloDopoIlSi_data() {
        // Five operations times four states times Yes/No gives forty rows. The expected question
        // is empty for a free name. Otherwise it is the operation's premise, then the save clause
        // when a save exists, then the operation's own suffix. When only a save is left, the
        // orphan text replaces the premise.
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("domanda");
        // The %1-free text names X.sml because every row in this test targets the name X.
        const QString partita = " Anche la sua partita salvata (X.sml) andrà persa.";
        const QString orfana =
            "Esiste già una partita salvata con questo nome (X.sml), rimasta senza la sua permanenza: andrà persa.";
        const struct {
            const char *operazione;
            QString premessa, domanda;
        } operazioni[] = {
            {"crea", "Una permanenza con questo nome già esite.", ""},
            {"genera", "Una permanenza con questo nome già esite.", ""},
            {"accorpa", "Una permanenza con questo nome già esite.", ""},
            {"importa", "Una permanenza con lo stesso nome è già presente in archivio.", ""},
            {"tavolo", "Una permanenza con questo nome già esiste.", " Sovascrivere?"},
        };
        for (const auto &o : operazioni) {
            const struct {
                const char *stato;
                QString domanda;
            } stati[] = {
                {"libero", ""},
                {"permanenza", o.premessa + o.domanda},
                {"permanenza e partita", o.premessa + partita + o.domanda},
                {"partita rimasta sola", orfana + o.domanda},
            };
            for (const auto &st : stati)
                for (const bool si : {true, false})
                    QTest::addRow("%s, %s, %s", o.operazione, st.stato, si ? "Sì" : "No")
                        << o.operazione << st.stato << si << st.domanda;
        }
    }
    void nomeOccupato_laPartitaVaSoloDopoIlSi() {
        QFETCH(QString, operazione);
        QFETCH(QString, stato);
        QFETCH(bool, si);
        QFETCH(QString, domanda);
        // A.prm is the source for accorpa and must survive every row.
        scrivi("A.prm", testo({"A", "Sanremo", "3", "01/02/14"}, {1, 2, 3}));
        const QByteArray vecchia = testo({"X", "Roma", "2", "01/01/15"}, {7, 8});
        if (stato.startsWith("permanenza")) scrivi("X.prm", vecchia);
        if (stato.contains("partita")) scrivi("X.sml", "salvata X");
        QDir(dir->path()).mkpath("fuori");
        // The outside folder's X.prm is what importa brings in. Its content differs from vecchia,
        // so a replaced X.prm can be told apart.
        prova::scrivi_file(dir->path() + "/fuori/X.prm", testo({"X", "Venezia", "4", "02/02/15"}, {9}));
        // Listing and X.prm bytes are taken before any call, so a No can be checked against them.
        const QStringList prima = contenuto();
        const QByteArray prm_prima = stato.startsWith("permanenza") ? leggi("X.prm") : QByteArray();

        Archivio a(cartella());
        // The table is built on the same folder, so it sees the same X.prm and X.sml as the
        // archive.
        PartitaTavolo tavolo(cartella());
        // esegui runs the row's operation with the given overwrite flag and reduces the result to
        // an Esito. For the table, Fatto stands for a started game, and NonScritta for a game that
        // did not proceed.
        auto esegui = [&](bool sovrascrivi, QString *errore) {
            if (operazione == "crea") return a.crea({"X", "", "", ""}, sovrascrivi, errore);
            if (operazione == "genera") return a.genera({"X", "", "", ""}, 3, [] { return 5; }, sovrascrivi, errore);
            if (operazione == "accorpa") return a.accorpa({"A"}, "X", "07/03/15", sovrascrivi, errore);
            if (operazione == "importa") return a.importa(dir->path() + "/fuori", "X", sovrascrivi, errore);
            // The table asks before it starts; without a Yes it starts no
            // game that would write over a save.
            *errore = PartitaTavolo::domanda_nuova(cartella(), "X");
            // On the No pass with a question pending, the plain inizia is tried. If it refuses,
            // the result is Esistente; if it started a game anyway, Fatto makes the test fail.
            if (!sovrascrivi && !errore->isEmpty()) {
                QString rifiuto;
                if (tavolo.inizia("X", PartitaTavolo::Modo::NuovaCasuale, QDate(2015, 3, 7), &rifiuto))
                    return E::Fatto;
                return E::Esistente;
            }
            // Otherwise inizia_con_domande runs with a decider that gives every Decisione the
            // value of sovrascrivi. Procede maps to Fatto and any other result to NonScritta.
            return tavolo.inizia_con_domande("X", PartitaTavolo::Modo::NuovaCasuale, QDate(2015, 3, 7),
                                             [=](const Decisione &) { return sovrascrivi; }, {}, errore) ==
                           EsitoDomande::Procede
                       ? E::Fatto
                       : E::NonScritta;
        };

        QString errore;
        // The first call never overwrites, so it must either succeed on a free name or stop at the
        // question.
        const E esito = esegui(false, &errore);
        if (domanda.isEmpty()) {
            QCOMPARE(esito, E::Fatto);
        } else {
            // With a question expected: Esistente, the exact text, an unchanged listing, and only
            // on a Yes a second call with overwrite that must succeed.
            QCOMPARE(esito, E::Esistente);
            QCOMPARE(errore, domanda);
            QCOMPARE(contenuto(), prima);
            if (si) QCOMPARE(esegui(true, &errore), E::Fatto);
        }
        // After a No, every file keeps its bytes, including the old permanence and the save. In
        // every other case X.prm holds new content and no X.sml remains, even where none existed
        // before.
        if (!domanda.isEmpty() && !si) {
            QCOMPARE(contenuto(), prima);
            if (!prm_prima.isEmpty()) QCOMPARE(leggi("X.prm"), prm_prima);
            if (stato.contains("partita")) QCOMPARE(leggi("X.sml"), QByteArray("salvata X"));
        } else {
            QVERIFY(QFile::exists(file("X.prm")));
            QVERIFY(leggi("X.prm") != vecchia);
            QVERIFY(!QFile::exists(file("X.sml")));
        }
        QVERIFY(QFile::exists(file("A.prm")));
    }

    // Where each saved game ends up when a permanence is copied, renamed or
    // given a new name in its header. The archive: G7 a random game and R a
    // replay, each with its save; x with its save (for a change of case
    // only); E without one; C a permanence with its save; D a save left
    // without its permanence; Z a save that does not read as one. A target
    // that holds a permanence or a save is asked about first, and nothing
    // changes until the Yes.
    void partitaSegueLaPermanenza_data() {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        // An empty domanda means the first call must succeed without a question.
        QTest::addColumn<QString>("domanda");  // the archive's text before the Yes; empty: none
        QTest::addColumn<QString>("partita");  // whose save the target has afterwards; empty: none
        const QString con_partita = QStringLiteral("Una permanenza con questo nome già esite. Anche la sua partita "
                                                   "salvata (%1.sml) andrà persa.");
        const QString rimasta = QStringLiteral("Esiste già una partita salvata con questo nome (%1.sml), rimasta "
                                               "senza la sua permanenza: andrà persa.");
        const QString esistente = QStringLiteral("Una permanenza con questo nome già esite.");
        // The same ten cases run for a rename through duplica and for a name change through the
        // header editor; in both, the target ends with the source's save.
        for (const char *op : {"rinomina", "intestazione"}) {
            const QString o = op;
            QTest::addRow("%s casuale", op) << o << "G7" << "G8" << "" << "G7";
            QTest::addRow("%s replay", op) << o << "R" << "S" << "" << "R";
            // x to X changes only the case of the name, with x's save expected to follow.
            QTest::addRow("%s solo maiuscole", op) << o << "x" << "X" << "" << "x";
            QTest::addRow("%s senza partita", op) << o << "E" << "F" << "" << "";
            QTest::addRow("%s partita illeggibile", op) << o << "Z" << "Z2" << "" << "Z";
            QTest::addRow("%s su permanenza con partita", op) << o << "G7" << "C" << con_partita.arg("C") << "G7";
            QTest::addRow("%s su permanenza senza partita", op) << o << "G7" << "E" << esistente << "G7";
            QTest::addRow("%s su partita rimasta", op) << o << "G7" << "D" << rimasta.arg("D") << "G7";
            QTest::addRow("%s senza partita su partita rimasta", op) << o << "E" << "D" << rimasta.arg("D") << "";
            // A permanence renamed onto itself asks nothing and keeps its own save.
            QTest::addRow("%s su se stessa", op) << o << "G7" << "G7" << "" << "G7";
        }
        // In copy mode the target never gets a save, and a save already under the target's name is
        // gone after the Yes.
        QTest::newRow("duplica") << "duplica" << "G7" << "G8" << "" << "";
        QTest::newRow("duplica solo maiuscole") << "duplica" << "x" << "X" << "" << "";
        QTest::newRow("duplica su permanenza con partita") << "duplica" << "G7" << "C" << con_partita.arg("C") << "";
        QTest::newRow("duplica su partita rimasta") << "duplica" << "G7" << "D" << rimasta.arg("D") << "";
    }
    void partitaSegueLaPermanenza() {
        QFETCH(QString, operazione);
        QFETCH(QString, da);
        QFETCH(QString, a);
        QFETCH(QString, domanda);
        QFETCH(QString, partita);
        // For a replay the state's permanenza field holds the name; for a random game it stays
        // empty. A moved replay save must therefore name its new permanence in two fields.
        auto salvata = [](const QString &nome, bool replay) {
            StatoPartita st;
            st.cassa = 140;
            st.fiche = 25;
            st.numero_boules = 3;
            st.permanenza = replay ? nome : QString();
            st.testo_cassa = "140";
            st.testo_credito = QStringLiteral("Credito Iniziale   € 100 ");
            st.vincita_max = 360;
            st.nome = nome;
            return st;
        };
        const QHash<QString, IntestazionePerm> intestazioni = {
            {"G7", {"G7", "Simulazione", "1", "07/03/15"}}, {"R", {"R", "Sanremo", "3", "01/02/15"}},
            {"x", {"x", "Simulazione", "1", "07/03/15"}},   {"E", {"E", "Venezia", "2", "01/02/15"}},
            {"C", {"C", "Simulazione", "1", "08/03/15"}},   {"Z", {"Z", "Simulazione", "1", "09/03/15"}}};
        // testo_stato's result is dereferenced to get the save's bytes. Z's save is plain text
        // that does not read as a save, and D has a save but no permanence.
        const QHash<QString, QByteArray> partite = {{"G7", *testo_stato(salvata("G7", false))},
                                                    {"R", *testo_stato(salvata("R", true))},
                                                    {"x", *testo_stato(salvata("x", false))},
                                                    {"C", *testo_stato(salvata("C", false))},
                                                    {"D", *testo_stato(salvata("D", true))},
                                                    {"Z", "rovinata"}};
        for (auto it = intestazioni.begin(); it != intestazioni.end(); ++it)
            scrivi(it.key() + ".prm", testo(it.value(), {int(it.key().size()), 17, 0}));
        for (auto it = partite.begin(); it != partite.end(); ++it) scrivi(it.key() + ".sml", it.value());
        QHash<QString, QByteArray> prima;
        // A snapshot of every file's bytes, used to prove that a No and the untouched files change
        // nothing.
        for (const QString &f : contenuto()) prima[f] = leggi(f);

        Archivio arc(cartella());
        const IntestazionePerm h = intestazioni[da];
        // fai either edits the source's header, keeping its casino, table and date and giving it
        // the new name, or calls duplica in rename or copy mode.
        auto fai = [&](bool sovrascrivi, QString *errore) {
            if (operazione == "intestazione")
                return arc.modifica_intestazione(da, {a, h.casino, h.tavolo, h.data}, sovrascrivi, errore);
            return arc.duplica(da, a, operazione == "rinomina", sovrascrivi, errore);
        };
        QString errore;
        if (!domanda.isEmpty()) {
            QCOMPARE(fai(false, &errore), E::Esistente);
            QCOMPARE(errore, domanda);
            // Any file that was not there before compares with "<nuovo>" and fails. The size check
            // also catches a file that was removed.
            for (const QString &f : contenuto()) QCOMPARE(leggi(f), prima.value(f, "<nuovo>"));
            QCOMPARE(contenuto().size(), prima.size());
        }
        QCOMPARE(fai(!domanda.isEmpty(), &errore), E::Fatto);

        // The target: the source's spins under its name, and the source's save
        // naming the game by it (a save that does not read as one as it was).
        const bool sposta = operazione != "duplica" && da != a;
        IntestazionePerm ha = h;
        ha.nome = a;
        QCOMPARE(leggi(a + ".prm"), testo(ha, {int(da.size()), 17, 0}));
        // The target's save is checked three ways. It must be absent when none is expected, and
        // byte-identical when it is Z's or did not move. Otherwise it is a state rebuilt for the
        // new name, so G7 to G8 expects salvata("G8", false) and R to S expects salvata("S",
        // true).
        if (partita.isEmpty())
            QVERIFY(!QFile::exists(file(a + ".sml")));
        else if (partita == "Z" || !sposta)
            QCOMPARE(leggi(a + ".sml"), partite[partita]);
        else
            QCOMPARE(leggi(a + ".sml"), *testo_stato(salvata(a, partita == "R")));
        // The source goes whole when it moves; every other file is as it was.
        QStringList attesi = prima.keys();
        // The comma operator removes both of the source's files from the expected list when the
        // source moves.
        if (sposta) attesi.removeAll(da + ".prm"), attesi.removeAll(da + ".sml");
        // Whatever save sat under the target name before (C's or D's) must be gone, and the
        // target's save is added back below only when one is expected.
        attesi.removeAll(a + ".sml");
        attesi << a + ".prm";
        if (!partita.isEmpty()) attesi << a + ".sml";
        attesi.removeDuplicates();
        attesi.sort();
        QCOMPARE(contenuto(), attesi);
        for (const QString &f : attesi)
            if (f != a + ".prm" && f != a + ".sml") QCOMPARE(leggi(f), prima[f]);
        // The parent folder stays empty, so no file was written outside the archive.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    // A saved game that cannot follow its permanence leaves both where they
    // were, and the target as it was; the player is told which file.
    void partitaCheNonSegue_tuttoComEra_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<bool>("limite");
        QTest::newRow("nome libero, disco pieno") << "B" << true;
        QTest::newRow("nome libero, partita non scrivibile") << "B" << false;
        QTest::newRow("su permanenza, partita non scrivibile") << "C" << false;
    }
    void partitaCheNonSegue_tuttoComEra() {
        QFETCH(QString, a);
        QFETCH(bool, limite);
        // A has a valid save, and C is a permanence without one, used as an occupied target.
        scrivi("A.prm", testo({"A", "Simulazione", "1", "07/03/15"}, {5}));
        StatoPartita st;
        st.numero_boules = 1;
        st.testo_cassa = "100";
        st.nome = "A";
        scrivi("A.sml", *testo_stato(st));
        scrivi("C.prm", testo({"C", "", "", ""}, {7, 8}));
        // A folder where the save should go: no file can be written over it.
        if (!limite) QVERIFY(QDir(cartella()).mkdir(a + ".sml"));
        QHash<QString, QByteArray> prima;
        for (const QString &f : contenuto()) prima[f] = leggi(f);
        Archivio arc(cartella());
        QString errore;
        E esito = E::Fatto;
        if (limite) {
#ifdef Q_OS_LINUX
            // Room for the permanence, not for its save.
            prova::LimiteFile cap(int(leggi("A.prm").size()) + 5);
            QVERIFY(cap.attivo());
            // Renaming with the overwrite flag on must fail on the save rather than stop at a
            // question.
            esito = arc.duplica("A", a, true, true, &errore);
#else
            QSKIP("size limit only on Linux");
#endif
        } else {
            esito = arc.duplica("A", a, true, true, &errore);
        }
        // The disk-full row reports SpazioEsaurito, and a folder in the save's place reports
        // NonScritta.
        QCOMPARE(esito, limite ? E::SpazioEsaurito : E::NonScritta);
        // The message must name A.sml and the target name, and say that the files were left as
        // they were.
        QVERIFY2(errore.contains(QStringLiteral("La partita salvata A.sml non si può scrivere con il nome %1").arg(a)) &&
                     errore.contains("sono rimaste come erano"),
                 qPrintable(errore));
        // No B.prm appears, C.prm keeps its bytes, and A with its save stays in place. The
        // directory is not in this listing, since only files are listed.
        QCOMPARE(contenuto(), QStringList({"A.prm", "A.sml", "C.prm"}));
        for (const QString &f : contenuto()) QCOMPARE(leggi(f), prima[f]);
        // The blocking directory is still there in the rows that made one; in the disk-full row no
        // B.sml exists at all.
        QCOMPARE(QFileInfo(file(a + ".sml")).isDir(), !limite);
    }

    void elimina_unaConLaSuaPartita_eTutte() {
        for (const char *n : {"A.prm", "A.sml", "B.prm", "C.prm", "C.sml", "prg.dat", "prg2.dat", "tmpprm.arc",
                              "tmp.prm", "X.PRM", "A.prm.Ab12Cd", "note.txt"})
            scrivi(n, "x");
        Archivio arc(cartella());
        // Deleting a name removes its .prm together with its .sml.
        QCOMPARE(arc.elimina("A"), E::Fatto);
        QCOMPARE(arc.elimina("B"), E::Fatto);
        QVERIFY(!QFile::exists(file("A.prm")) && !QFile::exists(file("A.sml")) && !QFile::exists(file("B.prm")));
        // An empty name is accepted as Fatto and removes nothing.
        QCOMPARE(arc.elimina(""), E::Fatto);
        // elimina_tutte removes C.prm, C.sml and tmp.prm. The files left are those in the expected
        // list, including X.PRM with its upper-case extension, the suffixed A.prm.Ab12Cd and
        // tmpprm.arc.
        QCOMPARE(arc.elimina_tutte(), E::Fatto);
        QCOMPARE(contenuto(), QStringList({"A.prm.Ab12Cd", "X.PRM", "note.txt", "prg.dat", "prg2.dat", "tmpprm.arc"}));
    }

    // A name one character longer than the disk takes is refused by every
    // operation that names a new file, before anything is written, in a
    // message short enough for its box.
    void nomeTroppoLungo_nienteScritto_data() {
        QTest::addColumn<QString>("operazione");
        // The six operations that write a permanence under a new name.
        for (const char *o : {"crea", "genera", "duplica", "rinomina", "intestazione", "accorpa"}) QTest::newRow(o) << o;
    }
    void nomeTroppoLungo_nienteScritto() {
        QFETCH(QString, operazione);
        scrivi("A.prm", testo({"A", "Venezia", "3", "01/02/15"}, {5, 17}));
        const QByteArray prima = leggi("A.prm");
        // Four characters are subtracted for ".prm", so a limit of 255 gives 251 as the longest
        // name and a test name of 252 characters.
        const int massimo = massimo_nome_file(cartella()) - 4;
        const QString lungo(massimo + 1, u'L');
        Archivio arc(cartella());
        QString errore;
        E esito = E::Fatto;
        if (operazione == "crea") esito = arc.crea({lungo, "", "", ""}, true, &errore);
        if (operazione == "genera") esito = arc.genera({lungo, "", "", ""}, 3, [] { return 7; }, true, &errore);
        if (operazione == "duplica") esito = arc.duplica("A", lungo, false, true, &errore);
        if (operazione == "rinomina") esito = arc.duplica("A", lungo, true, true, &errore);
        if (operazione == "intestazione") esito = arc.modifica_intestazione("A", {lungo, "X", "1", ""}, true, &errore);
        if (operazione == "accorpa") esito = arc.accorpa({"A"}, lungo, "01/02/15", true, &errore);
        QCOMPARE(esito, E::NomeNonValido);
        // The message states the name limit (without the extension), not the folder's file-name
        // limit.
        QCOMPARE(errore, QString::fromUtf8("Il nome è troppo lungo: il disco accetta al massimo %1 caratteri.").arg(massimo));
        QCOMPARE(contenuto(), QStringList{"A.prm"});
        QCOMPARE(leggi("A.prm"), prima);
        // One character less is a name like any other.
        QCOMPARE(arc.duplica("A", lungo.chopped(1), true, false, &errore), E::Fatto);
        QCOMPARE(contenuto(), QStringList{lungo.chopped(1) + ".prm"});
    }

    // Export and import copy byte for byte; onto itself the file stays whole.
    void esporta_eImporta() {
        QTemporaryDir fuori;
        const QByteArray a = QByteArray("\"A\",\"X\",\"3\",\"01/02/15\"\n1,17\n");  // LF line ends travel as they are
        scrivi("A.prm", a);
        scrivi("A.sml", "partita");
        Archivio arc(cartella());
        // Exporting copies only the .prm bytes, line ends included; the save stays behind.
        QCOMPARE(arc.esporta("A", fuori.path(), false), E::Fatto);
        QCOMPARE(prova::leggi_file(fuori.filePath("A.prm")), a);
        QVERIFY(!QFile::exists(fuori.filePath("A.sml")));
        prova::scrivi_file(fuori.filePath("A.prm"), "vecchio");
        // A destination with a trailing slash names the same file. An existing target without the
        // overwrite flag gives Esistente, and the old bytes stay.
        QCOMPARE(arc.esporta("A", fuori.path() + "/", false), E::Esistente);
        QCOMPARE(prova::leggi_file(fuori.filePath("A.prm")), QByteArray("vecchio"));
        // Into the archive folder itself.
        QCOMPARE(arc.esporta("A", cartella(), false), E::Esistente);
        QCOMPARE(arc.esporta("A", cartella(), true), E::Fatto);
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(arc.importa(cartella(), "A", false), E::Esistente);
        QCOMPARE(arc.importa(cartella(), "A", true), E::Fatto);
        QCOMPARE(leggi("A.prm"), a);
        // Import under the file's name, header unchanged; a damaged file stays out.
        const QByteArray b = testo({"altro", "", "", ""}, {5, 22});
        prova::scrivi_file(fuori.filePath("B.prm"), b);
        // The file is imported as B.prm although its header says "altro", and its bytes are kept
        // exactly.
        QCOMPARE(arc.importa(fuori.path(), "B", false), E::Fatto);
        QCOMPARE(leggi("B.prm"), b);
        prova::scrivi_file(fuori.filePath("R.prm"), "\"R\",\"\",\"\",\"\"\r\n1,99\r\n");
        QString errore;
        // The archive refuses this file's spin line. The import reports NonLetta naming R.prm, and
        // nothing is added to the archive.
        QCOMPARE(arc.importa(fuori.path(), "R", false, &errore), E::NonLetta);
        QVERIFY2(errore.contains("R.prm"), qPrintable(errore));
        QVERIFY(!QFile::exists(file("R.prm")));
        // Exporting a name that has no permanence reports NonLetta.
        QCOMPARE(arc.esporta("manca", fuori.path(), false, &errore), E::NonLetta);
    }

#ifdef Q_OS_LINUX
    void esporta_discoPieno_destinazioneVecchiaResta() {
        QTemporaryDir fuori;
        QList<int> numeri;
        // 500 spins make the export larger than the 1000-byte cap.
        for (int i = 0; i < 500; ++i) numeri << i % 37;
        scrivi("A.prm", testo({"A", "", "", ""}, numeri));
        prova::scrivi_file(fuori.filePath("A.prm"), "vecchio");
        Archivio arc(cartella());
        QString errore;
        {
            // The cap is held only inside this block, so the checks and writes after it are not
            // limited.
            prova::LimiteFile cap(1000);
            QVERIFY(cap.attivo());
            QCOMPARE(arc.esporta("A", fuori.path(), true, &errore), E::SpazioEsaurito);
        }
        QCOMPARE(errore, QString("Spazio Insufficente. Impossibile portare a termine l'operazione."));
        QCOMPARE(prova::leggi_file(fuori.filePath("A.prm")), QByteArray("vecchio"));
        // The failed export left the old target bytes and no other file in the destination.
        QCOMPARE(QDir(fuori.path()).entryList(QDir::Files), QStringList({"A.prm"}));
        // Another failure is reported too.
        QVERIFY(QFile::setPermissions(fuori.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool scrivibile = QFile(fuori.filePath("prova")).open(QIODevice::WriteOnly);  // root ignores it
        // The check runs only when the folder really refuses a write. Permissions are restored
        // afterwards so QTemporaryDir can remove the folder.
        if (!scrivibile) QCOMPARE(arc.esporta("A", fuori.path(), true, &errore), E::NonScritta);
        QFile::setPermissions(fuori.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif

    // Merging: sources in list order, renumbered, read whole before the write.
    void accorpa() {
        const QByteArray a = testo({"A", "X", "1", "01/01/15"}, {17, 0, 36});
        const QByteArray b = testo({"B", "Y", "2", "02/01/15"}, {5, 22});
        scrivi("A.prm", a);
        scrivi("B.prm", b);
        Archivio arc(cartella());
        // conta_boule returns the number of spins in A, here 3.
        QCOMPARE(arc.conta_boule("A"), 3);
        QList<int> avanzamento;
        // Progress is reported once per source, 1 then 2. The result gets casino "Accorpato",
        // table "0" and the given date, with A's spins followed by B's.
        QCOMPARE(arc.accorpa({"A", "B"}, "C", "07/03/15", false, nullptr, [&](int i) { avanzamento << i; }), E::Fatto);
        QCOMPARE(leggi("C.prm"), testo({"C", "Accorpato", "0", "07/03/15"}, {17, 0, 36, 5, 22}));
        QCOMPARE(avanzamento, QList<int>({1, 2}));
        QCOMPARE(leggi("A.prm"), a);
        QCOMPARE(leggi("B.prm"), b);
        // C now exists, so merging again without the overwrite flag gives Esistente. With the flag
        // set, the reversed list writes B's spins first.
        QCOMPARE(arc.accorpa({"B", "A"}, "C", "07/03/15", false), E::Esistente);
        QCOMPARE(arc.accorpa({"B", "A"}, "C", "07/03/15", true), E::Fatto);
        QCOMPARE(leggi("C.prm"), testo({"C", "Accorpato", "0", "07/03/15"}, {5, 22, 17, 0, 36}));
        // Named after one of its sources.
        QCOMPARE(arc.accorpa({"A", "B"}, "A", "07/03/15", true), E::Fatto);
        QCOMPARE(leggi("A.prm"), testo({"A", "Accorpato", "0", "07/03/15"}, {17, 0, 36, 5, 22}));
        // An empty source list gives NessunaSorgente and creates no file.
        QCOMPARE(arc.accorpa({}, "D", "07/03/15", false), E::NessunaSorgente);
        QVERIFY(!QFile::exists(file("D.prm")));
    }

    void accorpa_sorgenteRovinataOLimite_nienteScritto() {
        scrivi("A.prm", testo({"A", "", "", ""}, {1, 2}));
        // The archive refuses this file's third line, as the error must say.
        scrivi("R.prm", "\"R\",\"\",\"\",\"\"\r\n1,4\r\n3,5\r\n");
        QList<int> tante;
        for (int i = 0; i < 15000; ++i) tante << i % 37;
        scrivi("G.prm", testo({"G", "", "", ""}, tante));
        Archivio arc(cartella());
        QString errore;
        QCOMPARE(arc.accorpa({"A", "R"}, "C", "", false, &errore), E::NonLetta);
        QVERIFY2(errore.contains("R.prm") && errore.contains("riga 3"), qPrintable(errore));
        // conta_boule on the damaged file returns a value that tests false.
        QVERIFY(!arc.conta_boule("R"));
        // G, A, G hold 15000 + 2 + 15000 = 30002 spins, beyond the 20000 limit, so Limite is
        // returned before anything is written.
        QCOMPARE(arc.accorpa({"G", "A", "G"}, "C", "", false, &errore), E::Limite);
        QCOMPARE(errore, QString("Massimo 20000 Spin!"));
        QVERIFY(!QFile::exists(file("C.prm")));
    }
};

// QTEST_MAIN provides main and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestArchivio)
#include "test_archivio.moc"
