// A print service that misbehaves, for tools/prova_stampa.sh: it listens on the
// socket <ascolto> and passes every connection on to the CUPS socket <cups>. It
// reads the client's requests (HTTP, each with its IPP message) to know which
// operation each one asks for, and misbehaves as its mode says:
//   --chiudi               every connection is taken and dropped at once,
//                          unanswered;
//   --chiudi-lavoro        a request that creates a job (Create-Job) is not
//                          passed on: its connection is dropped;
//   --chiudi-documento     nor is one that carries a job's document
//                          (Send-Document): the job exists, empty;
//   --interrompi <byte>    a connection is dropped once <byte> bytes of its
//                          requests have been passed on;
//   --trattieni            a request that carries a document goes no further,
//                          and its connection goes silent both ways for good;
//   --lento <ms>           the answer to a request that carries a document comes
//                          one byte every <ms> milliseconds: each byte within a
//                          client's limit of silence, the whole answer never in
//                          time;
//   --lento-senza-annullo <ms>
//                          as --lento, and a request that cancels a job
//                          (Cancel-Job) is not passed on: its connection is
//                          dropped;
//   --lento-dopo <ms>      the answer to the document comes as usual, every later
//                          answer, on any connection, one byte every <ms>;
//   --lavoro-senza-numero  the answer to a request that creates a job comes
//                          with its job number 0 (the job exists, unnamed).
// Every other request is answered by CUPS as usual. Each time it misbehaves it
// says so on its standard error, as one line "dq_proxy_stampa: <what>", so that
// a check can see which path it took.
//
//   dq_proxy_stampa --chiudi|--chiudi-lavoro|--chiudi-documento|--trattieni|--lavoro-senza-numero <ascolto> <cups>
//   dq_proxy_stampa --interrompi <byte>|--lento <ms>|--lento-senza-annullo <ms>|--lento-dopo <ms> <ascolto> <cups>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>
#include <map>
#include <utility>

namespace {

enum class Modo {
    Chiudi,
    ChiudiLavoro,
    ChiudiDocumento,
    Interrompi,
    Trattieni,
    Lento,
    LentoSenzaAnnullo,
    LentoDopo,
    LavoroSenzaNumero
};

// IPP operations.
constexpr int kCreaLavoro = 0x0005;
constexpr int kInviaDocumento = 0x0006;
constexpr int kAnnullaLavoro = 0x0008;

void nota(const char *cosa) {
    std::fprintf(stderr, "dq_proxy_stampa: %s\n", cosa);
    std::fflush(stderr);
}

// The client's side of a connection, read request by request: where each one
// begins and which IPP operation it asks for (the first bytes of its body, sent
// whole or in chunks).
class Richieste {
public:
    // Reads one byte. True when that byte makes the operation of the current
    // request known.
    bool leggi(char c) {
        if (fase_ == Fase::Intestazione && riga_.isEmpty()) operazione_ = -1;  // a new request
        const bool ignota = operazione_ < 0;
        switch (fase_) {
        case Fase::Intestazione:
            riga_ += c;
            if (riga_.endsWith("\r\n\r\n")) fine_intestazione();
            break;
        case Fase::Corpo:
            corpo(c);
            if (--resto_ == 0) fine_richiesta();
            break;
        case Fase::Dimensione:
            riga_ += c;
            if (riga_.endsWith("\r\n")) {
                resto_ = riga_.trimmed().split(';').first().toLongLong(nullptr, 16);
                riga_.clear();
                fase_ = resto_ > 0 ? Fase::Pezzo : Fase::Coda;
            }
            break;
        case Fase::Pezzo:
            corpo(c);
            if (--resto_ == 0) {
                resto_ = 2;  // the chunk's CR LF
                fase_ = Fase::FinePezzo;
            }
            break;
        case Fase::FinePezzo:
            if (--resto_ == 0) fase_ = Fase::Dimensione;
            break;
        case Fase::Coda:  // trailer lines up to an empty one
            riga_ += c;
            if (riga_ == "\r\n") {
                fine_richiesta();
            } else if (riga_.endsWith("\r\n")) {
                riga_.clear();
            }
            break;
        }
        return ignota && operazione_ >= 0;
    }
    // The operation of the current request; -1 while not known yet, 0 for a
    // request without an IPP message.
    int operazione() const { return operazione_; }

private:
    enum class Fase { Intestazione, Corpo, Dimensione, Pezzo, FinePezzo, Coda };

    void fine_intestazione() {
        const QByteArray intestazione = riga_.toLower();
        riga_.clear();
        ipp_.clear();
        if (intestazione.contains("transfer-encoding: chunked")) {
            fase_ = Fase::Dimensione;
            return;
        }
        const int i = intestazione.indexOf("content-length:");
        resto_ = i < 0 ? 0 : intestazione.mid(i + 15, intestazione.indexOf("\r\n", i) - i - 15).trimmed().toLongLong();
        if (resto_ > 0) {
            fase_ = Fase::Corpo;
        } else {
            operazione_ = 0;
            fine_richiesta();
        }
    }
    void corpo(char c) {
        if (operazione_ >= 0) return;
        ipp_ += c;
        // version (2 bytes), operation (2), request id (4)
        if (ipp_.size() == 8) operazione_ = (quint8(ipp_[2]) << 8) | quint8(ipp_[3]);
    }
    void fine_richiesta() {
        if (operazione_ < 0) operazione_ = 0;
        riga_.clear();
        fase_ = Fase::Intestazione;
    }

    Fase fase_ = Fase::Intestazione;
    QByteArray riga_;
    QByteArray ipp_;
    qint64 resto_ = 0;
    int operazione_ = -1;
};

// A document has gone through, on any connection (--lento-dopo).
bool g_documento_visto = false;

// One client's connection to CUPS through the misbehaving service.
class Collegamento final : public QObject {
public:
    Collegamento(QLocalSocket *cliente, const QString &cups, Modo modo, int valore)
        : QObject(cliente), cliente_(cliente), server_(new QLocalSocket(this)), modo_(modo), valore_(valore) {
        goccia_.setInterval(valore);
        connect(&goccia_, &QTimer::timeout, this, &Collegamento::goccia);
        connect(cliente_, &QLocalSocket::readyRead, this, &Collegamento::dal_cliente);
        connect(server_, &QLocalSocket::readyRead, this, &Collegamento::dal_server);
        connect(cliente_, &QLocalSocket::disconnected, cliente_, &QObject::deleteLater);
        connect(server_, &QLocalSocket::disconnected, this, [this] {
            if (!muto_ && lenta_.isEmpty()) cliente_->disconnectFromServer();
        });
        server_->connectToServer(cups);
    }

private:
    void dal_cliente() {
        const QByteArray dati = cliente_->readAll();
        if (muto_) return;
        QByteArray avanti;
        for (const char c : dati) {
            const bool nota = richieste_.leggi(c);
            (richieste_.operazione() < 0 || nota ? trattenuti_ : avanti) += c;
            if (!nota) continue;
            // The requests before this one go on first.
            if (!passa(avanti) || !decidi(richieste_.operazione()) || muto_) return;
            avanti = std::exchange(trattenuti_, {});
        }
        passa(avanti);
    }

    // What becomes of a request once its operation is known; false when its
    // connection was dropped.
    bool decidi(int operazione) {
        const bool documento = operazione == kInviaDocumento;
        switch (modo_) {
        case Modo::ChiudiLavoro:
            if (operazione == kCreaLavoro) return chiudi("connessione chiusa alla creazione del lavoro");
            break;
        case Modo::ChiudiDocumento:
            if (documento) return chiudi("connessione chiusa all'invio del documento");
            break;
        case Modo::Trattieni:
            if (documento) {
                muto_ = true;
                trattenuti_.clear();
                nota("documento trattenuto, connessione muta");
            }
            break;
        case Modo::LentoSenzaAnnullo:
            if (operazione == kAnnullaLavoro) return chiudi("annullamento del lavoro non passato, connessione chiusa");
            [[fallthrough]];
        case Modo::Lento:
            if (documento && !lento_) {
                lento_ = true;
                nota("risposta al documento rallentata");
            }
            break;
        case Modo::LentoDopo:
            if (documento) {
                g_documento_visto = true;
            } else if (g_documento_visto && !lento_) {
                lento_ = true;
                nota("risposte dopo il documento rallentate");
            }
            break;
        case Modo::LavoroSenzaNumero:
            if (operazione == kCreaLavoro) senza_numero_ = true;
            break;
        case Modo::Chiudi:
        case Modo::Interrompi:
            break;
        }
        return true;
    }

    // Passes bytes of requests on; false when that dropped the connection.
    bool passa(const QByteArray &dati) {
        if (modo_ != Modo::Interrompi || passati_ + dati.size() < valore_) {
            passati_ += dati.size();
            server_->write(dati);
            return true;
        }
        server_->write(dati.left(valore_ - passati_));
        server_->flush();
        char testo[80];
        std::snprintf(testo, sizeof testo, "connessione chiusa dopo %d byte", valore_);
        return chiudi(testo);
    }

    bool chiudi(const char *cosa) {
        nota(cosa);
        muto_ = true;
        server_->disconnectFromServer();
        cliente_->abort();
        return false;
    }

    void dal_server() {
        QByteArray dati = server_->readAll();
        if (muto_) return;
        if (senza_numero_) {
            // The integer attribute "job-id", 4 bytes long: its value becomes 0.
            static const QByteArray numero("\x21\x00\x06job-id\x00\x04", 11);
            if (const qsizetype i = dati.indexOf(numero); i >= 0 && i + numero.size() + 4 <= dati.size()) {
                dati.replace(i + numero.size(), 4, QByteArray(4, '\0'));
                senza_numero_ = false;
                nota("numero del lavoro tolto dalla risposta alla creazione");
            }
        }
        if (!lento_ && lenta_.isEmpty()) {
            cliente_->write(dati);
            return;
        }
        lenta_ += dati;
        if (!goccia_.isActive()) goccia_.start();
    }

    void goccia() {
        cliente_->write(lenta_.left(1));
        lenta_.remove(0, 1);
        if (!lenta_.isEmpty()) return;
        goccia_.stop();
        if (server_->state() == QLocalSocket::UnconnectedState) cliente_->disconnectFromServer();
    }

    QLocalSocket *cliente_;
    QLocalSocket *server_;
    const Modo modo_;
    const int valore_;
    Richieste richieste_;
    QByteArray trattenuti_;  // the current request, until its operation is known
    qint64 passati_ = 0;     // bytes of requests passed on
    bool muto_ = false;      // dropped, or silent for good
    bool lento_ = false;     // answers come one byte at a time from now on
    bool senza_numero_ = false;  // the job number of the next answer becomes 0
    QByteArray lenta_;       // the answer still to come, slowly
    QTimer goccia_;
};

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList a = QCoreApplication::arguments().mid(1);
    const std::map<QString, Modo> senza_valore = {{"--chiudi", Modo::Chiudi},
                                                  {"--chiudi-lavoro", Modo::ChiudiLavoro},
                                                  {"--chiudi-documento", Modo::ChiudiDocumento},
                                                  {"--trattieni", Modo::Trattieni},
                                                  {"--lavoro-senza-numero", Modo::LavoroSenzaNumero}};
    const std::map<QString, Modo> con_valore = {{"--interrompi", Modo::Interrompi},
                                                {"--lento", Modo::Lento},
                                                {"--lento-senza-annullo", Modo::LentoSenzaAnnullo},
                                                {"--lento-dopo", Modo::LentoDopo}};
    Modo modo = Modo::Chiudi;
    int valore = 0;
    if (a.size() == 3 && senza_valore.count(a[0])) {
        modo = senza_valore.at(a[0]);
    } else if (a.size() == 4 && con_valore.count(a[0]) && a[1].toInt() > 0) {
        modo = con_valore.at(a[0]);
        valore = a[1].toInt();
        a.removeAt(1);
    } else {
        std::fprintf(stderr,
                     "uso: dq_proxy_stampa --chiudi|--chiudi-lavoro|--chiudi-documento|--trattieni|--lavoro-senza-numero "
                     "<ascolto> <cups>\n"
                     "     dq_proxy_stampa --interrompi <byte>|--lento <ms>|--lento-senza-annullo <ms>|--lento-dopo <ms> "
                     "<ascolto> <cups>\n");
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
        while (QLocalSocket *cliente = servizio.nextPendingConnection()) {
            if (modo == Modo::Chiudi) {
                cliente->abort();
                cliente->deleteLater();
            } else {
                new Collegamento(cliente, cups, modo, valore);
            }
        }
    });
    return QCoreApplication::exec();
}
