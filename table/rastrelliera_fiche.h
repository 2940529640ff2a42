// The chip rack on the table picture: the four chips (5, 25, 100, 500), the
// ring around the chip chosen and, hidden, the chosen chip's picture. The
// window hears which chip was clicked and tells the game.
#pragma once

#include <QLabel>
#include <QObject>
#include <array>

#include "controlli.h"

namespace dq {

class RastrellieraFiche : public QObject {
    Q_OBJECT
public:
    // The controls lie on `tavolo`; the rack itself belongs to `finestra`.
    RastrellieraFiche(QWidget *tavolo, QObject *finestra);

    // Controls.
    std::array<Immagine *, 4> imgfiches{};  // 5, 25, 100, 500
    QLabel *imgself = nullptr;              // the ring around the selected chip
    QLabel *imgscelta = nullptr;            // hidden: the selected chip's picture

    // Rings the chip at `indice` (0..3) and takes its picture as the chosen one.
    void seleziona(int indice);

signals:
    void clic(int indice);
};

}  // namespace dq
