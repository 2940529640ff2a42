// The archive utility that edits a permanence's header: name, casino, date and
// table, with the calendar's "..." beside the date.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controlli.h"

namespace dq {

class PannelloTestata : public QFrame {
    Q_OBJECT
public:
    // `finestra`: the window whose messages these are.
    PannelloTestata(QWidget *padre, QWidget *finestra);

    Forma *Shapemod = nullptr;
    // Boxes by header position (0 name, 1 casino, 2 table, 3 date).
    std::array<QLineEdit *, 4> txtmodifica{};
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    std::array<QPushButton *, 2> cmdmodifica{};
    QPushButton *calendario = nullptr;  // objectName "cmdperm_9"

    // Fills the boxes with the header of `nome`; a header that cannot be read
    // is told and false returned.
    bool carica(const QString &nome);
    // The focus on the name, all of it selected.
    void fuoco_sul_nome();
    // 0 Annulla, 1 Conferma.
    void cmdmodifica_Click(int indice);

signals:
    // Done with: back to the utility list, filled again when `ricarica`.
    void finito(bool ricarica);
    // The "..." beside the date.
    void calendario_chiesto();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *finestra_;
};

}  // namespace dq
