#include "routine_finestre.h"

#include <algorithm>

#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>

#include "disegno.h"
#include "finestre.h"
#include "lista_report.h"
#include "percorsi.h"
#include "permanenza.h"

namespace dq {

using piattaforma::px;
using piattaforma::twip;

void centra_form(Finestra *finestra) {
    if (!finestra) return;
    auto &reg = Finestre::istanza();
    QSize area;
    if (reg.area())
        area = reg.area()->viewport()->size();
    else if (finestra->screen())
        area = finestra->screen()->availableSize();
    // A window larger than the client area keeps its title bar in sight.
    const int left = std::max(0, twip(area.width()) / 2 - finestra->width_twip() / 2);
    const int top = std::max(0, twip(area.height()) / 2 - finestra->height_twip() / 2);
    if (finestra->tipo() == Finestra::Tipo::Posseduta && reg.area()) {
        // An owned window is placed by the frame's client area, in screen terms.
        const QPoint origine = reg.area()->viewport()->mapToGlobal(QPoint(0, 0));
        finestra->contenitore()->move(origine + QPoint(px(left), px(top)));
    } else {
        finestra->sposta_twip(left, top);
    }
}

void carica_lista_perm(piattaforma::ListaReport *lista) {
    if (!lista) return;
    lista->svuota();
    const auto voci = elenca_permanenze(percorso_permanenze());
    for (const auto &v : voci)
        lista->aggiungi_riga(v.nome, {v.intestazione.casino, v.intestazione.data, v.intestazione.tavolo}, v.nome);
    lista->imposta_larghezza(0, voci.size() > 6 ? 1500 : 1750);
}

void adatta_bordo(QWidget *forma, QWidget *cornice) {
    if (!forma || !cornice) return;
    forma->setGeometry(px(15), px(15), px(twip(cornice->width()) - 15), px(twip(cornice->height()) - 15));
}

}  // namespace dq
