// What the windows and the shared routines need of the frame that holds them:
// its toolbar and picture shown or hidden, the window a drawing freeze holds
// still, its progression editor, and the way back to the operating menu. The
// frame installs itself at start-up, so that nothing below it includes the
// frame; with no frame (a window tested on its own) every call does nothing.
// The busy pointer needs no frame (piattaforma::Clessidra).
#pragma once

class QWidget;

namespace dq {

class ServiziCornice {
public:
    // The frame's window: what a drawing freeze holds still.
    virtual QWidget *finestra_cornice() = 0;
    // Shows or hides the frame's toolbar and picture together.
    virtual void mostra_barre(bool visibili) = 0;
    // Shows the frame's toolbar alone (the picture stays as it is).
    virtual void mostra_barra_strumenti() = 0;
    // Opens the progression editor, as the frame's menu entry does.
    virtual void apri_progressioni() = 0;
    // Gives the operating menu back (opening it when it is closed): its lists
    // as the archive is now, in the order and with the row they showed, the
    // focus in the list on show or on what opened the window that goes.
    // Nothing while the frame itself is closing.
    virtual void mostra_menu_operativo() = 0;

protected:
    ~ServiziCornice() = default;
};

// The frame installs (and at its end removes) itself here.
void imposta_servizi_cornice(ServiziCornice *servizi);
ServiziCornice *servizi_cornice();

// The frame's window, nullptr when there is none (a freeze of nothing is no freeze).
QWidget *finestra_cornice();

}  // namespace dq
