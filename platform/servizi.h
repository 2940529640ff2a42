// Seams between the program and the desktop: messages and questions, the folder
// chooser, sound, launching programs and finding their windows, the random source
// and the clock. Each has a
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
};

// A top-level window of the desktop as the window search sees it.
struct FinestraDesktop {
    quintptr id = 0;  // 0 stands for no window
    QString titolo;
    bool visibile = false;
    bool figlia = false;  // it has a parent or owner window
};

class Avvio {
public:
    virtual ~Avvio() = default;
    // Starts a program by path without waiting; false when it cannot start.
    virtual bool avvia(const QString &programma, const QStringList &argomenti) = 0;
    // The same, with `cartella` as the program's working folder.
    virtual bool avvia_in(const QString &programma, const QString &cartella) = 0;
    // The top-level windows the desktop lets the program see, in order.
    virtual QList<FinestraDesktop> finestre() = 0;
    // Shows the window in its normal size and place and brings it to the front;
    // true when it was visible before (false for id 0 or a window that is gone).
    virtual bool mostra_normale(quintptr id) = 0;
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
