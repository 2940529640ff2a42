#include "tab_strip.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

#include "segno_fuoco.h"

namespace dq::piattaforma {

namespace {

// The tabs, the chosen one ringed while the strip has the focus: the style's
// own mark is drawn in a shade of the tab's fill, which no skin can be sure
// to see.
class BarraSchede : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent *e) override {
        QTabBar::paintEvent(e);
        const int i = currentIndex();
        if (!hasFocus() || i < 0) return;
        QStyleOptionTab o;
        initStyleOption(&o, i);
        // Round the caption, in the room between it and the tab's edge, a
        // pixel clear of the caption where the room allows.
        const QRect testo = style()->subElementRect(QStyle::SE_TabBarTabText, &o, this);
        QPainter p(this);
        disegna_segno_fuoco(p, testo.adjusted(-4, -3, 4, 3) & tabRect(i).adjusted(1, 1, -1, 0));
    }
};

}  // namespace

TabStrip::TabStrip(QWidget *padre) : QWidget(padre), barra_(new BarraSchede(this)) {
    barra_->setObjectName(QStringLiteral("barra"));
    barra_->setDrawBase(false);
    barra_->setExpanding(false);
    barra_->setElideMode(Qt::ElideNone);
    connect(barra_, &QTabBar::currentChanged, this, [this] {
        if (!da_codice_) emit clic();
    });
}

void TabStrip::aggiungi_scheda(const QString &chiave, const QString &testo) {
    chiavi_ << chiave;
    da_codice_ = true;  // the first tab added becomes the selected one silently
    barra_->addTab(testo);
    da_codice_ = false;
    barra_->resize(width(), barra_->sizeHint().height());
}

QString TabStrip::chiave_selezionata() const {
    const int i = barra_->currentIndex();
    return i >= 0 && i < chiavi_.size() ? chiavi_[i] : QString();
}

QString TabStrip::testo_selezionato() const { return barra_->tabText(barra_->currentIndex()); }

void TabStrip::seleziona(int indice) {
    if (indice < 1 || indice > barra_->count()) return;
    da_codice_ = true;
    barra_->setCurrentIndex(indice - 1);
    da_codice_ = false;
    emit clic();
}

void TabStrip::resizeEvent(QResizeEvent *e) {
    barra_->resize(width(), barra_->sizeHint().height());
    QWidget::resizeEvent(e);
}

// The page area: a frame under the tabs.
void TabStrip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    opt.rect = rect().adjusted(0, barra_->height() - 1, 0, 0);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

}  // namespace dq::piattaforma
