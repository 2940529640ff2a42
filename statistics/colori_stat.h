// Colours the statistics windows set from code, and the cloth picture both
// show. A control under a skin's style sheet ignores its palette, so the
// colours go into the control's own style sheet, which wins over the skin's;
// the values stay readable in the properties "sfondo" and "testo" (the
// design's BGR numbers).
#pragma once

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

#include "disegno.h"

namespace dq {

inline constexpr qint64 kTrasparente = -1;

inline void colora(QWidget *w, qint64 sfondo, std::uint32_t testo) {
    const QString fondo = sfondo == kTrasparente
                              ? QStringLiteral("transparent")
                              : piattaforma::colore_vb(std::uint32_t(sfondo)).name();
    // By name, so that the rule reaches neither the control's children nor others of its kind.
    QString selettore = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty()) selettore += u'#' + w->objectName();
    // The windows' own face, too: a skin's face may be wider than the cells drawn for it.
    w->setStyleSheet(QStringLiteral("%1 { background-color: %2; color: %3; font-family: Arial; font-weight: bold; }")
                         .arg(selettore, fondo, piattaforma::colore_vb(testo).name()));
    w->setProperty("sfondo", sfondo);
    w->setProperty("testo", qint64(testo));
}

inline qint64 sfondo_di(const QWidget *w) { return w->property("sfondo").toLongLong(); }

// The picture under the permanence block of both windows: green cloth with a
// golden edge, the size in twips.
inline QPixmap disegna_panno(int larghezza, int altezza) {
    using piattaforma::px;
    QPixmap pm(px(larghezza), px(altezza));
    QPainter p(&pm);
    QLinearGradient g(0, 0, pm.width(), pm.height());
    g.setColorAt(0, QColor(0x0B, 0x5A, 0x2A));
    g.setColorAt(1, QColor(0x06, 0x35, 0x18));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 3));
    p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
    return pm;
}

}  // namespace dq
