// The About box: the program's title and a button for the system information.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "finestre.h"

namespace dq {

// A picture box: the skin's background with a picture centred on it.
class CasellaFigura : public QWidget {
    Q_OBJECT
public:
    explicit CasellaFigura(QWidget *padre = nullptr) : QWidget(padre) {}
    void imposta_figura(const QPixmap &figura);
    const QPixmap &figura() const { return figura_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap figura_;
};

class form_About : public Finestra {
    Q_OBJECT
public:
    static constexpr const char *kNome = "form_About";
    form_About();

    // Opens the box, modal (the toolbar, background play) or modeless (the menus).
    // There is never a second box: an open one is only brought forward. A modal
    // box returns when it closes, with the normal pointer while it is open.
    static void apri(bool modale);

    CasellaFigura *Picture1 = nullptr;
    CasellaFigura *Picture2 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    void StartSysInfo();
    void cmdOK_Click();
    void cmdSysInfo_Click();

signals:
    void chiuso();

protected:
    void form_load() override;
    void carica_skin() override;
    void form_unload() override;
    void keyPressEvent(QKeyEvent *e) override;
};

}  // namespace dq
