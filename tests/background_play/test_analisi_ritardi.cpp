// Delay rule, the 25 groups and the rows produced by analizza2.
#include "analisi_ritardi.h"
#include "modello_roulette.h"
#include "tipologie.h"
#include "boule_reali.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace dq;

namespace {

// Cell texts of a row, e.g. "0:32 3:0 5:0" -> 25 texts, the unnamed ones empty.
QStringList celle(const QString &descrizione) {
    // Starts from kTipologie empty texts and overwrites the slot named by each "index:text" entry,
    // so the expected row needs only its filled cells; every entry must have a colon and an index
    // from 0 to kTipologie - 1. An empty description gives 25 empty cells, which is what an
    // ignored spin must produce.
    QStringList v(kTipologie);
    for (const QString &voce : descrizione.split(' ', Qt::SkipEmptyParts)) {
        const auto parti = voce.split(':');
        v[parti[0].toInt()] = parti[1];
    }
    return v;
}

// Reads every cell of the row in group order, empty ones included, so a comparison with celle()
// also checks that the unnamed cells stayed empty.
QStringList testi(const RigaArchivio &r) {
    QStringList v;
    for (int c = 0; c < kTipologie; ++c) v << r.testo_cella(c);
    return v;
}

}  // namespace

// Each slot is a separate QtTest case; a slot ending in _data supplies the rows that the slot of
// the same name runs once per row.
class TestAnalisiRitardi : public QObject {
    Q_OBJECT
private slots:
    void regola_ritardi_data();
    void regola_ritardi();

    void quattroSpin_righeEsatte_data();
    void quattroSpin_righeEsatte();
    void quattroSpin_statisticheFinali();
    void zeroPrimoSpin_soloZeroViciniNassa();

    void laterali_tutteLeCoppieControDistanzaRuota();
    void gruppiFissi_coperturaDeiNumeri();
    void nomiECodici();

    void ritardoLungo_contatoSempre_data();
    void ritardoLungo_contatoSempre();
    void ritardiChiusi_perDettaglio();
    void calcoloRitardo_ripeteLaSequenza();
    void numeroFuoriIntervallo_nonCambiaNulla();

    void spinReali_righeCoerentiConStatistiche();
};

// The rows pin the rule. A miss adds 1 to the delay and keeps frequency and record. A hit resets
// the delay to 0, adds 1 to the frequency and raises the record only if the closed delay is
// larger. For example 12, 2, 9 hit gives 0, 3, 12. A hit right after a hit closes a delay of 0,
// which never beats a record of 3.
void TestAnalisiRitardi::regola_ritardi_data() {
    QTest::addColumn<int>("ritardo");
    QTest::addColumn<int>("frequenza");
    QTest::addColumn<int>("storico");
    QTest::addColumn<bool>("colpito");
    QTest::addColumn<int>("ritardoDopo");
    QTest::addColumn<int>("frequenzaDopo");
    QTest::addColumn<int>("storicoDopo");
    QTest::newRow("miss") << 4 << 2 << 9 << false << 5 << 2 << 9;
    QTest::newRow("hit below record") << 4 << 2 << 9 << true << 0 << 3 << 9;
    QTest::newRow("hit beats record") << 12 << 2 << 9 << true << 0 << 3 << 12;
    QTest::newRow("hit on hit") << 0 << 5 << 3 << true << 0 << 6 << 3;
}

void TestAnalisiRitardi::regola_ritardi() {
    QFETCH(int, ritardo);
    QFETCH(int, frequenza);
    QFETCH(int, storico);
    QFETCH(bool, colpito);
    // Aggregate order is {ritardo, frequenza, storico}, matching the column order of the data
    // rows.
    StatisticaRitardi s{ritardo, frequenza, storico};
    dq::regola_ritardi(s, colpito);
    QFETCH(int, ritardoDopo);
    QFETCH(int, frequenzaDopo);
    QFETCH(int, storicoDopo);
    // The whole struct is compared, so its equality must cover all three counters.
    QCOMPARE(s, (StatisticaRitardi{ritardoDopo, frequenzaDopo, storicoDopo}));
}

// Expected cells after the first quanti spins of 32, 15, 0, 32. The first three groups show the
// number drawn, and the others show the delay they just closed. At spin 4, 32 hits the group at
// index 3 again after missing 15 and 0, so it shows 2. Groups 19 and 21 missed only the zero, so
// they show 1.
void TestAnalisiRitardi::quattroSpin_righeEsatte_data() {
    QTest::addColumn<int>("quanti");
    QTest::addColumn<QString>("attese");
    QTest::newRow("1: 32") << 1 << "0:32 3:0 5:0 9:0 11:0 15:0 16:0 19:0 21:0";
    QTest::newRow("2: 15") << 2 << "2:15 4:1 6:1 8:1 12:1 15:0 16:0 17:0 18:0 19:0 21:0";
    QTest::newRow("3: 0") << 3 << "1:0 15:0 16:0 17:0 18:0";
    QTest::newRow("4: 32") << 4 << "0:32 3:2 5:2 9:2 11:2 15:0 16:0 17:0 18:0 19:1 21:1";
}

// Only the row returned by the last call is checked. Its progressive must be the value passed to
// analizza2, not a count kept inside.
void TestAnalisiRitardi::quattroSpin_righeEsatte() {
    QFETCH(int, quanti);
    QFETCH(QString, attese);
    const int spin[] = {32, 15, 0, 32};
    AnalisiGruppi a;
    RigaArchivio r;
    for (int i = 0; i < quanti; ++i) r = a.analizza2(spin[i], i + 1);
    QCOMPARE(r.progressivo, quanti);
    QCOMPARE(testi(r), celle(attese));
}

// Current delays after the same four spins. Each expected value counts the spins since that
// group's last hit, so a group hit by the final 32 has 0.
void TestAnalisiRitardi::quattroSpin_statisticheFinali() {
    AnalisiGruppi a;
    int p = 0;
    for (int n : {32, 15, 0, 32}) a.analizza2(n, ++p);
    const int attesi[kTipologie] = {0, 1, 2, 0, 2, 0, 2, 4, 2, 0, 4, 0, 2,
                                    4, 4, 0, 0, 0, 0, 0, 4, 0, 4, 4, 4};
    for (int t = 0; t < kTipologie; ++t) QCOMPARE(a.ritardo(t), attesi[t]);
    // The zero ended a delay of 2 although its cell shows the number drawn.
    QCOMPARE(a.ritardo_storico(kZero), 2);
    // One closed delay of length 2 is recorded for the zero: it missed 32 and 15, then hit.
    QCOMPARE(a.freq_ritardo(kZero, 2), 1);
    QCOMPARE(a.frequenza(kZero), 1);
    QCOMPARE(a.frequenza(kLaterali2), 3);  // judged from the second spin on
    QCOMPARE(a.ultima_boule(), 32);
}

// A zero on the very first spin fills only the Zero, Vicini and Nassa cells; the Zero cell holds
// the number 0 itself.
void TestAnalisiRitardi::zeroPrimoSpin_soloZeroViciniNassa() {
    AnalisiGruppi a;
    const RigaArchivio r = a.analizza2(0, 1);
    QCOMPARE(testi(r), celle("1:0 15:0 16:0"));
    // The laterali groups are left out entirely, so their delay stays 0 instead of growing to 1.
    QCOMPARE(a.ritardo(kLaterali2), 0);  // not judged without a previous spin
    QCOMPARE(a.ritardo(kLaterali4), 0);
    QCOMPARE(a.ritardo(kSettoreDX), 1);  // a zero misses both sectors
    QCOMPARE(a.ritardo(kSettoreSX), 1);
    QCOMPARE(a.ritardo(kRosso), 1);
    QCOMPARE(a.ultima_boule(), 0);
}

// Every ordered pair of the 37 numbers is tried on a fresh analysis, repeats included. Laterali 2
// and 4 must be filled exactly when the wheel distance is within 2 or 4. A miss must leave a delay
// of 1 after the one judged spin.
void TestAnalisiRitardi::laterali_tutteLeCoppieControDistanzaRuota() {
    for (int prec = 0; prec < kNumeri; ++prec) {
        for (int n = 0; n < kNumeri; ++n) {
            AnalisiGruppi a;
            a.analizza2(prec, 1);
            const RigaArchivio r = a.analizza2(n, 2);
            const int d = distanza_ruota(prec, n);
            const QByteArray cosa = QByteArray::number(prec) + " -> " + QByteArray::number(n) +
                                    ", distanza " + QByteArray::number(d);
            QVERIFY2(r.vuota(kLaterali2) == (d > 2), cosa);
            QVERIFY2(r.vuota(kLaterali4) == (d > 4), cosa);
            QCOMPARE(a.ritardo(kLaterali2), d > 2 ? 1 : 0);
            QCOMPARE(a.ritardo(kLaterali4), d > 4 ? 1 : 0);
        }
    }
}

// colpi counts how many of the 37 numbers hit group t. For example the zero group 1, red 18, and
// Orfanelli, Serie and Vicini 8, 12 and 17, which add up to 37.
void TestAnalisiRitardi::gruppiFissi_coperturaDeiNumeri() {
    auto colpi = [](int t) {
        int c = 0;
        for (int n = 0; n < kNumeri; ++n) c += gruppo_colpito(t, n);
        return c;
    };
    // A -1 skips the two laterali groups, whose hit depends on the previous spin and so has no
    // count from the number alone.
    const int attesi[kTipologie] = {18, 1,  18, 18, 18, 18, 18, 12, 12, 12, 12, 12, 12,
                                    8,  12, 17, 8,  -1, -1, 18, 18, 9,  9,  9,  9};
    for (int t = 0; t < kTipologie; ++t)
        if (attesi[t] >= 0) QCOMPARE(colpi(t), attesi[t]);

    for (int n = 0; n < kNumeri; ++n) {
        const QByteArray cosa = "numero " + QByteArray::number(n);
        auto g = [n](int t) { return int(gruppo_colpito(t, n)); };
        // Red, zero and black split the numbers, and so do Orfanelli, Serie and Vicini: each
        // number is in exactly one of each trio.
        QVERIFY2(g(kRosso) + g(kZero) + g(kNero) == 1, cosa);
        QVERIFY2(g(kOrfanelli) + g(kSerie) + g(kVicini) == 1, cosa);
        QVERIFY2(g(kRosso) == int(numero_rosso(n)), cosa);
        // The zero is outside every even/odd, high/low, dozen, column and sector group listed, yet
        // belongs to Nassa and Vicini.
        if (n == 0) {
            for (int t : {kPari, kDispari, kPasse, kManque, kDozzina1, kColonna1, kColonna2,
                          kColonna3, kSettoreDX, kSettoreSX, kSettoreDX1, kSettoreSX2})
                QVERIFY2(!g(t), cosa);
            QVERIFY(g(kNassa) && g(kVicini));
            continue;
        }
        QVERIFY2(g(kPari) + g(kDispari) == 1 && g(kPari) == int(n % 2 == 0), cosa);
        QVERIFY2(g(kManque) == int(n <= 18) && g(kPasse) == int(n >= 19), cosa);
        QVERIFY2(g(kDozzina1) + g(kDozzina2) + g(kDozzina3) == 1, cosa);
        // The formula relies on the three dozen constants being consecutive. For example 13 gives
        // (13 - 1) / 12 = 1, so kDozzina2.
        QVERIFY2(g(kDozzina1 + (n - 1) / 12) == 1, cosa);
        // Likewise for the columns: 1 gives 3 % 3 = 0, so column 1; 2 gives column 2; 3 gives 5 %
        // 3 = 2, so column 3.
        QVERIFY2(g(kColonna1 + (n + 2) % 3) == 1, cosa);
        QVERIFY2(g(kColonna1) + g(kColonna2) + g(kColonna3) == 1, cosa);
        QVERIFY2(g(kSettoreDX) + g(kSettoreSX) == 1, cosa);
        // Each sector is split exactly into its two halves: a number in DX is in D1 or in D2 and
        // in no other half.
        QVERIFY2(g(kSettoreDX) == g(kSettoreDX1) + g(kSettoreDX2), cosa);
        QVERIFY2(g(kSettoreSX) == g(kSettoreSX1) + g(kSettoreSX2), cosa);
        // "Settore DX" is the wheel half from 32 to 10 on the zero's right.
        QVERIFY2(g(kSettoreDX) == int(posizione_ruota(n) <= 18), cosa);
    }
    // Pins the group of two numbers at the halves' ends, which the sum checks alone would not
    // catch.
    QVERIFY(gruppo_colpito(kSettoreDX2, 10) && gruppo_colpito(kSettoreSX2, 5));
}

// Codes are not unique: Nero and Nassa share "N", so code lookups cannot tell them apart, while
// names can.
void TestAnalisiRitardi::nomiECodici() {
    QCOMPARE(codice_tipologia(kNero), QStringLiteral("N"));
    QCOMPARE(codice_tipologia(kNassa), QStringLiteral("N"));
    QCOMPARE(nome_tipologia(kNassa), QStringLiteral("Nassa"));
    // The expected name is built from UTF-8 bytes so the comparison does not depend on the source
    // file's encoding.
    QCOMPARE(nome_tipologia(kDozzina1), QString::fromUtf8("1\xC2\xAA Dozzina"));
    QCOMPARE(nome_tipologia(kSettoreSX2), QStringLiteral("Settore SX2"));
    // An index one past the last group gives an empty name rather than failing.
    QVERIFY(nome_tipologia(kTipologie).isEmpty());
}

// The delay lengths to try, from a few hundred to over a thousand spins.
void TestAnalisiRitardi::ritardoLungo_contatoSempre_data() {
    QTest::addColumn<int>("ritardo");
    QTest::newRow("300") << 300;
    QTest::newRow("301") << 301;
    QTest::newRow("1500") << 1500;
}

// ritardo spins of 1 keep the second dozen missing, then 13 closes the delay. The cell shows the
// full length, and the statistics record it once as both record and single closed delay.
void TestAnalisiRitardi::ritardoLungo_contatoSempre() {
    QFETCH(int, ritardo);
    AnalisiGruppi a;
    int p = 0;
    for (int i = 0; i < ritardo; ++i) a.analizza2(1, ++p);
    const RigaArchivio r = a.analizza2(13, ++p);  // 13: first hit of the 2nd dozen
    QCOMPARE(r.testo_cella(kDozzina2), QString::number(ritardo));
    QCOMPARE(a.ritardo(kDozzina2), 0);
    QCOMPARE(a.ritardo_storico(kDozzina2), ritardo);
    QCOMPARE(a.freq_ritardo(kDozzina2, ritardo), 1);
    QCOMPARE(a.frequenza(kDozzina2), 1);
    QCOMPARE(a.ritardi_chiusi(kDozzina2), (std::vector<std::pair<int, int>>{{ritardo, 1}}));
}

void TestAnalisiRitardi::ritardiChiusi_perDettaglio() {
    // The zero group ends delays 0, 3, 3 and 12.
    std::vector<int> spin = {0, 1, 1, 1, 0, 1, 1, 1, 0};
    // After 0, 1, 1, 1, 0, 1, 1, 1, 0 come twelve 1s and a last 0, so the zero group closes delays
    // 0, 3, 3 and 12.
    spin.insert(spin.end(), 12, 1);
    spin.push_back(0);
    AnalisiGruppi a;
    int p = 0;
    for (int n : spin) a.analizza2(n, ++p);
    QCOMPARE(a.frequenza(kZero), 4);
    // Closed delays come out sorted by length, with equal lengths merged into one pair carrying
    // their count.
    QCOMPARE(a.ritardi_chiusi(kZero), (std::vector<std::pair<int, int>>{{0, 1}, {3, 2}, {12, 1}}));
    // 1 is red, so black is never hit and has no closed delays.
    QVERIFY(a.ritardi_chiusi(kNero).empty());  // never hit
    QCOMPARE(a.frequenza(kNero), 0);
}

// The spin-by-spin analysis is the reference for a recomputation over the same rows.
void TestAnalisiRitardi::calcoloRitardo_ripeteLaSequenza() {
    const std::vector<int> spin = {5, 5, 0, 36, 17, 0, 0, 22, 9, 31, 14, 20};
    AnalisiGruppi passo;
    std::vector<RigaBoule> righe;
    for (int n : spin) {
        passo.analizza2(n, int(righe.size()) + 1);
        // RigaBoule is {progressivo, numero}, numbered from 1 like the calls to analizza2.
        righe.push_back({int(righe.size()) + 1, n});
    }
    AnalisiGruppi a;
    a.analizza2(7, 1);  // stale state that the recomputation must drop
    a.calcolo_ritardo(righe);
    for (int t = 0; t < kTipologie; ++t) {
        QCOMPARE(a.statistica(t), passo.statistica(t));
        QCOMPARE(a.ritardi_chiusi(t), passo.ritardi_chiusi(t));
    }
    QCOMPARE(a.ultima_boule(), 20);

    // An empty list brings every statistic back to its default and the last spin to -1.
    a.calcolo_ritardo({});
    for (int t = 0; t < kTipologie; ++t) QCOMPARE(a.statistica(t), StatisticaRitardi{});
    QCOMPARE(a.ultima_boule(), -1);
}

// 37 is outside 0..36. It must yield an all-empty row and leave the delays, the last spin and the
// spin count as they were after 32.
void TestAnalisiRitardi::numeroFuoriIntervallo_nonCambiaNulla() {
    AnalisiGruppi a;
    a.analizza2(32, 1);
    const RigaArchivio r = a.analizza2(37, 2);
    QCOMPARE(testi(r), celle(""));
    QCOMPARE(a.ritardo(kRosso), 0);
    QCOMPARE(a.ultima_boule(), 32);
    QCOMPARE(a.spin_analizzati(), 1);
}

// Replays each real permanence and rebuilds the expected statistics by hand, so the rows and the
// counters are checked against each other.
void TestAnalisiRitardi::spinReali_righeCoerentiConStatistiche() {
    QStringList usati;
    for (const auto &[nome, spin] : prova::permanenze_reali()) {
        // Permanences whose first value is outside 0..36 are skipped.
        if (spin.front() < 0 || spin.front() > 36) continue;
        usati << nome;
        AnalisiGruppi a;
        std::array<int, kTipologie> dall_ultimo{};  // rows since the group's last hit
        std::array<int, kTipologie> colpi{};
        std::array<int, kTipologie> massimo{};
        for (std::size_t i = 0; i < spin.size(); ++i) {
            const RigaArchivio r = a.analizza2(spin[i], int(i) + 1);
            // In every row exactly one of red, zero and black is filled, and exactly one of
            // Orfanelli, Serie and Vicini.
            QVERIFY(!r.vuota(kRosso) + !r.vuota(kZero) + !r.vuota(kNero) == 1);
            QVERIFY(!r.vuota(kOrfanelli) + !r.vuota(kSerie) + !r.vuota(kVicini) == 1);
            for (int t = 0; t < kTipologie; ++t) {
                // On the first spin, groups judged against the previous spin must stay empty and
                // are not counted as misses.
                if (i == 0 && dipende_da_precedente(t)) {
                    QVERIFY(r.vuota(t));
                    continue;
                }
                if (r.vuota(t)) {
                    ++dall_ultimo[t];
                    continue;
                }
                ++colpi[t];
                // Relies on red, zero and black being the first three groups. Those cells hold the
                // number drawn; every later group holds the rows since its last hit.
                if (t > kNero)
                    QCOMPARE(r.celle[t], dall_ultimo[t]);
                else
                    QCOMPARE(r.celle[t], spin[i]);
                // The record is taken before the counter is reset, so it sees the delay just
                // closed.
                massimo[t] = std::max(massimo[t], dall_ultimo[t]);
                dall_ultimo[t] = 0;
            }
        }
        for (int t = 0; t < kTipologie; ++t) {
            QCOMPARE(a.ritardo(t), dall_ultimo[t]);
            QCOMPARE(a.frequenza(t), colpi[t]);
            QCOMPARE(a.ritardo_storico(t), massimo[t]);
            int somma = 0;
            // Every hit closes exactly one delay, so the closed-delay counts must add up to the
            // hits.
            for (auto [d, c] : a.ritardi_chiusi(t)) somma += c;
            QCOMPARE(somma, colpi[t]);
        }
    }
    // Fails if every permanence was skipped, so the loop cannot pass without checking anything.
    QVERIFY(!usati.isEmpty());
}

QTEST_GUILESS_MAIN(TestAnalisiRitardi)
#include "test_analisi_ritardi.moc"
