// Prints the program's reports through its real printing seam, on the system's
// default printer, for tools/prova_stampa.sh: the spin table, the detail of a
// group, the method tabulation, the 24 chances and the "Numeri Pieni" family,
// filled with made-up figures long enough to need a second page on Letter
// paper. The program folder is a scratch folder given on the command line
// (where a PDF goes when there is no printer). Every message the program would
// show is written on the standard output as one line "MESSAGGIO: ..." (line
// ends as " | "); each report ends with a line "FATTO <report>" or
// "NON RIUSCITO <report>", then "TEMPO <report> <ms>": how long the player's
// input was held, from the click to the pointer given back (any message of
// the print itself not counted). Then the program waits for what the watches
// of the jobs find, and tells it as messages as well, as it comes: for a
// minute at most, or for <ms> milliseconds with --sorveglianze <ms>; then it
// ends, its watches still running, if any, stopped by its end.
//
//   dq_prova_stampa <cartella> [--sorveglianze <ms>] [report...]
//                              reports: tabella dettaglio tabulato statistiche famiglia
//
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "esegui_stampa.h"
#include "percorsi.h"
#include "servizi.h"
#include "stampa_metodo.h"
#include "stampante.h"
#include "stampe_gruppi.h"
#include "stampe_stat.h"

using namespace dq;
using piattaforma::SuperficieStampa;

namespace {

class MessaggiSuUscita final : public piattaforma::Messaggi {
public:
    qint64 ms = 0;  // spent writing messages since last cleared

    void avviso(QWidget *, const QString &testo, const QString &) override { scrivi(testo); }
    void avviso_spontaneo(const QString &testo, const QString &) override { scrivi(testo); }
    bool domanda(QWidget *, const QString &testo, const QString &, Predefinita) override {
        scrivi(testo);
        return false;
    }

private:
    void scrivi(QString testo) {
        QElapsedTimer tempo;
        tempo.start();
        testo.replace(QLatin1Char('\n'), QStringLiteral(" | "));
        std::printf("MESSAGGIO: %s\n", testo.toUtf8().constData());
        std::fflush(stdout);
        ms += tempo.elapsed();
    }
};

const PermanenzaStampa kPermanenza{QStringLiteral("Prova"), QStringLiteral("Saint-Vincent"), QStringLiteral("7"),
                                   QStringLiteral("07/03/15"), QStringLiteral("3000")};

QString numero(int n) { return QString::number(n); }

bool tabella() {
    TabellaBouleStampa t;
    t.permanenza = kPermanenza;
    t.righe << QStringList{"R", "0", "N", "P", "D", "Ps", "M", "1D", "2D", "3D", "1C", "2C", "3C",
                           "O", "S", "V", "N", "2L", "4L", "DX", "SX", "D1", "D2", "S1", "S2"};
    for (int r = 1; r <= 10; ++r) {
        QStringList riga(25);
        riga[r % 2 ? 0 : 2] = numero(r * 3);
        for (int c = 3; c < 25; c += 1 + r % 3) riga[c] = numero(c);
        t.righe << riga;
    }
    for (int c = 0; c < 25; ++c) {
        t.riepilogo[0] << numero(c % 7);
        t.riepilogo[1] << numero(20 + c);
    }
    return esegui_stampa(nullptr, QStringLiteral("Tabella Boules"), [&t](SuperficieStampa &s) { stampa_tabella_boule(s, t); });
}

bool dettaglio() {
    DettaglioStampa d{kPermanenza, QStringLiteral("Zero"), QStringLiteral("84"), QStringLiteral("9"),
                      QStringLiteral("141"), {}};
    for (int r = 0; r < 80; ++r) d.righe.append({numero(r), numero(80 - r), QStringLiteral("1,%1").arg(r % 90 + 10)});
    return esegui_stampa(nullptr, QStringLiteral("Dettaglio Zero"), [&d](SuperficieStampa &s) { stampa_dettaglio(s, d); });
}

bool tabulato() {
    TabulatoStampa t;
    t.permanenza = QStringLiteral("Prova");
    t.titolo = QStringLiteral("Metodo: Rosso/Nero");
    t.boules_totali = QStringLiteral("150");
    t.serie = QStringLiteral("12");
    t.utile = QStringLiteral("+7");
    t.esposizione = QStringLiteral("-15");
    for (int r = 1; r <= 4; ++r) t.esiti.append({QString::fromUtf8("%1° Colpo").arg(r), numero(10 - r), QStringLiteral("25,00")});
    t.righe = 150;
    t.riga = [](int i) {
        return RigaTabulato{QStringLiteral("%1 %2.").arg(i % 36 + 1).arg(i % 2 ? QStringLiteral("R") : QStringLiteral("N")),
                            i % 3 ? QStringLiteral("-1") : QString(), QStringLiteral("Gioco%1 concluso").arg(i / 5 + 1),
                            QStringLiteral("R")};
    };
    return esegui_stampa(nullptr, QStringLiteral("Tabulato Prova"), [&t](SuperficieStampa &s) { stampa_tabulato(s, t); });
}

bool statistiche() {
    StatisticheStampa st;
    st.permanenza = kPermanenza;
    for (int k = 0; k < kChances; ++k) st.valori[std::size_t(k)] = {numero(k % 5), numero(100 + k), numero(20 + k)};
    return esegui_stampa(nullptr, kTitoloStatistiche, [&st](SuperficieStampa &s) { stampa_statistiche(s, st); });
}

bool famiglia() {
    FamigliaStampa f;
    f.permanenza = kPermanenza;
    f.famiglia = QStringLiteral("Numeri Pieni");
    for (int n = 0; n <= 36; ++n) f.righe.append({numero(n), numero(n % 11), numero(80 + n), numero(100 + n)});
    return esegui_stampa(nullptr, kTitoloStatistiche + QStringLiteral(" - ") + f.famiglia,
                         [&f](SuperficieStampa &s) { stampa_famiglia(s, f); });
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Durireva Quintaro"));
    QStringList argomenti = QApplication::arguments().mid(1);
    if (argomenti.isEmpty() || !QDir(argomenti.first()).exists()) {
        std::fprintf(stderr, "uso: dq_prova_stampa <cartella> [--sorveglianze <ms>] [tabella|dettaglio|tabulato|statistiche|famiglia...]\n");
        return 2;
    }
    imposta_cartella_programma(argomenti.takeFirst());
    int attesa_ms = 60000;
    if (const auto i = argomenti.indexOf(QStringLiteral("--sorveglianze")); i >= 0 && i + 1 < argomenti.size()) {
        attesa_ms = argomenti.at(i + 1).toInt();
        argomenti.remove(i, 2);
    }
    MessaggiSuUscita messaggi;
    piattaforma::imposta(&messaggi);
    const QList<QPair<QString, bool (*)()>> report = {{QStringLiteral("tabella"), tabella},
                                                      {QStringLiteral("dettaglio"), dettaglio},
                                                      {QStringLiteral("tabulato"), tabulato},
                                                      {QStringLiteral("statistiche"), statistiche},
                                                      {QStringLiteral("famiglia"), famiglia}};
    // In the order given (a report named twice prints twice), else all five.
    if (argomenti.isEmpty())
        for (const auto &r : report) argomenti << r.first;
    int falliti = 0;
    for (const QString &nome : argomenti) {
        const auto r = std::find_if(report.begin(), report.end(), [&](const auto &v) { return v.first == nome; });
        if (r == report.end()) {
            std::fprintf(stderr, "dq_prova_stampa: report sconosciuto %s\n", nome.toUtf8().constData());
            return 2;
        }
        QElapsedTimer tempo;
        tempo.start();
        const bool fatto = r->second();
        const qint64 ms = tempo.elapsed() - messaggi.ms;
        messaggi.ms = 0;
        falliti += !fatto;
        std::printf("%s %s\nTEMPO %s %lld\n", fatto ? "FATTO" : "NON RIUSCITO", nome.toUtf8().constData(),
                    nome.toUtf8().constData(), static_cast<long long>(ms));
        std::fflush(stdout);
    }
    attendi_avvisi_stampa(std::chrono::milliseconds(attesa_ms));
    piattaforma::imposta(static_cast<piattaforma::Messaggi *>(nullptr));
    return falliti ? 1 : 0;
}
