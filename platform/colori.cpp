/*
 * Keeps the colours code gives a control, and the skin's sheet for it, as dynamic properties on
 * the control, and rebuilds the control's own style sheet from them each time either changes. The
 * skin's sheet comes first and the code colours follow under a selector on a per-control key, so
 * imposta_colori and imposta_foglio_skin can be called in either order.
 */
#include "colori.h"

#include <QWidget>
#include <atomic>

namespace dq::piattaforma {

namespace {

constexpr const char *kSfondo = "dq_sfondo";
constexpr const char *kTesto = "dq_testo";
constexpr const char *kFoglioSkin = "dq_foglio_skin";
constexpr const char *kChiave = "dq_colori";

// The control's own sheet: its skin's, then its colours under a selector of its own.
void componi(QWidget *w) {
    QString foglio = w->property(kFoglioSkin).toString();
    const QColor sfondo = sfondo_impostato(w);
    const QColor testo = testo_impostato(w);
    if (sfondo.isValid() || testo.isValid()) {
        // The key is given once, from a counter starting at 1, and never changed, so the selector
        // keeps matching this control alone across later calls.
        if (!w->property(kChiave).isValid()) {
            static std::atomic<int> prossima{1};
            w->setProperty(kChiave, QString::number(prossima++));
        }
        QString regole;
        if (sfondo.isValid()) regole += QStringLiteral("background-color: %1; ").arg(sfondo.name());
        if (testo.isValid()) regole += QStringLiteral("color: %1; ").arg(testo.name());
        // With key "3" and a red background this appends QWidget[dq_colori="3"] {
        // background-color: #ff0000; } after the skin's rules.
        foglio += QStringLiteral("\nQWidget[%1=\"%2\"] { %3}").arg(QLatin1String(kChiave), w->property(kChiave).toString(),
                                                                   regole);
    }
    // Without this attribute a plain QWidget does not paint the background-color of its style
    // sheet.
    if (sfondo.isValid()) w->setAttribute(Qt::WA_StyledBackground);
    // Setting an unchanged sheet would polish the control again for nothing.
    if (w->styleSheet() != foglio) w->setStyleSheet(foglio);
}

}  // namespace

void imposta_colori(QWidget *w, std::optional<QColor> sfondo, std::optional<QColor> testo) {
    if (!w) return;
    // An empty optional stores an invalid QVariant, which sfondo_impostato and testo_impostato
    // read back as an invalid QColor.
    w->setProperty(kSfondo, sfondo ? QVariant(*sfondo) : QVariant());
    w->setProperty(kTesto, testo ? QVariant(*testo) : QVariant());
    componi(w);
}

void togli_colori(QWidget *w) { imposta_colori(w, std::nullopt, std::nullopt); }

QColor sfondo_impostato(const QWidget *w) { return w ? w->property(kSfondo).value<QColor>() : QColor(); }
QColor testo_impostato(const QWidget *w) { return w ? w->property(kTesto).value<QColor>() : QColor(); }

void imposta_foglio_skin(QWidget *w, const QString &foglio) {
    if (!w) return;
    w->setProperty(kFoglioSkin, foglio);
    componi(w);
}

QColor sfondo_effettivo(QWidget *w) {
    if (!w) return {};
    // Polishing first applies the style sheet, so the palette read below already holds the skin's
    // and the code's colours.
    w->ensurePolished();
    return w->palette().color(w->backgroundRole());
}

}  // namespace dq::piattaforma
