// The repeated-figure method on the three even chances: spin texts, the live
// proposal with its texts, the back-test's bookkeeping, and the agreement of the
// two views on real permanences.
#include "boule_reali.h"
#include "metodo_chances.h"
#include "testi_metodi.h"

#include <QtTest>

#include "righe_prova.h"

using namespace dq;

// Registering Chance and Progressione as metatypes lets the data functions below put them in QTest
// columns and lets QFETCH read them back.
Q_DECLARE_METATYPE(dq::Chance)
Q_DECLARE_METATYPE(dq::Progressione)

namespace {

// Red/black: R R N N R N twice.
const QList<int> kFiguraRN = {1, 3, 2, 4, 5, 6, 1, 3, 2, 4, 5, 6};
// Manque/passe: M P M P M P twice.
const QList<int> kFiguraMP = {5, 20, 7, 22, 9, 30, 1, 19, 3, 25, 11, 33};
// Even/odd: 2..13, Pari Disp. six times.
const QList<int> kFiguraPD = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// The engine is called with a std::vector, so each QList of spins from the data rows is copied
// into one here.
std::vector<int> vettore(const QList<int> &l) { return {l.begin(), l.end()}; }

// The bet rows of a back-test, one line per row that is not empty:
// "13 perso G1 c1 1 Nero".
QStringList righe_giocate(const RisultatoChances &r, Chance chance) {
    // Turns each bet row of a back-test into one comparable line; the callback supplies only the
    // trailing word, the side played on that coup as parola_chance spells it for this chance.
    return prova::righe_giocate(r.righe, [chance](const RigaChances &riga) {
        return QString(QLatin1String(parola_chance(chance, riga.giocato)));
    });
}

// Packs every total of a back-test into one string so a single QTEST checks them all; the per-coup
// win counts list only the coups from 1 to kColpiChances that won at least one series, so
// "vinte=[3:1]" means one series won on its third coup.
QString totali(const RisultatoChances &r) {
    QStringList vinte;
    for (int k = 1; k <= kColpiChances; ++k)
        if (r.vinte_al_colpo[k]) vinte << QStringLiteral("%1:%2").arg(k).arg(r.vinte_al_colpo[k]);
    // In the data below utile is the running cash, and minimo matches the cash at the start of
    // each concluded series less all it staked: -7 is 0 less 1 + 2 + 4, and -66 is -63 less 1 + 2.
    // A series still open leaves it at 0.
    return QStringLiteral("serie=%1 vinte=[%2] perse=%3 utile=%4 minimo=%5")
        .arg(r.serie_concluse)
        .arg(vinte.join(' '))
        .arg(r.perse)
        .arg(r.cassa)
        .arg(r.minimo_capitale);
}

}  // namespace

class TestMetodoChances : public QObject {
    Q_OBJECT
private slots:
    // Each slot with a _data twin runs once per row that twin adds, reading that row's columns
    // with QFETCH or QTEST.
    void testiBoule_data();
    void testiBoule();
    void testiBoule_letteraEBersaglioComeILati();

    void dalVivo_data();
    void dalVivo();

    void analisi_data();
    void analisi();

    void permanenzeReali_propostaEAnalisiConcordano();
};

// Each row gives a number and its spin text for red/black, manque/passe and even/odd; 18 and 19
// sit on either side of the manque/passe boundary, and zero is shown bare for all three chances.
void TestMetodoChances::testiBoule_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("rn");
    QTest::addColumn<QString>("mp");
    QTest::addColumn<QString>("pd");
    QTest::newRow("12") << 12 << "12 R." << "12 M." << "12 Pari";
    QTest::newRow("5") << 5 << "5 R." << "5 M." << "5 Disp.";
    QTest::newRow("25") << 25 << "25 R." << "25 P." << "25 Disp.";
    QTest::newRow("18 and 19 either side of manque/passe") << 18 << "18 R." << "18 M." << "18 Pari";
    QTest::newRow("19") << 19 << "19 R." << "19 P." << "19 Disp.";
    QTest::newRow("17 black") << 17 << "17 N." << "17 M." << "17 Disp.";
    QTest::newRow("zero") << 0 << "0" << "0" << "0";
}

void TestMetodoChances::testiBoule() {
    QFETCH(int, numero);
    QFETCH(QString, rn);
    QFETCH(QString, mp);
    QFETCH(QString, pd);
    QCOMPARE(QString::fromStdString(testo_boule(numero, Chance::RossoNero)), rn);
    QCOMPARE(QString::fromStdString(testo_boule(numero, Chance::ManquePasse)), mp);
    QCOMPARE(QString::fromStdString(testo_boule(numero, Chance::PariDispari)), pd);

    // A second spin of 3 checks that boule_perm keeps the spins in order.
    const std::vector<int> boule = {numero, 3};
    const auto testi = boule_perm(boule, Chance::PariDispari);
    // boule_perm returns one text more than there are spins: the first is empty and text k + 1
    // belongs to spin k, so two spins give three texts.
    QCOMPARE(testi.size(), std::size_t(3));
    QVERIFY(testi[0].empty());
    QCOMPARE(QString::fromStdString(testi[1]), pd);
    QCOMPARE(QString::fromStdString(testi[2]), QStringLiteral("3 Disp."));
}

// The rules read a spin text by its letter (the first non-blank character from
// the third one on) and by the target it contains; the engine reads the side of
// the number. Both must agree on every number.
void TestMetodoChances::testiBoule_letteraEBersaglioComeILati() {
    for (Chance c : {Chance::RossoNero, Chance::ManquePasse, Chance::PariDispari}) {
        // The letter that marks the first side is the first character of that side's target word.
        const QChar lettera_primo = QLatin1Char(bersaglio_chance(c, Lato::Primo)[0]);
        for (int n = 1; n <= 36; ++n) {
            const QString testo = QString::fromStdString(testo_boule(n, c));
            // Skipping two characters and then the blanks reaches the letter whatever the number's
            // width: "5 R." gives "R." and "12 R." gives " R.", which is trimmed to "R.".
            const QString dal_terzo = testo.mid(2).trimmed();
            const bool primo_da_lettera = dal_terzo.at(0) == lettera_primo;
            const auto contiene = [&](Lato l) {
                return testo.contains(QLatin1String(bersaglio_chance(c, l)));
            };
            const bool contiene_primo = contiene(Lato::Primo);
            const bool contiene_secondo = contiene(Lato::Secondo);
            const bool primo = lato_chance(n, c) == Lato::Primo;
            // A text must start with the first side's letter, contain the first side's target and
            // lack the second side's target exactly when the engine puts the number on the first
            // side.
            QVERIFY2(primo_da_lettera == primo && contiene_primo == primo &&
                         contiene_secondo != primo,
                     qPrintable(testo));
        }
        // Zero belongs to no side, so lato_chance returns a value that tests false.
        QVERIFY(!lato_chance(0, c));
    }
}

// puntata is the stake proposed for the next coup, precedente the stake of the coup before it, and
// gioco the target. While waiting the texts read "Attesa" and "------", and a cash of zero is
// shown as an empty string.
void TestMetodoChances::dalVivo_data() {
    QTest::addColumn<Chance>("chance");
    QTest::addColumn<Progressione>("progressione");
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<QString>("puntata");
    QTest::addColumn<QString>("precedente");
    QTest::addColumn<QString>("gioco");
    QTest::addColumn<QString>("cassa");

    const Chance RN = Chance::RossoNero, MP = Chance::ManquePasse, PD = Chance::PariDispari;
    // kProgressioneFinestre starts 1, 2, 4, 8, 16, 32, as the cash of -63 after six lost coups
    // shows.
    const Progressione std = kProgressioneFinestre;

    QTest::newRow("no spins")
        << RN << std << QList<int>{} << "Attesa" << "Attesa" << "------" << "";
    QTest::newRow("11 spins: waiting, no cash")
        << RN << std << kFiguraRN.mid(0, 11) << "Attesa" << "Attesa" << "------" << "";
    // The first spin, 1, is red, so the first target is Nero.
    QTest::newRow("figure found: first target is the opposite of spin 1")
        << RN << std << kFiguraRN << "+1" << "Attesa" << "Nero" << "";
    QTest::newRow("zero on the first spin") << RN << std << QList<int>{0} + kFiguraRN.mid(1)
                                             << "Attesa" << "Attesa" << "------" << "";
    // The positions are zero-based, so these rows put the zero on spins 2, 6, 7 and 12 of the
    // figure.
    for (int posto : {1, 5, 6, 11}) {
        QList<int> b = kFiguraRN;
        b[posto] = 0;
        QTest::addRow("zero on spin %d", posto + 1)
            << RN << std << b << "Attesa" << "Attesa" << "------" << "";
    }
    // 2 is black, so the first coup wins one unit and the series closes.
    QTest::newRow("win on the first coup, back to waiting")
        << RN << std << kFiguraRN + QList<int>{2} << "Attesa" << "Attesa" << "------" << "1";
    // 1 is red and loses on Nero. The next target is again Nero, the opposite of spin 2, which is
    // red, and the stake doubles to 2.
    QTest::newRow("loss: next target, next stake")
        << RN << std << kFiguraRN + QList<int>{1} << "+2" << "+1" << "Nero" << "-1";
    // A zero keeps the target but still counts as a lost coup: the cash falls by 2 to -3 and the
    // stake rises to 4.
    QTest::newRow("loss then zero: same target, next stake")
        << RN << std << kFiguraRN + QList<int>{1, 0} << "+4" << "+2" << "Nero" << "-3";
    // After losing 1, 2 and 4 the cash is -7 and the next stake is 8.
    QTest::newRow("third target is the opposite of spin 3")
        << RN << std << kFiguraRN + QList<int>{1, 3, 4} << "+8" << "+4" << "Rosso" << "-7";
    // With flat stakes a loss of 1 followed by a win of 1 brings the cash back to 0, which is
    // shown empty, not as "0".
    QTest::newRow("cash back to 0 shows empty")
        << RN << Progressione{1, 1, 1, 1, 1, 1} << kFiguraRN + QList<int>{1, 2} << "Attesa"
        << "Attesa" << "------" << "";
    // The five lost coups cost 1 + 2 + 4 + 8 + 16 = 31, and a sixth stake of 0 is still proposed
    // as a coup.
    QTest::newRow("sixth stake 0 is played as +0")
        << RN << Progressione{1, 2, 4, 8, 16, 0} << kFiguraRN + QList<int>{1, 3, 2, 4, 5}
        << "+0" << "+16" << "Rosso" << "-31";
    // On manque/passe, 2, 33 and 4 lose 1, 2 and 4, then the zero costs the fourth stake of 0.
    // This leaves -7, and the fifth stake is also 0.
    QTest::newRow("progression ending early: later stakes +0")
        << MP << Progressione{1, 2, 4, 0, 0, 0} << kFiguraMP + QList<int>{2, 33, 4, 0}
        << "+0" << "+0" << "Manque" << "-7";

    // Spin 1, 5, is manque, so the first target is Passe.
    QTest::newRow("manque/passe figure") << MP << std << kFiguraMP << "+1" << "Attesa" << "Passe"
                                         << "";
    QTest::newRow("manque/passe win") << MP << std << kFiguraMP + QList<int>{20} << "Attesa"
                                      << "Attesa" << "------" << "1";
    QTest::newRow("manque/passe loss") << MP << std << kFiguraMP + QList<int>{2} << "+2" << "+1"
                                       << "Manque" << "-1";
    // The zero loses the first coup and keeps Passe as the target.
    QTest::newRow("manque/passe zero") << MP << std << kFiguraMP + QList<int>{0} << "+2" << "+1"
                                       << "Passe" << "-1";
    // The sixth loss ends the series at -63. The twelve spins from 7 to 18 again alternate manque
    // and passe, so a new series opens at once with Passe, the opposite of spin 7.
    QTest::newRow("six losses, rescan from the ending spin less 11 finds a new figure")
        << MP << std << kFiguraMP + QList<int>{2, 33, 4, 27, 6, 35} << "+1" << "Attesa" << "Passe"
        << "-63";
    // From the sixth coup on, each stake doubles the one before. The nine lost coups cost 1 + 2 +
    // 4 + 8 + 16 + 32 + 64 + 128 + 256 = 511, and the tenth stake is 512.
    QTest::newRow("five losses and four zeros: the tenth stake")
        << MP << std << kFiguraMP + QList<int>{2, 33, 4, 27, 6, 0, 0, 0, 0} << "+512" << "+256"
        << "Manque" << "-511";
    // No eleventh stake: the tenth lost coup ends the series as lost.
    QTest::newRow("five zeros: lost after the tenth coup")
        << MP << std << kFiguraMP + QList<int>{2, 33, 4, 27, 6, 0, 0, 0, 0, 0} << "Attesa"
        << "Attesa" << "------" << "-1023";
    // With the zeros first and the losses after, ten lost coups still give -1023.
    QTest::newRow("five zeros at the start of a series")
        << MP << std << kFiguraMP + QList<int>{0, 0, 0, 0, 0, 2, 33, 4, 27, 6} << "Attesa"
        << "Attesa" << "------" << "-1023";
    // Sixth stake 4096: the tenth stake 65536 is out of 16-bit reach.
    QTest::newRow("large sixth stake: tenth stake 16 times it")
        << MP << Progressione{1, 2, 4, 8, 16, 4096}
        << kFiguraMP + QList<int>{2, 33, 4, 27, 6, 0, 0, 0, 0} << "+65536" << "+32768"
        << "Manque" << "-61471";

    // Spin 1, 2, is even, so the target is Disp.
    QTest::newRow("even/odd figure") << PD << std << kFiguraPD << "+1" << "Attesa" << "Disp."
                                     << "";
    QTest::newRow("even/odd win") << PD << std << kFiguraPD + QList<int>{1} << "Attesa"
                                  << "Attesa" << "------" << "1";
    QTest::newRow("even/odd loss") << PD << std << kFiguraPD + QList<int>{2} << "+2" << "+1"
                                   << "Pari" << "-1";
    QTest::newRow("even/odd zero") << PD << std << kFiguraPD + QList<int>{0} << "+2" << "+1"
                                   << "Disp." << "-1";
}

// Without the fourth argument, metodo_chances runs only the live proposal and fills no rows, as
// the last check confirms.
void TestMetodoChances::dalVivo() {
    QFETCH(Chance, chance);
    QFETCH(Progressione, progressione);
    QFETCH(QList<int>, boule);
    const RisultatoChances r = metodo_chances(vettore(boule), chance, progressione);
    const TestiMetodo t = testi_metodo(r, chance);
    // QTEST compares the value with the column of the same name in the current row.
    QTEST(t.puntata, "puntata");
    QTEST(t.colpo_precedente, "precedente");
    QTEST(t.gioco, "gioco");
    QTEST(t.cassa, "cassa");
    QVERIFY(r.righe.empty());
}

void TestMetodoChances::analisi_data() {
    QTest::addColumn<Chance>("chance");
    QTest::addColumn<QList<int>>("boule");
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<QString>("totali");

    const Chance RN = Chance::RossoNero, MP = Chance::ManquePasse, PD = Chance::PariDispari;

    // Eleven spins cannot hold a figure of twelve, so nothing is played.
    QTest::newRow("11 spins") << RN << kFiguraRN.mid(0, 11) << QStringList{}
                              << "serie=0 vinte=[] perse=0 utile=0 minimo=0";
    // The figure found on spins 1 to 12 would be played on spin 13, which is not there.
    QTest::newRow("figure on the last twelve spins never bets")
        << RN << kFiguraRN << QStringList{} << "serie=0 vinte=[] perse=0 utile=0 minimo=0";
    // The win row shows the series result, -1 - 2 + 4 = 1, not the stake of that coup.
    QTest::newRow("loss, zero, win: same chance after the zero")
        << RN << kFiguraRN + QList<int>{1, 0, 2}
        << QStringList{"13 perso G1 c1 1 Nero", "14 perso G1 c2 2 Nero", "15 vinto G1 c3 1 Nero"}
        << "serie=1 vinte=[3:1] perse=0 utile=1 minimo=-7";
    // The concluded row carries the loss of the whole series, 1 + 2 + 4 + 8 + 16 + 32 = 63. The
    // second series then wins 2 after losing 1, so its row shows 1.
    QTest::newRow("lost series, then one won on its second coup")
        << MP << kFiguraMP + QList<int>{2, 33, 4, 27, 6, 35, 1, 3}
        << QStringList{"13 perso G1 c1 1 Passe",    "14 perso G1 c2 2 Manque",
                       "15 perso G1 c3 4 Passe",    "16 perso G1 c4 8 Manque",
                       "17 perso G1 c5 16 Passe",   "18 concluso G1 c6 -63 Manque",
                       "19 perso G2 c1 1 Passe",    "20 vinto G2 c2 1 Manque"}
        << "serie=2 vinte=[2:1] perse=1 utile=-62 minimo=-66";
    // A series not yet closed moves the cash but not the counts of series, wins and losses, nor
    // the minimum.
    QTest::newRow("series open at the end counts only in the result")
        << RN << kFiguraRN + QList<int>{1} << QStringList{"13 perso G1 c1 1 Nero"}
        << "serie=0 vinte=[] perse=0 utile=-1 minimo=0";
    // The ten lost stakes add up to 1023, and the whole loss is booked on the concluded row of
    // spin 22.
    QTest::newRow("five zeros: the tenth coup ends the series as lost")
        << MP << kFiguraMP + QList<int>{2, 33, 4, 27, 6, 0, 0, 0, 0, 0}
        << QStringList{"13 perso G1 c1 1 Passe",     "14 perso G1 c2 2 Manque",
                       "15 perso G1 c3 4 Passe",     "16 perso G1 c4 8 Manque",
                       "17 perso G1 c5 16 Passe",    "18 perso G1 c6 32 Manque",
                       "19 perso G1 c7 64 Manque",   "20 perso G1 c8 128 Manque",
                       "21 perso G1 c9 256 Manque",  "22 concluso G1 c10 -1023 Manque"}
        << "serie=1 vinte=[] perse=1 utile=-1023 minimo=-1023";
    // The even/odd rows show the target words exactly as the engine names them, Disp. and Pari.
    QTest::newRow("even/odd rows name the chance the win test looks for")
        << PD << kFiguraPD + QList<int>{2, 3, 1}
        << QStringList{"13 perso G1 c1 1 Disp.", "14 perso G1 c2 2 Pari",
                       "15 vinto G1 c3 1 Disp."}
        << "serie=1 vinte=[3:1] perse=0 utile=1 minimo=-7";
}

// Passing true as the fourth argument makes metodo_chances also fill the back-test rows, one per
// spin, including spins with no bet.
void TestMetodoChances::analisi() {
    QFETCH(Chance, chance);
    QFETCH(QList<int>, boule);
    const RisultatoChances r = metodo_chances(vettore(boule), chance, kProgressioneFinestre, true);
    QCOMPARE(r.righe.size(), std::size_t(boule.size()));
    QTEST(righe_giocate(r, chance), "righe");
    QTEST(totali(r), "totali");
}

// On real permanences the live proposal after spin j is exactly the bet the
// back-test rows show on spin j + 1, and the live cash after spin j is the sum
// of the rows up to spin j.
void TestMetodoChances::permanenzeReali_propostaEAnalisiConcordano() {
    // prova::permanenze_reali gives named lists of real spins; the check fails if there are none.
    const auto permanenze = prova::permanenze_reali();
    QVERIFY(!permanenze.empty());
    // tabella_puntate expands the progression into the stake of each coup, which is read below
    // with index colpo - 1.
    const Progressione progressione = kProgressioneEditor;
    const TabellaPuntate tabella = tabella_puntate(progressione);
    for (const auto &[nome, boule] : permanenze) {
        for (Chance c : {Chance::RossoNero, Chance::ManquePasse, Chance::PariDispari}) {
            // One back-test per chance runs over the whole permanence and is compared below with a
            // live run on each prefix.
            const RisultatoChances tutto = metodo_chances(boule, c, progressione, true);
            // Requiring more than ten concluded series makes the comparison reach real play, not
            // only waiting.
            QVERIFY2(tutto.serie_concluse > 10, qPrintable(nome));
            long long cassa = 0;
            int vinte = 0, perse = 0;
            for (std::size_t j = 0; j < boule.size(); ++j) {
                // The prefix holds spins 1 to j, or none when j is 0, and row j of the back-test
                // belongs to spin j + 1.
                const std::span<const int> prefisso(boule.data(), j);
                const RisultatoChances vivo = metodo_chances(prefisso, c, progressione);
                const RigaChances &riga = tutto.righe[j];
                const QByteArray dove =
                    nome.toLatin1() + " spin " + QByteArray::number(qsizetype(j + 1));
                // The live cash must equal the stakes won minus the stakes lost on the rows before
                // spin j + 1.
                QVERIFY2(vivo.cassa == cassa, dove.constData());
                // The live run must be waiting exactly when the row for the next spin is empty.
                QVERIFY2(vivo.in_attesa() == (riga.esito == EsitoColpo::Nessuno), dove.constData());
                if (!vivo.in_attesa()) {
                    QVERIFY2(vivo.passo == riga.colpo && vivo.bersaglio == riga.giocato,
                             dove.constData());
                    const long long puntata = tabella[riga.colpo - 1];
                    QVERIFY2(vivo.puntata == puntata, dove.constData());
                    // Here a won coup adds its own stake, whereas a win row's amount is the series
                    // result. Concluded coups subtract their stake like lost ones.
                    cassa += riga.esito == EsitoColpo::Vinto ? puntata : -puntata;
                    vinte += riga.esito == EsitoColpo::Vinto;
                    // Concluded rows count as lost series, so wins plus losses must equal all
                    // concluded series.
                    perse += riga.esito == EsitoColpo::Concluso;
                }
            }
            QCOMPARE(tutto.cassa, cassa);
            QCOMPARE(tutto.perse, perse);
            QCOMPARE(tutto.serie_concluse, vinte + perse);
        }
    }
}

QTEST_APPLESS_MAIN(TestMetodoChances)
#include "test_metodo_chances.moc"
