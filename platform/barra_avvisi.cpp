#include "barra_avvisi.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "cronometro.h"

namespace dq::piattaforma {

namespace {

// Its own colours, whatever skin the window around it wears: dark text on a
// pale amber, as desktops draw a note that needs reading, with a border that
// parts it from a light or a dark window alike.
constexpr char kAspetto[] =
    "dq--piattaforma--BarraAvvisi { background-color: #fff3c4; border: 1px solid #8a6d00; }"
    "dq--piattaforma--BarraAvvisi QLabel { background: transparent; color: #1f1a00; border: none; }"
    "dq--piattaforma--BarraAvvisi QPushButton { background-color: #fffdf3; color: #1f1a00;"
    " border: 1px solid #8a6d00; border-radius: 3px; padding: 3px 12px; }"
    "dq--piattaforma--BarraAvvisi QPushButton:hover { background-color: #ffffff; }"
    "dq--piattaforma--BarraAvvisi QPushButton:focus { border: 2px solid #1f1a00; }";

// A press on the button that comes this soon after the desktop moved the
// activation found the player in the window he was in before: the desktop
// activates the window clicked as the button goes down, before the press
// reaches the program.
constexpr qint64 kCambioClicMs = 300;

bool in_barra(const QWidget *w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<const BarraAvvisi *>(w)) return true;
    return false;
}

// The first control of `dentro` that takes the keyboard, outside any bar.
QWidget *primo_controllo(QWidget *dentro) {
    for (QWidget *w = dentro->nextInFocusChain(); w && w != dentro; w = w->nextInFocusChain())
        if (dentro->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !in_barra(w))
            return w;
    return nullptr;
}

// The control the window `w` gives the keyboard to when it comes back to
// it: the one it had last, in the document area the active child's.
QWidget *controllo_della_finestra(QWidget *w) {
    QWidget *dentro = w;
    if (auto *area = w->findChild<QMdiArea *>())
        if (QMdiSubWindow *s = area->activeSubWindow(); s && s->widget()) dentro = s->widget();
    QWidget *f = dentro->focusWidget();
    if (f && f->isVisible() && f->isEnabled() && !in_barra(f) && (f == dentro || dentro->isAncestorOf(f))) return f;
    return primo_controllo(dentro);
}

bool conta_come_finestra(const QWidget *t) {
    switch (t->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        return t->isWindow() && t->isVisible() && !t->isMinimized();
    }
}

}  // namespace

// --- CodaAvvisi ---------------------------------------------------------------

CodaAvvisi &CodaAvvisi::istanza() {
    static QPointer<CodaAvvisi> coda;
    if (!coda) coda = new CodaAvvisi(qApp);
    return *coda;
}

CodaAvvisi::CodaAvvisi(QObject *genitore) : QObject(genitore) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &CodaAvvisi::finestra_attiva);
    finestra_attiva(QGuiApplication::focusWindow());
}

void CodaAvvisi::accoda(const QString &testo) {
    coda_ << testo;
    if (coda_.size() == 1) mostrato_ = cronometro().ms();
    aggiorna();
}

void CodaAvvisi::chiudi_primo() {
    if (coda_.isEmpty()) return;
    const QString letto = coda_.takeFirst();
    mostrato_ = cronometro().ms();
    aggiorna();
    emit chiuso(letto);
}

void CodaAvvisi::iscrivi(BarraAvvisi *b) {
    barre_.removeAll(nullptr);
    barre_ << b;
    if (!coda_.isEmpty()) aggiorna_presto();
}

void CodaAvvisi::finestra_attiva(QWindow *w) {
    precedente_ = attuale_;
    attuale_ = w;
    cambio_ = cronometro().ms();
    QWidget *finestra = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (w && t->windowHandle() == w) finestra = t;
    if (finestra) {
        attivate_.removeAll(nullptr);
        attivate_.removeAll(finestra);
        attivate_.prepend(finestra);
        for (const auto &b : barre_)
            if (b && b->window() == finestra) ultima_ = finestra;
    }
    if (!coda_.isEmpty()) aggiorna_presto();
}

bool CodaAvvisi::davanti(const QWidget *a, const QWidget *b) const {
    const auto possiede = [](const QWidget *chi, const QWidget *cosa) {
        for (const QWidget *w = cosa->parentWidget(); w; w = w->parentWidget())
            if (w->window() == chi) return true;
        return false;
    };
    if (possiede(b, a)) return true;
    if (possiede(a, b)) return false;
    qsizetype ia = -1, ib = -1;
    for (qsizetype i = 0; i < attivate_.size(); ++i) {
        if (attivate_[i] == a) ia = i;
        if (attivate_[i] == b) ib = i;
    }
    return ia < 0 || ib < 0 || ia < ib;
}

bool CodaAvvisi::eventFilter(QObject *o, QEvent *e) {
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) aggiorna_presto();
        break;
    default:
        break;
    }
    return false;
}

void CodaAvvisi::aggiorna_presto() {
    if (in_attesa_aggiornamento_) return;
    in_attesa_aggiornamento_ = true;
    QTimer::singleShot(0, this, [this] {
        in_attesa_aggiornamento_ = false;
        aggiorna();
    });
}

void CodaAvvisi::aggiorna() {
    barre_.removeAll(nullptr);
    if (coda_.isEmpty()) {
        qApp->removeEventFilter(this);
        for (const auto &b : barre_) b->racconta(false);
        return;
    }
    // Where a window moves, grows or goes, which bars are in sight changes.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    // The frame's bar tells every message; a bar at the foot of a window
    // tells it while the player is in that window, or where the frame's is
    // out of sight.
    bool cornice_in_vista = false;
    for (const auto &b : barre_)
        if (!b->al_piede()) {
            b->racconta(true);
            cornice_in_vista = cornice_in_vista || b->in_vista();
        }
    for (const auto &b : barre_)
        if (b && b->al_piede()) b->racconta(b->window()->isVisible() && (b->window() == ultima_ || !cornice_in_vista));
}

// --- BarraAvvisi --------------------------------------------------------------

BarraAvvisi::BarraAvvisi(QWidget *genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("barra_avvisi"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kAspetto));
    // Nothing of it takes the focus by a click or by Tab: only F6 brings the
    // keyboard here.
    setFocusPolicy(Qt::NoFocus);
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(10, 6, 10, 6);
    riga->setSpacing(12);
    etichetta_ = new QLabel(this);
    etichetta_->setObjectName(QStringLiteral("testo_avviso"));
    etichetta_->setWordWrap(true);
    etichetta_->setTextFormat(Qt::PlainText);
    etichetta_->setFocusPolicy(Qt::NoFocus);
    etichetta_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    etichetta_->setMinimumWidth(120);
    riga->addWidget(etichetta_, 1);
    altri_ = new QLabel(this);
    altri_->setObjectName(QStringLiteral("altri_avvisi"));
    altri_->setFocusPolicy(Qt::NoFocus);
    riga->addWidget(altri_, 0, Qt::AlignVCenter);
    chiudi_ = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi_->setObjectName(QStringLiteral("chiudi_avviso"));
    chiudi_->setFocusPolicy(Qt::NoFocus);
    chiudi_->setToolTip(QStringLiteral("Chiude il messaggio (dalla tastiera: F6, poi Invio)"));
    chiudi_->installEventFilter(this);
    riga->addWidget(chiudi_, 0, Qt::AlignVCenter);
    connect(chiudi_, &QPushButton::clicked, this, &BarraAvvisi::premuto);

    // F6 from the window it stands in, while it tells a message: a shortcut
    // of a hidden bar takes no key.
    f6_ = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6_->setContext(Qt::WindowShortcut);
    f6_->setAutoRepeat(false);
    connect(f6_, &QShortcut::activated, this, &BarraAvvisi::alla_tastiera);
    hide();
    CodaAvvisi::istanza().iscrivi(this);
}

BarraAvvisi::BarraAvvisi(QWidget *finestra, AlPiede) : BarraAvvisi(finestra) { al_piede_ = true; }

BarraAvvisi *BarraAvvisi::al_piede(QWidget *finestra) {
    for (auto *b : finestra->findChildren<BarraAvvisi *>(Qt::FindDirectChildrenOnly))
        if (b->al_piede_) return b;
    return new BarraAvvisi(finestra, AlPiede{});
}

BarraAvvisi::~BarraAvvisi() = default;

QString BarraAvvisi::testo() const { return isVisible() ? CodaAvvisi::istanza().testo() : QString(); }

int BarraAvvisi::in_attesa() const { return isVisible() ? CodaAvvisi::istanza().in_attesa() : 0; }

void BarraAvvisi::racconta(bool mostra) {
    if (!mostra) {
        if (!isHidden()) {
            hide();
            if (al_piede_) cresci(false);
        }
        return;
    }
    const auto &coda = CodaAvvisi::istanza();
    // A long path breaks at its separators rather than widening the window.
    QString testo = coda.testo();
    testo.replace(QLatin1Char('/'), QStringLiteral("/\u200b"));
    const QString altri = coda.in_attesa() > 0 ? QStringLiteral("(altri %1)").arg(coda.in_attesa()) : QString();
    const bool nuovo = isHidden() || etichetta_->text() != testo;
    if (!nuovo && altri_->text() == altri) return;
    etichetta_->setText(testo);
    altri_->setText(altri);
    altri_->setVisible(!altri.isEmpty());
    if (nuovo) apparsa_ = cronometro().ms();
    if (al_piede_) {
        cresci(true);
    } else if (isHidden()) {
        show();
        // Laid out now, so that where it stands is known at once.
        if (QWidget *p = parentWidget(); p && p->layout()) p->layout()->activate();
    }
}

void BarraAvvisi::cresci(bool mostra) {
    QWidget *f = parentWidget();
    if (!f) return;
    const auto dimensiona = [f](QSize s) {
        if (f->minimumSize() == f->maximumSize())
            f->setFixedSize(s);
        else
            f->resize(s);
    };
    if (!mostra) {
        if (!cresciuta_) return;
        cresciuta_ = false;
        dimensiona(base_);
        if (spostata_ && f->pos() == spostata_a_) f->move(spostata_da_);
        spostata_ = false;
        return;
    }
    if (!cresciuta_) base_ = f->size();
    const int larghezza = base_.width();
    const int altezza = heightForWidth(larghezza) > 0 ? heightForWidth(larghezza) : sizeHint().height();
    setGeometry(0, base_.height(), larghezza, altezza);
    dimensiona(QSize(larghezza, base_.height() + altezza));
    raise();
    show();
    if (cresciuta_) return;
    cresciuta_ = true;
    // Its foot kept on the screen: the window goes up as far as needed, and
    // back down once the bar has gone, unless it was moved meanwhile.
    if (QScreen *s = f->screen(); s && f->isVisible()) {
        const QRect libero = s->availableGeometry();
        const QRect g = f->frameGeometry();
        const int su = qMin(g.bottom() - libero.bottom(), g.top() - libero.top());
        if (su > 0) {
            spostata_da_ = f->pos();
            f->move(f->pos() - QPoint(0, su));
            spostata_a_ = f->pos();
            spostata_ = true;
        }
    }
}

QRect BarraAvvisi::ingombro_finestra() const {
    QRect g = window()->frameGeometry();
    if (al_piede_ && cresciuta_) g.setBottom(g.bottom() - height());
    return g;
}

bool BarraAvvisi::in_vista() const {
    if (!isVisible()) return false;
    const QWidget *f = window();
    if (!f->isVisible() || f->isMinimized()) return false;
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    const QRect pulsante(chiudi_->mapToGlobal(QPoint(0, 0)), chiudi_->size());
    if (const QScreen *s = f->screen(); !s || !s->availableGeometry().contains(pulsante)) return false;
    const auto &coda = CodaAvvisi::istanza();
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (t == f || !conta_come_finestra(t) || !coda.davanti(t, f)) continue;
        QRect ingombro = t->frameGeometry();
        for (const auto &b : coda.barre())
            if (b && b->window() == t && b->al_piede()) ingombro = b->ingombro_finestra();
        if (ingombro.intersects(r)) return false;
    }
    return true;
}

void BarraAvvisi::premuto() {
    auto &coda = CodaAvvisi::istanza();
    if (coda.vuota()) return;
    // Closed from the keyboard: it goes back to where it was before F6.
    // Closed with a click that brought the bar's window to the front: the
    // window the player was in is given back to him.
    const bool da_tastiera = chiudi_->hasFocus();
    QWindow *propria = window()->windowHandle();
    const QPointer<QWindow> da_ridare =
        !da_tastiera && propria && QGuiApplication::focusWindow() == propria ? prima_del_clic_ : nullptr;
    prima_del_clic_ = nullptr;
    if (da_tastiera) restituisci_tastiera();
    coda.chiudi_primo();
    if (da_ridare) da_ridare->requestActivate();
}

void BarraAvvisi::alla_tastiera() {
    const auto &coda = CodaAvvisi::istanza();
    if (coda.vuota()) return;
    // This bar, when the player sees it; else the one in sight that stands
    // in front. With none in sight, F6 does nothing.
    BarraAvvisi *verso = in_vista() ? this : nullptr;
    if (!verso)
        for (const auto &b : coda.barre())
            if (b && b != this && b->in_vista() && (!verso || coda.davanti(b->window(), verso->window()))) verso = b;
    if (verso && !verso->chiudi_->hasFocus()) verso->prendi_tastiera(QApplication::focusWidget());
}

void BarraAvvisi::prendi_tastiera(QWidget *da) {
    ritorno_ = da;
    if (window() != QApplication::activeWindow()) window()->activateWindow();
    chiudi_->setFocus(Qt::ShortcutFocusReason);
}

void BarraAvvisi::restituisci_tastiera() {
    QWidget *verso = ritorno_.data();
    ritorno_ = nullptr;
    // Where it was has gone: the control its window would give it.
    if (!verso || !verso->isVisible() || !verso->isEnabled()) verso = controllo_della_finestra(window());
    if (!verso) {
        chiudi_->clearFocus();
        return;
    }
    if (verso->window() != window()) verso->window()->activateWindow();
    verso->setFocus(Qt::OtherFocusReason);
}

bool BarraAvvisi::eventFilter(QObject *o, QEvent *e) {
    if (o != chiudi_) return QFrame::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click that comes as the message or the bar appears was meant for
        // what lay there: it does nothing.
        const auto &coda = CodaAvvisi::istanza();
        const qint64 ora = cronometro().ms();
        if (ora - qMax(coda.mostrato(), apparsa_) < kRiguardoMs) return true;
        // The window the player is in as he clicks: the desktop may bring
        // the bar's window to the front with the click, before it reaches the
        // program or just after.
        QWindow *propria = window()->windowHandle();
        QWindow *attiva = QGuiApplication::focusWindow();
        if (attiva != propria)
            prima_del_clic_ = attiva;
        else if (ora - coda.cambio_ < kCambioClicMs && coda.precedente_ != propria)
            prima_del_clic_ = coda.precedente_;
        else
            prima_del_clic_ = nullptr;
        return false;
    }
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            restituisci_tastiera();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat()) {
            chiudi_->click();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // The keyboard left by other ways (a click elsewhere): nothing to give back.
        if (static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason) ritorno_ = nullptr;
        return false;
    default:
        return false;
    }
}

}  // namespace dq::piattaforma
