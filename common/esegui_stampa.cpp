#include "esegui_stampa.h"

#include <QDir>

#include "disegno.h"
#include "percorsi.h"
#include "servizi.h"
#include "servizi_cornice.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

// Why the pages went to a PDF file rather than to a printer.
QString perche_pdf(const EsitoStampa &esito) {
    if (!esito.senza_risposta) return QString::fromUtf8("Non c'è una stampante predefinita");
    if (esito.stampante.isEmpty()) return QStringLiteral("La stampante predefinita non ha risposto in tempo");
    return QStringLiteral("La stampante \"%1\" non ha risposto in tempo").arg(esito.stampante);
}

}  // namespace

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
        const QString prima = esito.senza_risposta ? perche_pdf(esito) + QStringLiteral(".\n") : QString();
        messaggi().avviso(padre,
                          QStringLiteral("Stampa non riuscita: non è stato stampato nulla.\n\n") + prima + esito.errore,
                          titolo);
        return false;
    }
    if (!esito.file_pdf.isEmpty())
        messaggi().avviso(padre, perche_pdf(esito) + QStringLiteral(": la stampa è stata salvata nel file\n") +
                                     QDir::toNativeSeparators(esito.file_pdf),
                          titolo);
    return true;
}

}  // namespace dq
