// The 157 bet areas against the table's coverage of every number, the kinds,
// odds and limits, and the 31-digit bet record with its chip detail.
#include "aree_puntata.h"
#include "scheda_puntata.h"

#include <QtTest>

#include <set>

using namespace dq;

namespace {

// For each number, the areas that cover it by kind: number, splits, streets,
// corners, sixains, dozen, column, simple chances.
struct Copertura {
    // The number whose coverage this row lists.
    int numero;
    // One list per kind, in the order of kColonneCopertura. An empty list means that no area of
    // that kind covers the number.
    std::vector<std::vector<int>> aree;
};
// One row per number, 0 to 36 in order. Zero is covered only by its own area, three splits, two
// streets and corner 6.
const Copertura kCopertura[] = {
    {0, {{0}, {1, 3, 5}, {2, 4}, {6}, {}, {}, {}, {}}},
    {1, {{7}, {1, 8, 13}, {2, 12}, {6, 14}, {18}, {150}, {145}, {148, 152, 154}}},
    {2, {{9}, {3, 8, 10, 15}, {2, 4, 12}, {6, 14, 16}, {18}, {150}, {146}, {148, 149, 151}}},
    {3, {{11}, {5, 10, 17}, {4, 12}, {6, 16}, {18}, {150}, {147}, {148, 152, 154}}},
    {4, {{19}, {13, 20, 25}, {24}, {14, 26}, {18, 30}, {150}, {145}, {148, 149, 151}}},
    {5, {{21}, {15, 20, 22, 27}, {24}, {14, 16, 26, 28}, {18, 30}, {150}, {146}, {148, 152, 154}}},
    {6, {{23}, {17, 22, 29}, {24}, {16, 28}, {18, 30}, {150}, {147}, {148, 149, 151}}},
    {7, {{31}, {25, 32, 37}, {36}, {26, 38}, {30, 42}, {150}, {145}, {148, 152, 154}}},
    {8, {{33}, {27, 32, 34, 39}, {36}, {26, 28, 38, 40}, {30, 42}, {150}, {146}, {148, 149, 151}}},
    {9, {{35}, {29, 34, 41}, {36}, {28, 40}, {30, 42}, {150}, {147}, {148, 152, 154}}},
    {10, {{43}, {37, 44, 49}, {48}, {38, 50}, {42, 54}, {150}, {145}, {148, 149, 151}}},
    {11, {{45}, {39, 44, 46, 51}, {48}, {38, 40, 50, 52}, {42, 54}, {150}, {146}, {148, 151, 154}}},
    {12, {{47}, {41, 46, 53}, {48}, {40, 52}, {42, 54}, {150}, {147}, {148, 149, 152}}},
    {13, {{55}, {49, 56, 61}, {60}, {50, 62}, {54, 66}, {153}, {145}, {148, 151, 154}}},
    {14, {{57}, {51, 56, 58, 63}, {60}, {50, 52, 62, 64}, {54, 66}, {153}, {146}, {148, 149, 152}}},
    {15, {{59}, {53, 58, 65}, {60}, {52, 64}, {54, 66}, {153}, {147}, {148, 151, 154}}},
    {16, {{67}, {61, 68, 73}, {72}, {62, 74}, {66, 78}, {153}, {145}, {148, 149, 152}}},
    {17, {{69}, {63, 68, 70, 75}, {72}, {62, 64, 74, 76}, {66, 78}, {153}, {146}, {148, 151, 154}}},
    {18, {{71}, {65, 70, 77}, {72}, {64, 76}, {66, 78}, {153}, {147}, {148, 149, 152}}},
    {19, {{79}, {73, 80, 85}, {84}, {74, 86}, {78, 90}, {153}, {145}, {152, 154, 155}}},
    {20, {{81}, {75, 80, 82, 87}, {84}, {74, 76, 86, 88}, {78, 90}, {153}, {146}, {149, 151, 155}}},
    {21, {{83}, {77, 82, 89}, {84}, {76, 88}, {78, 90}, {153}, {147}, {152, 154, 155}}},
    {22, {{91}, {85, 92, 97}, {96}, {86, 98}, {90, 102}, {153}, {145}, {149, 151, 155}}},
    {23, {{93}, {87, 92, 94, 99}, {96}, {86, 88, 98, 100}, {90, 102}, {153}, {146}, {152, 154, 155}}},
    {24, {{95}, {89, 94, 101}, {96}, {88, 100}, {90, 102}, {153}, {147}, {149, 151, 155}}},
    {25, {{103}, {97, 104, 109}, {108}, {98, 110}, {102, 114}, {156}, {145}, {152, 154, 155}}},
    {26, {{105}, {99, 104, 106, 111}, {108}, {98, 100, 110, 112}, {102, 114}, {156}, {146}, {149, 151, 155}}},
    {27, {{107}, {101, 106, 113}, {108}, {100, 112}, {102, 114}, {156}, {147}, {152, 154, 155}}},
    {28, {{115}, {109, 116, 121}, {120}, {110, 122}, {114, 126}, {156}, {145}, {149, 151, 155}}},
    {29, {{117}, {111, 116, 118, 123}, {120}, {110, 112, 122, 124}, {114, 126}, {156}, {146}, {151, 154, 155}}},
    {30, {{119}, {113, 118, 125}, {120}, {112, 124}, {114, 126}, {156}, {147}, {149, 152, 155}}},
    {31, {{127}, {121, 128, 133}, {132}, {122, 134}, {126, 138}, {156}, {145}, {151, 154, 155}}},
    {32, {{129}, {123, 128, 130, 135}, {132}, {122, 124, 134, 136}, {126, 138}, {156}, {146}, {149, 152, 155}}},
    {33, {{131}, {125, 130, 137}, {132}, {124, 136}, {126, 138}, {156}, {147}, {151, 154, 155}}},
    {34, {{139}, {133, 140}, {144}, {134}, {138}, {156}, {145}, {149, 152, 155}}},
    {35, {{141}, {135, 140, 142}, {144}, {134, 136}, {138}, {156}, {146}, {151, 154, 155}}},
    {36, {{143}, {137, 142}, {144}, {136}, {138}, {156}, {147}, {149, 152, 155}}},
};
// The kinds in the columns of the table above.
constexpr std::array<TipoPuntata, 8> kColonneCopertura = {
    TipoPuntata::Numero,  TipoPuntata::Cavallo, TipoPuntata::Terzina, TipoPuntata::Carre,
    TipoPuntata::Sestina, TipoPuntata::Dozzina, TipoPuntata::Colonna, TipoPuntata::Semplice};

// Finds an area's numbers by asking `copre` about each of 0..36.
std::set<int> numeri_di(int area) {
    std::set<int> s;
    for (int n = 0; n <= 36; ++n)
        if (area_puntata(area).copre(n)) s.insert(n);
    return s;
}

}  // namespace

Q_DECLARE_METATYPE(dq::TipoPuntata)

class TestAreePuntata : public QObject {
    Q_OBJECT

private slots:
    // Set equality checks both ways: every listed area must cover the number, and every area of
    // that kind that covers it must be listed. On failure the message names the number and the
    // column.
    void copertura_diOgniNumero() {
        QCOMPARE(std::size(kCopertura), std::size_t(37));
        for (const Copertura &c : kCopertura) {
            for (std::size_t k = 0; k < kColonneCopertura.size(); ++k) {
                std::set<int> attese(c.aree[k].begin(), c.aree[k].end());
                std::set<int> trovate;
                for (int a = 0; a < kAree; ++a)
                    if (area_puntata(a).tipo == kColonneCopertura[k] && area_puntata(a).copre(c.numero))
                        trovate.insert(a);
                QVERIFY2(trovate == attese,
                         qPrintable(QStringLiteral("numero %1, colonna %2").arg(c.numero).arg(k)));
            }
        }
    }

    // Each row gives the area count, numbers covered, odds, limit and message for one kind. The
    // counts 37 + 60 + 14 + 23 + 11 + 3 + 3 + 6 add up to 157 areas.
    void tipi_quanteAreeNumeriQuoteLimiti_data() {
        QTest::addColumn<TipoPuntata>("tipo");
        QTest::addColumn<int>("aree");
        QTest::addColumn<int>("numeri");
        QTest::addColumn<int>("quota");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("numeri") << TipoPuntata::Numero << 37 << 1 << 35 << 500
                                << QStringLiteral(" La Puntata Massima su 1 Numero è 500 €");
        QTest::newRow("cavalli") << TipoPuntata::Cavallo << 60 << 2 << 17 << 1000
                                 << QStringLiteral(" La Puntata Massima sui Cavalli è 1000 €");
        QTest::newRow("terzine") << TipoPuntata::Terzina << 14 << 3 << 11 << 1500
                                 << QStringLiteral(" La Puntata Massima sulle Terzine è 1500 €");
        QTest::newRow("carre") << TipoPuntata::Carre << 23 << 4 << 8 << 2000
                               << QStringLiteral(" La Puntata Massima sul Carrè è 2000 €");
        QTest::newRow("sestine") << TipoPuntata::Sestina << 11 << 6 << 5 << 3000
                                 << QStringLiteral(" La Puntata Massima sulle Sestine è 3000 €");
        QTest::newRow("colonne") << TipoPuntata::Colonna << 3 << 12 << 2 << 6000
                                 << QStringLiteral(" La Puntata Massima sulle Chance Doppie è 6000 €");
        QTest::newRow("dozzine") << TipoPuntata::Dozzina << 3 << 12 << 2 << 6000
                                 << QStringLiteral(" La Puntata Massima sulle Chance Doppie è 6000 €");
        QTest::newRow("semplici") << TipoPuntata::Semplice << 6 << 18 << 1 << 9000
                                  << QStringLiteral(" La Puntata Massima sulle Chance Semplici è 9000 €");
    }
    void tipi_quanteAreeNumeriQuoteLimiti() {
        QFETCH(TipoPuntata, tipo);
        QFETCH(int, aree);
        QFETCH(int, numeri);
        QFETCH(int, quota);
        QFETCH(int, limite);
        QFETCH(QString, messaggio);
        QCOMPARE(aree_del_tipo(tipo), aree);
        QCOMPARE(dq::quota(tipo), quota);
        QCOMPARE(dq::limite(tipo), limite);
        QCOMPARE(messaggio_limite(tipo), messaggio);
        // The largest return of any area is the same for every kind.
        QCOMPARE(limite * (quota + 1), 18000);
        // Each kind's marks are numbered 0, 1, 2, ... once each.
        std::set<int> posti;
        for (int a = 0; a < kAree; ++a) {
            if (area_puntata(a).tipo != tipo) continue;
            QCOMPARE(area_puntata(a).quanti_numeri(), numeri);
            posti.insert(area_puntata(a).posto);
        }
        // There are `aree` distinct marks and the largest is `aree` - 1, so unless a mark is
        // negative they run 0..aree-1 with no gap or repeat.
        QCOMPARE(int(posti.size()), aree);
        QCOMPARE(*posti.rbegin(), aree - 1);
    }

    void aree_esempi() {
        QCOMPARE(numeri_di(23), (std::set<int>{6}));
        QCOMPARE(area_puntata(28).tipo, TipoPuntata::Carre);
        QCOMPARE(numeri_di(28), (std::set<int>{5, 6, 8, 9}));
        QCOMPARE(area_puntata(138).tipo, TipoPuntata::Sestina);
        QCOMPARE(numeri_di(138), (std::set<int>{31, 32, 33, 34, 35, 36}));
        QCOMPARE(area_puntata(144).tipo, TipoPuntata::Terzina);
        QCOMPARE(numeri_di(144), (std::set<int>{34, 35, 36}));
        // The simple chances keep their own order of marks.
        QCOMPARE(area_puntata(152).posto, int(Semplice::Rosso));
        QCOMPARE(area_puntata(151).posto, int(Semplice::Nero));
        QCOMPARE(area_puntata(149).posto, int(Semplice::Pari));
        QCOMPARE(area_puntata(154).posto, int(Semplice::Dispari));
        QCOMPARE(area_puntata(148).posto, int(Semplice::Manque));
        QCOMPARE(area_puntata(155).posto, int(Semplice::Passe));
        // Splits of the first row and the last one.
        QCOMPARE(area_puntata(8).posto, 3);
        QCOMPARE(area_puntata(142).posto, 59);
        QVERIFY(!area_valida(-1));
        QVERIFY(!area_valida(157));
    }

    void areaDelNumero_eIlNumeroStesso() {
        for (int n = 0; n <= 36; ++n) {
            const int a = area_del_numero(n);
            QVERIFY(area_valida(a));
            QCOMPARE(area_puntata(a).tipo, TipoPuntata::Numero);
            QCOMPARE(area_puntata(a).posto, n);
            QCOMPARE(numeri_di(a), (std::set<int>{n}));
        }
        // Number 17's area is 69. Beyond 36 there is no area, so the result is -1.
        QCOMPARE(area_del_numero(17), 69);
        QCOMPARE(area_del_numero(37), -1);
    }

    // The record is four six-digit counts of the 5, 25, 100 and 500 chips, then a six-digit
    // amount, then a one-digit won flag. For example, "tutti" holds 3, 1, 1 and 1 chips, 640, and
    // 0.
    void scheda_testoEDettaglio_data() {
        QTest::addColumn<QList<int>>("fiches");  // chips added, in order
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("conteggi");
        QTest::addColumn<QString>("totale");
        QTest::newRow("vuota") << QList<int>{} << QString(31, u'0')
                               << QStringList{"x 0", "x 0", "x 0", "x 0"} << "Totale: 0";
        QTest::newRow("primo 25") << QList<int>{25} << "0000000000010000000000000000250"
                                  << QStringList{"x 0", "x 1", "x 0", "x 0"} << "Totale: 25";
        QTest::newRow("5 su due 100") << QList<int>{100, 100, 5}
                                      << "0000010000000000020000000002050"
                                      << QStringList{"x 1", "x 0", "x 2", "x 0"} << "Totale: 205";
        QTest::newRow("tutti") << QList<int>{500, 5, 25, 100, 5, 5}
                               << "0000030000010000010000010006400"
                               << QStringList{"x 3", "x 1", "x 1", "x 1"} << "Totale: 640";
    }
    void scheda_testoEDettaglio() {
        QFETCH(QList<int>, fiches);
        QFETCH(QString, testo);
        QFETCH(QStringList, conteggi);
        QFETCH(QString, totale);
        SchedaPuntata s;
        for (int f : fiches) s.aggiungi(f);
        QCOMPARE(s.testo(), testo);
        QCOMPARE(s.testo().size(), 31);
        // A card counts as played once it holds any chip.
        QCOMPARE(s.giocata(), !fiches.isEmpty());
        const TestiDettaglio d = testi_dettaglio(s);
        QCOMPARE(QStringList(d.conteggi.begin(), d.conteggi.end()), conteggi);
        QCOMPARE(d.totale, totale);
        // Reading the record back gives the same card.
        QVERIFY(SchedaPuntata::da_testo(testo) == std::optional<SchedaPuntata>(s));
    }

    void scheda_daTesto() {
        // An amount that disagrees with the counts gets the amount of the counts.
        const auto s = SchedaPuntata::da_testo("0000020000000000000000000999991");
        QVERIFY(s);
        QCOMPARE(s->totale(), 10LL);
        QVERIFY(s->vinta);
        QCOMPARE(s->testo(), QString("0000020000000000000000000000101"));
        // A record must be exactly 31 characters and all digits, and its last digit must be 0 or
        // 1, so 30, 32, a letter or a final 2 are each refused.
        QVERIFY(!SchedaPuntata::da_testo(QString(30, u'0')));
        QVERIFY(!SchedaPuntata::da_testo(QString(32, u'0')));
        QVERIFY(!SchedaPuntata::da_testo("000000000001000000000000000025x"));
        QVERIFY(!SchedaPuntata::da_testo("0000000000010000000000000000252"));
        // Only the four chips count.
        SchedaPuntata v;
        // 10 is not one of the four chips, so adding it leaves the card unplayed.
        v.aggiungi(10);
        QVERIFY(!v.giocata());
    }
};

QTEST_GUILESS_MAIN(TestAreePuntata)
#include "test_aree_puntata.moc"
