// The predictions panel of background play: the four methods' labels, the total,
// the yellow circle, and the blinking with its beeps, tick by tick.
#include <QtTest>

#include "ambiente_finestre.h"
#include "cartella_prova.h"
#include "disegno.h"
#include "finestre_prova.h"
#include "finti.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "gioco_prova.h"
#include "mdiform1.h"
#include "permanenza.h"
#include "permanenza_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

// Red/black, manque/passe and even/odd all find their figure on the twelfth spin.
const std::vector<int> kFigura = {1, 3, 2, 4, 5, 6, 1, 3, 2, 4, 5, 6};

// Sector 1 leads sector 2 by 9 hits to 7: with the setting 5 a series starts on spin 21.
std::vector<int> innesco_sestina() {
    std::vector<int> b;
    for (int k = 0; k < 7; ++k) b.insert(b.end(), {2, 6});
    b.insert(b.end(), {2, 2, 8, 9, 1, 3, 8});
    return b;
}

}  // namespace

class TestPannelloPrevisioni : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    form_gruppi *apri(const std::vector<int> &numeri) {
        auto *g = prova::apri_gioco(*amb, prova::permanenza_numerata(numeri));
        if (g) g->Timer1.stop();  // the test drives the ticks
        return g;
    }
    static QString testo(form_gruppi *g, int i) { return g->lblgioco[std::size_t(i)]->text(); }
    static void digita(form_gruppi *g, int numero) { prova::digita_boule(g, numero); }
    // What the player sees: the label as drawn in its skinned window, beside its text.
    static QColor colore(form_gruppi *g, int i) {
        QLabel *l = g->lblgioco[std::size_t(i)];
        return l->grab().toImage().pixelColor(4, l->height() / 2);
    }
    static bool rosso(form_gruppi *g, int i) {
        const QColor c = colore(g, i);
        if (c != QColor(255, 0, 0) && c != QColor(255, 255, 255)) qWarning() << "colore inatteso" << c;
        return c == QColor(255, 0, 0);
    }
    QStringList suonati() const {
        QStringList r;
        for (const auto &s : amb->suoni.suonati) r << QFileInfo(s.first).fileName();
        return r;
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void permanenzaVuota_attesaTotaleZeroCerchioFuori() {
        auto *g = apri({});
        QVERIFY(g);
        QVERIFY(!g->frame_prev->isHidden());  // the first activation shows the panel
        for (int i : {0, 1, 2, 16}) QCOMPARE(testo(g, i), QString("Attesa"));
        for (int i : {6, 7, 8, 14}) QCOMPARE(testo(g, i), QString("------"));
        for (int i : {9, 10, 11, 13}) QCOMPARE(testo(g, i), QString());
        for (int i : {3, 4, 5}) QCOMPARE(testo(g, i), QString());  // untouched below 12 spins
        QCOMPARE(testo(g, 12), QString("0"));
        QCOMPARE(g->Image6->y(), px(20000));
    }

    void ultimaBouleZero_cerchioSulloZero() {
        auto *g = apri({5, 0});
        QCOMPARE(g->Image6->pos(), QPoint(px(3990), px(510)));
        digita(g, 26);
        QCOMPARE(g->Image6->pos(), QPoint(px(3390), px(375)));
    }

    void figuraTrovata_lampeggiaConBeepPerSeiScatti_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("Grafica 3") << 3;
        QTest::newRow("Grafica 5") << 5;
        QTest::newRow("Grafica 6") << 6;
    }
    void figuraTrovata_lampeggiaConBeepPerSeiScatti() {
        QFETCH(int, skin);
        QVERIFY(amb->cartella.scrivi("skin/skn.dat", QByteArray::number(skin) + "\r\n"));
        auto *g = apri(std::vector<int>(kFigura.begin(), kFigura.end() - 1));
        QCOMPARE(testo(g, 6), QString("------"));
        for (int i = 0; i < 6; ++i) g->Timer1_Timer();  // nothing armed: nothing happens
        QVERIFY(suonati().isEmpty());
        digita(g, kFigura.back());
        QCOMPARE(testo(g, 0), QString("+1"));
        QVERIFY(testo(g, 6) != "------");
        const bool attesi[] = {true, false, true, false, true, false};
        for (int i = 0; i < 6; ++i) {
            g->Timer1_Timer();
            QCOMPARE(rosso(g, 6), attesi[i]);
            QCOMPARE(colore(g, 6), attesi[i] ? QColor(255, 0, 0) : QColor(255, 255, 255));
        }
        // One beep for each of the three chances that proposed, on the first tick.
        QCOMPARE(suonati(), QStringList({"beep-08b.wav", "beep-08b.wav", "beep-08b.wav"}));
        QVERIFY(!amb->suoni.suonati.first().second);  // never blocks the window
        // The next spin of the same series proposes again: it beeps and blinks again.
        amb->suoni.suonati.clear();
        digita(g, 1);
        QVERIFY(!testo(g, 3).isEmpty());  // the stake of the coup before
        g->Timer1_Timer();
        QVERIFY(rosso(g, 6));
        QVERIFY(suonati().contains("beep-08b.wav"));
    }

    void sestina_beepSoloAllaPrimaProposta() {
        const auto innesco = innesco_sestina();
        auto *g = apri(std::vector<int>(innesco.begin(), innesco.end() - 1));
        QCOMPARE(testo(g, 14), QString("------"));
        digita(g, innesco.back());
        QVERIFY(testo(g, 14) != "------");
        QCOMPARE(testo(g, 16), QString("+2"));
        QVERIFY(!g->lblTipoSestina->isHidden());
        QCOMPARE(g->lblTipoSestina->text(), QString("B"));
        g->Timer1_Timer();
        QVERIFY(suonati().contains("beep-08b_2.wav"));
        for (int i = 0; i < 5; ++i) g->Timer1_Timer();
        // A lost coup: the series goes on, blinking without a sound.
        amb->suoni.suonati.clear();
        digita(g, 0);
        QVERIFY(testo(g, 14) != "------");
        g->Timer1_Timer();
        QVERIFY(rosso(g, 14));
        QVERIFY(!suonati().contains("beep-08b_2.wav"));
    }

    void totale_sommaDelleCasse() {
        auto *g = apri(kFigura);
        digita(g, 4);
        if (qEnvironmentVariableIsSet("DQ_FOTO")) g->contenitore()->grab().save(qEnvironmentVariable("DQ_FOTO"));  // red/black bets on the opposite of spin 1: a loss or a win moves the cash
        long long somma = 0;
        for (int i : {9, 10, 11, 13}) somma += testo(g, i).toLongLong();
        QCOMPARE(testo(g, 12), QString::number(somma));
    }
};

QTEST_MAIN(TestPannelloPrevisioni)
#include "test_pannello_previsioni.moc"
