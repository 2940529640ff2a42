/*
 * Routines shared by the windows. The frame routines reach the frame only through
 * servizi_cornice() and do nothing when none is installed. centra_form takes the client area from
 * the registry's document area, or from the screen when there is none, and works in twips.
 * carica_lista_perm turns archive entries into report rows, and adatta_bordo sizes a shape from
 * its frame's pixel size.
 */
#include "routine_finestre.h"

#include <algorithm>

#include <QMainWindow>
#include <QMdiArea>
#include <QDir>
#include <QScreen>

#include "disegno.h"
#include "finestre.h"
#include "lista_report.h"
#include "percorsi.h"
#include "permanenza.h"
#include "servizi_cornice.h"

namespace dq {

using piattaforma::px;
using piattaforma::twip;

void mostra_barre_cornice() {
    if (auto *c = servizi_cornice()) c->mostra_barre(true);
}

void nascondi_barre_cornice() {
    if (auto *c = servizi_cornice()) c->mostra_barre(false);
}

void mostra_barra_strumenti_cornice() {
    if (auto *c = servizi_cornice()) c->mostra_barra_strumenti();
}

void torna_al_menu_operativo() {
    if (auto *c = servizi_cornice()) c->mostra_menu_operativo();
}

void apri_progressioni_da(Finestra *finestra) {
    auto *cornice = servizi_cornice();
    if (!cornice) return;
    {
        // The freeze covers only the hide and the events that follow it. The inner scope ends it
        // before the editor opens.
        piattaforma::Blocco blocco(cornice->finestra_cornice());
        finestra->nascondi();
        piattaforma::lascia_eventi();
    }
    cornice->apri_progressioni();
}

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
        // An owned window is its own top-level widget, so it is moved in screen coordinates,
        // offset from the viewport's global origin.
        finestra->contenitore()->move(origine + QPoint(px(left), px(top)));
    } else {
        finestra->sposta_twip(left, top);
    }
}

void carica_lista_perm(piattaforma::ListaReport *lista, LarghezzaNome larghezza, const QString &estensione) {
    if (!lista) return;
    lista->svuota();
    std::vector<VoceArchivio> voci;
    if (estensione == QStringLiteral(".prm")) {
        voci = elenca_permanenze(percorso_permanenze());
    } else {
        QStringList nomi;
        // The suffix match is case-sensitive, and a file named only by the extension is skipped,
        // since it would give an empty name.
        for (const QString &f : QDir(percorso_permanenze()).entryList(QDir::Files))
            if (f.endsWith(estensione, Qt::CaseSensitive) && f.size() > estensione.size())
                nomi << f.chopped(int(estensione.size()));
        // Names are ordered without regard to case, and ties fall back to a case-sensitive compare
        // so the order is total. For example, "ABC" comes before "abc".
        std::sort(nomi.begin(), nomi.end(), [](const QString &a, const QString &b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
        });
        for (const QString &n : nomi) {
            VoceArchivio v{n, {}};
            // When the header cannot be read, the default header stays, so the row shows empty
            // casino, date and table.
            if (auto h = leggi_intestazione(percorso_permanenza(n))) v.intestazione = *h;
            voci.push_back(std::move(v));
        }
    }
    for (const auto &v : voci)
        lista->aggiungi_riga(v.nome, {v.intestazione.casino, v.intestazione.data, v.intestazione.tavolo}, v.nome);
    // With the default widths, 7 rows exceed soglia 6 and the column gets 1500 twips, while 6 rows
    // get 1750.
    lista->imposta_larghezza(0, int(voci.size()) > larghezza.soglia ? larghezza.molte : larghezza.poche);
}

void adatta_bordo(QWidget *forma, QWidget *cornice) {
    if (!forma || !cornice) return;
    // 15 twips is one pixel. The cornice size is turned into twips so the 15-twip inset is
    // subtracted in the same unit.
    forma->setGeometry(px(15), px(15), px(twip(cornice->width()) - 15), px(twip(cornice->height()) - 15));
}

}  // namespace dq
