// A saved game continued, replaced or closed: what the files hold afterwards,
// and the files a game never touches (grown, replaced or damaged ones).
#include "partita_prova.h"

#include "limite_file.h"

using namespace dq;
using namespace dq::prova;

class TestPartitaSalvata : public PartitaProva {
    Q_OBJECT

private slots:
    void init() { nuova_cartella(); }

    void continua_data() {
        QTest::addColumn<bool>("gioco_replay");
        QTest::addColumn<int>("nel_file");
        QTest::addColumn<int>("salvate");
        QTest::addColumn<int>("boules");     // the spins the game goes on from
        QTest::addColumn<bool>("completata");
        QTest::newRow("casuale 13/12") << false << 13 << 12 << 12 << false;
        QTest::newRow("casuale 12/12") << false << 12 << 12 << 12 << false;
        QTest::newRow("replay 13/12") << true << 13 << 12 << 12 << false;
        QTest::newRow("replay 12/12") << true << 12 << 12 << 12 << true;
    }
    void continua() {
        QFETCH(bool, gioco_replay);
        QFETCH(int, nel_file);
        QFETCH(int, salvate);
        QFETCH(int, boules);
        QFETCH(bool, completata);
        const StatoPartita s = salvataggio(salvate, 140, gioco_replay ? "PROVA" : "");
        prepara(s, nel_file);
        const QByteArray prm = prova::leggi_file(file("PROVA.prm"));

        PartitaTavolo p(cartella);
        QString errore;
        QVERIFY2(p.inizia("PROVA", Modo::Continua, kOggi, &errore), qPrintable(errore));
        QCOMPARE(p.replay(), gioco_replay);
        QCOMPARE(p.numero_boules(), boules);
        QCOMPARE(QList<int>(p.boule().begin(), p.boule().end()), numeri(nel_file).mid(0, boules));
        QCOMPARE(p.completata(), completata);
        QCOMPARE(p.cassa(), 140LL);
        QCOMPARE(p.fiche(), 25);
        QCOMPARE(p.testo_vincita_max(), QString("360"));
        QCOMPARE(p.testo_esposizione(), QString("40"));
        QCOMPARE(p.testo_credito(), QStringLiteral("Credito Iniziale   € 100 "));
        QCOMPARE(p.testo_vincita_lorda(), QString());
        QCOMPARE(p.puntata_totale(), 0LL);
        // The unsettled draw a random game drops is named to the player.
        if (!gioco_replay && nel_file > salvate) {
            const int numero = numeri(nel_file).back();
            QCOMPARE(p.avviso(), QStringLiteral("La boule n. %1 (numero %2) non era stata regolata: è stata tolta "
                                                "dalla permanenza PROVA.prm.")
                                     .arg(nel_file)
                                     .arg(numero));
        } else {
            QCOMPARE(p.avviso(), QString());
        }

        const auto su_disco = leggi_permanenza(file("PROVA.prm"));
        QVERIFY(su_disco);
        if (gioco_replay)
            QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);  // the archive's file stays
        else
            QCOMPARE(int(su_disco->righe.size()), boules);  // spins never settled are gone

        // The next spin takes the next progressive number; the exposure goes on
        // from the saved 40.
        if (completata) return;
        punta(p, kRosso, 5);
        QVERIFY(p.inizia_spin([] { return 2; }).esito == PartitaTavolo::EsitoEstrazione::Estratta);
        QVERIFY(p.completa_spin(false).salvata);
        QCOMPARE(p.numero_boules(), boules + 1);
        const auto dopo = leggi_permanenza(file("PROVA.prm"));
        QVERIFY(dopo);
        QCOMPARE(int(dopo->righe.size()), gioco_replay ? nel_file : boules + 1);
        QCOMPARE(carica_stato(file("PROVA.sml"))->numero_boules, boules + 1);
        QVERIFY(!numero_rosso(p.boule().back()));
        QCOMPARE(p.testo_esposizione(), QString("40"));  // a loss of 5 stays below it
    }

    // The file under the save is checked both ways before the game goes on:
    // a random game needs its own header and the spins saved (one more only
    // as the unsettled draw), a replay at least the spins saved. A permanence
    // renamed or imported onto the name, or cut, or spins typed in: refused,
    // both files untouched, the message naming the file, both counts and the
    // player's way on.
    void continua_rifiutata_data() {
        QTest::addColumn<IntestazionePerm>("intestazione");
        QTest::addColumn<int>("nel_file");
        QTest::addColumn<QString>("permanenza");  // replayed, empty for random spins
        QTest::addColumn<QString>("conti");       // the counts as the message gives them
        QTest::addColumn<QString>("passo");       // what the player can do next
        const IntestazionePerm propria{"PROVA", "Simulazione", "1", "07/03/15"};
        const IntestazionePerm venezia{"PROVA", "Venezia", "3", "01/02/14"};
        const QString ricomincia = QStringLiteral("«Crea Nuova Simulazione» con il nome PROVA");
        QTest::newRow("casuale, una in meno") << propria << 2 << "" << "contiene 2 boules, ma la partita salvata ne ha giocate 3" << ricomincia;
        QTest::newRow("casuale, una sola") << propria << 1 << "" << "contiene 1 boule, ma la partita salvata ne ha giocate 3" << ricomincia;
        QTest::newRow("casuale, vuota") << propria << 0 << "" << "contiene 0 boules, ma" << ricomincia;
        QTest::newRow("casuale, due in più")
            << propria << 5 << "" << "contiene 5 boules, ma"
            << "Per continuarla, togliere dalla permanenza le boules dalla n. 4 alla n. 5, aggiunte dopo il salvataggio.";
        QTest::newRow("casuale, intestazione d'altri e una in più")
            << venezia << 4 << "" << "non è quella della partita salvata (contiene 4 boules, la partita ne ha giocate 3)"
            << ricomincia;
        QTest::newRow("casuale, permanenza rinominata sopra") << venezia << 6354 << "" << "contiene 6354 boules" << ricomincia;
        QTest::newRow("casuale, altro nome")
            << IntestazionePerm{"ALTRA", "Simulazione", "1", "07/03/15"} << 4 << "" << "contiene 4 boules" << ricomincia;
        QTest::newRow("casuale, altro nome e stesse boules")
            << IntestazionePerm{"ALTRA", "Simulazione", "1", "07/03/15"} << 3 << ""
            << "non è quella della partita salvata (contiene 3 boules" << ricomincia;
        QTest::newRow("replay, una in meno") << venezia << 2 << "PROVA" << "contiene 2 boules"
                                             << "«Simulazione con Permanenza Reale» e la permanenza PROVA";
    }
    void continua_rifiutata() {
        QFETCH(IntestazionePerm, intestazione);
        QFETCH(int, nel_file);
        QFETCH(QString, permanenza);
        QFETCH(QString, conti);
        QFETCH(QString, passo);
        QVERIFY(scrivi_permanenza(file("PROVA.prm"), prova::permanenza_numerata(numeri(nel_file), intestazione)));
        QVERIFY(salva_stato(file("PROVA.sml"), salvataggio(3, 140, permanenza)));
        const QByteArray prm = prova::leggi_file(file("PROVA.prm"));
        const QByteArray sml = prova::leggi_file(file("PROVA.sml"));
        for (Modo modo : {Modo::Continua, Modo::ContinuaIntestazioneCambiata}) {
            PartitaTavolo p(cartella);
            QString errore;
            QVERIFY(!p.inizia("PROVA", modo, kOggi, &errore));
            QVERIFY(!p.avviata());
            QCOMPARE(p.domanda(), QString());
            QVERIFY2(errore.contains("PROVA.prm") && errore.contains(conti) && errore.contains(passo),
                     qPrintable(errore));
            QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
            QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);
            QCOMPARE(p.inizia_spin([] { return 1; }).esito, PartitaTavolo::EsitoEstrazione::NonPronta);
        }
    }

    // A random game's file that the player re-headed in the archive, with
    // the spins saved: Continua asks, naming each change; the game goes on
    // only once agreed, over the file as the player left it.
    void continua_intestazioneCambiata_data() {
        QTest::addColumn<IntestazionePerm>("intestazione");
        QTest::addColumn<int>("boules");
        QTest::addColumn<QStringList>("cambi");
        QTest::newRow("casinò") << IntestazionePerm{"PROVA", "Casa", "1", "07/03/15"} << 3
                                << QStringList{"il casinò «Casa» invece di «Simulazione»"};
        QTest::newRow("nome in minuscolo, una boule")
            << IntestazionePerm{"prova", "Simulazione", "1", "07/03/15"} << 1
            << QStringList{"contiene 1 boule, quante la partita salvata ne ha giocata 1",
                           "il nome «prova» invece di «PROVA»"};
        QTest::newRow("tutto e la data") << IntestazionePerm{"Prova", "Venezia", "3", "01/02/14"} << 3
                                         << QStringList{"il nome «Prova» invece di «PROVA», il casinò «Venezia» "
                                                        "invece di «Simulazione», il tavolo «3» invece di «1»"};
    }
    void continua_intestazioneCambiata() {
        QFETCH(IntestazionePerm, intestazione);
        QFETCH(int, boules);
        QFETCH(QStringList, cambi);
        QVERIFY(scrivi_permanenza(file("PROVA.prm"), prova::permanenza_numerata(numeri(boules), intestazione)));
        QVERIFY(salva_stato(file("PROVA.sml"), salvataggio(boules, 140)));
        const QByteArray prm = prova::leggi_file(file("PROVA.prm"));
        const QByteArray sml = prova::leggi_file(file("PROVA.sml"));

        PartitaTavolo p(cartella);
        QString errore;
        QVERIFY(!p.inizia("PROVA", Modo::Continua, kOggi, &errore));
        QVERIFY(!p.avviata());
        QVERIFY(p.domanda().startsWith("La permanenza PROVA.prm contiene"));
        QVERIFY(p.domanda().endsWith("Continuare la partita tenendo questa intestazione?"));
        for (const QString &c : cambi) QVERIFY2(p.domanda().contains(c), qPrintable(p.domanda()));
        QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
        QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);

        QVERIFY2(p.inizia("PROVA", Modo::ContinuaIntestazioneCambiata, kOggi, &errore), qPrintable(errore));
        QCOMPARE(p.domanda(), QString());
        QCOMPARE(p.numero_boules(), boules);
        QCOMPARE(p.cassa(), 140LL);
        QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
        // The next spin goes on under the player's header.
        QVERIFY(p.inizia_spin([] { return 2; }).esito == PartitaTavolo::EsitoEstrazione::Estratta);
        QVERIFY(p.completa_spin(false).salvata);
        const auto dopo = leggi_permanenza(file("PROVA.prm"));
        QVERIFY(dopo);
        QCOMPARE(dopo->intestazione.casino, intestazione.casino);
        QCOMPARE(dopo->intestazione.nome, intestazione.nome);
        QCOMPARE(int(dopo->righe.size()), boules + 1);
        QCOMPARE(dopo->righe.back().progressivo, boules + 1);
        QCOMPARE(carica_stato(file("PROVA.sml"))->numero_boules, boules + 1);
    }

    // A new random game over an existing name: the new file is written over
    // the old one first, and only then the old save goes. A failed write
    // leaves the old game whole.
    void sovrascrivi_primaLaNuovaPoiLaVecchiaVa() {
        prepara(salvataggio(12, 140), 12);
        const QByteArray prm = prova::leggi_file(file("PROVA.prm"));
        const QByteArray sml = prova::leggi_file(file("PROVA.sml"));
        PartitaTavolo p(cartella);
        QString errore;
#ifdef Q_OS_LINUX
        {
            prova::LimiteFile limite(10);
            QVERIFY(limite.attivo());
            QVERIFY(!p.inizia("PROVA", Modo::Sovrascrivi, kOggi, &errore));
        }
        QVERIFY(errore.contains("PROVA.prm"));
        QVERIFY(!p.avviata());
        QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
        QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);
#endif
        QVERIFY2(p.inizia("PROVA", Modo::Sovrascrivi, kOggi, &errore), qPrintable(errore));
        QCOMPARE(prova::leggi_file(file("PROVA.prm")),
                 QByteArray("\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n"));
        QVERIFY(!QFile::exists(file("PROVA.sml")));
        QCOMPARE(p.numero_boules(), 0);
        QCOMPARE(p.cassa(), 100LL);
    }

    // A name the save cannot hold is refused at the start, before any spin,
    // with the character named; one it can hold plays and saves.
    void nomeNonSalvabile_rifiutatoAllInizio() {
        const QString virgolette = QString::fromUtf8("Casino \"Nord\"");
        QVERIFY(scrivi_permanenza(file(virgolette + ".prm"), con_numeri("Nord", {1, 2})));
        PartitaTavolo p(cartella);
        QString errore;
        QVERIFY(!p.inizia(virgolette, Modo::NuovaReplay, kOggi, &errore));
        QVERIFY2(errore.contains("\""), qPrintable(errore));
        QVERIFY(!QFile::exists(file(virgolette + ".sml")));

        const QString isola = QString::fromUtf8("Casino dell’Isola");
        QVERIFY(scrivi_permanenza(file(isola + ".prm"), con_numeri("Isola", {1, 2})));
        QVERIFY2(p.inizia(isola, Modo::NuovaReplay, kOggi, &errore), qPrintable(errore));
        QVERIFY(p.inizia_spin({}).esito == PartitaTavolo::EsitoEstrazione::Estratta);
        const auto c = p.completa_spin(false);
        QVERIFY2(c.salvata, qPrintable(c.errore));
        PartitaTavolo dopo(cartella);
        QVERIFY(dopo.inizia(isola, Modo::Continua, kOggi, &errore));
        QCOMPARE(dopo.numero_boules(), 1);
        QCOMPARE(dopo.testo_nome(), isola);
    }

    void continua_danneggiato_data() {
        QTest::addColumn<QByteArray>("sml");  // empty: no save at all
        QTest::addColumn<bool>("con_prm");
        QTest::newRow("manca il salvataggio") << QByteArray() << true;
        QTest::newRow("tagliato dopo il record 1") << QByteArray("140,25,\"\",12,\"\",\"100\"\r\n") << true;
        QTest::newRow("fiche 30") << QByteArray("140,30,\"\",0,\"\",\"100\"\r\n\"140\",\"\",\"\",\"x\"\r\n"
                                                "0,\"\",\"\",\"PROVA\",\"\"\r\n")
                                  << true;
        QTest::newRow("manca la permanenza") << QByteArray("140,25,\"\",0,\"\",\"100\"\r\n"
                                                           "\"140\",\"\",\"\",\"x\"\r\n"
                                                           "0,\"\",\"\",\"PROVA\",\"\"\r\n")
                                             << false;
    }
    void continua_danneggiato() {
        QFETCH(QByteArray, sml);
        QFETCH(bool, con_prm);
        if (con_prm) QVERIFY(scrivi_permanenza(file("PROVA.prm"), con_numeri("PROVA", numeri(12))));
        if (!sml.isEmpty()) prova::scrivi_file(file("PROVA.sml"), sml);
        PartitaTavolo p(cartella);
        QString errore, dettaglio;
        QVERIFY(!p.inizia("PROVA", Modo::Continua, kOggi, &errore, &dettaglio));
        QCOMPARE(errore, QString("Il file e' danneggiato."));
        QVERIFY(!dettaglio.isEmpty());
        QVERIFY(!p.avviata());
        QCOMPARE(p.inizia_spin([] { return 1; }).esito, PartitaTavolo::EsitoEstrazione::NonPronta);
        if (!sml.isEmpty()) QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);
    }

    void nuovaPartitaEChiudi() {
        PartitaTavolo p(cartella);
        QVERIFY(p.inizia("PROVA", Modo::NuovaCasuale, QDate(2014, 1, 2)));
        punta(p, kRosso, 10);
        gioca(p);
        punta(p, kRosso, 25);
        QVERIFY(QFile::exists(file("PROVA.sml")));
        // A fresh permanence under the same name, bets refunded.
        QVERIFY(p.nuova_partita(kOggi));
        QCOMPARE(prova::leggi_file(file("PROVA.prm")),
                 QByteArray("\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n"));
        QVERIFY(!QFile::exists(file("PROVA.sml")));
        QCOMPARE(p.cassa(), 100LL);
        QCOMPARE(p.puntata_totale(), 0LL);
        QCOMPARE(p.numero_boules(), 0);
        // Closed without a spin, a random game leaves no file.
        p.chiudi();
        QVERIFY(!QFile::exists(file("PROVA.prm")));

        // A replay keeps its permanence, spins or not.
        auto r = replay({1, 2});
        r->chiudi();
        QVERIFY(QFile::exists(file("Sanremo.prm")));
        gioca(*r);
        r->chiudi();
        QVERIFY(QFile::exists(file("Sanremo.prm")));
        QVERIFY(QFile::exists(file("Sanremo.sml")));
    }

    void chiusaDuranteLoSpin_prmESmlConcordano() {
        // The window closes while the wheel turns: the drawn spin is settled and
        // saved, so the game goes on from it.
        PartitaTavolo p(cartella);
        QVERIFY(p.inizia("PROVA", Modo::NuovaCasuale, kOggi));
        gioca(p);
        punta(p, kRosso, 10);
        QCOMPARE(p.inizia_spin([] { return 23; }).numero, 1);  // red
        const auto c = p.chiudi();
        QVERIFY(c && c->salvata);
        QCOMPARE(c->vincita, std::optional<long long>(20));
        QVERIFY(!p.spin_in_corso());
        QVERIFY(!p.chiudi());
        QCOMPARE(prova::leggi_file(file("PROVA.prm")),
                 QByteArray("\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n1,0\r\n2,1\r\n"));
        PartitaTavolo dopo(cartella);
        QVERIFY(dopo.inizia("PROVA", Modo::Continua, kOggi));
        QCOMPARE(dopo.numero_boules(), 2);
        QCOMPARE(dopo.boule(), (std::vector<int>{0, 1}));
        QCOMPARE(dopo.cassa(), 110LL);

        // The first spin of a random game, closed while it turns, is kept too.
        QFile::remove(file("NUOVA.prm"));
        PartitaTavolo nuova(cartella);
        QVERIFY(nuova.inizia("NUOVA", Modo::NuovaCasuale, kOggi));
        QCOMPARE(nuova.inizia_spin([] { return 0; }).esito, PartitaTavolo::EsitoEstrazione::Estratta);
        QVERIFY(nuova.chiudi());
        QVERIFY(QFile::exists(file("NUOVA.prm")));
        const auto s = carica_stato(file("NUOVA.sml"));
        QVERIFY(s);
        QCOMPARE(s->numero_boules, 1);
    }
};

QTEST_GUILESS_MAIN(TestPartitaSalvata)
#include "test_partita_salvata.moc"
