// The working permanence: opening (counts, the rebuilt row archive, refusals),
// new spins written to the file first, the spin limit, insertions, corrections
// and deletions rewritten whole, generated spins.
#include "permanenza_lavoro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"
#include "file_testo.h"

#include <deque>

#include "limite_file.h"

using namespace dq;

// Registers Esito with Qt's meta-type system so it can be a QTest data column in the refusal and
// failure tables.
Q_DECLARE_METATYPE(dq::PermanenzaLavoro::Esito)

namespace {

// Builds rows 1..quante with numbers (i*7 + i/37) % 37, always in 0..36. For example, i=1 gives 7,
// i=6 gives 42 % 37 = 5, and i=37 gives 260 % 37 = 1. The header is fixed except for the name.
Permanenza permanenza(int quante, const QString &nome = QStringLiteral("prova")) {
    Permanenza p;
    p.intestazione = {nome, "Sanremo", "3", "07/03/15"};
    for (int i = 1; i <= quante; ++i) p.righe.push_back({i, (i * 7 + i / 37) % 37});
    return p;
}

// Extracts the progressive numbers so the tests can check they run 1..n with no gaps.
QList<int> progressivi(const std::vector<RigaArchivio> &righe) {
    QList<int> v;
    for (const auto &r : righe) v << r.progressivo;
    return v;
}

// Starts from permanenza(0) so the header matches; each number gets the next progressive, e.g.
// {32, 15} gives {1,32}, {2,15}.
Permanenza con_numeri(const QList<int> &numeri) {
    Permanenza p = permanenza(0);
    for (int n : numeri) p.righe.push_back({int(p.righe.size()) + 1, n});
    return p;
}

// The three edits by name, as the data tables give them.
PermanenzaLavoro::Esito modifica(PermanenzaLavoro &p, const QString &tipo, int posizione, int numero,
                                 QString *errore = nullptr, QString *avviso = nullptr) {
    // Any other tipo means elimina, which ignores numero.
    if (tipo == "inserisci") return p.inserisci(posizione, numero, errore, avviso);
    if (tipo == "modifica") return p.modifica(posizione, numero, errore, avviso);
    return p.elimina(posizione, errore, avviso);
}

// Everything an edit leaves behind must equal a fresh opening of the edited
// file: spins, header, rows in memory and on disk, every statistic.
void come_una_riapertura(const PermanenzaLavoro &p, const Permanenza &attesa) {
    // The expected permanence is written and opened in a separate temporary folder, then compared
    // with the edited model: spins, header, rows in memory, the .arc bytes, the analysed count,
    // the last spin, and every type's statistic and closed delays.
    QTemporaryDir altrove;
    const QString prm = altrove.filePath("prova.prm");
    QVERIFY(scrivi_permanenza(prm, attesa));
    PermanenzaLavoro fresca(altrove.filePath("tmpprm.arc"));
    QVERIFY(fresca.apri(prm));
    QVERIFY(p.boule() == fresca.boule());
    QCOMPARE(p.intestazione(), fresca.intestazione());
    QVERIFY(p.archivio().righe() == fresca.archivio().righe());
    QCOMPARE(prova::leggi_file(p.archivio().percorso()), prova::leggi_file(fresca.archivio().percorso()));
    QCOMPARE(p.analisi().spin_analizzati(), fresca.analisi().spin_analizzati());
    QCOMPARE(p.ultima_boule(), fresca.ultima_boule());
    for (int t = 0; t < kTipologie; ++t) {
        QCOMPARE(p.analisi().statistica(t), fresca.analisi().statistica(t));
        QVERIFY(p.analisi().ritardi_chiusi(t) == fresca.analisi().ritardi_chiusi(t));
    }
}

// Returns 1..n, and an empty list for n = 0, matching the progressives of a permanence of n spins.
QList<int> da_uno_a(int n) {
    QList<int> v;
    for (int i = 1; i <= n; ++i) v << i;
    return v;
}

}  // namespace

// Exercises PermanenzaLavoro directly, with no windows. Each test gets a new temporary folder, and
// arc and prm point into it.
class TestPermanenzaLavoro : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // prm is reassigned by the long-name test; init resets both paths before each test.
    QString arc, prm;

    PermanenzaLavoro aperta(int quante) {
        // QVERIFY returns from the function it is in. The lambda confines that return, so a
        // failure is recorded while aperta still returns a PermanenzaLavoro.
        [&] { QVERIFY(scrivi_permanenza(prm, permanenza(quante))); }();
        PermanenzaLavoro p(arc);
        QString errore;
        const bool ok = p.apri(prm, &errore);
        [&] { QVERIFY2(ok, qPrintable(errore)); }();
        return p;
    }

private slots:
    // Replacing the unique_ptr destroys the previous QTemporaryDir, which removes its folder and
    // files.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        arc = dir->filePath("tmpprm.arc");
        prm = dir->filePath("prova.prm");
    }

    void apertura_contiEArchivio_data() {
        // Counts tried from empty up to 250, on both sides of 100.
        QTest::addColumn<int>("quante");
        QTest::newRow("vuota") << 0;
        QTest::newRow("99") << 99;
        QTest::newRow("100") << 100;
        QTest::newRow("250") << 250;
    }
    void apertura_contiEArchivio() {
        QFETCH(int, quante);
        // A row archive left by an earlier permanence is replaced whole.
        prova::scrivi_file(arc, QByteArray(300, 'x') + "\r\n");
        const PermanenzaLavoro p = aperta(quante);
        QCOMPARE(p.conteggio(), quante);
        QCOMPARE(p.intestazione().nome, QString("prova"));
        QCOMPARE(p.percorso(), prm);
        QCOMPARE(p.analisi().spin_analizzati(), quante);
        QCOMPARE(progressivi(p.archivio().righe()), da_uno_a(quante));
        const auto dal_file = leggi_archivio_righe(arc);
        QVERIFY(dal_file);
        QCOMPARE(progressivi(*dal_file), da_uno_a(quante));
        // A page holds at most 10 rows: 99 spins give 10 and 0 spins give 0.
        QCOMPARE(int(p.pagina(1).size()), std::min(quante, 10));
        // ultima_boule is -1 for an empty permanence.
        QCOMPARE(p.ultima_boule(), quante ? p.boule().back().numero : -1);
    }

    void apertura_statisticheComeUnaRilettura() {
        // The statistics after opening must equal an AnalisiGruppi run directly over the same
        // rows, and ritardi() must equal its delays.
        const PermanenzaLavoro p = aperta(250);
        AnalisiGruppi attesa;
        attesa.calcolo_ritardo(permanenza(250).righe);
        for (int t = 0; t < kTipologie; ++t) {
            QCOMPARE(p.analisi().statistica(t), attesa.statistica(t));
            QCOMPARE(p.ritardi()[std::size_t(t)], attesa.ritardo(t));
        }
    }

    void apertura_fileRovinato_nonCambiaNulla_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("riga");
        QTest::newRow("numero fuori intervallo") << QByteArray("\"x\",\"\",\"\",\"\"\r\n1,5\r\n2,37\r\n") << "riga 3";
        QTest::newRow("progressivo saltato") << QByteArray("\"x\",\"\",\"\",\"\"\r\n1,5\r\n3,7\r\n") << "riga 3";
        QTest::newRow("lettera") << QByteArray("\"x\",\"\",\"\",\"\"\r\n1,a\r\n") << "riga 2";
        QTest::newRow("intestazione corta") << QByteArray("\"x\",\"\"\r\n") << "riga 1";
    }
    void apertura_fileRovinato_nonCambiaNulla() {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, riga);
        // An open 12-spin permanence must survive a failed opening: its path, count, rows and
        // archive bytes stay unchanged.
        PermanenzaLavoro p = aperta(12);
        const QByteArray arc_prima = prova::leggi_file(arc);
        const QString rotta = dir->filePath("rotta.prm");
        prova::scrivi_file(rotta, contenuto);
        QString errore;
        QVERIFY(!p.apri(rotta, &errore));
        QVERIFY2(errore.contains("rotta.prm") && errore.contains(riga), qPrintable(errore));
        QCOMPARE(p.percorso(), prm);
        QCOMPARE(p.conteggio(), 12);
        QCOMPARE(p.archivio().conteggio(), 12);
        QCOMPARE(prova::leggi_file(arc), arc_prima);
    }

    void apertura_fileMancante() {
        // A failed first opening leaves no permanence: an added spin gets NessunaPermanenza, and
        // no archive file is created.
        PermanenzaLavoro p(arc);
        QString errore;
        QVERIFY(!p.apri(dir->filePath("sparita.prm"), &errore));
        QVERIFY(errore.contains("sparita.prm"));
        QVERIFY(!p.aperta());
        QCOMPARE(p.aggiungi_boule(5), PermanenzaLavoro::Esito::NessunaPermanenza);
        QVERIFY(!QFile::exists(arc));
    }

    // A file brought in from outside whose header names another permanence: the
    // spins go to the file that was opened, never to the one its header names.
    void intestazioneDiversaDalNome_scriveNelFileAperto() {
        // Altra.prm exists beside a file whose header also says Altra. The file actually opened
        // receives spin 3 after its 2 rows, and Altra.prm keeps its bytes.
        const QString altra = dir->filePath("Altra.prm");
        QVERIFY(scrivi_permanenza(altra, permanenza(3, "Altra")));
        const QByteArray altra_prima = prova::leggi_file(altra);
        const QString importata = dir->filePath("importata.prm");
        QVERIFY(scrivi_permanenza(importata, permanenza(2, "Altra")));
        PermanenzaLavoro p(arc);
        QVERIFY(p.apri(importata));
        QCOMPARE(p.intestazione().nome, QString("Altra"));
        QCOMPARE(p.percorso(), importata);
        QCOMPARE(p.aggiungi_boule(17), PermanenzaLavoro::Esito::Registrata);
        QVERIFY(prova::leggi_file(importata).endsWith("\r\n3,17\r\n"));
        QCOMPARE(prova::leggi_file(altra), altra_prima);
    }

    void nuovaBoule_primaNelFilePoiIlResto() {
        // An empty permanence is just its header line. 0 and a repeated 32 are valid spins,
        // appended as "n,number" CRLF lines.
        PermanenzaLavoro p = aperta(0);
        QCOMPARE(prova::leggi_file(prm), QByteArray("\"prova\",\"Sanremo\",\"3\",\"07/03/15\"\r\n"));
        for (int n : {32, 15, 0, 32}) QCOMPARE(p.aggiungi_boule(n), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(prova::leggi_file(prm), QByteArray("\"prova\",\"Sanremo\",\"3\",\"07/03/15\"\r\n1,32\r\n2,15\r\n3,0\r\n4,32\r\n"));
        QCOMPARE(p.conteggio(), 4);
        QCOMPARE(p.ultima_boule(), 32);
        // The records of the four spins, as the analysis makes them.
        QFile atteso(QStringLiteral(DQ_FIXTURES) + "/quattro_boule.arc");
        QVERIFY(atteso.open(QIODevice::ReadOnly));
        QCOMPARE(prova::leggi_file(arc), atteso.readAll());
    }

    void numeroNonValido_rifiutato() {
        PermanenzaLavoro p = aperta(3);
        const QByteArray prima = prova::leggi_file(prm);
        // Numbers outside 0..36 are refused before anything is written or counted.
        QCOMPARE(p.aggiungi_boule(37), PermanenzaLavoro::Esito::NumeroNonValido);
        QCOMPARE(p.aggiungi_boule(-1), PermanenzaLavoro::Esito::NumeroNonValido);
        QCOMPARE(prova::leggi_file(prm), prima);
        QCOMPARE(p.conteggio(), 3);
    }

    void limite_data() {
        // One spin short of the limit the spin is accepted and becomes number kMassimoBoule; at
        // the limit it is refused.
        QTest::addColumn<int>("quante");
        QTest::addColumn<bool>("registrata");
        QTest::newRow("19999") << kMassimoBoule - 1 << true;
        QTest::newRow("20000") << kMassimoBoule << false;
    }
    void limite() {
        QFETCH(int, quante);
        QFETCH(bool, registrata);
        PermanenzaLavoro p = aperta(quante);
        const QByteArray prm_prima = prova::leggi_file(prm), arc_prima = prova::leggi_file(arc);
        const auto esito = p.aggiungi_boule(9);
        if (registrata) {
            QCOMPARE(esito, PermanenzaLavoro::Esito::Registrata);
            QCOMPARE(p.conteggio(), kMassimoBoule);
            QCOMPARE(prova::leggi_file(prm), prm_prima + "20000,9\r\n");
            QCOMPARE(p.archivio().righe().back().progressivo, kMassimoBoule);
            // The archive only grows: its earlier bytes stay as they were.
            QVERIFY(prova::leggi_file(arc).startsWith(arc_prima));
        } else {
            QCOMPARE(esito, PermanenzaLavoro::Esito::Limite);
            QCOMPARE(p.conteggio(), kMassimoBoule);
            QCOMPARE(prova::leggi_file(prm), prm_prima);
            QCOMPARE(prova::leggi_file(arc), arc_prima);
        }
    }

    // The permanence file refuses the record: nothing moves, and no file without a
    // header comes into being.
    void appendFallito_nienteAvanza_data() {
        // The file is removed and left missing, recreated empty (header gone), or replaced by a
        // folder. Each must give FileNonScritto.
        QTest::addColumn<QString>("guasto");
        QTest::newRow("file sparito") << "sparito";
        QTest::newRow("file svuotato") << "vuoto";
        QTest::newRow("una cartella al suo posto") << "cartella";
    }
    void appendFallito_nienteAvanza() {
        QFETCH(QString, guasto);
        PermanenzaLavoro p = aperta(15);
        const QByteArray arc_prima = prova::leggi_file(arc);
        const auto ritardi_prima = p.ritardi();
        QVERIFY(QFile::remove(prm));
        if (guasto == "vuoto") prova::scrivi_file(prm, {});
        if (guasto == "cartella") QVERIFY(QDir(dir->path()).mkdir("prova.prm"));
        QString errore;
        QCOMPARE(p.aggiungi_boule(4, &errore), PermanenzaLavoro::Esito::FileNonScritto);
        QVERIFY2(errore.contains("prova.prm"), qPrintable(errore));
        QCOMPARE(p.conteggio(), 15);
        QCOMPARE(p.analisi().spin_analizzati(), 15);
        QCOMPARE(p.archivio().conteggio(), 15);
        QCOMPARE(p.ritardi(), ritardi_prima);
        QCOMPARE(prova::leggi_file(arc), arc_prima);
        // The failed append must not create the file or write into the empty one, so no file
        // without a header appears.
        if (guasto == "sparito") QVERIFY(!QFile::exists(prm));
        if (guasto == "vuoto") QCOMPARE(prova::leggi_file(prm), QByteArray());
    }

    // A write cut short by a file size limit after 3 or 4 bytes of "16,36\r\n"
    // ("16," or "16,3", a spin the player never entered) leaves the file byte for
    // byte as it was; the reason is the system's, and the next spin is 16.
    void appendInterrotto_fileIdentico_data() {
        // The cap is the current size plus 3 or 4 bytes, so only part of "16,36\r\n" could be
        // written.
        QTest::addColumn<int>("spazio");
        QTest::newRow("3 byte") << 3;
        QTest::newRow("4 byte") << 4;
    }
    void appendInterrotto_fileIdentico() {
#ifdef Q_OS_LINUX
        QFETCH(int, spazio);
        PermanenzaLavoro p = aperta(15);
        const QByteArray prm_prima = prova::leggi_file(prm);
        const QByteArray arc_prima = prova::leggi_file(arc);
        QString errore;
        PermanenzaLavoro::Esito esito;
        {
            // The cap lasts only for this block; the retry after it runs uncapped.
            prova::LimiteFile limite{rlim_t(prm_prima.size() + spazio)};
            QVERIFY(limite.attivo());
            esito = p.aggiungi_boule(36, &errore);
        }
        QCOMPARE(esito, PermanenzaLavoro::Esito::FileNonScritto);
        QCOMPARE(prova::leggi_file(prm), prm_prima);
        // The reason in brackets comes from the system's error text.
        QCOMPARE(errore, QStringLiteral("Impossibile scrivere il file prova.prm (File troppo grande)."));
        QCOMPARE(p.conteggio(), 15);
        QCOMPARE(prova::leggi_file(arc), arc_prima);
        // The retry is numbered 16 again, so the failed attempt advanced nothing.
        QCOMPARE(p.aggiungi_boule(36, &errore), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(prova::leggi_file(prm), prm_prima + "16,36\r\n");
#else
        QSKIP("needs RLIMIT_FSIZE");
#endif
    }

    // Another copy of the program or an editor changed the file: the new record
    // would be numbered after the spins on screen, so nothing is written.
    void appendFileCambiatoDaFuori_rifiutato_data() {
        // The file is rewritten with one spin more, one spin fewer, or a different last number. In
        // every case the model's spins no longer match, and the append is refused before any
        // write.
        QTest::addColumn<QString>("cambio");
        QTest::newRow("una boule in più") << "in più";
        QTest::newRow("una boule in meno") << "in meno";
        QTest::newRow("ultima boule cambiata, stessa lunghezza") << "ultima";
    }
    void appendFileCambiatoDaFuori_rifiutato() {
        QFETCH(QString, cambio);
        PermanenzaLavoro p = aperta(15);
        Permanenza altra = permanenza(15);
        if (cambio == "in più") altra.righe.push_back({16, 5});
        if (cambio == "in meno") altra.righe.pop_back();
        // The new last number is 1, or 2 when it already was 1, so it always differs.
        if (cambio == "ultima") altra.righe.back().numero = altra.righe.back().numero == 1 ? 2 : 1;
        QVERIFY(scrivi_permanenza(prm, altra));
        const QByteArray prm_prima = prova::leggi_file(prm);
        const QByteArray arc_prima = prova::leggi_file(arc);
        QString errore;
        QCOMPARE(p.aggiungi_boule(9, &errore), PermanenzaLavoro::Esito::FileNonLetto);
        QCOMPARE(errore, QStringLiteral("Il file prova.prm non contiene più le boules mostrate: è stato "
                                        "cambiato da fuori. Riaprire la permanenza."));
        QCOMPARE(prova::leggi_file(prm), prm_prima);
        QCOMPARE(prova::leggi_file(arc), arc_prima);
        QCOMPARE(p.conteggio(), 15);
    }

    // What this model wrote itself (spins, edits) is no change from outside.
    void appendDopoModifiche_accettato() {
        // Trace: 5, 17, then 30 inserted at 1 gives 30,5,17; adding 0 gives 30,5,17,0; deleting
        // position 4 gives 30,5,17; adding 36 gives 30,5,17,36. Each append still finds the file
        // matching what the model wrote itself.
        PermanenzaLavoro p = aperta(0);
        QCOMPARE(p.aggiungi_boule(5), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.aggiungi_boule(17), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.inserisci(1, 30), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.aggiungi_boule(0), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.elimina(4), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.aggiungi_boule(36), PermanenzaLavoro::Esito::Registrata);
        const auto letta = leggi_permanenza(prm);
        QVERIFY(letta);
        QVERIFY(letta->righe == (std::vector<RigaBoule>{{1, 30}, {2, 5}, {3, 17}, {4, 36}}));
    }

    // The row archive is derived: a file that cannot be written is reported, the
    // rows in memory stay complete and the permanence goes on.
    void archivioNonScrivibile_avvisoMaRigheComplete() {
        // A folder named tmpprm.arc blocks the archive. Opening still succeeds, with a warning
        // naming it, and appends stay Registrata with a warning while the rows in memory keep
        // growing.
        QVERIFY(QDir(dir->path()).mkdir("tmpprm.arc"));
        QVERIFY(scrivi_permanenza(prm, permanenza(12)));
        PermanenzaLavoro p(arc);
        QString errore, avviso;
        QVERIFY(p.apri(prm, &errore, &avviso));
        QVERIFY2(avviso.contains("tmpprm.arc"), qPrintable(avviso));
        QCOMPARE(p.archivio().conteggio(), 12);
        QCOMPARE(p.aggiungi_boule(3, &errore, &avviso), PermanenzaLavoro::Esito::Registrata);
        QVERIFY(!avviso.isEmpty());
        QCOMPARE(p.conteggio(), 13);
        // Spin 13 is alone on the page that starts at 13.
        QCOMPARE(p.pagina(13).size(), std::size_t(1));
        QVERIFY(prova::leggi_file(prm).endsWith("13,3\r\n"));
    }

    // 32, 15, 0, 32, 5: every edit rewrites the file renumbered and leaves what a
    // fresh opening of it gives (removing the 0 also changes the neighbour groups
    // of the 32 that follows it).
    void modifiche_comeUnaRiapertura_data() {
        // Each row gives the spins before, the edit, its position (1-based), the number, and the
        // expected spins after.
        QTest::addColumn<QList<int>>("prima");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QList<int>>("dopo");
        const QList<int> base = {32, 15, 0, 32, 5};
        // Inserting at 1 puts the 7 before the old first spin.
        QTest::newRow("inserisci prima della prima")
            << base << "inserisci" << 1 << 7 << QList<int>{7, 32, 15, 0, 32, 5};
        // Inserting at 5 places the 0 before the old fifth spin, the 5.
        QTest::newRow("inserisci prima dell'ultima")
            << base << "inserisci" << 5 << 0 << QList<int>{32, 15, 0, 32, 0, 5};
        QTest::newRow("correggi in mezzo") << base << "modifica" << 3 << 26 << QList<int>{32, 15, 26, 32, 5};
        QTest::newRow("correggi l'ultima") << base << "modifica" << 5 << 0 << QList<int>{32, 15, 0, 32, 0};
        QTest::newRow("elimina la prima") << base << "elimina" << 1 << 0 << QList<int>{15, 0, 32, 5};
        QTest::newRow("elimina in mezzo") << base << "elimina" << 3 << 0 << QList<int>{32, 15, 32, 5};
        QTest::newRow("elimina l'ultima") << base << "elimina" << 5 << 0 << QList<int>{32, 15, 0, 32};
        // Deleting the only spin leaves an empty permanence; inserting into a one-spin permanence
        // at 1 gives 36,17.
        QTest::newRow("elimina l'unica") << QList<int>{17} << "elimina" << 1 << 0 << QList<int>{};
        QTest::newRow("inserisci nell'unica") << QList<int>{17} << "inserisci" << 1 << 36 << QList<int>{36, 17};
    }
    void modifiche_comeUnaRiapertura() {
        QFETCH(QList<int>, prima);
        QFETCH(QString, tipo);
        QFETCH(int, posizione);
        QFETCH(int, numero);
        QFETCH(QList<int>, dopo);
        QVERIFY(scrivi_permanenza(prm, con_numeri(prima)));
        PermanenzaLavoro p(arc);
        QVERIFY(p.apri(prm));
        QString errore, avviso;
        // A successful edit reports Registrata and leaves the warning empty.
        QCOMPARE(modifica(p, tipo, posizione, numero, &errore, &avviso), PermanenzaLavoro::Esito::Registrata);
        QVERIFY(avviso.isEmpty());
        const Permanenza attesa = con_numeri(dopo);
        QCOMPARE(prova::leggi_file(prm), testo_permanenza(attesa));
        QCOMPARE(p.conteggio(), int(dopo.size()));
        come_una_riapertura(p, attesa);
        // Only the two working files may remain, so the rewrite leaves no scratch file in the
        // folder.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList({"prova.prm", "tmpprm.arc"}));
    }

    // A name as long as the disk takes: spins are added, corrected and
    // deleted, the whole file rewritten beside it each time.
    void nomeLungo_correggeESalva_data() {
        // The second length is the disk's maximum name length, as massimo_nome_file reports it,
        // minus the 4 characters of ".prm".
        QTest::addColumn<int>("lunghezza");
        QTest::newRow("240 caratteri") << 240;
        QTest::newRow("il massimo del disco") << massimo_nome_file(QDir::tempPath()) - 4;
    }
    void nomeLungo_correggeESalva() {
        QFETCH(int, lunghezza);
        const QString nome(lunghezza, u'R');
        prm = dir->filePath(nome + ".prm");
        QVERIFY(scrivi_permanenza(prm, con_numeri({32, 15, 0})));
        PermanenzaLavoro p(arc);
        QString errore, avviso;
        QVERIFY2(p.apri(prm, &errore), qPrintable(errore));
        // Trace: 32,15,0 plus 5 gives 32,15,0,5; correcting position 2 gives 32,26,0,5; deleting 1
        // gives 26,0,5; inserting 7 at 1 gives 7,26,0,5.
        QCOMPARE(p.aggiungi_boule(5, &errore), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.modifica(2, 26, &errore, &avviso), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.elimina(1, &errore, &avviso), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(p.inserisci(1, 7, &errore, &avviso), PermanenzaLavoro::Esito::Registrata);
        const Permanenza attesa = con_numeri({7, 26, 0, 5});
        QCOMPARE(prova::leggi_file(prm), testo_permanenza(attesa));
        come_una_riapertura(p, attesa);
        // QDir::Hidden is included, so a leftover hidden scratch file would also show up.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({nome + ".prm", "tmpprm.arc"}));
    }

    // After the only spin has gone the next one is number 1 again.
    void eliminataLUnica_laProssimaE1() {
        // After deleting the only spin the .prm is its header alone, the archive is empty and
        // ultima_boule is -1; the next append is numbered 1 again.
        PermanenzaLavoro p = aperta(1);
        QCOMPARE(p.elimina(1), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(prova::leggi_file(prm), QByteArray("\"prova\",\"Sanremo\",\"3\",\"07/03/15\"\r\n"));
        QCOMPARE(prova::leggi_file(arc), QByteArray());
        QCOMPARE(p.ultima_boule(), -1);
        QCOMPARE(p.aggiungi_boule(9), PermanenzaLavoro::Esito::Registrata);
        QVERIFY(prova::leggi_file(prm).endsWith("\"\r\n1,9\r\n"));
        QCOMPARE(p.archivio().righe().back().progressivo, 1);
    }

    void modifiche_rifiutate_nienteCambia_data() {
        // Valid positions run from 1 to the count: inserting at 6 into 5 spins is refused, and
        // deleting from an empty permanence is refused. Numbers must be in 0..36.
        QTest::addColumn<int>("quante");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<int>("numero");
        QTest::addColumn<PermanenzaLavoro::Esito>("esito");
        using E = PermanenzaLavoro::Esito;
        QTest::newRow("inserisci alla 0") << 5 << "inserisci" << 0 << 7 << E::PosizioneNonValida;
        QTest::newRow("inserisci dopo l'ultima") << 5 << "inserisci" << 6 << 7 << E::PosizioneNonValida;
        QTest::newRow("correggi dopo l'ultima") << 5 << "modifica" << 6 << 7 << E::PosizioneNonValida;
        QTest::newRow("elimina alla -1") << 5 << "elimina" << -1 << 0 << E::PosizioneNonValida;
        QTest::newRow("elimina in una vuota") << 0 << "elimina" << 1 << 0 << E::PosizioneNonValida;
        QTest::newRow("inserisci il 37") << 5 << "inserisci" << 2 << 37 << E::NumeroNonValido;
        QTest::newRow("correggi con -1") << 5 << "modifica" << 2 << -1 << E::NumeroNonValido;
    }
    void modifiche_rifiutate_nienteCambia() {
        QFETCH(int, quante);
        QFETCH(QString, tipo);
        QFETCH(int, posizione);
        QFETCH(int, numero);
        QFETCH(PermanenzaLavoro::Esito, esito);
        PermanenzaLavoro p = aperta(quante);
        const QByteArray prm_prima = prova::leggi_file(prm), arc_prima = prova::leggi_file(arc);
        const auto ritardi_prima = p.ritardi();
        QString errore;
        // Every refusal also fills the error text, and it leaves the files, rows, archive count
        // and delays as they were.
        QCOMPARE(modifica(p, tipo, posizione, numero, &errore), esito);
        QVERIFY(!errore.isEmpty());
        QCOMPARE(prova::leggi_file(prm), prm_prima);
        QCOMPARE(prova::leggi_file(arc), arc_prima);
        QVERIFY(p.boule() == permanenza(quante).righe);
        QCOMPARE(p.archivio().conteggio(), quante);
        QCOMPARE(p.ritardi(), ritardi_prima);
    }

    // The limit holds for insertions only.
    void modifiche_limite_data() {
        // At kMassimoBoule an insertion gives Limite, while a correction, which keeps the count,
        // is made.
        QTest::addColumn<int>("quante");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("fatta");
        QTest::newRow("inserisci a 19999") << kMassimoBoule - 1 << "inserisci" << true;
        QTest::newRow("inserisci a 20000") << kMassimoBoule << "inserisci" << false;
        QTest::newRow("correggi a 20000") << kMassimoBoule << "modifica" << true;
    }
    void modifiche_limite() {
        QFETCH(int, quante);
        QFETCH(QString, tipo);
        QFETCH(bool, fatta);
        PermanenzaLavoro p = aperta(quante);
        const QByteArray prm_prima = prova::leggi_file(prm), arc_prima = prova::leggi_file(arc);
        // Position 2 and number 0 for both edits, so a successful insertion puts the 0 at index 1
        // and renumbers everything after it.
        const auto esito = modifica(p, tipo, 2, 0);
        if (!fatta) {
            QCOMPARE(esito, PermanenzaLavoro::Esito::Limite);
            QCOMPARE(prova::leggi_file(prm), prm_prima);
            QCOMPARE(prova::leggi_file(arc), arc_prima);
            QCOMPARE(p.conteggio(), quante);
            return;
        }
        QCOMPARE(esito, PermanenzaLavoro::Esito::Registrata);
        Permanenza attesa = permanenza(quante);
        if (tipo == "inserisci")
            attesa.righe.insert(attesa.righe.begin() + 1, {2, 0});
        else
            attesa.righe[1].numero = 0;
        for (std::size_t i = 0; i < attesa.righe.size(); ++i) attesa.righe[i].progressivo = int(i) + 1;
        QCOMPARE(p.conteggio(), kMassimoBoule);
        QCOMPARE(prova::leggi_file(prm), testo_permanenza(attesa));
        come_una_riapertura(p, attesa);
    }

    // The working file has gone, turned into a folder, been changed by somebody
    // else, or cannot take the new text: the file stays exactly as it is, nothing
    // in memory moves and the message names the file.
    void modifiche_fileGuasto_nienteCambia_data() {
        // Three edit types times four failures give twelve rows. Missing, folder and
        // outside-changed files give FileNonLetto; a capped write gives FileNonScritto.
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<PermanenzaLavoro::Esito>("esito");
        using E = PermanenzaLavoro::Esito;
        for (const char *tipo : {"inserisci", "modifica", "elimina"}) {
            QTest::addRow("sparito, %s", tipo) << "sparito" << tipo << E::FileNonLetto;
            QTest::addRow("cartella, %s", tipo) << "cartella" << tipo << E::FileNonLetto;
            QTest::addRow("cambiato da fuori, %s", tipo) << "cambiato" << tipo << E::FileNonLetto;
            QTest::addRow("scrittura fallita, %s", tipo) << "scrittura" << tipo << E::FileNonScritto;
        }
    }
    void modifiche_fileGuasto_nienteCambia() {
        QFETCH(QString, guasto);
        QFETCH(QString, tipo);
        QFETCH(PermanenzaLavoro::Esito, esito);
        // Every edit below is aimed at position 4 with number 9.
        PermanenzaLavoro p = aperta(15);
        const QByteArray arc_prima = prova::leggi_file(arc);
        const auto ritardi_prima = p.ritardi();
        if (guasto == "sparito") QVERIFY(QFile::remove(prm));
        if (guasto == "cartella") {
            QVERIFY(QFile::remove(prm));
            QVERIFY(QDir(dir->path()).mkdir("prova.prm"));
        }
        if (guasto == "cambiato") {
            Permanenza altra = permanenza(15);
            // Only the last number changes, by adding one modulo 37, so the count still matches
            // and only the content check can catch it.
            altra.righe[14].numero = (altra.righe[14].numero + 1) % 37;
            QVERIFY(scrivi_permanenza(prm, altra));
        }
        const QByteArray prm_prima = prova::leggi_file(prm);
        QString errore;
        PermanenzaLavoro::Esito ottenuto;
        if (guasto == "scrittura") {
#ifdef Q_OS_LINUX
            // The cap is scoped to the enclosing block, so it is lifted before the checks below.
            prova::LimiteFile limite(16);  // less than the header alone
            if (!limite.attivo()) QSKIP("cannot cap the file size here");
            ottenuto = modifica(p, tipo, 4, 9, &errore);
#else
            QSKIP("needs RLIMIT_FSIZE");
#endif
        } else {
            ottenuto = modifica(p, tipo, 4, 9, &errore);
        }
        QCOMPARE(ottenuto, esito);
        QVERIFY2(errore.contains("prova.prm"), qPrintable(errore));
        QCOMPARE(prova::leggi_file(prm), prm_prima);
        // A folder that took the file's place is still a folder afterwards.
        QCOMPARE(QFileInfo(prm).isDir(), guasto == "cartella");
        QCOMPARE(prova::leggi_file(arc), arc_prima);
        QVERIFY(p.boule() == permanenza(15).righe);
        QCOMPARE(p.archivio().conteggio(), 15);
        QCOMPARE(p.analisi().spin_analizzati(), 15);
        QCOMPARE(p.ritardi(), ritardi_prima);
        // No scratch file is left behind.
        QStringList attesi = {"tmpprm.arc"};
        // The .prm is expected in the listing only when it is still a regular file. QDir::Files
        // leaves out the folder of the "cartella" case.
        if (guasto != "sparito" && guasto != "cartella") attesi.prepend("prova.prm");
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), attesi);
    }

    void primaDellUltimaPagina_data() {
        // Each row gives a spin count and the position where its last page starts.
        QTest::addColumn<int>("conteggio");
        QTest::addColumn<int>("primo");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("11") << 11 << 2;
        QTest::newRow("25") << 25 << 16;
    }
    void primaDellUltimaPagina() {
        QFETCH(int, conteggio);
        QFETCH(int, primo);
        // The four cases fit a start of count minus 9 with a floor of 1: 25 gives 16, so the last
        // page holds spins 16..25; 11 gives 2; 10 and 0 give 1.
        QCOMPARE(PermanenzaLavoro::primo_ultima_pagina(conteggio), primo);
    }

    void generaBoule_numerateEDalGeneratore() {
        // The draws include 37 and -1, which come back as 0 and 36. The rows are numbered 1..5,
        // and the progress callback receives 1..5 in order.
        std::deque<int> valori = {0, 36, 5, 37, -1};
        QList<int> avanzamenti;
        const auto v = genera_boule(
            5,
            [&] {
                const int n = valori.front();
                valori.pop_front();
                return n;
            },
            [&](int i) { avanzamenti << i; });
        QCOMPARE(v.size(), std::size_t(5));
        const std::vector<RigaBoule> attese = {{1, 0}, {2, 36}, {3, 5}, {4, 0}, {5, 36}};
        QVERIFY(v == attese);
        QCOMPARE(avanzamenti, QList<int>({1, 2, 3, 4, 5}));
        // A count of 0 yields no rows, and the progress callback can be left out.
        QVERIFY(genera_boule(0, [] { return 1; }).empty());
    }

    void percentuale_italiana_data() {
        // Italian format: decimal comma, dot for thousands, always two decimals, rounded, e.g.
        // 200/3 gives "66,67".
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("testo");
        QTest::newRow("25") << 25.0 << "25,00";
        QTest::newRow("un terzo") << 100.0 / 3 << "33,33";
        QTest::newRow("due terzi") << 200.0 / 3 << "66,67";
        QTest::newRow("100") << 100.0 << "100,00";
        QTest::newRow("migliaia") << 1234.5 << "1.234,50";
    }
    void percentuale_italiana() {
        QFETCH(double, valore);
        QFETCH(QString, testo);
        QCOMPARE(testo_percentuale(valore), testo);
    }
};

// Only the model is tested, so the test needs no GUI application.
QTEST_GUILESS_MAIN(TestPermanenzaLavoro)
#include "test_permanenza_lavoro.moc"
