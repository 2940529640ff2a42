// The method panel beside the table: the three repeated-figure blocks and the
// sector block over the spins drawn so far, what they leave alone below their
// minimum of spins, the sector stake per number in Italian, a replay that shows
// only what has been drawn, and the blinking of the four blocks.
#include "metodi_tavolo.h"

#include "partita_tavolo.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dq;

namespace {

const QLocale kItaliano(QLocale::Italian, QLocale::Italy);
const QList<int> kA = {1, 3, 2, 5, 4, 6, 7, 9, 8, 12, 10, 11};

// (2,6) seven times, then 2,2,8,9,1,3,8: sector 1 leads and stays away five spins.
QList<int> serie_i() {
    QList<int> v;
    for (int i = 0; i < 7; ++i) v << 2 << 6;
    return v << 2 << 2 << 8 << 9 << 1 << 3 << 8;
}

std::vector<int> vettore(const QList<int> &l) { return {l.begin(), l.end()}; }

PannelloTavolo pannello(const QList<int> &boules, int prob_sestine = 5) {
    ImpostazioniMetodi imp;
    imp.prob_sestine = prob_sestine;
    const auto v = vettore(boules);
    return metodi_tavolo(v, imp, kItaliano);
}

using Caption = std::optional<QString>;

}  // namespace

class TestMetodiTavolo : public QObject {
    Q_OBJECT

private slots:
    void chancesDopo12Boule() {
        const auto p = pannello(kA);
        QCOMPARE(p.blocchi[0].puntata, Caption("+1"));
        QCOMPARE(p.blocchi[0].gioco, Caption("Nero"));
        QCOMPARE(p.blocchi[1].puntata, Caption("+1"));  // twelve manque
        QCOMPARE(p.blocchi[1].gioco, Caption("Passe"));
        QCOMPARE(p.blocchi[2].puntata, Caption("Attesa"));  // 5 odd, 12 even
        QCOMPARE(p.blocchi[2].gioco, Caption("------"));
        QVERIFY(p.controllo_lampeggio);
    }

    void sottoIlMinimo_soloLaPuntata() {
        // Eleven spins: the even-chance blocks set only their stake label; the
        // sector block scans and brings the blinking up to date.
        auto p = pannello(kA.mid(0, 11));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(p.blocchi[k].puntata, Caption("Attesa"));
            QCOMPARE(p.blocchi[k].gioco, Caption());
        }
        QCOMPARE(p.blocchi[3].puntata, Caption("Attesa"));
        QCOMPARE(p.blocchi[3].gioco, Caption("------"));
        QVERIFY(p.controllo_lampeggio);

        // No spin (a continued game without spins): only lblgioco(4), and the
        // blinking is left as it is.
        p = pannello({});
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(p.blocchi[k].puntata, Caption("Attesa"));
            QCOMPARE(p.blocchi[k].gioco, Caption());
        }
        QVERIFY(!p.controllo_lampeggio);
    }

    void sestine() {
        QList<int> boules = serie_i();
        auto p = pannello(boules);
        QCOMPARE(p.blocchi[3].puntata, Caption("+2"));
        QCOMPARE(p.blocchi[3].gioco, Caption("2,4,15,19,21,32"));
        // With the setting 8 the leader has not stayed away long enough.
        QCOMPARE(pannello(boules, 8).blocchi[3].puntata, Caption("Attesa"));

        boules << QList<int>(14, 0);  // fourteen misses: the fifteenth stake
        p = pannello(boules);
        QCOMPARE(p.blocchi[3].puntata, Caption("+30"));
        QCOMPARE(p.blocchi[3].gioco, Caption("2,4,15,19,21,32"));
        boules << 0;  // the next spin ends the series whatever it is
        p = pannello(boules);
        QCOMPARE(p.blocchi[3].puntata, Caption("Attesa"));
        QCOMPARE(p.blocchi[3].gioco, Caption("------"));
    }

    void sestine_puntataPerNumeroInItaliano() {
        ImpostazioniMetodi imp;
        imp.progressione_sestine[0] = 10;
        const auto v = vettore(serie_i());
        QCOMPARE(metodi_tavolo(v, imp, kItaliano).blocchi[3].puntata, Caption("+1,666667"));
    }

    void replay_soloLeBouleEstratte() {
        // A replay whose permanence goes on: after twelve spins the panel is the
        // one of the twelve, whatever follows in the file.
        QTemporaryDir dir;
        Permanenza perm;
        perm.intestazione = {"Sanremo", "Sanremo", "3", "07/03/15"};
        QList<int> numeri = kA;
        numeri << 2 << 4 << 6 << 8 << 10;
        for (int n : numeri) perm.righe.push_back({int(perm.righe.size()) + 1, n});
        QVERIFY(scrivi_permanenza(dir.path() + "/Sanremo.prm", perm));
        PartitaTavolo partita(dir.path());
        QVERIFY(partita.inizia("Sanremo", PartitaTavolo::Modo::NuovaReplay, QDate(2015, 3, 7)));
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(partita.inizia_spin({}).esito, PartitaTavolo::EsitoEstrazione::Estratta);
            partita.completa_spin(false);
        }
        const auto p = metodi_tavolo(partita.boule(), {}, kItaliano);
        QCOMPARE(p.blocchi[0].puntata, Caption("+1"));
        QCOMPARE(p.blocchi[0].gioco, Caption("Nero"));
    }

    void lampeggio() {
        using C = LampeggioTavolo::Colore;
        LampeggioTavolo l;
        QCOMPARE(l.colore(0), C::Sistema);
        std::array<QString, 4> puntate{"+1", "Attesa", "+4", "+2"};
        l.controllo_previsioni(puntate);
        QVERIFY(l.attivo(0) && !l.attivo(1) && l.attivo(2) && l.attivo(3));
        QCOMPARE(l.colore(0), C::Sistema);  // the labels keep their colour
        QCOMPARE(l.colore(1), C::Bianco);
        // The first tick from the system colour gives white, then red, white...
        l.scatto(0);
        QCOMPARE(l.colore(0), C::Bianco);
        l.scatto(0);
        QCOMPARE(l.colore(0), C::Rosso);
        l.scatto(0);
        QCOMPARE(l.colore(0), C::Bianco);
        l.scatto(3);
        l.scatto(3);
        QCOMPARE(l.colore(3), C::Rosso);

        // The spin: the even-chance blocks that blink stop red; the sector goes on.
        l.inizio_spin();
        QVERIFY(!l.attivo(0) && !l.attivo(2) && l.attivo(3));
        QCOMPARE(l.colore(0), C::Rosso);
        QCOMPARE(l.colore(1), C::Bianco);
        QCOMPARE(l.colore(2), C::Rosso);
        // Ball stopped: a block still proposing blinks on from red; a block
        // that waits again stops white.
        l.controllo_previsioni({"+2", "Attesa", "Attesa", "+2"});
        QVERIFY(l.attivo(0) && !l.attivo(2));
        QCOMPARE(l.colore(0), C::Rosso);
        QCOMPARE(l.colore(2), C::Bianco);
        l.scatto(0);
        QCOMPARE(l.colore(0), C::Bianco);

        l.nuova_partita();
        for (int b = 0; b < 4; ++b) {
            QVERIFY(!l.attivo(b));
            QCOMPARE(l.colore(b), C::Bianco);
        }
    }
};

QTEST_GUILESS_MAIN(TestMetodiTavolo)
#include "test_metodi_tavolo.moc"
