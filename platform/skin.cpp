#include "skin.h"

#include <QFile>
#include <QMdiArea>
#include <QWidget>

#include "colori.h"

namespace dq::piattaforma {

bool Skin::carica(const QString &percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    foglio_ = QString::fromUtf8(f.readAll());
    percorso_ = percorso;
    return true;
}

void Skin::applica_finestra(QWidget *finestra) const {
    if (!finestra) return;
    // A window class of ours paints the skin's background only when asked to:
    // without it the margin around its panels shows whatever holds the window.
    finestra->setAttribute(Qt::WA_StyledBackground);
    imposta_foglio_skin(finestra, foglio_);
}

void Skin::applica_figlio(QWidget *controllo) const {
    if (!controllo) return;
    controllo->setAttribute(Qt::WA_StyledBackground);
    imposta_foglio_skin(controllo, foglio_);  // colours set from code stay on top
}

void Skin::applica_area(QMdiArea *area) const {
    if (!area) return;
    area->setBackground(sfondo_effettivo(area));
}

}  // namespace dq::piattaforma
