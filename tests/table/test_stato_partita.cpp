// The saved simulation ".sml": the three records byte-exact both ways, the
// 8-bit code page whole, the names a game can take, older saves with single-precision amounts,
// damaged saves refused, and saves that leave the previous one whole.
#include "stato_partita.h"

#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

#include "file_prova.h"
#include "limite_file.h"

using namespace dq;

namespace {

// A random game named PROVA after twelve spins: cash 140, the 25 chip, best
// gross win 360, exposure 40.
const QByteArray kEsempio =
    "140,25,\"\",12,\"\",\"100\"\r\n"
    "\"140\",\"\",\"\",\"Credito Iniziale   \x80 100 \"\r\n"
    "12,\"360\",\"40\",\"PROVA\",\"\"\r\n";

// Builds the game that kEsempio encodes, field for field: cassa, fiche, boules and
// credito_iniziale come from record 1, the two texts from record 2, and the best win, exposure and
// name from record 3. The tests change copies of it, so it must stay equal to the bytes of
// kEsempio.
StatoPartita esempio() {
    StatoPartita s;
    s.cassa = 140;
    s.fiche = 25;
    s.numero_boules = 12;
    s.credito_iniziale = 100;
    s.testo_cassa = "140";
    s.testo_credito = QStringLiteral("Credito Iniziale   € 100 ");
    s.vincita_max = 360;
    s.esposizione = 40;
    s.nome = "PROVA";
    return s;
}

}  // namespace

// Each slot checks one promise of the .sml reader and writer: text round trips, older number
// forms, damaged input, the 8-bit page, valid names, and file saving.
class TestStatoPartita : public QObject {
    Q_OBJECT

private slots:
    void esempio_byteEsattoNeiDueSensi() {
        // Fixing the length at 90 means any stray edit to the kEsempio literal fails here, before
        // the byte comparisons.
        QCOMPARE(kEsempio.size(), 90);
        const auto scritto = testo_stato(esempio());
        QVERIFY(scritto);
        QCOMPARE(*scritto, kEsempio);
        QString motivo;
        const auto letto = leggi_stato(kEsempio, &motivo);
        QVERIFY2(letto, qPrintable(motivo));
        QVERIFY(*letto == esempio());
        // Writing the state that was read back must give the same bytes again, so a load followed
        // by a save never changes an untouched file.
        QCOMPARE(*testo_stato(*letto), kEsempio);
    }

    void replay_eFigureVuote() {
        StatoPartita s = esempio();
        s.permanenza = "Sanremo1";
        s.vincita_max.reset();
        s.esposizione.reset();
        s.cassa = 3'000'000'000LL;  // beyond 32 bits, written plainly
        s.testo_cassa = "3000000000";
        // The permanenza is written twice, in the fifth field of record 1 and of record 3. Empty
        // optionals for best win and exposure are written as "".
        const QByteArray atteso =
            "3000000000,25,\"\",12,\"Sanremo1\",\"100\"\r\n"
            "\"3000000000\",\"\",\"\",\"Credito Iniziale   \x80 100 \"\r\n"
            "12,\"\",\"\",\"PROVA\",\"Sanremo1\"\r\n";
        QCOMPARE(*testo_stato(s), atteso);
        QVERIFY(*leggi_stato(atteso) == s);
    }

    // Each row gives a cash field from an older save and the whole number it must load as. The
    // rows show rounding to the nearest integer: "139.6" gives 140 and ".5" gives 1, while the
    // exponent forms are scaled, so "2.5e+03" gives 2500.
    void vecchioFormato_numeriInVirgolaMobile_data() {
        QTest::addColumn<QByteArray>("cassa");
        QTest::addColumn<qlonglong>("attesa");
        QTest::newRow("intero") << QByteArray("140") << 140LL;
        QTest::newRow("esponente") << QByteArray("1.234568E+07") << 12345680LL;
        QTest::newRow("esponente minuscolo") << QByteArray("2.5e+03") << 2500LL;
        QTest::newRow("decimali") << QByteArray("139.6") << 140LL;
        QTest::newRow("senza zero") << QByteArray(".5") << 1LL;
    }
    void vecchioFormato_numeriInVirgolaMobile() {
        QFETCH(QByteArray, cassa);
        QFETCH(qlonglong, attesa);
        QByteArray dati = kEsempio;
        // Only the first three bytes are replaced, which is the leading "140" of record 1. The
        // quoted "140" text in record 2 stays as it was.
        dati.replace(0, 3, cassa);
        // The quoted best win is also given in exponent form, and it must load as 360.
        dati.replace("\"360\"", "\"3.6E+02\"");
        QString motivo;
        const auto s = leggi_stato(dati, &motivo);
        QVERIFY2(s, qPrintable(motivo));
        QCOMPARE(s->cassa, attesa);
        QCOMPARE(s->vincita_max, std::optional<long long>(360));
        // Written back as plain whole numbers.
        QVERIFY(testo_stato(*s)->startsWith(QByteArray::number(attesa) + ",25,"));
        QVERIFY(testo_stato(*s)->contains(",\"360\","));
    }

    // The reader accepts bare LF line ends, and also blank lines after the third record.
    void fineRigaLFERigheVuoteInFondo() {
        QByteArray dati = kEsempio;
        dati.replace("\r\n", "\n");
        QVERIFY(leggi_stato(dati));
        QVERIFY(leggi_stato(kEsempio + "\r\n\r\n"));
    }

    void danneggiato_data() {
        QTest::addColumn<QByteArray>("dati");
        // Splitting on '\n' leaves the '\r' at the end of each piece, so adding '\n' back rebuilds
        // each record with its CR LF.
        const QList<QByteArray> r = kEsempio.split('\n');
        const QByteArray r1 = r[0] + '\n', r2 = r[1] + '\n', r3 = r[2] + '\n';
        QTest::newRow("vuoto") << QByteArray();
        QTest::newRow("solo record 1") << r1;
        QTest::newRow("manca il record 3") << r1 + r2;
        QTest::newRow("riga vuota al posto del 2") << r1 + "\r\n" + r3;
        // Only the chip value changes, yet 10 and 0 are refused while the 25 in kEsempio loads.
        QTest::newRow("fiche 10") << QByteArray(kEsempio).replace("140,25,", "140,10,");
        QTest::newRow("fiche 0") << QByteArray(kEsempio).replace("140,25,", "140,0,");
        // The spin count in record 3 must match the one in record 1.
        QTest::newRow("boules diverse") << QByteArray(kEsempio).replace("12,\"360\"", "13,\"360\"");
        QTest::newRow("cassa non numerica") << QByteArray(kEsempio).replace("140,25", "abc,25");
        QTest::newRow("cassa vuota") << QByteArray(kEsempio).replace("140,25", ",25");
        QTest::newRow("cassa negativa") << QByteArray(kEsempio).replace("140,25", "-5,25");
        QTest::newRow("cassa infinita") << QByteArray(kEsempio).replace("140,25", "1E+300,25");
        // Both counts change together, so the only thing wrong is the sign, not a mismatch between
        // them.
        QTest::newRow("boules negative") << QByteArray(kEsempio)
                                                .replace("\"\",12,", "\"\",-12,")
                                                .replace("12,\"360\"", "-12,\"360\"");
        QTest::newRow("boules oltre 20000") << QByteArray(kEsempio)
                                                   .replace("\"\",12,", "\"\",20001,")
                                                   .replace("12,\"360\"", "20001,\"360\"");
        // The match includes the "\r", so only record 1's credit field is hit. Record 2's credit
        // text ends with a space before its closing quote.
        QTest::newRow("credito non numerico") << QByteArray(kEsempio).replace("\"100\"\r", "\"cento\"\r");
        QTest::newRow("esposizione non numerica") << QByteArray(kEsempio).replace("\"40\"", "\"4x\"");
        QTest::newRow("virgolette aperte") << QByteArray(kEsempio).replace("\"PROVA\"", "\"PROVA");
        QTest::newRow("virgolette nel campo") << QByteArray(kEsempio).replace("\"PROVA\"", "PR\"OVA");
        QTest::newRow("a capo nel campo") << QByteArray(kEsempio).replace("\"PROVA\"", "\"PR\rOVA\"");
        QTest::newRow("campo in meno") << QByteArray(kEsempio).replace("\"140\",\"\",", "\"140\",");
        QTest::newRow("campo in piu") << QByteArray(kEsempio).replace("\"PROVA\",", "\"PROVA\",\"\",");
        // A permanenza in record 1 that differs from the empty one in record 3 is refused.
        QTest::newRow("permanenze diverse") << QByteArray(kEsempio).replace("12,\"\",\"100\"",
                                                                              "12,\"Altra\",\"100\"");
        // Any non-blank line after the third record makes the save damaged, even though trailing
        // blank lines are accepted.
        QTest::newRow("segue altro") << kEsempio + "1,2\r\n";
        QTest::newRow("binario") << QByteArray("\x00\x01\x02\xff", 4);
    }
    void danneggiato() {
        QFETCH(QByteArray, dati);
        QString motivo;
        // Every refusal must come with a reason, because callers show motivo to the player.
        QVERIFY(!leggi_stato(dati, &motivo));
        QVERIFY(!motivo.isEmpty());
    }

    void codice8bit() {
        // The euro sign maps to byte 0x80 and "è" maps to 0xE8, both ways.
        QCOMPARE(*codifica_testo_sml(QStringLiteral("€ è")), QByteArray("\x80 \xe8"));
        QCOMPARE(decodifica_testo_sml("\x80 \xe8"), QStringLiteral("€ è"));
        // A double quote, a line break, or a character outside the page cannot be encoded, because
        // it would break the quoted fields.
        QVERIFY(!codifica_testo_sml(QStringLiteral("a\"b")));
        QVERIFY(!codifica_testo_sml(QStringLiteral("a\r\nb")));
        QVERIFY(!codifica_testo_sml(QStringLiteral("Ω")));
        QVERIFY(!codifica_testo_sml(QString(QChar(0x80))));  // would read back as "€"
        StatoPartita s = esempio();
        s.nome = QStringLiteral("Ωmega");
        QString errore;
        // One field that cannot be encoded makes the whole write fail, and the error names that
        // field.
        QVERIFY(!testo_stato(s, &errore));
        QVERIFY(errore.contains("nome"));
    }

    // The whole Windows-1252 page: every byte 0x80-0xFF in a name and in a
    // credit text is written, read and written again unchanged, and the
    // characters beyond Latin-1 are the page's own.
    void codice1252_ogniByteNeiDueSensi() {
        // The 128 bytes from 0x80 to 0xFF, in order, so the decoded text covers the whole upper
        // half of the page.
        QByteArray alti;
        for (int b = 0x80; b <= 0xFF; ++b) alti += char(b);
        const QString testo = decodifica_testo_sml(alti);
        // Each byte must decode to exactly one character, or the encoder could not rebuild the
        // same bytes.
        QCOMPARE(testo.size(), 128);
        QCOMPARE(*codifica_testo_sml(testo), alti);
        QCOMPARE(decodifica_testo_sml("\x92\x96\x85\x93\x94\x9c\x80\x8a\x9f"),
                 QString::fromUtf8("’–…“”œ€ŠŸ"));
        // The five unassigned bytes stand for the control characters of the same value.
        QCOMPARE(decodifica_testo_sml("\x81\x8d\x8f\x90\x9d"), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));

        StatoPartita s = esempio();
        s.nome = testo;
        // The typographic apostrophe is outside Latin-1, and it must be written as the single byte
        // 0x92, as the check below shows.
        s.permanenza = QString::fromUtf8("Casino dell’Isola");
        s.testo_credito = QStringLiteral("Credito ") + testo;
        QString errore;
        const auto scritto = testo_stato(s, &errore);
        QVERIFY2(scritto, qPrintable(errore));
        QVERIFY(scritto->contains("\"Credito " + alti + "\""));
        QVERIFY(scritto->contains(",\"" + alti + "\","));
        QVERIFY(scritto->contains("\"Casino dell\x92Isola\""));
        const auto letto = leggi_stato(*scritto);
        QVERIFY(letto);
        QVERIFY(*letto == s);
        QCOMPARE(*testo_stato(*letto), *scritto);
    }

    // One rule for the names a game can be played under: the chooser's list
    // and the start both ask it.
    void nomePartita_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("valido");
        QTest::newRow("lettere e cifre") << "Roma2015" << true;
        QTest::newRow("due punti") << "Roma:1" << true;
        QTest::newRow("pagina oltre Latin-1") << QString::fromUtf8("Casino dell’Isola – “Nord”") << true;
        QTest::newRow("accenti e blank") << QString::fromUtf8("Città di mare") << true;
        QTest::newRow("vuoto") << "" << false;
        QTest::newRow("punto") << "." << false;
        QTest::newRow("due punti soli") << ".." << false;
        QTest::newRow("barra") << "a/b" << false;
        QTest::newRow("barra inversa") << "a\\b" << false;
        QTest::newRow("a capo") << "a\nb" << false;
        QTest::newRow("virgolette") << "a\"b" << false;
        QTest::newRow("fuori pagina") << QString::fromUtf8("Ωmega") << false;
        QTest::newRow("U+0080") << QString(QChar(0x80)) << false;
    }
    void nomePartita() {
        QFETCH(QString, nome);
        QFETCH(bool, valido);
        QString motivo;
        // The reason is filled exactly when the name is refused, and it stays empty for a valid
        // name.
        QCOMPARE(nome_partita_valido(nome, &motivo), valido);
        QCOMPARE(motivo.isEmpty(), valido);
        // A valid name is a text the save can hold.
        if (valido) QVERIFY(codifica_testo_sml(nome));
    }

#ifdef Q_OS_LINUX
    // A pipe under the save's name is refused at once, not waited on.
    void pipe_rifiutataSenzaAttesa() {
        QTemporaryDir dir;
        const QString sml = dir.filePath("PROVA.sml");
        // A named pipe at the save's path would block a plain open for reading until a writer
        // appeared. The test would then hang instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(sml).constData(), 0600), 0);
        QString motivo;
        QVERIFY(!carica_stato(sml, &motivo));
        QVERIFY(motivo.contains("PROVA.sml"));
        // A folder given as the save path is refused too.
        QVERIFY(!carica_stato(dir.path(), &motivo));
    }
#endif

    void file_salvaECarica() {
        QTemporaryDir dir;
        const QString sml = dir.filePath("PROVA.sml");
        QString motivo;
        // Loading a save that does not exist fails with a reason that says so.
        QVERIFY(!carica_stato(sml, &motivo));
        QVERIFY(motivo.contains("non esiste"));
        QVERIFY(salva_stato(sml, esempio()));
        QCOMPARE(prova::leggi_file(sml), kEsempio);
        QVERIFY(*carica_stato(sml) == esempio());
        // After saving, only the save itself is in the folder, with no temporary file left beside
        // it.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{"PROVA.sml"});
        QString errore;
        // A missing parent folder makes the save fail, and the error names the file.
        QVERIFY(!salva_stato(dir.filePath("manca/PROVA.sml"), esempio(), &errore));
        QVERIFY(errore.contains("PROVA.sml"));
    }

    void salvataggioFallito_lasciaIlPrecedente() {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        const QString sml = dir.filePath("PROVA.sml");
        QVERIFY(salva_stato(sml, esempio()));
        StatoPartita dopo = esempio();
        dopo.numero_boules = 13;
        dopo.cassa = 1'000'000;
        QString errore;
        {
            // The write of dopo happens only while limite is alive. Closing the block ends the
            // limit before the file is read back.
            prova::LimiteFile limite(40);
            QVERIFY(limite.attivo());
            QVERIFY(!salva_stato(sml, dopo, &errore));
        }
        QVERIFY(!errore.isEmpty());
        // The earlier save keeps its exact bytes, and no partial or temporary file is left in the
        // folder.
        QCOMPARE(prova::leggi_file(sml), kEsempio);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{"PROVA.sml"});
#else
        QSKIP("needs a file size limit");
#endif
    }
};

// The tests run under a QCoreApplication, with no GUI platform needed.
QTEST_GUILESS_MAIN(TestStatoPartita)
#include "test_stato_partita.moc"
