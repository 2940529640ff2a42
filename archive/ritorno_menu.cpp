#include "ritorno_menu.h"

#include "finestre.h"
#include "pannello_unione.h"

namespace dq {

RitornoMenu::RitornoMenu(const Pannelli &p, std::function<void()> riempi) : p_(p), riempi_(std::move(riempi)) {}

void RitornoMenu::in_partenza(QWidget *pulsante) {
    if (pulsante && pulsante->isVisibleTo(p_.menu))
        dove_ = pulsante;
    else
        dove_ = p_.menu->focusWidget();
    in_attesa_ = false;
}

void RitornoMenu::torna() {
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
    in_attesa_ = !p_.menu->isActiveWindow();
}

void RitornoMenu::cornice_attivata() {
    if (!in_attesa_) return;
    in_attesa_ = false;
    fuoco_al_ritorno();
}

void RitornoMenu::aggiorna_elenchi() {
    if (!p_.unione->isHidden()) p_.unione->aggiorna();
    if (p_.pannello_elenco->isHidden() || p_.elenco->isHidden()) return;
    p_.elenco->ricarica(riempi_);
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

}  // namespace dq
