// The beeps of the predictions panel go through the sound queue: those that fall
// on one tick are heard one after the other, each once the one before has been
// heard, and the window never waits for them.
#include <QtTest>

#include "ambiente_finestre.h"
#include "form_gruppi.h"
#include "form_menu.h"
#include "gioco_prova.h"
#include "mdiform1.h"
#include "permanenza.h"
#include "permanenza_prova.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

// On its last spin all four methods propose: the three chances find their
// figure while the leading sector is already in its series.
const std::vector<int> kQuattroProposte = {2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2,
                                           6, 2, 2, 8, 9, 1, 3, 8, 10, 6, 3, 3, 7};

}  // namespace

class TestBeepInCoda : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;

    form_gruppi *apri(const std::vector<int> &numeri) {
        for (const char *f : {"beep-08b.wav", "beep-08b_2.wav"})
            if (!QFile::copy(QStringLiteral(DQ_ASSETS "/sfx/") + f, amb->cartella.percorso(QStringLiteral("sfx/") + f)))
                return nullptr;
        auto *g = prova::apri_gioco(*amb, prova::permanenza_numerata(numeri));
        if (g) g->Timer1.stop();  // the test drives the ticks
        return g;
    }
    QStringList avvii() const {
        QStringList r;
        for (const auto &a : amb->suoni.avviati) r << QStringLiteral("%1@%2").arg(a.file).arg(a.inizio_ms);
        return r;
    }

private slots:
    void init() { amb = std::make_unique<prova::AmbienteFinestre>(); }
    void cleanup() { amb.reset(); }

    void quattroEtichetteSulloStessoScatto_beepInFila_data() {
        QTest::addColumn<QList<qint64>>("ritardi");  // how late each beep, in order, begins to be heard
        QTest::addColumn<QStringList>("attesi");
        // 120 ms and 180 ms beeps, each after the one before and a short pause;
        // the sector beep follows the three chances.
        QTest::newRow("sentiti subito") << QList<qint64>{}
                                        << QStringList{"beep-08b.wav@0", "beep-08b.wav@170", "beep-08b.wav@340",
                                                       "beep-08b_2.wav@510"};
        // A busy machine starts the second beep late: the third waits until
        // it has been heard and the pause, and the sector's follows it.
        QTest::newRow("il secondo sentito in ritardo") << QList<qint64>{0, 90}
                                                       << QStringList{"beep-08b.wav@0", "beep-08b.wav@170",
                                                                      "beep-08b.wav@430", "beep-08b_2.wav@600"};
    }
    void quattroEtichetteSulloStessoScatto_beepInFila() {
        QFETCH(QList<qint64>, ritardi);
        QFETCH(QStringList, attesi);
        auto *g = apri(kQuattroProposte);
        QVERIFY(g);
        amb->suoni.in_ritardo.assign(ritardi.begin(), ritardi.end());
        for (int i : {6, 7, 8, 14}) QVERIFY(g->lblgioco[std::size_t(i)]->text() != "------");
        g->Timer1_Timer();
        // The tick asked for all four and went on: only the first is playing.
        QCOMPARE(amb->suoni.suonati.size(), 4);
        QCOMPARE(avvii(), QStringList({"beep-08b.wav@0"}));
        amb->suoni.tempo.avanza(2000);
        QCOMPARE(avvii(), attesi);
        // The next ticks only blink.
        for (int i = 0; i < 5; ++i) g->Timer1_Timer();
        QCOMPARE(amb->suoni.suonati.size(), 4);
    }
};

QTEST_MAIN(TestBeepInCoda)
#include "test_beep_in_coda.moc"
