// The detail of one group in background play, over the spin table: its name,
// frequency and delays, and the list of its closed delays with how often each
// came. Stampa Dettaglio and Chiudi Finestra Dettaglio are passed to the window.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "analisi_ritardi.h"
#include "controlli.h"
#include "lista_report.h"

namespace dq {

class PannelloDettaglio : public QFrame {
    Q_OBJECT
public:
    explicit PannelloDettaglio(QWidget *padre);

    Forma *Shape3 = nullptr;
    piattaforma::ListaReport *ListView1 = nullptr;
    std::array<QLabel *, 4> Label1{};
    std::array<QLabel *, 4> lbltipo{};
    QPushButton *Command9 = nullptr;  // "Stampa &Dettaglio"
    QPushButton *Command3 = nullptr;  // "Chiudi &Finestra Dettaglio"

    // The list's columns: two hidden sort keys, then what the user reads.
    void crea_colonne();
    // Fills the panel with group `indice` of the analysis, its delays as the
    // summary shows them, and brings it to the front.
    void mostra_gruppo(const AnalisiGruppi &a, int indice, const QString &ritardo_attuale,
                       const QString &ritardo_storico);
    // Hides the panel and empties its list.
    void chiudi();
    // A click on heading `colonna` (from 1) of the list sorts it.
    void ListView1_ColumnClick(int colonna);

signals:
    void stampa();
    void chiusura();
};

}  // namespace dq
