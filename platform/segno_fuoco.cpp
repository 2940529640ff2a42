/*
 * Draws the keyboard's focus ring and keeps one ring widget over the control that has the focus. A
 * GuardiaFuoco, created once by installa_segni_fuoco, hears every focus change and asks
 * segnato_per which widget wears the ring: the control itself, or the one set with segna_fuoco_su.
 * It then filters that widget and the focused one. Each move, resize or similar event calls
 * colloca, which places a single AnelloFuoco on the ringed widget's parent at area_segno_fuoco,
 * masks it to its border band and stacks it just above the control. AnelloFuoco paints itself
 * through disegna_segno_fuoco.
 */
#include "segno_fuoco.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace dq::piattaforma {

void disegna_segno_fuoco(QPainter &p, const QRect &r, int nero) {
    // The white ring must not fold onto itself, so each side needs room for nero black lines and
    // one white line: for nero 2, at least 6 by 6.
    if (nero < 1 || r.width() < 2 * nero + 2 || r.height() < 2 * nero + 2) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Filled strips rather than pen lines: whole pixels at any scale.
    auto anello = [&p](const QRect &a, const QColor &c) {
        p.fillRect(QRect(a.left(), a.top(), a.width(), 1), c);
        p.fillRect(QRect(a.left(), a.bottom(), a.width(), 1), c);
        p.fillRect(QRect(a.left(), a.top(), 1, a.height()), c);
        p.fillRect(QRect(a.right(), a.top(), 1, a.height()), c);
    };
    // Rings i = 0..nero-1, each one pixel further in, make the black line nero wide, and the white
    // ring lies just inside them.
    for (int i = 0; i < nero; ++i) anello(r.adjusted(i, i, -i, -i), Qt::black);
    anello(r.adjusted(nero, nero, -nero, -nero), Qt::white);
    p.restore();
}

namespace {

constexpr int kLargo = kLarghezzaSegnoFuoco;
constexpr const char *kSegnoSu = "dq_segno_fuoco_su";

bool casella_o_opzione(const QWidget *w) { return qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w); }

// The box (or the circle) and the caption of a check box or an option button,
// in its own coordinates, as its style lays them out.
QRect contenuto(const QAbstractButton *b) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    const bool opzione = qobject_cast<const QRadioButton *>(b);
    QStyle *s = b->style();
    const QRect casella = s->subElementRect(opzione ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
    QRect r = casella;
    if (!b->text().isEmpty()) {
        const QRect spazio = s->subElementRect(opzione ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
        const QRect testo = s->itemTextRect(b->fontMetrics(), spazio, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                            b->isEnabled(), b->text());
        r |= testo.adjusted(0, 0, 2, 0);
    }
    // The whole height of the control, a box no wider than it.
    return QRect(QPoint(std::max(0, r.left()), 0), QPoint(std::min(b->width() - 1, r.right()), b->height() - 1));
}

// The ring: a widget of its own laid over the control's parent, just above the
// control, that takes no click and draws nothing but its three lines.
class AnelloFuoco : public QWidget {
public:
    explicit AnelloFuoco(QWidget *padre) : QWidget(padre) {
        setObjectName(QStringLiteral("segno_fuoco"));
        // The ring lies over the control's edge, so clicks on it pass through to the control
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // Two black lines plus the white one fill exactly the kLargo band that the mask leaves.
        disegna_segno_fuoco(p, rect(), kLargo - 1);
    }
};

class GuardiaFuoco : public QObject {
public:
    explicit GuardiaFuoco(QObject *padre) : QObject(padre) {}

    void segui(QWidget *ora) {
        // The filters leave the previous focus and target before new ones are set, so a widget
        // that lost the focus no longer moves the ring.
        for (QWidget *w : {fuoco_.data(), bersaglio_.data()})
            if (w) w->removeEventFilter(this);
        disconnect(via_);
        fuoco_ = ora;
        bersaglio_ = segnato_per(ora);
        if (bersaglio_) {
            fuoco_->installEventFilter(this);
            bersaglio_->installEventFilter(this);
            // A control deleted while it has the focus takes its ring with it.
            via_ = connect(bersaglio_, &QObject::destroyed, this, [this] {
                if (anello_) anello_->hide();
            });
        } else {
            // With no ringed widget nothing is followed, and colloca then hides the ring.
            fuoco_ = nullptr;
        }
        colloca();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == bersaglio_ || o == fuoco_) {
            switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
            case QEvent::ZOrderChange:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::EnabledChange:
                colloca();
                break;
            default:
                break;
            }
        }
        // The filter only watches, and every event goes on to its widget.
        return false;
    }

private:
    void colloca() {
        QWidget *padre = bersaglio_ && fuoco_ ? bersaglio_->parentWidget() : nullptr;
        if (!padre) {
            if (anello_) anello_->hide();
            return;
        }
        if (!anello_) {
            anello_ = new AnelloFuoco(padre);
        } else if (anello_->parentWidget() != padre) {
            // setParent leaves the widget hidden, and the setVisible call below shows it again.
            anello_->setParent(padre);
        }
        const QRect r = area_segno_fuoco(fuoco_);
        anello_->setGeometry(r);
        // Only the kLargo-wide band along the edge is kept, so the control's inside is never
        // covered: a 40 by 20 ring has its 34 by 14 middle cut out.
        anello_->setMask(QRegion(anello_->rect()).subtracted(QRegion(anello_->rect().adjusted(kLargo, kLargo, -kLargo, -kLargo))));
        // Just above the control: panels laid over it later stay over its ring too.
        QWidget *sopra = nullptr;
        bool dopo = false;
        // Qt keeps widget children in stacking order, with the raised one last, so the first
        // non-window widget after the control is the one just above it.
        for (QObject *c : padre->children()) {
            if (c == bersaglio_) {
                dopo = true;
            } else if (auto *w = qobject_cast<QWidget *>(c); dopo && w && w != anello_ && !w->isWindow()) {
                sopra = w;
                break;
            }
        }
        if (sopra)
            anello_->stackUnder(sopra);
        else
            anello_->raise();
        // isHidden looks only at the control's own hiding; a hidden parent hides the ring along
        // with it anyway.
        anello_->setVisible(!bersaglio_->isHidden());
        anello_->update();
    }

    QPointer<QWidget> fuoco_;      // the control that has the focus
    QPointer<QWidget> bersaglio_;  // the one ringed for it
    QPointer<AnelloFuoco> anello_;
    QMetaObject::Connection via_;
};

}  // namespace

void segna_fuoco_su(QWidget *controllo, QWidget *mostrato) {
    // The widget is kept as a QObject* property on the control, and a null controllo is ignored.
    if (controllo) controllo->setProperty(kSegnoSu, QVariant::fromValue<QObject *>(mostrato));
}

QWidget *segnato_per(const QWidget *w) {
    if (!w || w->isWindow()) return nullptr;
    if (const QVariant v = w->property(kSegnoSu); v.isValid())
        if (auto *m = qobject_cast<QWidget *>(v.value<QObject *>()); m && !m->isWindow()) return m;
    if (qobject_cast<const QPushButton *>(w) || casella_o_opzione(w)) return const_cast<QWidget *>(w);
    return nullptr;
}

QRect area_segno_fuoco(const QWidget *w) {
    const QWidget *m = segnato_per(w);
    if (!m) return {};
    if (casella_o_opzione(m)) {
        const QRect r = contenuto(static_cast<const QAbstractButton *>(m));
        // The rect moves from the control's coordinates into its parent's and grows by kLargo each
        // way, so the ring lies outside the box and caption: content 20 wide at x 10 gives a ring
        // from x 7, 26 wide.
        return r.translated(m->pos()).adjusted(-kLargo, -kLargo, kLargo, kLargo);
    }
    return m->geometry();
}

void installa_segni_fuoco() {
    static QPointer<GuardiaFuoco> guardia;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // The guard is made once, and only with a widget application, since a plain QCoreApplication
    // has no focus.
    if (guardia || !app) return;
    guardia = new GuardiaFuoco(app);
    QObject::connect(app, &QApplication::focusChanged, guardia, [](QWidget *, QWidget *ora) {
        // The guard is a child of the app, and this check keeps a focus change that comes after
        // its deletion from reaching it.
        if (guardia) guardia->segui(ora);
    });
    // A focus set before this call is ringed at once.
    guardia->segui(QApplication::focusWidget());
}

}  // namespace dq::piattaforma
