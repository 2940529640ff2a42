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

namespace {
QString con_proprie(const QString &foglio, const QString &proprie) {
    return proprie.isEmpty() ? foglio : foglio + QLatin1Char('\n') + proprie;
}
}  // namespace

void Skin::applica_finestra(QWidget *finestra, const QString &proprie) const {
    if (!finestra) return;
    // A window class of ours paints the skin's background only when asked to:
    // without it the margin around its panels shows whatever holds the window.
    finestra->setAttribute(Qt::WA_StyledBackground);
    imposta_foglio_skin(finestra, con_proprie(foglio_, proprie));
}

void Skin::applica_figlio(QWidget *controllo, const QString &proprie) const {
    if (!controllo) return;
    controllo->setAttribute(Qt::WA_StyledBackground);
    imposta_foglio_skin(controllo, con_proprie(foglio_, proprie));  // colours set from code stay on top
}

void Skin::applica_area(QMdiArea *area) const {
    if (!area) return;
    area->setBackground(sfondo_effettivo(area));
}

}  // namespace dq::piattaforma
