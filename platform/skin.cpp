#include "skin.h"

#include <QFile>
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
    // The window paints the skin's background itself: around its panels the
    // sub-window's own (light) colour would show instead.
    finestra->setAttribute(Qt::WA_StyledBackground);
    imposta_foglio_skin(finestra, foglio_);
}

void Skin::applica_figlio(QWidget *controllo) const {
    if (!controllo) return;
    controllo->setAttribute(Qt::WA_StyledBackground);
    imposta_foglio_skin(controllo, foglio_);  // colours set from code stay on top
}

}  // namespace dq::piattaforma
