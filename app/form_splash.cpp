/*
 * Runs the start-up window: two pictures on a framed green panel, with a 500 ms timer blinking the
 * first. Frame1_Click hands over to the main frame on the tenth tick, on a click on a picture or
 * the window, or on Enter. The hand-over runs once, guarded by consegnato_, then emits consegnato
 * and deletes the window later.
 */
#include "form_splash.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "disegno.h"
#include "immagini.h"
#include "mdiform1.h"

namespace dq {

using namespace piattaforma;

form_Splash::form_Splash() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("form_Splash");
    setStyleSheet("QWidget#Frame1 { background-color: #1f5a32; border: 3px solid #c8a03c; }");
    auto *esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    Frame1 = new QWidget(this);
    Frame1->setObjectName("Frame1");
    Frame1->setAttribute(Qt::WA_StyledBackground);
    esterno->addWidget(Frame1);
    auto *l = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Image1[i] = new Immagine(Frame1);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setPixmap(immagine_splash(i));
        l->addWidget(Image1[i], 0, Qt::AlignCenter);
        connect(Image1[i], &Immagine::clic, this, &form_Splash::Frame1_Click);
    }
    resize(420, 280);
    Timer1.setObjectName("Timer1");
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &form_Splash::Timer1_Timer);
    Timer1.start();
}

void form_Splash::Timer1_Timer() {
    blocca_aggiornamento(this);
    // Toggles visibility each tick, so ten ticks make five blinks over five seconds.
    Image1[0]->setVisible(Image1[0]->isHidden());
    if (++conta_lampeggi == 10) Frame1_Click();
    lascia_eventi();
    sblocca_aggiornamento();
}

void form_Splash::Frame1_Click() {
    // The timer, a click and a key can all arrive; only the first hand-over runs.
    if (consegnato_) return;
    consegnato_ = true;
    Timer1.stop();
    {
        Clessidra clessidra;
        auto *cornice = MDIForm1::carica();
        lascia_eventi();
        lascia_eventi();
        hide();  // closed; released below, once nothing of it runs any more
        lascia_eventi();
        cornice->showMaximized();
    }
    emit consegnato();
    // deleteLater, not delete, because this call may be running inside this window's own timer or
    // mouse handler.
    deleteLater();
}

void form_Splash::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        Frame1_Click();
    else
        QWidget::keyPressEvent(e);
}

void form_Splash::mousePressEvent(QMouseEvent *e) {
    Frame1_Click();
    QWidget::mousePressEvent(e);
}

}  // namespace dq
