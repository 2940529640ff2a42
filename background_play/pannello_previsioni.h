// The predictions panel of background play: for each method (red/black,
// manque/passe, even/odd, sixain) the stake, previous coup, play and cash, the
// total cash, and the wheel picture with the yellow circle on the last number.
// A play label that turns to a bet blinks red with a beep until the next spin.
// The window works out the texts; the panel shows them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <array>

#include "calcolo_gioco.h"
#include "controlli.h"
#include "lampeggio.h"

namespace dq {

// Colour of a number's pocket (green, red or black) as a style-sheet colour:
// the wheel picture and the number pictures of the window use the same.
QString colore_numero_css(int n);

class PannelloPrevisioni : public QFrame {
    Q_OBJECT
public:
    // Made before the window's controls, so that the window can name its timer
    // and blinking state; colloca() puts it in the window.
    PannelloPrevisioni();
    // Takes its place in `finestra`, above what is already there, hidden.
    void colloca(QWidget *finestra);

    QLabel *Label6 = nullptr;
    QFrame *Frame3 = nullptr;
    Forma *Shape7 = nullptr;
    QLabel *lblTipoSestina = nullptr;
    QLabel *pctCilindro = nullptr;
    QLabel *Image6 = nullptr;
    // Play labels: per play the stake, previous coup, play and cash (red/black
    // 0, 3, 6, 9; manque/passe 1, 4, 7, 10; even/odd 2, 5, 8, 11; sector 16, 15,
    // 14, 13); the total cash 12.
    std::array<QLabel *, 17> lblgioco{};
    // Blinks the play labels that turn to a bet, with a beep.
    QTimer Timer1;
    Lampeggio lampeggio;

    // A play label's caption: a change to a bet arms its blinking.
    void lblgioco_Change(int indice, const QString &testo);
    // The four play labels back to "no play".
    void azzera_giochi();
    // The texts of every method. Below 12 spins the even-chance methods only
    // write their stake: with `chances_complete` false their previous-coup
    // labels keep what they showed.
    void mostra_testi(const TestiPannello &testi, bool chances_complete);
    // The yellow circle on number `numero`; off the wheel when below 0.
    void posiziona_cerchio(int numero);
    void alterna_cilindro();
    void Timer1_Timer();

private:
    void crea_tabella();
};

}  // namespace dq
