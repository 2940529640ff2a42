#include "esegui_stampa.h"

#include <QDir>
#include <QPointer>
#include <QWindow>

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

// Tells where the pages went, or why nothing was printed; true when they
// reached the printer or a PDF.
bool avvisa(QWidget *padre, const EsitoStampa &esito);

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
    const bool riuscita = avvisa(padre, esito);
    // A window closed while the print went out closes now.
    for (const QPointer<QWindow> &w : chiusure_rimandate())
        if (w) w->close();
    return riuscita;
}

namespace {

bool avvisa(QWidget *padre, const EsitoStampa &esito) {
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
    } else if (esito.attende_password) {
        messaggi().avviso(padre,
                          QStringLiteral("La stampante \"%1\" chiede una password: la stampa resta nella sua coda e "
                                         "sarà stampata quando la password sarà data nelle impostazioni delle "
                                         "stampanti del sistema.")
                              .arg(esito.stampante),
                          titolo);
    } else if (!esito.errore_stampante.isEmpty()) {
        messaggi().avviso(padre,
                          QStringLiteral("La stampante \"%1\" è ferma per un errore: la stampa resta nella sua coda "
                                         "e sarà stampata quando la stampante riprenderà.\n%2.")
                              .arg(esito.stampante, esito.errore_stampante),
                          titolo);
    } else if (esito.in_pausa) {
        messaggi().avviso(padre,
                          QStringLiteral("La stampante \"%1\" è in pausa: la stampa resta nella sua coda e sarà "
                                         "stampata quando la stampante riprenderà.")
                              .arg(esito.stampante),
                          titolo);
    }
    return true;
}

}  // namespace

}  // namespace dq
