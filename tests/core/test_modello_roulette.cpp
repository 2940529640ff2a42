/*
 * Checks the roulette model against itself and against fixed tables: the wheel order against
 * position lookup and circular distance, the six wheel sectors, the named series, the near and far
 * neighbours of each number, the even chances, dozens, columns and table sixes, and the count of
 * sector hits in a spin list. Several checks cross-check two views of the model, such as sector
 * lists against their text or neighbour lists against distances computed from the wheel, so an
 * error in one table shows up against the other. Data-driven slots pair a `_data` function that
 * fills rows with a body that fetches them.
 */
#include "modello_roulette.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace dq;

namespace {

// Turns a vector into a set so that comparisons ignore order and duplicates.
std::set<int> insieme(const std::vector<int> &v) { return {v.begin(), v.end()}; }

// Joins numbers with commas and no spaces: {3,5,12} gives "3,5,12", and an empty range gives an
// empty string. It lets lists be compared with the model's text forms.
std::string unisci(const auto &numeri) {
    std::string t;
    for (int x : numeri) {
        if (!t.empty()) t += ',';
        t += std::to_string(x);
    }
    return t;
}

}  // namespace

class TestModelloRoulette : public QObject {
    Q_OBJECT

private slots:
    void ruota_e_posizione_sono_inverse();
    void settori_ruota_dividono_1_36();
    void serie_data();
    void serie();
    void vicini_orfanelli_serie58_coprono_0_36();
    void laterali_sono_le_distanze_1_2_e_3_4();
    void laterali_testi_noti();
    void chances_semplici_dozzine_colonne();
    void rosso_casi_data();
    void rosso_casi();
    void conta_settore_casi_data();
    void conta_settore_casi();
};

void TestModelloRoulette::ruota_e_posizione_sono_inverse() {
    // Indexing `ruota` by position and then looking the number up again must give back the same
    // position, for every pocket.
    for (int p = 0; p < kNumeri; ++p) QCOMPARE(posizione_ruota(ruota[p]), p);
    QCOMPARE(posizione_ruota(32), 1);
    QCOMPARE(posizione_ruota(26), 36);
    QCOMPARE(posizione_ruota(0), 0);
    // Numbers outside the wheel, on either side, give -1 rather than a position.
    QCOMPARE(posizione_ruota(37), -1);
    QCOMPARE(posizione_ruota(-1), -1);
    // Positions are circular: 26 and 32 are both next to the zero.
    QCOMPARE(distanza_ruota(26, 32), 2);
    // Zero is at position 0 and 26 at position 36, so the raw difference of 36 wraps round the 37
    // pockets to a distance of 1.
    QCOMPARE(distanza_ruota(0, 26), 1);
}

// Each of 1..36 must sit in exactly one of the six sectors, and sector k must span wheel positions
// 6k-5..6k; zero, at position 0, falls in none.
void TestModelloRoulette::settori_ruota_dividono_1_36() {
    for (int n = 1; n <= 36; ++n) {
        int quanti = 0;
        for (int k = 1; k <= 6; ++k) {
            const auto &s = settore_ruota(k);
            // std::count serves as a membership test here: a nonzero count means n is listed in
            // sector k.
            if (std::count(s.begin(), s.end(), n)) {
                ++quanti;
                QCOMPARE(settore_di(n), k);
                // Sector k holds the six adjacent pockets 6k-5 .. 6k.
                const int p = posizione_ruota(n);
                QVERIFY2(p >= 6 * k - 5 && p <= 6 * k, qPrintable(QString::number(n)));
            }
        }
        QVERIFY2(quanti == 1, qPrintable(QStringLiteral("%1 in %2 settori").arg(n).arg(quanti)));
    }
    QCOMPARE(settore_di(0), 0);
    for (int k = 1; k <= 6; ++k) {
        const auto &s = settore_ruota(k);
        // Each sector list must be in numeric order, not wheel order, so that its joined text can
        // match `settori_ruota_testo`, whose index starts at 0 while k starts at 1.
        QVERIFY(std::is_sorted(s.begin(), s.end()));
        QCOMPARE(unisci(s), std::string(settori_ruota_testo[k - 1]));
    }
}

// Each row gives a Serie value as an int, its display name and its members. The members may be
// listed in any order, since the body compares sets.
void TestModelloRoulette::serie_data() {
    QTest::addColumn<int>("serie");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QList<int>>("numeri");
    QTest::newRow("Vicini(0)") << int(Serie::Vicini0) << "Vicini(0)"
                               << QList<int>{0,  2,  3,  4,  7,  12, 15, 18, 19,
                                             21, 22, 25, 26, 28, 29, 32, 35};
    QTest::newRow("Orfanelli") << int(Serie::Orfanelli) << "Orfanelli"
                               << QList<int>{1, 6, 9, 14, 17, 20, 31, 34};
    QTest::newRow("Serie 5/8") << int(Serie::Serie58) << "Serie 5/8"
                               << QList<int>{5, 8, 10, 11, 13, 16, 23, 24, 27, 30, 33, 36};
    QTest::newRow("Nassa") << int(Serie::Nassa) << "Nassa"
                           << QList<int>{0, 3, 12, 15, 19, 26, 32, 35};
    QTest::newRow("Settore DX") << int(Serie::SettoreDX) << "Settore DX"
                                << QList<int>{2,  4,  6,  8,  10, 11, 13, 15, 17,
                                              19, 21, 23, 25, 27, 30, 32, 34, 36};
    QTest::newRow("Settore SX") << int(Serie::SettoreSX) << "Settore SX"
                                << QList<int>{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                              20, 22, 24, 26, 28, 29, 31, 33, 35};
    QTest::newRow("Settore DX1") << int(Serie::SettoreDX1) << "Settore DX1"
                                 << QList<int>{32, 15, 19, 4, 21, 2, 25, 17, 34};
    QTest::newRow("Settore DX2") << int(Serie::SettoreDX2) << "Settore DX2"
                                 << QList<int>{6, 27, 13, 36, 11, 30, 8, 23, 10};
    QTest::newRow("Settore SX2") << int(Serie::SettoreSX2) << "Settore SX2"
                                 << QList<int>{5, 24, 16, 33, 1, 20, 14, 31, 9};
    QTest::newRow("Settore SX1") << int(Serie::SettoreSX1) << "Settore SX1"
                                 << QList<int>{22, 18, 29, 7, 28, 12, 35, 3, 26};
}

void TestModelloRoulette::serie() {
    QFETCH(int, serie);
    QFETCH(QString, nome);
    QFETCH(QList<int>, numeri);
    const Serie s = Serie(serie);
    // The name is built from data() and size(), so it does not have to end with a null character.
    QCOMPARE(QString::fromUtf8(nome_serie(s).data(), qsizetype(nome_serie(s).size())), nome);
    const std::set<int> attesi(numeri.begin(), numeri.end());
    QCOMPARE(insieme(numeri_serie(s)), attesi);
    // The loop runs from -1 to kNumeri, so the two values just outside 0..36 must also be reported
    // as outside the series.
    for (int n = -1; n <= kNumeri; ++n) QCOMPARE(in_serie(s, n), attesi.count(n) == 1);
}

// Vicini(0), Orfanelli and Serie 5/8 must split 0..36 with no overlap and no gap. The three bools,
// summed as ints, must come to 1 for every number.
void TestModelloRoulette::vicini_orfanelli_serie58_coprono_0_36() {
    for (int n = 0; n < kNumeri; ++n) {
        const int quante = int(in_serie(Serie::Vicini0, n)) + int(in_serie(Serie::Orfanelli, n)) +
                           int(in_serie(Serie::Serie58, n));
        QVERIFY2(quante == 1, qPrintable(QStringLiteral("%1 in %2 serie").arg(n).arg(quante)));
    }
}

// laterali_numeri(n) must hold n first, then the four numbers at wheel distance 1 or 2, then the
// four at distance 3 or 4. The test compares each group as a set, so it does not fix the order
// inside a group, and the text form must be the list joined.
void TestModelloRoulette::laterali_sono_le_distanze_1_2_e_3_4() {
    for (int n = 0; n < kNumeri; ++n) {
        std::set<int> vicini, lontani;
        for (int m = 0; m < kNumeri; ++m) {
            const int d = distanza_ruota(n, m);
            if (d == 1 || d == 2) vicini.insert(m);
            if (d == 3 || d == 4) lontani.insert(m);
        }
        const auto &l = laterali_numeri(n);
        QCOMPARE(l[0], n);
        QCOMPARE(std::set<int>(l.begin() + 1, l.begin() + 5), vicini);
        QCOMPARE(std::set<int>(l.begin() + 5, l.end()), lontani);
        QCOMPARE(laterali(n), unisci(l));
    }
}

void TestModelloRoulette::laterali_testi_noti() {
    // For zero, the fixed text puts the near group 26,3,32,15 before the far group 35,12,19,4,
    // which pins down the order that the set checks leave open.
    QCOMPARE(laterali(0), std::string("0,26,3,32,15,35,12,19,4"));
    const auto &l = laterali_numeri(1);
    QCOMPARE(std::set<int>(l.begin() + 1, l.begin() + 5), (std::set<int>{16, 33, 20, 14}));
    QCOMPARE(std::set<int>(l.begin() + 5, l.end()), (std::set<int>{5, 24, 31, 9}));
    // A number off the wheel gives an empty text.
    QCOMPARE(laterali(37), std::string());
}

void TestModelloRoulette::chances_semplici_dozzine_colonne() {
    // Every number 1..36 is on exactly one side of each even chance; zero on none.
    for (int n = 1; n <= 36; ++n) {
        // Each pair compared here is a chance and its opposite, so exactly one of the two must
        // hold for 1..36.
        QVERIFY(numero_rosso(n) != numero_nero(n));
        QVERIFY(numero_pari(n) != numero_dispari(n));
        QVERIFY(numero_manque(n) != numero_passe(n));
        // For n=14: (14-1)/12+1 = 2 for the dozen, and (14-1)%3+1 = 2 for the column.
        QCOMPARE(dozzina(n), (n - 1) / 12 + 1);
        QCOMPARE(colonna(n), (n - 1) % 3 + 1);
        int sestine = 0;
        // Six k covers numbers 3k-2..3k+3, as the names "1/6" for k=1 and "31/36" for k=11 show,
        // so inner numbers lie in two sixes: n=5 is in 1/6 and 4/9. The probes k=0 and k=12 must
        // add nothing, or the totals would be wrong.
        for (int k = 0; k <= 12; ++k) sestine += in_sestina_tavolo(k, n);
        QCOMPARE(sestine, n <= 3 || n >= 34 ? 1 : 2);  // two adjacent rows of three
    }
    // 0, 37 and -1 belong to no even chance and have dozen and column 0.
    for (int n : {0, 37, -1}) {
        QVERIFY(!numero_rosso(n) && !numero_nero(n) && !numero_pari(n) && !numero_dispari(n));
        QVERIFY(!numero_manque(n) && !numero_passe(n));
        QCOMPARE(dozzina(n), 0);
        QCOMPARE(colonna(n), 0);
    }
    QCOMPARE(sestina_tavolo_nome(1), std::string("1/6"));
    QCOMPARE(sestina_tavolo_nome(11), std::string("31/36"));
}

// The rows hold the out-of-range values and pairs of neighbours: 10 and 11 are given the same
// colour, while 11 and 12, and 19 and 20, are given different ones.
void TestModelloRoulette::rosso_casi_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("rosso");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("37") << 37 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("19") << 19 << true;
    QTest::newRow("20") << 20 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("36") << 36 << true;
    QTest::newRow("10") << 10 << false;
    QTest::newRow("11") << 11 << false;
    QTest::newRow("12") << 12 << true;
}

void TestModelloRoulette::rosso_casi() {
    QFETCH(int, n);
    QFETCH(bool, rosso);
    QCOMPARE(dq::numero_rosso(n), rosso);
}

// Traced over 0, 32, 15, 26: 32 is at wheel position 1, in sector 1, and 26 is at position 36, in
// sector 6, while 0 is in no sector. So sector 1 with four spins counts 32 and 15, giving 2, and
// with two spins counts only 32, giving 1.
void TestModelloRoulette::conta_settore_casi_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("attesi");
    // Over the spins 0, 32, 15, 26 (index 0 unused).
    QTest::newRow("settore 1, 4 boules") << 1 << 4 << 2;
    QTest::newRow("settore 6, 4 boules") << 6 << 4 << 1;
    QTest::newRow("settore 1, nessuna boule") << 1 << 0 << 0;
    QTest::newRow("settore 1, 2 boules") << 1 << 2 << 1;
    QTest::newRow("settore 2") << 2 << 4 << 0;
    QTest::newRow("settore 0") << 0 << 4 << 0;
    QTest::newRow("settore 7") << 7 << 4 << 0;
    // An n larger than the list is cut to the spins there are, so it gives the same 2 as n=4.
    QTest::newRow("n oltre le boules") << 1 << 99 << 2;
}

void TestModelloRoulette::conta_settore_casi() {
    QFETCH(int, k);
    QFETCH(int, n);
    QFETCH(int, attesi);
    // Entries are text with a suffix after the number, which conta_settore has to read past.
    const std::vector<std::string> boule_perm = {"", "0", "32 R.", "15 N.", "26 N."};
    QCOMPARE(dq::conta_settore(boule_perm, k, n), attesi);
}

// Builds main without an application object. The .moc include after it supplies the meta-object
// code for the QObject class declared in this .cpp.
QTEST_APPLESS_MAIN(TestModelloRoulette)
#include "test_modello_roulette.moc"
