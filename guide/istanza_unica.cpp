/*
 * Keeps one guide running at a time. gia_aperta first tries to reach a guide already listening on
 * the local channel; when one answers, it sends the show request, waits for the reply and returns
 * true. Otherwise it clears any leftover channel and listens itself. Once servi has given it the
 * window, each request line gets one reply line: the window request gets the visibility flag and
 * the title, the show request gets what porta_avanti returns, and anything else gets "0".
 */
#include "istanza_unica.h"

#include <QDir>
#include <QLocalSocket>

#include "canale_guida.h"
#include "finestra_guida.h"

namespace dq::guida {

IstanzaUnica::IstanzaUnica() {
    // UserAccessOption limits the channel to the user who started this guide.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &IstanzaUnica::nuova_connessione);
}

bool IstanzaUnica::gia_aperta() {
    // Two guides started together take turns here, so only one of them listens.
    QLockFile turno(QDir::temp().filePath(nome_canale() + ".lock"));
    // The result of tryLock is not checked, so after three seconds the check goes on with or
    // without the turn.
    turno.tryLock(3000);
    {
        QLocalSocket s;
        s.connectToServer(nome_canale());
        if (s.waitForConnected(kAttesaMs)) {
            s.write(QByteArray(kMostra) + '\n');
            s.waitForBytesWritten(kAttesaMs);
            // Waits for the running guide's reply, so the request is handled before this process
            // ends.
            s.waitForReadyRead(kAttesaMs);
            return true;
        }
    }
    QLocalServer::removeServer(nome_canale());
    server_.listen(nome_canale());
    return false;
}

void IstanzaUnica::servi(FinestraGuida *finestra) { finestra_ = finestra; }

void IstanzaUnica::nuova_connessione() {
    // Takes every pending connection, since one newConnection signal can stand for several.
    while (QLocalSocket *s = server_.nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // The socket is the context, so this handler goes away when the socket is deleted.
        connect(s, &QLocalSocket::readyRead, s, [this, s] {
            while (s->canReadLine()) {
                const QByteArray richiesta = s->readLine(64).trimmed();
                if (!finestra_) {
                    s->write("0\n");
                } else if (richiesta == kFinestra) {
                    const bool visibile = finestra_->isVisible();
                    s->write((visibile ? "1 " : "0 ") + finestra_->windowTitle().toUtf8() + '\n');
                } else if (richiesta == kMostra) {
                    s->write(finestra_->porta_avanti() ? "1\n" : "0\n");
                } else {
                    s->write("0\n");
                }
            }
            // A request line never gets this long: a peer that sends one is dropped.
            if (s->bytesAvailable() > 64) s->abort();
        });
    }
}

}  // namespace dq::guida
