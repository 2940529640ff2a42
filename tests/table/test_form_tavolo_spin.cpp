// The spin on the real table window, offscreen, with the wheel's timer driven by
// hand, the random source and the sounds replaced: the steps a player sees and
// hears, the refusals, "Mantieni Puntata sulla vincita", the live methods and
// their blinking, closing during a spin, and the statistics and the guide
// opened from the table.
#include <QtTest>

#include "ambiente_finestre.h"
#include "disegno.h"
#include "file_prova.h"
#include "salvataggio_prova.h"
#include "finestre_prova.h"
#include "form_gioco.h"
#include "form_menu.h"
#include "form_stat.h"
#include "form_tavolo.h"
#include "limite_file.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "permanenza.h"
#include "stato_partita.h"
#include "permanenza_prova.h"
#include "timer_finto.h"

using namespace dq;
using namespace dq::piattaforma;

using dq::prova::lascia;
using dq::prova::TimerFinto;

namespace {

QString prm(const QString &nome) { return percorso_permanenze() + nome + ".prm"; }
QString sml(const QString &nome) { return percorso_permanenze() + nome + ".sml"; }

QList<int> spin_file(const QString &nome) { return prova::numeri_nel_file(prm(nome)); }

// The background the label shows, as drawn.
QColor sfondo_disegnato(QLabel *l) { return l->grab().toImage().pixelColor(3, 3); }

}  // namespace

class TestFormTavoloSpin : public QObject {
    Q_OBJECT

    std::unique_ptr<prova::AmbienteFinestre> amb;
    std::unique_ptr<CasualeFinto> casuale;
    std::unique_ptr<Installa> g_casuale;
    TimerFinto timer;

    Form_gioco *scelta() {
        MDIForm1::carica()->show();
        Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2);
        return Finestre::istanza().se_aperta<Form_gioco>();
    }
    Form_tavolo *tavolo() {
        lascia();
        auto *t = Finestre::istanza().se_aperta<Form_tavolo>();
        if (t) t->usa_temporizzatore(&timer);
        return t;
    }
    // A new random game, named as the player types it.
    Form_tavolo *nuova(const QString &nome = "PROVA") {
        auto *g = scelta();
        if (!g) return nullptr;
        QTest::mouseClick(g->cmdnuova, Qt::LeftButton);
        QTest::keyClicks(g->Text1, nome);
        QTest::keyClick(g->Text1, Qt::Key_Return);
        return tavolo();
    }
    // A listed permanence replayed, or a saved game continued.
    Form_tavolo *dall_elenco(const QString &nome, bool continua) {
        auto *g = scelta();
        if (!g) return nullptr;
        QTest::mouseClick(continua ? g->cmdcontinua : g->cmdreale, Qt::LeftButton);
        for (int r = 0; r < g->ListView1->righe(); ++r)
            if (g->ListView1->testo(r, 0) == nome) g->ListView1->setCurrentItem(g->ListView1->riga(r));
        QTest::mouseClick(g->cmdConferma[1], Qt::LeftButton);
        return tavolo();
    }

    // The wheel turns to its stop; the ticks it took.
    int gira(Form_tavolo *t) {
        int scatti = 0;
        while (timer.acceso && scatti < 1000) {
            t->Timer1_Timer();
            ++scatti;
        }
        return scatti;
    }
    // A click on the spin button with `numero` drawn, and the wheel to its stop.
    int spin(Form_tavolo *t, int numero) {
        casuale->valori.push_back(posizione_ruota(numero));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        return gira(t);
    }
    static void clic(Form_tavolo *t, int area) { QTest::mouseClick(t->Image2[std::size_t(area)], Qt::LeftButton); }

private slots:
    void init() {
        amb = std::make_unique<prova::AmbienteFinestre>();
        casuale = std::make_unique<CasualeFinto>();
        g_casuale = std::make_unique<Installa>(casuale.get());
        timer = {};
        prob_sestine() = 5;
    }
    void cleanup() {
        amb.reset();
        g_casuale.reset();
        casuale.reset();
    }

    // The window is disabled while the wheel turns; the focus comes back to
    // the control that had it.
    void spin_ilFuocoTornaDovEra() {
        auto *t = nuova();
        QVERIFY(t);
        t->activateWindow();
        for (QWidget *w : std::initializer_list<QWidget *>{t->MSFlexGrid1, t->Check1}) {
            w->setFocus();
            QCOMPARE(t->focusWidget(), w);
            spin(t, 17);
            QVERIFY(t->isEnabled());
            QCOMPARE(t->focusWidget(), w);
        }
    }

    void spin_passiDelGiroEDelRisultato() {
        auto *t = nuova();
        QVERIFY(t);
        clic(t, 69);   // 5 on 17
        clic(t, 151);  // 5 on Nero
        casuale->valori.push_back(posizione_ruota(17));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        // The wheel turns: the window disabled, the ball looping, the button pressed.
        QVERIFY(t->in_giro());
        QVERIFY(!t->isEnabled());
        QCOMPARE(timer.intervallo, 10);
        QCOMPARE(amb->suoni.in_ciclo, percorso_sfx() + "ball.wav");
        QCOMPARE(t->immagine_pulsante(), QString("gioca_b2.gif"));
        QCOMPARE(t->lblstat[0]->text(), QString());
        QCOMPARE(spin_file("PROVA"), QList<int>{17});
        // A click while the wheel turns draws nothing more.
        t->Picture2_Click();
        QCOMPARE(t->partita().numero_boules(), 1);
        for (int i = 0; i < 37; ++i) t->Timer1_Timer();
        QCOMPARE(t->immagine_pulsante(), QString("gioca_b3.gif"));
        // First spin of a window: 74 ticks plus the wheel position (17 lies at 8).
        QCOMPARE(37 + gira(t), 74 + 8);
        QCOMPARE(t->fotogramma(), 8);

        QVERIFY(t->isEnabled());
        QCOMPARE(t->immagine_pulsante(), QString("gioca_b1.gif"));
        QVERIFY(t->imagedado->isVisibleTo(t));
        QVERIFY(t->imagedado->geometry().intersects(t->Image2[69]->geometry()));
        QCOMPARE(t->MSFlexGrid1->testo(0, 0), QString("17"));
        QCOMPARE(t->MSFlexGrid1->colore_testo(0, 0), 0u);
        QCOMPARE(t->lblstat[0]->text(), QString("1"));
        // 5 x 36 on the number, 5 x 2 on black: 90 + 190.
        QCOMPARE(t->lblcred[0]->text(), QString("280"));
        QCOMPARE(t->lblcred[2]->text(), QString("190"));
        QCOMPARE(t->lblstat[1]->text(), QString("190"));
        QCOMPARE(t->lblcred[1]->text(), QString());
        QCOMPARE(t->Image2[69]->stato(), AreaTavolo::Stato::Vuota);
        // The ball stopped, then the number and its colour, each waited for.
        QCOMPARE(amb->suoni.cicli, QStringList{percorso_sfx() + "ball.wav"});
        QCOMPARE(amb->suoni.fermate, 1);
        QVERIFY(amb->suoni.in_ciclo.isEmpty());
        QCOMPARE(amb->suoni.suonati, (QList<QPair<QString, bool>>{{percorso_sfx() + "17.wav", true},
                                                                    {percorso_sfx() + "black.wav", true}}));
        const auto s = carica_stato(sml("PROVA"));
        QVERIFY(s);
        QCOMPARE(s->numero_boules, 1);
        QCOMPARE(s->cassa, 280LL);

        // Zero: green in the grid, its own sound and no colour; the next spin
        // starts from the frame the last one stopped on.
        amb->suoni.suonati.clear();
        QCOMPARE(spin(t, 0), (37 - 8) + 37 + 0);
        QCOMPARE(amb->suoni.suonati, (QList<QPair<QString, bool>>{{percorso_sfx() + "0.wav", true}}));
        QCOMPARE(t->MSFlexGrid1->testo(1, 0), QString("0"));
        QCOMPARE(t->MSFlexGrid1->colore_testo(1, 0), 0x00FF00u);
        QCOMPARE(t->lblstat[0]->text(), QString("2"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    // Spins 1 to 21 fill the 21 rows; the 22nd brings the scroll bar, the
    // narrower column, and the newest number in view.
    void griglia_dalla22esimaConBarra() {
        auto *t = nuova();
        QVERIFY(t);
        t->Check2->setChecked(false);
        for (int i = 1; i <= 21; ++i) spin(t, i);
        QCOMPARE(t->MSFlexGrid1->righe(), 21);
        QCOMPARE(t->MSFlexGrid1->testo(20, 0), QString("21"));
        QCOMPARE(t->MSFlexGrid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(t->MSFlexGrid1->larghezza_colonna(0), 985);
        spin(t, 22);
        QCOMPARE(t->MSFlexGrid1->righe(), 22);
        QCOMPARE(t->MSFlexGrid1->testo(21, 0), QString("22"));
        QCOMPARE(t->MSFlexGrid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(t->MSFlexGrid1->larghezza_colonna(0), 725);
        QVERIFY(t->MSFlexGrid1->rowAt(0) >= 1);  // scrolled as far as the last row allows
        const QRect nuova = t->MSFlexGrid1->visualItemRect(t->MSFlexGrid1->item(21, 0));
        QVERIFY(t->MSFlexGrid1->viewport()->rect().contains(nuova));
        QCOMPARE(t->lblstat[0]->text(), QString("22"));
    }

    // 21 numbers fill the grid's 21 rows whole, the latest as whole as the
    // first, at every scale of the screen: played one by one, or continued.
    void griglia_21NumeriInteri_data() {
        QTest::addColumn<bool>("continuata");
        QTest::addColumn<QByteArray>("scala");
        for (const bool continuata : {false, true})
            for (const char *scala : {"1", "1.25", "1.5", "2"})
                QTest::addRow("%s, scala %s", continuata ? "continuata" : "giocata", scala) << continuata << QByteArray(scala);
    }
    void griglia_21NumeriInteri() {
        QFETCH(bool, continuata);
        QFETCH(QByteArray, scala);
        const QByteArray ora = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR") : "1";
        if (ora != scala) {
            // The scale is the program's from its start: the same row in a process of its own.
            QProcess figlio;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert("QT_SCALE_FACTOR", QString::fromLatin1(scala));
            figlio.setProcessEnvironment(ambiente);
            figlio.setProcessChannelMode(QProcess::MergedChannels);
            figlio.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("griglia_21NumeriInteri:") + QString::fromUtf8(QTest::currentDataTag())});
            QVERIFY(figlio.waitForFinished(120000));
            QVERIFY2(figlio.exitStatus() == QProcess::NormalExit && figlio.exitCode() == 0,
                     figlio.readAll().constData());
            return;
        }
        // The same number in every row, so that each row's pixels can be told against the first's.
        Form_tavolo *t = nullptr;
        if (continuata) {
            Permanenza p;
            p.intestazione = {"VENTUNO", "Simulazione", "1", "07/03/15"};
            for (int i = 1; i <= 21; ++i) p.righe.push_back({i, 8});
            QVERIFY(scrivi_permanenza(prm("VENTUNO"), p));
            QVERIFY(salva_stato(sml("VENTUNO"), prova::partita_salvata("VENTUNO", 21)));
            t = dall_elenco("VENTUNO", true);
        } else {
            t = nuova();
            QVERIFY(t);
            t->Check2->setChecked(false);
            for (int i = 1; i <= 21; ++i) spin(t, 8);
        }
        QVERIFY(t);
        lascia();
        auto *g = t->MSFlexGrid1;
        QCOMPARE(g->righe(), 21);
        QCOMPARE(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(g->rowAt(0), 0);
        const QRect ultima = g->visualItemRect(g->item(20, 0));
        QVERIFY2(g->viewport()->rect().contains(ultima),
                 qPrintable(QStringLiteral("%1 in %2").arg(ultima.bottom()).arg(g->viewport()->height())));
        // The pixels of the number as drawn: the latest row's are the first row's
        // (without the focus ring, which lies along the grid's edge rows).
        g->clearFocus();
        lascia();
        QVERIFY(!g->hasFocus());
        const QImage img = g->viewport()->grab().toImage();
        const qreal dpr = img.devicePixelRatio();
        auto scuri = [&](int riga) {
            const QRect r = g->visualItemRect(g->item(riga, 0));
            const QRect fisica(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
                               QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
            int n = 0;
            for (int y = fisica.top(); y <= fisica.bottom(); ++y)
                for (int x = fisica.left(); x <= fisica.right(); ++x)
                    if (img.rect().contains(x, y) && qGray(img.pixel(x, y)) < 128) ++n;
            return n;
        };
        QVERIFY(scuri(0) > 0);
        QCOMPARE(scuri(20), scuri(0));
    }

    // A replay continued after its permanence was cut short: the grid shows
    // the spins it holds, "N. Boules" the spins played, and the first click
    // reports "Simulazione Completata"; no file changes.
    void continuaReplayAccorciato_mostraLeBouleEPoiCompletata() {
        Permanenza p;
        p.intestazione = {"CORTA", "Sanremo", "3", "07/03/15"};
        for (int n : {5, 17, 23}) p.righe.push_back({int(p.righe.size()) + 1, n});
        QVERIFY(scrivi_permanenza(prm("CORTA"), p));
        QVERIFY(salva_stato(sml("CORTA"), prova::partita_salvata("CORTA", 5, 100, 100, "CORTA")));
        const QByteArray prima_prm = prova::leggi_file(prm("CORTA")), prima_sml = prova::leggi_file(sml("CORTA"));
        auto *t = dall_elenco("CORTA", true);
        QVERIFY(t);
        QVERIFY(amb->msg.visti.isEmpty());
        QCOMPARE(t->lblstat[0]->text(), QString("5"));
        QCOMPARE(t->MSFlexGrid1->testo(0, 0), QString("5"));
        QCOMPARE(t->MSFlexGrid1->testo(2, 0), QString("23"));
        QCOMPARE(t->MSFlexGrid1->testo(3, 0), QString());
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString("Simulazione Completata"));
        QVERIFY(!timer.acceso);
        QCOMPARE(prova::leggi_file(prm("CORTA")), prima_prm);
        QCOMPARE(prova::leggi_file(sml("CORTA")), prima_sml);
    }

    // A continued game of 22 spins or more opens on its latest numbers: the
    // grid holds one row a spin, scrolled down so that the last one shows.
    void continuata_ultimaBouleInVista_data() {
        QTest::addColumn<int>("boules");
        QTest::newRow("22") << 22;
        QTest::newRow("30") << 30;
        QTest::newRow("400") << 400;
    }
    void continuata_ultimaBouleInVista() {
        QFETCH(int, boules);
        Permanenza p;
        p.intestazione = {"LUNGA", "Simulazione", "1", "07/03/15"};
        for (int i = 1; i <= boules; ++i) p.righe.push_back({i, i % 37});
        QVERIFY(scrivi_permanenza(prm("LUNGA"), p));
        QVERIFY(salva_stato(sml("LUNGA"), prova::partita_salvata("LUNGA", boules)));
        auto *t = dall_elenco("LUNGA", true);
        QVERIFY(t);
        lascia();
        auto *g = t->MSFlexGrid1;
        QCOMPARE(g->righe(), boules);
        QCOMPARE(g->testo(boules - 1, 0), QString::number(boules % 37));
        QCOMPARE(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(g->larghezza_colonna(0), 725);
        QVERIFY2(g->rowAt(0) >= 1, qPrintable(QString::number(g->rowAt(0))));
        QVERIFY(g->viewport()->rect().contains(g->visualItemRect(g->item(boules - 1, 0))));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void senzaAudio_nienteSuona() {
        auto *t = nuova();
        QVERIFY(t);
        t->Check2->setChecked(false);
        spin(t, 17);
        QVERIFY(amb->suoni.cicli.isEmpty());
        QCOMPARE(amb->suoni.fermate, 0);
        QVERIFY(amb->suoni.suonati.isEmpty());
        QCOMPARE(t->lblstat[0]->text(), QString("1"));
    }

    void replayFinito_soloIlMessaggio_smlInvariato() {
        Permanenza p;
        p.intestazione = {"Sanremo", "Sanremo", "3", "07/03/15"};
        for (int n : {5, 7, 9}) p.righe.push_back({int(p.righe.size()) + 1, n});
        QVERIFY(scrivi_permanenza(prm("Sanremo"), p));
        const QByteArray permanenza = prova::leggi_file(prm("Sanremo"));
        auto *t = dall_elenco("Sanremo", false);
        QVERIFY(t);
        QVERIFY(t->partita().replay());
        for (int i = 0; i < 3; ++i) spin(t, 36);  // the random source plays no part
        QCOMPARE(t->MSFlexGrid1->testo(2, 0), QString("9"));
        const QByteArray salvata = prova::leggi_file(sml("Sanremo"));
        amb->suoni.suonati.clear();
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 1);
        QCOMPARE(amb->msg.ultimo(), QString("Simulazione Completata"));
        QCOMPARE(amb->msg.visti.last().titolo, QString("Durireva Quintaro"));
        QVERIFY(!timer.acceso);
        QVERIFY(!t->in_giro());
        QVERIFY(t->isEnabled());
        QCOMPARE(t->immagine_pulsante(), QString("gioca_b1.gif"));
        QCOMPARE(amb->suoni.cicli.size(), 3);
        QVERIFY(amb->suoni.suonati.isEmpty());
        QCOMPARE(t->lblstat[0]->text(), QString("3"));
        QCOMPARE(prova::leggi_file(sml("Sanremo")), salvata);
        QCOMPARE(prova::leggi_file(prm("Sanremo")), permanenza);
        // And so every later click.
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(t->partita().numero_boules(), 3);
    }

    void mantieni_vincitaRestaEVieneSalvata_data() {
        QTest::addColumn<bool>("mantieni");
        QTest::newRow("mantieni") << true;
        QTest::newRow("non mantenere") << false;
    }
    void mantieni_vincitaRestaEVieneSalvata() {
        QFETCH(bool, mantieni);
        auto *t = nuova();
        QVERIFY(t);
        t->Check1->setChecked(mantieni);
        clic(t, 152);  // 10 on Rosso
        QTest::mouseClick(t->imgzoom, Qt::LeftButton);
        clic(t, 69);  // 5 on 17, lost
        QCOMPARE(t->lblcred[0]->text(), QString("85"));
        spin(t, 1);
        QCOMPARE(t->lblcred[2]->text(), QString("20"));
        QCOMPARE(t->Image2[69]->stato(), AreaTavolo::Stato::Vuota);
        QCOMPARE(t->partita().scheda(69).totale(), 0LL);
        if (mantieni) {
            // Paid 20, then the kept 10 charged again.
            QCOMPARE(t->lblcred[0]->text(), QString("95"));
            QCOMPARE(t->lblcred[1]->text(), QString("10"));
            QCOMPARE(t->partita().scheda(152).totale(), 10LL);
            QCOMPARE(t->Image2[152]->stato(), AreaTavolo::Stato::Giocata);
        } else {
            QCOMPARE(t->lblcred[0]->text(), QString("105"));
            QCOMPARE(t->lblcred[1]->text(), QString());
            QCOMPARE(t->Image2[152]->stato(), AreaTavolo::Stato::Vuota);
        }
        // The save holds the cash with the kept bet back in it.
        const auto s = carica_stato(sml("PROVA"));
        QVERIFY(s);
        QCOMPARE(s->cassa, 105LL);
        if (mantieni) {
            // The kept bet plays again: black loses it and the table empties.
            spin(t, 2);
            QCOMPARE(t->lblcred[0]->text(), QString("95"));
            QCOMPARE(t->lblcred[1]->text(), QString());
            QCOMPARE(t->Image2[152]->stato(), AreaTavolo::Stato::Vuota);
            QCOMPARE(t->lblstat[2]->text(), QString("10"));
        }
    }

    // Twelve spins whose red/black letters repeat: the block proposes the first
    // stake on black and blinks white and red; while the ball turns it stays
    // red. Colours are checked as drawn, under a light and a dark skin.
    void metodoChances_proponeELampeggia_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 3") << 3;
        QTest::newRow("skin 5") << 5;
    }
    void metodoChances_proponeELampeggia() {
        QFETCH(int, skin);
        MDIForm1::carica()->mnuskin_Click(skin);
        auto *t = nuova();
        QVERIFY(t);
        const QList<int> a{1, 3, 2, 5, 4, 6, 7, 9, 8, 12, 10, 11};
        for (int i = 0; i < 11; ++i) spin(t, a[i]);
        QCOMPARE(t->lblgioco[0]->text(), QString("Attesa"));
        QCOMPARE(t->lblgioco[6]->text(), QString("------"));
        QVERIFY(!t->Timergioco[0]->isActive());
        spin(t, a[11]);
        QCOMPARE(t->lblgioco[0]->text(), QString("+1"));
        QCOMPARE(t->lblgioco[6]->text(), QString("Nero"));
        QVERIFY(t->Timergioco[0]->isActive());
        QCOMPARE(t->Timergioco[0]->interval(), 500);
        // Even/odd letters differ: that block waits, white and still.
        QCOMPARE(t->lblgioco[2]->text(), QString("Attesa"));
        QVERIFY(!t->Timergioco[2]->isActive());
        QCOMPARE(sfondo_disegnato(t->lblgioco[2]), QColor(Qt::white));

        const QColor rosso = colore_vb(0x0000FF);
        QCOMPARE(sfondo_disegnato(t->lblgioco[0]), QColor(Qt::white));
        t->Timergioco_Timer(0);
        QCOMPARE(sfondo_disegnato(t->lblgioco[0]), rosso);
        QCOMPARE(sfondo_disegnato(t->lblgioco[6]), rosso);
        t->Timergioco_Timer(0);
        QCOMPARE(sfondo_disegnato(t->lblgioco[0]), QColor(Qt::white));

        // The next spin: stopped and red while the ball turns.
        casuale->valori.push_back(posizione_ruota(20));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        QVERIFY(!t->Timergioco[0]->isActive());
        QCOMPARE(sfondo_disegnato(t->lblgioco[0]), rosso);
        QCOMPARE(sfondo_disegnato(t->lblgioco[6]), rosso);
        gira(t);
        // Black won the coup: the block waits again, white.
        QCOMPARE(t->lblgioco[0]->text(), QString("Attesa"));
        QCOMPARE(t->lblgioco[6]->text(), QString("------"));
        QVERIFY(!t->Timergioco[0]->isActive());
        QCOMPARE(sfondo_disegnato(t->lblgioco[0]), QColor(Qt::white));

        // "&Nuova Partita": every block waits and none blinks.
        QTest::mouseClick(t->Command1, Qt::LeftButton);
        for (QTimer *tm : t->Timergioco) QVERIFY(!tm->isActive());
        for (int i : {0, 1, 2, 4}) QCOMPARE(t->lblgioco[std::size_t(i)]->text(), QString("Attesa"));
    }

    // The leading sector: sector 1 reaches seven hits and waits five spins.
    void metodoSestine_proponeFinoAlQuindicesimoColpo() {
        auto *t = nuova();
        QVERIFY(t);
        QList<int> spins;
        for (int i = 0; i < 7; ++i) spins << 2 << 6;
        spins << 2 << 2 << 8 << 9 << 1 << 3 << 8;
        for (int n : spins) spin(t, n);
        QCOMPARE(t->lblgioco[4]->text(), QString("+2"));
        QCOMPARE(t->lblgioco[3]->text(), QString("2,4,15,19,21,32"));
        QVERIFY(t->Timergioco[3]->isActive());
        // The sector block goes on blinking while the ball turns.
        casuale->valori.push_back(posizione_ruota(0));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        QVERIFY(t->Timergioco[3]->isActive());
        gira(t);
        for (int i = 1; i < 14; ++i) spin(t, 0);
        QCOMPARE(t->lblgioco[4]->text(), QString("+30"));
        QVERIFY(t->Timergioco[3]->isActive());
        t->Timergioco_Timer(3);
        QCOMPARE(sfondo_disegnato(t->lblgioco[3]), colore_vb(0x0000FF));
        spin(t, 0);
        QCOMPARE(t->lblgioco[4]->text(), QString("Attesa"));
        QCOMPARE(t->lblgioco[3]->text(), QString("------"));
        QVERIFY(!t->Timergioco[3]->isActive());
        QCOMPARE(sfondo_disegnato(t->lblgioco[3]), QColor(Qt::white));
    }

    // "&Nuova Partita" answered No after spins (a random game whose permanence
    // the player headed otherwise, continued: the table asks before emptying
    // it): the game goes on as it was. The marker stays on the last number,
    // the chip detail stays open, every method keeps its proposal and its
    // blinking, and both files are byte for byte as they were.
    void nuovaPartita_rispostaNo_dopoLeSpin_tavoloComEra() {
        Permanenza perm;
        perm.intestazione = {"G", "Casa", "1", "01/02/15"};
        for (int n : {1, 3, 2, 5, 4, 6, 7, 9, 8, 12, 10}) perm.righe.push_back({int(perm.righe.size()) + 1, n});
        QVERIFY(scrivi_permanenza(prm("G"), perm));
        QVERIFY(salva_stato(sml("G"), prova::partita_salvata("G", 11)));
        amb->msg.prossima(true);  // the header as it is
        auto *t = dall_elenco("G", true);
        QVERIFY(t);
        for (int n : {11, 21}) spin(t, n);
        QCOMPARE(t->partita().numero_boules(), 13);
        // What the player sees of the game.
        const auto vista = [t] {
            QStringList v;
            for (QLabel *l : t->lblgioco) v << (l ? l->text() : QString());
            for (QTimer *tm : t->Timergioco) v << (tm->isActive() ? "lampeggia" : "fermo");
            for (QLabel *l : t->lblcred) v << l->text();
            for (QLabel *l : t->lblstat) v << (l ? l->text() : QString());
            v << QString("marcatore %1 %2").arg(t->imagedado->isVisibleTo(t)).arg(t->imagedado->x());
            v << QString("dettaglio %1 %2").arg(t->Frm_dett->isVisibleTo(t)).arg(t->imgzoom->isVisibleTo(t));
            v << t->MSFlexGrid1->testo(12, 0);
            return v;
        };
        const auto nuova_partita_no = [&] {
            const QByteArray prima_prm = prova::leggi_file(prm("G")), prima_sml = prova::leggi_file(sml("G"));
            const QStringList prima = vista();
            const qsizetype domande = amb->msg.visti.size();
            amb->msg.prossima(false);
            QTest::mouseClick(t->Command1, Qt::LeftButton);
            QCOMPARE(amb->msg.visti.size(), domande + 1);
            QVERIFY(amb->msg.visti.last().domanda);
            QCOMPARE(vista(), prima);
            QCOMPARE(prova::leggi_file(prm("G")), prima_prm);
            QCOMPARE(prova::leggi_file(sml("G")), prima_sml);
        };
        // Right after the spins: the marker on the last number, a method proposing.
        QVERIFY(t->imagedado->isVisibleTo(t));
        QVERIFY(t->lblgioco[0]->text() != "Attesa");
        QVERIFY(t->Timergioco[0]->isActive());
        nuova_partita_no();
        // A chip laid: its detail open, the bet kept.
        clic(t, 152);
        QVERIFY(t->Frm_dett->isVisibleTo(t));
        nuova_partita_no();
        QVERIFY(t->partita().scheda(152).giocata());
        QCOMPARE(t->partita().numero_boules(), 13);
    }

    // A continued game shows at once what the methods propose.
    void continua_metodiSubito() {
        auto *t = nuova();
        QVERIFY(t);
        for (int n : {1, 3, 2, 5, 4, 6, 7, 9, 8, 12, 10, 11}) spin(t, n);
        QTest::mouseClick(t->Command3, Qt::LeftButton);
        lascia();
        t = dall_elenco("PROVA", true);
        QVERIFY(t);
        QCOMPARE(t->lblstat[0]->text(), QString("12"));
        QCOMPARE(t->lblgioco[0]->text(), QString("+1"));
        QCOMPARE(t->lblgioco[6]->text(), QString("Nero"));
        QVERIFY(t->Timergioco[0]->isActive());
    }

    // Closing while the wheel turns settles the spin first: the permanence and
    // the save agree, and the continued game goes on from both.
    void chiusuraDuranteLoSpin_prmESmlConcordano() {
        auto *t = nuova();
        QVERIFY(t);
        spin(t, 17);
        clic(t, 152);
        casuale->valori.push_back(posizione_ruota(5));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        for (int i = 0; i < 20; ++i) t->Timer1_Timer();
        QVERIFY(t->in_giro());
        QCOMPARE(spin_file("PROVA"), (QList<int>{17, 5}));
        t->close();
        lascia();
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
        QVERIFY(amb->suoni.in_ciclo.isEmpty());
        const auto s = carica_stato(sml("PROVA"));
        QVERIFY(s);
        QCOMPARE(s->numero_boules, 2);
        QCOMPARE(s->cassa, 105LL);  // 5 on red, paid 10
        QVERIFY(amb->msg.visti.isEmpty());

        t = dall_elenco("PROVA", true);
        QVERIFY(t);
        QCOMPARE(t->lblstat[0]->text(), QString("2"));
        QCOMPARE(t->MSFlexGrid1->testo(1, 0), QString("5"));
        QCOMPARE(t->lblcred[0]->text(), QString("105"));
        spin(t, 9);
        QCOMPARE(spin_file("PROVA"), (QList<int>{17, 5, 9}));
        QCOMPARE(carica_stato(sml("PROVA"))->numero_boules, 3);
    }

    // The window is enabled again before the number's and colour's sounds,
    // which wait with the program's events running: a close that comes then
    // ("&Chiudi", the window's own, the frame's that takes the window along)
    // waits for the settlement to end, and the window goes only after it, with
    // the game saved.
    void chiusuraDuranteISuoni_dopoIlRegolamento_data() {
        QTest::addColumn<int>("come");
        QTest::newRow("&Chiudi") << 0;
        QTest::newRow("chiusura della finestra") << 1;
        QTest::newRow("chiusura del programma") << 2;
        // The program asks the table to close first (as the operating menu's
        // buttons do through the windows' registry), then the player clicks
        // "&Chiudi": the player's close wins and the menu comes back.
        QTest::newRow("chiusura chiesta dal programma, poi &Chiudi") << 3;
    }
    void chiusuraDuranteISuoni_dopoIlRegolamento() {
        QFETCH(int, come);
        MDIForm1::termina = [] {};
        auto *t = nuova();
        QVERIFY(t);
        QPointer<Form_tavolo> vivo(t);
        int sincroni = 0;
        amb->suoni.durante_sincrono = [&](const QString &) {
            if (++sincroni == 1) {
                QVERIFY(vivo && vivo->isEnabled());
                if (come == 0)
                    QTest::mouseClick(vivo->Command3, Qt::LeftButton);
                else if (come == 1)
                    QMetaObject::invokeMethod(vivo, [vivo] { vivo->close(); }, Qt::QueuedConnection);
                else if (come == 3) {
                    Finestre::istanza().chiudi("Form_tavolo");
                    QVERIFY(vivo && vivo->isVisible());
                    QTest::mouseClick(vivo->Command3, Qt::LeftButton);
                } else
                    QMetaObject::invokeMethod(MDIForm1::istanza(), [] { MDIForm1::istanza()->close(); },
                                              Qt::QueuedConnection);
                // A second spin asked meanwhile does not start inside this one.
                QTest::mouseClick(vivo->Picture2, Qt::LeftButton);
            }
            lascia();  // deferred deletes included
            QVERIFY(vivo);
        };
        spin(t, 17);
        amb->suoni.durante_sincrono = {};
        QCOMPARE(sincroni, 2);  // "17.wav", then "black.wav"
        QVERIFY(vivo);
        lascia();
        // The program's end comes from the event loop, a pass later.
        QTRY_VERIFY(vivo.isNull());
        QVERIFY(!Finestre::istanza().caricata("Form_tavolo"));
        QCOMPARE(spin_file("PROVA"), QList<int>{17});
        QCOMPARE(carica_stato(sml("PROVA"))->numero_boules, 1);
        // "&Chiudi" and the desktop's close bring the operating menu back.
        if (come != 2) {
            QVERIFY(Finestre::istanza().se_aperta<form_menu>()->visibile());
            QVERIFY(MDIForm1::istanza()->Toolbar1->isVisible());
        }
        if (come == 2) QVERIFY(!MDIForm1::istanza());
    }

#ifdef Q_OS_LINUX
    // The spin cannot be appended: the writer's message, no wheel, nothing
    // counted. The save fails: said, and the game goes on.
    void fileNonScritti_messaggioEPartitaCheProsegue() {
        auto *t = nuova();
        QVERIFY(t);
        const qint64 dimensione = QFileInfo(prm("PROVA")).size();
        {
            prova::LimiteFile limite(dimensione);
            if (!limite.attivo()) QSKIP("limite sui file non disponibile");
            casuale->valori.push_back(posizione_ruota(17));
            QTest::mouseClick(t->Picture2, Qt::LeftButton);
        }
        QCOMPARE(amb->msg.visti.size(), 1);
        QVERIFY(amb->msg.ultimo().contains("PROVA.prm"));
        QVERIFY(!timer.acceso);
        QVERIFY(t->isEnabled());
        QVERIFY(amb->suoni.cicli.isEmpty());
        QCOMPARE(t->partita().numero_boules(), 0);
        QCOMPARE(prova::leggi_file(prm("PROVA")).size(), dimensione);

        const QByteArray salvata = prova::leggi_file(sml("PROVA"));
        casuale->valori.push_back(posizione_ruota(17));
        QTest::mouseClick(t->Picture2, Qt::LeftButton);
        {
            prova::LimiteFile limite(20);  // the save's scratch file cannot be written
            gira(t);
        }
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(prova::leggi_file(sml("PROVA")), salvata);
        QVERIFY(t->isEnabled());
        QCOMPARE(t->lblstat[0]->text(), QString("1"));
        spin(t, 3);
        QCOMPARE(amb->msg.visti.size(), 2);
        QCOMPARE(carica_stato(sml("PROVA"))->numero_boules, 2);
    }
#endif

    // "&Statistiche": the spins played so far, none said as such, and back.
    void statistiche_delleSpinGiocate_eRitorno() {
        auto *t = nuova();
        QVERIFY(t);
        QVERIFY(t->Command2->isEnabled());
        QTest::mouseClick(t->Command2, Qt::LeftButton);
        lascia();
        auto *s = Finestre::istanza().se_aperta<form_stat>();
        QVERIFY(s);
        QVERIFY(s->visibile());
        QVERIFY(!t->isVisible());
        QCOMPARE(s->lblperm[0]->text(), QString("PROVA"));
        QCOMPARE(s->lblperm[1]->text(), QString("Simulazione"));
        QCOMPARE(s->lblperm[3]->text(), QString("1"));
        QCOMPARE(s->lblperm[4]->text(), QString("0"));
        QVERIFY(s->limite().nessuna());
        for (int r = 0; r < kChances; ++r) QCOMPARE(s->lblfreq[std::size_t(r)]->text(), QString("0"));
        QCOMPARE(s->Command7->text(), QString("Simulazion&e"));
        QTest::mouseClick(s->Command7, Qt::LeftButton);
        lascia();
        QVERIFY(!form_caricata("form_stat"));
        QVERIFY(t->isVisible());

        for (int n : {1, 3, 5}) spin(t, n);
        QTest::mouseClick(t->Command2, Qt::LeftButton);
        lascia();
        s = Finestre::istanza().se_aperta<form_stat>();
        QVERIFY(s);
        QCOMPARE(s->lblperm[4]->text(), QString("3"));
        QVERIFY(amb->msg.visti.isEmpty());
    }

    void guida_apreLaGuida() {
        AvvioFinto avvio;
        Installa g(&avvio);
        avvio.desktop = {{42, "Guida Rapida", true, false}};
        auto *t = nuova();
        QVERIFY(t);
        QVERIFY(t->Command4->isEnabled());
        QTest::mouseClick(t->Command4, Qt::LeftButton);
        QCOMPARE(avvio.mostrate, QList<quintptr>{42});
    }
};

QTEST_MAIN(TestFormTavoloSpin)
#include "test_form_tavolo_spin.moc"
