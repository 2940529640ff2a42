#include "esegui_stampa.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "disegno.h"
#include "percorsi.h"
#include "servizi.h"
#include "servizi_cornice.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

int g_stampe_in_corso = 0;

// What the watch of a printed job finds comes at any moment: its message
// waits until the player is back at the program's own event loop with nothing
// on top of it (no message, question or menu open, no print or window change
// going on), so that it never stands over a window that waits for him, nor
// under input that is dropped. The messages go one after another, over the
// window the player is in.
class AvvisiDopoStampa final : public QObject {
public:
    explicit AvvisiDopoStampa(SorveglianzaStampe *sorveglianza) : QObject(sorveglianza) {
        connect(sorveglianza, &SorveglianzaStampe::esito, this, [this](const EsitoStampa &e) {
            coda_ << avviso_stampa(e);
            mostra();
        });
        riprova_.setSingleShot(true);
        riprova_.setInterval(100);
        connect(&riprova_, &QTimer::timeout, this, &AvvisiDopoStampa::mostra);
    }

    static AvvisiDopoStampa *installa() {
        auto *s = SorveglianzaStampe::istanza();
        if (!s) return nullptr;
        auto *a = s->findChild<AvvisiDopoStampa *>(QString(), Qt::FindDirectChildrenOnly);
        return a ? a : new AvvisiDopoStampa(s);
    }

    void mostra() {
        while (!coda_.isEmpty()) {
            if (!libero()) {
                riprova_.start();
                return;
            }
            const QString testo = coda_.takeFirst();
            if (testo.isEmpty()) continue;
            QWidget *padre = QApplication::activeWindow();
            if (!padre) padre = finestra_cornice();
            messaggi().avviso(padre, testo, kNomeProgramma);
        }
    }

private:
    static bool libero() {
        return QThread::currentThread()->loopLevel() <= 1 && g_stampe_in_corso == 0 &&
               !QApplication::activeModalWidget() && !QApplication::activePopupWidget() && !finestra_bloccata();
    }

    QStringList coda_;
    QTimer riprova_;
};

}  // namespace

bool esegui_stampa(QWidget *padre, const QString &nome_report, const DisegnoStampa &disegna) {
    const QPointer<AvvisiDopoStampa> avvisi = AvvisiDopoStampa::installa();
    EsitoStampa esito;
    {
        ++g_stampe_in_corso;
        Clessidra clessidra;
        lascia_eventi();
        Blocco blocco(finestra_cornice());
        esito = stampante().stampa(nome_report, cartella_programma(), disegna);
        lascia_eventi();
        --g_stampe_in_corso;
    }
    const QString avviso = avviso_stampa(esito);
    if (!avviso.isEmpty()) messaggi().avviso(padre, avviso, kNomeProgramma);
    // A window closed while the print went out closes now.
    for (const QPointer<QWindow> &w : chiusure_rimandate())
        if (w) w->close();
    // What a watch found while the print went on (an earlier print's, or
    // this one's already), after this print's own message.
    if (avvisi) avvisi->mostra();
    return esito.riuscita;
}

}  // namespace dq
