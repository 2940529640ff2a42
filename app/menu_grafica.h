// The "Grafica" menu, which the frame and the operating menu both carry, and the
// one skin choice behind either of them.
#pragma once

#include <QAction>
#include <QMenu>
#include <array>
#include <functional>

#include "impostazioni.h"

namespace dq {

// "Grafica" with the checkable items "Grafica 1" to "Grafica 9" in `voci[1..9]`
// (object names `nome` and `prefisso_voci` followed by the number); choosing
// one calls `scelta` with its number.
QMenu *crea_menu_grafica(QWidget *padre, const QString &nome, const QString &prefisso_voci,
                         std::array<QAction *, 10> &voci, const std::function<void(int)> &scelta);

// The skin choice of item `voce` (1..9; anything else does nothing): freezes the
// frame's drawing, loads the pair into the frame's Skin1 and Skin2, gives the new
// look to the frame and the operating menu, stores the choice in "skn.dat",
// ticks only `voce` among `voci`, lets events run and releases the drawing.
// Failures go into `raccolta` when given (the frame's load step reports them at
// its end); otherwise each is told to the user at once, over `padre`.
void scegli_grafica(int voce, std::array<QAction *, 10> &voci, QWidget *padre,
                    ErroreCarico *raccolta = nullptr);

}  // namespace dq
