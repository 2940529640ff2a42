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
    if (esito.servizio_fermo) return QStringLiteral("Il servizio di stampa non risponde");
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
        const QString prima = esito.senza_risposta || esito.servizio_fermo ? perche_pdf(esito) + QStringLiteral(".\n")
                                                                            : QString();
        messaggi().avviso(padre,
                          QStringLiteral("Stampa non riuscita: non è stato stampato nulla.\n\n") + prima + esito.errore,
                          titolo);
        return false;
    }
    if (!esito.file_pdf.isEmpty()) {
        QString testo = perche_pdf(esito) + QStringLiteral(": la stampa è stata salvata nel file\n") +
                        QDir::toNativeSeparators(esito.file_pdf);
        if (esito.lavoro_rimasto > 0)
            testo += QStringLiteral("\n\nIl lavoro n. %1 è rimasto nella coda della stampante e potrebbe essere "
                                    "stampato più tardi.")
                         .arg(esito.lavoro_rimasto);
        messaggi().avviso(padre, testo, titolo);
    } else if (esito.in_pausa) {
        messaggi().avviso(padre,
                          QStringLiteral("La stampante \"%1\" è in pausa: la stampa resta nella sua coda e sarà "
                                         "stampata quando la stampante riprenderà.")
                              .arg(esito.stampante),
                          titolo);
    }
    return true;
}

}  // namespace dq
