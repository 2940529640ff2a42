// The working permanence: opening (counts, the rebuilt row archive, refusals),
// new spins written to the file first, the spin limit, generated spins.
#include "permanenza_lavoro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

using namespace dq;

namespace {

QByteArray leggi(const QString &percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

void scrivi(const QString &percorso, const QByteArray &dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dati), dati.size());
}

Permanenza permanenza(int quante, const QString &nome = QStringLiteral("prova")) {
    Permanenza p;
    p.intestazione = {nome, "Sanremo", "3", "07/03/15"};
    for (int i = 1; i <= quante; ++i) p.righe.push_back({i, (i * 7 + i / 37) % 37});
    return p;
}

QList<int> progressivi(const std::vector<RigaArchivio> &righe) {
    QList<int> v;
    for (const auto &r : righe) v << r.progressivo;
    return v;
}

QList<int> da_uno_a(int n) {
    QList<int> v;
    for (int i = 1; i <= n; ++i) v << i;
    return v;
}

}  // namespace

class TestPermanenzaLavoro : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString arc, prm;

    PermanenzaLavoro aperta(int quante) {
        [&] { QVERIFY(scrivi_permanenza(prm, permanenza(quante))); }();
        PermanenzaLavoro p(arc);
        QString errore;
        const bool ok = p.apri(prm, &errore);
        [&] { QVERIFY2(ok, qPrintable(errore)); }();
        return p;
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        arc = dir->filePath("tmpprm.arc");
        prm = dir->filePath("prova.prm");
    }

    void apertura_contiEArchivio_data() {
        QTest::addColumn<int>("quante");
        QTest::newRow("vuota") << 0;
        QTest::newRow("99") << 99;
        QTest::newRow("100") << 100;
        QTest::newRow("250") << 250;
    }
    void apertura_contiEArchivio() {
        QFETCH(int, quante);
        // A row archive left by an earlier permanence is replaced whole.
        scrivi(arc, QByteArray(300, 'x') + "\r\n");
        const PermanenzaLavoro p = aperta(quante);
        QCOMPARE(p.conteggio(), quante);
        QCOMPARE(p.intestazione().nome, QString("prova"));
        QCOMPARE(p.percorso(), prm);
        QCOMPARE(p.analisi().spin_analizzati(), quante);
        QCOMPARE(progressivi(p.archivio().righe()), da_uno_a(quante));
        const auto dal_file = leggi_archivio_righe(arc);
        QVERIFY(dal_file);
        QCOMPARE(progressivi(*dal_file), da_uno_a(quante));
        QCOMPARE(int(p.pagina(1).size()), std::min(quante, 10));
        QCOMPARE(p.ultima_boule(), quante ? p.boule().back().numero : -1);
    }

    void apertura_statisticheComeUnaRilettura() {
        const PermanenzaLavoro p = aperta(250);
        AnalisiGruppi attesa;
        attesa.calcolo_ritardo(permanenza(250).righe);
        for (int t = 0; t < kTipologie; ++t) {
            QCOMPARE(p.analisi().statistica(t), attesa.statistica(t));
            QCOMPARE(p.ritardi()[std::size_t(t)], attesa.ritardo(t));
        }
    }

    void apertura_fileRovinato_nonCambiaNulla_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("riga");
        QTest::newRow("numero fuori intervallo") << QByteArray("\"x\",\"\",\"\",\"\"\r\n1,5\r\n2,37\r\n") << "riga 3";
        QTest::newRow("progressivo saltato") << QByteArray("\"x\",\"\",\"\",\"\"\r\n1,5\r\n3,7\r\n") << "riga 3";
        QTest::newRow("lettera") << QByteArray("\"x\",\"\",\"\",\"\"\r\n1,a\r\n") << "riga 2";
        QTest::newRow("intestazione corta") << QByteArray("\"x\",\"\"\r\n") << "riga 1";
    }
    void apertura_fileRovinato_nonCambiaNulla() {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, riga);
        PermanenzaLavoro p = aperta(12);
        const QByteArray arc_prima = leggi(arc);
        const QString rotta = dir->filePath("rotta.prm");
        scrivi(rotta, contenuto);
        QString errore;
        QVERIFY(!p.apri(rotta, &errore));
        QVERIFY2(errore.contains("rotta.prm") && errore.contains(riga), qPrintable(errore));
        QCOMPARE(p.percorso(), prm);
        QCOMPARE(p.conteggio(), 12);
        QCOMPARE(p.archivio().conteggio(), 12);
        QCOMPARE(leggi(arc), arc_prima);
    }

    void apertura_fileMancante() {
        PermanenzaLavoro p(arc);
        QString errore;
        QVERIFY(!p.apri(dir->filePath("sparita.prm"), &errore));
        QVERIFY(errore.contains("sparita.prm"));
        QVERIFY(!p.aperta());
        QCOMPARE(p.aggiungi_boule(5), PermanenzaLavoro::Esito::NessunaPermanenza);
        QVERIFY(!QFile::exists(arc));
    }

    // A file brought in from outside whose header names another permanence: the
    // spins go to the file that was opened, never to the one its header names.
    void intestazioneDiversaDalNome_scriveNelFileAperto() {
        const QString altra = dir->filePath("Altra.prm");
        QVERIFY(scrivi_permanenza(altra, permanenza(3, "Altra")));
        const QByteArray altra_prima = leggi(altra);
        const QString importata = dir->filePath("importata.prm");
        QVERIFY(scrivi_permanenza(importata, permanenza(2, "Altra")));
        PermanenzaLavoro p(arc);
        QVERIFY(p.apri(importata));
        QCOMPARE(p.intestazione().nome, QString("Altra"));
        QCOMPARE(p.percorso(), importata);
        QCOMPARE(p.aggiungi_boule(17), PermanenzaLavoro::Esito::Registrata);
        QVERIFY(leggi(importata).endsWith("\r\n3,17\r\n"));
        QCOMPARE(leggi(altra), altra_prima);
    }

    void nuovaBoule_primaNelFilePoiIlResto() {
        PermanenzaLavoro p = aperta(0);
        QCOMPARE(leggi(prm), QByteArray("\"prova\",\"Sanremo\",\"3\",\"07/03/15\"\r\n"));
        for (int n : {32, 15, 0, 32}) QCOMPARE(p.aggiungi_boule(n), PermanenzaLavoro::Esito::Registrata);
        QCOMPARE(leggi(prm), QByteArray("\"prova\",\"Sanremo\",\"3\",\"07/03/15\"\r\n1,32\r\n2,15\r\n3,0\r\n4,32\r\n"));
        QCOMPARE(p.conteggio(), 4);
        QCOMPARE(p.ultima_boule(), 32);
        // The records of the four spins, as the analysis makes them.
        QFile atteso(QStringLiteral(DQ_FIXTURES) + "/quattro_boule.arc");
        QVERIFY(atteso.open(QIODevice::ReadOnly));
        QCOMPARE(leggi(arc), atteso.readAll());
    }

    void numeroNonValido_rifiutato() {
        PermanenzaLavoro p = aperta(3);
        const QByteArray prima = leggi(prm);
        QCOMPARE(p.aggiungi_boule(37), PermanenzaLavoro::Esito::NumeroNonValido);
        QCOMPARE(p.aggiungi_boule(-1), PermanenzaLavoro::Esito::NumeroNonValido);
        QCOMPARE(leggi(prm), prima);
        QCOMPARE(p.conteggio(), 3);
    }

    void limite_data() {
        QTest::addColumn<int>("quante");
        QTest::addColumn<bool>("registrata");
        QTest::newRow("19999") << kMassimoBoule - 1 << true;
        QTest::newRow("20000") << kMassimoBoule << false;
    }
    void limite() {
        QFETCH(int, quante);
        QFETCH(bool, registrata);
        PermanenzaLavoro p = aperta(quante);
        const QByteArray prm_prima = leggi(prm), arc_prima = leggi(arc);
        const auto esito = p.aggiungi_boule(9);
        if (registrata) {
            QCOMPARE(esito, PermanenzaLavoro::Esito::Registrata);
            QCOMPARE(p.conteggio(), kMassimoBoule);
            QCOMPARE(leggi(prm), prm_prima + "20000,9\r\n");
            QCOMPARE(p.archivio().righe().back().progressivo, kMassimoBoule);
            QVERIFY(leggi(arc).startsWith(arc_prima));
        } else {
            QCOMPARE(esito, PermanenzaLavoro::Esito::Limite);
            QCOMPARE(p.conteggio(), kMassimoBoule);
            QCOMPARE(leggi(prm), prm_prima);
            QCOMPARE(leggi(arc), arc_prima);
        }
    }

    // The permanence file refuses the record: nothing moves, and no file without a
    // header comes into being.
    void appendFallito_nienteAvanza_data() {
        QTest::addColumn<QString>("guasto");
        QTest::newRow("file sparito") << "sparito";
        QTest::newRow("file svuotato") << "vuoto";
        QTest::newRow("una cartella al suo posto") << "cartella";
    }
    void appendFallito_nienteAvanza() {
        QFETCH(QString, guasto);
        PermanenzaLavoro p = aperta(15);
        const QByteArray arc_prima = leggi(arc);
        const auto ritardi_prima = p.ritardi();
        QVERIFY(QFile::remove(prm));
        if (guasto == "vuoto") scrivi(prm, {});
        if (guasto == "cartella") QVERIFY(QDir(dir->path()).mkdir("prova.prm"));
        QString errore;
        QCOMPARE(p.aggiungi_boule(4, &errore), PermanenzaLavoro::Esito::FileNonScritto);
        QVERIFY2(errore.contains("prova.prm"), qPrintable(errore));
        QCOMPARE(p.conteggio(), 15);
        QCOMPARE(p.analisi().spin_analizzati(), 15);
        QCOMPARE(p.archivio().conteggio(), 15);
        QCOMPARE(p.ritardi(), ritardi_prima);
        QCOMPARE(leggi(arc), arc_prima);
        if (guasto == "sparito") QVERIFY(!QFile::exists(prm));
        if (guasto == "vuoto") QCOMPARE(leggi(prm), QByteArray());
    }

    // The row archive is derived: a file that cannot be written is reported, the
    // rows in memory stay complete and the permanence goes on.
    void archivioNonScrivibile_avvisoMaRigheComplete() {
        QVERIFY(QDir(dir->path()).mkdir("tmpprm.arc"));
        QVERIFY(scrivi_permanenza(prm, permanenza(12)));
        PermanenzaLavoro p(arc);
        QString errore, avviso;
        QVERIFY(p.apri(prm, &errore, &avviso));
        QVERIFY2(avviso.contains("tmpprm.arc"), qPrintable(avviso));
        QCOMPARE(p.archivio().conteggio(), 12);
        QCOMPARE(p.aggiungi_boule(3, &errore, &avviso), PermanenzaLavoro::Esito::Registrata);
        QVERIFY(!avviso.isEmpty());
        QCOMPARE(p.conteggio(), 13);
        QCOMPARE(p.pagina(13).size(), std::size_t(1));
        QVERIFY(leggi(prm).endsWith("13,3\r\n"));
    }

    void primaDellUltimaPagina_data() {
        QTest::addColumn<int>("conteggio");
        QTest::addColumn<int>("primo");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("11") << 11 << 2;
        QTest::newRow("25") << 25 << 16;
    }
    void primaDellUltimaPagina() {
        QFETCH(int, conteggio);
        QFETCH(int, primo);
        QCOMPARE(PermanenzaLavoro::primo_ultima_pagina(conteggio), primo);
    }

    void generaBoule_numerateEDalGeneratore() {
        std::deque<int> valori = {0, 36, 5, 37, -1};
        QList<int> avanzamenti;
        const auto v = genera_boule(
            5,
            [&] {
                const int n = valori.front();
                valori.pop_front();
                return n;
            },
            [&](int i) { avanzamenti << i; });
        QCOMPARE(v.size(), std::size_t(5));
        const std::vector<RigaBoule> attese = {{1, 0}, {2, 36}, {3, 5}, {4, 0}, {5, 36}};
        QVERIFY(v == attese);
        QCOMPARE(avanzamenti, QList<int>({1, 2, 3, 4, 5}));
        QVERIFY(genera_boule(0, [] { return 1; }).empty());
    }

    void percentuale_italiana_data() {
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("testo");
        QTest::newRow("25") << 25.0 << "25,00";
        QTest::newRow("un terzo") << 100.0 / 3 << "33,33";
        QTest::newRow("due terzi") << 200.0 / 3 << "66,67";
        QTest::newRow("100") << 100.0 << "100,00";
        QTest::newRow("migliaia") << 1234.5 << "1.234,50";
    }
    void percentuale_italiana() {
        QFETCH(double, valore);
        QFETCH(QString, testo);
        QCOMPARE(testo_percentuale(valore), testo);
    }
};

QTEST_GUILESS_MAIN(TestPermanenzaLavoro)
#include "test_permanenza_lavoro.moc"
