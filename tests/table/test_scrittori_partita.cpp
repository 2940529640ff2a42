// A game on the table while another writer reaches its files: background play
// open on the same permanence, the archive's operations, another start under
// the same name. Whatever the order, the table either goes on over the files
// as they are or refuses naming the file; no file is left that the program
// cannot read back, and no spin entered elsewhere is lost.
#include "archivio.h"
#include "decisione_file.h"
#include "partita_tavolo.h"
#include "permanenza_lavoro.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#include "file_prova.h"

using namespace dq;

namespace {

using Estrazione = PartitaTavolo::EsitoEstrazione;
const QDate kOggi(2015, 3, 7);

// Every file of the folder, by name.
std::map<QString, QByteArray> istantanea(const QString &cartella) {
    std::map<QString, QByteArray> m;
    for (const QString &f : QDir(cartella).entryList(QDir::Files)) m[f] = prova::leggi_file(cartella + f);
    return m;
}

// No file of the archive the program cannot read back: every permanence
// reads, and every saved game has its permanence and continues (perhaps
// after a question), never "Il file e' danneggiato.".
void tutto_leggibile(const QString &cartella) {
    for (const QString &f : QDir(cartella).entryList({"*.prm"}, QDir::Files)) {
        QString errore;
        QVERIFY2(leggi_permanenza(cartella + f, &errore), qPrintable(errore));
    }
    for (const QString &f : QDir(cartella).entryList({"*.sml"}, QDir::Files)) {
        const QString nome = f.chopped(4);
        QVERIFY2(QFile::exists(cartella + nome + ".prm"), qPrintable(f + " senza la sua permanenza"));
        const Decisione d = decidi_continuazione(nome, leggi_salvati(cartella, nome), {});
        QVERIFY2(d.esito != Decisione::Esito::Rifiuta, qPrintable(f + ": " + d.testo));
    }
}

}  // namespace

class TestScrittoriPartita : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString cartella;
    std::unique_ptr<PartitaTavolo> tavolo;
    std::unique_ptr<PermanenzaLavoro> fondo;

    QString file(const QString &nome) const { return cartella + nome; }

    // What each writer does to G meanwhile; false when it refused itself.
    bool scrivi(const QString &scrittore) {
        Archivio a(cartella);
        QString errore;
        const auto fatto = [&](Archivio::Esito e) {
            [&] { QVERIFY2(e == Archivio::Esito::Fatto, qPrintable(errore)); }();
            return e == Archivio::Esito::Fatto;
        };
        if (scrittore == "nessuno") return true;
        if (scrittore == "tavolo: spin") {
            const bool estratta = tavolo->inizia_spin([] { return 3; }).esito == Estrazione::Estratta;
            return tavolo->completa_spin(false).salvata && estratta;
        }
        if (scrittore == "gioco di fondo: nuova boule")
            return fondo->aggiungi_boule(5, &errore) == PermanenzaLavoro::Esito::Registrata;
        if (scrittore == "gioco di fondo: correzione")
            return fondo->modifica(1, 9, &errore) == PermanenzaLavoro::Esito::Registrata;
        if (scrittore == "gioco di fondo: inserimento")
            return fondo->inserisci(1, 9, &errore) == PermanenzaLavoro::Esito::Registrata;
        if (scrittore == "gioco di fondo: eliminazione")
            return fondo->elimina(1, &errore) == PermanenzaLavoro::Esito::Registrata;
        if (scrittore == "archivio: rinomina") return fatto(a.duplica("G", "H", true, false, &errore));
        if (scrittore == "archivio: modifica intestazione, stesso nome")
            return fatto(a.modifica_intestazione("G", {"G", "Casa", "9", "01/01/20"}, false, &errore));
        if (scrittore == "archivio: modifica intestazione, altro nome")
            return fatto(a.modifica_intestazione("G", {"H", "Simulazione", "1", "07/03/15"}, false, &errore));
        if (scrittore == "archivio: elimina") return fatto(a.elimina("G", &errore));
        if (scrittore == "archivio: elimina tutte") return fatto(a.elimina_tutte(&errore));
        if (scrittore == "archivio: accorpa su G") return fatto(a.accorpa({"A"}, "G", "07/03/15", true, &errore));
        if (scrittore == "archivio: nuova permanenza G")
            return fatto(a.crea({"G", "Sanremo", "3", "07/03/15"}, true, &errore));
        if (scrittore == "archivio: duplica su G") return fatto(a.duplica("A", "G", false, true, &errore));
        if (scrittore == "archivio: importa su G") {
            [&] { QVERIFY(QDir().mkpath(dir->path() + "/fuori")); }();
            [&] { QVERIFY(scrivi_permanenza(dir->path() + "/fuori/G.prm", {{"G", "Fuori", "2", "01/01/20"}, {{1, 3}, {2, 4}, {3, 5}}})); }();
            return fatto(a.importa(dir->path() + "/fuori", "G", true, &errore));
        }
        if (scrittore == "scelta: nuova partita G") {
            PartitaTavolo altro(cartella);
            return altro.inizia_con_domande("G", PartitaTavolo::Modo::NuovaCasuale, kOggi,
                                            [](const Decisione &) { return true; }) == EsitoDomande::Procede;
        }
        if (scrittore == "scelta: continua G") {
            PartitaTavolo altro(cartella);
            return altro.inizia_con_domande("G", PartitaTavolo::Modo::Continua, kOggi,
                                            [](const Decisione &) { return true; }) == EsitoDomande::Procede;
        }
        [&] { QFAIL(qPrintable("scrittore sconosciuto: " + scrittore)); }();
        return false;
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        cartella = dir->path() + "/";
        // A random game G of two spins, and background play open on G.
        tavolo = std::make_unique<PartitaTavolo>(cartella);
        QVERIFY(tavolo->inizia("G", PartitaTavolo::Modo::NuovaCasuale, kOggi));
        for (int posizione : {5, 9}) {
            QCOMPARE(tavolo->inizia_spin([=] { return posizione; }).esito, Estrazione::Estratta);
            QVERIFY(tavolo->completa_spin(false).salvata);
        }
        fondo = std::make_unique<PermanenzaLavoro>(dir->filePath("tmpprm.arc"));
        QVERIFY(fondo->apri(file("G.prm")));
        QVERIFY(scrivi_permanenza(file("A.prm"), {{"A", "Sanremo", "3", "07/03/15"}, {{1, 8}, {2, 1}, {3, 2}}}));
    }
    void cleanup() { fondo.reset(), tavolo.reset(), dir.reset(); }

    void scrittore_data() {
        QTest::addColumn<QString>("scrittore");
        // Whether the table's next spin goes on: the file still holds the spins it shows.
        QTest::addColumn<bool>("prosegue");
        const std::pair<const char *, bool> righe[] = {
            {"nessuno", true},
            {"gioco di fondo: nuova boule", false},
            // Refused by background play itself: the spins are the game's.
            {"gioco di fondo: correzione", true},
            {"gioco di fondo: inserimento", true},
            {"gioco di fondo: eliminazione", true},
            {"archivio: rinomina", false},
            {"archivio: modifica intestazione, stesso nome", true},
            {"archivio: modifica intestazione, altro nome", false},
            {"archivio: elimina", false},
            {"archivio: elimina tutte", false},
            {"archivio: accorpa su G", false},
            {"archivio: nuova permanenza G", false},
            {"archivio: duplica su G", false},
            {"archivio: importa su G", false},
            {"scelta: nuova partita G", false},
            {"scelta: continua G", true},
        };
        for (const auto &[scrittore, prosegue] : righe) QTest::newRow(scrittore) << QString(scrittore) << prosegue;
    }

    // The writer between two spins: the next spin goes on over the file as
    // it is, or is refused naming it with every file as the writer left it.
    void scrittore() {
        QFETCH(QString, scrittore);
        QFETCH(bool, prosegue);
        const bool modifica_fondo = scrittore.startsWith("gioco di fondo") && scrittore != "gioco di fondo: nuova boule";
        const auto originale = istantanea(cartella);
        QCOMPARE(scrivi(scrittore), !modifica_fondo);
        if (modifica_fondo) QCOMPARE(istantanea(cartella), originale);
        const auto prima = istantanea(cartella);
        const auto e = tavolo->inizia_spin([] { return 12; });  // 13
        if (prosegue) {
            QCOMPARE(e.esito, Estrazione::Estratta);
            const auto c = tavolo->completa_spin(false);
            QVERIFY2(c.salvata, qPrintable(c.errore));
            const auto p = leggi_permanenza(file("G.prm"));
            QVERIFY(p);
            QCOMPARE(int(p->righe.size()), 3);
            QCOMPARE(p->righe.back(), (RigaBoule{3, 13}));
        } else {
            QCOMPARE(e.esito, Estrazione::FileNonScritto);
            QVERIFY2(e.messaggio.startsWith("Il file G.prm "), qPrintable(e.messaggio));
            // What is wrong with the file, then what that means for the spin, once.
            QCOMPARE(e.messaggio.count(QString::fromUtf8("La boule non è stata estratta")), 1);
            QVERIFY(!tavolo->spin_in_corso());
            QCOMPARE(tavolo->numero_boules(), 2);
            QCOMPARE(istantanea(cartella), prima);
        }
        tutto_leggibile(cartella);
        // A spin typed in background play is still in the file.
        if (scrittore == "gioco di fondo: nuova boule")
            QCOMPARE(leggi_permanenza(file("G.prm"))->righe.back(), (RigaBoule{3, 5}));
    }

    void scrittoreDuranteLoSpin_data() { scrittore_data(); }

    // The writer while the wheel turns (the frame's toolbar stays usable): the
    // spin was already appended; its save is written only over the
    // permanence that still holds it.
    void scrittoreDuranteLoSpin() {
        QFETCH(QString, scrittore);
        QFETCH(bool, prosegue);
        QCOMPARE(tavolo->inizia_spin([] { return 12; }).esito, Estrazione::Estratta);
        const bool fondo_scrive = scrittore.startsWith("gioco di fondo");
        // Background play shows two spins, the file holds three: it refuses.
        QCOMPARE(scrivi(scrittore), !fondo_scrive);
        const auto c = tavolo->completa_spin(false);
        QCOMPARE(c.salvata, prosegue || fondo_scrive);
        if (!c.salvata) QVERIFY2(c.errore.startsWith("Il file G.prm "), qPrintable(c.errore));
        tutto_leggibile(cartella);
        // A game the archive renamed keeps its save as the rename left it.
        if (scrittore == "archivio: rinomina") QCOMPARE(carica_stato(file("H.sml"))->numero_boules, 2);
        // Once refused, the next spin is refused too, and closing writes nothing.
        if (!c.salvata) {
            const auto prima = istantanea(cartella);
            QCOMPARE(tavolo->inizia_spin([] { return 1; }).esito, Estrazione::FileNonScritto);
            tavolo->chiudi();
            QCOMPARE(istantanea(cartella), prima);
        }
    }

    void giocoDiFondo_data() {
        QTest::addColumn<QString>("scrittore");
        QTest::addColumn<bool>("registra");
        const std::pair<const char *, bool> righe[] = {
            {"nessuno", true},
            {"tavolo: spin", false},
            {"archivio: rinomina", false},
            {"archivio: modifica intestazione, stesso nome", true},
            {"archivio: modifica intestazione, altro nome", false},
            {"archivio: elimina", false},
            {"archivio: elimina tutte", false},
            {"archivio: accorpa su G", false},
            {"archivio: nuova permanenza G", false},
            {"archivio: duplica su G", false},
            {"archivio: importa su G", false},
            {"scelta: nuova partita G", false},
        };
        for (const auto &[scrittore, registra] : righe) QTest::newRow(scrittore) << QString(scrittore) << registra;
    }

    // Background play open on G while another writer reaches it: the number
    // typed next is recorded over the file as it shows it, or refused naming
    // the file with every file as the writer left it.
    void giocoDiFondo() {
        QFETCH(QString, scrittore);
        QFETCH(bool, registra);
        QVERIFY(scrivi(scrittore));
        const auto prima = istantanea(cartella);
        QString errore;
        const auto e = fondo->aggiungi_boule(5, &errore);
        if (registra) {
            QCOMPARE(e, PermanenzaLavoro::Esito::Registrata);
            QCOMPARE(leggi_permanenza(file("G.prm"))->righe.back(), (RigaBoule{3, 5}));
        } else {
            QVERIFY(e != PermanenzaLavoro::Esito::Registrata);
            QVERIFY2(errore.startsWith("Il file G.prm "), qPrintable(errore));
            QCOMPARE(fondo->conteggio(), 2);
            QCOMPARE(istantanea(cartella), prima);
        }
        tutto_leggibile(cartella);
    }

    // "Nuova Partita" over a file that holds a spin entered in background play
    // asks before emptying it; No leaves both files as they are.
    void nuovaPartita_bouleDaFuori_chiede() {
        QCOMPARE(fondo->aggiungi_boule(5), PermanenzaLavoro::Esito::Registrata);
        const auto prima = istantanea(cartella);
        QString errore;
        QVERIFY(!tavolo->nuova_partita(kOggi, &errore));
        QCOMPARE(tavolo->decisione().esito, Decisione::Esito::Chiedi);
        QCOMPARE(tavolo->decisione().domanda, Domanda::SvuotaPermanenza);
        QVERIFY2(errore.contains("G.prm") && errore.contains("3 boules"), qPrintable(errore));
        QCOMPARE(istantanea(cartella), prima);
        QCOMPARE(tavolo->numero_boules(), 2);
        // Over the file as the table shows it, nothing is asked.
        Permanenza come_mostrata = *leggi_permanenza(file("G.prm"));
        come_mostrata.righe.pop_back();
        QVERIFY(scrivi_permanenza(file("G.prm"), come_mostrata));
        QVERIFY(tavolo->nuova_partita(kOggi));
        QCOMPARE(leggi_permanenza(file("G.prm"))->righe.size(), std::size_t(0));
    }

    // A replay reads its permanence at every spin: spins entered after the
    // ones played are played next; a spin changed among the played ones stops it.
    void replay_permanenzaCambiata() {
        QVERIFY(scrivi_permanenza(file("R.prm"), {{"R", "Sanremo", "3", "07/03/15"}, {{1, 8}, {2, 1}, {3, 2}}}));
        PartitaTavolo replay(cartella);
        QVERIFY(replay.inizia("R", PartitaTavolo::Modo::NuovaReplay, kOggi));
        QCOMPARE(replay.inizia_spin({}).numero, 8);
        QVERIFY(replay.completa_spin(false).salvata);
        PermanenzaLavoro r(dir->filePath("r.arc"));
        QVERIFY(r.apri(file("R.prm")));
        QString errore;
        QCOMPARE(r.modifica(1, 0, &errore), PermanenzaLavoro::Esito::InGioco);
        QVERIFY2(errore.startsWith("Il file R.prm "), qPrintable(errore));
        QCOMPARE(r.aggiungi_boule(17), PermanenzaLavoro::Esito::Registrata);
        for (int atteso : {1, 2, 17}) {
            if (atteso == 17) QCOMPARE(r.aggiungi_boule(4), PermanenzaLavoro::Esito::Registrata);
            QCOMPARE(replay.inizia_spin({}).numero, atteso);
            QVERIFY(replay.completa_spin(false).salvata);
        }
        QVERIFY(scrivi_permanenza(file("Z.prm"), {{"Z", "Sanremo", "3", "07/03/15"}, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 6}}}));
        QCOMPARE(Archivio(cartella).duplica("Z", "R", false, true), Archivio::Esito::Fatto);
        const auto prima = istantanea(cartella);
        const auto e = replay.inizia_spin({});
        QCOMPARE(e.esito, Estrazione::FileNonScritto);
        QVERIFY2(e.messaggio.startsWith("Il file R.prm "), qPrintable(e.messaggio));
        QCOMPARE(istantanea(cartella), prima);
        tutto_leggibile(cartella);
        // Once the table closes, the file is background play's to edit again.
        replay.chiudi();
        QVERIFY(r.apri(file("R.prm")));
        QCOMPARE(r.modifica(1, 9), PermanenzaLavoro::Esito::Registrata);
    }
};

QTEST_GUILESS_MAIN(TestScrittoriPartita)
#include "test_scrittori_partita.moc"
