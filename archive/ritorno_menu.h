// The way back to the operating menu and the lists it shows on the way. When a
// window takes the menu's place (statistics, method analysis, the simulation
// chooser, the progression editor), the menu notes what the player was on: the
// button that opened the window, or the control that had the focus. When the
// menu is shown again, the lists on show are read again as the archive is now,
// in the order and with the row they showed, and the focus goes to the list on
// show, or back to what the player was on. Inside the window, the ways back to
// the archive list (from a utility's frame, the merge panel, the import list)
// and from it ("<<< Indietro") go through here as well.
// Left alone, the focus would drift: a window hidden with the focus hands it to
// the next control in the tab order and takes it back there when shown; and a
// sub-window that becomes active with no focus inside, having last taken the
// focus itself from the tab order (a panel hidden under the focus), steps it on
// to the next control. So the focus is always placed here, and once more when
// the frame becomes active again after the menu came back behind another window
// (the progression editor, a window of its own).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "lista_report.h"

namespace dq {

class Finestra;
class PannelloImportExport;
class PannelloUnione;

class RitornoMenu {
public:
    // The menu's panels and the controls the ways back show, hide and focus
    // (the window's names in the comments).
    struct Pannelli {
        Finestra *menu = nullptr;
        QWidget *operativo = nullptr;             // frameMenuOpérationnel
        QWidget *primo_operativo = nullptr;       // cmdmenuoprationelle_0
        QWidget *permanenze = nullptr;            // frmperm
        QWidget *primo_permanenze = nullptr;      // cmdperm_0
        QWidget *apri_permanenza = nullptr;       // cmdperm_1
        QWidget *pannello_elenco = nullptr;       // frmperm2
        QWidget *bordo_elenco = nullptr;          // Shape4
        piattaforma::ListaReport *elenco = nullptr;  // ListView1
        QPushButton *apri = nullptr;              // cmdperm_4, "Apri" or "Importa"
        QPushButton *indietro = nullptr;          // cmdperm_3
        QLabel *messaggio = nullptr;              // lblmsg
        QWidget *nuova = nullptr;                 // frmperm3
        QWidget *duplica = nullptr;               // Frameduplica
        QWidget *testata = nullptr;               // framemodifca
        QWidget *calendario = nullptr;            // MonthView1
        PannelloUnione *unione = nullptr;         // frameacc
        PannelloImportExport *import_export = nullptr;
    };
    // `elenco_cambiato` runs after each filling of the archive list (the
    // pop-up's entries follow it); `menu_operativo` lays the operating menu out.
    RitornoMenu(const Pannelli &p, std::function<void()> elenco_cambiato, std::function<void()> menu_operativo);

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

    // The archive list filled afresh, in name order.
    void trova_perm();
    // The archive list filled again in the order and with the row it showed.
    void ricarica_elenco();
    // The archive list in place of the operating menu; `come_era`: in the
    // order and with the row it showed, else afresh.
    void elenco_archivio(bool come_era);
    // Back to the archive list from wherever the window stands (the merge
    // panel, a utility's frame, the import list), the focus in the list.
    void torna_all_archivio();
    // A utility's frame is done with: the utility list again, read again
    // when `ricarica`.
    void chiudi_riquadro(bool ricarica);
    // "<<< Indietro" under the list: from the utility list to the operating
    // menu, from the open list to the permanence menu, from the import list
    // to the archive's.
    void indietro();

private:
    // The lists on show read again: the archive list (or the import list) in
    // the order and with the row it showed, the merge panel's lists.
    void aggiorna_elenchi();
    // The focus where the player goes on: the merge panel's list, the archive
    // list on show, what the player was on, or the first button of the panel.
    void fuoco_al_ritorno();
    void torna_all_elenco(bool ricarica);

    Pannelli p_;
    std::function<void()> elenco_cambiato_;
    std::function<void()> menu_operativo_;
    QPointer<QWidget> dove_;
    // Shown while the frame was not the active window: the focus is placed
    // again when it is.
    bool in_attesa_ = false;
};

}  // namespace dq
