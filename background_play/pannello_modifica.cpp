#include "pannello_modifica.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "costruzione.h"

namespace dq {

QLineEdit *casella_boule(QWidget *padre, const QString &nome) {
    auto *t = new QLineEdit(padre);
    t->setObjectName(nome);
    // Digits only (Backspace works); the range 0..36 is checked on every change.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), t));
    t->setMaxLength(3);
    t->setAlignment(Qt::AlignCenter);
    return t;
}

// It belongs to the window rather than to Frame1, so that Frame1 can be taken
// out of input as a whole while the frame is open.
PannelloModifica::PannelloModifica(QWidget *padre) : QFrame(padre) {
    setObjectName("Frame2");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 240 + 2843, 165 + 3540, 5985, 645);
    Shape5 = bordo(this, "Shape5");
    // Two lines, so that the whole prompt can be read.
    lblins = etichetta(this, "lblins", QString(), 120, 60, 2700, 525);
    lblins->setWordWrap(true);
    lblins->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtserie = casella_boule(this, nome_indice("txtserie", 1));
    geometria(txtserie, 2880, 135, 700, 375);
    Command7 = pulsante(this, "Command7", QStringLiteral("Conferma"), 3660, 135, 1100, 375);
    Command8 = pulsante(this, "Command8", QStringLiteral("Annulla"), 4800, 135, 1100, 375);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);  // a bar, as the design has it: no figure over it
    geometria(ProgressBar1, 120, 480, 5745, 120);
    ProgressBar1->hide();
    connect(Command7, &QPushButton::clicked, this, &PannelloModifica::conferma);
    connect(Command8, &QPushButton::clicked, this, &PannelloModifica::annulla);
    hide();
}

void PannelloModifica::mostra_richiesta() {
    for (QWidget *w : std::initializer_list<QWidget *>{lblins, txtserie, Command7, Command8, Shape5}) w->show();
    ProgressBar1->hide();
}

void PannelloModifica::apri(bool correzione) {
    mostra_richiesta();
    lblins->setText(correzione ? QStringLiteral("Digitare la Boule corretta e cliccare su Conferma")
                               : QStringLiteral("Digitare la boule da inserire e cliccare su Conferma"));
    Command7->setProperty("Tag", correzione ? QStringLiteral("m") : QString());
    txtserie->clear();
    show();
    raise();
    txtserie->setFocus();
}

void PannelloModifica::chiudi() {
    hide();
    txtserie->clear();
    mostra_richiesta();
}

bool PannelloModifica::correzione() const { return Command7->property("Tag").toString() == QLatin1String("m"); }

// Esc anywhere in the frame is Annulla.
void PannelloModifica::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        emit annulla();
        return;
    }
    QFrame::keyPressEvent(e);
}

}  // namespace dq
