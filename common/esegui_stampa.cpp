#include "esegui_stampa.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "disegno.h"
#include "gesti.h"
#include "percorsi.h"
#include "servizi.h"
#include "servizi_cornice.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

int g_stampe_in_corso = 0;

// What the watch of a printed job finds comes at any moment: its message
// waits until the player is free, back at the program's own event loop with
// nothing on top of it and nothing under way (no message, question or menu
// open, no handler letting events run, no print, window change, hourglass or
// window at work, as the table is while the wheel turns), and has been so,
// without a key or a click of his, for kQuieteMs: so that it never stands
// over a window that waits for him, nor comes under his fingers while he
// types or clicks. The messages go one after another, over the window the
// player is in, without holding him (Messaggi::avviso_spontaneo); one his
// gesture takes away unread comes again, first, once he is still again.
class AvvisiDopoStampa final : public QObject {
public:
    static constexpr qint64 kQuieteMs = 1500;

    explicit AvvisiDopoStampa(SorveglianzaStampe *sorveglianza) : QObject(sorveglianza) {
        segui_gesti();
        connect(sorveglianza, &SorveglianzaStampe::esito, this, [this](const EsitoStampa &e) {
            const QString testo = avviso_stampa(e);
            if (!testo.isEmpty()) coda_ << testo;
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

    // Nothing waits to be told, and nothing is on screen.
    bool tutti_detti() const { return coda_.isEmpty() && !in_vista_; }

    void mostra() {
        if (in_vista_ || coda_.isEmpty()) return;
        if (!libero()) {
            riprova_.start();
            return;
        }
        QWidget *padre = QApplication::activeWindow();
        if (!padre) padre = finestra_cornice();
        in_vista_ = true;
        const QPointer<AvvisiDopoStampa> io(this);
        messaggi().avviso_spontaneo(padre, coda_.first(), kNomeProgramma, [io](bool letto) {
            if (!io) return;
            io->in_vista_ = false;
            // Taken away unread: again, first, once he is still.
            if (letto)
                io->coda_.removeFirst();
            else
                nota_gesto();
            if (!io->coda_.isEmpty()) io->riprova_.start();
        });
    }

private:
    static bool libero() {
        QWidget *attiva = QApplication::activeWindow();
        const bool occupato = eventi_annidati() || g_stampe_in_corso > 0 || QApplication::activeModalWidget() ||
                              QApplication::activePopupWidget() || finestra_bloccata() ||
                              QApplication::overrideCursor() || (attiva && !attiva->isEnabled());
        // The stillness is counted from the end of what kept him busy as
        // from his last gesture.
        if (occupato) nota_gesto();
        return !occupato && ms_dall_ultimo_gesto() >= kQuieteMs;
    }

    QStringList coda_;
    QTimer riprova_;
    bool in_vista_ = false;  // one of them is on screen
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

bool attendi_avvisi_stampa(std::chrono::milliseconds limite) {
    const QDeadlineTimer scadenza(limite);
    if (!attendi_sorveglianze(limite)) return false;
    const QPointer<AvvisiDopoStampa> avvisi = AvvisiDopoStampa::installa();
    while (avvisi && !avvisi->tutti_detti() && !scadenza.hasExpired()) {
        QEventLoop ciclo;
        QTimer::singleShot(10, &ciclo, &QEventLoop::quit);
        ciclo.exec();
    }
    return !avvisi || avvisi->tutti_detti();
}

}  // namespace dq
