// The entry panel of a new or generated permanence: name, casino, date (with
// its calendar "..."), table and, when generating, the number of spins.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controlli.h"
#include "permanenza.h"

namespace dq {

class PannelloNuova : public QFrame {
    Q_OBJECT
public:
    // `finestra`: the window whose messages these are.
    PannelloNuova(QWidget *padre, QWidget *finestra);

    Forma *Shape5 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtperm = nullptr;
    QLineEdit *TXTCASINO = nullptr;
    QLineEdit *TXTDATA = nullptr;
    QLineEdit *TXTTAVOLO = nullptr;
    QFrame *frm_cas = nullptr;  // the count, shown when generating
    QLineEdit *txtnboules = nullptr;

    // The window's buttons that stand here: 5 Conferma, 6 Indietro, 7 the
    // calendar's "...", 8 Annulla (objectName "cmdperm_<indice>").
    QPushButton *cmdperm(int indice) const { return cmdperm_[std::size_t(indice - 5)]; }

    // The name typed and the header of the fields.
    QString nome_digitato() const;
    IntestazionePerm intestazione_campi() const;
    // The count typed for a generation: -1 when the box is empty, above the
    // limit when it is not a number the limit can hold.
    int boule_digitate() const;
    // The archive's checks before a new or generated permanence of `quante`
    // spins, with their messages: the spin limit, a valid name, the count, and a
    // Yes before an existing permanence is replaced.
    bool controlla_nuova(int quante);
    // Annulla: the header fields emptied.
    void svuota();

signals:
    // One of the window's buttons that stand here (5..8).
    void premuto(int indice);

private:
    QWidget *finestra_;
    std::array<QPushButton *, 4> cmdperm_{};
};

}  // namespace dq
