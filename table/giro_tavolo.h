// The spin on the table: the click on the spin button (`Picture2_Click`) with
// its steps, the wheel turning on its 10 ms timer (`Timer1_Timer`), the
// completion when the ball stops, in its order, with the sounds of the number
// and its colour, and a close asked while the completion runs (its sounds wait
// in a loop of their own), done once it ends.
//
// What it is given: the game it draws and settles, the window it disables
// while the wheel turns (the focus kept and given back, its messages shown
// over it) and the player's choices, read at the moment each step needs them.
// What it finds out goes back by signal: the wheel's pictures, the steps the
// window shows, and the closes it kept for the end of the completion. The
// window builds one for its whole life and forwards its spin button, the
// wheel's ticks and its closes to it.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "animazione_ruota.h"
#include "ruota_dipinta.h"

class QWidget;

namespace dq {

class PartitaTavolo;

class GiroTavolo : public QObject {
    Q_OBJECT
public:
    // The player's choices that the spin follows: "Audio" (the sounds) and
    // "Mantieni Puntata sulla vincita" (the winning bets stay).
    struct Scelte {
        bool audio = true;
        bool mantieni = false;
    };

    // `finestra`: the window disabled while the wheel turns, and the parent of
    // the messages (and of this). `scelte`: asked at the moment each step needs
    // them. `lato` and `sfondo`: the side of the wheel's pictures and the cloth
    // behind them.
    GiroTavolo(QWidget &finestra, PartitaTavolo &partita, std::function<Scelte()> scelte, int lato,
               const QColor &sfondo);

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
    // The spin button's picture (kPulsanteRiposo ...), remembered and sent out
    // (pulsante_cambiato).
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

signals:
    // The wheel shows another frame.
    void ruota_cambiata(const QImage &immagine);
    // The spin button's picture changes.
    void pulsante_cambiato(const QImage &immagine);
    // The click, in its order: the spin is drawn (the marker and the chip
    // detail go), the gross win of the last spin is blanked, the methods'
    // blinking stops.
    void spin_estratto();
    void vincita_azzerata();
    void lampeggio_fermato();
    // The completion, in its order: the marker on `numero`, the number in the
    // grid of the numbers drawn, the bets settled and the game saved, the live
    // methods over the spins so far.
    void marcatore(int numero);
    void estratto(int numero);
    void regolato();
    void metodi();
    // The close kept while the completion ran, to be done now: the player's
    // "&Chiudi", or the window's own close.
    void chiusura_comando();
    void chiusura_finestra();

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

    QWidget &finestra_;
    PartitaTavolo &partita_;
    std::function<Scelte()> scelte_;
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
    // The frame watched while the completion runs.
    QPointer<QWidget> cornice_;
    // The control that had the focus when the spin began: the window is
    // disabled while the wheel turns, and the focus goes back to it after.
    QPointer<QWidget> fuoco_prima_spin_;
};

}  // namespace dq
