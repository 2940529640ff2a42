// Method analysis rules: the four back-tests as rows of texts and totals, the
// wins list, reading the permanence before anything is run, the paging range
// and the colours of the spin column.
#include "analisi_metodo.h"
#include "boule_reali.h"
#include "cartella_prova.h"
#include "figure_metodo.h"
#include "file_prova.h"
#include "percorsi.h"
#include "permanenza.h"

#include <QtTest>

using namespace dq;

// Registering the method enum as a metatype lets it serve as a QTest data column, fetched with
// QFETCH in analisi and testiDelleBoule.
Q_DECLARE_METATYPE(dq::MetodoAnalisi)

namespace {

// Every analysis gets the Italian locale, so percentages print with a decimal comma ("100,00") and
// permanenzeReali_totaliCoerenti can parse them back with the same locale.
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

using prova::kFigura;
using prova::kInnesco;

// A run of zero spins; in the red/black rows a zero repeats the chance already bet, so zeros
// stretch a series without moving through the figure.
QList<int> zeri(int quanti) { return QList<int>(quanti, 0); }

// analizza_metodo takes a std::vector, so each QList of spins is copied into one.
std::vector<int> vettore(const QList<int> &l) { return {l.begin(), l.end()}; }

// "18 17 N. | -63 | Gioco1 concluso | Rosso" for each row with a bet.
QStringList righe_giocate(const RisultatiMetodo &r) {
    QStringList t;
    for (std::size_t j = 0; j < r.righe.size(); ++j) {
        const RigaTabulato &riga = r.righe[j];
        // A spin with no bet has empty progr, modalita and sequenza (the shape riga_colpo gives
        // for EsitoColpo::Nessuno), so it is skipped; j + 1 still counts every row, so the first
        // bet after the twelve-spin figure is numbered 13.
        if (riga.progr.isEmpty() && riga.modalita.isEmpty() && riga.sequenza.isEmpty()) continue;
        // After %1 takes the spin number, the four-argument arg fills %2 to %5 in order.
        t << QStringLiteral("%1 %2 | %3 | %4 | %5")
                 .arg(j + 1)
                 .arg(riga.boules, riga.progr, riga.modalita, riga.sequenza);
    }
    return t;
}

// "serie 1, utile -63, esposizione -63: Negativi 1 100,00 (000012 000001)".
QString totali(const RisultatiMetodo &r) {
    QStringList esiti;
    // Each winning entry prints its coup, count, percentage and the two key fields; with no series
    // the list is empty and the string ends in ": ".
    for (const EsitoVincente &e : r.esiti)
        esiti << QStringLiteral("%1 %2 %3 (%4 %5)")
                     .arg(e.colpo, e.frequenza, e.percentuale, e.chiave, e.chiave_frequenza);
    return QStringLiteral("boules %1, serie %2, utile %3, esposizione %4: %5")
        .arg(r.testo_boules_totali(), r.testo_serie(), r.testo_utile(), r.testo_esposizione(),
             esiti.join(QStringLiteral("; ")));
}

// Value-initialised settings; every expected stake, sum and trigger in analisi_data assumes these
// defaults.
ImpostazioniAnalisi predefinite() { return {}; }

}  // namespace

// Pure function tests: no window or application object is needed, see QTEST_APPLESS_MAIN.
class TestAnalisiMetodo : public QObject {
    Q_OBJECT
private slots:
    void analisi_data();
    void analisi();
    void testiDelleBoule_data();
    void testiDelleBoule();
    void titoli();
    void rigaColpo_tagliataAlleColonne();
    void puntateGrandi_sommeA64Bit();

    void permanenza_letta();
    void permanenza_soloIntestazione();
    void permanenza_illeggibile_data();
    void permanenza_illeggibile();

    void intervalloPagine_data();
    void intervalloPagine();
    void coloreBoules_data();
    void coloreBoules();

    void permanenzeReali_totaliCoerenti();
};

void TestAnalisiMetodo::analisi_data() {
    QTest::addColumn<MetodoAnalisi>("metodo");
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QString>("totali");

    const auto RN = MetodoAnalisi::RossoNero;
    const auto S = MetodoAnalisi::Sestine;
    const QString S1 = QStringLiteral("2,4,15,19,21,32");

    // Eleven spins are fewer than the twelve a figure needs, so nothing is bet.
    QTest::newRow("eleven spins: no series") << RN << kFigura.mid(0, 11) << QStringList{}
                                             << "boules 11, serie 0, utile 0, esposizione 0: ";
    // Exactly one figure with no spin after it: the first bet would fall on spin 13, which does
    // not exist.
    QTest::newRow("a figure on the last twelve spins never bets")
        << RN << kFigura << QStringList{} << "boules 12, serie 0, utile 0, esposizione 0: ";
    // Figure bets Nero, Nero, Rosso, Nero, Rosso, Rosso; each spin here goes against the bet. Lost
    // rows show that coup's stake (1, 2, 4, 8, 16); the concluding row shows the series total
    // 1+2+4+8+16+32 = 63.
    QTest::newRow("six losses: -63 concluso")
        << RN << kFigura + QList<int>{14, 16, 13, 18, 15, 17}
        << QStringList{"13 14 R. | -1 | Gioco1 - 1° colpo | Nero", "14 16 R. | -2 | Gioco1 - 2° colpo | Nero",
                       "15 13 N. | -4 | Gioco1 - 3° colpo | Rosso",
                       "16 18 R. | -8 | Gioco1 - 4° colpo | Nero",
                       "17 15 N. | -16 | Gioco1 - 5° colpo | Rosso",
                       "18 17 N. | -63 | Gioco1 concluso | Rosso"}
        << "boules 18, serie 1, utile -63, esposizione -63: Negativi 1 100,00 (000012 000001)";
    // Spin 14 is zero, so coup 3 bets Nero again instead of the figure's Rosso; 2 is black and
    // wins 4 after 1+2 lost, giving +1, while the 1+2+4 staked shows as -7.
    QTest::newRow("a zero keeps the chance; won on the third coup")
        << RN << kFigura + QList<int>{14, 0, 2}
        << QStringList{"13 14 R. | -1 | Gioco1 - 1° colpo | Nero", "14 0 | -2 | Gioco1 - 2° colpo | Nero",
                       "15 2 N. | +1 | Gioco1 sfaldato | Nero"}
        << "boules 15, serie 1, utile 1, esposizione -7: 3° Colpo 1 100,00 (000003 000001)";
    // Spins 7 to 18 are the new figure and its first bet, Nero, wins on spin 19: utile -63 + 1 =
    // -62, and each of the two series takes 50,00 percent.
    QTest::newRow("the twelve spins ending a series open Gioco2 on the next spin")
        << RN << kFigura + QList<int>{14, 16, 13, 18, 15, 17, 2}
        << QStringList{"13 14 R. | -1 | Gioco1 - 1° colpo | Nero", "14 16 R. | -2 | Gioco1 - 2° colpo | Nero",
                       "15 13 N. | -4 | Gioco1 - 3° colpo | Rosso",
                       "16 18 R. | -8 | Gioco1 - 4° colpo | Nero",
                       "17 15 N. | -16 | Gioco1 - 5° colpo | Rosso",
                       "18 17 N. | -63 | Gioco1 concluso | Rosso", "19 2 N. | +1 | Gioco2 sfaldato | Nero"}
        << "boules 19, serie 2, utile -62, esposizione -64: 1° Colpo 1 50,00 (000001 000001); "
           "Negativi 1 50,00 (000012 000001)";
    // Zeros repeat Nero for coups 1 to 5, then the figure's six bets follow; the tenth coup loses
    // and books 1+2+...+512 = 1023.
    QTest::newRow("five zeros: the tenth coup ends the series as lost")
        << RN << kFigura + zeri(5) + QList<int>{14, 16, 13, 18, 15}
        << QStringList{"13 0 | -1 | Gioco1 - 1° colpo | Nero",       "14 0 | -2 | Gioco1 - 2° colpo | Nero",
                       "15 0 | -4 | Gioco1 - 3° colpo | Nero",       "16 0 | -8 | Gioco1 - 4° colpo | Nero",
                       "17 0 | -16 | Gioco1 - 5° colpo | Nero",      "18 14 R. | -32 | Gioco1 - 6° colpo | Nero",
                       "19 16 R. | -64 | Gioco1 - 7° colpo | Nero",  "20 13 N. | -128 | Gioco1 - 8° colpo | Rosso",
                       "21 18 R. | -256 | Gioco1 - 9° colpo | Nero", "22 15 N. | -1023 | Gioco1 concluso | Rosso"}
        << "boules 22, serie 1, utile -1023, esposizione -1023: Negativi 1 100,00 (000012 000001)";
    // Two coups lost but the series neither wins nor concludes: rows and utile show -3, yet no
    // series is counted and exposure stays 0.
    QTest::newRow("a series open at the last spin is not booked")
        << RN << kFigura + QList<int>{14, 16}
        << QStringList{"13 14 R. | -1 | Gioco1 - 1° colpo | Nero", "14 16 R. | -2 | Gioco1 - 2° colpo | Nero"}
        << "boules 14, serie 0, utile -3, esposizione 0: ";
    // Spins read M M P M P P M M P M P P, so the first bet is Passe and 25 wins it at once.
    QTest::newRow("manque/passe: the word of the mark bet")
        << MetodoAnalisi::ManquePasse << QList<int>{1, 2, 19, 3, 20, 21, 4, 5, 22, 6, 23, 24, 25}
        << QStringList{"13 25 P. | +1 | Gioco1 sfaldato | Passe"}
        << "boules 13, serie 1, utile 1, esposizione -1: 1° Colpo 1 100,00 (000001 000001)";
    // D D P D P P gives bets Pari, Pari, Disp.; 13 and 15 lose the two Pari coups and 17 wins the
    // Disp. one.
    QTest::newRow("even/odd: Pari and Disp.")
        << MetodoAnalisi::PariDispari << QList<int>{1, 3, 2, 5, 4, 6, 7, 9, 8, 11, 10, 12, 13, 15, 17}
        << QStringList{"13 13 Disp. | -1 | Gioco1 - 1° colpo | Pari", "14 15 Disp. | -2 | Gioco1 - 2° colpo | Pari",
                       "15 17 Disp. | +1 | Gioco1 sfaldato | Disp."}
        << "boules 15, serie 1, utile 1, esposizione -7: 3° Colpo 1 100,00 (000003 000001)";

    // The 21 trigger spins only arm the sector series; the bet starts on spin 22.
    QTest::newRow("sector: nothing before the trigger")
        << S << kInnesco() << QStringList{} << "boules 21, serie 0, utile 0, esposizione 0: ";
    // One winning coup at the first stake of 12: exposure 12, result +60.
    QTest::newRow("sector: won on the first coup")
        << S << kInnesco() + QList<int>{15} << QStringList{"22 15 | +60 | Gioco1 sfaldato | " + S1}
        << "boules 22, serie 1, utile 60, esposizione 12: 1° Colpo 1 100,00 (000001 000001)";
    // Zero and 9 miss the six numbers; exposure 42 is the stakes 12+12+18 and 15 wins on the third
    // coup.
    QTest::newRow("sector: two lost coups, won on the third")
        << S << kInnesco() + QList<int>{0, 9, 15}
        << QStringList{"22 0 | -12 | Gioco1 - 1° colpo | " + S1, "23 9 | -12 | Gioco1 - 2° colpo | " + S1,
                       "24 15 | +66 | Gioco1 sfaldato | " + S1}
        << "boules 24, serie 1, utile 66, esposizione 42: 3° Colpo 1 100,00 (000003 000001)";

    // Default sector stakes for coups 1 to 14; they add to 810, and the fifteenth stake of 180
    // brings the lost series to 990.
    const int puntate[14] = {12, 12, 18, 24, 30, 36, 42, 48, 60, 72, 84, 102, 120, 150};
    QStringList quattordici;
    // Coup k falls on spin 21 + k, so the fourteen rows run from 22 to 35.
    for (int k = 1; k <= 14; ++k)
        quattordici << QStringLiteral("%1 0 | -%2 | Gioco1 - %3° colpo | %4").arg(21 + k).arg(puntate[k - 1]).arg(k).arg(S1);
    // The fifteenth coup on spin 36 concludes the series; spin 37 bets nothing but still counts in
    // boules.
    QTest::newRow("sector: fifteen zeros, then a waiting spin")
        << S << kInnesco() + zeri(15) + QList<int>{7}
        << quattordici + QStringList{"36 0 | -990 | Gioco1 concluso | " + S1}
        << "boules 37, serie 1, utile -990, esposizione 990: Negativi 1 100,00 (000016 000001)";
    // Unlike an open series, one that concludes on the very last spin is booked.
    QTest::newRow("sector: fifteenth coup lost on the last spin is booked")
        << S << kInnesco() + zeri(15) << quattordici + QStringList{"36 0 | -990 | Gioco1 concluso | " + S1}
        << "boules 36, serie 1, utile -990, esposizione 990: Negativi 1 100,00 (000016 000001)";
    // 2 wins the first series on its second coup (+48); spins 8, 9, 1, 3, 8 re-arm the trigger and
    // 21 wins Gioco2 on its first coup: utile 48 + 60 = 108.
    QTest::newRow("sector: consecutive series numbered in order")
        << S << kInnesco() + QList<int>{0, 2, 8, 9, 1, 3, 8, 21}
        << QStringList{"22 0 | -12 | Gioco1 - 1° colpo | " + S1, "23 2 | +48 | Gioco1 sfaldato | " + S1,
                       "29 21 | +60 | Gioco2 sfaldato | " + S1}
        << "boules 29, serie 2, utile 108, esposizione 24: 1° Colpo 1 50,00 (000001 000001); "
           "2° Colpo 1 50,00 (000002 000001)";
}

void TestAnalisiMetodo::analisi() {
    QFETCH(MetodoAnalisi, metodo);
    QFETCH(QList<int>, boule);
    const RisultatiMetodo r = analizza_metodo(vettore(boule), metodo, predefinite(), kItaliano);
    // One row per spin, bet or not.
    QCOMPARE(r.boules_totali(), boule.size());
    QTEST(righe_giocate(r), "righe");
    QTEST(totali(r), "totali");
}

// Every spin has its text in the first column, as the method saw it.
void TestAnalisiMetodo::testiDelleBoule_data() {
    QTest::addColumn<MetodoAnalisi>("metodo");
    QTest::addColumn<QStringList>("testi");
    QTest::newRow("red/black") << MetodoAnalisi::RossoNero << QStringList{"0", "12 R.", "13 N.", "36 R."};
    QTest::newRow("manque/passe") << MetodoAnalisi::ManquePasse << QStringList{"0", "12 M.", "13 M.", "36 P."};
    QTest::newRow("even/odd") << MetodoAnalisi::PariDispari << QStringList{"0", "12 Pari", "13 Disp.", "36 Pari"};
    QTest::newRow("sector") << MetodoAnalisi::Sestine << QStringList{"0", "12", "13", "36"};
}

void TestAnalisiMetodo::testiDelleBoule() {
    QFETCH(MetodoAnalisi, metodo);
    // Zero, a red 12, a black 13 and 36 show each method's mark, or none for zero and the sector
    // method.
    const std::vector<int> boule = {0, 12, 13, 36};
    const RisultatiMetodo r = analizza_metodo(boule, metodo, predefinite(), kItaliano);
    QStringList testi;
    for (const RigaTabulato &riga : r.righe) testi << riga.boules;
    QTEST(testi, "testi");
}

void TestAnalisiMetodo::titoli() {
    QCOMPARE(titolo_metodo(MetodoAnalisi::RossoNero), QStringLiteral("Metodo: Rosso/Nero"));
    QCOMPARE(titolo_metodo(MetodoAnalisi::ManquePasse), QStringLiteral("Metodo: Manque/Passe"));
    QCOMPARE(titolo_metodo(MetodoAnalisi::PariDispari), QStringLiteral("Metodo: Pari/Dispari"));
    QCOMPARE(titolo_metodo(MetodoAnalisi::Sestine), QStringLiteral("Metodo: Sestine"));
    // An empty spin list still yields the method's title.
    QCOMPARE(analizza_metodo({}, MetodoAnalisi::Sestine, predefinite()).titolo, QStringLiteral("Metodo: Sestine"));
}

void TestAnalisiMetodo::rigaColpo_tagliataAlleColonne() {
    // Series 1000 at its fifteenth coup: "Gioco1000 - 15° colpo" is cut to its first 20
    // characters, and the lost stake 180 shows as -180.
    const RigaTabulato r = riga_colpo(QStringLiteral("12"), EsitoColpo::Perso, 1000, 15, 180,
                                      QStringLiteral("2,4,15,19,21,32"));
    QCOMPARE(r.modalita, QStringLiteral("Gioco1000 - 15° colp"));
    QCOMPARE(r.progr, QStringLiteral("-180"));
    // A won series below zero keeps the "+" before its own minus sign.
    QCOMPARE(riga_colpo("5 R.", EsitoColpo::Vinto, 3, 2, -5, "Rosso").progr, QStringLiteral("+-5"));
    // Ten characters of a result: a longer one is cut.
    QCOMPARE(riga_colpo("0", EsitoColpo::Concluso, 1, 10, -123456789012LL, "Rosso").progr,
             QStringLiteral("-123456789"));
    // With no outcome only the spin text is kept; the three bet fields stay empty, which is what
    // righe_giocate skips.
    QCOMPARE(riga_colpo("0", EsitoColpo::Nessuno, 1, 1, 5, "Rosso"), (RigaTabulato{"0", {}, {}, {}}));
}

// Sums far beyond the 16 bits the stakes fit in: every series of a red-only
// permanence at the largest stakes is lost.
void TestAnalisiMetodo::puntateGrandi_sommeA64Bit() {
    ImpostazioniAnalisi imp;
    // Every stake of the progression set to the largest allowed.
    imp.progressione.fill(kPuntataMassima);
    // All red: the figure of spins 6k + 1 .. 6k + 12 bets black on the next six
    // spins, loses them all, and the twelve spins that ended it are the next figure.
    const int serie = (kMassimoBoule - 12) / 6;
    const std::vector<int> boule(std::size_t(12 + 6 * serie), 1);
    const RisultatiMetodo r = analizza_metodo(boule, MetodoAnalisi::RossoNero, imp, kItaliano);
    // Six lost coups at the largest stake, booked on each concluding row.
    const long long perdita = -6LL * kPuntataMassima;
    QCOMPARE(r.serie, serie);
    QCOMPARE(r.righe.back().progr, QString::number(perdita));
    QCOMPARE(r.utile, serie * perdita);
    QCOMPARE(r.esposizione, serie * perdita);
    // The total keeps its full value in text, with no wrap from narrower arithmetic.
    QCOMPARE(r.testo_utile(), QStringLiteral("-654881262"));
}

void TestAnalisiMetodo::permanenza_letta() {
    prova::CartellaProva cartella;
    // A permanence file: a header of four quoted fields, then one "index,number" line per spin,
    // CRLF ended.
    QByteArray testo = "\"Prova\",\"Sanremo\",\"1\",\"07/03/15\"\r\n";
    // The same spins as the zero row of analisi_data, so the file path must give the same +1 on
    // row 15 and exposure -7.
    const QList<int> boule = kFigura + QList<int>{14, 0, 2};
    for (int i = 0; i < boule.size(); ++i) testo += QByteArray::number(i + 1) + ',' + QByteArray::number(boule[i]) + "\r\n";
    QVERIFY(cartella.scrivi("permanenze/Prova.prm", testo));
    QString errore;
    const auto r = analizza_permanenza(percorso_permanenza("Prova"), MetodoAnalisi::RossoNero, predefinite(),
                                       &errore, kItaliano);
    QVERIFY2(r, qPrintable(errore));
    QCOMPARE(r->boules_totali(), 15);
    QCOMPARE(r->righe[14].progr, QStringLiteral("+1"));
    QCOMPARE(r->testo_esposizione(), QStringLiteral("-7"));
}

void TestAnalisiMetodo::permanenza_soloIntestazione() {
    prova::CartellaProva cartella;
    // Header only: the file parses to zero spins for both the chance and sector methods.
    QVERIFY(cartella.scrivi("permanenze/Vuota.prm", "\"Vuota\",\"\",\"\",\"\"\r\n"));
    for (auto metodo : {MetodoAnalisi::RossoNero, MetodoAnalisi::Sestine}) {
        const auto r = analizza_permanenza(percorso_permanenza("Vuota"), metodo, predefinite(), nullptr, kItaliano);
        QVERIFY(r);
        QVERIFY(r->righe.empty());
        QCOMPARE(totali(*r), QStringLiteral("boules 0, serie 0, utile 0, esposizione 0: "));
        // Even with no spins the paging range is 1 to 1.
        QCOMPARE(intervallo_pagine(r->boules_totali()), (IntervalloPagine{1, 1}));
    }
}

void TestAnalisiMetodo::permanenza_illeggibile_data() {
    // An empty cell means no file is written, giving the missing-file message.
    QTest::addColumn<QByteArray>("contenuto");  // empty: no file at all
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("missing") << QByteArray() << "Il file Prova.prm non esiste.";
    QTest::newRow("number out of range") << QByteArray("\"Prova\",\"\",\"\",\"\"\r\n1,5\r\n2,37\r\n")
                                         << "Il file Prova.prm è danneggiato (riga 3): numero 37 fuori intervallo 0-36.";
    // A header is required before any spin line; a two-field first line is reported as a header
    // with the wrong field count.
    QTest::newRow("no header") << QByteArray("1,5\r\n") << "Il file Prova.prm è danneggiato (riga 1): l'intestazione ha 2 campi invece di 4 (nome, casinò, tavolo, data).";
}

void TestAnalisiMetodo::permanenza_illeggibile() {
    QFETCH(QByteArray, contenuto);
    prova::CartellaProva cartella;
    if (!contenuto.isEmpty()) QVERIFY(cartella.scrivi("permanenze/Prova.prm", contenuto));
    QString errore;
    const auto r = analizza_permanenza(percorso_permanenza("Prova"), MetodoAnalisi::PariDispari, predefinite(),
                                       &errore, kItaliano);
    // On any read failure no result is returned and the message is written through the error
    // pointer.
    QVERIFY(!r);
    QTEST(errore, "messaggio");
}

void TestAnalisiMetodo::intervalloPagine_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("massimo");
    // Every row fits max(1, n - 21): 22 spins give 1, 23 give 2, 100 give 79.
    QTest::newRow("no spins") << 0 << 1;
    QTest::newRow("10 spins") << 10 << 1;
    QTest::newRow("21 spins") << 21 << 1;
    QTest::newRow("22 spins: one page") << 22 << 1;
    QTest::newRow("23 spins") << 23 << 2;
    QTest::newRow("100 spins") << 100 << 79;
}

void TestAnalisiMetodo::intervalloPagine() {
    QFETCH(int, n);
    QFETCH(int, massimo);
    QCOMPARE(intervallo_pagine(n), (IntervalloPagine{1, massimo}));
}

void TestAnalisiMetodo::coloreBoules_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<uint>("colore");
    QTest::newRow("zero") << "0" << 0x00C000u;
    // The colour depends only on the number: 12 and 36 get one value with or without a mark, 13
    // another, zero a third.
    QTest::newRow("12 with its mark") << "12 R." << 0x0000FFu;
    QTest::newRow("12 bare") << "12" << 0x0000FFu;
    QTest::newRow("13 with its mark") << "13 N." << 0x000000u;
    QTest::newRow("13 bare") << "13" << 0x000000u;
    QTest::newRow("36 even") << "36 Pari" << 0x0000FFu;
}

void TestAnalisiMetodo::coloreBoules() {
    QFETCH(QString, testo);
    QFETCH(uint, colore);
    QCOMPARE(uint(colore_boules(testo)), colore);
}

// On real permanences: one row per spin, the list's counts add up to the series
// booked, the percentages to 100 within their two decimals, and the sector
// method's rows agree with its totals.
void TestAnalisiMetodo::permanenzeReali_totaliCoerenti() {
    const auto permanenze = prova::permanenze_reali();
    QVERIFY(!permanenze.empty());
    // Every method is run on every real permanence, and each check names the permanence and method
    // that failed.
    for (const auto &[nome, boule] : permanenze) {
        for (auto metodo : {MetodoAnalisi::RossoNero, MetodoAnalisi::ManquePasse, MetodoAnalisi::PariDispari,
                            MetodoAnalisi::Sestine}) {
            const RisultatiMetodo r = analizza_metodo(boule, metodo, predefinite(), kItaliano);
            const QByteArray dove = nome.toLatin1() + ' ' + r.titolo.toLatin1();
            QVERIFY2(r.boules_totali() == int(boule.size()), dove.constData());
            // Real permanences are long enough that each method books more than ten series.
            QVERIFY2(r.serie > 10, dove.constData());
            int somma = 0;
            double percentuali = 0;
            for (const EsitoVincente &e : r.esiti) {
                somma += e.frequenza.toInt();
                percentuali += kItaliano.toDouble(e.percentuale);
            }
            QVERIFY2(somma == r.serie, dove.constData());
            // Each percentage is rounded to two decimals, so the sum may drift by 0.01 per entry.
            QVERIFY2(qAbs(percentuali - 100.0) < 0.01 * double(r.esiti.size()), dove.constData());
            int sfaldati = 0, conclusi = 0;
            for (const RigaTabulato &riga : r.righe) {
                sfaldati += riga.modalita.endsWith(QStringLiteral(" sfaldato"));
                conclusi += riga.modalita.endsWith(QStringLiteral(" concluso"));
            }
            // Each booked series ends on exactly one row marked sfaldato or concluso.
            QVERIFY2(sfaldati + conclusi == r.serie, dove.constData());
            // A "Negativi" entry, when present, is the last one, and it counts exactly the
            // concluded, lost series.
            const bool negativi = !r.esiti.empty() && r.esiti.back().colpo == QStringLiteral("Negativi");
            QVERIFY2(conclusi == (negativi ? r.esiti.back().frequenza.toInt() : 0), dove.constData());
        }
    }
}

// Builds main without an application object.
QTEST_APPLESS_MAIN(TestAnalisiMetodo)
#include "test_analisi_metodo.moc"
