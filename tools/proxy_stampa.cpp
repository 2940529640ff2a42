// A print service that misbehaves, for tools/prova_stampa.sh: it listens on the
// socket <ascolto> and passes every connection on to the CUPS socket <cups>,
// except that
//   --trattieni   once a request carries a document ("last-document", only in
//                 Send-Document) that connection goes silent both ways for good;
//   --lento <ms>  once a request creates a job ("job-name", only in
//                 Create-Job) every later answer on that connection comes 128
//                 bytes at a time, one piece every <ms> milliseconds: each
//                 answer comes within a client's limit of silence, the whole
//                 send takes long;
//   --chiudi      every connection is taken and dropped at once, unanswered.
// Every other request (the printer's name and paper, the job's cancellation)
// is answered by CUPS as usual.
//
//   dq_proxy_stampa --trattieni|--chiudi <ascolto> <cups>
//   dq_proxy_stampa --lento <ms> <ascolto> <cups>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

enum class Modo { Trattieni, Lento, Chiudi };

// One client's connection to CUPS through the misbehaving service.
void collega(QLocalSocket *cliente, const QString &cups, Modo modo, int ms) {
    if (modo == Modo::Chiudi) {
        cliente->abort();
        cliente->deleteLater();
        return;
    }
    auto *server = new QLocalSocket(cliente);
    auto fermo = std::make_shared<bool>(false);  // held, or slow from now on
    auto visto = std::make_shared<QByteArray>();
    auto in_attesa = std::make_shared<QByteArray>();
    auto *goccia = new QTimer(cliente);
    goccia->setInterval(ms);
    QObject::connect(goccia, &QTimer::timeout, cliente, [=] {
        cliente->write(in_attesa->left(128));
        in_attesa->remove(0, 128);
        if (in_attesa->isEmpty()) {
            goccia->stop();
            if (server->state() == QLocalSocket::UnconnectedState) cliente->disconnectFromServer();
        }
    });
    const QByteArray segno = modo == Modo::Trattieni ? QByteArray("last-document") : QByteArray("job-name");
    QObject::connect(cliente, &QLocalSocket::readyRead, cliente, [=] {
        const QByteArray dati = cliente->readAll();
        if (*fermo && modo == Modo::Trattieni) return;
        // The attribute's name may come split over two reads.
        *visto = visto->right(32) + dati;
        if (visto->contains(segno)) {
            *fermo = true;
            if (modo == Modo::Trattieni) return;
        }
        server->write(dati);
    });
    QObject::connect(server, &QLocalSocket::readyRead, cliente, [=] {
        const QByteArray dati = server->readAll();
        if (!*fermo) {
            cliente->write(dati);
        } else if (modo == Modo::Lento) {
            in_attesa->append(dati);
            if (!goccia->isActive()) goccia->start();
        }
    });
    QObject::connect(cliente, &QLocalSocket::disconnected, cliente, &QObject::deleteLater);
    QObject::connect(server, &QLocalSocket::disconnected, cliente, [=] {
        if (!*fermo || (modo == Modo::Lento && in_attesa->isEmpty())) cliente->disconnectFromServer();
    });
    server->connectToServer(cups);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList a = QCoreApplication::arguments().mid(1);
    Modo modo = Modo::Trattieni;
    int ms = 0;
    if (a.size() == 3 && a[0] == QStringLiteral("--trattieni")) {
        modo = Modo::Trattieni;
    } else if (a.size() == 3 && a[0] == QStringLiteral("--chiudi")) {
        modo = Modo::Chiudi;
    } else if (a.size() == 4 && a[0] == QStringLiteral("--lento") && a[1].toInt() > 0) {
        modo = Modo::Lento;
        ms = a[1].toInt();
        a.removeAt(1);
    } else {
        std::fprintf(stderr, "uso: dq_proxy_stampa --trattieni|--chiudi|--lento <ms> <ascolto> <cups>\n");
        return 2;
    }
    const QString ascolto = a[1], cups = a[2];
    QLocalServer servizio;
    QLocalServer::removeServer(ascolto);
    if (!servizio.listen(ascolto)) {
        std::fprintf(stderr, "dq_proxy_stampa: non ascolto su %s\n", qPrintable(ascolto));
        return 1;
    }
    QObject::connect(&servizio, &QLocalServer::newConnection, &servizio, [&] {
        while (QLocalSocket *cliente = servizio.nextPendingConnection()) collega(cliente, cups, modo, ms);
    });
    return QCoreApplication::exec();
}
