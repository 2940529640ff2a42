/*
 * Builds the File, Guida and skin menus as children of the given window and connects each entry.
 * The methods' progression entry only emits progressione_chiesta, which the owner must connect.
 * Esci, online help and Info call the MDIForm1 instance's routines, and do nothing when there is
 * none. The sixains' choice sets prob_sestine, updates the two ticks and saves the value to the
 * settings. segna_sestine redraws the ticks from the value in use.
 */
#include "menu_operativo.h"

#include "comuni_archivio.h"
#include "impostazioni.h"
#include "mdiform1.h"
#include "menu_grafica.h"
#include "percorsi.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

MenuOperativo::MenuOperativo(QWidget *finestra) : QObject(finestra), finestra_(finestra) {
    mnufile = new QMenu("File", finestra);
    mnufile->setObjectName("mnufile");
    mnuprog = mnufile->addAction("&Modifica Progressione Metodi", this, &MenuOperativo::progressione_chiesta);
    mnuprog->setObjectName("mnuprog");
    mnusestine_prob = mnufile->addMenu(QString::fromUtf8("Probabilita` &Sestine"));
    mnusestine_prob->setObjectName("mnusestine_prob");
    const char *sestine[2] = {"&Buona (molte sestine)", "&Ottima (poche sestine)"};
    for (int i = 0; i < 2; ++i) {
        // `i` is captured by value, so each of the two actions passes its own index.
        auto *a = mnusestine_prob->addAction(sestine[i], this, [this, i] { mnusestine_Click(i); });
        a->setObjectName(QStringLiteral("mnusestine_%1").arg(i));
        a->setCheckable(true);
        mnusestine[i] = a;
    }
    mnuesci = mnufile->addAction("Esci", this, [] {
        if (auto *c = MDIForm1::istanza()) c->mnuexit_Click();
    });
    mnuesci->setObjectName("mnuesci");
    mnuguida = new QMenu("Guida", finestra);
    mnuguida->setObjectName("mnuguida");
    muguida1 = mnuguida->addAction("Guida in linea", this, [] {
        if (auto *c = MDIForm1::istanza()) c->mnuhelp_online_Click();
    });
    muguida1->setObjectName("muguida1");
    mnuinfo = mnuguida->addAction("Info", this, [] {
        if (auto *c = MDIForm1::istanza()) c->mnuhelp_about_Click();
    });
    mnuinfo->setObjectName("mnuinfo");
    mnuSkin0 = crea_menu_grafica(finestra, "mnuSkin0", "mnuskin_", mnuskin, [this](int k) { mnuskin_Click(k); });
    const auto &coll = MDIForm1::collegamenti();
    // The help entries stay usable only when the frame's links provide a target for them.
    muguida1->setEnabled(bool(coll.guida));
    mnuinfo->setEnabled(bool(coll.info));
}

void MenuOperativo::mnuskin_Click(int voce) { scegli_grafica(voce, mnuskin, finestra_); }

void MenuOperativo::mnusestine_Click(int voce) {
    // Entry 1 stores 8; any other entry stores 5. For example, entry 0 gives 5 and ticks only the
    // first action.
    prob_sestine() = voce == 1 ? 8 : 5;
    mnusestine[0]->setChecked(voce != 1);
    mnusestine[1]->setChecked(voce == 1);
    ErroreCarico errore;
    // If saving fails, the value in memory and the ticks keep the new choice; only a warning is
    // shown.
    if (!scrivi_prob_sestine(prob_sestine(), errore))
        messaggi().avviso(finestra_,
                          QStringLiteral("Impossibile salvare l'impostazione delle sestine: %1").arg(errore.descrizione),
                          kTitoloArchivio);
}

void MenuOperativo::segna_sestine() {
    // A probability other than 5 or 8 leaves both entries unticked.
    mnusestine[0]->setChecked(prob_sestine() == 5);
    mnusestine[1]->setChecked(prob_sestine() == 8);
}

}  // namespace dq
