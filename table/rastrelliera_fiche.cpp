/*
 * Builds the chip rack on the table widget from three kinds of control: one ring picture, four
 * clickable chip pictures in a column at one left edge, and a hidden label that keeps the chosen
 * chip's picture. Each chip's click is passed on as the rack's clic signal with its index 0..3,
 * and seleziona, given that index, moves the ring and copies the chip's picture.
 */
#include "rastrelliera_fiche.h"

#include <QPainter>

#include "costruzione.h"
#include "disegno.h"
#include "immagini_tavolo.h"
#include "scheda_puntata.h"

namespace dq {

using namespace piattaforma;

namespace {

constexpr int kFicheLeft = 4200, kFicheW = 555, kFicheH = 540;
// Index i here, in kValoriFiche, in imgfiches and in clic is the same chip, so the 5 chip has the
// largest top value and 500 the smallest.
constexpr int kFicheTop[4] = {6585, 5925, 5265, 4605};  // 5, 25, 100, 500
constexpr int kAnelloW = 765, kAnelloH = 750;

// The yellow ellipse is inset by 2 on every side of the transparent pixmap, so the 3-wide
// antialiased stroke is not cut off at the edges.
QPixmap anello() {
    QPixmap pm(px(kAnelloW), px(kAnelloH));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xEB, 0x00), 3));
    p.drawEllipse(QRectF(2, 2, pm.width() - 4, pm.height() - 4));
    return pm;
}

}  // namespace

RastrellieraFiche::RastrellieraFiche(QWidget *tavolo, QObject *finestra) : QObject(finestra) {
    imgself = etichetta(tavolo, "imgself", QString(), 4080, 6480, kAnelloW, kAnelloH);
    imgself->setPixmap(anello());
    imgself->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < 4; ++i) {
        auto *c = new Immagine(tavolo);
        c->setObjectName(nome_indice("imgfiches", i));
        geometria(c, kFicheLeft, kFicheTop[i], kFicheW, kFicheH);
        c->setPixmap(immagine_fiche(kValoriFiche[std::size_t(i)], c->size()));
        c->setCursor(Qt::PointingHandCursor);
        c->setToolTip(QStringLiteral("Fiche da %1").arg(kValoriFiche[std::size_t(i)]));
        // The index is captured by value, so each chip emits its own index and not the value of i
        // after the loop ends.
        connect(c, &Immagine::clic, this, [this, i] { emit clic(i); });
        imgfiches[std::size_t(i)] = c;
    }
    // It starts at the 5 chip's place and stays hidden; seleziona only changes its pixmap.
    imgscelta = etichetta(tavolo, "imgscelta", QString(), kFicheLeft, kFicheTop[0], kFicheW, kFicheH);
    imgscelta->hide();
}

void RastrellieraFiche::seleziona(int indice) {
    Immagine *c = imgfiches[std::size_t(indice)];
    // Centres the ring on the chip; the extra -15 shifts it left. For chip 0, when twip gives back
    // its top 6585 and left 4200: 6585 + 270 - 375 = 6480 and 4200 + 277 - 382 - 15 = 4080, which
    // are the ring's starting coordinates in the constructor.
    const int top = twip(c->y()) + kFicheH / 2 - kAnelloH / 2;
    const int left = twip(c->x()) + kFicheW / 2 - kAnelloW / 2 - 15;
    sposta(imgself, left, top);
    imgscelta->setPixmap(c->pixmap());
}

}  // namespace dq
