#include "servizi.h"

#include "dialogo_cartella.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QWindow>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>
#include <optional>
#include <random>

#include "canale_guida.h"

namespace dq::piattaforma {

namespace {

class MessaggiReali final : public Messaggi {
public:
    void avviso(QWidget *padre, const QString &testo, const QString &titolo) override {
        QMessageBox box(QMessageBox::NoIcon, titolo, testo, QMessageBox::Ok, padre);
        box.exec();
    }
    bool domanda(QWidget *padre, const QString &testo, const QString &titolo,
                 Predefinita predefinita) override {
        QMessageBox box(QMessageBox::Question, titolo, testo, QMessageBox::NoButton, padre);
        auto *si = box.addButton(QString::fromUtf8("&Sì"), QMessageBox::YesRole);
        auto *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(predefinita == Predefinita::No ? no : si);
        box.setEscapeButton(no);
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

// Duration of a PCM wave file from its header; 1 s when it cannot be read.
qint64 durata_wave_ms(const QString &percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return 1000;
    const QByteArray h = f.read(44);
    if (h.size() < 44 || !h.startsWith("RIFF")) return 1000;
    const quint32 byte_al_secondo = quint32(uchar(h[28])) | quint32(uchar(h[29])) << 8 |
                                    quint32(uchar(h[30])) << 16 | quint32(uchar(h[31])) << 24;
    const qint64 dati = f.size() - 44;
    if (byte_al_secondo == 0 || dati <= 0) return 1000;
    return qMin<qint64>(dati * 1000 / byte_al_secondo, 5000);
}

class SuoniReali final : public Suoni {
public:
    void suona(const QString &percorso, bool sincrono) override {
        if (!QFileInfo::exists(percorso)) return;
        const qint64 durata = durata_wave_ms(percorso);
        auto *effetto = new QSoundEffect(QCoreApplication::instance());
        effetto->setSource(QUrl::fromLocalFile(percorso));
        effetto->play();
        // Without a sound server isPlaying() can stay true for ever: the effect is
        // released after its own duration, never by waiting on it.
        QTimer::singleShot(durata + 2000, effetto, &QObject::deleteLater);
        if (sincrono) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < durata + 100)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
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
