/*
 * Builds the method panel's labels and mirrors onto them the captions the window computes, while a
 * LampeggioTavolo decides which blocks blink and four timers carry out that blinking. After a spin
 * the window calls mostra, which writes the captions; when asked, controllo_previsioni then reads
 * the stake labels back and lets the blink state pick the blinking blocks. applica_lampeggio turns
 * that state into running or stopped timers and label colours, and each timer tick advances one
 * block's colour. The two progression labels are filtered here so they behave as one button that
 * emits modifica_progressione.
 */
#include "pannello_metodi.h"

#include <QMouseEvent>

#include "colori.h"
#include "costruzione.h"
#include "pressione_mouse.h"
#include "stile_tavolo.h"

namespace dq {

using namespace piattaforma;

namespace {

// The stake and play label of each block (red/black, manque/passe, even/odd,
// leading sector).
constexpr int kPuntataBlocco[4] = {0, 1, 2, 4};
// Index b of both tables is the same block: entry b of kPuntataBlocco and of kGiocoBlocco must
// match the stake and play label that crea_blocchi creates for block b.
constexpr int kGiocoBlocco[4] = {6, 7, 8, 3};
// Blink colours and the labels' text.
constexpr std::uint32_t kLampoBianco = 0xFFFFFF, kLampoRosso = 0x0000FF, kTestoMetodi = 0x800000;

// Width and left margin of the panel's labels, and their height.
constexpr int kW = 1935 - 120, kL = 60, kH = 270, kMezzo = (1935 - 120) / 2;

QString foglio_progressione(bool premuto) {
    return foglio_tavolo(premuto ? 0xFF0000 : 0x0000FF, 0xFFFFFF, QStringLiteral("font-weight: bold;"));
}

}  // namespace

// Every label is parented to this frame, and each timer is too, so they are deleted along with the
// panel.
PannelloMetodi::PannelloMetodi(QWidget *finestra) : QFrame(finestra) {
    setObjectName("frm_prev");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 9750, 1095, 1935, 7605);
    // The progression labels go below the four blocks: crea_blocchi returns 480 + 4 × 1530 = 6600,
    // so they sit at 6660 and 6960 and end at 7260, inside the frame's height of 7605.
    const int sotto = crea_blocchi();
    // The progression editor: two labels read as one button.
    lblprogr[1] = etichetta(this, "lblprogr_1", QStringLiteral("Modifica "), kL, sotto + 60, kW, 300);
    lblprogr[0] = etichetta(this, "lblprogr_0", QStringLiteral("Progressione"), kL, sotto + 360, kW, 300);
    for (QLabel *e : lblprogr) {
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(foglio_progressione(false));
        e->setCursor(Qt::PointingHandCursor);
        // Filtering both labels here lets eventFilter restyle the pair together, whichever of the
        // two is pressed.
        e->installEventFilter(this);
    }
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        auto *t = new QTimer(this);
        t->setObjectName(QStringLiteral("Timergioco%1").arg(b + 1));
        t->setInterval(LampeggioTavolo::kIntervalloMs);
        // b is captured by value, so each timer ticks only its own block.
        connect(t, &QTimer::timeout, this, [this, b] { Timergioco_Timer(b); });
        Timergioco[std::size_t(b)] = t;
    }
    // The panel starts with every block waiting, no timer running and the labels in their starting
    // colours.
    in_attesa();
}

// The panel's title and, for each block, its headings, "Puntata" and the stake
// label, "Gioco" and the play label. Returns the top of the room below them.
int PannelloMetodi::crea_blocchi() {
    auto l = [this](int i, const QString &testo, int left, int top, int width, std::uint32_t sfondo,
                    std::uint32_t colore) {
        auto *e = etichetta(this, nome_indice("Label3", i), testo, left, top, width, kH);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(foglio_tavolo(sfondo, colore, QStringLiteral("font-weight: bold;")));
        Label3[std::size_t(i)] = e;
    };
    auto gioco = [this](int i, int top) {
        auto *e = etichetta(this, nome_indice("lblgioco", i), QString(), kL, top, kW, kH);
        e->setAlignment(Qt::AlignCenter);
        // The blink colours go on top of the label's own sheet (colori.h).
        imposta_foglio_skin(e, QStringLiteral("QLabel { font-weight: bold; border: 1px solid #808080; }"));
        lblgioco[std::size_t(i)] = e;
    };
    const std::uint32_t kTitoloColonna = 0xC0FFFF, kTestoColonna = 0xC00000;
    l(9, QStringLiteral("Metodi Previsionali"), kL, 90, kW, 0xC00000, 0x80FFFF);
    // The font size is appended to the sheet set just above, so the title keeps its colours and
    // bold weight.
    Label3[9]->setStyleSheet(Label3[9]->styleSheet() + QStringLiteral(" font-size: 8pt;"));
    struct BloccoMetodo {
        int sinistra, destra;  // heading labels (destra -1: one heading across)
        const char *testo_s, *testo_d;
        std::uint32_t sfondo_s, sfondo_d, colore_s, colore_d;
        int puntata, stake, giocata, play;  // "Puntata" heading, stake label, "Gioco" heading, play label
    };
    const BloccoMetodo blocchi[4] = {
        {2, 10, "Rosso", "Nero", 0x0000FF, 0x400000, 0xFFFFFF, 0xFFFFFF, 3, 0, 4, 6},
        {12, 13, "Manque", "Passe", 0x00FFFF, 0x00FF00, 0x000000, 0x000000, 7, 1, 8, 7},
        {14, 15, "Pari", "Dispari", 0xFFC0C0, 0xFFC0FF, 0x000000, 0x000000, 1, 2, 5, 8},
        {16, -1, "Sestine", "", 0x8080FF, 0, 0x000000, 0, 11, 4, 6, 3},
    };
    int top = 480;
    for (const auto &b : blocchi) {
        // A block with no right heading (the sector block) gets one heading across the full width
        // instead of two halves.
        if (b.destra < 0) {
            l(b.sinistra, QString::fromUtf8(b.testo_s), kL, top, kW, b.sfondo_s, b.colore_s);
        } else {
            l(b.sinistra, QString::fromUtf8(b.testo_s), kL, top, kMezzo, b.sfondo_s, b.colore_s);
            l(b.destra, QString::fromUtf8(b.testo_d), kL + kMezzo, top, kW - kMezzo, b.sfondo_d, b.colore_d);
        }
        l(b.puntata, QStringLiteral("Puntata"), kL, top + 285, kW, kTitoloColonna, kTestoColonna);
        gioco(b.stake, top + 570);
        l(b.giocata, QStringLiteral("Gioco"), kL, top + 855, kW, kTitoloColonna, kTestoColonna);
        gioco(b.play, top + 1140);
        // Each block takes five rows at steps of 285 and then leaves a gap before the next one:
        // 1140 + 270 = 1410 is used out of 1530.
        top += 1530;
    }
    return top;
}

void PannelloMetodi::in_attesa() {
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        // controllo_previsioni blinks any block whose stake label reads something other than
        // "Attesa", so this text is what keeps a waiting block still.
        lblgioco[std::size_t(kPuntataBlocco[b])]->setText(QStringLiteral("Attesa"));
        lblgioco[std::size_t(kGiocoBlocco[b])]->setText(QStringLiteral("------"));
    }
    // The blink state is reset before applica_lampeggio, so the timers stop and the labels are
    // repainted from the cleared state.
    lampeggio_.nuova_partita();
    applica_lampeggio();
}

void PannelloMetodi::mostra(const PannelloTavolo &pannello) {
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        const CaptionBlocco &c = pannello.blocchi[std::size_t(b)];
        // An empty optional leaves the label's earlier text, and that earlier text still counts
        // when the blinking is checked.
        if (c.puntata) lblgioco[std::size_t(kPuntataBlocco[b])]->setText(*c.puntata);
        if (c.gioco) lblgioco[std::size_t(kGiocoBlocco[b])]->setText(*c.gioco);
    }
    // This runs after the captions are written, because controllo_previsioni reads the stake
    // labels back from the widgets.
    if (pannello.controllo_lampeggio) controllo_previsioni();
}

void PannelloMetodi::controllo_previsioni() {
    std::array<QString, LampeggioTavolo::kBlocchi> puntate;
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b)
        puntate[std::size_t(b)] = lblgioco[std::size_t(kPuntataBlocco[b])]->text();
    lampeggio_.controllo_previsioni(puntate);
    applica_lampeggio();
}

void PannelloMetodi::inizio_spin() {
    lampeggio_.inizio_spin();
    applica_lampeggio();
}

void PannelloMetodi::Timergioco_Timer(int blocco) {
    // Out-of-range blocks are ignored, since the index reaches fixed-size arrays in this class and
    // in LampeggioTavolo.
    if (blocco < 0 || blocco >= LampeggioTavolo::kBlocchi) return;
    lampeggio_.scatto(blocco);
    // Only the block that ticked is repainted; the other timers keep their own phase.
    colora_blocco(blocco);
}

void PannelloMetodi::colora_blocco(int blocco) {
    const auto colore = lampeggio_.colore(blocco);
    // Red and white map to the blink colours, and the starting Sistema colour maps to
    // kSfondoFinestra. The text colour is the same in every case.
    const std::uint32_t sfondo = colore == LampeggioTavolo::Colore::Rosso
                                     ? kLampoRosso
                                     : (colore == LampeggioTavolo::Colore::Bianco ? kLampoBianco : kSfondoFinestra);
    for (int i : {kPuntataBlocco[blocco], kGiocoBlocco[blocco]})
        imposta_colori(lblgioco[std::size_t(i)], colore_vb(sfondo), colore_vb(kTestoMetodi));
}

// The four timers run as the blinking says (a running one is not restarted,
// so its rhythm goes on); both labels of each block take its colour.
void PannelloMetodi::applica_lampeggio() {
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        QTimer *t = Timergioco[std::size_t(b)];
        if (lampeggio_.attivo(b)) {
            if (!t->isActive()) t->start();
        } else {
            // Stopping a timer that is not running does nothing, so every block whose blinking is
            // off can be stopped on each call.
            t->stop();
        }
        colora_blocco(b);
    }
}

// The two progression labels press and release together, as one button.
bool PannelloMetodi::eventFilter(QObject *o, QEvent *e) {
    // Events for any other watched object go on to QFrame's own filter.
    if (o != lblprogr[0] && o != lblprogr[1]) return QFrame::eventFilter(o, e);
    const auto tipo = e->type();
    const bool premuto = pressione_mouse(e);
    // Anything that is neither a press nor a release passes through unfiltered, so the labels
    // still get their other events.
    if (!premuto && tipo != QEvent::MouseButtonRelease) return false;
    // Both a press and a release restyle the two labels together, so the pair looks like one
    // button going down and up.
    for (QLabel *l : lblprogr) l->setStyleSheet(foglio_progressione(premuto));
    auto *m = static_cast<QMouseEvent *>(e);
    // The click counts only on a left-button release that happens inside the label which received
    // it. Releasing after dragging off the label just restores the style.
    if (!premuto && m->button() == Qt::LeftButton &&
        static_cast<QWidget *>(o)->rect().contains(m->position().toPoint()))
        emit modifica_progressione();
    // Presses and releases on the pair are consumed here, so the labels themselves never handle
    // them.
    return true;
}

}  // namespace dq
