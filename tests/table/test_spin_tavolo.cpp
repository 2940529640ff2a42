// The spin wired as the table window wires it, with the window's effects
// written to a log: the click's steps, the wheel on a hand-fired timer, the
// completion's steps with the model's settlement and the method panel, and the
// sounds through the seam's double. It shows the order a player hears and sees.
#include "animazione_ruota.h"
#include "metodi_tavolo.h"
#include "modello_roulette.h"
#include "partita_tavolo.h"

#include "finti.h"

#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"
#include "timer_finto.h"

using namespace dq;
namespace pf = dq::piattaforma;

using dq::prova::TimerFinto;

namespace {

// What the table window does, reduced to a log of its effects.
struct Tavolo {
    // The game whose spins are drawn, saved and settled; every clic and completa goes through it,
    // in the folder given to the constructor.
    PartitaTavolo partita;
    bool audio = true;
    // Passed to completa_spin at each settlement; these tests leave it false.
    bool mantieni = false;
    QString sfx = QStringLiteral("sfx/");
    QStringList log;
    LampeggioTavolo lampeggio;
    // The last bet shown by each of the four method blocks, starting at "Attesa"; a block keeps
    // its previous text when the panel proposes nothing for it, and the whole array is handed to
    // the blink check.
    std::array<QString, 4> puntate{"Attesa", "Attesa", "Attesa", "Attesa"};
    TimerFinto timer;
    // Declared after timer so the timer already exists when the wheel is built on it; the wheel's
    // button callback logs each picture it shows, and its end callback runs completa from inside
    // the last timer tick.
    GiroRuota giro{timer,
                   {{}, [this](const QString &p) { log << "pulsante " + p; },
                    [this](int) { completa(); }}};

    explicit Tavolo(const QString &cartella) : partita(cartella) {}

    // Draws a wheel position from 0 to 36 through the platform's random source, so a test double's
    // queued values pick the pocket, then replays the start steps the model chooses for that
    // outcome; marker and label steps leave no trace in the log.
    void clic() {
        const auto e = partita.inizia_spin([] { return pf::casuale().intero(0, 36); });
        for (const PassoClic &p : passi_avvio(e, audio)) {
            switch (p.passo) {
            case PassoAvvio::NascondiMarcatore: break;
            case PassoAvvio::Avviso: pf::messaggi().avviso(nullptr, p.testo, kTitoloTavolo); break;
            case PassoAvvio::PulsanteRiposo: log << "pulsante " + kPulsanteRiposo; break;
            case PassoAvvio::Etichette: break;
            case PassoAvvio::Disabilita: log << "disabilitata"; break;
            case PassoAvvio::FermaLampeggio: lampeggio.inizio_spin(); break;
            case PassoAvvio::SuonoPallina: pf::suoni().suona_in_ciclo(sfx + p.testo); break;
            // Starts the hand-fired timer; nothing turns until gira is called.
            case PassoAvvio::AvviaRuota: giro.avvia(e.posizione); break;
            }
        }
    }
    // Fires the timer until the wheel switches it off; completion happens inside the last scatto,
    // so on return the spin is settled.
    void gira() {
        while (timer.acceso) giro.scatto();
    }
    void completa() {
        // The number just drawn is the last entry of the game's boule, already appended when the
        // spin started.
        const int n = partita.boule().back();
        for (const Passo &p : passi_completamento(n, audio)) {
            switch (p.passo) {
            case PassoCompletamento::Marcatore: log << QString("marcatore %1").arg(n); break;
            case PassoCompletamento::FermaPallina: pf::suoni().ferma_ciclo(); break;
            case PassoCompletamento::Griglia:
                log << QString("griglia riga %1").arg(griglia_estratti(partita.numero_boules()).riga);
                break;
            case PassoCompletamento::Regolamento: {
                // Logs "salvata" after the save attempt whether or not it succeeded; a failure
                // only adds a warning through the message double.
                const auto c = partita.completa_spin(mantieni);
                if (!c.salvata) pf::messaggi().avviso(nullptr, c.errore, kTitoloTavolo);
                log << "salvata";
                break;
            }
            case PassoCompletamento::Metodi: {
                // The panel is computed from the whole boule after settlement, with an empty
                // second argument.
                const auto pannello = metodi_tavolo(partita.boule(), {});
                for (std::size_t b = 0; b < 4; ++b)
                    if (pannello.blocchi[b].puntata) puntate[b] = *pannello.blocchi[b].puntata;
                // Blinking is checked only when the panel asks for it, against the bets kept
                // across spins.
                if (pannello.controllo_lampeggio) lampeggio.controllo_previsioni(puntate);
                break;
            }
            case PassoCompletamento::Riposo: log << "pulsante " + kPulsanteRiposo; break;
            case PassoCompletamento::Abilita: log << "abilitata"; break;
            case PassoCompletamento::SuonoNumero:
            // Number and colour sounds share one call; each step carries its own file name in
            // p.suono.
            case PassoCompletamento::SuonoColore: pf::suoni().suona(sfx + p.suono, true); break;
            }
        }
    }
};

}  // namespace

class TestSpinTavolo : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Records looped, stopped and one-shot sounds so tests can check what a player would hear and
    // in which order.
    pf::SuoniFinti suoni;

    // Forgets every sound recorded so far.
    void azzera_suoni() {
        suoni.suonati.clear();
        suoni.avviati.clear();
        suoni.cicli.clear();
        suoni.in_ciclo.clear();
        suoni.fermate = 0;
    }
    pf::MessaggiFinti messaggi;
    pf::CasualeFinto casuale;
    std::unique_ptr<pf::Installa> g1, g2, g3;

private slots:
    // Each test gets a fresh folder and emptied doubles, installed as the platform's sounds,
    // messages and random source until cleanup resets them.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        azzera_suoni();
        messaggi = {};
        casuale.valori.clear();
        g1 = std::make_unique<pf::Installa>(&suoni);
        g2 = std::make_unique<pf::Installa>(&messaggi);
        g3 = std::make_unique<pf::Installa>(&casuale);
    }
    void cleanup() { g1.reset(), g2.reset(), g3.reset(); }

    // With position 8 the spin lands on 17: the log shows the button cycling through its pictures
    // during the turn, then the completion steps, and the permanence file holds one row "1,17".
    void spin_conAudio() {
        Tavolo t(dir->path());
        QVERIFY(t.partita.inizia("PROVA", PartitaTavolo::Modo::NuovaCasuale, QDate(2015, 3, 7)));
        casuale.valori = {8, 0};  // wheel position 8 holds 17, then 0
        t.clic();
        QCOMPARE(suoni.in_ciclo, QString("sfx/ball.wav"));
        QVERIFY(t.timer.acceso);
        t.gira();
        QCOMPARE(suoni.cicli, QStringList{"sfx/ball.wav"});
        QCOMPARE(suoni.fermate, 1);
        QVERIFY(suoni.in_ciclo.isEmpty());
        QCOMPARE(suoni.suonati, (QList<QPair<QString, bool>>{{"sfx/17.wav", true}, {"sfx/black.wav", true}}));
        QCOMPARE(t.log, (QStringList{"disabilitata", "pulsante gioca_b2.gif", "pulsante gioca_b3.gif",
                                     "pulsante gioca_b3.gif", "marcatore 17", "griglia riga 0", "salvata",
                                     "pulsante gioca_b1.gif", "abilitata"}));
        QCOMPARE(prova::leggi_file(dir->path() + "/PROVA.prm"),
                 QByteArray("\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n1,17\r\n"));

        // Zero: its own file and no colour.
        suoni.suonati.clear();
        // The second queued value, position 0, yields zero: one sound file, no colour, and a
        // second stop of the ball loop.
        t.clic();
        t.gira();
        QCOMPARE(suoni.suonati, (QList<QPair<QString, bool>>{{"sfx/0.wav", true}}));
        QCOMPARE(suoni.fermate, 2);
    }

    // Without audio the spin still completes and is recorded; only the sounds are skipped.
    void spin_senzaAudio_nienteSuona() {
        Tavolo t(dir->path());
        t.audio = false;
        QVERIFY(t.partita.inizia("PROVA", PartitaTavolo::Modo::NuovaCasuale, QDate(2015, 3, 7)));
        t.clic();
        t.gira();
        QVERIFY(suoni.cicli.isEmpty());
        QCOMPARE(suoni.fermate, 0);
        QVERIFY(suoni.suonati.isEmpty());
        QCOMPARE(t.partita.numero_boules(), 1);
    }

    // A replay of three spins is played out; the fourth click shows only the end message and the
    // rest button, starts no wheel and leaves the save file byte for byte unchanged.
    void replayFinito_soloIlMessaggio() {
        Permanenza p;
        p.intestazione = {"Sanremo", "Sanremo", "3", "07/03/15"};
        for (int n : {5, 7, 9}) p.righe.push_back({int(p.righe.size()) + 1, n});
        QVERIFY(scrivi_permanenza(dir->path() + "/Sanremo.prm", p));
        Tavolo t(dir->path());
        QVERIFY(t.partita.inizia("Sanremo", PartitaTavolo::Modo::NuovaReplay, QDate(2015, 3, 7)));
        for (int i = 0; i < 3; ++i) {
            t.clic();
            t.gira();
        }
        const QByteArray sml = prova::leggi_file(dir->path() + "/Sanremo.sml");
        t.log.clear();
        azzera_suoni();
        t.clic();
        QVERIFY(!t.timer.acceso);
        QCOMPARE(messaggi.ultimo(), QString("Simulazione Completata"));
        QCOMPARE(messaggi.visti.last().titolo, QString("Durireva Quintaro"));
        QCOMPARE(t.log, QStringList{"pulsante gioca_b1.gif"});
        QVERIFY(suoni.cicli.isEmpty());
        QCOMPARE(t.partita.numero_boules(), 3);
        QCOMPARE(prova::leggi_file(dir->path() + "/Sanremo.sml"), sml);
    }

    void metodiDopoLoSpin_lampeggiano() {
        // Twelve spins of a figure on red/black: the block proposes and blinks,
        // and at the next click it stops red while the ball turns.
        Tavolo t(dir->path());
        QVERIFY(t.partita.inizia("PROVA", PartitaTavolo::Modo::NuovaCasuale, QDate(2015, 3, 7)));
        // posizione_ruota turns each wanted number into the wheel position the random double must
        // return, so the twelve spins come out in this order.
        for (int n : {1, 3, 2, 5, 4, 6, 7, 9, 8, 12, 10, 11})
            casuale.valori.push_back(posizione_ruota(n));
        for (int i = 0; i < 12; ++i) {
            t.clic();
            t.gira();
        }
        QCOMPARE(t.puntate[0], QString("+1"));
        QVERIFY(t.lampeggio.attivo(0));
        // Two blink ticks before the click, then the spin's FermaLampeggio step stops block 0 on
        // red.
        t.lampeggio.scatto(0);
        t.lampeggio.scatto(0);
        t.clic();
        QVERIFY(!t.lampeggio.attivo(0));
        QCOMPARE(t.lampeggio.colore(0), LampeggioTavolo::Colore::Rosso);
    }
};

QTEST_GUILESS_MAIN(TestSpinTavolo)
#include "test_spin_tavolo.moc"
