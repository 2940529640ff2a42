/*
 * Builds the forecast panel of background play. A five-row table of labels holds the three even
 * chances, the sector play and the total cash, and a drawn wheel with a yellow ring marking a
 * pocket covers the same place. colloca gives the panel its parent, and mostra_testi writes the
 * texts made by testi_metodo. Every changed play text other than "------" arms that label's blink,
 * and every 800 ms Timer1 asks the blinking state which labels turn red and which sounds to queue.
 * alterna_cilindro shows or hides the wheel, and posiziona_cerchio moves the ring onto a number or
 * parks it.
 */
#include "pannello_previsioni.h"

#include <QPainter>

#include "cilindro.h"
#include "colori.h"
#include "costruzione.h"
#include "disegno.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "servizi.h"
#include "testi_metodi.h"

namespace dq {

using namespace piattaforma;

namespace {

// Size of the yellow circle on the wheel picture.
constexpr int kCerchio = 300;

// The play labels that blink, in the blinking state's order.
constexpr int kEtichetteGioco[Lampeggio::kEtichette] = {6, 7, 8, 14};

// The wheel as a picture: the pockets on an oval track, each at the place where
// the yellow circle covers it.
QPixmap disegna_cilindro(int larghezza, int altezza) {
    // Sizes arrive in twips, and px converts them like every other coordinate here.
    QPixmap pm(px(larghezza), px(altezza));
    pm.fill(QColor(0x0B, 0x50, 0x2A));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int r = px(kCerchio) / 2;
    // Track through the pocket centres.
    int xmin = 1 << 30, xmax = 0, ymin = 1 << 30, ymax = 0;
    for (const auto &pos : posizioni_cilindro) {
        xmin = std::min(xmin, px(pos.left) + r);
        xmax = std::max(xmax, px(pos.left) + r);
        ymin = std::min(ymin, px(pos.top) + r);
        ymax = std::max(ymax, px(pos.top) + r);
    }
    // A pen 2r + 6 wide drawn through the centres gives a band a little wider than the pockets,
    // and a corner radius of half the height rounds both ends into an oval.
    p.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), r * 2 + 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(QPoint(xmin, ymin), QPoint(xmax, ymax)), (ymax - ymin) / 2, (ymax - ymin) / 2);
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 2));
    p.setBrush(QColor(0x12, 0x6B, 0x3A));
    // The inner field is inset by r + 8, so its gold edge clears the pockets.
    const int rientro = r + 8;
    p.drawRoundedRect(QRect(QPoint(xmin + rientro, ymin + rientro), QPoint(xmax - rientro, ymax - rientro)),
                      (ymax - ymin) / 2 - rientro, (ymax - ymin) / 2 - rientro);
    QFont f = p.font();
    // Numbers are as tall as the pocket radius, and 8 px at least.
    f.setPixelSize(std::max(8, r));
    f.setBold(true);
    p.setFont(f);
    for (int n = 0; n < kNumeri; ++n) {
        const auto &pos = posizioni_cilindro[std::size_t(n)];
        // Each disc fills the cell the ring takes when posiziona_cerchio moves it onto that
        // number.
        const QRect cella(px(pos.left), px(pos.top), r * 2, r * 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colore_numero_css(n)));
        p.drawEllipse(cella.adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        p.drawText(cella, Qt::AlignCenter, QString::number(n));
    }
    return pm;
}

QPixmap disegna_cerchio() {
    const int d = px(kCerchio);
    QPixmap pm(d, d);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 3));
    p.setBrush(Qt::NoBrush);
    // The 1.5 px inset keeps the 3 px pen inside the pixmap.
    p.drawEllipse(QRectF(1.5, 1.5, d - 3, d - 3));
    return pm;
}

}  // namespace

// 0 is green, red numbers are red and the rest near black, as CSS colours for the wheel discs.
QString colore_numero_css(int n) {
    if (n == 0) return QStringLiteral("#008000");
    return numero_rosso(n) ? QStringLiteral("#c00000") : QStringLiteral("#202020");
}

PannelloPrevisioni::PannelloPrevisioni() {
    setObjectName("frame_prev");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    Label6 = etichetta(this, "Label6", QStringLiteral(" Pronostici"), 120, 0, 3000, 285);
    Frame3 = pannello(this, "Frame3", 120, 300, 8790, 2430);
    Shape7 = bordo(Frame3, "Shape7");
    crea_tabella();
    // The wheel picture is created after Frame3, so as a later sibling it stacks over the table
    // when shown.
    pctCilindro = etichetta(this, "pctCilindro", QString(), 120, 0, 8940, 2840);
    pctCilindro->setPixmap(disegna_cilindro(8940, 2840));
    // Image6 starts at the parked height kCilindroFuori, where posiziona_cerchio also sends it for
    // a negative number.
    Image6 = etichetta(pctCilindro, "Image6", QString(), 0, kCilindroFuori, kCerchio, kCerchio);
    Image6->setPixmap(disegna_cerchio());
    Image6->setStyleSheet(QStringLiteral("background: transparent;"));
    pctCilindro->hide();
}

// Outside Frame1, above it.
void PannelloPrevisioni::colloca(QWidget *finestra) {
    // The panel is built without a parent and gets one only here, and it stays hidden until shown.
    setParent(finestra);
    geometria(this, 1890, 7100, 9030, 2835);
    hide();
}

void PannelloPrevisioni::crea_tabella() {
    // Columns: caption, stake, previous coup, play, cash; one row per method.
    const int colonne[5][2] = {{120, 1400}, {1560, 1000}, {2600, 1150}, {3800, 2880}, {6740, 1100}};
    const char *intestazioni[4] = {"Puntata", "Colpo Prec.", "Gioco", "Cassa"};
    for (int c = 0; c < 4; ++c) {
        auto *l = etichetta(Frame3, nome_indice("lblintprev", c), QString::fromUtf8(intestazioni[c]), colonne[c + 1][0],
                            120, colonne[c + 1][1], 285);
        l->setAlignment(Qt::AlignCenter);
    }
    const char *righe[5] = {" Rosso Nero", " Manque Passe", "Pari Dispari", "Gioco Sestina", "Cassa Totale"};
    // lblgioco index by row and column (stake, previous, play, cash); -1: none.
    const int indici[5][4] = {{0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8, 11}, {16, 15, 14, 13}, {-1, -1, -1, 12}};
    for (int r = 0; r < 5; ++r) {
        const int top = 480 + r * 360;
        etichetta(Frame3, nome_indice("lblrigaprev", r), QString::fromUtf8(righe[r]), colonne[0][0], top,
                  colonne[0][1], 285);
        for (int c = 0; c < 4; ++c) {
            const int i = indici[r][c];
            if (i < 0) continue;
            auto *l = etichetta(Frame3, nome_indice("lblgioco", i), QString(), colonne[c + 1][0], top,
                                colonne[c + 1][1], 285);
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            // Window background, red while blinking: colours of their own, which no skin changes.
            imposta_colori(l, colore_vb(kSfondoFinestra), colore_vb(kTestoFinestra));
            lblgioco[std::size_t(i)] = l;
        }
    }
    lblTipoSestina = etichetta(Frame3, "lblTipoSestina", QString(), 7900, 480 + 3 * 360, 400, 285);
    lblTipoSestina->setAlignment(Qt::AlignCenter);
    lblTipoSestina->hide();
    Timer1.setObjectName("Timer1");
    // The timer is only set up here; nothing in this file starts it.
    Timer1.setInterval(800);
    connect(&Timer1, &QTimer::timeout, this, &PannelloPrevisioni::Timer1_Timer);
}

void PannelloPrevisioni::lblgioco_Change(int indice, const QString &testo) {
    QLabel *l = lblgioco[std::size_t(indice)];
    // An unchanged text returns early, so the same play shown again does not re-arm its blink.
    if (l->text() == testo) return;
    l->setText(testo);
    // "------" never blinks; any other text on labels 6, 7, 8 or 14, the Gioco column, arms that
    // label's slot.
    if (testo == QLatin1String(kTestoNessunGioco)) return;
    for (int k = 0; k < Lampeggio::kEtichette; ++k)
        if (kEtichetteGioco[k] == indice) lampeggio.arma(k);
}

void PannelloPrevisioni::azzera_giochi() {
    // Going through lblgioco_Change clears the play texts without arming any blink.
    for (int i : kEtichetteGioco) lblgioco_Change(i, QLatin1String(kTestoNessunGioco));
}

void PannelloPrevisioni::mostra_testi(const TestiPannello &testi, bool chances_complete) {
    const int indici[4][4] = {{0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8, 11}, {16, 15, 14, 13}};
    for (int r = 0; r < 4; ++r) {
        const TestiMetodo &t = testi.righe[std::size_t(r)];
        lblgioco_Change(indici[r][0], t.puntata);
        // The sector row always writes its previous coup, which testi_metodo leaves empty; the
        // chance rows write theirs only when chances_complete is set.
        if (r == 3 || chances_complete) lblgioco_Change(indici[r][1], t.colpo_precedente);
        lblgioco_Change(indici[r][2], t.gioco);
        lblgioco_Change(indici[r][3], t.cassa);
    }
    // Label 12 is the Cassa Totale row.
    lblgioco_Change(12, testi.cassa_totale);
    lblTipoSestina->setText(testi.tipo_sestina);
    lblTipoSestina->setToolTip(testi.descrizione_tipo_sestina);
    lblTipoSestina->setVisible(testi.tipo_sestina_visibile);
}

void PannelloPrevisioni::Timer1_Timer() {
    // Only the sector play, label 14, decides whether the blinking state counts as waiting.
    const bool in_attesa = lblgioco[14]->text() == QLatin1String(kTestoNessunGioco);
    const Lampeggio::Scatto s = lampeggio.scatto(in_attesa);
    for (int k = 0; k < Lampeggio::kEtichette; ++k) {
        QLabel *l = lblgioco[std::size_t(kEtichetteGioco[k])];
        // A label marked red gets the red background, and the "rosso" property records the same
        // state on the label.
        imposta_colori(l, colore_vb(s.rosso[k] ? 0xFF : kSfondoFinestra), colore_vb(kTestoFinestra));
        l->setProperty("rosso", s.rosso[k]);
        // Each slot may queue one sound per tick, with one file for a chance and another for the
        // sector play.
        if (s.suono[k] == Lampeggio::Suono::Chance)
            suoni().accoda(percorso_sfx() + QStringLiteral("beep-08b.wav"));
        else if (s.suono[k] == Lampeggio::Suono::Sestina)
            suoni().accoda(percorso_sfx() + QStringLiteral("beep-08b_2.wav"));
    }
}

void PannelloPrevisioni::posiziona_cerchio(int numero) {
    if (numero < 0) {
        // A negative number parks the ring at kCilindroFuori and keeps its x.
        Image6->move(Image6->x(), px(kCilindroFuori));
        return;
    }
    const auto &pos = posizioni_cilindro[std::size_t(numero)];
    // The number indexes posizioni_cilindro directly, so it must be a pocket index.
    Image6->move(px(pos.left), px(pos.top));
}

// Toggling the picture either lays the wheel over the table or uncovers the table.
void PannelloPrevisioni::alterna_cilindro() { pctCilindro->setHidden(!pctCilindro->isHidden()); }

}  // namespace dq
