#include "skin.h"

#include <QFile>
#include <QWidget>

namespace dq::piattaforma {

bool Skin::carica(const QString &percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    foglio_ = QString::fromUtf8(f.readAll());
    percorso_ = percorso;
    return true;
}

void Skin::applica_finestra(QWidget *finestra) const {
    if (finestra) finestra->setStyleSheet(foglio_);
}

void Skin::applica_figlio(QWidget *controllo) const {
    if (!controllo) return;
    controllo->setAttribute(Qt::WA_StyledBackground);
    controllo->setStyleSheet(foglio_);
}

}  // namespace dq::piattaforma
