#include "esegui_stampa.h"

#include <QDir>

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
    const QString titolo = kNomeProgramma;
    if (!esito.riuscita) {
        messaggi().avviso(padre, QStringLiteral("Stampa non riuscita: non è stato stampato nulla.\n\n") + esito.errore,
                          titolo);
        return false;
    }
    if (!esito.file_pdf.isEmpty())
        messaggi().avviso(padre,
                          QString::fromUtf8("Non c'è una stampante predefinita: la stampa è stata salvata nel file\n") +
                              QDir::toNativeSeparators(esito.file_pdf),
                          titolo);
    return true;
}

}  // namespace dq
