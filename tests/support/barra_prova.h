// How a scroll bar looks to a player: the grey of its handle and of its
// groove, read from its drawn pixels.
#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cstdlib>

namespace dq::prova {

struct ToniBarra {
    int maniglia = -1;  // grey (0-255) in the middle of the handle
    int solco = -1;     // grey in the middle of the groove beside the handle
    int distacco() const { return std::abs(maniglia - solco); }
};

// The bar must show a handle shorter than its groove (more rows than fit).
inline ToniBarra toni_barra(QScrollBar *barra) {
    const QImage img = barra->grab().toImage();
    QStyleOptionSlider o;
    o.initFrom(barra);
    o.orientation = barra->orientation();
    o.minimum = barra->minimum();
    o.maximum = barra->maximum();
    o.pageStep = barra->pageStep();
    o.singleStep = barra->singleStep();
    o.sliderPosition = o.sliderValue = barra->value();
    o.subControls = QStyle::SC_All;
    if (barra->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    auto *stile = barra->style();
    const QRect maniglia = stile->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, barra);
    QRect solco = stile->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddPage, barra);
    if (solco.height() < 3 || solco.width() < 3)
        solco = stile->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSubPage, barra);
    ToniBarra t;
    if (maniglia.isEmpty() || solco.isEmpty()) return t;
    t.maniglia = qGray(img.pixel(maniglia.center()));
    t.solco = qGray(img.pixel(solco.center()));
    return t;
}

}  // namespace dq::prova
