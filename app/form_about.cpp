/*
 * Builds and runs the About box. The constructor lays out the pictures, title, disclaimer and two
 * buttons in twips. apri is the way in: it asks the Finestre registry for an open box and only
 * brings that one forward. Otherwise it gets a box and centres it, then either shows it or, when
 * modal, runs a local event loop until form_unload emits chiuso. PuntatoreNormale clears any busy
 * pointer for that wait.
 */
#include "form_about.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

#include "costruzione.h"
#include "immagini.h"
#include "mdiform1.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {
const QString kTitolo = kNomeProgramma;

// Lifts every hourglass for a scope and puts the same pointers back after it: a
// modal box waits for the user, so it must not look busy.
class PuntatoreNormale {
public:
    PuntatoreNormale() {
        // Pops the override-cursor stack down to empty. Prepending keeps the stack's order, so
        // with A under B the list ends as [A, B].
        while (const QCursor *c = QApplication::overrideCursor()) {
            tolti_.prepend(*c);
            QApplication::restoreOverrideCursor();
        }
    }
    ~PuntatoreNormale() {
        // Pushes the cursors back from the bottom, so for [A, B], B is on top again as before.
        for (const QCursor &c : tolti_) QApplication::setOverrideCursor(c);
    }
    PuntatoreNormale(const PuntatoreNormale &) = delete;
    PuntatoreNormale &operator=(const PuntatoreNormale &) = delete;

private:
    QList<QCursor> tolti_;
};
}  // namespace

void CasellaFigura::imposta_figura(const QPixmap &figura) {
    figura_ = figura;
    update();
}

void CasellaFigura::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QStyleOption opzione;
    opzione.initFrom(this);
    // Draws the styled background first, so a stylesheet set by the skin shows behind the picture.
    style()->drawPrimitive(QStyle::PE_Widget, &opzione, &p, this);
    if (figura_.isNull()) return;
    // The device-independent size keeps the centring right on high-DPI screens: a 200-pixel
    // picture at ratio 2 counts as 100. Example: a 76-pixel box and a 72-pixel picture give an
    // offset of 2.
    const QSize d = figura_.deviceIndependentSize().toSize();
    p.drawPixmap((width() - d.width()) / 2, (height() - d.height()) / 2, figura_);
}

form_About::form_About() : Finestra(kNome, Tipo::Posseduta) {
    setWindowTitle(kNomeProgramma2015);
    ridimensiona_twip(5730, 3900);
    // Locks the box at the size just computed from twips, so it cannot be resized.
    setFixedSize(size());

    Picture1 = new CasellaFigura(this);
    Picture1->setObjectName("Picture1");
    geometria(Picture1, 240, 240, 1140, 1140);
    // Scaled 4 pixels smaller than the box, which leaves a 2-pixel margin on each side once
    // centred.
    Picture1->imposta_figura(immagine_splash(0).scaled(Picture1->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));

    Picture2 = new CasellaFigura(this);
    Picture2->setObjectName("Picture2");
    geometria(Picture2, 1560, 1020, 3930, 1260);
    Picture2->imposta_figura(immagine_about());

    lblTitle = etichetta(this, "lblTitle", "Titolo applicazione", 1560, 240, 3930, 480);
    QFont f = lblTitle->font();
    f.setPointSize(14);
    f.setBold(true);
    lblTitle->setFont(f);

    lblDisclaimer = etichetta(this, "lblDisclaimer", QString(), 240, 2520, 3450, 1140);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = pulsante(this, "cmdOK", "&OK", 3810, 2520, 1680, 375);
    cmdOK->setDefault(true);
    cmdSysInfo = pulsante(this, "cmdSysInfo", "&System Info...", 3810, 3000, 1680, 375);
    // Enter on the focused System Info button presses it; anywhere else it presses OK.
    cmdSysInfo->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &form_About::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &form_About::cmdSysInfo_Click);
    setTabOrder(cmdOK, cmdSysInfo);
}

void form_About::form_load() {
    // A dialog's title bar (no minimise or maximise), set once the registry has
    // given the box its owner.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    carica_skin();
}

void form_About::carica_skin() {
    if (auto *c = MDIForm1::istanza()) {
        c->Skin1.applica_finestra(this);
        c->Skin1.applica_figlio(Picture1);
        c->Skin1.applica_figlio(Picture2);
    }
}

// apri's modal loop waits on this signal, so without it that loop would never return.
void form_About::form_unload() { emit chiuso(); }

void form_About::apri(bool modale) {
    auto &registro = Finestre::istanza();
    // Only one box exists: an open one is shown, raised and activated, and a modal request then
    // returns at once without waiting.
    if (auto *aperta = registro.se_aperta<form_About>()) {
        aperta->mostra();
        aperta->raise();
        aperta->activateWindow();
        return;
    }
    auto *box = registro.get<form_About>();
    centra_form(box);
    if (!modale) {
        box->mostra();
        box->cmdOK->setFocus();
        return;
    }
    // Must live until exec returns, so the pointers come back only after the box closes.
    PuntatoreNormale puntatore;
    box->setWindowModality(Qt::ApplicationModal);
    QEventLoop attesa;
    // The loop ends when the box emits chiuso from form_unload. The box is application-modal
    // meanwhile, so only it takes input.
    connect(box, &form_About::chiuso, &attesa, &QEventLoop::quit);
    box->mostra();
    box->cmdOK->setFocus();
    attesa.exec();
}

void form_About::cmdOK_Click() { chiudi(); }

void form_About::cmdSysInfo_Click() { StartSysInfo(); }

// This system has no system-information program to start.
void form_About::StartSysInfo() {
    messaggi().avviso(this, QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."), kTitolo);
}

void form_About::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        // Escape closes the box through the OK button, the same path as a click on it.
        cmdOK->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == cmdSysInfo)
            cmdSysInfo->click();
        else
            cmdOK->click();
        return;
    default:
        Finestra::keyPressEvent(e);
    }
}

}  // namespace dq
