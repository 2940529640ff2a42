// The panel of the live methods beside the table ("Metodi Previsionali",
// `frm_prev`): the stake and play captions of the four blocks (red/black,
// manque/passe, even/odd, leading sector), their blinking and the button of
// the progression editor. The window computes the captions and hands them over.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <array>

#include "metodi_tavolo.h"

namespace dq {

class PannelloMetodi : public QFrame {
    Q_OBJECT
public:
    explicit PannelloMetodi(QWidget *finestra);

    // Controls.
    std::array<QLabel *, 17> Label3{};
    std::array<QLabel *, 9> lblgioco{};
    std::array<QLabel *, 2> lblprogr{};
    // The blinking of the four blocks (`Timergioco1` ... `Timergioco4`).
    std::array<QTimer *, LampeggioTavolo::kBlocchi> Timergioco{};

    const LampeggioTavolo &lampeggio() const { return lampeggio_; }

    // Every block waits, both labels white, and no block blinks.
    void in_attesa();
    // The captions the methods give after a spin; then the blinking, when they ask for it.
    void mostra(const PannelloTavolo &pannello);
    // Each block whose stake label proposes a bet blinks; the others stop, white.
    void controllo_previsioni();
    // The spin starts: the blinking as it stays while the ball turns.
    void inizio_spin();
    // One tick of a block's blink timer (0..3).
    void Timergioco_Timer(int blocco);

signals:
    // "Modifica Progressione" was clicked.
    void modifica_progressione();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int crea_blocchi();
    void colora_blocco(int blocco);
    void applica_lampeggio();

    LampeggioTavolo lampeggio_;
};

}  // namespace dq
