#include "finestre.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <utility>

#include "barra_avvisi.h"
#include "disegno.h"

namespace dq {

using piattaforma::px;
using piattaforma::twip;

namespace {
// A child window has no title bar, so no close box: it closes only when the
// program closes it (its own buttons, the frame's menus and toolbar, the frame
// going). A close from the document area's own ways (a system menu, its keys)
// is refused, so that none leaves the frame without a window to go on from.
class SoloDalProgramma final : public QObject {
public:
    SoloDalProgramma(QMdiSubWindow *sotto, Finestra *w) : QObject(sotto), w_(w) { sotto->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() != QEvent::Close || !w_ || w_->chiusura_da_programma()) return false;
        e->ignore();
        return true;
    }

private:
    QPointer<Finestra> w_;
};
}  // namespace

Finestra::Finestra(const QString &nome, Tipo tipo) : nome_(nome), tipo_(tipo) {
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose);
}

Finestra::~Finestra() { Finestre::istanza().rimuovi(this); }

QWidget *Finestra::contenitore() {
    if (sotto_) return sotto_;
    return this;
}

void Finestra::mostra() {
    if (tipo_ == Tipo::Posseduta) Finestre::istanza().assicura_proprietario(this);
    contenitore()->show();
    if (sotto_) {
        sotto_->widget()->show();
        if (auto *area = sotto_->mdiArea()) area->setActiveSubWindow(sotto_);
        // The area stays silent when it already counted this child as active.
        Finestre::istanza().attiva(this);
        Finestre::istanza().aggiorna_barra_menu();
    }
}

void Finestra::nascondi() {
    // Shown again later, it is activated anew.
    if (sotto_) Finestre::istanza().dimentica_attiva(sotto_);
    contenitore()->hide();
    if (sotto_) Finestre::istanza().aggiorna_barra_menu();
}

bool Finestra::visibile() { return !contenitore()->isHidden(); }

void Finestra::sposta_twip(int left, int top) {
    pos_twip_ = {left, top};
    contenitore()->move(px(left), px(top));
}

void Finestra::ridimensiona_twip(int width, int height) {
    dim_twip_ = {width, height};
    contenitore()->resize(px(width), px(height));
}

namespace {
int in_twip(int pixel, int ultimo_twip) { return px(ultimo_twip) == pixel ? ultimo_twip : twip(pixel); }
}  // namespace

int Finestra::left_twip() { return in_twip(contenitore()->x(), pos_twip_.x()); }
int Finestra::top_twip() { return in_twip(contenitore()->y(), pos_twip_.y()); }
int Finestra::width_twip() { return in_twip(contenitore()->width(), dim_twip_.width()); }
int Finestra::height_twip() { return in_twip(contenitore()->height(), dim_twip_.height()); }

void Finestra::chiudi() {
    const bool prima = std::exchange(chiusura_da_programma_, true);
    contenitore()->close();  // a closed window is deleted later, not here
    chiusura_da_programma_ = prima;
}

void Finestra::closeEvent(QCloseEvent *e) {
    if (!chiusa_) {
        chiusa_ = true;
        Finestre::istanza().rimuovi(this);
        form_unload();
        if (sotto_) Finestre::istanza().aggiorna_barra_menu();
    }
    QWidget::closeEvent(e);
}

bool Finestra::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate && !sotto_) form_activate();
    // A child window shown or hidden by any way (not only mostra and nascondi)
    // changes the frame's menus. A hide that comes from the whole frame going
    // away or being minimised is not the child's own and changes nothing.
    if (sotto_ && e->type() == QEvent::Show) Finestre::istanza().aggiorna_barra_menu();
    if (sotto_ && e->type() == QEvent::Hide && sotto_->isHidden()) {
        Finestre::istanza().dimentica_attiva(sotto_);
        Finestre::istanza().aggiorna_barra_menu();
    }
    return QWidget::event(e);
}

Finestre &Finestre::istanza() {
    static Finestre f;
    return f;
}

void Finestre::imposta_cornice(QMainWindow *cornice, QMdiArea *area, const QList<QMenu *> &menu_propri) {
    cornice_ = cornice;
    area_ = area;
    menu_cornice_.clear();
    for (QMenu *m : menu_propri) menu_cornice_ << m;
    aggiorna_barra_menu();
}

void Finestre::registra(Finestra *w) {
    voci_.push_back({w->nome(), w});
    if (w->tipo() == Finestra::Tipo::Figlia && area_) {
        // No border, no title bar: nothing to minimise, maximise or close it by.
        auto *sotto = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
        sotto->setAttribute(Qt::WA_DeleteOnClose);
        sotto->setObjectName(w->nome() + "_sub");
        sotto->setWidget(w);
        sotto->setWindowTitle(w->windowTitle());
        area_->addSubWindow(sotto);
        w->sotto_ = sotto;
        new SoloDalProgramma(sotto, w);
        QObject::connect(w, &QWidget::windowTitleChanged, sotto, &QWidget::setWindowTitle);
        QObject::connect(area_, &QMdiArea::subWindowActivated, w, [this, w, sotto](QMdiSubWindow *s) {
            if (s == sotto) attiva(w);
        });
    } else {
        assicura_proprietario(w);
        // A window that stands on its own tells the messages that come by
        // themselves at its foot, as the frame does under its area.
        if (w->tipo() == Finestra::Tipo::Posseduta) piattaforma::BarraAvvisi::al_piede(w);
    }
    w->form_load();
    // A load step that sets its own window hints keeps the owner all the same.
    assicura_proprietario(w);
}

void Finestre::assicura_proprietario(Finestra *w) {
    if (w->tipo() != Finestra::Tipo::Posseduta || !cornice_) return;
    // Owned: the desktop keeps it above the frame (a plain top-level window
    // went behind the frame at the first click on the frame's menu bar). Only
    // a dialog-type window is made transient for its parent on X11, so the type
    // is the dialog's whatever hints (no border, title bar buttons) it carries.
    if (w->parentWidget() == cornice_ && w->windowType() == Qt::Dialog) return;
    const QPoint posizione = w->pos();
    const bool visibile = w->isVisible();
    w->setParent(cornice_, (w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    w->move(posizione);
    if (visibile) w->show();
}

void Finestre::attiva(Finestra *w) {
    if (!w->sotto_ || attiva_ == w->sotto_) return;
    attiva_ = w->sotto_;
    aggiorna_barra_menu();
    w->form_activate();
}

Finestra *Finestre::finestra_dei_menu() const {
    if (!attiva_ || attiva_->isHidden()) return nullptr;
    auto *f = qobject_cast<Finestra *>(attiva_->widget());
    return f && !f->chiusa_ ? f : nullptr;
}

void Finestre::aggiorna_barra_menu() {
    if (!cornice_) return;
    QList<QMenu *> menu;
    if (Finestra *f = finestra_dei_menu()) menu = f->menu_barra();
    if (menu.isEmpty())
        for (const auto &m : menu_cornice_)
            if (m) menu << m;
    QList<QAction *> voci;
    for (QMenu *m : menu)
        if (m) voci << m->menuAction();
    QMenuBar *barra = cornice_->menuBar();
    // Rebuilt only on a change: a menu open in the bar stays where it is.
    if (barra->actions() == voci) return;
    barra->clear();
    barra->addActions(voci);
}

void Finestre::ricarica_skin() {
    for (const QString &n : aperte())
        if (Finestra *f = trova(n)) f->carica_skin();
}

void Finestre::registra_esterna(QWidget *w, const QString &nome) {
    voci_.push_back({nome, w});
}

void Finestre::rimuovi(QWidget *w) {
    std::erase_if(voci_, [w](const Voce &v) { return v.w == w || v.w.isNull(); });
}

Finestra *Finestre::trova(const QString &nome) const {
    for (const auto &v : voci_)
        if (v.w && v.nome == nome) return qobject_cast<Finestra *>(v.w.data());
    return nullptr;
}

bool Finestre::caricata(const QString &nome) const {
    for (const auto &v : voci_)
        if (v.w && v.nome == nome) return true;
    return false;
}

QStringList Finestre::aperte() const {
    QStringList l;
    for (const auto &v : voci_)
        if (v.w) l << v.nome;
    return l;
}

void Finestre::chiudi(const QString &nome) {
    if (auto *f = trova(nome)) f->chiudi();
}

void Finestre::chiudi_tutte_tranne(const QStringList &da_tenere) {
    for (const QString &n : aperte())
        if (!da_tenere.contains(n)) chiudi(n);
}

bool form_caricata(const QString &nome) { return Finestre::istanza().caricata(nome); }

}  // namespace dq
