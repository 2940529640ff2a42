// A game on the table as the player meets it: the start of new and replayed
// games with their files, chips within the limits and the cash, removal,
// cancel and repeat, payouts and the credit, the spin's settlement with the
// exposure and the kept bets.
#include "partita_prova.h"

#include "limite_file.h"

using namespace dq;
using namespace dq::prova;

// Qt Test case for PartitaTavolo built on the PartitaProva fixture, whose members (cartella,
// file(), con_cassa, punta, gioca, replay and the rest) these slots call; each private slot is one
// test, and a slot ending in _data feeds rows to the slot of the same name without it.
class TestPartitaTavolo : public PartitaProva {
    Q_OBJECT

private slots:
    // Runs before every test slot, so each test starts from a fresh archive folder and no file
    // from an earlier test can change its result.
    void init() { nuova_cartella(); }

    // A new random game writes only the permanence header at start; the save file is expected to
    // appear only once a spin has been played, as spin_casuale checks.
    void nuovaCasuale_creaLaPermanenza() {
        PartitaTavolo p(cartella);
        QString errore;
        QVERIFY2(p.inizia("PROVA", Modo::NuovaCasuale, kOggi, &errore), qPrintable(errore));
        QCOMPARE(prova::leggi_file(file("PROVA.prm")),
                 QByteArray("\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n"));
        QVERIFY(!QFile::exists(file("PROVA.sml")));
        // A new game starts with 100 in the cash and the 5 chip selected; every figure that
        // depends on a played spin or a bet is expected to be empty text, not "0".
        QCOMPARE(p.cassa(), 100LL);
        QCOMPARE(p.testo_cassa(), QString("100"));
        QCOMPARE(p.testo_credito(), QStringLiteral("Credito Iniziale   € 100 "));
        QCOMPARE(p.fiche(), 5);
        for (const QString &t : {p.testo_puntata_totale(), p.testo_vincita_lorda(), p.testo_boules(),
                                 p.testo_vincita_max(), p.testo_esposizione()})
            QVERIFY(t.isEmpty());
        QCOMPARE(p.testo_nome(), QString("PROVA"));
        QVERIFY(!p.replay());
        QVERIFY(!p.completata());

        // A file of that name, even with its header alone, is not touched
        // without the player's Yes.
        prova::scrivi_file(file("ALTRA.prm"), "\"ALTRA\",\"Campione\",\"2\",\"01/01/14\"\r\n");
        // A second object in the same folder, so the refused start below leaves p untouched.
        PartitaTavolo q(cartella);
        // Refusal comes with a pending decision instead of an error: the caller is expected to ask
        // the player before the file is replaced.
        QVERIFY(!q.inizia("ALTRA", Modo::NuovaCasuale, kOggi));
        QCOMPARE(q.decisione().domanda, Domanda::SostituisciNome);
        QCOMPARE(prova::leggi_file(file("ALTRA.prm")),
                 QByteArray("\"ALTRA\",\"Campione\",\"2\",\"01/01/14\"\r\n"));
    }

    void nuovaCasuale_rifiuti() {
        // A permanence under the name is asked about first.
        QVERIFY(scrivi_permanenza(file("PIENA.prm"), con_numeri("PIENA", {1, 2})));
        const QByteArray prima = prova::leggi_file(file("PIENA.prm"));
        PartitaTavolo p(cartella);
        QString errore;
        // A permanence that already holds numbers is refused the same way, and the question comes
        // back as the error text.
        QVERIFY(!p.inizia("PIENA", Modo::NuovaCasuale, kOggi, &errore));
        QCOMPARE(errore, QString::fromUtf8("Una permanenza con questo nome già esiste. Sovascrivere?"));
        QVERIFY(!p.avviata());
        QCOMPARE(prova::leggi_file(file("PIENA.prm")), prima);
        // A name that would lead elsewhere.
        for (const QString &nome : {QString("../fuori"), QString("a/b"), QString(".."), QString()}) {
            QVERIFY(!p.inizia(nome, Modo::NuovaCasuale, kOggi, &errore));
            QVERIFY(!errore.isEmpty());
        }
        QVERIFY(!QFile::exists(dir->path() + "/../fuori.prm"));
        // The archive folder is missing: the writer's reason is shown.
        PartitaTavolo senza(cartella + "manca/");
        QVERIFY(!senza.inizia("PROVA", Modo::NuovaCasuale, kOggi, &errore));
        // Only the presence of the file name is checked, because the rest of the text comes from
        // the file writer.
        QVERIFY(errore.contains("PROVA.prm"));
    }

    void limiti_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("gia");  // amount already on the area
        QTest::addColumn<int>("fiche");
        QTest::addColumn<bool>("prima");  // through the click on the area itself
        QTest::addColumn<bool>("accettata");
        QTest::addColumn<QString>("messaggio");
        const QString numero = QStringLiteral(" La Puntata Massima su 1 Numero è 500 €");
        // Each limit row adds one chip to an area that already holds gia; 475 + 25 reaches the
        // number limit of 500 exactly and passes, while 500 + 5 goes past it and is refused.
        QTest::newRow("numero 475 + 25") << 69 << 475 << 25 << false << true << "";
        QTest::newRow("numero 500 + 5") << 69 << 500 << 5 << false << false << numero;
        // The first chip on an empty number may itself be the full 500.
        QTest::newRow("primo 500 sul numero") << 0 << 0 << 500 << true << true << "";
        QTest::newRow("cavallo 1000 + 5") << 68 << 1000 << 5 << false << false
                                          << QStringLiteral(" La Puntata Massima sui Cavalli è 1000 €");
        QTest::newRow("cavallo 995 + 5") << 1 << 995 << 5 << false << true << "";
        QTest::newRow("terzina 1500 + 5") << 2 << 1500 << 5 << false << false
                                          << QStringLiteral(" La Puntata Massima sulle Terzine è 1500 €");
        // 1600 + 500 = 2100 is over the carrè limit of 2000, so the whole chip is refused rather
        // than cut down to 400.
        QTest::newRow("carre 1600 + 500") << 6 << 1600 << 500 << false << false
                                          << QStringLiteral(" La Puntata Massima sul Carrè è 2000 €");
        // 2500 + 500 = 3000 on a sestina is accepted, so its limit is at least 3000.
        QTest::newRow("sestina 2500 + 500") << 18 << 2500 << 500 << false << true << "";
        QTest::newRow("dozzina 6000 + 5") << 153 << 6000 << 5 << false << false
                                          << QStringLiteral(" La Puntata Massima sulle Chance Doppie è 6000 €");
        QTest::newRow("colonna 5600 + 100") << 145 << 5600 << 100 << false << true << "";
        QTest::newRow("semplice 8500 + 500") << kRosso << 8500 << 500 << false << true << "";
        QTest::newRow("semplice 9000 + 5") << kRosso << 9000 << 5 << false << false
                                           << QStringLiteral(" La Puntata Massima sulle Chance Semplici è 9000 €");
        // A click on the area itself once it holds a bet passes the limit too.
        QTest::newRow("clic sull'area giocata") << 69 << 500 << 5 << true << false << numero;
        QTest::newRow("clic sull'area giocata entro") << 69 << 400 << 100 << true << true << "";
    }
    void limiti() {
        QFETCH(int, area);
        QFETCH(int, gia);
        QFETCH(int, fiche);
        QFETCH(bool, prima);
        QFETCH(bool, accettata);
        QFETCH(QString, messaggio);
        // A cash of 100000 is large enough that only the table limits can refuse a chip in these
        // rows.
        auto p = con_cassa(100000);
        // The existing amount is placed before the cash and the area's record are taken, so the
        // checks below measure only the effect of the one new chip.
        punta(*p, area, gia);
        const long long cassa = p->cassa();
        const SchedaPuntata scheda = p->scheda(area);
        p->scegli_fiche(fiche);
        // controllo_max is asked before the chip is placed and must agree with the outcome of the
        // placement itself.
        QCOMPARE(p->controllo_max(area), accettata);
        const auto e = prima ? p->prima_fiche(area) : p->aggiungi_fiche(area);
        QCOMPARE(e.ok(), accettata);
        QCOMPARE(e.messaggio, messaggio);
        if (accettata) {
            QCOMPARE(p->scheda(area).totale(), (long long)(gia + fiche));
            QCOMPARE(p->cassa(), cassa - fiche);
        } else {
            QCOMPARE(e.esito, EsitoFiche::Limite);
            // A refused chip leaves the area's record identical to its earlier state and the cash
            // unchanged.
            QVERIFY(p->scheda(area) == scheda);
            QCOMPARE(p->cassa(), cassa);
        }
        // Only this one area ever holds a bet, so the table total must equal its total whether the
        // chip was accepted or not.
        QCOMPARE(p->puntata_totale(), (long long)p->scheda(area).totale());
    }

    // Every number 0 to 36 takes one 500 chip and then refuses a 5; the table total is 37 × 500 =
    // 18500.
    void limiti_ogniNumeroA500() {
        auto p = con_cassa(100000, 500);
        for (int n = 0; n <= 36; ++n) {
            const int a = area_del_numero(n);
            QVERIFY(p->prima_fiche(a).ok());
            // The 5 chip is selected only for the over-limit try, and 500 is selected again so the
            // next number starts with a full 500.
            p->scegli_fiche(5);
            QCOMPARE(p->aggiungi_fiche(a).esito, EsitoFiche::Limite);
            p->scegli_fiche(500);
        }
        QCOMPARE(p->puntata_totale(), 37 * 500LL);
    }

    void cassa_primaFicheEControlloLimitePrima() {
        // 25 in the cash and the 25 chip: accepted, the cash goes to 0.
        auto p = con_cassa(25, 25);
        auto e = p->prima_fiche(40);
        QVERIFY(e.ok());
        QCOMPARE(p->testo_cassa(), QString("0"));
        QCOMPARE(p->testo_puntata_totale(), QString("25"));
        QCOMPARE(p->scheda(40).testo(), QString("0000000000010000000000000000250"));

        // 20 in the cash and the 25 chip: refused, nothing changes.
        p = con_cassa(20, 25);
        e = p->prima_fiche(40);
        QCOMPARE(e.esito, EsitoFiche::CassaInsufficiente);
        QCOMPARE(e.messaggio, QString("Cassa non Sufficente"));
        QCOMPARE(p->cassa(), 20LL);
        // A refused first chip sets nothing: the total stays empty text and the area is neither
        // played nor marked.
        QCOMPARE(p->testo_puntata_totale(), QString());
        QVERIFY(!p->scheda(40).giocata());
        QVERIFY(!p->segnata(40));

        // A chip that breaks the limit shows the limit even when the cash is short.
        p = con_cassa(505, 500);
        QVERIFY(p->prima_fiche(0).ok());
        QCOMPARE(p->aggiungi_fiche(0).esito, EsitoFiche::Limite);
    }

    void altraFiche_eRimozione() {
        auto partita = con_cassa(1000);
        PartitaTavolo &p = *partita;
        // The first chip is the default 5, then 100 more: 105 on the area and 1000 − 105 = 895 in
        // the cash.
        QVERIFY(p.prima_fiche(28).ok());
        p.scegli_fiche(100);
        QVERIFY(p.aggiungi_fiche(28).ok());
        QCOMPARE(p.scheda(28).testo(), QString("0000010000000000010000000001050"));
        QCOMPARE(p.puntata_totale(), 105LL);
        QCOMPARE(p.cassa(), 1000LL - 105);
        // The area keeps the picture of the chip it was first given, even though the larger 100
        // came later.
        QCOMPARE(p.fiche_area(28), 5);  // the picture of the first chip
        // Another chip in the rack changes nothing on the table.
        p.scegli_fiche(25);
        QCOMPARE(p.scheda(28).totale(), 105LL);
        QCOMPARE(p.fiche_area(28), 5);
        // 7 is not a chip of the rack, so the selection stays at 25.
        p.scegli_fiche(7);
        QCOMPARE(p.fiche(), 25);

        // Removal returns the amount paid back into the cash; the area stays marked though it no
        // longer holds a bet.
        QCOMPARE(p.togli_puntata(28), 105LL);
        QCOMPARE(p.cassa(), 1000LL);
        QCOMPARE(p.testo_puntata_totale(), QString());
        QVERIFY(!p.scheda(28).giocata());
        QCOMPARE(p.fiche_area(28), 0);
        QVERIFY(p.segnata(28));
        QCOMPARE(p.togli_puntata(28), 0LL);  // an empty area: nothing moves
        QCOMPARE(p.cassa(), 1000LL);
    }

    void vincite_data() {
        QTest::addColumn<QList<int>>("aree");  // 10 on each
        QTest::addColumn<QList<int>>("tolte");  // bets taken back before the spin
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("vincita");  // "Vincita Lorda" afterwards
        // Collects every area that covers 17, so the first row bets 10 on each of them at once.
        QList<int> copre17;
        for (int a = 0; a < kAree; ++a)
            if (area_puntata(a).copre(17)) copre17 << a;
        QTest::newRow("17 aree del 17") << copre17 << QList<int>{} << 17 << "1800";
        // 10 on area 69 (the 17) and 10 on Nero: 360 + 20 = 380, each gross including its stake.
        QTest::newRow("17 e Nero") << QList<int>{69, kNero} << QList<int>{} << 17 << "380";
        // On zero the Rosso stake brings nothing back; the 570 comes from the other three areas
        // alone.
        QTest::newRow("zero") << QList<int>{0, 2, 6, kRosso} << QList<int>{} << 0 << "570";
        // An empty expected text converts to 0 through toLongLong, so the win is 0 and the cash
        // does not move.
        QTest::newRow("zero e chance esterne") << QList<int>{145, 150, 148, kNero} << QList<int>{} << 0 << "";
        QTest::newRow("2 e le terzine dello zero") << QList<int>{2, 4, 12} << QList<int>{} << 2 << "360";
        QTest::newRow("nessuna copre") << QList<int>{69, kNero} << QList<int>{} << 18 << "";
        // A bet removed before the spin expects the text "0", while the rows whose bets simply
        // lose expect empty text.
        QTest::newRow("puntata tolta") << QList<int>{69} << QList<int>{69} << 17 << "0";
    }
    void vincite() {
        QFETCH(QList<int>, aree);
        QFETCH(QList<int>, tolte);
        QFETCH(int, numero);
        QFETCH(QString, vincita);
        auto p = con_cassa(1000);
        for (int a : aree) punta(*p, a, 10);
        for (int a : tolte) p->togli_puntata(a);
        // The cash is read after the stakes are taken, so the only change expected from the spin
        // is the gross win itself.
        const long long cassa = p->cassa();
        // controllo_vincita returns the gross win and also adds it to the cash, as the next two
        // checks require.
        QCOMPARE(p->controllo_vincita(numero), vincita.toLongLong());
        QCOMPARE(p->testo_vincita_lorda(), vincita);
        QCOMPARE(p->cassa(), cassa + vincita.toLongLong());
        // The best gross win of the save was 360: it grows only past it.
        QCOMPARE(p->testo_vincita_max(), vincita.toLongLong() > 360 ? vincita : QString("360"));
    }

    void spin_esposizioneEVincitaVisibile() {
        // Stakes 10 and 20 lost, a win, 25 and 10 lost.
        auto p = replay({2, 4, 1, 6, 8});
        const QList<int> poste = {10, 20, 10, 25, 10};
        const QStringList attese = {"10", "30", "30", "30", "35"};
        for (int i = 0; i < poste.size(); ++i) {
            punta(*p, kRosso, poste[i]);
            gioca(*p);
            QCOMPARE(p->testo_esposizione(), attese[i]);
            QCOMPARE(p->testo_boules(), QString::number(i + 1));
            // After a spin without keeping, every area is cleared and the table total is empty
            // again.
            QVERIFY(!p->scheda(kRosso).giocata());
            QCOMPARE(p->testo_puntata_totale(), QString());
            // The gross win of the spin stays shown after the table is cleared.
            QCOMPARE(p->testo_vincita_lorda(), i == 2 ? QString("20") : QString());
        }
        QCOMPARE(p->esposizione(), 35LL);
        QCOMPARE(p->cassa(), 100LL - 10 - 20 + 10 - 25 - 10);
        QCOMPARE(p->boule(), (std::vector<int>{2, 4, 1, 6, 8}));

        // A new game starts both figures again.
        QVERIFY(p->nuova_partita(kOggi));
        QCOMPARE(p->esposizione(), 0LL);
        QCOMPARE(p->testo_esposizione(), QString());
        punta(*p, kRosso, 5);
        gioca(*p);
        QCOMPARE(p->testo_esposizione(), QString("5"));
    }

    void spin_senzaPuntate() {
        // No bets: neither the exposure nor the cash moves; the count and the
        // save follow all the same.
        auto p = replay({4, 9});
        // A spin with nothing on the table still counts as a boule and is saved, as the saved
        // boule count of 1 shows.
        gioca(*p);
        QCOMPARE(p->testo_esposizione(), QString());
        QCOMPARE(p->cassa(), 100LL);
        QCOMPARE(p->testo_vincita_lorda(), QString());
        QCOMPARE(p->testo_boules(), QString("1"));
        QCOMPARE(carica_stato(file("Sanremo.sml"))->numero_boules, 1);
    }

    void spin_mantieniPuntataSalvataConLaCassa() {
        auto p = replay({1, 3, 2});
        punta(*p, kRosso, 10);
        punta(*p, 69, 5);
        // Cash 100 − 15 = 85, plus the gross 20 is 105, minus the kept 10 stake taken again is 95.
        gioca(*p, true);  // 1 is red: Rosso won, the 17 lost
        QCOMPARE(p->testo_cassa(), QString::number(100 - 15 + 20 - 10));
        QCOMPARE(p->testo_puntata_totale(), QString("10"));
        QCOMPARE(p->scheda(kRosso).testo(), QString("0000020000000000000000000000100"));
        QVERIFY(!p->scheda(69).giocata());
        QCOMPARE(p->testo_vincita_lorda(), QString("20"));
        // The kept stake is saved with the cash: a continued game loses nothing.
        const auto s = carica_stato(file("Sanremo.sml"));
        QVERIFY(s);
        // The save holds 105, the displayed 95 plus the 10 still on the table, so a continued game
        // that starts with no bets has lost nothing.
        QCOMPARE(s->cassa, 105LL);
        QCOMPARE(s->testo_cassa, QString("105"));
        PartitaTavolo dopo(cartella);
        QVERIFY(dopo.inizia("Sanremo", Modo::Continua, kOggi));
        QCOMPARE(dopo.cassa(), 105LL);
        QCOMPARE(dopo.puntata_totale(), 0LL);

        // Kept again, the bet keeps winning; lost, it goes.
        gioca(*p, true);  // 3 red
        // Again: 95 + 20 − 10 = 105 with the stake kept on the table.
        QCOMPARE(p->cassa(), 95LL + 20 - 10);
        QCOMPARE(p->puntata_totale(), 10LL);
        // The kept bet loses on black: nothing is taken again, the cash stays 105 and the table is
        // empty.
        gioca(*p, true);  // 2 black
        QCOMPARE(p->cassa(), 105LL);
        QCOMPARE(p->puntata_totale(), 0LL);
        QVERIFY(!p->scheda(kRosso).giocata());
    }

    void spin_replayCompletata() {
        auto p = replay({5, 7, 9});
        // Three spins use up the three-number permanence and leave the replay complete.
        for (int i = 0; i < 3; ++i) gioca(*p);
        QVERIFY(p->completata());
        const QByteArray sml = prova::leggi_file(file("Sanremo.sml"));
        const QByteArray prm = prova::leggi_file(file("Sanremo.prm"));
        punta(*p, kRosso, 10);
        // A spin asked past the end returns Completata without playing: the count stays 3, the bet
        // stays on the table and neither file changes.
        const auto e = p->inizia_spin({});
        QCOMPARE(e.esito, PartitaTavolo::EsitoEstrazione::Completata);
        QCOMPARE(e.messaggio, QString("Simulazione Completata"));
        QCOMPARE(p->numero_boules(), 3);
        QCOMPARE(p->puntata_totale(), 10LL);
        QCOMPARE(prova::leggi_file(file("Sanremo.sml")), sml);
        QCOMPARE(prova::leggi_file(file("Sanremo.prm")), prm);
        // "&Nuova Partita" replays from the first spin; the permanence is kept.
        QVERIFY(p->nuova_partita(kOggi));
        QVERIFY(!QFile::exists(file("Sanremo.sml")));
        QCOMPARE(prova::leggi_file(file("Sanremo.prm")), prm);
        QCOMPARE(p->cassa(), 100LL);
        // After the restart the first number of the permanence, 5, is drawn again.
        QCOMPARE(p->inizia_spin({}).numero, 5);
    }

    void spin_casuale() {
        PartitaTavolo p(cartella);
        QVERIFY(p.inizia("PROVA", Modo::NuovaCasuale, kOggi));
        // The function passed in returns a wheel position; the result carries both the position
        // and the number it holds.
        auto e = p.inizia_spin([] { return 8; });  // wheel position 8 holds 17
        QCOMPARE(e.esito, PartitaTavolo::EsitoEstrazione::Estratta);
        QCOMPARE(e.numero, 17);
        QCOMPARE(e.posizione, 8);
        QVERIFY(p.spin_in_corso());
        // While a spin is started and not completed, another start is refused as NonPronta.
        QCOMPARE(p.inizia_spin([] { return 0; }).esito, PartitaTavolo::EsitoEstrazione::NonPronta);
        QVERIFY(p.completa_spin(false).salvata);
        QVERIFY(p.inizia_spin([] { return 0; }).esito == PartitaTavolo::EsitoEstrazione::Estratta);
        p.completa_spin(false);
        // The permanence grows by one line per spin, counter then number, after the header;
        // position 0 gives 0.
        QCOMPARE(prova::leggi_file(file("PROVA.prm")),
                 QByteArray("\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n1,17\r\n2,0\r\n"));
        QCOMPARE(prova::leggi_file(file("PROVA.sml")),
                 QByteArray("100,5,\"\",2,\"\",\"100\"\r\n"
                            "\"100\",\"\",\"\",\"Credito Iniziale   \x80 100 \"\r\n"
                            "2,\"\",\"\",\"PROVA\",\"\"\r\n"));

        // A save that cannot be written is reported; the game goes on.
        QVERIFY(QDir().mkdir(file("PROVA.sml.blocco")));
        QFile::remove(file("PROVA.sml"));
        QVERIFY(QDir().rename(file("PROVA.sml.blocco"), file("PROVA.sml")));
        QVERIFY(p.inizia_spin([] { return 1; }).esito == PartitaTavolo::EsitoEstrazione::Estratta);
        const auto c = p.completa_spin(false);
        // The failed save is reported by name, yet the spin counts (3 boules) and no spin is left
        // running.
        QVERIFY(!c.salvata);
        QVERIFY(c.errore.contains("PROVA.sml"));
        QCOMPARE(p.numero_boules(), 3);
        QVERIFY(!p.spin_in_corso());

        // A spin that cannot be written is not played.
        QFile::remove(file("PROVA.prm"));
        punta(p, kRosso, 10);
        e = p.inizia_spin([] { return 3; });
        QCOMPARE(e.esito, PartitaTavolo::EsitoEstrazione::FileNonScritto);
        QVERIFY(e.messaggio.contains("PROVA.prm"));
        QCOMPARE(p.numero_boules(), 3);
        QVERIFY(!p.spin_in_corso());
        QCOMPARE(p.puntata_totale(), 10LL);
    }

    void spin_casualeFermoA20000() {
        // The save already holds kMassimoBoule spins, so the very next spin must hit the cap.
        prepara(salvataggio(kMassimoBoule, 100), kMassimoBoule);
        PartitaTavolo p(cartella);
        QVERIFY(p.inizia("PROVA", Modo::Continua, kOggi));
        const auto e = p.inizia_spin([] { return 1; });
        QCOMPARE(e.esito, PartitaTavolo::EsitoEstrazione::Limite);
        QCOMPARE(e.messaggio, QString("Massimo 20000 Spin!"));
        QCOMPARE(p.numero_boules(), kMassimoBoule);
    }

    void credito_data() {
        QTest::addColumn<qlonglong>("credito");
        QTest::addColumn<int>("fiche");
        QTest::addColumn<bool>("accettato");
        QTest::addColumn<QString>("testo");
        // 99500 + 500 = 100000 reaches the ceiling exactly and is accepted; 99600 + 500 = 100100
        // goes past it and is refused.
        QTest::newRow("fino a 100000") << 99500LL << 500 << true << QStringLiteral("Credito  €100000    ");
        QTest::newRow("oltre 100000") << 99600LL << 500 << false
                                      << QStringLiteral("Credito Iniziale   € 99600 ");
        QTest::newRow("25 su 100") << 100LL << 25 << true << QStringLiteral("Credito  €125    ");
    }
    void credito() {
        QFETCH(qlonglong, credito);
        QFETCH(int, fiche);
        QFETCH(bool, accettato);
        QFETCH(QString, testo);
        // The save carries the credit, its text and the selected chip, because aggiungi_credito
        // adds the selected chip's value.
        StatoPartita s = salvataggio(0, credito);
        s.credito_iniziale = credito;
        s.testo_credito = PartitaTavolo::testo_credito_iniziale(credito);
        s.fiche = fiche;
        prepara(s, 0);
        PartitaTavolo p(cartella);
        QVERIFY(p.inizia("PROVA", Modo::Continua, kOggi));
        QString messaggio;
        QCOMPARE(p.aggiungi_credito(&messaggio), accettato);
        QCOMPARE(messaggio, accettato ? QString() : QStringLiteral("Credito Massimo Consentito € 100.000 "));
        QCOMPARE(p.testo_credito(), testo);
        // An accepted credit raises both the initial credit and the cash by the chip value.
        QCOMPARE(p.credito_iniziale(), credito + (accettato ? fiche : 0));
        QCOMPARE(p.cassa(), credito + (accettato ? fiche : 0));
    }

    void annulla() {
        auto p = con_cassa(1000);
        // Cancelling an empty table is harmless: the cash stays at 1000.
        p->annulla_puntate();
        QCOMPARE(p->cassa(), 1000LL);
        punta(*p, kRosso, 30);
        punta(*p, 0, 105);
        QCOMPARE(p->testo_puntata_totale(), QString("135"));
        // All 135 returns to the cash, and the bet total and gross win both go back to empty text.
        p->annulla_puntate();
        QCOMPARE(p->cassa(), 1000LL);
        QCOMPARE(p->testo_puntata_totale(), QString());
        QCOMPARE(p->testo_vincita_lorda(), QString());
        for (int a = 0; a < kAree; ++a) QVERIFY(!p->scheda(a).giocata());
    }

    void ripeti_data() {
        QTest::addColumn<qlonglong>("cassa");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("cassa sufficiente") << 1000LL << "";
        // With 600 the loss leaves exactly 300, equal to the repeat, which is accepted and empties
        // the cash.
        QTest::newRow("cassa pari alla puntata") << 600LL << "";
        // With 550, losing 300 leaves 250, less than the 300 to repeat; the message ends in 28
        // spaces.
        QTest::newRow("cassa 250 su 300")
            << 550LL
            << "Cassa insufficente per la ripetizione della Puntata.\r\n  Cassa: 250\r\nPuntata: 300" +
                   QString(28, u' ');
    }
    void ripeti() {
        QFETCH(qlonglong, cassa);
        QFETCH(QString, messaggio);
        // Bets of 300 lost on a black number, then repeated.
        QVERIFY(scrivi_permanenza(file("PROVA.prm"), con_numeri("PROVA", {2, 4, 6})));
        QVERIFY(salva_stato(file("PROVA.sml"), salvataggio(0, cassa, "PROVA")));
        PartitaTavolo p(cartella);
        QVERIFY(p.inizia("PROVA", Modo::Continua, kOggi));

        // Before any spin there is nothing to repeat; the bets stay.
        punta(p, kRosso, 200);
        punta(p, 69, 100);
        QCOMPARE(p.ripeti_puntata().esito, PartitaTavolo::EsitoRipetizione::NienteDaRipetere);
        QCOMPARE(p.puntata_totale(), 300LL);
        gioca(p);
        QCOMPARE(p.cassa(), cassa - 300);

        // The chip chosen before repeating is the picture the repeated areas take.
        p.scegli_fiche(25);
        const auto r = p.ripeti_puntata();
        QCOMPARE(r.messaggio, messaggio);
        if (messaggio.isEmpty()) {
            QCOMPARE(r.esito, PartitaTavolo::EsitoRipetizione::Ripetuta);
            QCOMPARE(p.cassa(), cassa - 600);
            QCOMPARE(p.testo_puntata_totale(), QString("300"));
            QCOMPARE(p.scheda(kRosso).testo(), QString("0000000000000000020000000002000"));
            QCOMPARE(p.fiche_area(kRosso), 25);  // the chip selected now
            QCOMPARE(p.fiche_area(69), 25);
        } else {
            QCOMPARE(r.esito, PartitaTavolo::EsitoRipetizione::CassaInsufficiente);
            // A refused repeat places nothing: the cash stays at 250 and every area is empty.
            QCOMPARE(p.cassa(), 250LL);
            QCOMPARE(p.puntata_totale(), 0LL);
            for (int a = 0; a < kAree; ++a) QVERIFY(!p.scheda(a).giocata());
        }

        // After a spin with nothing on the table the repeat does nothing.
        p.annulla_puntate();
        gioca(p);
        punta(p, kNero, 5);
        QCOMPARE(p.ripeti_puntata().esito, PartitaTavolo::EsitoRipetizione::NienteDaRipetere);
        // The new 5 on Nero is left untouched by the refused repeat.
        QCOMPARE(p.puntata_totale(), 5LL);
    }

};

// Builds a main that runs every test slot under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestPartitaTavolo)
#include "test_partita_tavolo.moc"
