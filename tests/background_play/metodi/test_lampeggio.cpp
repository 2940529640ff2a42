// Blinking and beeps of the play labels, tick by tick.
#include <QtTest>

#include "lampeggio.h"

using namespace dq;
using Suono = Lampeggio::Suono;

class TestLampeggio : public QObject {
    Q_OBJECT
private slots:
    void etichettaArmata_beepPoiRossoNormaleCinqueScatti() {
        Lampeggio l;
        l.arma(0);
        const bool attesi[] = {true, false, true, false, true, false, false};
        for (int i = 0; i < 7; ++i) {
            const auto s = l.scatto(true);
            QCOMPARE(s.rosso[0], attesi[i]);
            QCOMPARE(s.suono[0], i == 0 ? Suono::Chance : Suono::Nessuno);
            QCOMPARE(s.rosso[1], false);
        }
        // The next proposal of the same series blinks and beeps again.
        l.arma(0);
        QCOMPARE(l.scatto(true).suono[0], Suono::Chance);
    }

    void sestina_suonaSoloDopoUnoScattoInAttesa() {
        Lampeggio l;
        // First proposal after the window opens: it beeps.
        l.arma(3);
        QCOMPARE(l.scatto(false).suono[3], Suono::Sestina);
        for (int i = 0; i < 5; ++i) l.scatto(false);
        // Later proposals of the same series, with no waiting tick between: silent.
        l.arma(3);
        const auto s = l.scatto(false);
        QCOMPARE(s.suono[3], Suono::Nessuno);
        QVERIFY(s.rosso[3]);
        for (int i = 0; i < 5; ++i) l.scatto(false);
        // A tick that finds the label waiting re-arms the sound.
        l.scatto(true);
        l.arma(3);
        QCOMPARE(l.scatto(false).suono[3], Suono::Sestina);
    }

    void rearmoDuranteIlLampeggio_ricomincia() {
        Lampeggio l;
        l.arma(1);
        l.scatto(true);
        l.scatto(true);
        l.arma(1);
        QCOMPARE(l.contatore(1), 5);
        const auto s = l.scatto(true);
        QCOMPARE(s.suono[1], Suono::Chance);
    }
};

QTEST_GUILESS_MAIN(TestLampeggio)
#include "test_lampeggio.moc"
