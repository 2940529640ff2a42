// The way back to the operating menu. When a window takes the menu's place
// (statistics, method analysis, the simulation chooser, the progression
// editor), the menu notes what the player was on: the button that opened the
// window, or the control that had the focus. When the menu is shown again, the
// lists on show are read again as the archive is now, in the order and with the
// row they showed, and the focus goes to the list on show, or back to what the
// player was on.
// Left alone, the focus would drift: a window hidden with the focus hands it to
// the next control in the tab order and takes it back there when shown; and a
// sub-window that becomes active with no focus inside, having last taken the
// focus itself from the tab order (a panel hidden under the focus), steps it on
// to the next control. So the focus is always placed here, and once more when
// the frame becomes active again after the menu came back behind another window
// (the progression editor, a window of its own).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "lista_report.h"

namespace dq {

class Finestra;
class PannelloUnione;

class RitornoMenu {
public:
    // The menu's panels, the ones the focus may go back to.
    struct Pannelli {
        Finestra *menu = nullptr;
        QWidget *operativo = nullptr;       // the operating buttons
        QWidget *primo_operativo = nullptr;
        QWidget *permanenze = nullptr;      // the permanence buttons
        QWidget *primo_permanenze = nullptr;
        QWidget *pannello_elenco = nullptr;  // the archive list's panel
        piattaforma::ListaReport *elenco = nullptr;
        PannelloUnione *unione = nullptr;
    };
    // `riempi` fills the archive list (or the import list) afresh.
    RitornoMenu(const Pannelli &p, std::function<void()> riempi);

    // Another window is about to take the menu's place: the focus comes back
    // to `pulsante` when it stands on the panel on show, else to the control
    // that has it now.
    void in_partenza(QWidget *pulsante = nullptr);
    // The menu given back: shown, its lists read again, the focus placed.
    void torna();
    // The menu has just been shown.
    void al_mostrare();
    // The frame has become the active window again.
    void cornice_attivata();

private:
    // The lists on show read again: the archive list (or the import list) in
    // the order and with the row it showed, the merge panel's lists.
    void aggiorna_elenchi();
    // The focus where the player goes on: the merge panel's list, the archive
    // list on show, what the player was on, or the first button of the panel.
    void fuoco_al_ritorno();

    Pannelli p_;
    std::function<void()> riempi_;
    QPointer<QWidget> dove_;
    // Shown while the frame was not the active window: the focus is placed
    // again when it is.
    bool in_attesa_ = false;
};

}  // namespace dq
