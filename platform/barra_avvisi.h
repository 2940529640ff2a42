// The messages that come by themselves (what the watch of a print finds
// later). They wait in one queue for the whole program (CodaAvvisi) and are
// told by bars (BarraAvvisi): a strip with the message and a "Chiudi" button
// at the foot of a window. A bar never takes the keyboard and never looks at
// a key or a click meant for anything else: it is shown without moving the
// focus, and the message stands until the player closes it, in whichever bar;
// the next one is then told.
//
// The frame lays its bar under its document area, which gives it the room. A
// window that stands on its own (the table, the editors) has a bar at its
// foot too (BarraAvvisi::al_piede): the window grows by the bar while it
// tells a message, so that the bar covers none of its controls. Such a bar
// tells the message while the player is in its window, or while the frame's
// bar is out of sight (under a window of the program, off the screen, the
// frame minimised): so the message is always in sight, wherever he is.
//
// The mouse closes it with the button; a click that comes as the message
// appears (within kRiguardoMs) is taken for one meant for what lay there and
// does nothing. The keyboard reaches it with F6, from any window of the
// program that tells it: the focus goes to the button of a bar in sight (the
// one of the window the player is in, else the one that stands in front),
// where Enter or Space closes the message and Esc leaves it standing; either
// way the focus goes back to where it was before F6.
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QtGlobal>

class QLabel;
class QPushButton;
class QShortcut;
class QWindow;

namespace dq::piattaforma {

class BarraAvvisi;

class CodaAvvisi final : public QObject {
    Q_OBJECT
public:
    // The program's queue.
    static CodaAvvisi &istanza();

    // Adds a message: told at once when none is, else after those before it.
    void accoda(const QString &testo);
    // The message told ("" when none) and how many wait behind it.
    QString testo() const { return coda_.isEmpty() ? QString() : coda_.first(); }
    int in_attesa() const { return coda_.isEmpty() ? 0 : int(coda_.size()) - 1; }
    bool vuota() const { return coda_.isEmpty(); }
    // When the message told came up, on the steady clock.
    qint64 mostrato() const { return mostrato_; }
    // The player closed the message told.
    void chiudi_primo();

    // The bars that tell the queue.
    const QList<QPointer<BarraAvvisi>> &barre() const { return barre_; }
    // Whether window `a` stands in front of window `b` (both shown): a window
    // stands in front of the one that owns it, and of another the player was
    // in before it; where nothing tells, it is taken to be in front.
    bool davanti(const QWidget *a, const QWidget *b) const;

signals:
    // The message `testo` was closed.
    void chiuso(const QString &testo);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class BarraAvvisi;
    explicit CodaAvvisi(QObject *genitore);
    void iscrivi(BarraAvvisi *b);
    // Each bar tells or hides the message, as the windows stand now (run
    // once the events under way have been handled).
    void aggiorna_presto();
    void aggiorna();
    void finestra_attiva(QWindow *w);

    QStringList coda_;
    qint64 mostrato_ = 0;
    QList<QPointer<BarraAvvisi>> barre_;
    // The window that held the keyboard last among those with a bar: its
    // bar at the foot tells the message.
    QPointer<QWidget> ultima_;
    // Windows of the program the player was in, the last one first.
    QList<QPointer<QWidget>> attivate_;
    // The window the keyboard was in before the last change of window, and
    // when that change came (steady clock).
    QPointer<QWindow> precedente_;
    QPointer<QWindow> attuale_;
    qint64 cambio_ = 0;
    bool in_attesa_aggiornamento_ = false;
};

class BarraAvvisi final : public QFrame {
    Q_OBJECT
public:
    static constexpr qint64 kRiguardoMs = 1000;

    // A bar laid in `genitore`'s layout by its owner (hidden while there is
    // nothing to tell): the frame's.
    explicit BarraAvvisi(QWidget *genitore);
    // A bar at the foot of `finestra`, a window whose controls are placed by
    // hand.
    static BarraAvvisi *al_piede(QWidget *finestra);
    ~BarraAvvisi() override;
    BarraAvvisi(const BarraAvvisi &) = delete;
    BarraAvvisi &operator=(const BarraAvvisi &) = delete;

    // The message it tells ("" when it tells none) and how many wait.
    QString testo() const;
    int in_attesa() const;
    QPushButton *pulsante() const { return chiudi_; }
    bool al_piede() const { return al_piede_; }
    // The player can see it: shown, its window not minimised, its button on
    // the screen, and no other window of the program in front of it over it.
    bool in_vista() const;
    // The rectangle its window takes on the screen without the bar.
    QRect ingombro_finestra() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct AlPiede {};
    BarraAvvisi(QWidget *finestra, AlPiede);
    friend class CodaAvvisi;
    // Tells the queue's first message, or hides.
    void racconta(bool mostra);
    void cresci(bool mostra);
    void premuto();
    void alla_tastiera();
    void prendi_tastiera(QWidget *da);
    void restituisci_tastiera();

    QLabel *etichetta_ = nullptr;
    QLabel *altri_ = nullptr;
    QPushButton *chiudi_ = nullptr;
    QShortcut *f6_ = nullptr;
    bool al_piede_ = false;
    // A bar at the foot: the window's size without it, and where it was
    // moved from to keep its foot on the screen (and where to).
    QSize base_;
    bool cresciuta_ = false;
    QPoint spostata_da_, spostata_a_;
    bool spostata_ = false;
    // When it last came up with a message, on the steady clock.
    qint64 apparsa_ = 0;
    // Where the keyboard was before F6 brought it here.
    QPointer<QWidget> ritorno_;
    // The window the player was in as he pressed the button, when it was
    // another than the bar's: given back once the click has closed the
    // message.
    QPointer<QWindow> prima_del_clic_;
};

}  // namespace dq::piattaforma
