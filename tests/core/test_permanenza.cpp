/*
 * Tests reading and writing permanence files: a header line of four fields, usually quoted,
 * followed by one "progressive,number" line per spin, written with CR LF endings. Before each
 * slot, init() makes a fresh temporary directory. Each slot writes its input bytes there and
 * checks the whole reader, the header-only reader, the writer, the single-spin append and the
 * checks against the spins a window shows. The checks cover the result, the exact error text and
 * what is left on disk. Refused or failed writes must leave any old file byte for byte and no
 * other entry in the directory. The last slot checks which directory entries the archive list
 * takes as permanences and what it reports for each.
 */
#include "permanenza.h"

#include <QtTest>

#include "boule_reali.h"
#include "file_prova.h"

#include <cerrno>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace dq;

// Registers IntestazionePerm as a metatype so that it can be a QTest column type and a QFETCH
// target.
Q_DECLARE_METATYPE(dq::IntestazionePerm)

namespace {

using prova::scrivi_file;

QByteArray leggi_byte(const QString &percorso) { return prova::leggi_file(percorso); }

// Lists every entry, hidden ones included, sorted by name and without "." and "..", so that a
// leftover file of any kind makes the comparison fail.
QStringList contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// Builds a permanence with a fixed header and spins 1..boules, where spin i has number (i*7)%37;
// for i=6 that is 42%37 = 5, and every value stays in 0..36.
Permanenza esempio(int boules) {
    Permanenza p{{"prova", "Casinò di Venezia", "3", "01/02/15"}, {}};
    for (int i = 1; i <= boules; ++i) p.righe.push_back({i, (i * 7) % 37});
    return p;
}

// Header bytes for name "abc" and three empty fields, quoted and ended by CR LF, in the form
// testo_scritto shows the writer producing.
const QByteArray kIntestazioneAbc = "\"abc\",\"\",\"\",\"\"\r\n";

}  // namespace

class TestPermanenza : public QObject {
    Q_OBJECT

private slots:
    void init();

    void testo_scritto_data();
    void testo_scritto();
    void campo_e_nome_validi_data();
    void campo_e_nome_validi();

    void lettura_data();
    void lettura();
    void lettura_file_di_esempio();
    void lettura_file_danneggiato_data();
    void lettura_file_danneggiato();
    void lettura_file_assente_o_cartella();
    void limite_riga_tra_un_blocco_e_l_altro_data();
    void limite_riga_tra_un_blocco_e_l_altro();
    void intestazione_sola_non_legge_le_boules();

    void andata_e_ritorno_boules_reali();
    void scrittura_senza_file_residui();
    void scrittura_rifiuta_dati_non_salvabili_data();
    void scrittura_rifiuta_dati_non_salvabili();
    void scrittura_fallita_data();
    void scrittura_fallita();
    void scrittura_interrotta_lascia_il_vecchio_file_data();
    void scrittura_interrotta_lascia_il_vecchio_file();

    void aggiungi_boule_in_coda();
    void aggiungi_boule_rifiuta_data();
    void aggiungi_boule_rifiuta();
    void boule_mostrate_data();
    void boule_mostrate();

    void elenco_archivio();

private:
    // Replaced by init() before every slot and data row. The previous QTemporaryDir is destroyed
    // then, which removes that directory and everything in it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString percorso(const QString &nome) const { return dir_->filePath(nome); }
};

// QtTest calls init() before each test function and each data row, so no slot sees another slot's
// files.
void TestPermanenza::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// ---- writing texts ---------------------------------------------------------

void TestPermanenza::testo_scritto_data() {
    // The expected bytes show that each non-ASCII character of a field becomes a single byte of
    // the writer's code page, not a UTF-8 sequence.
    QTest::addColumn<IntestazionePerm>("h");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("campi vuoti") << IntestazionePerm{"abc", "", "", ""} << kIntestazioneAbc;
    QTest::newRow("tavolo come stringa")
        << IntestazionePerm{"T7", "Sanremo", "7", "12/03/15"}
        << QByteArray("\"T7\",\"Sanremo\",\"7\",\"12/03/15\"\r\n");
    QTest::newRow("accento") << IntestazionePerm{"x", "Casinò", "", ""}
                             << QByteArray("\"x\",\"Casin\xF2\",\"\",\"\"\r\n");
    QTest::newRow("euro e virgolette tipografiche")
        << IntestazionePerm{"x", "Casinò € “Nord”", "", ""}
        << QByteArray("\"x\",\"Casin\xF2 \x80 \x93Nord\x94\",\"\",\"\"\r\n");
}

void TestPermanenza::testo_scritto() {
    QFETCH(IntestazionePerm, h);
    QFETCH(QByteArray, atteso);
    QCOMPARE(testo_intestazione(h), atteso);
    // After the header, the full text adds one "progressive,number" line with CR LF per spin.
    QCOMPARE(testo_permanenza({h, {{1, 32}, {2, 0}}}), atteso + "1,32\r\n2,0\r\n");
}

// A field a header cannot hold is refused when written, the character named.
void TestPermanenza::campo_e_nome_validi_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("campo");
    QTest::addColumn<bool>("nome");
    QTest::addColumn<QString>("rifiuto");  // why a casino field of this text is not written
    // campo_valido tells whether the casino field can be written. nome_valido is stricter: in
    // these rows it accepts only the text made of letters and digits.
    QTest::newRow("lettere e cifre") << "Roma2015" << true << true << "";
    QTest::newRow("vuoto") << "" << true << false << "";
    QTest::newRow("virgola") << "Sala A, B" << true << false << "";
    QTest::newRow("accento") << "Casinò" << true << false << "";
    QTest::newRow("virgolette") << "a\"b" << false << false << "il campo casinò contiene il carattere «\"»";
    QTest::newRow("a capo") << "a\nb" << false << false << "il campo casinò contiene un a capo";
    QTest::newRow("ritorno carrello") << "a\rb" << false << false << "il campo casinò contiene un a capo";
    QTest::newRow("euro") << "5 €" << true << false << "";
    // A character the page has no byte for is refused and named, including one outside the basic
    // plane, which is named as a whole character.
    QTest::newRow("fuori dalla pagina") << "5 ₤" << false << false << "il campo casinò contiene il carattere «₤»";
    QTest::newRow("fuori dal piano di base") << "Casa 🎲" << false << false
                                             << "il campo casinò contiene il carattere «🎲»";
    QTest::newRow("controllo che la pagina non ha")
        << QString(QChar(0x80)) << false << false << QStringLiteral("il carattere «%1»").arg(QChar(0x80));
    QTest::newRow("blank") << "ab c" << true << false << "";
    QTest::newRow("trattino") << "ab-c" << true << false << "";
}

void TestPermanenza::campo_e_nome_validi() {
    QFETCH(QString, testo);
    QFETCH(bool, campo);
    QFETCH(bool, nome);
    QFETCH(QString, rifiuto);
    // The same verdict decides whether scrivi_permanenza succeeds with the text as casino field.
    // An empty `rifiuto` is contained in any string, so for accepted rows the contains check
    // always passes.
    QCOMPARE(campo_valido(testo), campo);
    QCOMPARE(nome_valido(testo), nome);
    Permanenza p = esempio(2);
    p.intestazione.casino = testo;
    QString errore;
    QCOMPARE(scrivi_permanenza(percorso("campo.prm"), p, &errore), campo);
    QVERIFY2(errore.contains(rifiuto), qPrintable(errore));
    // A refused field leaves no file behind, not even an empty one.
    QCOMPARE(QFile::exists(percorso("campo.prm")), campo);
}

// ---- reading ---------------------------------------------------------------

void TestPermanenza::lettura_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<IntestazionePerm>("h");
    QTest::addColumn<QList<int>>("numeri");  // progressive numbers are 1..N
    const IntestazionePerm abc{"abc", "", "", ""};
    QTest::newRow("solo intestazione") << kIntestazioneAbc << abc << QList<int>{};
    // A header with no line end is still read, with zero spins.
    QTest::newRow("intestazione senza a capo")
        << QByteArray("\"abc\",\"\",\"\",\"\"") << abc << QList<int>{};
    QTest::newRow("CR LF") << kIntestazioneAbc + "1,32\r\n2,0\r\n3,36\r\n" << abc
                           << QList<int>{32, 0, 36};
    QTest::newRow("solo LF") << QByteArray("\"abc\",\"\",\"\",\"\"\n1,32\n2,0\n") << abc
                             << QList<int>{32, 0};
    QTest::newRow("ultima riga senza a capo") << kIntestazioneAbc + "1,5\r\n2,7" << abc
                                              << QList<int>{5, 7};
    // Blank or whitespace-only lines at the end are ignored, unlike a blank line between spins,
    // which lettura_file_danneggiato expects to be refused.
    QTest::newRow("righe vuote in fondo") << kIntestazioneAbc + "1,5\r\n\r\n  \r\n" << abc
                                          << QList<int>{5};
    QTest::newRow("virgola nel casinò")
        << QByteArray("\"abc\",\"Sala A, B\",\"7\",\"01/02/15\"\r\n1,4\r\n")
        << IntestazionePerm{"abc", "Sala A, B", "7", "01/02/15"} << QList<int>{4};
    // Spaces around quoted fields and before numbers are skipped.
    QTest::newRow("blank prima dei campi")
        << QByteArray(" \"abc\", \"c\" ,\"\",\"\"\r\n 1, 17\r\n") << IntestazionePerm{"abc", "c", "", ""}
        << QList<int>{17};
    QTest::newRow("byte-order mark UTF-8")
        << QByteArray("\xEF\xBB\xBF\"abc\",\"\",\"\",\"\"\r\n1,5\r\n") << abc << QList<int>{5};
    // Unquoted header fields are accepted as well.
    QTest::newRow("campi senza virgolette")
        << QByteArray("abc,Sanremo,7,01/02/15\r\n") << IntestazionePerm{"abc", "Sanremo", "7", "01/02/15"}
        << QList<int>{};
    // The page of the saved games: 0x80 is the euro sign; a byte the page
    // leaves unassigned stays a character of its own.
    QTest::newRow("euro")
        << QByteArray("\"abc\",\"\x80 Casin\xF2\",\"\x81\",\"\"\r\n")
        << IntestazionePerm{"abc", QString::fromUtf8("€ Casinò"), QString(QChar(0x81)), ""} << QList<int>{};
}

void TestPermanenza::lettura() {
    QFETCH(QByteArray, dati);
    QFETCH(IntestazionePerm, h);
    QFETCH(QList<int>, numeri);
    scrivi_file(percorso("abc.prm"), dati);
    QString errore;
    const auto p = leggi_permanenza(percorso("abc.prm"), &errore);
    QVERIFY2(p, qPrintable(errore));
    QCOMPARE(p->intestazione, h);
    QCOMPARE(leggi_intestazione(percorso("abc.prm")), h);
    QCOMPARE(p->righe.size(), size_t(numeri.size()));
    // Progressive numbers run from 1, so row i holds progressive i+1.
    for (int i = 0; i < numeri.size(); ++i) QCOMPARE(p->righe[i], (RigaBoule{i + 1, numeri[i]}));
    // What was read can be written back, to the same header bytes.
    QVERIFY(scrivi_permanenza(percorso("copia.prm"), *p, &errore));
    // Only the header of the copy is compared, read back through the header reader.
    QCOMPARE(leggi_intestazione(percorso("copia.prm")), h);
}

void TestPermanenza::lettura_file_di_esempio() {
    const auto p = leggi_permanenza(QStringLiteral(DQ_FIXTURES "/Sanremo1.prm"));
    QVERIFY(p);
    QCOMPARE(p->intestazione,
             (IntestazionePerm{"Sanremo1", "Casinò di Sanremo, sala A", "7", "12/03/15"}));
    QCOMPARE(p->righe, (std::vector<RigaBoule>{{1, 32}, {2, 0}, {3, 36}}));
    // Written back, it is the same bytes.
    QCOMPARE(testo_permanenza(*p), leggi_byte(QStringLiteral(DQ_FIXTURES "/Sanremo1.prm")));
}

void TestPermanenza::lettura_file_danneggiato_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("motivo");
    const QByteArray h = kIntestazioneAbc;
    QTest::newRow("file vuoto") << QByteArray() << 1 << "manca l'intestazione";
    QTest::newRow("intestazione di tre campi") << QByteArray("\"abc\",\"\",\"\"\r\n1,5\r\n") << 1
                                               << "3 campi invece di 4";
    QTest::newRow("intestazione di cinque campi")
        << QByteArray("\"abc\",\"\",\"\",\"\",\"\"\r\n") << 1 << "5 campi invece di 4";
    QTest::newRow("virgolette dentro un campo")
        << QByteArray("\"a\"b\",\"\",\"\",\"\"\r\n") << 1 << "testo dopo le virgolette";
    // What the writer could not write back is refused at reading too.
    QTest::newRow("virgolette in un campo senza virgolette")
        << QByteArray("abc\"d,\"\",\"\",\"\"\r\n1,5\r\n") << 1 << "virgolette dentro il campo 1";
    QTest::newRow("ritorno a capo in un campo tra virgolette")
        << QByteArray("\"abc\",\"Sala\rA\",\"\",\"\"\r\n1,5\r\n") << 1 << "ritorno a capo dentro il campo 2";
    QTest::newRow("ritorno a capo in un campo senza virgolette")
        << QByteArray("abc,Sanremo,7\r8,01/02/15\r\n") << 1 << "ritorno a capo dentro il campo 3";
    QTest::newRow("virgolette non chiuse") << QByteArray("\"abc\",\"\",\"\",\"\r\n1,5\r\n") << 1
                                           << "virgolette non chiuse";
    // Without a header, the first spin line is taken as the header and fails for having 2 fields.
    QTest::newRow("boules senza intestazione") << QByteArray("1,5\r\n2,7\r\n") << 1
                                               << "2 campi invece di 4";
    QTest::newRow("numero non numerico") << h + "1,5\r\n2,x\r\n" << 3 << "numero uscito non valido";
    QTest::newRow("numero negativo") << h + "1,-5\r\n" << 2 << "numero uscito non valido";
    QTest::newRow("numero decimale") << h + "1,5.5\r\n" << 2 << "numero uscito non valido";
    QTest::newRow("progressivo non numerico") << h + "1,5\r\nb,7\r\n" << 3
                                              << "numero progressivo non valido";
    QTest::newRow("numero 37") << h + "1,5\r\n2,8\r\n3,9\r\n4,1\r\n5,37\r\n" << 6
                               << "numero 37 fuori intervallo 0-36";
    // A value too large for an int is reported as not valid, not as out of range.
    QTest::newRow("numero enorme") << h + "1,99999999999\r\n" << 2 << "numero uscito non valido";
    QTest::newRow("campo mancante") << h + "1,5\r\n2\r\n" << 3 << "manca il numero uscito";
    QTest::newRow("campo vuoto") << h + "1,\r\n" << 2 << "numero uscito non valido";
    QTest::newRow("campo in più") << h + "1,5,7\r\n" << 2 << "3 campi invece di 2";
    QTest::newRow("progressivo saltato") << h + "1,5\r\n3,7\r\n" << 3 << "progressivo 3 invece di 2";
    QTest::newRow("progressivo da zero") << h + "0,5\r\n" << 2 << "progressivo 0 invece di 1";
    // A blank line between spins is refused, although blank lines at the end are allowed.
    QTest::newRow("riga vuota in mezzo") << h + "1,5\r\n\r\n3,7\r\n" << 3 << "riga vuota";
    // 100000 digits are far over the 64 KiB line limit tested further down.
    QTest::newRow("riga troppo lunga") << h + QByteArray(100000, '1') + "\r\n" << 2
                                       << "riga troppo lunga";
    QByteArray troppe = h;
    for (int i = 1; i <= kMassimoBoule + 1; ++i) troppe += testo_riga(i, i % 37);
    QTest::newRow("più di 20000 boules") << troppe << kMassimoBoule + 2 << "supera le 20000 boules";
}

void TestPermanenza::lettura_file_danneggiato() {
    QFETCH(QByteArray, dati);
    QFETCH(int, riga);
    QFETCH(QString, motivo);
    scrivi_file(percorso("rotta.prm"), dati);
    QString errore;
    QVERIFY(!leggi_permanenza(percorso("rotta.prm"), &errore));
    // The message names only the file name, not the full path, followed by the line number.
    QVERIFY2(errore.startsWith(QStringLiteral("Il file rotta.prm è danneggiato (riga %1): ").arg(riga)),
             qPrintable(errore));
    QVERIFY2(errore.contains(motivo), qPrintable(errore));
    if (riga == 1) {
        QString errore_intestazione;
        QVERIFY(!leggi_intestazione(percorso("rotta.prm"), &errore_intestazione));
        QCOMPARE(errore_intestazione, errore);
    }
}

void TestPermanenza::lettura_file_assente_o_cartella() {
    QString errore;
    QVERIFY(!leggi_permanenza(percorso("manca.prm"), &errore));
    // A missing file and a directory with a permanence name give different messages.
    QCOMPARE(errore, QStringLiteral("Il file manca.prm non esiste."));
    QVERIFY(!leggi_intestazione(percorso("manca.prm"), &errore));
    QCOMPARE(errore, QStringLiteral("Il file manca.prm non esiste."));
    QVERIFY(QDir(dir_->path()).mkdir("cartella.prm"));
    QVERIFY(!leggi_permanenza(percorso("cartella.prm"), &errore));
    QCOMPARE(errore, QStringLiteral("Il file cartella.prm non si può leggere."));
#ifdef Q_OS_UNIX
    // A pipe named like a permanence is refused at once: nobody writes to it,
    // and reading it would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(percorso("tubo.prm")).constData(), 0600), 0);
    QVERIFY(!leggi_permanenza(percorso("tubo.prm"), &errore));
    QCOMPARE(errore, QStringLiteral("Il file tubo.prm non si può leggere."));
    QVERIFY(!leggi_intestazione(percorso("tubo.prm"), &errore));
    QCOMPARE(errore, QStringLiteral("Il file tubo.prm non si può leggere."));
#endif
}

// The longest line is 64 KiB of text and its LF, wherever the reads of the file
// end: the header reader reads in small steps, the whole reader in one.
void TestPermanenza::limite_riga_tra_un_blocco_e_l_altro_data() {
    QTest::addColumn<int>("testo");  // bytes of the header line before its line end
    QTest::addColumn<QByteArray>("fine_riga");
    QTest::addColumn<bool>("accettata");
    // 65536 bytes of text plus LF is the longest accepted line. With CR LF the CR is one more byte
    // of text, so the same text is refused, while 65535 bytes plus CR LF fits.
    QTest::newRow("64 KiB e LF") << 64 * 1024 << QByteArray("\n") << true;
    QTest::newRow("64 KiB e CR LF") << 64 * 1024 << QByteArray("\r\n") << false;
    QTest::newRow("un byte di troppo") << 64 * 1024 + 1 << QByteArray("\n") << false;
    QTest::newRow("appena sotto, CR LF") << 64 * 1024 - 1 << QByteArray("\r\n") << true;
}

void TestPermanenza::limite_riga_tra_un_blocco_e_l_altro() {
    QFETCH(int, testo);
    QFETCH(QByteArray, fine_riga);
    QFETCH(bool, accettata);
    const QByteArray prima = "\"abc\",\"";
    const QByteArray dopo = "\",\"\",\"\"";
    // prima and dopo are 7 bytes each, so for 65536 the casino field is 65522 bytes of 'x' and the
    // header text before its line end is exactly `testo` bytes.
    const QByteArray casino(testo - prima.size() - dopo.size(), 'x');
    scrivi_file(percorso("a.prm"), prima + casino + dopo + fine_riga + "1,5" + fine_riga + "2,7");
    QString errore;
    const auto h = leggi_intestazione(percorso("a.prm"), &errore);
    const auto p = leggi_permanenza(percorso("a.prm"), &errore);
    QCOMPARE(bool(h), accettata);
    QCOMPARE(bool(p), accettata);
    if (accettata) {
        QCOMPARE(h->casino.size(), casino.size());
        QCOMPARE(p->righe, (std::vector<RigaBoule>{{1, 5}, {2, 7}}));
    } else {
        QCOMPARE(errore, QStringLiteral("Il file a.prm è danneggiato (riga 1): l'intestazione è troppo lunga."));
    }
}

void TestPermanenza::intestazione_sola_non_legge_le_boules() {
    // The archive list reads only line 1: damage further down does not hide the header.
    scrivi_file(percorso("a.prm"), kIntestazioneAbc + "1,99\r\n");
    QCOMPARE(leggi_intestazione(percorso("a.prm")), (IntestazionePerm{"abc", "", "", ""}));
}

// ---- writing files ---------------------------------------------------------

void TestPermanenza::andata_e_ritorno_boules_reali() {
    int letti = 0;
    // Reads every spin file from the spin folder, one integer per line. A file with any
    // non-integer line, or with no spins, is skipped, and at least one file must be used.
    for (const QString &nome : prova::file_spin()) {
        Permanenza p{{"reale", "Casinò, sala 2", "12", "05/06/14"}, {}};
        bool numeri = true;
        for (const QByteArray &riga : leggi_byte(QDir(prova::cartella_spin()).filePath(nome)).split('\n')) {
            if (riga.trimmed().isEmpty()) continue;
            bool ok = false;
            const int n = riga.trimmed().toInt(&ok);
            if (!ok) {
                numeri = false;  // not a spin list
                break;
            }
            // Spins are numbered 1..N in file order.
            p.righe.push_back({int(p.righe.size()) + 1, n});
        }
        if (!numeri || p.righe.empty()) continue;
        ++letti;
        QString errore;
        QVERIFY2(scrivi_permanenza(percorso("reale.prm"), p, &errore), qPrintable(errore));
        const QByteArray scritto = leggi_byte(percorso("reale.prm"));
        QCOMPARE(scritto, testo_permanenza(p));
        // Header plus one line per spin, each ended by CR LF.
        QCOMPARE(scritto.count("\r\n"), qsizetype(p.righe.size()) + 1);
        QVERIFY(scritto.endsWith(testo_riga(int(p.righe.size()), p.righe.back().numero)));
        const auto riletto = leggi_permanenza(percorso("reale.prm"), &errore);
        QVERIFY2(riletto, qPrintable(errore));
        QCOMPARE(riletto->intestazione, p.intestazione);
        QCOMPARE(riletto->righe, p.righe);
    }
    QVERIFY(letti > 0);
}

// Writing over an existing file, with a shorter text, must leave only a.prm with the new bytes.
void TestPermanenza::scrittura_senza_file_residui() {
    QVERIFY(scrivi_permanenza(percorso("a.prm"), esempio(5)));
    QVERIFY(scrivi_permanenza(percorso("a.prm"), esempio(3)));  // over an existing file
    QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
    QCOMPARE(leggi_byte(percorso("a.prm")), testo_permanenza(esempio(3)));
}

void TestPermanenza::scrittura_rifiuta_dati_non_salvabili_data() {
    QTest::addColumn<int>("caso");
    QTest::newRow("virgolette nel casinò") << 0;
    QTest::newRow("a capo nella data") << 1;
    QTest::newRow("numero 37") << 2;
    QTest::newRow("numero negativo") << 3;
    QTest::newRow("più di 20000 boules") << 4;
}

void TestPermanenza::scrittura_rifiuta_dati_non_salvabili() {
    QFETCH(int, caso);
    // The old file has to survive every refused write unchanged.
    const QByteArray vecchio = testo_permanenza(esempio(2));
    scrivi_file(percorso("a.prm"), vecchio);
    Permanenza p = esempio(4);
    switch (caso) {
    case 0: p.intestazione.casino = "Sala \"A\""; break;
    case 1: p.intestazione.data = "01/02\r\n15"; break;
    case 2: p.righe[2].numero = 37; break;
    case 3: p.righe[2].numero = -1; break;
    // One spin over the limit.
    case 4: p = esempio(kMassimoBoule + 1); break;
    }
    QString errore;
    QVERIFY(!scrivi_permanenza(percorso("a.prm"), p, &errore));
    // The error begins with the file name only.
    QVERIFY2(errore.startsWith("Impossibile scrivere il file a.prm"), qPrintable(errore));
    QCOMPARE(leggi_byte(percorso("a.prm")), vecchio);
    QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
}

void TestPermanenza::scrittura_fallita_data() {
    QTest::addColumn<QString>("relativo");
    // In the first row the parent folder does not exist; in the second the parent is the regular
    // file "file" made by the slot.
    QTest::newRow("cartella assente") << "manca/a.prm";
    QTest::newRow("cartella che è un file") << "file/a.prm";
}

void TestPermanenza::scrittura_fallita() {
    QFETCH(QString, relativo);
    scrivi_file(percorso("file"), "x");
    QString errore;
    QVERIFY(!scrivi_permanenza(percorso(relativo), esempio(3), &errore));
    QVERIFY2(errore.startsWith("Impossibile scrivere il file a.prm"), qPrintable(errore));
    // A failed write creates nothing and leaves "file" as it was.
    QCOMPARE(contenuto(dir_->path()), QStringList{"file"});
    QCOMPARE(leggi_byte(percorso("file")), QByteArray("x"));
}

// A text larger than the write buffer fails while it is written; a small one
// only when the buffer goes out at the end, and must fail all the same.
void TestPermanenza::scrittura_interrotta_lascia_il_vecchio_file_data() {
    QTest::addColumn<int>("limite");
    QTest::addColumn<int>("boules");
    // 5000 spins are far more than 4096 bytes; 5 spins already pass 16 bytes.
    QTest::newRow("testo grande") << 4096 << 5000;
    QTest::newRow("testo piccolo") << 16 << 5;
}

void TestPermanenza::scrittura_interrotta_lascia_il_vecchio_file() {
#ifdef Q_OS_UNIX
    QFETCH(int, limite);
    QFETCH(int, boules);
    // A file size limit makes the scratch file fail half-way, for root as well.
    const QByteArray vecchio = testo_permanenza(esempio(2));
    scrivi_file(percorso("a.prm"), vecchio);
    rlimit prima{};
    // Save the current file size limit, set a soft limit of `limite` bytes and ignore SIGXFSZ, so
    // that a write past the limit fails with EFBIG instead of ending the process.
    QVERIFY(getrlimit(RLIMIT_FSIZE, &prima) == 0);
    rlimit stretto = prima;
    stretto.rlim_cur = rlim_t(limite);
    const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &stretto) == 0);
    QString errore;
    int codice = 0;
    const bool scritto = scrivi_permanenza(percorso("a.prm"), esempio(boules), &errore, &codice);
    // Limit and signal handler are restored before any check, since a failing QVERIFY returns at
    // once and would otherwise leave them in place for the later slots.
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, gestore);
    QVERIFY(!scritto);
    // The system's reason, also when the text ran short half-way.
    QCOMPARE(errore, QStringLiteral("Impossibile scrivere il file a.prm (File troppo grande)."));
    // The extra out-argument receives the system error code of the failure.
    QCOMPARE(codice, EFBIG);
    // The old file stays intact, with no scratch file left beside it.
    QCOMPARE(leggi_byte(percorso("a.prm")), vecchio);
    QCOMPARE(contenuto(dir_->path()), QStringList{"a.prm"});
#else
    QSKIP("needs a file size limit");
#endif
}

// ---- appending -------------------------------------------------------------

void TestPermanenza::aggiungi_boule_in_coda() {
    scrivi_file(percorso("a.prm"), kIntestazioneAbc + "1,32\r\n2,0\r\n3,15\r\n");
    QString errore;
    // The arguments are the path, the progressive number and the spin.
    QVERIFY2(aggiungi_boule(percorso("a.prm"), 4, 7, &errore), qPrintable(errore));
    QCOMPARE(leggi_byte(percorso("a.prm")), kIntestazioneAbc + "1,32\r\n2,0\r\n3,15\r\n4,7\r\n");

    // A last line without its line end is closed first, not glued to the new record.
    scrivi_file(percorso("b.prm"), kIntestazioneAbc + "1,32");
    QVERIFY(aggiungi_boule(percorso("b.prm"), 2, 36));
    QCOMPARE(leggi_byte(percorso("b.prm")), kIntestazioneAbc + "1,32\r\n2,36\r\n");

    // Blank lines after the last record give way to the new one, or they would
    // end up between two records; a last line ended by CR alone is closed too.
    scrivi_file(percorso("d.prm"), kIntestazioneAbc + "1,32\r\n\r\n  \r\n");
    QVERIFY(aggiungi_boule(percorso("d.prm"), 2, 36));
    QCOMPARE(leggi_byte(percorso("d.prm")), kIntestazioneAbc + "1,32\r\n2,36\r\n");
    scrivi_file(percorso("e.prm"), kIntestazioneAbc + "1,32\r");
    QVERIFY(aggiungi_boule(percorso("e.prm"), 2, 36));
    QCOMPARE(leggi_byte(percorso("e.prm")), kIntestazioneAbc + "1,32\r\n2,36\r\n");
    // After the append, the file that ended with CR alone reads cleanly.
    QVERIFY(leggi_permanenza(percorso("e.prm")));

    scrivi_file(percorso("c.prm"), kIntestazioneAbc);
    // A file holding only its header takes spin 1 as its first record.
    QVERIFY(aggiungi_boule(percorso("c.prm"), 1, 0));
    const auto p = leggi_permanenza(percorso("c.prm"));
    QVERIFY(p);
    QCOMPARE(p->righe, (std::vector<RigaBoule>{{1, 0}}));
}

void TestPermanenza::aggiungi_boule_rifiuta_data() {
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("file assente") << "manca.prm" << 5 << "Il file manca.prm non esiste.";
    // vuoto.prm is a regular file, so the path below it cannot exist, and the message names only
    // a.prm.
    QTest::newRow("cartella che è un file") << "vuoto.prm/a.prm" << 5 << "Il file a.prm non esiste.";
    QTest::newRow("file vuoto") << "vuoto.prm" << 5
                                << "Impossibile scrivere il file vuoto.prm: il file non ha l'intestazione.";
    // 37 is refused before the file is touched.
    QTest::newRow("numero 37") << "a.prm" << 37
                               << "Impossibile scrivere il file a.prm: il numero 37 è fuori intervallo 0-36.";
}

void TestPermanenza::aggiungi_boule_rifiuta() {
    QFETCH(QString, relativo);
    QFETCH(int, numero);
    QFETCH(QString, messaggio);
    const QByteArray a = kIntestazioneAbc + "1,5\r\n";
    scrivi_file(percorso("a.prm"), a);
    scrivi_file(percorso("vuoto.prm"), {});
    QString errore;
    // Every row appends progressive 2 and must fail.
    QVERIFY(!aggiungi_boule(percorso(relativo), 2, numero, &errore));
    QCOMPARE(errore, messaggio);
    // No new entry appears, and both files keep their bytes.
    QCOMPARE(contenuto(dir_->path()), (QStringList{"a.prm", "vuoto.prm"}));
    QCOMPARE(leggi_byte(percorso("a.prm")), a);
    QCOMPARE(leggi_byte(percorso("vuoto.prm")), QByteArray());
}

// The one rule of the writers that work on the spins a window shows (the table,
// background play): what the file holds now against the spins shown, for an
// append (exactly those spins) and for a replay reading on (those spins first).
void TestPermanenza::boule_mostrate_data() {
    QTest::addColumn<QByteArray>("ora");  // the file now; empty: no file
    QTest::addColumn<int>("controllo");   // EsitoControllo, exactly the spins shown
    QTest::addColumn<int>("oltre");       // EsitoControllo, the spins shown first
    QTest::addColumn<QString>("messaggio");
    const QByteArray h = "\"G\",\"Simulazione\",\"1\",\"07/03/15\"\r\n";
    const QByteArray mostrate = h + "1,7\r\n2,14\r\n3,21\r\n";
    // Stored as ints because the columns are int.
    const int uguale = int(EsitoControllo::Uguale), cambiata = int(EsitoControllo::Cambiata),
              non_letta = int(EsitoControllo::NonLetta);
    const QString cambiato = "Il file G.prm non contiene più le boules mostrate: è stato cambiato da fuori. "
                             "Riaprire la permanenza.";
    QTest::newRow("come mostrato") << mostrate << uguale << uguale << QString();
    QTest::newRow("righe vuote dopo l'ultima") << mostrate + "\r\n \r\n" << uguale << uguale << QString();
    // A changed header still counts as equal: only the spins are compared.
    QTest::newRow("intestazione cambiata")
        << QByteArray("\"G\",\"Casa\",\"9\",\"01/01/20\"\r\n1,7\r\n2,14\r\n3,21\r\n") << uguale << uguale << QString();
    // One spin more breaks the exact check, but the spins shown are still the first ones, so the
    // check that reads on passes.
    QTest::newRow("una boule in più da un'altra finestra")
        << mostrate + "4,5\r\n" << cambiata << uguale << cambiato;
    QTest::newRow("una boule in meno") << h + "1,7\r\n2,14\r\n" << cambiata << cambiata << cambiato;
    QTest::newRow("svuotata") << h << cambiata << cambiata << cambiato;
    QTest::newRow("boule cambiata in mezzo, stessa lunghezza")
        << h + "1,7\r\n2,15\r\n3,21\r\n" << cambiata << cambiata << cambiato;
    // Same length and same last spin, yet an earlier spin differs, so the check must cover every
    // spin and not only the count and the last one.
    QTest::newRow("altra permanenza, stessa lunghezza e stessa ultima boule")
        << QByteArray("\"G\",\"Accorpato\",\"0\",\"07/03/15\"\r\n1,8\r\n2,1\r\n3,21\r\n") << cambiata << cambiata << cambiato;
    QTest::newRow("assente") << QByteArray() << non_letta << non_letta << QString("Il file G.prm non esiste.");
    QTest::newRow("danneggiato") << mostrate + "3,5\r\n" << non_letta << non_letta
                                 << QString("Il file G.prm è danneggiato (riga 5): numero progressivo 3 invece di 4.");
}

void TestPermanenza::boule_mostrate() {
    QFETCH(QByteArray, ora);
    QFETCH(int, controllo);
    QFETCH(int, oltre);
    QFETCH(QString, messaggio);
    const QString g = percorso("G.prm");
    // An empty `ora` means no file is created.
    if (!ora.isEmpty()) scrivi_file(g, ora);
    const std::vector<int> numeri{7, 14, 21};
    const std::vector<RigaBoule> righe{{1, 7}, {2, 14}, {3, 21}};

    QString errore;
    Permanenza letta;
    // false asks for exactly the spins shown; `letta` receives the file as read, and the rows are
    // compared only when the result is Uguale.
    QCOMPARE(int(controlla_boule(g, numeri, false, &letta, nullptr, &errore)), controllo);
    QCOMPARE(errore, messaggio);
    if (controllo == int(EsitoControllo::Uguale)) QCOMPARE(letta.righe, righe);
    // The same check from RigaBoule rows, with true: the spins shown must come first.
    QCOMPARE(int(controlla_boule(g, righe, true)), oltre);

    // The append after the spins shown: written only over the file as shown,
    // and then the file reads back with one spin more; otherwise byte for byte
    // as it was.
    for (bool da_righe : {false, true}) {
        // The file is written again on each pass, because a successful append on the first pass
        // changes it.
        if (!ora.isEmpty()) scrivi_file(g, ora);
        errore.clear();
        // Both overloads, from numbers and from rows, append 30 as the spin after the three shown.
        const EsitoAccoda e = da_righe ? accoda_dopo_mostrate(g, righe, 30, nullptr, &errore)
                                       : accoda_dopo_mostrate(g, numeri, 30, nullptr, &errore);
        if (controllo == int(EsitoControllo::Uguale)) {
            QCOMPARE(e, EsitoAccoda::Scritta);
            const auto dopo = leggi_permanenza(g, &errore);
            QVERIFY2(dopo, qPrintable(errore));
            QCOMPARE(dopo->righe, (std::vector<RigaBoule>{{1, 7}, {2, 14}, {3, 21}, {4, 30}}));
            continue;
        }
        // Cambiata maps to EsitoAccoda::Cambiata and NonLetta to NonScritta.
        QCOMPARE(e, controllo == int(EsitoControllo::Cambiata) ? EsitoAccoda::Cambiata : EsitoAccoda::NonScritta);
        QCOMPARE(errore, ora.isEmpty() ? QString("Il file G.prm non esiste.") : messaggio);
        QCOMPARE(QFile::exists(g), !ora.isEmpty());
        // When the append is refused, the file stays byte for byte as it was.
        if (!ora.isEmpty()) QCOMPARE(leggi_byte(g), ora);
    }
}

// ---- archive list ----------------------------------------------------------

void TestPermanenza::elenco_archivio() {
    // An empty folder gives an empty list.
    QVERIFY(elenca_permanenze(dir_->path()).empty());

    scrivi_file(percorso("b.prm"), "\"b\",\"Sanremo\",\"2\",\"01/01/15\"\r\n1,5\r\n");
    scrivi_file(percorso("A1.prm"), "\"A1\",\"Venezia, Ca' Noghera\",\"7\",\"02/01/15\"\r\n");
    scrivi_file(percorso("rotta.prm"), "\"rotta\",\"x\r\n");            // header cut short
    scrivi_file(percorso("c.prm"), "\"nome diverso\",\"Campione\",\"1\",\"\"\r\n");
    scrivi_file(percorso("ABC.PRM"), kIntestazioneAbc);                // other case: not one
    scrivi_file(percorso("d.prm.bak"), kIntestazioneAbc);
    scrivi_file(percorso("e.prm.Xa12bC"), kIntestazioneAbc);           // a scratch file
    // A directory named like a permanence must not be listed.
    QVERIFY(QDir(dir_->path()).mkdir("cartella.prm"));

    const auto voci = elenca_permanenze(dir_->path());
    QStringList nomi;
    for (const auto &v : voci) nomi << v.nome;
    // Names are the file names without ".prm", in name order. The damaged file is still listed,
    // while the upper-case extension, the backup, the scratch file and the directory are not.
    QCOMPARE(nomi, (QStringList{"A1", "b", "c", "rotta"}));
    QCOMPARE(voci[0].intestazione, (IntestazionePerm{"A1", "Venezia, Ca' Noghera", "7", "02/01/15"}));
    QCOMPARE(voci[1].intestazione, (IntestazionePerm{"b", "Sanremo", "2", "01/01/15"}));
    // The row name is the file's, whatever the header says.
    QCOMPARE(voci[2].intestazione.nome, QStringLiteral("nome diverso"));
    // A header that cannot be read gives empty fields, never the row before's.
    QCOMPARE(voci[3].intestazione, IntestazionePerm{});
}

QTEST_APPLESS_MAIN(TestPermanenza)
#include "test_permanenza.moc"
