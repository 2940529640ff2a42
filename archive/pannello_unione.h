// The archive utility that merges permanences: the archive's names on the
// left, the ones to merge on the right, their spin total and the new name.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <array>

#include "controlli.h"

namespace dq {

class PannelloUnione : public QFrame {
    Q_OBJECT
public:
    // `finestra`: the window whose messages these are.
    PannelloUnione(QWidget *padre, QWidget *finestra);

    Forma *Shapeacc = nullptr;
    std::array<QLabel *, 3> Label9{};
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    std::array<QPushButton *, 6> cmdacc{};
    QLineEdit *txtacc = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *lbltot = nullptr;
    QFrame *frmprogr = nullptr;
    QProgressBar *ProgressBar2 = nullptr;

    // 0 ">", 1 ">>", 2 "<", 3 "<<", 4 Conferma, 5 Annulla.
    void cmdacc_Click(int indice);
    // Fills the first list with the archive; the second empty.
    void trova_perm2();
    // Both lists show whole rows in the height they were given (after a fill
    // and a skin change: the row's height follows the font).
    void adatta_liste();
    // The lists follow the archive as it is now: the names gone leave either
    // list (the total counted again), new ones join the first; the rest stays.
    void aggiorna();
    // The player starts from the archive's names: the first list with its
    // first row marked, or Annulla when there is nothing to merge.
    void fuoco_iniziale();
    // The merge of the names of List2 into the permanence named in txtacc.
    void accorpamento();

signals:
    // Annulla, or a merge done: back to the archive list.
    void torna();

private:
    static constexpr int kAltezzaListe = 1800;  // twips, as designed
    // Moves a name to the merge list, keeping the total.
    bool sposta_in_accorpamento(QListWidgetItem *voce);
    void sposta_tutte();
    QWidget *finestra_;
    int totale_acc_ = 0;
};

}  // namespace dq
