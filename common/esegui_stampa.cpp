#include "esegui_stampa.h"

#include <QPointer>
#include <QWindow>

#include "disegno.h"
#include "percorsi.h"
#include "servizi.h"
#include "servizi_cornice.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

bool esegui_stampa(QWidget *padre, const QString &nome_report, const DisegnoStampa &disegna) {
    EsitoStampa esito;
    {
        Clessidra clessidra;
        lascia_eventi();
        Blocco blocco(finestra_cornice());
        esito = stampante().stampa(nome_report, cartella_programma(), disegna);
        lascia_eventi();
    }
    const QString avviso = avviso_stampa(esito);
    if (!avviso.isEmpty()) messaggi().avviso(padre, avviso, kNomeProgramma);
    // A window closed while the print went out closes now.
    for (const QPointer<QWindow> &w : chiusure_rimandate())
        if (w) w->close();
    return esito.riuscita;
}

}  // namespace dq
