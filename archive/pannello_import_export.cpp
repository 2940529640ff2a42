/*
 * Drives the archive list's export and import. Exporting copies a named permanence to a folder the
 * user picks, asking before it overwrites. Importing first lists another folder's permanences in
 * the shared ListaReport and turns the Apri button into Importa, with the folder in its Tag.
 * importa then copies the chosen permanence in and always ends with esci, which restores the list
 * height, the hint and the button. imposta_pulsante must be called before cartella,
 * scegli_da_importare or esci, because they all use the button.
 */
#include "pannello_import_export.h"

#include <QDir>

#include "archivio.h"
#include "comuni_archivio.h"
#include "costruzione.h"
#include "disegno.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

PannelloImportExport::PannelloImportExport(QWidget *padre, QWidget *finestra, ListaReport *lista, QLabel *lblmsg)
    : QObject(padre), finestra_(finestra), lista_(lista), lblmsg_(lblmsg) {
    Label8 = etichetta(padre, "Label8",
                       QStringLiteral("Selezionare la permanenza che si vuole importare e cliccare su IMPORTA"), 225,
                       1950, 6300, 300);
    Label8->hide();
    // The hint stands on one line between the shortened list and the buttons.
    QFont piccolo = Label8->font();
    // The hint is set to nine tenths of the inherited point size.
    piccolo.setPointSizeF(piccolo.pointSizeF() * 0.9);
    Label8->setFont(piccolo);
}

QString PannelloImportExport::cartella() const { return apri_->property("Tag").toString(); }

void PannelloImportExport::esporta(const QString &nome) {
    const QString cartella =
        scegli_cartella(finestra_, QStringLiteral("Seleziona il percorso di destinazione ") + QStringLiteral("e clicca su OK."),
                        cartella_programma());
    if (cartella.isEmpty()) return;
    Archivio archivio;
    QString errore;
    Clessidra clessidra;
    lascia_eventi();
    auto esito = Archivio::Esito::Esistente;
    // There are at most two passes. The first never overwrites; a second runs only after an
    // Esistente result and a Yes, and it always breaks the loop.
    for (bool sovrascrivi = false;; sovrascrivi = true) {
        // No click reaches the window while the file is copied.
        finestra_->setEnabled(false);
        lascia_eventi();
        esito = archivio.esporta(nome, cartella, sovrascrivi, &errore);
        // The window is enabled again after each attempt, before any question is asked.
        finestra_->setEnabled(true);
        if (esito != Archivio::Esito::Esistente || sovrascrivi) break;
        if (!chiedi_sovrascrittura(finestra_, QStringLiteral("Esiste già un sistema con questo nome.") +
                                                  QStringLiteral("Sovrascrivere?")))
            return;
    }
    // A refused overwrite has already returned, so any result other than Fatto here is reported as
    // an error.
    if (esito != Archivio::Esito::Fatto)
        mostra_errore_archivio(finestra_, QStringLiteral("La permanenza non è stata esportata."), esito, errore);
}

void PannelloImportExport::scegli_da_importare() {
    QString cartella = scegli_cartella(
        finestra_,
        QStringLiteral("Selezionare il percorso dove si trova la permaneneza che si desidera importare e cliccare su 'OK'."),
        cartella_programma());
    if (cartella.isEmpty()) return;
    // Native separators become '/' and a trailing '/' is ensured, so the Tag and the listing
    // always get a folder path that ends in '/'.
    cartella = QDir::fromNativeSeparators(cartella);
    if (!cartella.endsWith('/')) cartella += '/';
    Blocco blocco(MDIForm1::istanza());
    trova_perm_utility(cartella);
    lista_->adatta_a_righe(px(kAltezzaElencoImporta));
    Label8->show();
    apri_->setText("I&mporta");
    apri_->setProperty("Tag", cartella);
    apri_->show();
    lblmsg_->hide();
    lascia_eventi();
}

void PannelloImportExport::trova_perm_utility(const QString &cartella) {
    lista_->svuota();
    const auto voci = elenca_permanenze(cartella);
    for (const auto &v : voci)
        lista_->aggiungi_riga(v.nome, {v.intestazione.casino, v.intestazione.data, v.intestazione.tavolo}, v.nome);
    // The first column is 1500 wide when there are more than six rows, and 1750 otherwise.
    lista_->imposta_larghezza(0, voci.size() > 6 ? 1500 : 1750);
    emit elenco_cambiato();
}

void PannelloImportExport::importa(const QString &nome) {
    const QString da = cartella();
    lascia_eventi();
    Archivio archivio;
    QString errore;
    auto esito = archivio.importa(da, nome, false, &errore);
    // The import is repeated with overwrite only when the name is taken and the user agrees. A
    // refusal leaves esito at Esistente, which gets no message below.
    if (esito == Archivio::Esito::Esistente && chiedi_nome_occupato(finestra_, errore)) {
        Clessidra clessidra;
        esito = archivio.importa(da, nome, true, &errore);
    }
    // NonEliminata gets a plain warning rather than the archive error form.
    if (esito == Archivio::Esito::NonEliminata)
        messaggi().avviso(finestra_, errore, kTitoloArchivio2015);
    else if (esito != Archivio::Esito::Fatto && esito != Archivio::Esito::Esistente)
        mostra_errore_archivio(finestra_, QStringLiteral("La permanenza non è stata importata."), esito, errore);
    // Whatever the outcome, the list leaves the folder mode.
    esci();
    lascia_eventi();
}

void PannelloImportExport::esci() {
    lista_->adatta_a_righe(px(kAltezzaElencoArchivio));
    Label8->hide();
    apri_->setProperty("Tag", QString());
    apri_->setText("&Apri");
}

}  // namespace dq
