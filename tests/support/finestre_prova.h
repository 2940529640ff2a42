// Helpers for window tests: start the frame in a test program folder, close
// everything between tests, stand-in windows registered under a given name.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QtTest>

#include "finestre.h"
#include "mdiform1.h"

namespace dq::prova {

// A window that only stands in for one of the program's windows by name.
class FinestraFinta : public Finestra {
public:
    explicit FinestraFinta(const QString &nome, Tipo tipo = Tipo::Figlia) : Finestra(nome, tipo) {}
    int chiusure = 0;

protected:
    void form_unload() override { ++chiusure; }
};

// Registers a stand-in window the way the registry would create the real one.
inline FinestraFinta *finta(const QString &nome) {
    auto *f = new FinestraFinta(nome);
    Finestre::istanza().registra_finta(f);
    return f;
}

// Closes every window (the frame included) without ending the test program.
inline void chiudi_tutto() {
    MDIForm1::termina = [] {};
    if (auto *c = MDIForm1::istanza()) {
        c->close();
    }
    Finestre::istanza().chiudi_tutte_tranne({});
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // The frame goes once no handler lets events run: a window's closing step
    // that did can put it off by a few milliseconds.
    QDeadlineTimer scadenza(5000);
    while (MDIForm1::istanza() && !scadenza.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace dq::prova
