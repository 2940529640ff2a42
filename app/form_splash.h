// The start-up window: blinks its picture every 500 ms and hands over to the
// frame at the 10th tick, or at once on a click or Enter.
#pragma once

#include <QTimer>
#include <QWidget>

#include "controlli.h"

namespace dq {

class form_Splash : public QWidget {
    Q_OBJECT
public:
    form_Splash();

    QTimer Timer1;
    QWidget *Frame1 = nullptr;
    Immagine *Image1[2] = {nullptr, nullptr};
    int conta_lampeggi = 0;

    void Timer1_Timer();
    // Hand-over: loads and shows the frame, closes this window.
    void Frame1_Click();

signals:
    void consegnato();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool consegnato_ = false;
};

}  // namespace dq
