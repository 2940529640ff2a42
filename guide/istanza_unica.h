// One guide at a time: the first guide listens on the local channel; a later
// start hands over to it and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

namespace dq::guida {

class FinestraGuida;

class IstanzaUnica : public QObject {
    Q_OBJECT
public:
    IstanzaUnica();
    // True when a guide is already running: it was asked to come forward and this
    // one should end. Otherwise this guide now listens (a channel left behind by a
    // guide that crashed is removed first).
    bool gia_aperta();
    // The window the requests act on.
    void servi(FinestraGuida *finestra);

private:
    void nuova_connessione();
    QLocalServer server_;
    FinestraGuida *finestra_ = nullptr;
};

}  // namespace dq::guida
