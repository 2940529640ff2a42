// A double click as the windowing system gives it: press, release, a second
// press that Qt delivers as MouseButtonDblClick, release. The events enter at
// the top-level window, so Qt itself picks the widget that each one reaches
// (a control that the first click showed over the point takes the second).
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace dq::prova {

namespace dettaglio {

// Counts the double-click events that the window receives (a widget that
// ignores one hands a copy on to its parent: those are not counted).
class ContaDoppi : public QObject {
public:
    int visti = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonDblClick && o->isWindowType()) ++visti;
        return false;
    }
};

}  // namespace dettaglio

// A double click with `tasto` on `w`, at its centre or at `dove` (its own
// coordinates). Returns how many double-click events Qt delivered: 1 when the
// second press came as one, as it does on a real screen.
inline int doppio_clic(QWidget *w, Qt::MouseButton tasto = Qt::LeftButton, QPoint dove = QPoint(-1, -1)) {
    QWidget *finestra = w->window();
    QPointer<QWindow> handle = finestra->windowHandle();
    if (!handle) return 0;
    const QPoint p = w->mapTo(finestra, dove.x() < 0 ? w->rect().center() : dove);
    dettaglio::ContaDoppi conta;
    qApp->installEventFilter(&conta);
    QTest::mouseDClick(handle, tasto, Qt::NoModifier, p);  // press, release, the double press
    if (handle) QTest::mouseRelease(handle, tasto, Qt::NoModifier, p);
    qApp->removeEventFilter(&conta);
    return conta.visti;
}

}  // namespace dq::prova
