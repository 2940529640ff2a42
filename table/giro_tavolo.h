// The spin on the table window: the click on the spin button (`Picture2_Click`)
// with its steps, the wheel turning on its 10 ms timer (`Timer1_Timer`), the
// completion when the ball stops, in its order, with the sounds of the number
// and its colour, and a close asked while the completion runs (its sounds wait
// in a loop of their own), done once it ends. The window builds one for its
// whole life, forwards its spin button, the wheel's ticks and its closes to it,
// and shows what the game holds afterwards.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "animazione_ruota.h"
#include "ruota_dipinta.h"

namespace dq {

class Form_tavolo;

class GiroTavolo : public QObject {
    Q_OBJECT
public:
    // `lato` and `sfondo`: the side of the wheel's pictures and the cloth behind them.
    GiroTavolo(Form_tavolo &tavolo, int lato, const QColor &sfondo);

    // The click on the spin button. The spin is drawn first: a refused one (a
    // replay at its end, 20000 spins, the spin not appended to the permanence)
    // only shows its message, turns no wheel and counts nothing.
    void clic();
    // One tick of the wheel: the next frame, and the completion when the ball
    // stops. It lets no pending events run, so no tick can start inside another.
    void scatto() { giro_.scatto(); }

    // The wheel's timer: a 10 ms QTimer of its own unless another is given
    // (a hand-driven one in tests).
    void usa_temporizzatore(Temporizzatore *timer);
    bool in_giro() const { return giro_.in_corso(); }
    int fotogramma() const { return giro_.animazione().fotogramma(); }
    // The wheel's picture of frame `f` (0..36).
    const QImage &immagine_ruota(int f) { return fotogrammi_[f]; }
    // The spin button's picture (kPulsanteRiposo ...), shown and remembered.
    void mostra_pulsante(const QString &immagine);
    const QString &immagine_pulsante() const { return immagine_pulsante_; }

    // The window closes while the wheel turns: the spin is settled and saved
    // as when the ball stops, so that the game's permanence and its save agree.
    void chiudi_spin();
    // A close asked while the completion runs waits for its end: true when it
    // is kept for then (the player's "&Chiudi", or the window's own close),
    // false when the window may close now. A close already kept stays, unless
    // this one `prevale`.
    enum class Chiusura { Comando, Finestra };
    bool rinvia(Chiusura chiusura, bool prevale = false);

protected:
    // The frame's close, which would take the window along, waits as well.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Forwards the wheel's ticks to whichever timer is in use.
    class TimerRuota final : public Temporizzatore {
    public:
        Temporizzatore *uso = nullptr;
        void avvia(int ms) override { uso->avvia(ms); }
        void ferma() override { uso->ferma(); }
        bool attivo() const override { return uso->attivo(); }
    };

    void completa();
    void esegui_chiusura_rinviata();

    Form_tavolo &t_;
    TemporizzatoreQt timer_qt_;
    TimerRuota timer_ruota_;
    GiroRuota giro_;
    FotogrammiRuota fotogrammi_;
    QString immagine_pulsante_;
    bool in_chiusura_ = false;
    // The completion is running (up to the end of its sounds), and what was
    // asked meanwhile to close the window, done when it ends.
    bool in_regolamento_ = false;
    std::optional<Chiusura> chiusura_rinviata_;
    bool cornice_da_chiudere_ = false;
    // The control that had the focus when the spin began: the window is
    // disabled while the wheel turns, and the focus goes back to it after.
    QPointer<QWidget> fuoco_prima_spin_;
};

}  // namespace dq
