// The real guide program, started offscreen: one guide at a time, and the
// program's launcher finding it, bringing it forward and starting it.
#include <QtTest>

#include <QLocalServer>
#include <QLocalSocket>
#include <csignal>

#include "ambiente_finestre.h"
#include "canale_guida.h"
#include "guida.h"
#include "servizi.h"

using namespace dq;
using namespace dq::piattaforma;

namespace {

const QString kGuida = QStringLiteral(DQ_PROGRAM_DIR "/Dariz Orizedav");

// Whether a guide answers on the channel.
bool guida_risponde() {
    QLocalSocket s;
    s.connectToServer(guida::nome_canale());
    return s.waitForConnected(200);
}

// Process ids of the running programs whose executable is `percorso`.
QList<qint64> processi_di(const QString &percorso) {
    QList<qint64> l;
    const QString atteso = QFileInfo(percorso).canonicalFilePath();
    for (const QString &voce : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = voce.toLongLong(&numero);
        if (!numero) continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(voce)).canonicalFilePath() == atteso) l << pid;
    }
    return l;
}

}  // namespace

class TestProgrammaGuida : public QObject {
    Q_OBJECT

    QList<QProcess *> avviati_;
    QList<qint64> staccati_;

    QProcess *avvia_guida() {
        auto *p = new QProcess(this);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->start(kGuida, {});
        avviati_ << p;
        return p;
    }

private slots:
    void initTestCase() {
        // A channel of this test's own, apart from any guide the user has open.
        qputenv("USER", QByteArray("dqprova") + QByteArray::number(QCoreApplication::applicationPid()));
        QVERIFY(QFileInfo(kGuida).isExecutable());
    }
    void cleanupTestCase() { QLocalServer::removeServer(guida::nome_canale()); }
    void cleanup() {
        for (QProcess *p : avviati_) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        avviati_.clear();
        for (qint64 pid : staccati_) ::kill(pid_t(pid), SIGTERM);
        staccati_.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!guida_risponde(), 5000);
    }

    void dueAvvii_restaUnProcesso() {
        QProcess *prima = avvia_guida();
        QVERIFY(prima->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(guida_risponde(), 10000);
        QProcess *seconda = avvia_guida();
        QVERIFY(seconda->waitForFinished(10000));
        QCOMPARE(seconda->exitStatus(), QProcess::NormalExit);
        QCOMPARE(seconda->exitCode(), 0);
        QCOMPARE(prima->state(), QProcess::Running);
    }

    void canaleRimastoDaUnCrash_nonFermaLaGuida() {
        QProcess *prima = avvia_guida();
        QVERIFY(prima->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(guida_risponde(), 10000);
        prima->kill();  // leaves its channel behind
        prima->waitForFinished(5000);
        QProcess *seconda = avvia_guida();
        QVERIFY(seconda->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(guida_risponde(), 10000);
        QCOMPARE(seconda->state(), QProcess::Running);
    }

    // The launcher with the real desktop seam: a running guide is found by its
    // title and brought forward; nothing is written or started.
    void guidaAperta_portataAvantiDalLanciatore() {
        prova::AmbienteFinestre amb;
        QProcess *guida = avvia_guida();
        QVERIFY(guida->waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(guida_risponde(), 10000);
        bool trovata = false;
        for (const FinestraDesktop &f : avvio().finestre())
            if (f.titolo == "Guida Rapida" && f.visibile && !f.figlia) trovata = true;
        QVERIFY(trovata);
        QVERIFY(trova_finestra("Guida R*", false) != 0);
        apri_guida();
        QVERIFY(amb.msg.visti.isEmpty());  // no start was tried (there is no guide in this folder)
        QVERIFY(!amb.cartella.esiste("open"));
        QCOMPARE(guida->state(), QProcess::Running);
    }

    // Not running: the launcher writes "open" and starts the guide of the program
    // folder; asked again, it finds that guide and starts no second one.
    void guidaNonAperta_avviataUnaVolta() {
        prova::AmbienteFinestre amb;
        const QString copia = amb.cartella.percorso("Dariz Orizedav");
        QVERIFY(QFile::copy(kGuida, copia));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        apri_guida();
        QTRY_VERIFY_WITH_TIMEOUT(guida_risponde(), 10000);
        staccati_ = processi_di(copia);
        QCOMPARE(amb.cartella.leggi("open"), QByteArray("\"Dariz Orizedav\"\r\n"));
        QVERIFY(amb.msg.visti.isEmpty());
        apri_guida();
        QTest::qWait(500);
        staccati_ = processi_di(copia);
        QCOMPARE(staccati_.size(), 1);
    }
};

QTEST_MAIN(TestProgrammaGuida)
#include "test_programma_guida.moc"
