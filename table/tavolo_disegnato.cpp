/*
 * Builds and paints the table picture: a fixed painted layout with one transparent child widget
 * per bet area, placed from area_puntata, plus a marker label that stays hidden until a number is
 * drawn. Each area keeps its own state (empty, highlighted, holding a chip) and repaints itself
 * when that state changes. The picture re-emits pointer moves, left clicks and right presses on an
 * area with that area's index. The picture paints only its background, drawing and border, so the
 * areas and the marker draw on top of it.
 */
#include "tavolo_disegnato.h"

#include <QMouseEvent>
#include <QPainter>

#include "costruzione.h"
#include "disegno.h"
#include "immagini_tavolo.h"
#include "modello_roulette.h"

namespace dq {

using namespace piattaforma;

// --- AreaTavolo ----------------------------------------------------------------

AreaTavolo::AreaTavolo(int indice, QWidget *padre) : QWidget(padre), indice_(indice) {
    setObjectName(nome_indice("Image2", indice));
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Image2(%1)").arg(indice));
}

void AreaTavolo::vuota() {
    // Returning early skips a repaint when the area is already empty.
    if (stato_ == Stato::Vuota) return;
    stato_ = Stato::Vuota;
    fiche_ = 0;
    update();
}

void AreaTavolo::evidenzia() {
    stato_ = Stato::Evidenziata;
    fiche_ = 0;
    update();
}

void AreaTavolo::mostra_fiche(int valore) {
    stato_ = Stato::Giocata;
    fiche_ = valore;
    update();
}

void AreaTavolo::paintEvent(QPaintEvent *) {
    // An empty area draws nothing, which leaves the layout beneath it visible.
    if (stato_ == Stato::Vuota) return;
    QPainter p(this);
    if (stato_ == Stato::Evidenziata)
        p.drawPixmap(0, 0, immagine_evidenziata(size()));
    else
        p.drawPixmap(0, 0, immagine_fiche(fiche_, size()));
}

void AreaTavolo::mouseMoveEvent(QMouseEvent *) { emit mosso(indice_); }

void AreaTavolo::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::RightButton) emit premuto_destro(indice_);
}

void AreaTavolo::mouseReleaseEvent(QMouseEvent *e) {
    // A left click counts on release and only inside the area, so pressing and then dragging off
    // the area cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic(indice_);
}

// --- TavoloDisegnato -----------------------------------------------------------

TavoloDisegnato::TavoloDisegnato(QWidget *padre) : QWidget(padre), disegno_(disegno_tavolo()) {
    setObjectName("Picture1");
    setMouseTracking(true);

    imagedado = etichetta(this, "imagedado", QString(), 0, 0, 0, 0);
    const QPixmap marcatore = immagine_marcatore();
    imagedado->setPixmap(marcatore);
    imagedado->resize(marcatore.size());
    // The marker ignores the mouse, so the areas under it still get pointer moves and clicks.
    imagedado->setAttribute(Qt::WA_TransparentForMouseEvents);
    imagedado->hide();

    for (int i = 0; i < kAree; ++i) {
        const auto &a = area_puntata(i);
        auto *w = new AreaTavolo(i, this);
        geometria(w, a.left, a.top, kLarghezzaArea, kAltezzaArea);
        connect(w, &AreaTavolo::mosso, this, &TavoloDisegnato::mosso_area);
        connect(w, &AreaTavolo::clic, this, &TavoloDisegnato::clic_area);
        connect(w, &AreaTavolo::premuto_destro, this, &TavoloDisegnato::premuto_destro_area);
        Image2[std::size_t(i)] = w;
    }
}

void TavoloDisegnato::dado(int numero) {
    if (numero < 0 || numero >= kNumeri) return;
    // Round the number as the layout draws it: the zero's text lies below the
    // middle of its area, under the arch.
    const QPointF c = centro_numero(numero);
    // Example: a 20 by 20 marker on a centre at (100.4, 50.6) goes to (90, 41), then moves down by
    // the offset.
    imagedado->move(qRound(c.x() - imagedado->width() / 2.0),
                    qRound(c.y() - imagedado->height() / 2.0) + px(kScostamentoMarcatore));
    // The marker is lowered below its sibling areas, so a chip painted in an area covers it.
    imagedado->lower();
    imagedado->show();
}

void TavoloDisegnato::togli_evidenziate() {
    for (AreaTavolo *a : Image2)
        if (a->stato() == AreaTavolo::Stato::Evidenziata) a->vuota();
}

void TavoloDisegnato::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0C, 0x55, 0x2B));
    p.drawPixmap(0, 0, disegno_);
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 1));
    // The rectangle is shrunk by one on the right and bottom so the 1-pixel border falls inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TavoloDisegnato::mouseMoveEvent(QMouseEvent *) { emit mosso(); }

// The table picture is no handle for dragging the window.
void TavoloDisegnato::mousePressEvent(QMouseEvent *e) { e->accept(); }

}  // namespace dq
