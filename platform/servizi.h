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
    // The button of a question that Enter presses and that has the focus.
    enum class Predefinita { Si, No };

    virtual ~Messaggi() = default;
    // Message with an OK button.
    virtual void avviso(QWidget *padre, const QString &testo, const QString &titolo) = 0;
    // Yes/No question ("Sì"/"No"); true only for Yes. A question whose Yes
    // destroys data (overwriting, deleting) is asked with Predefinita::No, so
    // that Enter keeps the data.
    virtual bool domanda(QWidget *padre, const QString &testo, const QString &titolo,
                         Predefinita predefinita) = 0;
    bool domanda(QWidget *padre, const QString &testo, const QString &titolo) {
        return domanda(padre, testo, titolo, Predefinita::Si);
    }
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

    // The looping sound (the ball while the wheel turns): plays the file over
    // and over without waiting until `ferma_ciclo`; a second loop replaces the
    // first. Neither call waits for anything the sound device reports. The
    // default is the real player.
    virtual void suona_in_ciclo(const QString &percorso);
    virtual void ferma_ciclo();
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

// Install a replacement (not owned); nullptr restores the real implementation.
void imposta(Messaggi *m);
void imposta(SceltaCartella *s);
void imposta(Suoni *s);
void imposta(Avvio *a);
void imposta(Casuale *c);
void imposta(Orologio *o);

}  // namespace dq::piattaforma
