// The edit frame of background play: shown over the spin table by the spin
// table's pop-up menu, it asks for the number to insert before the selected spin
// or to put in its place. Conferma and Annulla (or Esc anywhere in the frame)
// are passed to the window, which makes the edit and closes the frame.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "controlli.h"

namespace dq {

// A box for one spin: digits only, three at most, centred. The entry row and
// the edit frame use the same.
QLineEdit *casella_boule(QWidget *padre, const QString &nome);

class PannelloModifica : public QFrame {
    Q_OBJECT
public:
    explicit PannelloModifica(QWidget *padre);

    Forma *Shape5 = nullptr;
    QLabel *lblins = nullptr;
    QLineEdit *txtserie = nullptr;  // the window's txtserie_1
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    bool aperta() const { return !isHidden(); }
    // Prompt and box for an insertion, or for a correction of the spin; the
    // frame comes to the front with the focus in its box.
    void apri(bool correzione);
    // Hides the frame and leaves it ready for the next edit.
    void chiudi();
    // Whether Conferma corrects the spin (else it inserts one before it).
    bool correzione() const;
    // The number typed in the box.
    int numero() const { return txtserie->text().toInt(); }

signals:
    void conferma();
    void annulla();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostra_richiesta();
};

}  // namespace dq
