// Our own pictures of the table: the wheel, one frame per wheel position, and
// the spin button in its three states. Painted in code (QtGui), so that no
// picture file of the wheel is needed: frame k shows wheel position k at the
// top, under the ball.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <array>

namespace dq {

inline constexpr int kLatoRuota = 240;               // px, the wheel's picture
inline constexpr QSize kDimensionePulsante{120, 48};  // px, the spin button

// Colour of a pocket: green for 0, red, black.
QColor colore_casella(int numero);

// Frame `fotogramma` (0..36) of the wheel on `sfondo`: the pocket of wheel
// position `fotogramma` at the top with the ball in it; the pockets follow
// clockwise in wheel order.
QImage fotogramma_ruota(int fotogramma, int lato = kLatoRuota,
                        const QColor &sfondo = QColor(0x22, 0x48, 0x44));

// The 37 frames of one wheel, each painted the first time it is asked for, so
// that a tick of the turning wheel only shows a picture.
class FotogrammiRuota {
public:
    explicit FotogrammiRuota(int lato = kLatoRuota, const QColor &sfondo = QColor(0x22, 0x48, 0x44))
        : lato_(lato), sfondo_(sfondo) {}
    const QImage &operator[](int fotogramma);

private:
    int lato_;
    QColor sfondo_;
    std::array<QImage, 37> fotogrammi_;
};

// A point of plain pocket colour (between the ball's track and the number) of
// the pocket `passi` pockets clockwise from the top, in a frame of side `lato`.
QPointF centro_casella(int passi, int lato = kLatoRuota);
// Where the ball lies in every frame (the pocket at the top).
QPointF centro_pallina(int lato = kLatoRuota);

// The spin button's picture: 1 at rest, 2 pressed, 3 turning.
QImage pulsante_spin(int stato, QSize dimensione = kDimensionePulsante);

}  // namespace dq
