#include "esegui_stampa.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QInputEvent>
#include <QList>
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

// While the seam waits for the printer, keys, clicks and a window's close
// request wait too. Afterwards the keys and clicks are dropped (they were
// meant for windows that did not answer), and a close request (Alt+F4, the
// frame's close button) is kept, to be honoured once the message is read:
// left to a message box's loop it would be lost.
bool avvisa(QWidget *padre, const EsitoStampa &esito);

class ChiusureInAttesa final : public QObject {
public:
    // Takes the input that came during the wait.
    void raccogli() {
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    // Closes the windows whose close was asked for.
    void onora() {
        for (const QPointer<QWindow> &w : std::as_const(finestre_))
            if (w) w->close();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Close && e->spontaneous()) {
            if (auto *w = qobject_cast<QWindow *>(o); w && !finestre_.contains(w)) finestre_.append(w);
            e->ignore();
            return true;
        }
        return e->spontaneous() && dynamic_cast<QInputEvent *>(e) != nullptr;
    }

private:
    QList<QPointer<QWindow>> finestre_;
};

}  // namespace

bool esegui_stampa(QWidget *padre, const QString &nome_report, const DisegnoStampa &disegna) {
    EsitoStampa esito;
    ChiusureInAttesa chiusure;
    {
        Clessidra clessidra;
        lascia_eventi();
        Blocco blocco(finestra_cornice());
        esito = stampante().stampa(nome_report, cartella_programma(), disegna);
        lascia_eventi();
        chiusure.raccogli();
    }
    const bool riuscita = avvisa(padre, esito);
    chiusure.onora();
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
