#include "stampante.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QInputEvent>
#include <QWindow>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPointer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <future>
#include <optional>
#include <thread>

#include "disegno.h"
#include "file_testo.h"
#include "servizi.h"

namespace dq::piattaforma {

namespace {

// While the seam waits for the print service the window frozen for the
// report draws again: no page is being drawn meanwhile.
class Disgelo {
public:
    Disgelo() : finestra_(finestra_bloccata()) {
        if (finestra_) sblocca_aggiornamento();
    }
    ~Disgelo() {
        if (finestra_) blocca_aggiornamento(finestra_);
    }
    Disgelo(const Disgelo &) = delete;
    Disgelo &operator=(const Disgelo &) = delete;

private:
    QPointer<QWidget> finestra_;
};

// While the seam waits, keys, clicks and drops reach no window; a window's
// close request (Alt+F4, its close button) is kept for the caller to honour
// once the print is over. (Left queued, as an event loop that excludes user
// input leaves it, the request would come only with the next event from the
// window system, under the message box that follows, and be lost there.)
class SenzaInput final : public QObject {
public:
    SenzaInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~SenzaInput() override { QCoreApplication::instance()->removeEventFilter(this); }
    SenzaInput(const SenzaInput &) = delete;
    SenzaInput &operator=(const SenzaInput &) = delete;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!e->spontaneous()) return false;
        switch (e->type()) {
        case QEvent::Close:
            if (auto *w = qobject_cast<QWindow *>(o); w && !g_chiusure.contains(w)) g_chiusure.append(w);
            e->ignore();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            return true;
        default:
            return dynamic_cast<QInputEvent *>(e) != nullptr;
        }
    }

public:
    static inline QList<QPointer<QWindow>> g_chiusure;
};

// Runs `lavoro` on a thread of its own and waits for it at most `limite`; on
// the user-interface thread the events other than input go on meanwhile
// (windows repaint, timers tick). Empty when the time ran out: the
// thread is then left to end on its own, holding whatever it took by value,
// and nothing ever waits for it, not even the program's exit.
template <typename T>
std::optional<T> entro(std::function<T()> lavoro, std::chrono::milliseconds limite) {
    auto compito = std::make_shared<std::packaged_task<T()>>(std::move(lavoro));
    std::future<T> futuro = compito->get_future();
    try {
        std::thread([compito] { (*compito)(); }).detach();
    } catch (const std::system_error &) {
        return std::nullopt;  // no thread to be had: as a service that does not answer
    }
    const auto pronto = [&futuro] { return futuro.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    const QDeadlineTimer scadenza(limite);
    auto *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        const Disgelo disgelo;
        const SenzaInput senza_input;
        QEventLoop ciclo;
        QTimer controllo;
        controllo.setInterval(10);
        QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
            if (pronto() || scadenza.hasExpired()) ciclo.quit();
        });
        controllo.start();
        if (!pronto()) ciclo.exec();
    } else {
        futuro.wait_for(limite);
    }
    if (!pronto()) return std::nullopt;
    return futuro.get();
}

// Draws the report on a PDF of the given paper, into `file` (open for
// writing); false with the reason when the pages could not be written.
bool disegna_pdf(QIODevice &file, const QString &nome, const QPageLayout &pagina, const DisegnoStampa &disegna,
                 QString *errore) {
    QPdfWriter pdf(&file);
    pdf.setResolution(1200);
    pdf.setTitle(nome);
    pdf.setCreator(QCoreApplication::applicationName());  // the program's name, set at start-up
    if (!pdf.setPageLayout(pagina)) pdf.setPageLayout(pagina_predefinita());
    SuperficiePittore s(&pdf, kLarghezzaReport);
    if (!s.inizia()) {
        errore->clear();
        return false;
    }
    disegna(s);
    return s.fine(errore);
}

QString impossibile_scrivere(const QString &percorso, const QString &motivo) {
    const QString nativo = QDir::toNativeSeparators(percorso);
    if (motivo.isEmpty()) return QStringLiteral("Impossibile scrivere il file %1.").arg(nativo);
    return QStringLiteral("Impossibile scrivere il file %1 (%2).").arg(nativo, motivo);
}

// Keeps `pagine` at `percorso`, whole or not at all, through the program's own
// writer (its failures come with the reason in Italian).
EsitoStampa salva_pdf(const QString &percorso, const QByteArray &pagine) {
    EsitoStampa e;
    QString motivo;
    if (!scrivi_atomico(percorso, pagine, &motivo)) {
        e.errore = impossibile_scrivere(percorso, motivo);
        return e;
    }
    e.riuscita = true;
    e.file_pdf = percorso;
    return e;
}

// The report as a PDF at `percorso`; nothing is drawn for a folder that is not there.
EsitoStampa su_pdf(const QString &percorso, const QString &nome, const DisegnoStampa &disegna) {
    if (!QFileInfo(QFileInfo(percorso).absolutePath()).isDir()) {
        EsitoStampa e;
        e.errore = impossibile_scrivere(percorso, testo_errore(ENOENT));
        return e;
    }
    QByteArray pagine;
    QBuffer memoria(&pagine);
    memoria.open(QIODevice::WriteOnly);
    QString errore;
    if (!disegna_pdf(memoria, nome, pagina_predefinita(), disegna, &errore)) {
        EsitoStampa e;
        e.errore = impossibile_scrivere(percorso, errore);
        return e;
    }
    memoria.close();
    return salva_pdf(percorso, pagine);
}

// The pages already drawn for the printer, kept at `percorso`: the same pages
// the printer would have had.
EsitoStampa copia_pdf(const QString &origine, const QString &percorso) {
    QFile pagine(origine);
    if (!pagine.open(QIODevice::ReadOnly)) {
        EsitoStampa e;
        e.errore = impossibile_scrivere(percorso, motivo_lettura(origine));
        return e;
    }
    return salva_pdf(percorso, pagine.readAll());
}

class StampanteReale final : public Stampante {
public:
    StampanteReale(std::shared_ptr<ServizioStampa> servizio, AtteseStampa attese)
        : servizio_(std::move(servizio)), attese_(attese) {}

    EsitoStampa stampa(const QString &nome_report, const QString &cartella_pdf,
                       const DisegnoStampa &disegna) override {
        auto servizio = servizio_;
        const auto predefinita =
            entro<StampantePredefinita>([servizio] { return servizio->predefinita(); }, attese_.predefinita);
        // By value: a watch of the job keeps it.
        const auto percorso = [cartella_pdf, nome_report] {
            return percorso_pdf(cartella_pdf, nome_report, orologio().adesso());
        };
        if (predefinita && predefinita->stato == StampantePredefinita::Stato::Trovata)
            return su_stampante(*predefinita, nome_report, percorso, disegna);
        EsitoStampa e = su_pdf(percorso(), nome_report, disegna);
        e.senza_risposta = !predefinita || predefinita->stato == StampantePredefinita::Stato::NonRisponde;
        e.servizio_fermo = predefinita && predefinita->stato == StampantePredefinita::Stato::Ferma;
        return e;
    }

private:
    EsitoStampa su_stampante(const StampantePredefinita &p, const QString &nome,
                             const std::function<QString()> &percorso, const DisegnoStampa &disegna);
    void sorveglia(const QString &stampante, int lavoro, const std::function<QString()> &percorso,
                   const QString &pagine);

    std::shared_ptr<ServizioStampa> servizio_;
    AtteseStampa attese_;
};

// The pages are drawn on a PDF of the printer's own paper in a scratch file,
// which goes to the printer as one job and is removed afterwards, whatever the
// outcome. Every answer of the service is reported; when it does not answer,
// or the connection to it is lost before it has the job, those same pages are
// kept in the folder.
EsitoStampa StampanteReale::su_stampante(const StampantePredefinita &p, const QString &nome,
                                         const std::function<QString()> &percorso, const DisegnoStampa &disegna) {
    EsitoStampa e;
    QTemporaryFile pagine(QDir(QDir::tempPath()).filePath(QStringLiteral("durireva-XXXXXX.pdf")));
    if (!pagine.open()) {
        e.errore = impossibile_scrivere(pagine.fileTemplate(), pagine.errorString());
        return e;
    }
    QString errore;
    const bool disegnate = disegna_pdf(pagine, nome, p.pagina, disegna, &errore);
    pagine.close();
    if (!disegnate) {
        e.errore = impossibile_scrivere(pagine.fileName(), errore);
        return e;
    }
    auto servizio = servizio_;
    auto consegna = std::make_shared<ConsegnaLavoro>();
    auto invio = entro<EsitoInvio>(
        [servizio, consegna, stampante = p.nome, file = pagine.fileName(), nome, carta = p.carta] {
            return servizio->invia(stampante, file, nome, carta, *consegna);
        },
        attese_.invio);
    // Out of time: a job whose document the printer has whole is sent; one
    // still on its way is taken back, the service stopping its send.
    int rimasto = 0;
    if (!invio) {
        const ConsegnaLavoro::Stato fin_qui = consegna->abbandona();
        rimasto = fin_qui.lavoro;
        if (fin_qui.consegnato) invio = EsitoInvio{EsitoInvio::Stato::Accettata, {}, rimasto};
    } else if (invio->stato != EsitoInvio::Stato::Accettata) {
        rimasto = invio->lavoro;
    }
    const auto stato = invio ? invio->stato : EsitoInvio::Stato::NonRisponde;
    e.stampante = p.nome;
    if (stato == EsitoInvio::Stato::Accettata) {
        e.riuscita = true;
        if (invio->lavoro > 0) sorveglia(p.nome, invio->lavoro, percorso, pagine.fileName());
        return e;
    }
    // A job the service created and did not take whole must neither wait
    // empty in the queue nor print later as well: it is taken back. One that
    // has printed meanwhile is reported as printed.
    if (rimasto > 0) {
        const auto annullato = entro<ServizioStampa::Annullamento>(
            [servizio, stampante = p.nome, rimasto] { return servizio->annulla(stampante, rimasto); }, attese_.annullo);
        if (annullato && *annullato == ServizioStampa::Annullamento::Stampato) {
            e.riuscita = true;
            return e;
        }
        if (annullato && *annullato == ServizioStampa::Annullamento::Annullato) rimasto = 0;
    }
    e.lavoro_rimasto = rimasto;
    QString motivo = invio ? invio->motivo.trimmed() : QString();
    if (motivo.endsWith(QLatin1Char('.'))) motivo.chop(1);  // the message ends it
    switch (stato) {
    case EsitoInvio::Stato::Password:
        e.errore = QStringLiteral("La stampante \"%1\" chiede una password: la stampa non le è stata inviata.").arg(p.nome);
        return e;
    case EsitoInvio::Stato::Rifiutata:
        e.errore = QStringLiteral("La stampante \"%1\" non ha accettato la stampa.").arg(p.nome);
        if (!motivo.isEmpty()) e.errore += QLatin1Char('\n') + motivo + QLatin1Char('.');
        return e;
    case EsitoInvio::Stato::Fallita:
        e.errore = motivo.isEmpty()
                       ? QStringLiteral("Stampa non riuscita sulla stampante \"%1\".").arg(p.nome)
                       : QStringLiteral("Stampa non riuscita sulla stampante \"%1\": %2.").arg(p.nome, motivo);
        return e;
    case EsitoInvio::Stato::Accettata:
    case EsitoInvio::Stato::NonRisponde:
    case EsitoInvio::Stato::Interrotta:
    case EsitoInvio::Stato::NonCreata:
        break;
    }
    // The printer did not get the job: the same pages are kept in the folder.
    e = copia_pdf(pagine.fileName(), percorso());
    e.senza_risposta = stato == EsitoInvio::Stato::NonRisponde;
    e.interrotta = stato == EsitoInvio::Stato::Interrotta;
    e.non_creata = stato == EsitoInvio::Stato::NonCreata;
    e.stampante = p.nome;
    e.lavoro_rimasto = rimasto;
    return e;
}

// The job the printer has just taken is watched on a thread of its own: the
// watch keeps the pages, so that a job the printer then cancels or aborts
// leaves them in the folder, as a job that never reached it does. What it
// finds is told on the user-interface thread, the PDF written there.
void StampanteReale::sorveglia(const QString &stampante, int lavoro, const std::function<QString()> &percorso,
                               const QString &pagine) {
    auto *sorveglianza = SorveglianzaStampe::istanza();
    if (!sorveglianza || QThread::currentThread() != sorveglianza->thread()) return;
    QFile file(pagine);
    const QByteArray copia = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QString non_letta = copia.isEmpty() ? motivo_lettura(pagine) : QString();
    auto servizio = servizio_;
    const auto limite = attese_.sorveglianza;
    sorveglianza->avvia(
        [servizio, stampante, lavoro, limite](Arresto &fermo) {
            return servizio->sorveglia(stampante, lavoro, limite, fermo);
        },
        [sorveglianza, stampante, lavoro, percorso, copia, non_letta](const EsitoInvio &r) {
            EsitoStampa e;
            if (r.annullata || r.sorte_ignota || r.tolta_prima_di_iniziare) {
                if (copia.isEmpty())
                    e.errore = impossibile_scrivere(percorso(), non_letta);
                else
                    e = salva_pdf(percorso(), copia);
            }
            if (r.sorte_ignota) {
                e.lavoro_sorte_ignota = lavoro;
            } else if (r.tolta_prima_di_iniziare) {
                e.lavoro_tolto = lavoro;
            } else if (r.annullata) {
                e.annullata = true;
                e.annullata_da = r.annullata_da;
                e.lavoro_annullato = lavoro;
                e.motivo_annullo = r.motivo.trimmed();
                if (e.motivo_annullo.endsWith(QLatin1Char('.'))) e.motivo_annullo.chop(1);
            } else {
                e.riuscita = true;
                e.in_pausa = r.in_pausa;
                e.attende_password = r.attende_password;
                e.errore_stampante = r.errore_stampante.trimmed();
                if (e.errore_stampante.endsWith(QLatin1Char('.'))) e.errore_stampante.chop(1);
            }
            e.stampante = stampante;
            if (!avviso_stampa(e).isEmpty()) emit sorveglianza->esito(e);
        });
}

// Why the pages went to a PDF file rather than to a printer.
QString perche_pdf(const EsitoStampa &esito) {
    if (esito.servizio_fermo) return QStringLiteral("Il servizio di stampa non risponde");
    if (esito.interrotta)
        return QStringLiteral("La connessione con il servizio di stampa si è interrotta durante l'invio alla "
                              "stampante \"%1\"")
            .arg(esito.stampante);
    if (esito.annullata) {
        // The printer is named as the one that cancelled only where the
        // print service says it did.
        switch (esito.annullata_da) {
        case ChiAnnulla::Stampante:
            return QStringLiteral("La stampante \"%1\" ha annullato il lavoro n. %2 invece di stamparlo")
                .arg(esito.stampante)
                .arg(esito.lavoro_annullato);
        case ChiAnnulla::Coda:
            return QStringLiteral("Il lavoro n. %2 è stato annullato dalla coda di stampa della stampante \"%1\" "
                                  "prima di essere stampato")
                .arg(esito.stampante)
                .arg(esito.lavoro_annullato);
        case ChiAnnulla::Ignoto:
            return QStringLiteral("Il lavoro n. %2 per la stampante \"%1\" è stato annullato prima di essere "
                                  "stampato")
                .arg(esito.stampante)
                .arg(esito.lavoro_annullato);
        }
    }
    if (esito.non_creata)
        return QStringLiteral("Il servizio di stampa non ha creato il lavoro per la stampante \"%1\"")
            .arg(esito.stampante);
    if (esito.lavoro_sorte_ignota > 0)
        return QStringLiteral("La stampante \"%1\" è stata tolta dal servizio di stampa mentre aveva il lavoro n. %2 "
                              "e non si sa se l'abbia stampato")
            .arg(esito.stampante)
            .arg(esito.lavoro_sorte_ignota);
    if (esito.lavoro_tolto > 0)
        return QStringLiteral("La stampante \"%1\" è stata tolta dal servizio di stampa prima di cominciare a "
                              "stampare il lavoro n. %2, che non è stato stampato")
            .arg(esito.stampante)
            .arg(esito.lavoro_tolto);
    if (!esito.senza_risposta) return QString::fromUtf8("Non c'è una stampante predefinita");
    if (esito.stampante.isEmpty()) return QStringLiteral("La stampante predefinita non ha risposto in tempo");
    return QStringLiteral("La stampante \"%1\" non ha risposto in tempo").arg(esito.stampante);
}

// The print service's words for a cancelled job, on a line of their own.
QString motivo_annullo(const EsitoStampa &esito) {
    if (!esito.annullata || esito.motivo_annullo.isEmpty()) return {};
    return QLatin1Char('\n') + esito.motivo_annullo + QLatin1Char('.');
}

QString lavoro_rimasto(const EsitoStampa &esito) {
    if (esito.lavoro_rimasto <= 0) return {};
    return QStringLiteral("\n\nIl lavoro n. %1 è rimasto nella coda della stampante e potrebbe essere stampato più "
                          "tardi.")
        .arg(esito.lavoro_rimasto);
}

Stampante *g_stampante = nullptr;

}  // namespace

std::unique_ptr<Stampante> stampante_di_sistema(std::shared_ptr<ServizioStampa> servizio, AtteseStampa attese) {
    return std::make_unique<StampanteReale>(std::move(servizio), attese);
}

QString percorso_pdf(const QString &cartella, const QString &nome_report, const QDateTime &quando) {
    QString nome = nome_report;
    nome.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    const QString base = nome.trimmed() + QLatin1Char(' ') + quando.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QDir dir(cartella);
    QString percorso = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(percorso); ++n)
        percorso = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return percorso;
}

Stampante &stampante() {
    static const std::unique_ptr<Stampante> reale = stampante_di_sistema(servizio_cups());
    return g_stampante ? *g_stampante : *reale;
}

void imposta(Stampante *s) { g_stampante = s; }

QString avviso_stampa(const EsitoStampa &esito) {
    // A job lost with its printer may have printed: said so, and that its
    // pages could not be kept either.
    if (!esito.riuscita && esito.lavoro_sorte_ignota > 0)
        return perche_pdf(esito) + QStringLiteral(".\n") + esito.errore;
    if (!esito.riuscita) {
        const bool con_pdf = esito.senza_risposta || esito.servizio_fermo || esito.interrotta || esito.annullata ||
                             esito.non_creata || esito.lavoro_tolto > 0;
        return QStringLiteral("Stampa non riuscita: non è stato stampato nulla.\n\n") +
               (con_pdf ? perche_pdf(esito) + QStringLiteral(".\n") : QString()) + esito.errore +
               lavoro_rimasto(esito) + motivo_annullo(esito);
    }
    if (!esito.file_pdf.isEmpty())
        return perche_pdf(esito) + QStringLiteral(": la stampa è stata salvata nel file\n") +
               QDir::toNativeSeparators(esito.file_pdf) + lavoro_rimasto(esito) + motivo_annullo(esito);
    if (esito.attende_password)
        return QStringLiteral("La stampante \"%1\" chiede una password: la stampa resta nella sua coda e sarà "
                              "stampata quando la password sarà data nelle impostazioni delle stampanti del sistema.")
            .arg(esito.stampante);
    if (!esito.errore_stampante.isEmpty())
        return QStringLiteral("La stampante \"%1\" è ferma per un errore: la stampa resta nella sua coda e sarà "
                              "stampata quando la stampante riprenderà.\n%2.")
            .arg(esito.stampante, esito.errore_stampante);
    if (esito.in_pausa)
        return QStringLiteral("La stampante \"%1\" è in pausa: la stampa resta nella sua coda e sarà stampata quando "
                              "la stampante riprenderà.")
            .arg(esito.stampante);
    return {};
}

QList<QPointer<QWindow>> chiusure_rimandate() { return std::exchange(SenzaInput::g_chiusure, {}); }

struct SorveglianzaStampe::Voce {
    std::thread filo;
    Arresto fermo;
    std::mutex m;
    std::condition_variable cv;
    bool finita = false;  // the thread has nothing more to do
};

SorveglianzaStampe::~SorveglianzaStampe() { ferma_tutte(); }

SorveglianzaStampe *SorveglianzaStampe::istanza() {
    static QPointer<SorveglianzaStampe> g;
    auto *app = QCoreApplication::instance();
    if (!g && app && QThread::currentThread() == app->thread()) {
        g = new SorveglianzaStampe(app);
        // Before the windows and the services they use go.
        connect(app, &QCoreApplication::aboutToQuit, g, &SorveglianzaStampe::ferma_tutte);
    }
    return g;
}

bool SorveglianzaStampe::avvia(std::function<EsitoInvio(Arresto &)> guarda,
                               std::function<void(const EsitoInvio &)> fine) {
    auto voce = std::make_shared<Voce>();
    const std::lock_guard<std::mutex> blocco(*m_);
    try {
        voce->filo = std::thread([this, m = m_, voce, guarda = std::move(guarda), fine = std::move(fine)] {
            const EsitoInvio r = guarda(voce->fermo);
            {
                // Under the lock: once stopped, a watch posts nothing (and
                // touches nothing of this object); before, this object is
                // still there.
                const std::lock_guard<std::mutex> blocco(*m);
                if (!voce->fermo.chiesto())
                    QMetaObject::invokeMethod(
                        this,
                        [this, voce, r, fine] {
                            {
                                const std::lock_guard<std::mutex> blocco(*m_);
                                const auto it = std::find(voci_.begin(), voci_.end(), voce);
                                if (it == voci_.end()) return;  // stopped meanwhile
                                voci_.erase(it);
                            }
                            voce->filo.join();
                            fine(r);
                        },
                        Qt::QueuedConnection);
            }
            const std::lock_guard<std::mutex> fatto(voce->m);
            voce->finita = true;
            voce->cv.notify_all();
        });
    } catch (const std::system_error &) {
        return false;
    }
    voci_.push_back(voce);
    return true;
}

void SorveglianzaStampe::ferma_tutte() {
    std::list<std::shared_ptr<Voce>> tutte;
    {
        const std::lock_guard<std::mutex> blocco(*m_);
        for (const auto &v : voci_) v->fermo.chiedi();
        tutte.swap(voci_);
    }
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const auto &v : tutte) {
        std::unique_lock<std::mutex> attesa(v->m);
        const bool finita = v->cv.wait_until(attesa, scadenza, [&v] { return v->finita; });
        attesa.unlock();
        if (finita)
            v->filo.join();
        else
            v->filo.detach();
    }
}

int SorveglianzaStampe::attive() const {
    const std::lock_guard<std::mutex> blocco(*m_);
    return int(voci_.size());
}

void ferma_sorveglianze() {
    if (auto *s = SorveglianzaStampe::istanza()) s->ferma_tutte();
}

bool attendi_sorveglianze(std::chrono::milliseconds limite) {
    auto *s = SorveglianzaStampe::istanza();
    if (!s) return true;
    const QDeadlineTimer scadenza(limite);
    while (s->attive() > 0 && !scadenza.hasExpired()) {
        QEventLoop ciclo;
        QTimer::singleShot(10, &ciclo, &QEventLoop::quit);
        ciclo.exec();
    }
    return s->attive() == 0;
}

}  // namespace dq::piattaforma
