#include "tab_strip.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

namespace dq::piattaforma {

TabStrip::TabStrip(QWidget *padre) : QWidget(padre), barra_(new QTabBar(this)) {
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
