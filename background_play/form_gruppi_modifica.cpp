// The spin edits of background play: the spin table's pop-up menu inserts a
// spin before the selected one, corrects it or deletes it. The edit frame asks
// for the number; while it is open the rest of the window takes no input.
#include <QPointer>

#include "disegno.h"
#include "form_gruppi.h"
#include "mdiform1.h"
#include "nome_programma.h"
#include "routine_finestre.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = kNomeProgramma;

}  // namespace

void form_gruppi::crea_menu_modifica() {
    mnumenu = new QMenu(QStringLiteral("menu"), this);
    mnumenu->setObjectName("mnumenu");
    mnuinserisci = mnumenu->addAction(QStringLiteral("Inserisci"), this, &form_gruppi::mnuinserisci_Click);
    mnuinserisci->setObjectName("mnuinserisci");
    mnuModifica = mnumenu->addAction(QStringLiteral("Modifica"), this, &form_gruppi::mnumodifica_Click);
    mnuModifica->setObjectName("mnuModifica");
    mnuelimina = mnumenu->addAction(QStringLiteral("Elimina"), this, &form_gruppi::mnuelimina_Click);
    mnuelimina->setObjectName("mnuelimina");
}

int form_gruppi::posizione_selezionata() const {
    if (selezione_attiva != 1) return 0;
    const int riga = MSFlexGrid2->riga_corrente();
    if (riga < 1 || riga >= MSFlexGrid2->righe()) return 0;
    return VScroll1->value() + riga - 1;
}

void form_gruppi::mnuinserisci_Click() {
    if (posizione_selezionata() < 1 || occupato_ || modifica_aperta()) return;
    apri_modifica(false);
    gioco();
}

void form_gruppi::mnumodifica_Click() {
    if (posizione_selezionata() < 1 || occupato_ || modifica_aperta()) return;
    apri_modifica(true);
}

// The spin to edit is fixed here: whatever the page does while the frame is
// open, Conferma acts on the spin the user chose.
void form_gruppi::apri_modifica(bool correzione) {
    posizione_modifica_ = posizione_selezionata();
    Blocco blocco(MDIForm1::istanza());
    blocca_resto(true);
    Frame2->apri(correzione);
    lascia_eventi();
}

void form_gruppi::chiudi_modifica() {
    Frame2->chiudi();
    blocca_resto(false);
    posizione_modifica_ = 0;
    txtserie[0]->setFocus();
}

void form_gruppi::blocca_resto(bool blocca) {
    if (blocca) {
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Menus are windows of their own; the bar's entries are handled below.
            if (w == Frame2 || w->isWindow() || !w->isEnabled()) continue;
            w->setEnabled(false);
            bloccati_.append(w);
        }
    } else {
        for (const QPointer<QWidget> &w : std::as_const(bloccati_))
            if (w) w->setEnabled(true);
        bloccati_.clear();
    }
    for (QMenu *m : {mnufile, mnuguida}) m->menuAction()->setEnabled(!blocca);
}

void form_gruppi::Command8_Click() {
    if (!modifica_aperta() || occupato_) return;
    chiudi_modifica();
}

void form_gruppi::Command7_Click() {
    if (!modifica_aperta() || occupato_) return;
    // An empty box is no number: nothing is recorded in its place.
    if (txtserie[1]->text().isEmpty()) {
        messaggi().avviso(this, QStringLiteral("Digitare il numero della boule (da 0 a 36)."), kTitolo);
        txtserie[1]->setFocus();
        return;
    }
    if (Frame2->correzione()) {
        modifica_boule(posizione_modifica_);
        return;
    }
    inserisci_boule2(posizione_modifica_);
}

void form_gruppi::mnuelimina_Click() {
    const int posizione = posizione_selezionata();
    if (posizione < 1 || occupato_ || modifica_aperta()) return;
    elimina_boule(posizione);
}

bool form_gruppi::elimina_boule(int posizione) {
    return esegui_modifica([&](QString *e, QString *a) { return lavoro_.elimina(posizione, e, a); },
                           QStringLiteral("La boule non è stata eliminata."));
}

bool form_gruppi::inserisci_boule2(int posizione) {
    const int numero = Frame2->numero();
    return esegui_modifica([&](QString *e, QString *a) { return lavoro_.inserisci(posizione, numero, e, a); },
                           QStringLiteral("La boule non è stata inserita."));
}

bool form_gruppi::modifica_boule(int posizione) {
    const int numero = Frame2->numero();
    return esegui_modifica([&](QString *e, QString *a) { return lavoro_.modifica(posizione, numero, e, a); },
                           QStringLiteral("La boule non è stata corretta."));
}

// The model rewrites the file and rebuilds everything from the new spins; the
// window then shows the result as a reopening would, from the same first record.
// A refused edit leaves the window (and an open edit frame) as it was.
bool form_gruppi::esegui_modifica(
    const std::function<PermanenzaLavoro::Esito(QString *, QString *)> &modifica, const QString &non_fatta) {
    if (occupato_) return false;
    Occupato occupato(occupato_);
    QString errore, avviso;
    PermanenzaLavoro::Esito esito;
    bool fatta;
    {
        Clessidra clessidra;
        lascia_eventi();
        Blocco blocco(MDIForm1::istanza());
        esito = modifica(&errore, &avviso);
        fatta = esito == PermanenzaLavoro::Esito::Registrata;
        if (fatta) {
            if (modifica_aperta()) chiudi_modifica();
            mostra_boule_scritte(false);  // the page keeps its first record, within the new range
            txtserie[0]->setFocus();
        }
        lascia_eventi();
    }
    if (!fatta) {
        messaggi().avviso(this, testo_rifiuto(esito, non_fatta, errore), kTitolo);
        if (modifica_aperta()) txtserie[1]->setFocus();
        return false;
    }
    if (!avviso.isEmpty()) messaggi().avviso(this, avviso, kTitolo);
    return true;
}

}  // namespace dq
