// Seams between the program and the desktop: messages and questions, the folder
// chooser, sound, launching programs, the random source and the clock. Each has a
// real Qt implementation installed by default; tests install their own doubles
// (see finti.h) to answer questions and capture what the program would have shown.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace dq::piattaforma {

class Messaggi {
public:
    virtual ~Messaggi() = default;
    // Message with an OK button.
    virtual void avviso(QWidget *padre, const QString &testo, const QString &titolo) = 0;
    // Yes/No question ("Sì"/"No"); true only for Yes.
    virtual bool domanda(QWidget *padre, const QString &testo, const QString &titolo) = 0;
};

class SceltaCartella {
public:
    virtual ~SceltaCartella() = default;
    // The chosen folder's path, or "" when the user cancels.
    virtual QString scegli(QWidget *padre, const QString &titolo, const QString &iniziale) = 0;
};

class Suoni {
public:
    virtual ~Suoni() = default;
    // Plays a wave file; `sincrono` waits (bounded) for its end.
    virtual void suona(const QString &percorso, bool sincrono) = 0;
};

class Avvio {
public:
    virtual ~Avvio() = default;
    // Starts a program by path without waiting; false when it cannot start.
    virtual bool avvia(const QString &programma, const QStringList &argomenti) = 0;
};

class Casuale {
public:
    virtual ~Casuale() = default;
    // Uniform integer in [minimo, massimo].
    virtual int intero(int minimo, int massimo) = 0;
};

class Orologio {
public:
    virtual ~Orologio() = default;
    virtual QDateTime adesso() = 0;
};

Messaggi &messaggi();
SceltaCartella &scelta_cartella();
Suoni &suoni();
Avvio &avvio();
Casuale &casuale();
Orologio &orologio();

// The folder chooser, opened on `iniziale` with `titolo` above its tree: the
// chosen folder, or "" when the user cancels.
QString scegli_cartella(QWidget *padre, const QString &titolo, const QString &iniziale);

// Install a replacement (not owned); nullptr restores the real implementation.
void imposta(Messaggi *m);
void imposta(SceltaCartella *s);
void imposta(Suoni *s);
void imposta(Avvio *a);
void imposta(Casuale *c);
void imposta(Orologio *o);

}  // namespace dq::piattaforma
