// Test doubles for the desktop seams. Install them with the Installa guard:
//   dq::piattaforma::MessaggiFinti msg; dq::piattaforma::Installa g(&msg);
#pragma once

#include "cronometro.h"
#include "servizi.h"
#include "wave.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QPair>
#include <deque>
#include <functional>
#include <vector>

namespace dq::piattaforma {

// Records every message; answers questions from a queue (No when it is empty).
class MessaggiFinti final : public Messaggi {
public:
    struct Voce {
        QString testo, titolo;
        bool domanda = false;
        Predefinita predefinita = Predefinita::Si;  // of a question: the button Enter would press
        bool spontaneo = false;  // a message that came by itself
    };
    QList<Voce> visti;
    std::deque<bool> risposte;
    using Messaggi::domanda;
    void avviso(QWidget *, const QString &testo, const QString &titolo) override {
        visti.append({testo, titolo, false});
    }
    bool domanda(QWidget *, const QString &testo, const QString &titolo, Predefinita predefinita) override {
        visti.append({testo, titolo, true, predefinita});
        if (risposte.empty()) return false;
        const bool r = risposte.front();
        risposte.pop_front();
        return r;
    }
    void avviso_spontaneo(const QString &testo, const QString &titolo) override {
        visti.append({testo, titolo, false, Predefinita::Si, true});
    }
    void prossima(bool si) { risposte.push_back(si); }
    QString ultimo() const { return visti.isEmpty() ? QString() : visti.last().testo; }
};

class SceltaFinta final : public SceltaCartella {
public:
    QString risposta;
    QString ultimo_iniziale, ultimo_titolo;
    QString scegli(QWidget *, const QString &titolo, const QString &iniziale) override {
        ultimo_titolo = titolo;
        ultimo_iniziale = iniziale;
        return risposta;
    }
};

// A clock that moves only when told: deferred calls run in time order as it
// passes them, each `ritardo` ms later than asked (a busy machine).
class TempoFinto final : public CodaSuoni::Tempo {
public:
    qint64 ora = 0;
    qint64 ritardo = 0;
    void dopo(qint64 ms, std::function<void()> azione) override {
        programmati_.push_back({ora + ms + ritardo, numero_++, std::move(azione)});
    }
    qint64 adesso() const override { return ora; }
    void avanza(qint64 ms) {
        const qint64 fine = ora + ms;
        for (;;) {
            auto primo = programmati_.end();
            for (auto it = programmati_.begin(); it != programmati_.end(); ++it)
                if (it->quando <= fine && (primo == programmati_.end() || it->quando < primo->quando ||
                                           (it->quando == primo->quando && it->numero < primo->numero)))
                    primo = it;
            if (primo == programmati_.end()) break;
            auto azione = std::move(primo->azione);
            ora = primo->quando;
            programmati_.erase(primo);
            azione();
        }
        ora = fine;
    }

private:
    struct Programmato {
        qint64 quando;
        qint64 numero;
        std::function<void()> azione;
    };
    std::vector<Programmato> programmati_;
    qint64 numero_ = 0;
};

// Records every sound asked for (`suonati`, queued ones with false) and, on its
// own clock, when each one starts (`avviati`). Queued sounds go through the
// program's own queue; each lasts as long as the real player plays it (wave.h:
// leggi_wave; a file it cannot play is silence and is not queued) unless
// `durate` (by file name) says otherwise.
class SuoniFinti final : public Suoni {
public:
    struct Avviato {
        QString file;  // file name only
        qint64 inizio_ms;
    };
    QList<QPair<QString, bool>> suonati;
    QList<Avviato> avviati;
    QMap<QString, qint64> durate;
    TempoFinto tempo;

    // Run while a synchronous sound "plays", as the real wait runs the
    // program's events: a test lets events in at that moment (a close, a click).
    std::function<void(const QString &)> durante_sincrono;

    void suona(const QString &percorso, bool sincrono) override {
        suonati.append({percorso, sincrono});
        avviati.append({QFileInfo(percorso).fileName(), tempo.ora});
        if (sincrono && durante_sincrono) durante_sincrono(percorso);
    }
    void accoda(const QString &percorso) override {
        suonati.append({percorso, false});
        if (durata(percorso) >= 0) coda.accoda(percorso);
    }
    // In ms; -1 for a file the real player cannot play.
    qint64 durata(const QString &percorso) const {
        const QString nome = QFileInfo(percorso).fileName();
        if (durate.contains(nome)) return durate.value(nome);
        const auto s = leggi_wave(percorso);
        return s ? s->durata_ms() : -1;
    }

    // The looping sound: every loop started, in order, and the one playing now
    // ("" when stopped).
    QStringList cicli;
    QString in_ciclo;
    int fermate = 0;
    void suona_in_ciclo(const QString &percorso) override {
        cicli.append(percorso);
        in_ciclo = percorso;
    }
    void ferma_ciclo() override {
        ++fermate;
        in_ciclo.clear();
    }

    // How long after its start each queued sound, in order, begins to be
    // heard (a busy machine, a slow server); none: at once. A sound is heard
    // to its end its length after that.
    std::deque<qint64> in_ritardo;

    CodaSuoni coda{tempo,
                   [this](const QString &p) -> CodaSuoni::Sentito {
                       avviati.append({QFileInfo(p).fileName(), tempo.ora});
                       qint64 ritardo = 0;
                       if (!in_ritardo.empty()) {
                           ritardo = in_ritardo.front();
                           in_ritardo.pop_front();
                       }
                       const qint64 fine = tempo.ora + ritardo + qMax<qint64>(durata(p), 0);
                       return [this, fine] { return tempo.ora >= fine; };
                   },
                   [this](const QString &p) { return durata(p); }};
};

// Records what was started and which windows were brought forward; the desktop's
// windows are the list `desktop`.
class AvvioFinto final : public Avvio {
public:
    QList<QPair<QString, QStringList>> avviati;
    QList<QPair<QString, QString>> avviati_in;  // program, working folder
    QList<FinestraDesktop> desktop;
    QList<quintptr> mostrate;
    bool esito = true;
    bool avvia(const QString &programma, const QStringList &argomenti) override {
        avviati.append({programma, argomenti});
        return esito;
    }
    bool avvia_in(const QString &programma, const QString &cartella) override {
        avviati_in.append({programma, cartella});
        return esito;
    }
    QList<FinestraDesktop> finestre() override { return desktop; }
    bool mostra_normale(quintptr id) override {
        for (const auto &f : desktop)
            if (id != 0 && f.id == id) {
                mostrate.append(id);
                return f.visibile;
            }
        return false;
    }
};

// Returns the queued values in order, then `minimo` (clamped into range).
class CasualeFinto final : public Casuale {
public:
    std::deque<int> valori;
    int intero(int minimo, int massimo) override {
        int v = minimo;
        if (!valori.empty()) {
            v = valori.front();
            valori.pop_front();
        }
        return qBound(minimo, v, massimo);
    }
};

// A steady clock that moves only when told.
class CronometroFinto final : public Cronometro {
public:
    qint64 ora = 0;
    qint64 ms() override { return ora; }
};

class OrologioFinto final : public Orologio {
public:
    QDateTime ora = QDateTime(QDate(2015, 3, 7), QTime(21, 30));
    QDateTime adesso() override { return ora; }
};

// Installs a double for the lifetime of the guard.
class Installa {
public:
    template <class T>
    explicit Installa(T *doppio) : ripristina_([] { imposta(static_cast<T *>(nullptr)); }) {
        imposta(doppio);
    }
    ~Installa() { ripristina_(); }
    Installa(const Installa &) = delete;
    Installa &operator=(const Installa &) = delete;

private:
    void (*ripristina_)();
};

}  // namespace dq::piattaforma
