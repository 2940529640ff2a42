// Seams between the program and the desktop: messages and questions, the folder
// chooser, sound, launching programs and finding their windows, the random source
// and the clock. Each has a real implementation installed by default; tests
// install their own doubles (see finti.h) to answer questions and capture what
// the program would have shown.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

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
    // A message that comes by itself, not in answer to what the player has
    // just done (what the watch of a print finds). It never takes the
    // keyboard: it waits in the program's queue of such messages, after those
    // still standing, and is told in the bars at the foot of its windows
    // (BarraAvvisi) until the player closes it.
    virtual void avviso_spontaneo(const QString &testo, const QString &titolo) = 0;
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

    // Every call takes a file the real player can play (wave.h: leggi_wave);
    // any other file, missing, empty or damaged, is silence and nothing waits
    // for it.
    //
    // Plays a wave file at once; `sincrono` waits (bounded) until it has been
    // heard (on an output heard late, until the device holds all of it, so
    // that the next sound follows it without a pause), serving the program's
    // events but not the player's input; a sound that cannot be heard (no
    // sound server, one given up) is not waited for.
    virtual void suona(const QString &percorso, bool sincrono) = 0;
    // Plays a wave file once the queued ones before it have been heard to
    // their end (at once when none is playing) and returns at once: beeps
    // that fall together are heard one after the other, each whole and apart
    // from the next however late the device starts them, and the window
    // never waits for them.
    virtual void accoda(const QString &percorso) = 0;
    // The looping sound (the ball while the wheel turns): plays the file over
    // and over without waiting until `ferma_ciclo`; a second loop replaces the
    // first, and a file that cannot play stops it. Neither call waits for
    // anything the sound device reports.
    virtual void suona_in_ciclo(const QString &percorso) = 0;
    virtual void ferma_ciclo() = 0;
};

// A small queue of sounds played one after the other. It never blocks: each
// sound is started, and the next one waits, on deferred calls, until the
// player reports the sound before it heard to its end (never sooner than its
// own length after it was started), and then kPausaMs of silence: a busy
// machine or a slow server that starts a sound late thus delays the ones
// after it, each still apart from the one before, instead of playing them
// over it. A sound the player reports that it cannot play (no server, one
// gone, a stream refused) ends with its length; one it never reports on is
// given up kAttesaMassimaMs beyond its length, so a server that stops
// answering holds the queue up that long at most.
class CodaSuoni {
public:
    // The deferred call and the clock the queue runs on (a fake clock in tests).
    class Tempo {
    public:
        virtual ~Tempo() = default;
        // Runs `azione` once, `ms` from now, on this thread.
        virtual void dopo(qint64 ms, std::function<void()> azione) = 0;
        // Now, in ms on a clock that never goes back.
        virtual qint64 adesso() const = 0;
    };
    // Whether a sound started has been heard to its end, or never will be.
    using Sentito = std::function<bool()>;
    using Avvia = std::function<Sentito(const QString &)>;  // starts a sound, without waiting
    using Durata = std::function<qint64(const QString &)>;  // how long a sound lasts, in ms

    // Sounds waiting beyond this many are dropped: a late beep tells nothing.
    static constexpr int kMassimoInAttesa = 8;
    // Silence between two queued sounds, so that back-to-back beeps are heard
    // apart: from the end of the one before as the player reports it heard,
    // its length when it is heard on time.
    static constexpr qint64 kPausaMs = 50;
    // Once its length has passed, how often the player is asked about a sound.
    static constexpr qint64 kPassoMs = 5;
    // How long beyond its length a sound not reported heard holds the queue,
    // on the clock: however late a busy machine runs the looks above.
    static constexpr qint64 kAttesaMassimaMs = 2000;

    CodaSuoni(Tempo &tempo, Avvia avvia, Durata durata);
    void accoda(const QString &percorso);
    // A sound is playing or in its pause.
    bool occupata() const { return occupata_; }
    int in_attesa() const { return int(attesa_.size()); }

private:
    void avvia_ora(const QString &percorso);
    void dopo(qint64 ms, void (CodaSuoni::*azione)());
    void guarda();
    void finito();

    Tempo &tempo_;
    Avvia avvia_;
    Durata durata_;
    std::deque<QString> attesa_;
    bool occupata_ = false;
    Sentito sentito_;        // of the sound playing
    qint64 fine_durata_ = 0;  // when its length has passed, on the clock
    // Calls still pending when the queue is gone find the token expired.
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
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
