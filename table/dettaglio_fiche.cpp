/*
 * Builds and places the chip detail: a zoomed chip picture and a notice on the table, and a frame
 * on the window holding four chip pictures with their counts, a total and a limit notice. piazza
 * sets the zoom over an area and the frame beside it, and stores the area's index in the zoom's
 * "Tag" property, which area() reads back. apri places, fills and shows the zoom and frame;
 * credito_insufficente hides frame and limit and centres the notice on an area; nascondi hides all
 * four. Mouse moves over the frame are reported through mosso and never consumed.
 */
#include "dettaglio_fiche.h"

#include <QMouseEvent>

#include "aree_puntata.h"
#include "costruzione.h"
#include "disegno.h"
#include "immagini_tavolo.h"
#include "partita_tavolo.h"
#include "stile_tavolo.h"

namespace dq {

using namespace piattaforma;

namespace {

// Sizes of the zoom, the frame and the notice, in the units geometria and sposta take; piazza and
// credito_insufficente use them to place one against another.
constexpr int kZoomW = 555, kZoomH = 540;
constexpr int kDettW = 2175, kDettH = 1200;
constexpr int kMsgW = 1200, kMsgH = 510;

}  // namespace

void FicheZoom::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::RightButton) emit premuto_destro();
}

void FicheZoom::mouseReleaseEvent(QMouseEvent *e) {
    // The click counts only on a release inside the picture: a press dragged off it and released
    // elsewhere emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}

DettaglioFiche::DettaglioFiche(QWidget *tavolo, QWidget *finestra) : QObject(finestra) {
    imgzoom = new FicheZoom(tavolo);
    imgzoom->setObjectName("imgzoom");
    geometria(imgzoom, 0, 0, kZoomW, kZoomH);
    imgzoom->setCursor(Qt::PointingHandCursor);
    imgzoom->hide();
    connect(imgzoom, &FicheZoom::clic, this, &DettaglioFiche::clic_zoom);
    connect(imgzoom, &FicheZoom::premuto_destro, this, &DettaglioFiche::destro_zoom);

    lblmsg = etichetta(tavolo, "lblmsg", kCassaNonSufficente, 0, 0, kMsgW, kMsgH);
    lblmsg->setAlignment(Qt::AlignCenter);
    lblmsg->setWordWrap(true);
    lblmsg->setStyleSheet(
        foglio_tavolo(0x80FFFF, 0x0000C0, QStringLiteral("border: 2px solid #c00000; font-weight: bold;")));
    lblmsg->hide();

    // The frame's parent is the window, while the zoom and notice lie on the table.
    crea_cornice(finestra);
}

// The frame: the four chips with their counts, the total, the limit notice.
void DettaglioFiche::crea_cornice(QWidget *finestra) {
    Frm_dett = pannello(finestra, "Frm_dett", 0, 0, kDettW, kDettH);
    Shapedett = bordo(Frm_dett, "Shapedett");
    // Image5 index 2 is at top left, 1 below it, 0 top right and 3 below it; valore_image5 gives
    // chips 100, 25, 5, 500 by index, so the 5 chip sits top left and the 500 chip bottom right.
    const int cella[4][3] = {{2, 105, 90}, {1, 105, 480}, {0, 1050, 90}, {3, 1050, 480}};  // Image5 index, left, top
    const int valore_image5[4] = {100, 25, 5, 500};
    for (const auto &c : cella) {
        auto *img = etichetta(Frm_dett, nome_indice("Image5", c[0]), QString(), c[1], c[2], 300, 300);
        img->setPixmap(immagine_fiche(valore_image5[c[0]], img->size()));
        Image5[std::size_t(c[0])] = img;
    }
    const int punt[4][2] = {{450, 135}, {450, 525}, {1410, 135}, {1410, 525}};  // lblpunt 0..3: 5, 25, 100, 500
    for (int i = 0; i < 4; ++i)
        lblpunt[std::size_t(i)] = etichetta(Frm_dett, nome_indice("lblpunt", i), QStringLiteral("x 0"), punt[i][0],
                                            punt[i][1], 600, 165 + 60);
    lbltotale = etichetta(Frm_dett, "lbltotale", QStringLiteral("Totale:"), 105, 855, 1950, 240);
    QFont grassetto = lbltotale->font();
    grassetto.setBold(true);
    lbltotale->setFont(grassetto);
    lblmax = etichetta(Frm_dett, "lblmax", QString(), 330, 1980, 1950, 735);
    lblmax->setWordWrap(true);
    lblmax->setAlignment(Qt::AlignCenter);
    lblmax->setStyleSheet(
        foglio_tavolo(0xC0FFFF, 0x0000C0, QStringLiteral("border: 1px solid #c00000; font-weight: bold;")));
    lblmax->hide();
    Frm_dett->hide();
    Frm_dett->setMouseTracking(true);
    Frm_dett->installEventFilter(this);
    // Every descendant is filtered, though eventFilter reports only moves on the frame itself or
    // its direct children.
    for (QWidget *w : Frm_dett->findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// Before any piazza the property is unset, so the text is empty and toInt gives 0.
int DettaglioFiche::area() const { return imgzoom->property("Tag").toString().toInt(); }

void DettaglioFiche::piazza(int indice, int fiche) {
    const auto &a = area_puntata(indice);
    // An area at left 1000, top 800 puts the zoom at 900, 650 and the frame at left 900 + 555 +
    // 100 = 1555.
    const int top = a.top - 150, left = a.left - 100;
    geometria(imgzoom, left, top, kZoomW, kZoomH);
    imgzoom->setPixmap(immagine_fiche(fiche, imgzoom->size()));
    imgzoom->setProperty("Tag", QString::number(indice));
    // For areas 145 to 147 the frame's bottom lines up with the zoom's: top + 540 - 1200, so it
    // reaches 660 above the zoom instead of below.
    const bool colonna = indice >= 145 && indice <= 147;
    geometria(Frm_dett, left + kZoomW + 100, colonna ? top + kZoomH - kDettH : top, kDettW, kDettH);
}

void DettaglioFiche::mostra_testi(const TestiDettaglio &testi) {
    for (int i = 0; i < kFiches; ++i) lblpunt[std::size_t(i)]->setText(testi.conteggi[std::size_t(i)]);
    lbltotale->setText(testi.totale);
}

void DettaglioFiche::apri(int indice, int fiche, const TestiDettaglio &testi) {
    piazza(indice, fiche);
    imgzoom->show();
    mostra_testi(testi);
    Frm_dett->raise();
    Frm_dett->show();
}

void DettaglioFiche::mostra_limite(const QString &messaggio) {
    // lblmax lies inside the frame, so this point is relative to the frame, over the chips.
    sposta(lblmax, 105, 90);
    lblmax->setText(messaggio);
    lblmax->raise();
    lblmax->show();
}

void DettaglioFiche::credito_insufficente(int indice) {
    Frm_dett->hide();
    lblmax->hide();
    lascia_eventi();
    const auto &a = area_puntata(indice);
    // The notice is centred on the area; only a negative left is moved to 10, and top is left
    // unclamped.
    const int top = a.top + kAltezzaArea / 2 - kMsgH / 2;
    int left = a.left + kLarghezzaArea / 2 - kMsgW / 2;
    if (left < 0) left = 10;
    sposta(lblmsg, left, top);
    lblmsg->raise();
    lblmsg->show();
}

void DettaglioFiche::nascondi() {
    imgzoom->hide();
    Frm_dett->hide();
    lblmax->hide();
    lblmsg->hide();
}

bool DettaglioFiche::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseMove &&
        (o == Frm_dett || (o->isWidgetType() && static_cast<QWidget *>(o)->parentWidget() == Frm_dett)))
        emit mosso();
    // False lets every event reach its widget unchanged.
    return false;
}

}  // namespace dq
