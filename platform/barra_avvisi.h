// The bar of the messages that come by themselves (what the watch of a print
// finds later): a strip across the foot of the window that holds it (the
// frame lays one under its document area), with the message and a "Chiudi"
// button. It never takes the keyboard and never looks at a key or a click
// meant for anything else: it is shown without moving the focus, and it
// stands until the player closes it. Messages wait their turn, each shown once
// the one before is closed.
//
// The mouse closes it with its button; a click that comes as the message
// appears (within kRiguardoMs) is taken for one meant for what lay there and
// does nothing. The keyboard reaches it with F6, from any window of the
// program: the focus goes to its button, where Enter or Space closes the
// message and Esc leaves it standing; either way the focus goes back to where
// it was before F6.
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <QtGlobal>

class QLabel;
class QPushButton;
class QShortcut;
class QWindow;

namespace dq::piattaforma {

class BarraAvvisi final : public QFrame {
    Q_OBJECT
public:
    static constexpr qint64 kRiguardoMs = 1000;

    // A bar laid in `genitore`'s layout by its owner (hidden while it has
    // nothing to tell).
    explicit BarraAvvisi(QWidget *genitore);
    ~BarraAvvisi() override;
    BarraAvvisi(const BarraAvvisi &) = delete;
    BarraAvvisi &operator=(const BarraAvvisi &) = delete;

    // The bar that tells the messages for `finestra`: the one laid in its
    // window or in a window that holds or owns it (the frame's). Where there
    // is none, a bar of its own is made: a window that stands at the foot of
    // `finestra`'s, shown without being activated.
    static BarraAvvisi *per(QWidget *finestra);

    // Adds a message: shown at once when none is, else after those before it.
    void accoda(const QString &testo);
    // The message shown ("" when none) and how many wait behind it.
    QString testo() const;
    int in_attesa() const { return coda_.isEmpty() ? 0 : int(coda_.size()) - 1; }
    QPushButton *pulsante() const { return chiudi_; }

signals:
    // The player closed the message `testo`.
    void chiuso(const QString &testo);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Propria {};
    BarraAvvisi(QWidget *genitore, Propria);
    void mostra_primo();
    void chiudi_primo();
    void alla_tastiera();
    void restituisci_tastiera();
    void colloca();

    QLabel *etichetta_ = nullptr;
    QLabel *altri_ = nullptr;
    QPushButton *chiudi_ = nullptr;
    QShortcut *f6_ = nullptr;
    QStringList coda_;
    qint64 mostrato_ = 0;  // when the message shown came, on the steady clock
    // Where the keyboard was before F6 brought it here.
    QPointer<QWidget> ritorno_;
    // The window the keyboard was in before the last change of window, and
    // when that change came.
    QPointer<QWindow> precedente_;
    QPointer<QWindow> attuale_;
    QElapsedTimer cambio_;
    // The window the player was in as he pressed the button, when it was
    // another than the bar's: given back once the click has closed the
    // message.
    QPointer<QWindow> prima_del_clic_;
    QElapsedTimer comparsa_;  // a bar of its own: since it last appeared
};

}  // namespace dq::piattaforma
