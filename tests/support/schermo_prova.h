// What the screen shows of a control: its window's pixels as the windowing
// system holds them, not the control's own drawing on demand.
#pragma once

#include <QImage>
#include <QScreen>
#include <QWidget>

namespace dq::prova {

// Whether the screen shows `w` as it draws itself: a few points of its own
// drawing (centre, the middle of each edge) are the same on the screen.
inline bool sullo_schermo(QWidget *w) {
    if (!w->isVisible() || w->width() < 4 || w->height() < 4) return false;
    QWidget *finestra = w->window();
    const QImage schermo = finestra->screen()->grabWindow(finestra->winId()).toImage();
    const QImage proprio = w->grab().toImage();
    const QPoint origine = w->mapTo(finestra, QPoint(0, 0));
    const int x = w->width(), y = w->height();
    for (const QPoint p : {QPoint(x / 2, y / 2), QPoint(2, y / 2), QPoint(x - 3, y / 2), QPoint(x / 2, 2),
                           QPoint(x / 2, y - 3)}) {
        if (!schermo.rect().contains(origine + p)) return false;
        if (schermo.pixelColor(origine + p) != proprio.pixelColor(p)) return false;
    }
    return true;
}

}  // namespace dq::prova
