/*
 * Implements the shared controls. Immagine turns left-button mouse events into its signals and
 * paints its picture unchanged when disabled. Forma is a boxed frame that mouse events pass
 * through, with a back style that either fills it with colour or clears its colours.
 */
#include "controlli.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "colori.h"

namespace dq {

Immagine::Immagine(QWidget *padre) : QLabel(padre) {
    // With tracking on, mosso fires on every pointer move, not only while a button is held.
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
}

void Immagine::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) emit premuto();
    QLabel::mousePressEvent(e);
}

void Immagine::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) {
        emit rilasciato();
        // A press dragged off the picture and released gives rilasciato but no clic.
        if (rect().contains(e->position().toPoint())) emit clic();
    }
    QLabel::mouseReleaseEvent(e);
}

void Immagine::mouseMoveEvent(QMouseEvent *e) {
    emit mosso();
    QLabel::mouseMoveEvent(e);
}

void Immagine::paintEvent(QPaintEvent *e) {
    const QPixmap pm = pixmap();
    // When disabled and holding a picture, the pixmap is drawn directly at its own size and
    // aligned as the label would align it, skipping QLabel's greyed rendering.
    if (isEnabled() || pm.isNull()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QSize dim = pm.deviceIndependentSize().toSize();
    p.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(), dim, contentsRect()), pm);
}

Forma::Forma(QWidget *padre) : QFrame(padre) {
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Forma::imposta_back_style(int stile) {
    back_style_ = stile;
    // Opaque: filled with the highlight colour, in a way no skin hides.
    if (stile == 1)
        piattaforma::imposta_colori(this, palette().color(QPalette::Highlight));
    else
        piattaforma::togli_colori(this);
}

}  // namespace dq
