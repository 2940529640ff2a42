// The archive utilities that copy a permanence to another folder and bring one
// in from there. Importing turns the archive list into the list of that folder,
// with its own hint above the buttons and "I&mporta" in place of "&Apri".
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>

#include "lista_report.h"

namespace dq {

class PannelloImportExport : public QObject {
    Q_OBJECT
public:
    // The hint goes in `padre`, the archive list's panel; `finestra` is the
    // window whose messages these are.
    PannelloImportExport(QWidget *padre, QWidget *finestra, piattaforma::ListaReport *lista, QLabel *lblmsg);

    QLabel *Label8 = nullptr;  // the import hint

    // The list's "&Apri" button, which importing turns into "I&mporta" and
    // whose Tag holds the folder being imported from.
    void imposta_pulsante(QPushButton *apri) { apri_ = apri; }
    // The folder the list shows, "" when it shows the archive.
    QString cartella() const;

    // Copies `nome` to a folder the user chooses.
    void esporta(const QString &nome);
    // Asks for a folder and shows its permanences in the list.
    void scegli_da_importare();
    // Fills the list with the permanences of `cartella`.
    void trova_perm_utility(const QString &cartella);
    // Brings `nome` from the folder into the archive and leaves the folder's list.
    void importa(const QString &nome);
    // Back from the folder's list to the archive list's "&Apri" mode.
    void esci();

signals:
    // The list has been filled again.
    void elenco_cambiato();

private:
    QWidget *finestra_;
    piattaforma::ListaReport *lista_;
    QLabel *lblmsg_;
    QPushButton *apri_ = nullptr;
};

}  // namespace dq
