// A saved game continued, replaced or closed: what the files hold afterwards,
// and the files a game never touches (grown, replaced or damaged ones).
#include "partita_prova.h"

#include "limite_file.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace dq;
using namespace dq::prova;

class TestPartitaSalvata : public PartitaProva {
    Q_OBJECT

private slots:
    void init() { nuova_cartella(); }

    // "Continua" over every state the game's permanence can be in, answered
    // as the player answers the questions: what was asked, what the last
    // message says, what the game goes on from and what the files hold
    // afterwards. The save has 3 spins; the file's spins are numeri(n), so
    // spin 4 is 24, 5 is 31, 6 is 1.
    void continua_data() {
        QTest::addColumn<IntestazionePerm>("intestazione");
        QTest::addColumn<bool>("gioco_replay");
        QTest::addColumn<int>("nel_file");       // -1: no file; -2: renamed to G8.prm
        QTest::addColumn<QList<bool>>("risposte");
        QTest::addColumn<QString>("domande");    // I header, T keep the extra spins, R remove them
        QTest::addColumn<QString>("esito");      // continua, rifiuta, annullata
        QTest::addColumn<int>("boules");         // the spins the game goes on from
        QTest::addColumn<int>("righe_dopo");     // spins in PROVA.prm afterwards
        QTest::addColumn<QStringList>("testo");  // what the last message says
        const IntestazionePerm propria{"PROVA", "Simulazione", "1", "07/03/15"};
        const IntestazionePerm casa{"PROVA", "Casa", "1", "07/03/15"};
        const IntestazionePerm venezia{"PROVA", "Venezia", "3", "01/02/14"};
        const IntestazionePerm altra{"ALTRA", "Simulazione", "1", "07/03/15"};
        const QString altro_nome = QStringLiteral("Per giocare una nuova partita: «Crea Nuova Simulazione» con un "
                                                  "altro nome (la permanenza PROVA resta com'è).");
        const QString tieni_una = QStringLiteral("La permanenza PROVA.prm contiene 4 boules, la partita salvata "
                                                 "PROVA ne ha giocate 3. Continuare la partita contando la boule "
                                                 "n. 4 (numero 24) come giocata senza puntate?");
        const QString togli_una = QStringLiteral("Togliere dalla permanenza PROVA.prm la boule n. 4 (numero 24) e "
                                                 "continuare la partita salvata PROVA dopo la boule n. 3?");
        const QString tre = QStringLiteral("le boules dalla n. 4 alla n. 6 (numeri 24, 31, 1)");
        const QString intestazione_casa =
            QStringLiteral("L'intestazione della permanenza PROVA.prm è diversa da quella che il tavolo scrive: "
                           "il casinò «Casa» invece di «Simulazione». Continuare la partita salvata PROVA su "
                           "questa permanenza?");
        const QString meno = QStringLiteral("La permanenza PROVA.prm contiene 2 boules, ma la partita salvata "
                                            "PROVA ne ha giocate 3: senza le boules che mancano la partita non può "
                                            "continuare. Il file non è stato modificato.");
        const QString assente = QStringLiteral("Il file e' danneggiato.\nIl file PROVA.prm non esiste. La partita "
                                               "salvata PROVA non può continuare senza la sua permanenza. ");
        using L = QList<bool>;
        using T = QStringList;

        QTest::newRow("propria, pari") << propria << false << 3 << L{} << "" << "continua" << 3 << 3 << T{};
        QTest::newRow("propria, una in più, tenuta")
            << propria << false << 4 << L{true} << "T" << "continua" << 4 << 4 << T{tieni_una};
        QTest::newRow("propria, una in più, tolta")
            << propria << false << 4 << L{false, true} << "TR" << "continua" << 3 << 3 << T{togli_una};
        QTest::newRow("propria, una in più, lasciata")
            << propria << false << 4 << L{false, false} << "TR" << "annullata" << 0 << 4 << T{togli_una};
        QTest::newRow("propria, tre in più, tenute")
            << propria << false << 6 << L{true} << "T" << "continua" << 6 << 6
            << T{"contiene 6 boules, la partita salvata PROVA ne ha giocate 3", tre + " come giocate senza puntate?"};
        QTest::newRow("propria, tre in più, tolte")
            << propria << false << 6 << L{false, true} << "TR" << "continua" << 3 << 3
            << T{"Togliere dalla permanenza PROVA.prm " + tre};
        QTest::newRow("propria, una in meno")
            << propria << false << 2 << L{} << "" << "rifiuta" << 0 << 2 << T{meno, altro_nome};
        QTest::newRow("propria, vuota") << propria << false << 0 << L{} << "" << "rifiuta" << 0 << 0
                                        << T{"contiene 0 boules, ma", altro_nome};
        QTest::newRow("assente") << propria << false << -1 << L{} << "" << "rifiuta" << 0 << -1
                                 << T{assente + "Per ricominciare da capo: «Crea Nuova Simulazione» con il nome PROVA."};
        QTest::newRow("rinominata altrove") << propria << false << -2 << L{} << "" << "rifiuta" << 0 << -1
                                            << T{assente};

        QTest::newRow("rintestata, pari, non accettata")
            << casa << false << 3 << L{false} << "I" << "annullata" << 0 << 3 << T{intestazione_casa};
        QTest::newRow("rintestata, pari, accettata")
            << casa << false << 3 << L{true} << "I" << "continua" << 3 << 3 << T{intestazione_casa};
        QTest::newRow("rintestata, una in più, accettata e tenuta")
            << casa << false << 4 << L{true, true} << "IT" << "continua" << 4 << 4 << T{tieni_una};
        QTest::newRow("rintestata, una in più, accettata e tolta")
            << casa << false << 4 << L{true, false, true} << "ITR" << "continua" << 3 << 3 << T{togli_una};
        QTest::newRow("rintestata, una in meno") << casa << false << 2 << L{} << "" << "rifiuta" << 0 << 2
                                                 << T{meno, altro_nome};
        QTest::newRow("nome in minuscolo")
            << IntestazionePerm{"prova", "Simulazione", "1", "07/03/15"} << false << 3 << L{true} << "I"
            << "continua" << 3 << 3 << T{"è diversa da quella che il tavolo scrive: il nome «prova» invece di «PROVA»."};
        QTest::newRow("un'altra permanenza con il nome, tre in più")
            << venezia << false << 6 << L{false} << "I" << "annullata" << 0 << 6
            << T{"scrive: il casinò «Venezia» invece di «Simulazione», il tavolo «3» invece di «1». Continuare"};

        const QString estranea = QStringLiteral("L'intestazione della permanenza PROVA.prm porta il nome «ALTRA»: "
                                                "non è la permanenza della partita salvata PROVA, che non può "
                                                "continuare. Il file non è stato modificato. ");
        QTest::newRow("estranea, pari") << altra << false << 3 << L{} << "" << "rifiuta" << 0 << 3
                                        << T{estranea + altro_nome};
        QTest::newRow("estranea, una in più") << altra << false << 4 << L{} << "" << "rifiuta" << 0 << 4
                                              << T{estranea + altro_nome};

        QTest::newRow("replay, pari") << venezia << true << 3 << L{} << "" << "continua" << 3 << 3 << T{};
        QTest::newRow("replay, più lunga") << venezia << true << 6 << L{} << "" << "continua" << 3 << 6 << T{};
        QTest::newRow("replay, intestazione d'altri") << altra << true << 4 << L{} << "" << "continua" << 3 << 4
                                                      << T{};
        QTest::newRow("replay, una in meno") << venezia << true << 2 << L{} << "" << "continua" << 3 << 2 << T{};
        QTest::newRow("replay, assente")
            << venezia << true << -1 << L{} << "" << "rifiuta" << 0 << -1
            << T{assente + "Per ricominciarla da capo: riportare la permanenza PROVA nell'archivio e scegliere "
                           "«Simulazione con Permanenza Reale»."};
    }
    void continua() {
        QFETCH(IntestazionePerm, intestazione);
        QFETCH(bool, gioco_replay);
        QFETCH(int, nel_file);
        QFETCH(QList<bool>, risposte);
        QFETCH(QString, domande);
        QFETCH(QString, esito);
        QFETCH(int, boules);
        QFETCH(int, righe_dopo);
        QFETCH(QStringList, testo);
        if (nel_file != -1)
            QVERIFY(scrivi_permanenza(file("PROVA.prm"),
                                      prova::permanenza_numerata(numeri(std::max(nel_file, 3)).mid(0, std::max(nel_file, 0)),
                                                                 intestazione)));
        if (nel_file == -2) QVERIFY(QFile::rename(file("PROVA.prm"), file("G8.prm")));
        QVERIFY(salva_stato(file("PROVA.sml"), salvataggio(3, 140, gioco_replay ? "PROVA" : "")));
        const QByteArray prm = prova::leggi_file(file("PROVA.prm"));
        const QByteArray sml = prova::leggi_file(file("PROVA.sml"));

        // As the table asks: each answer goes back until the game goes on or
        // the answer ends it.
        PartitaTavolo p(cartella);
        QString chieste, ultimo;
        const EsitoDomande e = p.inizia_con_domande(
            "PROVA", Modo::Continua, kOggi,
            [&](const Decisione &d) {
                chieste += d.domanda == Domanda::Intestazione    ? u'I'
                           : d.domanda == Domanda::TieniAggiunte ? u'T'
                                                                 : u'R';
                [&] { QVERIFY2(!risposte.isEmpty(), qPrintable(d.testo)); }();
                return !risposte.isEmpty() && risposte.takeFirst();
            },
            {}, &ultimo);
        const bool avviata = e == EsitoDomande::Procede;
        const bool annullata = e == EsitoDomande::Annullata;
        QCOMPARE(chieste, domande);
        QVERIFY(risposte.isEmpty());
        QCOMPARE(avviata ? "continua" : annullata ? "annullata" : "rifiuta", esito);
        for (const QString &t : testo) QVERIFY2(ultimo.contains(t), qPrintable(ultimo));
        // No message leads to a step that replaces a permanence there is.
        if (nel_file >= 0) QVERIFY2(!ultimo.contains("con il nome PROVA"), qPrintable(ultimo));
        const auto su_disco = leggi_permanenza(file("PROVA.prm"));
        QCOMPARE(su_disco ? int(su_disco->righe.size()) : -1, righe_dopo);
        if (!avviata) {
            QVERIFY(!p.avviata());
            QCOMPARE(p.inizia_spin([] { return 1; }).esito, PartitaTavolo::EsitoEstrazione::NonPronta);
            QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
            QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);
            return;
        }
        QCOMPARE(p.replay(), gioco_replay);
        QCOMPARE(p.numero_boules(), boules);
        QCOMPARE(QList<int>(p.boule().begin(), p.boule().end()), numeri(std::min(boules, nel_file)));
        QCOMPARE(p.completata(), gioco_replay && nel_file <= boules);
        QCOMPARE(p.cassa(), 140LL);
        QCOMPARE(p.fiche(), 25);
        QCOMPARE(p.testo_vincita_max(), QString("360"));
        QCOMPARE(p.testo_esposizione(), QString("40"));
        QCOMPARE(p.testo_credito(), QStringLiteral("Credito Iniziale   € 100 "));
        QCOMPARE(p.puntata_totale(), 0LL);
        // The save agrees with the file before any spin: the same question
        // does not come again.
        QCOMPARE(carica_stato(file("PROVA.sml"))->numero_boules, boules);
        if (gioco_replay) QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);  // the archive's file stays

        // The next spin takes the next progressive number under the file's
        // own header; the exposure goes on from the saved 40.
        if (p.completata()) return;
        punta(p, kRosso, 5);
        QVERIFY(p.inizia_spin([] { return 2; }).esito == PartitaTavolo::EsitoEstrazione::Estratta);
        QVERIFY(p.completa_spin(false).salvata);
        QCOMPARE(p.numero_boules(), boules + 1);
        const auto dopo = leggi_permanenza(file("PROVA.prm"));
        QVERIFY(dopo);
        QCOMPARE(dopo->intestazione, intestazione);
        QCOMPARE(int(dopo->righe.size()), gioco_replay ? nel_file : boules + 1);
        QCOMPARE(carica_stato(file("PROVA.sml"))->numero_boules, boules + 1);
        QCOMPARE(p.testo_esposizione(), QString("40"));  // a loss of 5 stays below it
    }

    // An answer holds only for what its question named: a file that changed
    // in between is asked about again.
    void risposte_valgonoPerCioCheNominano() {
        const IntestazionePerm casa{"PROVA", "Casa", "1", "07/03/15"};
        FileSalvati f;
        f.stato = salvataggio(3, 140);
        f.permanenza = prova::permanenza_numerata(numeri(4), casa);
        Risposte r;
        auto c = decidi_continuazione("PROVA", f, r);
        QCOMPARE(c.domanda, Domanda::Intestazione);
        QVERIFY(r.registra(c, true));
        c = decidi_continuazione("PROVA", f, r);
        QCOMPARE(c.domanda, Domanda::TieniAggiunte);
        QVERIFY(r.registra(c, false));
        c = decidi_continuazione("PROVA", f, r);
        QCOMPARE(c.domanda, Domanda::TogliAggiunte);
        QVERIFY(r.registra(c, true));
        QVERIFY(decidi_continuazione("PROVA", f, r).togli);

        // One more spin typed meanwhile: the removal named only spin 4.
        f.permanenza = prova::permanenza_numerata(numeri(5), casa);
        c = decidi_continuazione("PROVA", f, r);
        QCOMPARE(c.domanda, Domanda::TieniAggiunte);
        QVERIFY(c.testo.contains("le boules dalla n. 4 alla n. 5"));
        // The header changed again: asked again.
        f.permanenza->intestazione.tavolo = "7";
        c = decidi_continuazione("PROVA", f, r);
        QCOMPARE(c.domanda, Domanda::Intestazione);
        QVERIFY(c.testo.contains("il tavolo «7» invece di «1»"));
    }

private:
    // The player's answers to the questions "Continua" asks on PROVA, in
    // turn, gathered in r over the files as they are, without writing
    // anything; false when a question is missing or an answer ends it.
    bool risponde(QList<bool> risposte, Risposte &r) {
        const auto decidi = [&](const Risposte &finora) {
            return decidi_continuazione("PROVA", leggi_salvati(cartella, "PROVA"), finora);
        };
        const auto chiedi = [&](const Decisione &) { return !risposte.isEmpty() && risposte.takeFirst(); };
        return rispondi(decidi, chiedi, r) == EsitoDomande::Procede && risposte.isEmpty();
    }

    // What both files hold after "Continua" with the answers that keep the
    // extra spin (the save counts 4) or remove it (the permanence holds 3,
    // the save as it was), or before it went on: both as they were.
    void file_dopo(bool avviata, bool tieni, const QByteArray &prm, const QByteArray &sml) {
        const QByteArray prm_dopo = prova::leggi_file(file("PROVA.prm"));
        const QByteArray sml_dopo = prova::leggi_file(file("PROVA.sml"));
        if (!avviata) {
            QCOMPARE(prm_dopo, prm);
            QCOMPARE(sml_dopo, sml);
            return;
        }
        if (tieni) {
            QCOMPARE(prm_dopo, prm);
            const auto s = carica_stato(file("PROVA.sml"));
            QVERIFY(s);
            StatoPartita atteso = salvataggio(3, 140);
            atteso.numero_boules = 4;
            QCOMPARE(*s, atteso);
        } else {
            QCOMPARE(sml_dopo, sml);
            const auto p = leggi_permanenza(file("PROVA.prm"));
            QVERIFY(p);
            QCOMPARE(int(p->righe.size()), 3);
        }
    }

private slots:
#ifdef Q_OS_LINUX
    // The write the player agreed to fails at every size it can stop at: the
    // game does not go on, both files stay whole as they were, and the same
    // question comes again; once the disk takes it the game goes on, and
    // the files hold what was agreed.
    void continua_scritturaFallita_fileIntatti_data() {
        QTest::addColumn<QList<bool>>("risposte");
        QTest::newRow("tenuta: il salvataggio") << QList<bool>{true};
        QTest::newRow("tolta: la permanenza") << QList<bool>{false, true};
    }
    void continua_scritturaFallita_fileIntatti() {
        QFETCH(QList<bool>, risposte);
        const bool tieni = risposte.first();
        prepara(salvataggio(3, 140), 4);
        const QByteArray prm = prova::leggi_file(file("PROVA.prm"));
        const QByteArray sml = prova::leggi_file(file("PROVA.sml"));
        Risposte r;
        QVERIFY(risponde(risposte, r));
        // Nothing written by the answers themselves.
        QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
        QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);
        const qint64 massimo = std::max(prm.size(), sml.size()) + 1;
        bool avviata = false;
        qint64 limite = 0;
        for (; !avviata && limite <= massimo; ++limite) {
            PartitaTavolo p(cartella);
            QString errore;
            {
                prova::LimiteFile guardia{rlim_t(limite)};
                QVERIFY(guardia.attivo());
                avviata = p.continua("PROVA", r, &errore);
            }
            file_dopo(avviata, tieni, prm, sml);
            if (avviata) break;  // the file written fits under this size
            QVERIFY2(errore.contains("non è continuata"), qPrintable(errore));
            QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(), 2);
            PartitaTavolo di_nuovo(cartella);
            QVERIFY(!di_nuovo.inizia("PROVA", Modo::Continua, kOggi));
            QCOMPARE(di_nuovo.decisione().domanda, Domanda::TieniAggiunte);
        }
        QVERIFY(avviata);
        QVERIFY2(limite > 0, "the write went through under a size of 0");
        PartitaTavolo dopo(cartella);
        QVERIFY(dopo.inizia("PROVA", Modo::Continua, kOggi));
        QCOMPARE(dopo.numero_boules(), tieni ? 4 : 3);
    }

    // The program killed at any moment of the write the player agreed to:
    // both files read whole, each as it was or as agreed, and the game either
    // asks again or goes on.
    void continua_uccisaDuranteLaScrittura_data() { continua_scritturaFallita_fileIntatti_data(); }
    void continua_uccisaDuranteLaScrittura() {
        QFETCH(QList<bool>, risposte);
        const bool tieni = risposte.first();
        std::mt19937 caso(7);
        int prima = 0, dopo_scrittura = 0;
        for (int giro = 0; giro < 40; ++giro) {
            nuova_cartella();
            prepara(salvataggio(3, 140), 4);
            const QByteArray prm = prova::leggi_file(file("PROVA.prm"));
            const QByteArray sml = prova::leggi_file(file("PROVA.sml"));
            Risposte r;
            QVERIFY(risponde(risposte, r));
            // A twin of that game is killed after a random delay.
            const pid_t figlio = fork();
            QVERIFY(figlio >= 0);
            if (figlio == 0) {
                PartitaTavolo p(cartella);
                _exit(p.continua("PROVA", r) ? 0 : 1);
            }
            usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(caso));
            kill(figlio, SIGKILL);
            waitpid(figlio, nullptr, 0);
            const bool scritta = tieni ? prova::leggi_file(file("PROVA.sml")) != sml
                                       : prova::leggi_file(file("PROVA.prm")) != prm;
            ++(scritta ? dopo_scrittura : prima);
            file_dopo(scritta, tieni, prm, sml);
            PartitaTavolo dopo(cartella);
            QString errore;
            if (!dopo.inizia("PROVA", Modo::Continua, kOggi, &errore))
                QVERIFY2(dopo.continua("PROVA", r, &errore), qPrintable(errore));
            QCOMPARE(dopo.numero_boules(), tieni ? 4 : 3);
        }
        qDebug("%d killed before the write was whole, %d after", prima, dopo_scrittura);
    }
#endif

    // A link under a game's name counts as a save or a permanence even when
    // it leads nowhere: a new game under the name asks, naming the save, and
    // nothing goes without the Yes.
    void collegamentoSenzaMeta_contaComeSalvataggio() {
        QVERIFY(QFile::link(file("manca/PROVA.sml"), file("PROVA.sml")));
        QVERIFY(file_presente(file("PROVA.sml")));
        QVERIFY(!file_presente(file("ALTRA.sml")));
        const QString atteso = QStringLiteral("Esiste già una partita salvata con questo nome (PROVA.sml), rimasta "
                                              "senza la sua permanenza: andrà persa.");
        QCOMPARE(testo_nome_occupato(cartella, "PROVA", "premessa"), atteso);
        PartitaTavolo p(cartella);
        QString errore;
        QVERIFY(!p.inizia("PROVA", Modo::NuovaCasuale, kOggi, &errore));
        QCOMPARE(errore, atteso + " Sovascrivere?");
        QVERIFY(QFileInfo(file("PROVA.sml")).isSymLink());
        QVERIFY(!QFile::exists(file("PROVA.prm")));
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
        const Chiedi si = [](const Decisione &) { return true; };
#ifdef Q_OS_LINUX
        {
            prova::LimiteFile limite(10);
            QVERIFY(limite.attivo());
            QCOMPARE(p.inizia_con_domande("PROVA", Modo::NuovaCasuale, kOggi, si, {}, &errore),
                     EsitoDomande::Rifiutata);
        }
        QVERIFY(errore.contains("PROVA.prm"));
        QVERIFY(!p.avviata());
        QCOMPARE(prova::leggi_file(file("PROVA.prm")), prm);
        QCOMPARE(prova::leggi_file(file("PROVA.sml")), sml);
#endif
        QCOMPARE(p.inizia_con_domande("PROVA", Modo::NuovaCasuale, kOggi, si, {}, &errore), EsitoDomande::Procede);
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
        QTest::newRow("permanenza illeggibile") << QByteArray("140,25,\"\",0,\"\",\"100\"\r\n"
                                                              "\"140\",\"\",\"\",\"x\"\r\n"
                                                              "0,\"\",\"\",\"PROVA\",\"\"\r\n")
                                                << false;
    }
    void continua_danneggiato() {
        QFETCH(QByteArray, sml);
        QFETCH(bool, con_prm);
        if (con_prm) QVERIFY(scrivi_permanenza(file("PROVA.prm"), con_numeri("PROVA", numeri(12))));
        else prova::scrivi_file(file("PROVA.prm"), "\"PROVA\",\"Simulazione\",\"1\",\"07/03/15\"\r\n1,3\r\n3,17\r\n");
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
