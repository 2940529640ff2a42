// Walks the focus with Tab as a player does, for the checks of a window's
// tab order.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QtTest>

namespace dq::prova {

// The objectNames the focus meets from `primo` on, `passi` Tab presses in all
// (the first name is `primo`'s). The window must be active.
inline QStringList giro_tab(QWidget *primo, int passi) {
    primo->setFocus(Qt::TabFocusReason);
    QStringList nomi;
    for (int i = 0; i <= passi; ++i) {
        QWidget *f = QApplication::focusWidget();
        nomi << (f ? f->objectName() : QStringLiteral("(nessuno)"));
        if (!f || i == passi) break;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return nomi;
}

}  // namespace dq::prova
