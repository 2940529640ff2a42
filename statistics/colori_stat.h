// Colours the statistics windows set from code. A control under a skin's
// style sheet ignores its palette, so the colours go into the control's own
// style sheet, which wins over the skin's; the values stay readable in the
// properties "sfondo" and "testo" (the design's BGR numbers).
#pragma once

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

}  // namespace dq
