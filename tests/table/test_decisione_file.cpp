// Every way of the table and the chooser that writes or deletes a game's files,
// over every state those files can be in, answered as the player answers:
// what was asked (each question naming the file it lets go), how each step
// ended, and what the files hold afterwards. Real files in a folder of the
// test's own.
#include "partita_tavolo.h"

#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"
#include "permanenza_prova.h"

using namespace dq;

namespace {

const QDate kOggi(2015, 3, 7);
const QByteArray kNuova = "\"G\",\"Simulazione\",\"1\",\"07/03/15\"\r\n";
// G.prm made unreadable while its game is open.
const QByteArray kGuasta = "\"G\"\r\n";

QList<int> numeri(int quanti) {
    QList<int> v;
    for (int i = 0; i < quanti; ++i) v << (i * 7 + 3) % 37;
    return v;
}

// A save of G: a random game (cash 350, credit 125) or a replay of G.
StatoPartita salvata(int boules, bool replay) {
    StatoPartita s;
    s.cassa = 350;
    s.fiche = 25;
    s.numero_boules = boules;
    s.permanenza = replay ? QStringLiteral("G") : QString();
    s.credito_iniziale = 125;
    s.testo_cassa = "350";
    s.testo_credito = PartitaTavolo::testo_credito_aggiunto(125);
    s.nome = "G";
    return s;
}

// The letter of a question in the table's column.
QChar lettera(Domanda d) {
    switch (d) {
    case Domanda::SostituisciNome: return u'S';
    case Domanda::SostituisciSalvata: return u'R';
    case Domanda::Intestazione: return u'I';
    case Domanda::TieniAggiunte: return u'T';
    case Domanda::TogliAggiunte: return u'X';
    case Domanda::SvuotaPermanenza: return u'V';
    case Domanda::Nessuna: break;
    }
    return u'?';
}

QChar lettera(EsitoDomande e) {
    return e == EsitoDomande::Procede ? u'P' : e == EsitoDomande::Rifiutata ? u'R' : u'A';
}

}  // namespace

class TestDecisioneFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString cartella;
    QString file(const QString &nome) const { return cartella + nome; }

    void prm(const QString &casino, const QString &tavolo, int boules) {
        QVERIFY(scrivi_permanenza(file("G.prm"), prova::permanenza_numerata(numeri(boules), {"G", casino, tavolo, "01/02/14"})));
    }
    void sml(int boules, bool replay) { QVERIFY(salva_stato(file("G.sml"), salvata(boules, replay))); }

    // The files under G, by the state's name.
    void prepara(const QString &stato) {
        if (stato == "casuale") prm("Simulazione", "1", 3), sml(3, false);
        else if (stato == "casuale rintestata") prm("Casa", "1", 3), sml(3, false);
        else if (stato == "casuale accorciata") prm("Simulazione", "1", 2), sml(3, false);
        else if (stato == "casuale a zero") prm("Simulazione", "1", 0), sml(0, false);
        else if (stato == "replay") prm("Sanremo", "3", 5), sml(3, true);
        else if (stato == "replay accorciata") prm("Sanremo", "3", 2), sml(3, true);
        else if (stato == "permanenza") prm("Sanremo", "3", 5);
        else if (stato == "permanenza illeggibile") prova::scrivi_file(file("G.prm"), "\"G\",\"Sanremo\"\r\n1,40\r\n");
        else if (stato == "propria vuota") prm("Simulazione", "1", 0);
        else if (stato == "salvata sola") sml(3, false);
        else if (stato == "salvata illeggibile") prm("Sanremo", "3", 5), prova::scrivi_file(file("G.sml"), "x");
        else if (stato == "collegamento") {
            prm("Sanremo", "3", 5);
            QVERIFY(QFile::link(file("altrove/G.sml"), file("G.sml")));
        } else QVERIFY2(stato == "vuoto", qPrintable(stato));
    }

    // Whether the folder lists the name: a link that leads nowhere is there too.
    bool presente(const QString &nome) const {
        return QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::Hidden).contains(nome);
    }
    // What a file holds, to compare before and after: a link by where it leads.
    QByteArray impronta(const QString &nome) const {
        const QFileInfo info(file(nome));
        if (info.isSymLink()) return "-> " + QFile::encodeName(info.symLinkTarget());
        return prova::leggi_file(file(nome));
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        cartella = dir->path() + "/";
    }

    void percorsi_data() {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QString>("via");          // the steps, in turn
        QTest::addColumn<QList<bool>>("risposte");  // to every question of the steps, in turn
        QTest::addColumn<QString>("domande");       // the questions asked, by letter
        QTest::addColumn<QString>("esiti");         // how each step ended: Procede, Rifiutata, Annullata
        QTest::addColumn<QString>("prm");           // G.prm afterwards: "=", "-", "nuova", "guasta", or its spins
        QTest::addColumn<QString>("sml");           // G.sml afterwards: "=", "-", or its spins
        using L = QList<bool>;

        // "Crea Nuova Simulazione" over whatever lies under the name.
        QTest::newRow("nuova, nome libero") << "vuoto" << "nuova" << L{} << "" << "P" << "nuova" << "-";
        QTest::newRow("nuova su partita, No") << "casuale" << "nuova" << L{false} << "S" << "A" << "=" << "=";
        QTest::newRow("nuova su partita, Sì") << "casuale" << "nuova" << L{true} << "S" << "P" << "nuova" << "-";
        QTest::newRow("nuova su permanenza, No") << "permanenza" << "nuova" << L{false} << "S" << "A" << "=" << "-";
        QTest::newRow("nuova sul file vuoto del tavolo, Sì")
            << "propria vuota" << "nuova" << L{true} << "S" << "P" << "nuova" << "-";
        QTest::newRow("nuova su salvata sola, No") << "salvata sola" << "nuova" << L{false} << "S" << "A" << "-" << "=";
        QTest::newRow("nuova su salvata sola, Sì") << "salvata sola" << "nuova" << L{true} << "S" << "P" << "nuova" << "-";
        QTest::newRow("nuova su collegamento, No") << "collegamento" << "nuova" << L{false} << "S" << "A" << "=" << "=";
        QTest::newRow("nuova su collegamento, Sì") << "collegamento" << "nuova" << L{true} << "S" << "P" << "nuova" << "-";

        // "Simulazione con Permanenza Reale": the permanence is never written;
        // a save under its name goes only on the Yes.
        QTest::newRow("replay senza salvata") << "permanenza" << "replay" << L{} << "" << "P" << "=" << "-";
        QTest::newRow("replay su partita casuale, No") << "casuale" << "replay" << L{false} << "R" << "A" << "=" << "=";
        QTest::newRow("replay su partita casuale, Sì") << "casuale" << "replay" << L{true} << "R" << "P" << "=" << "-";
        QTest::newRow("replay sul suo replay, No") << "replay" << "replay" << L{false} << "R" << "A" << "=" << "=";
        QTest::newRow("replay su salvata illeggibile, Sì")
            << "salvata illeggibile" << "replay" << L{true} << "R" << "P" << "=" << "-";
        QTest::newRow("replay su collegamento, No") << "collegamento" << "replay" << L{false} << "R" << "A" << "=" << "=";
        QTest::newRow("replay illeggibile") << "permanenza illeggibile" << "replay" << L{} << "" << "R" << "=" << "-";
        QTest::newRow("replay su partita casuale, Sì, una spin")
            << "casuale" << "replay,spin" << L{true} << "R" << "PP" << "=" << "1";
        QTest::newRow("replay senza salvata, una spin") << "permanenza" << "replay,spin" << L{} << "" << "PP" << "=" << "1";
        QTest::newRow("replay, chiudi") << "permanenza" << "replay,chiudi" << L{} << "" << "PP" << "=" << "-";

        // "Continua": only what the answers agreed to is written.
        QTest::newRow("continua") << "casuale" << "continua" << L{} << "" << "P" << "=" << "=";
        QTest::newRow("continua rintestata, No") << "casuale rintestata" << "continua" << L{false} << "I" << "A" << "=" << "=";
        QTest::newRow("continua replay accorciata") << "replay accorciata" << "continua" << L{} << "" << "P" << "=" << "=";
        QTest::newRow("continua casuale accorciata")
            << "casuale accorciata" << "continua" << L{} << "" << "R" << "=" << "=";
        QTest::newRow("continua, una spin") << "casuale" << "continua,spin" << L{} << "" << "PP" << "4" << "4";
        QTest::newRow("continua, chiudi") << "casuale" << "continua,chiudi" << L{} << "" << "PP" << "=" << "=";
        QTest::newRow("continua a zero boules, chiudi")
            << "casuale a zero" << "continua,chiudi" << L{} << "" << "PP" << "=" << "=";

        // "Nuova Partita": a file with the table's header is emptied as ever;
        // one the player headed otherwise only on the Yes that names it.
        QTest::newRow("nuova partita") << "casuale" << "continua,nuova partita" << L{} << "" << "PP" << "nuova" << "-";
        QTest::newRow("nuova partita rintestata, No")
            << "casuale rintestata" << "continua,nuova partita" << L{true, false} << "IV" << "PA" << "=" << "=";
        QTest::newRow("nuova partita rintestata, Sì")
            << "casuale rintestata" << "continua,nuova partita" << L{true, true} << "IV" << "PP" << "nuova" << "-";
        QTest::newRow("nuova partita rintestata, No, chiudi")
            << "casuale rintestata" << "continua,nuova partita,chiudi" << L{true, false} << "IV" << "PAP" << "=" << "=";
        QTest::newRow("nuova partita rintestata, Sì, chiudi")
            << "casuale rintestata" << "continua,nuova partita,chiudi" << L{true, true} << "IV" << "PPP" << "-" << "-";
        QTest::newRow("nuova partita su permanenza resa illeggibile, No")
            << "casuale" << "continua,guasta,nuova partita" << L{false} << "V" << "PA" << "guasta" << "=";
        QTest::newRow("nuova partita di un replay")
            << "replay" << "continua,nuova partita" << L{} << "" << "PP" << "=" << "-";
        QTest::newRow("nuova partita di un replay illeggibile")
            << "replay" << "continua,guasta,nuova partita" << L{} << "" << "PR" << "guasta" << "=";

        // "Chiudi" without a spin: only the table's own empty file goes.
        QTest::newRow("nuova, chiudi") << "vuoto" << "nuova,chiudi" << L{} << "" << "PP" << "-" << "-";
        QTest::newRow("nuova, una spin, chiudi") << "vuoto" << "nuova,spin,chiudi" << L{} << "" << "PPP" << "1" << "1";
    }
    void percorsi() {
        QFETCH(QString, stato);
        QFETCH(QString, via);
        QFETCH(QList<bool>, risposte);
        QFETCH(QString, domande);
        QFETCH(QString, esiti);
        QFETCH(QString, prm);
        QFETCH(QString, sml);
        prepara(stato);
        const QByteArray prm_prima = impronta("G.prm");
        const QByteArray sml_prima = impronta("G.sml");
        const bool con_salvata = presente("G.sml");

        PartitaTavolo p(cartella);
        QString chieste, finiti;
        const Chiedi chiedi = [&](const Decisione &d) {
            chieste += lettera(d.domanda);
            // Each question that lets a file go names it.
            if (d.domanda == Domanda::SostituisciSalvata || (d.domanda == Domanda::SostituisciNome && con_salvata))
                [&] { QVERIFY2(d.testo.contains("G.sml"), qPrintable(d.testo)); }();
            if (d.domanda == Domanda::SvuotaPermanenza || d.domanda == Domanda::Intestazione)
                [&] { QVERIFY2(d.testo.contains("G.prm"), qPrintable(d.testo)); }();
            [&] { QVERIFY2(!risposte.isEmpty(), qPrintable(d.testo)); }();
            return !risposte.isEmpty() && risposte.takeFirst();
        };
        for (const QString &passo : via.split(u',')) {
            EsitoDomande e = EsitoDomande::Procede;
            if (passo == "nuova") e = p.inizia_con_domande("G", PartitaTavolo::Modo::NuovaCasuale, kOggi, chiedi);
            else if (passo == "replay") e = p.inizia_con_domande("G", PartitaTavolo::Modo::NuovaReplay, kOggi, chiedi);
            else if (passo == "continua") e = p.inizia_con_domande("G", PartitaTavolo::Modo::Continua, kOggi, chiedi);
            else if (passo == "nuova partita") e = p.nuova_partita_con_domande(kOggi, chiedi);
            else if (passo == "chiudi") p.chiudi();
            else if (passo == "guasta") {
                prova::scrivi_file(file("G.prm"), kGuasta);
                continue;
            } else if (passo == "spin") {
                const auto estrazione = p.inizia_spin([] { return 5; });
                QCOMPARE(estrazione.esito, PartitaTavolo::EsitoEstrazione::Estratta);
                QVERIFY(p.completa_spin(false).salvata);
            } else QFAIL(qPrintable(passo));
            finiti += lettera(e);
            // A start that did not go opens no game; "Nuova Partita" answered
            // No leaves the game as it was, and it goes on.
            if (e == EsitoDomande::Rifiutata || (e == EsitoDomande::Annullata && passo != "nuova partita")) break;
        }
        QCOMPARE(chieste, domande);
        QVERIFY(risposte.isEmpty());
        QCOMPARE(finiti, esiti);

        const QByteArray prm_dopo = impronta("G.prm");
        if (prm == "=") QCOMPARE(prm_dopo, prm_prima);
        else if (prm == "-") QVERIFY(!presente("G.prm"));
        else if (prm == "nuova") QCOMPARE(prm_dopo, kNuova);
        else if (prm == "guasta") QCOMPARE(prm_dopo, kGuasta);
        else {
            const auto letta = leggi_permanenza(file("G.prm"));
            QVERIFY(letta);
            QCOMPARE(int(letta->righe.size()), prm.toInt());
        }
        if (sml == "=") QCOMPARE(impronta("G.sml"), sml_prima);
        else if (sml == "-") QVERIFY(!presente("G.sml"));
        else {
            const auto letto = carica_stato(file("G.sml"));
            QVERIFY(letto);
            QCOMPARE(letto->numero_boules, sml.toInt());
        }
    }

    // A replayed permanence cut short since the save: the game goes on with
    // the spins it holds, at its end, and reads nothing beyond them.
    void replayAccorciato_continuaAllaFine() {
        prepara("replay accorciata");
        PartitaTavolo p(cartella);
        QString errore;
        QVERIFY2(p.inizia("G", PartitaTavolo::Modo::Continua, kOggi, &errore), qPrintable(errore));
        QCOMPARE(p.numero_boules(), 3);
        QCOMPARE(QList<int>(p.boule().begin(), p.boule().end()), numeri(2));
        QVERIFY(p.completata());
        const auto e = p.inizia_spin([] { return 1; });
        QCOMPARE(e.esito, PartitaTavolo::EsitoEstrazione::Completata);
        QCOMPARE(e.messaggio, QString("Simulazione Completata"));
        QCOMPARE(p.numero_boules(), 3);
    }

    // The questions a save or an emptied permanence raise say what goes.
    void domande_nominanoIlFileCheVa() {
        prepara("casuale");
        const FileSalvati f = leggi_salvati(cartella, "G");
        auto d = decidi_file(Percorso::Replay, "G", f, {}, {});
        QCOMPARE(d.testo, QString::fromUtf8("Esiste già una partita salvata con questo nome (G.sml: partita con "
                                            "boules casuali, 3 boules giocate, cassa 350): la nuova simulazione con "
                                            "la permanenza G la sostituisce e la partita salvata andrà persa. "
                                            "Continuare?"));
        QVERIFY(!d.predefinita_si());
        FileSalvati rintestata = f;
        rintestata.permanenza->intestazione.casino = "Casa";
        d = decidi_file(Percorso::NuovaPartita, "G", rintestata, {false, 3, {}}, {});
        QCOMPARE(d.testo, QString::fromUtf8("La permanenza G.prm ha un'intestazione diversa da quella che il tavolo "
                                            "scrive (il casinò «Casa» invece di «Simulazione»). «Nuova Partita» la "
                                            "svuota e le dà l'intestazione del tavolo: le sue 3 boules andranno "
                                            "perse, e la partita salvata G.sml con loro. Svuotare la permanenza "
                                            "G.prm?"));
        QVERIFY(!d.predefinita_si());
        // An answer holds for the question it was given to: the save changed, asked again.
        Risposte r;
        QVERIFY(r.registra(decidi_file(Percorso::Replay, "G", f, {}, {}), true));
        QCOMPARE(decidi_file(Percorso::Replay, "G", f, {}, r).esito, Decisione::Esito::Procedi);
        FileSalvati cambiata = f;
        cambiata.stato->numero_boules = 4;
        QCOMPARE(decidi_file(Percorso::Replay, "G", cambiata, {}, r).esito, Decisione::Esito::Chiedi);
    }
};

QTEST_GUILESS_MAIN(TestDecisioneFile)
#include "test_decisione_file.moc"
