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

namespace {

// What the watch of a printed job finds comes at any moment: it is told as
// it comes, in the bars of messages of the program's windows, which never
// take the keyboard from him.
class AvvisiDopoStampa final : public QObject {
public:
    explicit AvvisiDopoStampa(SorveglianzaStampe *sorveglianza) : QObject(sorveglianza) {
        connect(sorveglianza, &SorveglianzaStampe::esito, this, [](const EsitoStampa &e) {
            const QString testo = avviso_stampa(e);
            if (testo.isEmpty()) return;
            messaggi().avviso_spontaneo(testo, kNomeProgramma);
        });
    }

    static void installa() {
        auto *s = SorveglianzaStampe::istanza();
        if (s && !s->findChild<AvvisiDopoStampa *>(QString(), Qt::FindDirectChildrenOnly)) new AvvisiDopoStampa(s);
    }
};

}  // namespace

bool esegui_stampa(QWidget *padre, const QString &nome_report, const DisegnoStampa &disegna) {
    AvvisiDopoStampa::installa();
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

bool attendi_avvisi_stampa(std::chrono::milliseconds limite) {
    AvvisiDopoStampa::installa();
    return attendi_sorveglianze(limite);
}

}  // namespace dq
