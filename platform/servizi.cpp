#include "servizi.h"

#include "dialogo_cartella.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <random>

#include "canale_guida.h"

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

// Effects whose file may still be decoding. Qt 6.4 can hang at exit when the
// program ends in the middle of a decode, so the end waits (bounded) for them.
QList<QPointer<QSoundEffect>> &effetti_in_corso() {
    static QList<QPointer<QSoundEffect>> l;
    return l;
}

void attendi_decodifiche() {
    auto in_caricamento = [] {
        for (const auto &e : effetti_in_corso())
            if (e && e->status() == QSoundEffect::Loading) return true;
        return false;
    };
    if (!in_caricamento()) return;
    // Asleep until the last decode ends (or the deadline): no polling.
    QEventLoop attesa;
    QTimer::singleShot(1000, &attesa, &QEventLoop::quit);
    for (const auto &e : effetti_in_corso()) {
        if (!e) continue;
        auto controlla = [&attesa, in_caricamento] {
            if (!in_caricamento()) attesa.quit();
        };
        QObject::connect(e, &QSoundEffect::statusChanged, &attesa, controlla);
        QObject::connect(e, &QObject::destroyed, &attesa, controlla);
    }
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
}

// Starts a wave file on the sound device without waiting. Without a sound
// server isPlaying() can stay true for ever: the effect is released after the
// file's own duration, never by waiting on it.
void avvia_effetto(const QString &percorso, qint64 durata) {
    auto *app = QCoreApplication::instance();
    if (!app) return;
    static QPointer<QCoreApplication> collegata;
    if (collegata != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, attendi_decodifiche);
        collegata = app;
    }
    auto &in_corso = effetti_in_corso();
    in_corso.removeAll(nullptr);
    auto *effetto = new QSoundEffect(app);
    in_corso << effetto;
    effetto->setSource(QUrl::fromLocalFile(percorso));
    effetto->play();
    QTimer::singleShot(durata + 2000, effetto, &QObject::deleteLater);
}

// Waits `ms` with the events of the program (not the player's input) still
// served, asleep in between: a loop ended by a timer, not a polling one.
void attendi_ms(qint64 ms) {
    if (!QCoreApplication::instance()) return;
    QEventLoop attesa;
    QTimer fine;
    fine.setSingleShot(true);
    fine.setTimerType(Qt::PreciseTimer);
    QObject::connect(&fine, &QTimer::timeout, &attesa, &QEventLoop::quit);
    fine.start(int(std::clamp<qint64>(ms, 0, 60'000)));
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
}

class TempoReale final : public CodaSuoni::Tempo {
public:
    void dopo(qint64 ms, std::function<void()> azione) override {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(azione));
    }
};

class SuoniReali final : public Suoni {
public:
    void suona(const QString &percorso, bool sincrono) override {
        if (!QFileInfo::exists(percorso)) return;
        const qint64 durata = durata_wave_ms(percorso);
        avvia_effetto(percorso, durata);
        if (sincrono) attendi_ms(durata + 100);
    }
    void accoda(const QString &percorso) override {
        // A missing file leaves no silence in the queue.
        if (!QFileInfo::exists(percorso) || !QCoreApplication::instance()) return;
        coda_.accoda(percorso);
    }

private:
    TempoReale tempo_;
    CodaSuoni coda_{tempo_, [](const QString &p) { avvia_effetto(p, durata_wave_ms(p)); },
                    [](const QString &p) { return durata_wave_ms(p); }};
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

qint64 durata_wave_ms(const QString &percorso) {
    constexpr qint64 kIgnota = 1000, kMassima = 5000;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return kIgnota;
    const QByteArray testa = f.read(12);
    if (testa.size() < 12 || !testa.startsWith("RIFF") || testa.mid(8, 4) != "WAVE") return kIgnota;
    auto u32 = [](const QByteArray &b, int i) {
        return quint32(uchar(b[i])) | quint32(uchar(b[i + 1])) << 8 | quint32(uchar(b[i + 2])) << 16 |
               quint32(uchar(b[i + 3])) << 24;
    };
    quint32 byte_al_secondo = 0;
    // Chunks in file order up to "data", whose size is capped by what the file holds.
    for (int giri = 0; giri < 64; ++giri) {
        const QByteArray c = f.read(8);
        if (c.size() < 8) break;
        const quint32 dim = u32(c, 4);
        if (c.startsWith("fmt ")) {
            const QByteArray fmt = f.read(qMin<quint32>(dim, 16));
            if (fmt.size() < 12) break;
            byte_al_secondo = u32(fmt, 8);
            if (!f.seek(f.pos() - fmt.size() + dim + (dim & 1))) break;
        } else if (c.startsWith("data")) {
            if (byte_al_secondo == 0) break;
            const qint64 dati = qMin<qint64>(dim, f.size() - f.pos());
            if (dati <= 0) break;
            return qMin<qint64>(dati * 1000 / byte_al_secondo, kMassima);
        } else if (!f.seek(f.pos() + dim + (dim & 1))) {
            break;
        }
    }
    return kIgnota;
}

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
    avvia_(percorso);
    const std::weak_ptr<int> vivo = vivo_;
    tempo_.dopo(qMax<qint64>(durata_(percorso), 0) + kPausaMs, [this, vivo] {
        if (!vivo.expired()) finito();
    });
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
Suoni &suoni() { return oppure<SuoniReali>(g_suoni); }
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

namespace dq::piattaforma {

// The looping sound of the real seam; a double overrides both.
namespace {
QPointer<QSoundEffect> g_ciclo;
}

void Suoni::suona_in_ciclo(const QString &percorso) {
    ferma_ciclo();
    if (!QFileInfo::exists(percorso) || !QCoreApplication::instance()) return;
    g_ciclo = new QSoundEffect(QCoreApplication::instance());
    g_ciclo->setSource(QUrl::fromLocalFile(percorso));
    g_ciclo->setLoopCount(QSoundEffect::Infinite);
    g_ciclo->play();
}

void Suoni::ferma_ciclo() {
    // Stopped and released at once: nothing waits for the device to say so.
    if (!g_ciclo) return;
    g_ciclo->stop();
    g_ciclo->deleteLater();
    g_ciclo = nullptr;
}

}  // namespace dq::piattaforma
