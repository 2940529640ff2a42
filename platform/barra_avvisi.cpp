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

// The part of window `f` (in its own coordinates) that lies on its screen's
// free area; the whole window when none of it does or its screen is unknown.
QRect parte_sullo_schermo(const QWidget *f) {
    const QRect tutta = f->rect();
    const QScreen *s = f->screen();
    if (!s) return tutta;
    const QRect libero = s->availableGeometry();
    const QRect visibile = tutta.intersected(QRect(f->mapFromGlobal(libero.topLeft()), libero.size()));
    return visibile.isEmpty() ? tutta : visibile;
}

// The bars of window `f` (not those of the windows it owns).
QList<BarraAvvisi *> barre_di(const QWidget *f) {
    QList<BarraAvvisi *> barre;
    for (BarraAvvisi *b : f->findChildren<BarraAvvisi *>())
        if (b->window() == f) barre << b;
    return barre;
}

// The bars of every window of the program.
QList<BarraAvvisi *> tutte_le_barre() {
    QList<BarraAvvisi *> barre;
    for (QWidget *t : QApplication::topLevelWidgets()) barre += barre_di(t);
    return barre;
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
    emit cambiata();
}

void CodaAvvisi::chiudi_primo() {
    if (coda_.isEmpty()) return;
    coda_.removeFirst();
    mostrato_ = cronometro().ms();
    emit cambiata();
}

void CodaAvvisi::finestra_attiva(QWindow *w) {
    if (!w) return;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->windowHandle() == w) {
            attivate_.removeAll(nullptr);
            attivate_.removeAll(t);
            attivate_.prepend(t);
        }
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

// --- BarraAvvisi --------------------------------------------------------------

BarraAvvisi::BarraAvvisi(QWidget *genitore) : BarraAvvisi(genitore, false) {}

BarraAvvisi::BarraAvvisi(QWidget *genitore, bool al_piede) : QFrame(genitore), al_piede_(al_piede) {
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

    // F6 from the window it stands in, while it tells a message (a hidden
    // bar's shortcut takes no key). Where two bars of one window tell it (the
    // frame's laid one and the one at its foot) the key is theirs together:
    // either goes to the bar in sight.
    f6_ = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6_->setContext(Qt::WindowShortcut);
    f6_->setAutoRepeat(false);
    connect(f6_, &QShortcut::activated, this, &BarraAvvisi::alla_tastiera);
    connect(f6_, &QShortcut::activatedAmbiguously, this, &BarraAvvisi::alla_tastiera);
    hide();
    connect(&CodaAvvisi::istanza(), &CodaAvvisi::cambiata, this, &BarraAvvisi::aggiorna);
    // Where its window moves, changes its size or is minimised, a bar at its
    // foot follows the part of it that is on the screen.
    if (al_piede_) genitore->installEventFilter(this);
    aggiorna();
}

BarraAvvisi *BarraAvvisi::al_piede(QWidget *finestra) {
    for (auto *b : finestra->findChildren<BarraAvvisi *>(Qt::FindDirectChildrenOnly))
        if (b->al_piede_) return b;
    return new BarraAvvisi(finestra, true);
}

BarraAvvisi::~BarraAvvisi() = default;

QString BarraAvvisi::testo() const { return isVisible() ? CodaAvvisi::istanza().testo() : QString(); }

int BarraAvvisi::in_attesa() const { return isVisible() ? CodaAvvisi::istanza().in_attesa() : 0; }

bool BarraAvvisi::da_mostrare() const {
    if (CodaAvvisi::istanza().vuota()) return false;
    if (!al_piede_) return true;
    // A window whose own layout holds a bar needs this one only where it
    // reaches beyond the screen, and the laid bar with it.
    QWidget *f = parentWidget();
    bool bar_propria = false;
    for (const BarraAvvisi *b : barre_di(f))
        if (!b->al_piede_) bar_propria = true;
    return !bar_propria || parte_sullo_schermo(f) != f->rect();
}

void BarraAvvisi::aggiorna() {
    if (!da_mostrare()) {
        if (!isHidden()) hide();
        return;
    }
    const auto &coda = CodaAvvisi::istanza();
    // A long path breaks at its separators rather than widening the window.
    QString testo = coda.testo();
    testo.replace(QLatin1Char('/'), QStringLiteral("/\u200b"));
    const QString altri = coda.in_attesa() > 0 ? QStringLiteral("(altri %1)").arg(coda.in_attesa()) : QString();
    const bool nuovo = isHidden() || etichetta_->text() != testo;
    if (nuovo) apparsa_ = cronometro().ms();
    etichetta_->setText(testo);
    altri_->setText(altri);
    altri_->setVisible(!altri.isEmpty());
    if (al_piede_) colloca();
    if (isHidden()) {
        show();
        // Laid out now, so that where it stands is known at once.
        if (QWidget *p = parentWidget(); !al_piede_ && p && p->layout()) p->layout()->activate();
    }
}

void BarraAvvisi::colloca() {
    // Over the foot of the part of its window on the screen: the window
    // itself neither moves nor changes its size.
    const QRect parte = parte_sullo_schermo(parentWidget());
    const int altezza = heightForWidth(parte.width()) > 0 ? heightForWidth(parte.width()) : sizeHint().height();
    setGeometry(parte.left(), qMax(parte.top(), parte.bottom() + 1 - altezza), parte.width(), altezza);
    raise();
}

bool BarraAvvisi::in_vista() const {
    if (!isVisible()) return false;
    const QWidget *f = window();
    if (!f->isVisible() || f->isMinimized()) return false;
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    const QRect pulsante(chiudi_->mapToGlobal(QPoint(0, 0)), chiudi_->size());
    if (const QScreen *s = f->screen(); !s || !s->availableGeometry().contains(pulsante)) return false;
    const auto &coda = CodaAvvisi::istanza();
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t != f && conta_come_finestra(t) && coda.davanti(t, f) && t->frameGeometry().intersects(r)) return false;
    return true;
}

void BarraAvvisi::premuto() {
    auto &coda = CodaAvvisi::istanza();
    if (coda.vuota()) return;
    // Closed from the keyboard: it goes back to where it was before F6.
    if (chiudi_->hasFocus()) restituisci_tastiera();
    coda.chiudi_primo();
}

void BarraAvvisi::alla_tastiera() {
    const auto &coda = CodaAvvisi::istanza();
    if (coda.vuota()) return;
    // A bar of the window the player is in, when he sees it; else the one in
    // sight that stands in front. With none in sight, F6 does nothing.
    const QWidget *qui = QApplication::activeWindow();
    BarraAvvisi *verso = nullptr;
    for (BarraAvvisi *b : tutte_le_barre()) {
        if (!b->in_vista()) continue;
        if (b->window() == qui) {
            verso = b;
            break;
        }
        if (!verso || coda.davanti(b->window(), verso->window())) verso = b;
    }
    if (verso && !verso->chiudi_->hasFocus()) verso->prendi_tastiera(QApplication::focusWidget());
}

void BarraAvvisi::prendi_tastiera(QWidget *da) {
    ritorno_ = da;
    ritorno_finestra_ = da ? da->window() : QApplication::activeWindow();
    if (window() != QApplication::activeWindow()) window()->activateWindow();
    chiudi_->setFocus(Qt::ShortcutFocusReason);
}

void BarraAvvisi::restituisci_tastiera() {
    QWidget *verso = ritorno_.data();
    QWidget *finestra = ritorno_finestra_ ? ritorno_finestra_.data() : window();
    ritorno_ = nullptr;
    ritorno_finestra_ = nullptr;
    // Where it was has been hidden, disabled or has gone: the control its
    // window gives it.
    if (!verso || !verso->isVisible() || !verso->isEnabled()) verso = controllo_della_finestra(finestra);
    if (!verso) {
        chiudi_->clearFocus();
        return;
    }
    if (verso->window() != window()) verso->window()->activateWindow();
    verso->setFocus(Qt::OtherFocusReason);
}

bool BarraAvvisi::eventFilter(QObject *o, QEvent *e) {
    if (al_piede_ && o == parentWidget()) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            aggiorna();
            break;
        default:
            break;
        }
        return false;
    }
    if (o != chiudi_) return QFrame::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click that comes as the message or the bar appears was meant for
        // what lay there: it does nothing.
        const qint64 ora = cronometro().ms();
        return ora - qMax(CodaAvvisi::istanza().mostrato(), apparsa_) < kRiguardoMs;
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
