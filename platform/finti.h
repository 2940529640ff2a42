// Test doubles for the desktop seams. Install them with the Installa guard:
//   dq::piattaforma::MessaggiFinti msg; dq::piattaforma::Installa g(&msg);
#pragma once

#include "servizi.h"

#include <QList>
#include <QPair>
#include <deque>

namespace dq::piattaforma {

// Records every message; answers questions from a queue (No when it is empty).
class MessaggiFinti final : public Messaggi {
public:
    struct Voce {
        QString testo, titolo;
        bool domanda = false;
        Predefinita predefinita = Predefinita::Si;  // of a question: the button Enter would press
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

class SuoniFinti final : public Suoni {
public:
    QList<QPair<QString, bool>> suonati;
    void suona(const QString &percorso, bool sincrono) override { suonati.append({percorso, sincrono}); }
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
