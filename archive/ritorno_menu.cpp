/*
 * Brings the operating menu back to the player after another window took its place, and leads the
 * window back to and out of the archive list. in_partenza records in dove_ what the player was on.
 * torna either places the focus at once, when the menu is already visible, or shows the menu, and
 * the showing runs al_mostrare. That re-reads the lists on show, places the focus, and sets
 * in_attesa_ when the frame is not active, so that cornice_attivata places the focus once more
 * later. The archive-list moves hold a Blocco on the frame window and end with lascia_eventi.
 */
#include "ritorno_menu.h"

#include "comuni_archivio.h"
#include "costruzione.h"
#include "disegno.h"
#include "finestre.h"
#include "pannello_import_export.h"
#include "pannello_unione.h"
#include "routine_finestre.h"
#include "servizi_cornice.h"

namespace dq {

using namespace piattaforma;

RitornoMenu::RitornoMenu(const Pannelli &p, std::function<void()> elenco_cambiato,
                         std::function<void()> menu_operativo)
    : p_(p), elenco_cambiato_(std::move(elenco_cambiato)), menu_operativo_(std::move(menu_operativo)) {}

void RitornoMenu::in_partenza(QWidget *pulsante) {
    // The button counts only if it stands visible on the menu; otherwise the current focus widget
    // is taken, which may be null. Being a QPointer, dove_ also reads null once that widget is
    // deleted.
    if (pulsante && pulsante->isVisibleTo(p_.menu))
        dove_ = pulsante;
    else
        dove_ = p_.menu->focusWidget();
    // A new departure cancels any wait left from an earlier return, so cornice_attivata cannot
    // place the focus for a stale showing.
    in_attesa_ = false;
}

void RitornoMenu::torna() {
    // A menu that is already visible gets no show, so al_mostrare would not run: here only the
    // focus is placed, and the lists are not re-read.
    if (p_.menu->visibile()) {
        fuoco_al_ritorno();
        return;
    }
    // The show runs al_mostrare().
    p_.menu->mostra();
}

void RitornoMenu::al_mostrare() {
    aggiorna_elenchi();
    fuoco_al_ritorno();
    // If the menu came back behind another window, the focus placed now would not hold;
    // cornice_attivata places it again when the frame becomes active.
    in_attesa_ = !p_.menu->isActiveWindow();
}

void RitornoMenu::cornice_attivata() {
    // Acts only once per showing, and only while the menu is still visible.
    if (!in_attesa_) return;
    in_attesa_ = false;
    if (p_.menu->isVisible()) fuoco_al_ritorno();
}

void RitornoMenu::aggiorna_elenchi() {
    // The merge panel is refreshed whenever it is not hidden; the archive list is reloaded only
    // when both its panel and the list itself are shown.
    if (!p_.unione->isHidden()) p_.unione->aggiorna();
    if (p_.pannello_elenco->isHidden() || p_.elenco->isHidden()) return;
    p_.elenco->ricarica([this] {
        const QString cartella = p_.import_export->cartella();
        // An empty folder means the archive's own names; a folder means the import list of that
        // folder, refilled through the import panel.
        if (cartella.isEmpty())
            trova_perm();
        else
            p_.import_export->trova_perm_utility(cartella);
    });
    // Also runs after the import list is filled, which does not go through trova_perm.
    elenco_cambiato_();
}

void RitornoMenu::fuoco_al_ritorno() {
    // The panels on top first: the operating panel may lie beneath the list.
    if (!p_.unione->isHidden()) {
        p_.unione->fuoco_iniziale();
    } else if (!p_.pannello_elenco->isHidden() && !p_.elenco->isHidden()) {
        p_.elenco->setFocus();
    } else if (dove_ && dove_->isVisibleTo(p_.menu) && dove_->isEnabled() && dove_->focusPolicy() != Qt::NoFocus) {
        dove_->setFocus();
    } else if (!p_.permanenze->isHidden()) {
        p_.primo_permanenze->setFocus();
    } else if (!p_.operativo->isHidden()) {
        p_.primo_operativo->setFocus();
    }
}

void RitornoMenu::trova_perm() {
    carica_lista_perm(p_.elenco);
    // The list is resized to whole rows after each fill.
    p_.elenco->adatta_a_righe(px(kAltezzaElencoArchivio));
    elenco_cambiato_();
}

void RitornoMenu::ricarica_elenco() {
    p_.elenco->ricarica([this] { trova_perm(); });
    elenco_cambiato_();
}

void RitornoMenu::elenco_archivio(bool come_era) {
    Finestra *m = p_.menu;
    p_.permanenze->hide();
    p_.pannello_elenco->show();
    // The list panel takes the operating panel's place: it is moved to that panel's position
    // before that panel is hidden.
    p_.pannello_elenco->move(p_.operativo->pos());
    m->ridimensiona_twip(m->width_twip(), 3600);
    if (come_era)
        ricarica_elenco();
    else
        trova_perm();
    p_.operativo->hide();
    p_.elenco->show();
    m->ridimensiona_twip(6950, 3600);
    p_.nuova->hide();
    dimensioni(p_.pannello_elenco, 6550, 2895);
    adatta_bordo(p_.bordo_elenco, p_.pannello_elenco);
}

void RitornoMenu::torna_all_archivio() {
    Blocco blocco(finestra_cornice());
    p_.unione->hide();
    p_.duplica->hide();
    p_.testata->hide();
    p_.calendario->hide();
    // Back from the merge panel the list is as it was left; out of the import
    // list, the archive's afresh.
    const bool da_importa = !p_.import_export->cartella().isEmpty();
    if (da_importa) {
        // Out of the import list into the utility list.
        p_.import_export->esci();
        p_.apri->hide();
        p_.messaggio->show();
    }
    elenco_archivio(!da_importa);
    // The player goes on in the list the merge was chosen from.
    p_.elenco->setFocus();
    lascia_eventi();
}

void RitornoMenu::torna_all_elenco(bool ricarica) {
    Finestra *m = p_.menu;
    p_.elenco->show();
    p_.indietro->show();
    p_.apri->hide();
    p_.messaggio->show();
    m->ridimensiona_twip(6950, m->height_twip());
    p_.nuova->hide();
    dimensioni(p_.pannello_elenco, 6550, 2895);
    adatta_bordo(p_.bordo_elenco, p_.pannello_elenco);
    p_.duplica->hide();
    p_.testata->hide();
    p_.calendario->hide();
    // Without ricarica the list keeps the rows it had when the frame opened.
    if (ricarica) ricarica_elenco();
    // The frame that had the focus is hidden: the list takes it back.
    p_.elenco->setFocus();
}

void RitornoMenu::chiudi_riquadro(bool ricarica) {
    Blocco blocco(finestra_cornice());
    torna_all_elenco(ricarica);
    lascia_eventi();
}

void RitornoMenu::indietro() {
    Finestra *m = p_.menu;
    // The three ways back are told apart by Apri: hidden means the utility list; shown with an
    // empty Tag means the open list; shown with a Tag means the import list.
    if (p_.apri->isHidden()) {
        menu_operativo_();
    } else if (p_.apri->property("Tag").toString().isEmpty()) {
        Blocco blocco(finestra_cornice());
        m->ridimensiona_twip(3300, m->height_twip());
        p_.pannello_elenco->hide();
        p_.permanenze->show();
        p_.permanenze->move(p_.operativo->pos());
        m->ridimensiona_twip(3300, 2750);
        p_.apri_permanenza->setFocus();
        lascia_eventi();
    } else {
        Blocco blocco(finestra_cornice());
        p_.import_export->esci();
        trova_perm();
        lascia_eventi();
    }
    // Whatever the branch, the list's message is hidden and Apri is shown again.
    p_.messaggio->hide();
    p_.apri->show();
}

}  // namespace dq
