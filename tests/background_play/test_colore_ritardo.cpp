// Colour classes of the summary: the bands of each group and the rule that turns
// complementary groups white together.
#include "colore_ritardo.h"

#include <QtTest>

using namespace dq;

namespace {

// Every group at 7 is "bianco" (no band of any group holds 7).
constexpr int kNeutro = 7;

// "g:d g:d" -> the delays of the 25 groups, the unnamed ones neutral.
std::array<int, kTipologie> ritardi(const QString &descrizione) {
    std::array<int, kTipologie> r;
    r.fill(kNeutro);
    for (const QString &voce : descrizione.split(' ', Qt::SkipEmptyParts)) {
        const auto parti = voce.split(':');
        r[std::size_t(parti[0].toInt())] = parti[1].toInt();
    }
    return r;
}

}  // namespace

class TestColoreRitardo : public QObject {
    Q_OBJECT
private slots:
    void neutro_nessunaBanda() {
        for (int t = 0; t < kTipologie; ++t) QCOMPARE(colore_ritardo(t, kNeutro), ClasseRitardo::Bianco);
    }

    // `ritardi`: the delays of the groups (others neutral); `gruppo`: the one looked
    // at; `banda`: its class by the band rule alone; `mostrata`: what the summary
    // shows once the complement rule has run.
    void classi_data() {
        QTest::addColumn<QString>("ritardi");
        QTest::addColumn<int>("gruppo");
        QTest::addColumn<QString>("banda");
        QTest::addColumn<QString>("mostrata");
        // Red: cyan up to 3, white 4..9, red 10..14, green from 15.
        QTest::newRow("R 0") << "0:0" << 0 << "turchese" << "turchese";
        QTest::newRow("R 3") << "0:3" << 0 << "turchese" << "turchese";
        QTest::newRow("R 4") << "0:4" << 0 << "bianco" << "bianco";
        QTest::newRow("R 9") << "0:9" << 0 << "bianco" << "bianco";
        QTest::newRow("R 10") << "0:10" << 0 << "rosso" << "rosso";
        QTest::newRow("R 14") << "0:14" << 0 << "rosso" << "rosso";
        QTest::newRow("R 15") << "0:15" << 0 << "verde" << "verde";
        QTest::newRow("R 400") << "0:400" << 0 << "verde" << "verde";
        QTest::newRow("R negativo") << "0:-1" << 0 << "bianco" << "bianco";
        // The zero has no cyan band.
        QTest::newRow("0 0") << "1:0" << 1 << "bianco" << "bianco";
        QTest::newRow("0 139") << "1:139" << 1 << "bianco" << "bianco";
        QTest::newRow("0 140") << "1:140" << 1 << "rosso" << "rosso";
        QTest::newRow("0 160") << "1:160" << 1 << "rosso" << "rosso";
        QTest::newRow("0 161") << "1:161" << 1 << "verde" << "verde";
        // Passe/Manque have their own bands.
        QTest::newRow("Ps 7") << "5:7" << 5 << "bianco" << "bianco";
        QTest::newRow("Ps 8") << "5:8" << 5 << "rosso" << "rosso";
        QTest::newRow("M 12") << "6:12" << 6 << "verde" << "verde";
        QTest::newRow("1D 4") << "7:4" << 7 << "turchese" << "turchese";
        QTest::newRow("1D 13") << "7:13" << 7 << "rosso" << "rosso";
        QTest::newRow("3C 19") << "12:19" << 12 << "verde" << "verde";
        QTest::newRow("O 6") << "13:6" << 13 << "turchese" << "turchese";
        QTest::newRow("O 24") << "13:24" << 13 << "verde" << "verde";
        QTest::newRow("S 16") << "14:16" << 14 << "verde" << "verde";
        QTest::newRow("V 12") << "15:12" << 15 << "rosso" << "rosso";
        QTest::newRow("Nassa 0") << "16:0" << 16 << "bianco" << "bianco";
        QTest::newRow("Nassa 34") << "16:34" << 16 << "verde" << "verde";
        QTest::newRow("2L 29") << "17:29" << 17 << "rosso" << "rosso";
        QTest::newRow("4L 5") << "18:5" << 18 << "turchese" << "turchese";
        QTest::newRow("DX 13") << "19:13" << 19 << "rosso" << "rosso";
        // D1..S2 have no cyan band.
        QTest::newRow("D1 0") << "21:0" << 21 << "bianco" << "bianco";
        QTest::newRow("D1 22") << "21:22" << 21 << "rosso" << "rosso";
        QTest::newRow("S2 28") << "24:28" << 24 << "verde" << "verde";
        // Complements: all members cyan -> all white; one member not cyan -> cyan stays.
        QTest::newRow("R e N turchese: R") << "0:3 2:1" << 0 << "turchese" << "bianco";
        QTest::newRow("R e N turchese: N") << "0:3 2:1" << 2 << "turchese" << "bianco";
        QTest::newRow("solo R turchese") << "0:3 2:4" << 0 << "turchese" << "turchese";
        QTest::newRow("lo zero non conta") << "0:2 1:0 2:2" << 0 << "turchese" << "bianco";
        QTest::newRow("P e D") << "3:0 4:0" << 4 << "turchese" << "bianco";
        QTest::newRow("Ps e M") << "5:1 6:3" << 5 << "turchese" << "bianco";
        QTest::newRow("tre dozzine") << "7:0 8:2 9:4" << 8 << "turchese" << "bianco";
        QTest::newRow("due dozzine su tre") << "7:0 8:2 9:5" << 8 << "turchese" << "turchese";
        QTest::newRow("tre colonne") << "10:1 11:1 12:1" << 12 << "turchese" << "bianco";
        QTest::newRow("DX e SX") << "19:4 20:0" << 20 << "turchese" << "bianco";
        // Groups with no complement keep their cyan.
        QTest::newRow("O senza complemento") << "13:0 14:0 15:0" << 13 << "turchese" << "turchese";
        QTest::newRow("rosso resta accanto al complemento") << "0:12 2:3" << 0 << "rosso" << "rosso";
    }
    void classi() {
        QFETCH(QString, ritardi);
        QFETCH(int, gruppo);
        QFETCH(QString, banda);
        QFETCH(QString, mostrata);
        const auto r = ::ritardi(ritardi);
        QCOMPARE(nome_classe(colore_ritardo(gruppo, r[std::size_t(gruppo)])), banda);
        QCOMPARE(nome_classe(classi_riepilogo(r)[std::size_t(gruppo)]), mostrata);
    }

    void gruppoFuoriIntervallo_bianco() {
        QCOMPARE(colore_ritardo(-1, 0), ClasseRitardo::Bianco);
        QCOMPARE(colore_ritardo(25, 0), ClasseRitardo::Bianco);
        QCOMPARE(colore_ritardo(25, 500), ClasseRitardo::Bianco);
    }

    void colori_delleClassi() {
        QCOMPARE(sfondo_classe(ClasseRitardo::Verde), 65280u);
        QCOMPARE(sfondo_classe(ClasseRitardo::Rosso), 255u);
        QCOMPARE(sfondo_classe(ClasseRitardo::Turchese), 16776960u);
        QCOMPARE(sfondo_classe(ClasseRitardo::Bianco), 16777215u);
        QCOMPARE(kTestoRitardoAttuale, 16711680u);
    }
};

QTEST_APPLESS_MAIN(TestColoreRitardo)
#include "test_colore_ritardo.moc"
