// The messages that come by themselves (what the watch of a print finds
// later). They wait in one queue for the whole program (CodaAvvisi) and are
// told by bars (BarraAvvisi): a strip with the message and a "Chiudi" button.
// A bar never takes the keyboard and never looks at a key or a click meant
// for anything else: it is shown without moving the focus, and the message
// stands until the player closes it, in whichever bar; the next one is then
// told.
//
// Every window of the program that has a bar tells the message from its
// coming until it is closed, whichever window the player is in, so that the
// window in front always shows it. No window is moved, resized, restored,
// raised or activated for it, and no control changes its place:
// - the frame lays its bar under its document area, which gives it the room;
// - a window standing on its own (the table, the editors) has a bar at its
//   foot (BarraAvvisi::al_piede) that lies over the foot of the part of the
//   window that is on the screen, while the message stands. The frame has one
//   too, told only while its own window reaches beyond the screen (dragged
//   with its foot off it), where the laid bar would be out of sight.
//
// The mouse closes it with the button; a click that comes as the message
// or the bar appears (within kRiguardoMs) is taken for one meant for what lay
// there and does nothing. The keyboard reaches it with F6, from any window of
// the program: the focus goes to the button of a bar in sight (the one of the
// window the player is in, else the one that stands in front), where Enter or
// Space closes the message and Esc leaves it standing; either way the focus
// goes back to where it was before F6.
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtGlobal>

class QLabel;
class QPushButton;
class QShortcut;
class QWindow;

namespace dq::piattaforma {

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

    // Whether window `a` stands in front of window `b` (both shown): a window
    // stands in front of the one that owns it, and of another the player was
    // in before it; where nothing tells, it is taken to be in front.
    bool davanti(const QWidget *a, const QWidget *b) const;

signals:
    // The message told, or how many wait, has changed.
    void cambiata();

private:
    explicit CodaAvvisi(QObject *genitore);
    void finestra_attiva(QWindow *w);

    QStringList coda_;
    qint64 mostrato_ = 0;
    // Windows of the program the player was in, the last one first.
    QList<QPointer<QWidget>> attivate_;
};

class BarraAvvisi final : public QFrame {
    Q_OBJECT
public:
    static constexpr qint64 kRiguardoMs = 1000;

    // A bar laid in `genitore`'s layout by its owner (hidden while there is
    // nothing to tell): the frame's.
    explicit BarraAvvisi(QWidget *genitore);
    // The bar at the foot of `finestra`, made the first time.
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

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    BarraAvvisi(QWidget *genitore, bool al_piede);
    // Tells the queue's first message, or hides, as the window stands now.
    void aggiorna();
    bool da_mostrare() const;
    void colloca();
    void premuto();
    void alla_tastiera();
    void prendi_tastiera(QWidget *da);
    void restituisci_tastiera();

    QLabel *etichetta_ = nullptr;
    QLabel *altri_ = nullptr;
    QPushButton *chiudi_ = nullptr;
    QShortcut *f6_ = nullptr;
    bool al_piede_ = false;
    // When it last came up with a message, on the steady clock.
    qint64 apparsa_ = 0;
    // Where the keyboard was before F6 brought it here, and its window.
    QPointer<QWidget> ritorno_;
    QPointer<QWidget> ritorno_finestra_;
};

}  // namespace dq::piattaforma
