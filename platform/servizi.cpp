#include "servizi.h"

#include "barra_avvisi.h"
#include "dialogo_cartella.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <random>

#include "canale_guida.h"
#include "suoni_reali.h"

namespace dq::piattaforma {

namespace {

// A box takes the style sheet of the window it belongs to, whose labels may
// be drawn for a dark cloth (white text): its text takes the colour the box
// itself has under the skin.
void leggibile(QMessageBox &box) {
    box.ensurePolished();
    const QColor testo = box.palette().color(QPalette::WindowText);
    box.setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(testo.name()));
}

// A box with a short text is as wide as its title needs: the title bar shows
// the whole title beside its buttons. A message box sizes itself from its
// layout only, so the width goes in as a spacer across the layout.
void larghezza_per_il_titolo(QMessageBox &box) {
    QFont grassetto = box.font();
    grassetto.setBold(true);
    const int larghezza = QFontMetrics(grassetto).horizontalAdvance(box.windowTitle()) + 140;
    if (auto *griglia = qobject_cast<QGridLayout *>(box.layout()))
        griglia->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                         griglia->rowCount(), 0, 1, griglia->columnCount());
}

class MessaggiReali final : public Messaggi {
public:
    void avviso(QWidget *padre, const QString &testo, const QString &titolo) override {
        QMessageBox box(QMessageBox::NoIcon, titolo, testo, QMessageBox::Ok, padre);
        leggibile(box);
        larghezza_per_il_titolo(box);
        box.exec();
    }
    void avviso_spontaneo(const QString &testo, const QString &) override {
        CodaAvvisi::istanza().accoda(testo);
    }
    bool domanda(QWidget *padre, const QString &testo, const QString &titolo,
                 Predefinita predefinita) override {
        QMessageBox box(QMessageBox::Question, titolo, testo, QMessageBox::NoButton, padre);
        leggibile(box);
        auto *si = box.addButton(QString::fromUtf8("&Sì"), QMessageBox::YesRole);
        auto *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(predefinita == Predefinita::No ? no : si);
        box.setEscapeButton(no);
        larghezza_per_il_titolo(box);
        box.exec();
        return box.clickedButton() == si;
    }
};

class SceltaReale final : public SceltaCartella {
public:
    QString scegli(QWidget *padre, const QString &titolo, const QString &iniziale) override {
        return DialogoCartella::scegli(padre, titolo, iniziale);
    }
};

// One request to the guide program over its local channel; the answer line, or
// nothing when no guide is listening or it does not answer in time.
std::optional<QByteArray> chiedi_alla_guida(const char *richiesta) {
    QLocalSocket s;
    s.connectToServer(guida::nome_canale());
    if (!s.waitForConnected(guida::kAttesaMs)) return std::nullopt;
    s.write(QByteArray(richiesta) + '\n');
    if (!s.waitForBytesWritten(guida::kAttesaMs)) return std::nullopt;
    QByteArray risposta;
    while (!risposta.contains('\n')) {
        if (!s.waitForReadyRead(guida::kAttesaMs)) break;
        risposta += s.readAll();
    }
    s.disconnectFromServer();
    if (!risposta.contains('\n')) return std::nullopt;
    return risposta.left(risposta.indexOf('\n'));
}

// The desktop shows no other program's windows to a Qt program: the search sees
// the program's own top-level windows and, through its channel, the guide's.
class AvvioReale final : public Avvio {
public:
    static constexpr quintptr kIdGuida = 1;

    bool avvia(const QString &programma, const QStringList &argomenti) override {
        return QProcess::startDetached(programma, argomenti);
    }
    bool avvia_in(const QString &programma, const QString &cartella) override {
        return QProcess::startDetached(programma, {}, cartella);
    }
    QList<FinestraDesktop> finestre() override {
        QList<FinestraDesktop> l;
        for (QWindow *w : QGuiApplication::topLevelWindows())
            l.append({reinterpret_cast<quintptr>(w), w->title(), w->isVisible(),
                      w->parent() != nullptr || w->transientParent() != nullptr});
        if (const auto r = chiedi_alla_guida(guida::kFinestra); r && r->size() >= 2)
            l.append({kIdGuida, QString::fromUtf8(r->mid(2)), r->startsWith('1'), false});
        return l;
    }
    bool mostra_normale(quintptr id) override {
        if (id == 0) return false;
        if (id == kIdGuida) {
            const auto r = chiedi_alla_guida(guida::kMostra);
            return r && r->startsWith('1');
        }
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (reinterpret_cast<quintptr>(w) == id) {
                const bool era_visibile = w->isVisible();
                w->showNormal();
                w->raise();
                w->requestActivate();
                return era_visibile;
            }
        return false;
    }
};

class CasualeReale final : public Casuale {
public:
    CasualeReale() : motore_(std::random_device{}()) {}
    int intero(int minimo, int massimo) override {
        return std::uniform_int_distribution<int>(minimo, massimo)(motore_);
    }

private:
    std::mt19937 motore_;
};

class OrologioReale final : public Orologio {
public:
    QDateTime adesso() override { return QDateTime::currentDateTime(); }
};

Messaggi *g_messaggi = nullptr;
SceltaCartella *g_scelta = nullptr;
Suoni *g_suoni = nullptr;
Avvio *g_avvio = nullptr;
Casuale *g_casuale = nullptr;
Orologio *g_orologio = nullptr;

template <class Reale, class Base>
Base &oppure(Base *installato) {
    static Reale reale;
    return installato ? *installato : static_cast<Base &>(reale);
}

}  // namespace

CodaSuoni::CodaSuoni(Tempo &tempo, Avvia avvia, Durata durata)
    : tempo_(tempo), avvia_(std::move(avvia)), durata_(std::move(durata)) {}

void CodaSuoni::accoda(const QString &percorso) {
    if (!occupata_) {
        avvia_ora(percorso);
        return;
    }
    if (in_attesa() < kMassimoInAttesa) attesa_.push_back(percorso);
}

void CodaSuoni::avvia_ora(const QString &percorso) {
    occupata_ = true;
    const qint64 durata = qMax<qint64>(durata_(percorso), 0);
    fine_durata_ = tempo_.adesso() + durata;
    sentito_ = avvia_(percorso);
    // Nothing is heard to its end before its own length.
    dopo(durata, &CodaSuoni::guarda);
}

void CodaSuoni::dopo(qint64 ms, void (CodaSuoni::*azione)()) {
    const std::weak_ptr<int> vivo = vivo_;
    tempo_.dopo(ms, [this, vivo, azione] {
        if (!vivo.expired()) (this->*azione)();
    });
}

// The pause is kPausaMs from the moment the sound is found heard to its end
// (or never to be heard): its length when it is heard on time.
void CodaSuoni::guarda() {
    const qint64 oltre = tempo_.adesso() - fine_durata_;
    if (!sentito_ || sentito_() || oltre >= kAttesaMassimaMs) {
        sentito_ = nullptr;
        dopo(kPausaMs, &CodaSuoni::finito);
        return;
    }
    dopo(std::min(kPassoMs, kAttesaMassimaMs - oltre), &CodaSuoni::guarda);
}

void CodaSuoni::finito() {
    occupata_ = false;
    if (attesa_.empty()) return;
    const QString prossimo = attesa_.front();
    attesa_.pop_front();
    avvia_ora(prossimo);
}
}  // namespace dq::piattaforma

namespace dq::piattaforma {

Messaggi &messaggi() { return oppure<MessaggiReali>(g_messaggi); }
SceltaCartella &scelta_cartella() { return oppure<SceltaReale>(g_scelta); }
Suoni &suoni() { return g_suoni ? *g_suoni : suoni_reali(); }
Avvio &avvio() { return oppure<AvvioReale>(g_avvio); }
Casuale &casuale() { return oppure<CasualeReale>(g_casuale); }
Orologio &orologio() { return oppure<OrologioReale>(g_orologio); }

QString scegli_cartella(QWidget *padre, const QString &titolo, const QString &iniziale) {
    return scelta_cartella().scegli(padre, titolo, iniziale);
}

void imposta(Messaggi *m) { g_messaggi = m; }
void imposta(SceltaCartella *s) { g_scelta = s; }
void imposta(Suoni *s) { g_suoni = s; }
void imposta(Avvio *a) { g_avvio = a; }
void imposta(Casuale *c) { g_casuale = c; }
void imposta(Orologio *o) { g_orologio = o; }

}  // namespace dq::piattaforma
