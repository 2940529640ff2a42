// The archive's operations on files: new and generated permanences, duplicate
// and rename, header editing, deleting, export and import, merging. Every
// refusal and failure leaves the files as they were.
#include "archivio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_prova.h"
#include "limite_file.h"

using namespace dq;
using E = Archivio::Esito;

Q_DECLARE_METATYPE(dq::Archivio::Esito)

namespace {

QByteArray testo(const IntestazionePerm &h, const QList<int> &numeri) {
    Permanenza p;
    p.intestazione = h;
    for (int n : numeri) p.righe.push_back({int(p.righe.size()) + 1, n});
    return testo_permanenza(p);
}

}  // namespace

class TestArchivio : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString cartella() const { return dir->path() + "/permanenze/"; }
    QString file(const QString &nome) const { return cartella() + nome; }
    QByteArray leggi(const QString &nome) const { return prova::leggi_file(file(nome)); }
    void scrivi(const QString &nome, const QByteArray &dati) const { prova::scrivi_file(file(nome), dati); }
    QStringList contenuto() const { return QDir(cartella()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QDir(dir->path()).mkpath("permanenze");
    }

    void crea_soloIntestazione_nomeSenzaBlank() {
        Archivio a(cartella());
        QCOMPARE(a.crea({"abc", "", "", ""}, false), E::Fatto);
        QCOMPARE(leggi("abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
        QCOMPARE(a.crea({"abc", "X", "", ""}, false), E::Esistente);
        QCOMPARE(leggi("abc.prm"), QByteArray("\"abc\",\"\",\"\",\"\"\r\n"));
        QCOMPARE(a.crea({"abc", "X", "", ""}, true), E::Fatto);
        QCOMPARE(leggi("abc.prm"), QByteArray("\"abc\",\"X\",\"\",\"\"\r\n"));
    }

    // The checks come in the order the entry panel gives its messages.
    void verificaNuova_ordineDeiControlli_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("quante");
        QTest::addColumn<Archivio::Esito>("esito");
        QTest::addColumn<QString>("errore");
        QTest::newRow("oltre il limite prima del nome") << "" << 20001 << E::Limite << "Massimo 20000 Spin!";
        QTest::newRow("20000") << "ok" << 20000 << E::Fatto << "";
        QTest::newRow("nome vuoto") << "" << 10 << E::NomeVuoto << "Inserire il nome da dare alla Permanenza.";
        QTest::newRow("numero mancante") << "g" << -1 << E::NumeroMancante
                                         << "Inserire il numero di boules da generare.";
        QTest::newRow("percorso") << "../x" << 3 << E::NomeNonValido
                                  << QString::fromUtf8("Il nome della permanenza può contenere solo lettere e cifre.");
        QTest::newRow("esistente") << "c" << 3 << E::Esistente << QString::fromUtf8("Una permanenza con questo nome già esite.");
    }
    void verificaNuova_ordineDeiControlli() {
        QFETCH(QString, nome);
        QFETCH(int, quante);
        QFETCH(Archivio::Esito, esito);
        QFETCH(QString, errore);
        scrivi("c.prm", testo({"c", "", "", ""}, {1}));
        Archivio a(cartella());
        QString e;
        QCOMPARE(a.verifica_nuova({nome, "", "", ""}, quante, false, &e), esito);
        QCOMPARE(e, errore);
        int estratti = 0;
        QCOMPARE(a.genera({nome, "", "", ""}, quante, [&] { return ++estratti % 37; }, false), esito);
        QCOMPARE(contenuto(), esito == E::Fatto ? QStringList({"c.prm", nome + ".prm"}) : QStringList({"c.prm"}));
        QCOMPARE(leggi("c.prm"), testo({"c", "", "", ""}, {1}));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void genera_numeriDallaSorgente() {
        Archivio a(cartella());
        QList<int> visti;
        int i = 0;
        QCOMPARE(a.genera({"g", "Sanremo", "3", "07/03/15"}, 3, [&] { return (i++ * 17) % 37; }, false, nullptr,
                          [&](int n) { visti << n; }),
                 E::Fatto);
        QCOMPARE(leggi("g.prm"), testo({"g", "Sanremo", "3", "07/03/15"}, {0, 17, 34}));
        QCOMPARE(visti, QList<int>({1, 2, 3}));
    }
};

QTEST_MAIN(TestArchivio)
#include "test_archivio.moc"
