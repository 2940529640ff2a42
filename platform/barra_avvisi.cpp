#include "barra_avvisi.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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

}  // namespace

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
    connect(chiudi_, &QPushButton::clicked, this, &BarraAvvisi::chiudi_primo);

    // F6 from any window of the program, while a message stands: a
    // shortcut of a hidden bar takes no key.
    f6_ = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6_->setContext(Qt::ApplicationShortcut);
    f6_->setAutoRepeat(false);
    connect(f6_, &QShortcut::activated, this, &BarraAvvisi::alla_tastiera);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *finestra) {
        precedente_ = attuale_;
        attuale_ = finestra;
        cambio_.start();
        // A bar of its own that the desktop activated all the same as it
        // appeared (not by F6) gives the activation back at once.
        if (isWindow() && finestra && finestra == windowHandle() && !chiudi_->hasFocus() && comparsa_.isValid() &&
            comparsa_.elapsed() < 2000 && precedente_ && precedente_ != finestra)
            precedente_->requestActivate();
    });
    attuale_ = QGuiApplication::focusWindow();
    hide();
}

BarraAvvisi::BarraAvvisi(QWidget *genitore, Propria) : BarraAvvisi(genitore) {
    // A window of its own, over the one it stands under, shown without taking
    // the activation from the window the player is in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // One with no window to go with goes once it has nothing more to tell.
    if (!genitore) setAttribute(Qt::WA_DeleteOnClose);
}

BarraAvvisi::~BarraAvvisi() = default;

QString BarraAvvisi::testo() const { return coda_.isEmpty() ? QString() : coda_.first(); }

void BarraAvvisi::accoda(const QString &testo) {
    coda_ << testo;
    if (coda_.size() == 1) {
        mostra_primo();
    } else {
        altri_->setText(QStringLiteral("(altri %1)").arg(in_attesa()));
        altri_->show();
    }
}

void BarraAvvisi::mostra_primo() {
    if (coda_.isEmpty()) {
        if (isWindow() && testAttribute(Qt::WA_DeleteOnClose))
            close();
        else
            hide();
        return;
    }
    // A long path breaks at its separators rather than widening the window.
    QString testo = coda_.first();
    testo.replace(QLatin1Char('/'), QStringLiteral("/\u200b"));
    etichetta_->setText(testo);
    altri_->setText(in_attesa() > 0 ? QStringLiteral("(altri %1)").arg(in_attesa()) : QString());
    altri_->setVisible(in_attesa() > 0);
    mostrato_ = cronometro().ms();
    if (isWindow()) {
        colloca();
        if (!isVisible()) comparsa_.start();
    }
    show();
}

void BarraAvvisi::chiudi_primo() {
    if (coda_.isEmpty()) return;
    const QString letto = coda_.takeFirst();
    // Closed from the keyboard: it goes back to where it was before F6.
    // Closed with a click that brought the bar's own window to the front:
    // the window the player was in is given back to him.
    const bool da_tastiera = chiudi_->hasFocus();
    QWindow *propria = window()->windowHandle();
    const QPointer<QWindow> da_ridare =
        !da_tastiera && propria && QGuiApplication::focusWindow() == propria ? prima_del_clic_ : nullptr;
    prima_del_clic_ = nullptr;
    if (da_tastiera) restituisci_tastiera();
    const QPointer<BarraAvvisi> io(this);
    emit chiuso(letto);
    if (!io) return;
    mostra_primo();
    if (da_ridare) da_ridare->requestActivate();
}

void BarraAvvisi::alla_tastiera() {
    if (coda_.isEmpty() || chiudi_->hasFocus()) return;
    ritorno_ = QApplication::focusWidget();
    comparsa_.invalidate();
    window()->activateWindow();
    chiudi_->setFocus(Qt::ShortcutFocusReason);
}

void BarraAvvisi::restituisci_tastiera() {
    QWidget *verso = ritorno_.data();
    ritorno_ = nullptr;
    if (!verso || !verso->isVisible() || !verso->isEnabled()) {
        // Where it was has gone: the focus leaves the bar for its window's
        // next control.
        if (chiudi_->hasFocus()) chiudi_->clearFocus();
        return;
    }
    if (verso->window() != window()) verso->window()->activateWindow();
    verso->setFocus(Qt::OtherFocusReason);
}

bool BarraAvvisi::eventFilter(QObject *o, QEvent *e) {
    if (o != chiudi_) return QFrame::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click that comes as the message appears was meant for what lay
        // there: it does nothing.
        if (cronometro().ms() - mostrato_ < kRiguardoMs) return true;
        // The window the player is in as he clicks: the desktop may bring
        // the bar's own window to the front with the click, before it
        // reaches the program or just after.
        {
            QWindow *propria = window()->windowHandle();
            QWindow *ora = QGuiApplication::focusWindow();
            if (ora != propria)
                prima_del_clic_ = ora;
            else if (cambio_.isValid() && cambio_.elapsed() < 300 && precedente_ != propria)
                prima_del_clic_ = precedente_;
            else
                prima_del_clic_ = nullptr;
        }
        return false;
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

void BarraAvvisi::colloca() {
    QWidget *sotto = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *schermo = sotto ? sotto->screen() : QGuiApplication::primaryScreen();
    const QRect libero = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect base = sotto ? sotto->frameGeometry() : libero;
    const int larghezza = qMin(base.width(), libero.width());
    setFixedWidth(larghezza);
    setFixedHeight(heightForWidth(larghezza) > 0 ? heightForWidth(larghezza) : sizeHint().height());
    // Under its window where the screen has room, else at the screen's foot.
    int y = base.bottom() + 1;
    if (y + height() > libero.bottom() + 1) y = libero.bottom() + 1 - height();
    move(qBound(libero.left(), base.left(), libero.right() + 1 - larghezza), y);
}

BarraAvvisi *BarraAvvisi::per(QWidget *finestra) {
    QWidget *w = finestra ? finestra->window() : nullptr;
    for (QWidget *f = w; f; f = f->parentWidget() ? f->parentWidget()->window() : nullptr)
        if (auto *b = f->findChild<BarraAvvisi *>()) return b;
    if (w) return new BarraAvvisi(w, Propria{});
    static QPointer<BarraAvvisi> sola;
    if (!sola) sola = new BarraAvvisi(nullptr, Propria{});
    return sola;
}

}  // namespace dq::piattaforma
