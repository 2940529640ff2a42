// The table window of a simulated game ("Form_tavolo"): the drawn betting layout
// with its 157 bet areas, the chip rack, the chip detail, the credit and game
// labels, the grid of the numbers drawn and the panel of the live methods. The
// game itself lives in PartitaTavolo; the window passes the player's clicks to it
// and shows what it holds. The chip rack, the chip detail and the method panel
// are panels of their own (rastrelliera_fiche.h, dettaglio_fiche.h,
// pannello_metodi.h) that the window builds, tells what to show and hears from.
// A separate frameless window owned by the frame, dragged by its background or
// its title picture.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <optional>

#include "animazione_ruota.h"
#include "con_progressioni.h"
#include "controlli.h"
#include "dettaglio_fiche.h"
#include "giro_tavolo.h"
#include "finestre.h"
#include "griglia.h"
#include "metodi_tavolo.h"
#include "pannello_metodi.h"
#include "partita_tavolo.h"
#include "progressioni.h"
#include "rastrelliera_fiche.h"
#include "ruota_dipinta.h"
#include "tavolo_disegnato.h"

namespace dq {

class Form_tavolo : public Finestra, public ConProgressioni {
    Q_OBJECT
public:
    static constexpr const char *kNome = "Form_tavolo";
    Form_tavolo();

    // Starts the game `nome` (the chooser's hand-over). On failure the reason is
    // shown ("Il file e' danneggiato." for a damaged save) and false comes back:
    // the caller closes the table and brings the operating menu back.
    // `risposte`: what the player already answered in the chooser.
    bool iniz(const QString &nome, PartitaTavolo::Modo modo, const Risposte &risposte = {});
    bool file_danneggiato() const { return file_danneggiato_; }

    PartitaTavolo &partita() { return partita_; }
    // Shows the whole game again (labels, areas, grid) after a change of the model.
    void aggiorna();

    // The wheel's timer: a 10 ms QTimer of the window's own unless another is
    // given (a hand-driven one in tests); its ticks go to Timer1_Timer.
    void usa_temporizzatore(Temporizzatore *timer) { giro_->usa_temporizzatore(timer); }
    // The wheel is turning: the spin has been drawn and the ball has not stopped.
    bool in_giro() const { return giro_->in_giro(); }
    // The frame of the wheel shown (0..36).
    int fotogramma() const { return giro_->fotogramma(); }
    // The picture of the spin button shown (kPulsanteRiposo ...).
    const QString &immagine_pulsante() const { return giro_->immagine_pulsante(); }
    const LampeggioTavolo &lampeggio() const { return metodi_->lampeggio(); }

    // Controls. Those of the table picture and of the panels are theirs, named here as well.
    TavoloDisegnato *Picture1 = nullptr;
    std::array<AreaTavolo *, kAree> Image2{};  // the table picture's
    std::array<Immagine *, 4> imgfiches{};  // the rack: 5, 25, 100, 500
    QLabel *imgself = nullptr;              // the rack: the ring around the selected chip
    QLabel *imgscelta = nullptr;            // the rack, hidden: the selected chip's picture
    FicheZoom *imgzoom = nullptr;           // the chip detail
    QLabel *lblmsg = nullptr;               // the chip detail: "Cassa non Sufficente"
    Forma *Shaperipeti = nullptr, *Shapeannulla = nullptr;
    QLabel *Label4 = nullptr;               // " Ripeti Puntata"
    QLabel *lblannulla = nullptr;           // " Annulla Puntate"
    Immagine *Picture2 = nullptr;           // the spin button
    QLabel *imagedado = nullptr;            // the table picture's
    Immagine *Image4 = nullptr;             // the title picture
    Immagine *AniGif1 = nullptr;            // the wheel: in colour also while the window is disabled
    piattaforma::Griglia *MSFlexGrid1 = nullptr;

    QFrame *Frm_dett = nullptr;  // the chip detail: its frame and what lies in it
    Forma *Shapedett = nullptr;
    std::array<QLabel *, 4> Image5{};
    std::array<QLabel *, 4> lblpunt{};
    QLabel *lbltotale = nullptr;
    QLabel *lblmax = nullptr;

    std::array<QLabel *, 4> lblcred{};
    std::array<QLabel *, 5> lblstat{};  // 0, 1, 2 and 4
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QCheckBox *Check1 = nullptr;  // "Mantieni Puntata sulla vincita"
    QCheckBox *Check2 = nullptr;  // "Audio"

    QFrame *frm_prev = nullptr;  // the method panel and its controls
    std::array<QLabel *, 17> Label3{};
    std::array<QLabel *, 9> lblgioco{};
    std::array<QLabel *, 2> lblprogr{};
    // The blinking of the four method blocks: red/black, manque/passe,
    // even/odd, leading sector (`Timergioco1` ... `Timergioco4`).
    std::array<QTimer *, LampeggioTavolo::kBlocchi> Timergioco{};

    // The window's own progressions.
    Progressione progressione{};
    ProgressioneSestine progressione_sestine{};
    Progressione incremento{};
    void controllo_progressione() override;
    void calcolo_incremento();

    // Handlers.
    void imgfiches_Click(int indice);
    void Image2_MouseMove(int indice);
    void Image2_Click(int indice);
    void Image2_MouseDown_destro(int indice);
    void imgzoom_Click();
    void imgzoom_MouseDown_destro();
    void Picture1_MouseMove();
    // The pointer over the chip detail's frame: the detail goes.
    void Frm_dett_MouseMove();
    void lblannulla_Click();
    void Label4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void lblprogr_Click();

    // The spin (giro_tavolo.h): the click on the spin button, one tick of the
    // wheel; the marker.
    void Picture2_Click();
    void Timer1_Timer();
    void dado(int numero);
    // The four live methods over the spins drawn so far (`rosso_nero`,
    // `manque_passe`, `pari_dispari`, `sestine_previsione`), then the blinking.
    void metodi_previsionali();
    // Each block whose stake label proposes a bet blinks; the others stop, white.
    void controllo_previsioni() { metodi_->controllo_previsioni(); }
    // One tick of a block's blink timer (0..3).
    void Timergioco_Timer(int blocco) { metodi_->Timergioco_Timer(blocco); }

    // Shows the chip detail of the zoomed area.
    void dettaglio(int indice);
    void credito_insufficente(int indice) { dettaglio_fiche_->credito_insufficente(indice); }
    void mostra_limite(const QString &messaggio) { dettaglio_fiche_->mostra_limite(messaggio); }

    // Dragging: the pointer's position on the screen in pixels.
    void MoveForm(QPoint globale);

protected:
    void form_load() override;
    void carica_skin() override;
    void form_unload() override;
    void form_activate() override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // The desktop's close acts as "&Chiudi". A close that comes while a spin is
    // being settled (its sounds play in a loop of their own) waits for the
    // settlement to end.
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void crea_controlli();
    void crea_pulsanti_tavolo();
    void crea_ruota();
    void crea_etichette();
    void mostra_cassa();
    void mostra_area(int indice);
    void mostra_aree();
    void mostra_griglia();
    // The chip detail of a played area, in sight.
    void apri_dettaglio(int indice);
    void premi(QMouseEvent *e);
    void mostra_estratto(int numero);
    void collega_giro();

    RastrellieraFiche *rastrelliera_ = nullptr;
    DettaglioFiche *dettaglio_fiche_ = nullptr;
    PannelloMetodi *metodi_ = nullptr;
    PartitaTavolo partita_;
    GiroTavolo *giro_ = nullptr;
    bool file_danneggiato_ = false;
    bool evidenziata_ = false;
    int area_evidenziata_ = 0;
    bool trascinamento_ = false;
    std::optional<QPoint> ultimo_;
    bool spostamento_in_corso_ = false;
};

}  // namespace dq
