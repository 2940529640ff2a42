// The pass of statistical research: the 24 chances, the seven families, the
// spin limit, the band colours and the exchange sort.
#include "analisi_stat.h"
#include "boule_reali.h"
#include "chances_stat.h"
#include "famiglie.h"
#include "modello_roulette.h"
#include "permanenza.h"
#include "tipologie.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <set>

using namespace dq;

namespace {

// Builds permanence rows from bare numbers, numbering them from 1 in input order: {7, 7, 1}
// becomes (1,7), (2,7), (3,1). The size is read before each push, so the first row gets 1.
std::vector<RigaBoule> righe(const std::vector<int> &numeri) {
    std::vector<RigaBoule> v;
    for (int n : numeri) v.push_back({int(v.size()) + 1, n});
    return v;
}

// Runs one whole statistical pass over the given spins. The tests then read the delay, hit count
// and historical delay of each chance and member from the result.
StatisticheStat passata(const std::vector<int> &numeri) {
    const auto r = righe(numeri);
    return calcola_statistiche(r);
}

// Finds a chance's row by its display name with a linear search over the 24 rows. Returns -1 when
// no name matches, which the callers turn into a failed check.
int riga_di(const QString &nome) {
    for (int i = 0; i < kChances; ++i)
        if (nome_chance(i) == nome) return i;
    return -1;
}

// Same lookup for a member within one family, by its label; -1 when absent.
int membro_di(Famiglia f, const QString &etichetta) {
    for (int p = 0; p < dati_famiglia(f).membri; ++p)
        if (etichetta_membro(f, p) == etichetta) return p;
    return -1;
}

// Turns the positions returned by a sort into labels, so a whole order can be compared as one
// space-joined string.
QStringList etichette(Famiglia f, const std::vector<int> &posizioni) {
    QStringList v;
    for (int p : posizioni) v << etichetta_membro(f, p);
    return v;
}

// Labels of every member of a family, in natural order.
QStringList tutte_le_etichette(Famiglia f) {
    QStringList v;
    for (int p = 0; p < dati_famiglia(f).membri; ++p) v << etichetta_membro(f, p);
    return v;
}

using prova::spin_reali;

}  // namespace

// Registers Famiglia with Qt's meta-type system, which addColumn<Famiglia> and QFETCH(Famiglia,
// ...) need.
Q_DECLARE_METATYPE(Famiglia)

class TestAnalisiStat : public QObject {
    Q_OBJECT
private slots:
    void settePerSette_chances_data();
    void settePerSette_chances();
    void settePerSette_membri_data();
    void settePerSette_membri();
    void unoZero_soloIMembriDelloZero();
    void nessunoSpin_tuttoZero();
    void laterali_controIlPrecedente_data();
    void laterali_controIlPrecedente();
    void laterali_comeLaTabellaDeiVicini();
    void spinReali_comeLaRegolaSpinPerSpin();
    void spinReali_somme();

    void limite_data();
    void limite();
    void bande_data();
    void bande();
    void fasceFamiglie_data();
    void fasceFamiglie();

    void etichette_nellOrdineNaturale();
    void sfumature();
    void ordinaScambi_pariNonStabili();
    void ordinaSestine_data();
    void ordinaSestine();
    void ordinamentoNaturale_ridaLOrdine();

    void file_dannoOMancante_nienteEMessaggio();
    void file_limiteApplicato();
};

// Spins 7, 7, 7, 1, 2, 36: delay / hits / historical delay of a row.
void TestAnalisiStat::settePerSette_chances_data() {
    // Each row gives the expected triple as (ritardo, frequenza, storico). Nero traces how the
    // three move: 7, 7, 7, 1 miss and 2 hits, closing a run of 4; then 36 misses, leaving delay 1,
    // one hit and historical 4. Dispari shows that the historical delay only grows when a hit
    // closes a run: it ends on two misses yet keeps 0.
    QTest::addColumn<QString>("riga");
    QTest::addColumn<int>("ritardo");
    QTest::addColumn<int>("frequenza");
    QTest::addColumn<int>("storico");
    QTest::newRow("Rosso") << "Rosso" << 0 << 5 << 1;
    QTest::newRow("Nero") << "Nero" << 1 << 1 << 4;
    QTest::newRow("Pari") << "Pari" << 0 << 2 << 4;
    QTest::newRow("Dispari") << "Dispari" << 2 << 4 << 0;
    QTest::newRow("Manque") << "Manque" << 1 << 5 << 0;
    QTest::newRow("Passe") << "Passe" << 0 << 1 << 5;
    QTest::newRow("2a Dozzina") << QString::fromUtf8("2ª Dozzina") << 6 << 0 << 0;
    QTest::newRow("Vicini(0)") << "Vicini(0)" << 1 << 4 << 1;
    QTest::newRow("Nassa") << "Nassa" << 6 << 0 << 0;
    // The neighbour rows judge only five of the six spins, each against the one before. 7 after 7
    // hits twice, then 1, 2 and 36 miss, giving two hits and delay 3.
    QTest::newRow("2 Laterali") << "2 Laterali" << 3 << 2 << 0;
    QTest::newRow("4 Laterali") << "4 Laterali" << 3 << 2 << 0;
}

void TestAnalisiStat::settePerSette_chances() {
    QFETCH(QString, riga);
    QFETCH(int, ritardo);
    QFETCH(int, frequenza);
    QFETCH(int, storico);
    const auto s = passata({7, 7, 7, 1, 2, 36});
    QCOMPARE(s.spin, 6);
    const int r = riga_di(riga);
    QVERIFY(r >= 0);
    // The extra parentheses keep the braced initialiser's commas from splitting the QCOMPARE macro
    // arguments.
    QCOMPARE(s.chances[std::size_t(r)], (StatisticaRitardi{ritardo, frequenza, storico}));
}

void TestAnalisiStat::settePerSette_membri_data() {
    QTest::addColumn<Famiglia>("famiglia");
    QTest::addColumn<QString>("membro");
    QTest::addColumn<int>("ritardo");
    QTest::addColumn<int>("frequenza");
    QTest::addColumn<int>("storico");
    // Sixain 1/6 holds 1 and 2: the three sevens are a run of 3 misses, then two hits, then a
    // final miss on 36. Split 0/1 hits once, on 1, after the same three misses.
    QTest::newRow("sestina 1/6") << Famiglia::Sestine << "1/6" << 1 << 2 << 3;
    QTest::newRow("sestina 4/9") << Famiglia::Sestine << "4/9" << 3 << 3 << 0;
    QTest::newRow("sestina 31/36") << Famiglia::Sestine << "31/36" << 0 << 1 << 5;
    QTest::newRow("sestina mai uscita") << Famiglia::Sestine << "16/21" << 6 << 0 << 0;
    QTest::newRow("carre 32/36") << Famiglia::Carre << "32/36" << 0 << 1 << 5;
    QTest::newRow("cavallo 0/1") << Famiglia::Cavalli << "0/1" << 2 << 1 << 3;
    QTest::newRow("finale 7,17,27") << Famiglia::Finali << "7,17,27" << 3 << 3 << 0;
    QTest::newRow("pieno 7") << Famiglia::Numeri << "7" << 3 << 3 << 0;
    QTest::newRow("terzina 0,1,2") << Famiglia::Terzine << "0,1,2" << 1 << 2 << 3;
    QTest::newRow("serie 3,7,12,...") << Famiglia::Serie << "3,7,12,26,28,35" << 3 << 3 << 0;
}

void TestAnalisiStat::settePerSette_membri() {
    QFETCH(Famiglia, famiglia);
    QFETCH(QString, membro);
    QFETCH(int, ritardo);
    QFETCH(int, frequenza);
    QFETCH(int, storico);
    const auto s = passata({7, 7, 7, 1, 2, 36});
    const int p = membro_di(famiglia, membro);
    QVERIFY(p >= 0);
    QCOMPARE(s.famiglia(famiglia)[std::size_t(p)], (StatisticaRitardi{ritardo, frequenza, storico}));
}

void TestAnalisiStat::unoZero_soloIMembriDelloZero() {
    // A single zero: every member holding 0 reads one hit and no delay, and every other member
    // reads one spin of delay.
    const auto s = passata({0});
    const std::set<std::pair<Famiglia, QString>> dello_zero = {
        {Famiglia::Carre, "0/3"},     {Famiglia::Terzine, "0,1,2"}, {Famiglia::Terzine, "0,2,3"},
        {Famiglia::Cavalli, "0/1"},   {Famiglia::Cavalli, "0/2"},   {Famiglia::Cavalli, "0/3"},
        {Famiglia::Numeri, "0"},      {Famiglia::Finali, "0,10,20,30"}};
    // Walks all members of all seven families, so a zero counted in the wrong member fails with
    // that member's label.
    for (Famiglia f : kOrdineFamiglie)
        for (int p = 0; p < dati_famiglia(f).membri; ++p) {
            const bool colpito = dello_zero.count({f, etichetta_membro(f, p)}) > 0;
            const StatisticaRitardi atteso = colpito ? StatisticaRitardi{0, 1, 0} : StatisticaRitardi{1, 0, 0};
            QVERIFY2(s.famiglia(f)[std::size_t(p)] == atteso, qPrintable(etichetta_membro(f, p)));
        }
    // Among the 24 rows only Vicini(0) and Nassa; the neighbour rows are not judged.
    for (int r = 0; r < kChances; ++r) {
        StatisticaRitardi atteso{1, 0, 0};
        if (r == kChVicini0 || r == kChNassa) atteso = {0, 1, 0};
        // Rows judged against the previous spin have nothing to compare on the first spin. They
        // stay at all zeros instead of counting a miss, and this check overrides the two lines
        // above.
        if (chance_da_precedente(r)) atteso = {0, 0, 0};
        QVERIFY2(s.chances[std::size_t(r)] == atteso, qPrintable(nome_chance(r)));
    }
}

void TestAnalisiStat::nessunoSpin_tuttoZero() {
    // With no spins every triple is zero. Each family vector is still sized to its full member
    // count, so the totals still add up to kMembriTotali.
    const auto s = passata({});
    QCOMPARE(s.spin, 0);
    for (const auto &c : s.chances) QCOMPARE(c, StatisticaRitardi{});
    int membri = 0;
    for (const auto &f : s.famiglie) {
        for (const auto &m : f) QCOMPARE(m, StatisticaRitardi{});
        membri += int(f.size());
    }
    QCOMPARE(membri, kMembriTotali);
}

// The neighbour rows after two spins: a zero after 32 is a nearest neighbour
// (both rows hit); 35 after 0 is a third neighbour (only "4 Laterali").
void TestAnalisiStat::laterali_controIlPrecedente_data() {
    // The two bool columns say whether the second spin hits "2 Laterali" and "4 Laterali".
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("secondo");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("quattro");
    QTest::newRow("0 dopo 32") << 32 << 0 << true << true;
    QTest::newRow("35 dopo 0") << 0 << 35 << false << true;
    // A repeat of the same number counts as a hit for both rows.
    QTest::newRow("uguale") << 17 << 17 << true << true;
    QTest::newRow("lontano") << 0 << 10 << false << false;
}

void TestAnalisiStat::laterali_controIlPrecedente() {
    QFETCH(int, primo);
    QFETCH(int, secondo);
    QFETCH(bool, due);
    QFETCH(bool, quattro);
    // Two spins, so each neighbour row is judged exactly once: a hit gives {0,1,0} and a miss
    // {1,0,0}.
    const auto s = passata({primo, secondo});
    const auto atteso = [](bool colpito) { return colpito ? StatisticaRitardi{0, 1, 0} : StatisticaRitardi{1, 0, 0}; };
    QCOMPARE(s.chances[kChLaterali2], atteso(due));
    QCOMPARE(s.chances[kChLaterali4], atteso(quattro));
}

// The window's neighbour table, compared as sets: the number, its two nearest
// on each side, then the next two on each side.
void TestAnalisiStat::laterali_comeLaTabellaDeiVicini() {
    const char *tabella[kNumeri] = {
        "0,26,3,32,15,35,12,19,4",   "1,16,33,20,14,5,24,31,9",  "2,21,4,25,17,19,15,34,6",
        "3,35,12,26,0,7,28,32,15",   "4,15,19,21,2,32,0,25,17",  "5,23,10,24,16,8,30,33,1",
        "6,17,34,27,13,25,2,36,11",  "7,18,29,28,12,22,9,35,3",  "8,11,30,23,10,36,13,5,24",
        "9,14,31,22,18,1,20,29,7",   "10,8,23,5,24,30,11,16,33", "11,13,36,30,8,6,27,23,10",
        "12,7,28,35,3,18,29,0,26",   "13,6,27,36,11,34,17,30,8", "14,1,20,31,9,16,33,22,18",
        "15,0,32,19,4,3,26,21,2",    "16,5,24,33,1,23,10,20,14", "17,2,25,34,6,4,21,27,13",
        "18,9,22,29,7,14,31,28,12",  "19,32,15,4,21,0,26,2,25",  "20,33,1,14,31,24,16,9,22",
        "21,4,19,2,25,15,32,17,34",  "22,31,9,18,29,20,14,7,28", "23,30,8,10,5,36,11,24,16",
        "24,10,5,16,33,8,23,1,20",   "25,21,2,17,34,4,19,6,27",  "26,3,35,0,32,12,28,15,19",
        "27,34,6,13,36,17,25,11,30", "28,29,7,12,35,18,22,3,26", "29,22,18,7,28,31,9,12,35",
        "30,36,11,8,23,27,13,10,5",  "31,20,14,9,22,1,33,18,29", "32,0,26,15,19,3,35,4,21",
        "33,24,16,1,20,10,5,14,31",  "34,25,17,6,27,2,21,13,36", "35,28,12,3,26,7,29,0,32",
        "36,27,13,11,30,6,34,8,23"};
    for (int n = 0; n < kNumeri; ++n) {
        const QStringList voci = QString::fromLatin1(tabella[n]).split(',');
        QCOMPARE(voci.size(), 9);
        QCOMPARE(voci[0].toInt(), n);
        // Tries all 37 × 37 ordered pairs, each as a fresh two-spin pass, with the table row of
        // the first number.
        for (int altro = 0; altro < kNumeri; ++altro) {
            const int pos = int(voci.indexOf(QString::number(altro)));
            // Position 0 is the number itself and positions 1 to 4 are its two nearest on each
            // side. So "2 Laterali" covers positions 0 to 4 and "4 Laterali" any of the nine;
            // indexOf gives -1 for numbers not listed. With n = 0, 35 sits at position 5, so only
            // the four-neighbour row hits.
            const bool due = pos >= 0 && pos <= 4, quattro = pos >= 0;
            const auto s = passata({n, altro});
            QVERIFY2((s.chances[kChLaterali2].frequenza == 1) == due, qPrintable(QStringLiteral("%1 dopo %2").arg(altro).arg(n)));
            QVERIFY2((s.chances[kChLaterali4].frequenza == 1) == quattro, qPrintable(QStringLiteral("%1 dopo %2").arg(altro).arg(n)));
        }
    }
}

// Counting "spins since the last hit" gives what the delay rule gives applied
// to every row and member on every spin.
void TestAnalisiStat::spinReali_comeLaRegolaSpinPerSpin() {
    // spin_reali supplies recorded spins, and the test needs at least one.
    const auto spin = spin_reali();
    QVERIFY(!spin.empty());
    const auto s = passata(spin);
    QCOMPARE(s.spin, int(spin.size()));
    // Independent reference: applies regola_ritardi to each row and member one spin at a time,
    // then compares with the pass's result.
    std::array<StatisticaRitardi, kChances> chances{};
    std::array<std::vector<StatisticaRitardi>, kFamiglie> famiglie;
    for (Famiglia f : kOrdineFamiglie) famiglie[std::size_t(f)].resize(std::size_t(dati_famiglia(f).membri));
    int precedente = -1;
    for (int n : spin) {
        for (int r = 0; r < kChances; ++r) {
            // On the first spin there is no previous number, so rows judged against it are
            // skipped. This matches the zero triples seen in the single-zero test.
            if (chance_da_precedente(r) && precedente < 0) continue;
            regola_ritardi(chances[std::size_t(r)], chance_colpita(r, n, precedente));
        }
        // precedente is updated only after the chance loop, so each neighbour row compares the new
        // number with the one before it. Updating it earlier would compare a number with itself
        // and hit every time. The member loop does not use it.
        precedente = n;
        for (Famiglia f : kOrdineFamiglie)
            for (int p = 0; p < dati_famiglia(f).membri; ++p)
                regola_ritardi(famiglie[std::size_t(f)][std::size_t(p)], membro_colpito(f, p, n));
    }
    for (int r = 0; r < kChances; ++r) QVERIFY2(s.chances[std::size_t(r)] == chances[std::size_t(r)], qPrintable(nome_chance(r)));
    for (Famiglia f : kOrdineFamiglie)
        for (int p = 0; p < dati_famiglia(f).membri; ++p)
            QVERIFY2(s.famiglia(f)[std::size_t(p)] == famiglie[std::size_t(f)][std::size_t(p)],
                     qPrintable(etichetta_membro(f, p)));
}

void TestAnalisiStat::spinReali_somme() {
    auto spin = spin_reali();
    QVERIFY(!spin.empty());
    // Uses at most the first 3000 spins.
    spin.resize(std::min<std::size_t>(spin.size(), 3000));
    const auto s = passata(spin);
    // Sums the hit counts of members da to a of a family; a = -1 means up to the last member.
    auto somma = [&](Famiglia f, int da = 0, int a = -1) {
        const auto &v = s.famiglia(f);
        if (a < 0) a = int(v.size()) - 1;
        int t = 0;
        for (int p = da; p <= a; ++p) t += v[std::size_t(p)].frequenza;
        return t;
    };
    const int n = int(spin.size());
    const int zeri = int(std::count(spin.begin(), spin.end(), 0));
    // bordi counts 1 to 3 and 34 to 36, the numbers that sit in only one sixain.
    const int bordi = int(std::count_if(spin.begin(), spin.end(), [](int x) { return (x >= 1 && x <= 3) || x >= 34; }));
    // Each spin hits exactly one full number and exactly one final, zero included, so both sums
    // equal the spin count.
    QCOMPARE(somma(Famiglia::Numeri), n);
    QCOMPARE(somma(Famiglia::Finali), n);
    // Starting at position 2 skips the two trios that hold zero; the twelve street trios cover 1
    // to 36 once each.
    QCOMPARE(somma(Famiglia::Terzine, 2), n - zeri);
    // Sixains overlap by three: 4 to 33 each sit in two, the edge numbers in one, and zero in
    // none. For spins 0, 5, 35: 2 × 2 − 1 = 3.
    QCOMPARE(somma(Famiglia::Sestine), 2 * (n - zeri) - bordi);
    // The six series hold six numbers each and cover 1 to 36 without zero.
    QCOMPARE(somma(Famiglia::Serie), n - zeri);
    // The three zero splits take every zero three times; the others cover the
    // non-zero numbers, each as often as it has neighbours on the layout.
    int atteso_cavalli = 3 * zeri;
    for (int x : spin) {
        if (x == 0) continue;
        const int colonna = (x - 1) % 3;
        // For each non-zero number: two side splits in the middle column and one otherwise, one
        // split upward unless in the first street, and one downward unless in the last. The first
        // street also pairs with zero. For 5: 2 + 1 + 1 + 0 = 4 (4/5, 5/6, 2/5, 5/8); for 1: 1 + 0
        // + 1 + 1 = 3 (1/2, 1/4, 0/1).
        atteso_cavalli += (colonna == 1 ? 2 : 1) + (x > 3 ? 1 : 0) + (x < 34 ? 1 : 0) + (x <= 3 ? 1 : 0);
    }
    QCOMPARE(somma(Famiglia::Cavalli), atteso_cavalli);
    // Orfanelli, Serie 5/8 and Vicini(0) share out the 37 numbers.
    QCOMPARE(s.chances[kChOrfanelli].frequenza + s.chances[kChSerie58].frequenza + s.chances[kChVicini0].frequenza, n);
}

void TestAnalisiStat::limite_data() {
    // Empty, zero, negative, fractional and non-numeric text all read the whole 100 spins. 500
    // asks for more than there are and also gets 100.
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("letti");
    QTest::newRow("vuoto") << "" << 100;
    QTest::newRow("25") << "25" << 25;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << 100;
    QTest::newRow("-3") << "-3" << 100;
    QTest::newRow("2.5") << "2.5" << 100;
    QTest::newRow("500") << "500" << 100;
    QTest::newRow("non numero") << "abc" << 100;
}

void TestAnalisiStat::limite() {
    QFETCH(QString, testo);
    QFETCH(int, letti);
    // spin_da_leggere takes how many spins are available and returns how many to read.
    QCOMPARE(LimiteSpin::da_testo(testo).spin_da_leggere(100), letti);
    QCOMPARE(LimiteSpin().spin_da_leggere(100), 100);
    // The table's spins played: none means none, not the whole permanence.
    QCOMPARE(LimiteSpin::spin_giocate(0).spin_da_leggere(100), 0);
    QCOMPARE(LimiteSpin::spin_giocate(40).spin_da_leggere(100), 40);
    // testo gives the played count back as text.
    QCOMPARE(LimiteSpin::spin_giocate(40).testo(), QString("40"));
}

// The bands of the 24 rows at their edges: just below the red band, its two
// ends, the first green value.
void TestAnalisiStat::bande_data() {
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("rosso_da");
    QTest::addColumn<int>("rosso_a");
    // Each entry is a 1-based range of rows, da to a inclusive, that share one red band. The loop
    // below expands it into one test row per chance.
    const struct {
        int da, a, rosso_da, rosso_a;
    } bande[] = {{1, 4, 10, 14},  {5, 6, 8, 11},   {7, 9, 13, 16},  {10, 12, 15, 18}, {13, 13, 18, 23},
                 {14, 14, 12, 15}, {15, 15, 9, 12}, {16, 16, 28, 33}, {17, 17, 29, 34}, {18, 18, 18, 23},
                 {19, 20, 9, 13},  {21, 24, 22, 27}};
    for (const auto &b : bande)
        for (int r = b.da; r <= b.a; ++r)
            QTest::newRow(qPrintable(nome_chance(r - 1))) << r << b.rosso_da << b.rosso_a;
}

void TestAnalisiStat::bande() {
    QFETCH(int, riga);
    QFETCH(int, rosso_da);
    QFETCH(int, rosso_a);
    // A delay below the band is white, inside it red with both ends included, and beyond it green
    // with no upper end, as 30000 shows. For row 1 (band 10 to 14): 9 is white, 10 and 14 red, 15
    // green.
    QCOMPARE(colore_ritardo_stat(riga, 0), ClasseStat::Bianco);
    QCOMPARE(colore_ritardo_stat(riga, rosso_da - 1), ClasseStat::Bianco);
    QCOMPARE(colore_ritardo_stat(riga, rosso_da), ClasseStat::Rosso);
    QCOMPARE(colore_ritardo_stat(riga, rosso_a), ClasseStat::Rosso);
    QCOMPARE(colore_ritardo_stat(riga, rosso_a + 1), ClasseStat::Verde);
    QCOMPARE(colore_ritardo_stat(riga, 30000), ClasseStat::Verde);
    QCOMPARE(nome_classe_stat(colore_ritardo_stat(riga, rosso_da)), QString("rosso"));
    QCOMPARE(sfondo_classe_stat(colore_ritardo_stat(riga, rosso_a + 1)), 0x00FF00u);
    // Outside the 24 rows everything is white.
    QCOMPARE(colore_ritardo_stat(0, rosso_da), ClasseStat::Bianco);
    QCOMPARE(colore_ritardo_stat(25, rosso_a + 1), ClasseStat::Bianco);
}

void TestAnalisiStat::fasceFamiglie_data() {
    QTest::addColumn<Famiglia>("famiglia");
    // Picks the band used after sorting instead of the plain view's band; the two Serie rows show
    // that they can differ.
    QTest::addColumn<bool>("dopo_ordinamento");
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::newRow("sestine") << Famiglia::Sestine << false << 36 << 43;
    QTest::newRow("numeri") << Famiglia::Numeri << false << 120 << 150;
    QTest::newRow("serie vista") << Famiglia::Serie << false << 32 << 39;
    QTest::newRow("serie ordinate") << Famiglia::Serie << true << 20 << 29;
    QTest::newRow("cavalli ordinati") << Famiglia::Cavalli << true << 65 << 79;
}

void TestAnalisiStat::fasceFamiglie() {
    QFETCH(Famiglia, famiglia);
    QFETCH(bool, dopo_ordinamento);
    QFETCH(int, da);
    QFETCH(int, a);
    const auto &d = dati_famiglia(famiglia);
    const Fascia f = dopo_ordinamento ? d.fascia_ordinamento : d.fascia_vista;
    // colore_fascia keeps the same three steps as the row bands: white below da, one colour from
    // da to a inclusive, and green above a.
    QCOMPARE(colore_fascia(f, da - 1), 0xFFFFFFu);
    QCOMPARE(colore_fascia(f, da), 0x8080FFu);
    QCOMPARE(colore_fascia(f, a), 0x8080FFu);
    QCOMPARE(colore_fascia(f, a + 1), 0x00FF00u);
}

void TestAnalisiStat::etichette_nellOrdineNaturale() {
    // Labels come in natural order, the same order ordina_famiglia returns for
    // Ordinamento::Naturale.
    QCOMPARE(tutte_le_etichette(Famiglia::Sestine).join(' '),
             QString("1/6 4/9 7/12 10/15 13/18 16/21 19/24 22/27 25/30 28/33 31/36"));
    QCOMPARE(tutte_le_etichette(Famiglia::Carre).join(' '),
             QString("0/3 1/5 2/6 4/8 5/9 7/11 8/12 10/14 11/15 13/17 14/18 16/20 17/21 19/23 20/24 22/26 23/27 "
                     "25/29 26/30 28/32 29/33 31/35 32/36"));
    QCOMPARE(tutte_le_etichette(Famiglia::Terzine).join(' '),
             QString("0,1,2 0,2,3 1/3 4/6 7/9 10/12 13/15 16/18 19/21 22/24 25/27 28/30 31/33 34/36"));
    QCOMPARE(tutte_le_etichette(Famiglia::Cavalli).join(' '),
             QString("0/1 0/2 0/3 1/2 2/3 1/4 2/5 3/6 4/5 5/6 4/7 5/8 6/9 7/8 8/9 7/10 8/11 9/12 10/11 11/12 10/13 "
                     "11/14 12/15 13/14 14/15 13/16 14/17 15/18 16/17 17/18 16/19 17/20 18/21 19/20 20/21 19/22 "
                     "20/23 21/24 22/23 23/24 22/25 23/26 24/27 25/26 26/27 25/28 26/29 27/30 28/29 29/30 28/31 "
                     "29/32 30/33 31/32 32/33 31/34 32/35 33/36 34/35 35/36"));
    QCOMPARE(tutte_le_etichette(Famiglia::Finali).join(' '),
             QString("0,10,20,30 1,11,21,31 2,12,22,32 3,13,23,33 4,14,24,34 5,15,25,35 6,16,26,36 7,17,27 "
                     "8,18,28 9,19,29"));
    QCOMPARE(tutte_le_etichette(Famiglia::Serie).join(' '),
             QString("2,4,15,19,21,32 6,13,17,25,27,34 8,10,11,23,30,36 1,5,16,20,24,33 9,14,18,22,29,31 "
                     "3,7,12,26,28,35"));
    // Full numbers run from 0 to 36, 37 labels.
    const QStringList numeri = tutte_le_etichette(Famiglia::Numeri);
    QCOMPARE(numeri.size(), 37);
    QCOMPARE(numeri.first(), QString("0"));
    QCOMPARE(numeri.last(), QString("36"));
    int totale = 0;
    // The seven families' member counts sum to kMembriTotali, the size the empty pass also
    // reaches.
    for (Famiglia f : kOrdineFamiglie) totale += dati_famiglia(f).membri;
    QCOMPARE(totale, kMembriTotali);
}

void TestAnalisiStat::sfumature() {
    // The row shade depends on both family and row position, as the two Cavalli rows show.
    QCOMPARE(sfumatura_riga(Famiglia::Sestine, 1), 0xDDFFFFu);
    QCOMPARE(sfumatura_riga(Famiglia::Cavalli, 1), 0xDDFFFDu);
    QCOMPARE(sfumatura_riga(Famiglia::Cavalli, 60), 0xDDFF87u);
    QCOMPARE(sfumatura_riga(Famiglia::Terzine, 2), 0xDDFFF7u);
}

// Keys 1, 2, 2, 3 for A, B, C, D come out D, C, B, A: the exchange that brings D
// to the front carries A behind C.
void TestAnalisiStat::ordinaScambi_pariNonStabili() {
    // ordina_scambi returns positions by descending key. The equal keys 2 and 2 end with C ahead
    // of B, reversed from input order, yet three equal keys alone keep their order. So the result
    // is neither simply stable nor simply reversed. Empty input gives empty output, and a single
    // key gives {0}.
    QCOMPARE(ordina_scambi({1, 2, 2, 3}), (std::vector<int>{3, 2, 1, 0}));
    QCOMPARE(ordina_scambi({}), std::vector<int>{});
    QCOMPARE(ordina_scambi({5}), std::vector<int>{0});
    QCOMPARE(ordina_scambi({4, 4, 4}), (std::vector<int>{0, 1, 2}));
}

// The sixains of 7, 7, 7, 1, 2, 36 by each key: where equal keys stand is what
// the exchange sort gives, not what a stable sort gives.
void TestAnalisiStat::ordinaSestine_data() {
    // bottone 1 sorts by delay, 2 by hits and 3 by historical delay, matching the key lambda in
    // the test.
    QTest::addColumn<int>("bottone");
    QTest::addColumn<QString>("ordine");
    QTest::addColumn<QString>("stabile");
    // By delay: seven sixains at 6, then 4/9 and 7/12 at 3, which the exchange sort gives as 7/12
    // before 4/9. Then come 1/6 at 1 and 31/36 at 0.
    QTest::newRow("ritardo") << 1 << "10/15 13/18 16/21 19/24 22/27 25/30 28/33 7/12 4/9 1/6 31/36"
                             << "10/15 13/18 16/21 19/24 22/27 25/30 28/33 4/9 7/12 1/6 31/36";
    QTest::newRow("frequenza") << 2 << "4/9 7/12 1/6 31/36 13/18 16/21 19/24 22/27 25/30 28/33 10/15"
                               << "4/9 7/12 1/6 31/36 10/15 13/18 16/21 19/24 22/27 25/30 28/33";
    QTest::newRow("storico") << 3 << "31/36 1/6 7/12 10/15 13/18 16/21 19/24 22/27 25/30 28/33 4/9"
                             << "31/36 1/6 4/9 7/12 10/15 13/18 16/21 19/24 22/27 25/30 28/33";
}

void TestAnalisiStat::ordinaSestine() {
    QFETCH(int, bottone);
    QFETCH(QString, ordine);
    QFETCH(QString, stabile);
    const auto s = passata({7, 7, 7, 1, 2, 36});
    const auto &membri = s.famiglia(Famiglia::Sestine);
    // Ordinamento is cast from the button number. ordina_famiglia returns positions into the
    // member vector rather than reordered members.
    const auto posizioni = ordina_famiglia(membri, Ordinamento(bottone));
    QCOMPARE(etichette(Famiglia::Sestine, posizioni).join(' '), ordine);
    // A stable sort by the same key puts the equal keys elsewhere.
    std::vector<int> v(membri.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = int(i);
    auto chiave = [&](int p) {
        const auto &m = membri[std::size_t(p)];
        return bottone == 1 ? m.ritardo : bottone == 2 ? m.frequenza : m.ritardo_storico;
    };
    // Reference stable descending sort on the same key.
    std::stable_sort(v.begin(), v.end(), [&](int a, int b) { return chiave(a) > chiave(b); });
    QCOMPARE(etichette(Famiglia::Sestine, v).join(' '), stabile);
    QVERIFY(ordine != stabile);
    // A sort never depends on an earlier one: the members stay in natural order.
    QCOMPARE(ordina_famiglia(membri, Ordinamento(bottone)), posizioni);
}

void TestAnalisiStat::ordinamentoNaturale_ridaLOrdine() {
    const auto s = passata({7, 7, 7, 1, 2, 36});
    for (Famiglia f : kOrdineFamiglie) {
        // Natural order returns positions 0, 1, 2 and so on for every family.
        const auto posizioni = ordina_famiglia(s.famiglia(f), Ordinamento::Naturale);
        for (int p = 0; p < int(posizioni.size()); ++p) QCOMPARE(posizioni[std::size_t(p)], p);
    }
}

void TestAnalisiStat::file_dannoOMancante_nienteEMessaggio() {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("rotta.prm");
    {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\"rotta\",\"C\",\"1\",\"01/01/15\"\r\n1,5\r\n2,37\r\n3,4\r\n");
    }
    QString errore;
    // On failure analizza_permanenza returns an empty result and writes a message naming the file
    // and the line into errore.
    QVERIFY(!analizza_permanenza(percorso, LimiteSpin(), &errore));
    QVERIFY2(errore.contains("rotta.prm") && errore.contains("riga 3"), qPrintable(errore));
    // The damage is found even when the limit would stop before it.
    errore.clear();
    QVERIFY(!analizza_permanenza(percorso, LimiteSpin::da_testo("1"), &errore));
    QVERIFY(!errore.isEmpty());
    errore.clear();
    // A missing file also fails, with a message that names it.
    QVERIFY(!analizza_permanenza(dir.filePath("sparita.prm"), LimiteSpin(), &errore));
    QVERIFY2(errore.contains("sparita.prm"), qPrintable(errore));
}

void TestAnalisiStat::file_limiteApplicato() {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("cento.prm");
    Permanenza p;
    p.intestazione = {"cento", "C", "1", "01/01/15"};
    // Numbers are i % 37, so they run 1 to 36, then 0, then 1 again.
    for (int i = 1; i <= 100; ++i) p.righe.push_back({i, i % 37});
    QVERIFY(scrivi_permanenza(percorso, p));
    // Each limit is paired with the spins expected to be read from the 100 on file. No limit and
    // 500 read all, 25 reads 25, and zero spins played reads none.
    for (const auto &[limite, letti] : std::vector<std::pair<LimiteSpin, int>>{
             {LimiteSpin(), 100}, {LimiteSpin::da_testo("25"), 25}, {LimiteSpin::da_testo("500"), 100},
             {LimiteSpin::spin_giocate(0), 0}}) {
        const auto s = analizza_permanenza(percorso, limite);
        QVERIFY(s);
        QCOMPARE(s->spin, letti);
        int numeri = 0;
        // Each spin hits exactly one full number, so the Numeri hits add up to the spins read.
        for (const auto &m : s->famiglia(Famiglia::Numeri)) numeri += m.frequenza;
        QCOMPARE(numeri, letti);
    }
}

// QTEST_APPLESS_MAIN runs the slots without a QApplication. The .moc include below supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_APPLESS_MAIN(TestAnalisiStat)
#include "test_analisi_stat.moc"
