// The leading-sector method: the live proposal with its texts, how background
// play and the back-test differ after the fifteenth coup, the back-test's bookkeeping,
// and the running sector counts against a recount on real permanences.
#include "boule_reali.h"
#include "metodo_sestine.h"
#include "testi_metodi.h"

#include <QtTest>

#include "righe_prova.h"

using namespace dq;

// Registering FineQuindicesimo lets quindicesimoColpo_data carry it in a column.
Q_DECLARE_METATYPE(dq::FineQuindicesimo)

namespace {

// Sector 1 leads sector 2 by 9 hits to 7 and stays away for the last five spins:
// with the setting 5 a series starts on spin 21.
QList<int> kInnesco() {
    // Seven pairs of 2 and 6 give sector 1 seven hits, and two more 2s bring it to nine. The last
    // five spins, 8, 9, 1, 3, 8, miss sector 1, and the list holds 21 spins.
    QList<int> b;
    for (int k = 0; k < 7; ++k) b << 2 << 6;
    b << 2 << 2 << 8 << 9 << 1 << 3 << 8;
    return b;
}

// Zero belongs to no sector, so each zero here is a lost coup.
QList<int> zeri(int quanti) { return QList<int>(quanti, 0); }

std::vector<int> vettore(const QList<int> &l) { return {l.begin(), l.end()}; }

// The Italian locale is passed to testi_metodo to format the texts.
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// "22 perso G1 c1 12 s1" for every row that is not empty.
QStringList righe_giocate(const RisultatoSestine &r) {
    // The callback supplies the trailing word: the sector played, prefixed with s.
    return prova::righe_giocate(r.righe,
                                [](const RigaSestine &riga) { return QStringLiteral("s%1").arg(riga.settore); });
}

// One string holds every total. vinte lists only the coups from 1 to kPassiSestine that won a
// series, and esposizione is the most staked within one series, e.g. 42 = 12 + 12 + 18 when the
// third coup wins.
QString totali(const RisultatoSestine &r) {
    QStringList vinte;
    for (int k = 1; k <= kPassiSestine; ++k)
        if (r.vinte_al_colpo[k]) vinte << QStringLiteral("%1:%2").arg(k).arg(r.vinte_al_colpo[k]);
    return QStringLiteral("serie=%1 vinte=[%2] perse=%3 utile=%4 esposizione=%5")
        .arg(r.serie_concluse)
        .arg(vinte.join(' '))
        .arg(r.perse)
        .arg(r.utile)
        .arg(r.esposizione_massima);
}

}  // namespace

class TestMetodoSestine : public QObject {
    Q_OBJECT
private slots:
    void dalVivo_data();
    void dalVivo();

    void quindicesimoColpo_data();
    void quindicesimoColpo();

    void analisi_data();
    void analisi();
    void analisi_puntateGrandiNonTraboccano();

    void permanenzeReali_conteggiProgressiviComeRicalcolo();
};

// prob is the setting: with kInnesco, 5 fires on spin 21 and 8 on spin 24, each after that many
// spins since sector 1's last hit on spin 16.
void TestMetodoSestine::dalVivo_data() {
    QTest::addColumn<int>("prob");
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<QString>("puntata");
    QTest::addColumn<QString>("gioco");
    QTest::addColumn<QString>("cassa");

    // S1 is the text of gioco while sector 1 is played.
    const QString S1 = QStringLiteral("2,4,15,19,21,32");
    QList<int> sei_coppie;
    // Six pairs give six hits to each of two sectors.
    for (int k = 0; k < 6; ++k) sei_coppie << 2 << 6;

    QTest::newRow("no spins") << 5 << QList<int>{} << "Attesa" << "------" << "";
    QTest::newRow("no sector with 7 hits")
        << 5 << sei_coppie + QList<int>{8, 9, 1, 3, 8, 9, 1, 3} << "Attesa" << "------" << "";
    // A seventh 2 gives sector 1 seven hits against six. That lead of one does not start a series,
    // while kInnesco's lead of two does.
    QTest::newRow("leader 7 against 6: no margin")
        << 5 << sei_coppie + QList<int>{2, 8, 9, 1, 3, 8, 9, 1, 3} << "Attesa" << "------" << "";
    QTest::newRow("trigger on spin 20 not yet") << 5 << kInnesco().mid(0, 20) << "Attesa"
                                                << "------" << "";
    // puntata shows 2 per number, so the six numbers make a first stake of 12, which the live cash
    // has already booked.
    QTest::newRow("trigger on spin 21") << 5 << kInnesco() << "+2" << S1 << "-12";
    QTest::newRow("setting 8: nothing yet") << 8 << kInnesco() << "Attesa" << "------" << "";
    QTest::newRow("setting 8: three spins later")
        << 8 << kInnesco() + QList<int>{9, 1, 3} << "+2" << S1 << "-12";
    // The zero loses the first 12, and the second stake of 12 is booked at once, so the cash is
    // -24.
    QTest::newRow("zero is a lost coup") << 5 << kInnesco() + zeri(1) << "+2" << S1 << "-24";
    // A hit returns six times the stake on the sector, 6 × 12 = 72, so the series ends 60 up.
    QTest::newRow("hit on the first coup") << 5 << kInnesco() + QList<int>{15} << "Attesa"
                                           << "------" << "60";
    // The fifteen stakes total 990, and the fifteenth is 30 per number, 180 in all; after fourteen
    // zeros the live cash already books all 990.
    QTest::newRow("fourteen zeros: fifteenth stake")
        << 5 << kInnesco() + zeri(14) << "+30" << S1 << "-990";
    QTest::newRow("fifteen zeros: series lost") << 5 << kInnesco() + zeri(15) << "Attesa"
                                                << "------" << "-990";
    // The hit on the fifteenth coup returns 6 × 180 = 1080, so the series ends 1080 - 990 = 90 up.
    QTest::newRow("hit on the fifteenth coup") << 5 << kInnesco() + zeri(14) + QList<int>{4}
                                               << "Attesa" << "------" << "90";
    // After the hit on 15, only four spins have missed sector 1, because the count of spins
    // without it restarts at the end of a series.
    QTest::newRow("delays start again after a series")
        << 5 << kInnesco() + QList<int>{15, 8, 9, 1, 3} << "Attesa" << "------" << "60";
    // The fifth spin starts a new series, and its first 12 is booked: 60 - 12 = 48.
    QTest::newRow("a new series five counted spins after the last")
        << 5 << kInnesco() + QList<int>{15, 8, 9, 1, 3, 8} << "+2" << S1 << "48";
}

// The setting and progression go through dal_vivo. The live run fills no rows and, for this
// method, gives no text for the previous coup.
void TestMetodoSestine::dalVivo() {
    QFETCH(int, prob);
    QFETCH(QList<int>, boule);
    const RisultatoSestine r =
        metodo_sestine(vettore(boule), OpzioniSestine::dal_vivo(prob, kProgressioneSestine));
    const TestiMetodo t = testi_metodo(r, kItaliano);
    QTEST(t.puntata, "puntata");
    QTEST(t.gioco, "gioco");
    QTEST(t.cassa, "cassa");
    QVERIFY(t.colpo_precedente.isEmpty());
    QVERIFY(r.righe.empty());
    // Background play books a stake when it proposes it, the back-test when the
    // coup is settled.
    QCOMPARE(r.cassa, r.utile - r.puntata);
}

// Fourteen zeros, then a miss on a number of sector 3 for the fifteenth coup,
// then spins away from sector 1. Background play and the table run the waiting
// steps on the spin of the fifteenth coup, so its delays count one spin earlier
// than in the back-test, which starts waiting on the next spin.
void TestMetodoSestine::quindicesimoColpo_data() {
    // fine picks the spin on which waiting begins after a lost fifteenth coup. passo 0 means
    // waiting, any other value is the coup of a new series, and utile is the result settled so
    // far.
    QTest::addColumn<FineQuindicesimo>("fine");
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<int>("passo");
    QTest::addColumn<long long>("utile");

    // 8 misses sector 1 on the fifteenth coup, so the series is lost at -990 on spin 36.
    const QList<int> perso = kInnesco() + zeri(14) + QList<int>{8};
    const auto stessa = FineQuindicesimo::AttesaStessaBoule;
    const auto seguente = FineQuindicesimo::AttesaBouleSeguente;
    QTest::newRow("live: fifteenth coup lost, waiting") << stessa << perso << 0 << -990LL;
    QTest::newRow("back-test: fifteenth coup lost, waiting") << seguente << perso << 0 << -990LL;
    // Counting spin 36 itself, 8, 9, 1, 3 and 8 make five spins without sector 1, enough to start
    // a new series.
    QTest::newRow("live: four spins later a new series")
        << stessa << perso + QList<int>{9, 1, 3, 8} << 1 << -990LL;
    // The back-test starts counting on spin 37, so it has only four.
    QTest::newRow("back-test: four spins later still waiting")
        << seguente << perso + QList<int>{9, 1, 3, 8} << 0 << -990LL;
    QTest::newRow("back-test: one spin more")
        << seguente << perso + QList<int>{9, 1, 3, 8, 9} << 1 << -990LL;
}

// Only fine_quindicesimo differs from the default options. utile stays -990 because the new series
// has not settled a coup yet.
void TestMetodoSestine::quindicesimoColpo() {
    QFETCH(FineQuindicesimo, fine);
    QFETCH(QList<int>, boule);
    OpzioniSestine o;
    o.fine_quindicesimo = fine;
    const RisultatoSestine r = metodo_sestine(vettore(boule), o);
    QTEST(r.passo, "passo");
    QTEST(r.utile, "utile");
    // A new series, when there is one, plays sector 1 again.
    if (r.passo) QCOMPARE(r.settore, 1);
}

// The analisi column picks between the back-test and the live options; both runs fill rows.
void TestMetodoSestine::analisi_data() {
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<bool>("analisi");
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QString>("totali");

    // The fourteen lost coups after kInnesco fall on spins 22 to 35, and each row shows that
    // coup's stake from kProgressioneSestine.
    QStringList quattordici;
    for (int k = 1; k <= 14; ++k)
        quattordici << QStringLiteral("%1 perso G1 c%2 %3 s1")
                           .arg(21 + k)
                           .arg(k)
                           .arg(kProgressioneSestine[k - 1]);

    QTest::newRow("no spins") << QList<int>{} << true << QStringList{}
                              << "serie=0 vinte=[] perse=0 utile=0 esposizione=0";
    // The spin that triggers a series only proposes it; the first coup is played on the next spin.
    QTest::newRow("trigger: nothing played on the trigger spin")
        << kInnesco() << true << QStringList{} << "serie=0 vinte=[] perse=0 utile=0 esposizione=0";
    // Losses of 12 and 12, then a hit on a third stake of 18, give 6 × 18 - 42 = 66.
    QTest::newRow("two lost coups, won on the third")
        << kInnesco() + QList<int>{0, 9, 15} << true
        << QStringList{"22 perso G1 c1 12 s1", "23 perso G1 c2 12 s1", "24 vinto G1 c3 66 s1"}
        << "serie=1 vinte=[3:1] perse=0 utile=66 esposizione=42";
    // 2 wins the second coup, 60 - 12 = 48. Five misses later, spin 29 opens series 2, which 21
    // wins at once.
    QTest::newRow("consecutive series numbered in order")
        << kInnesco() + QList<int>{0, 2, 8, 9, 1, 3, 8, 21} << true
        << QStringList{"22 perso G1 c1 12 s1", "23 vinto G1 c2 48 s1", "29 vinto G2 c1 60 s1"}
        << "serie=2 vinte=[1:1 2:1] perse=0 utile=108 esposizione=24";
    // Even with no spin after it, the back-test books the lost fifteenth coup on spin 36.
    QTest::newRow("fifteenth coup lost on the last spin: booked all the same")
        << kInnesco() + zeri(15) << true << quattordici + QStringList{"36 concluso G1 c15 -990 s1"}
        << "serie=1 vinte=[] perse=1 utile=-990 esposizione=990";
    QTest::newRow("fifteenth coup lost: booked on the next spin")
        << kInnesco() + zeri(15) + QList<int>{9} << true
        << quattordici + QStringList{"36 concluso G1 c15 -990 s1"}
        << "serie=1 vinte=[] perse=1 utile=-990 esposizione=990";
    // Run with the live options, the same loss lands on the same row.
    QTest::newRow("live: fifteenth coup lost booked on its own spin")
        << kInnesco() + zeri(15) << false
        << quattordici + QStringList{"36 concluso G1 c15 -990 s1"}
        << "serie=1 vinte=[] perse=1 utile=-990 esposizione=990";
    QTest::newRow("won on the fifteenth coup")
        << kInnesco() + zeri(14) + QList<int>{4} << true
        << quattordici + QStringList{"36 vinto G1 c15 90 s1"}
        << "serie=1 vinte=[15:1] perse=0 utile=90 esposizione=990";
}

// con_righe is set in both modes so the rows can be compared.
void TestMetodoSestine::analisi() {
    QFETCH(QList<int>, boule);
    QFETCH(bool, analisi);
    OpzioniSestine o = analisi ? OpzioniSestine::analisi(5, kProgressioneSestine)
                               : OpzioniSestine::dal_vivo(5, kProgressioneSestine);
    o.con_righe = true;
    const RisultatoSestine r = metodo_sestine(vettore(boule), o);
    // There is one row per spin, empty ones included.
    QCOMPARE(r.righe.size(), std::size_t(boule.size()));
    QTEST(righe_giocate(r), "righe");
    QTEST(totali(r), "totali");
}

// With every stake at kPuntataMassima, fifteen of them are summed and checked as long long values.
void TestMetodoSestine::analisi_puntateGrandiNonTraboccano() {
    ProgressioneSestine grandi;
    grandi.fill(kPuntataMassima);
    const QList<int> boule = kInnesco() + zeri(15) + QList<int>{9};
    const RisultatoSestine r =
        metodo_sestine(vettore(boule), OpzioniSestine::analisi(5, grandi));
    QCOMPARE(r.esposizione_massima, 15LL * kPuntataMassima);
    QCOMPARE(r.utile, -15LL * kPuntataMassima);
    // Index 35 is spin 36, where the lost fifteenth coup is booked with the whole series loss.
    QCOMPARE(r.righe[35].importo, -15LL * kPuntataMassima);
}

// The counts of spins 1..i kept up to date spin by spin must give, on every
// permanence, exactly what a recount from spin 1 at every waiting spin gives.
void TestMetodoSestine::permanenzeReali_conteggiProgressiviComeRicalcolo() {
    const auto permanenze = prova::permanenze_reali();
    QVERIFY(!permanenze.empty());
    for (const auto &[nome, boule] : permanenze) {
        for (int prob : {5, 8}) {
            for (bool analisi : {false, true}) {
                OpzioniSestine o = analisi ? OpzioniSestine::analisi(prob, kProgressioneSestine)
                                           : OpzioniSestine::dal_vivo(prob, kProgressioneSestine);
                o.con_righe = true;
                const RisultatoSestine progressivo = metodo_sestine(boule, o);
                // Conteggio::Ricalcolo recounts the sectors from spin 1, while the first run keeps
                // the default counting.
                o.conteggio = Conteggio::Ricalcolo;
                const RisultatoSestine ricalcolo = metodo_sestine(boule, o);
                const QByteArray dove = nome.toLatin1() + " setting " + QByteArray::number(prob) +
                                        (analisi ? " back-test" : " live");
                // Requiring more than ten concluded series makes the comparison cover real series.
                QVERIFY2(progressivo.serie_concluse > 10, dove.constData());
                // The two results must compare equal as whole values.
                QVERIFY2(progressivo == ricalcolo, dove.constData());
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestMetodoSestine)
#include "test_metodo_sestine.moc"
