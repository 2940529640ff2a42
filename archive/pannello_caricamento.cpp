/*
 * A frame with a progress bar and a label, placed by design units that px converts. per_generare
 * sets it up for a known number of items, and per_aprire uses a wider layout for opening.
 * mostra_avanzamento fills the bar in steps of one hundred and, from the first hundred on, shows
 * the rounded count beside a narrower bar. azzera resets the bar and hides the label.
 */
#include "pannello_caricamento.h"

#include <algorithm>

#include "colori.h"
#include "costruzione.h"
#include "disegno.h"

namespace dq {

using namespace piattaforma;

PannelloCaricamento::PannelloCaricamento(QWidget *padre) : QFrame(padre) {
    setObjectName("Frmprg");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 250, 2175, 4800, 600);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);  // a bar, as the design has it: no figure over it
    geometria(ProgressBar1, 50, 60, 4700, 255);
    lblavviso = etichetta(this, "lblavviso", QString(), 50, 330, 4700, 255);
    hide();
}

void PannelloCaricamento::per_generare(int quante, QWidget *sfondo) {
    ProgressBar1->setGeometry(px(50), ProgressBar1->y(), px(4700), ProgressBar1->height());
    // The maximum is at least 1, so a count of zero or less never gives the 0..0 range that Qt
    // draws as a busy bar.
    ProgressBar1->setRange(0, std::max(quante, 1));
    ProgressBar1->setValue(0);
    lblavviso->hide();
    setGeometry(px(250), px(2175), px(4800), height());
    imposta_colori(this, sfondo_effettivo(sfondo));
    raise();
    show();
}

void PannelloCaricamento::per_aprire(QWidget *sfondo) {
    setGeometry(px(225), px(2250), px(6105), height());
    imposta_colori(this, sfondo_effettivo(sfondo));
    raise();
    show();
    lascia_eventi();
    ProgressBar1->setGeometry(px(-15), ProgressBar1->y(), px(6120), ProgressBar1->height());
}

void PannelloCaricamento::azzera() {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblavviso->hide();
}

void PannelloCaricamento::mostra_avanzamento(int quante) {
    ProgressBar1->setRange(0, 100);
    // Worked example: for 250 the bar shows 50 out of 100 and the label reads "Boules caricate:
    // 200".
    ProgressBar1->setValue(quante % 100);
    if (quante < 100) return;
    lblavviso->setText(QStringLiteral("Boules caricate: %1").arg(quante / 100 * 100));
    lblavviso->move(px(15), ProgressBar1->y());
    lblavviso->adjustSize();
    imposta_colori(lblavviso, sfondo_effettivo(this));
    lblavviso->show();
    // The bar moves right and narrows so the label at its left stays visible; per_generare and
    // per_aprire set the width back.
    ProgressBar1->setGeometry(px(2485), ProgressBar1->y(), px(3620), ProgressBar1->height());
}

}  // namespace dq
