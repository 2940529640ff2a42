/*
 * Loads, checks and saves the stake progressions of background play, each kept in a text file of
 * whole stakes separated by commas inside a folder. leggi_o_crea() serves both the main and the
 * sixain progression: a missing file is written from the defaults, an unreadable one falls back to
 * them, and a damaged one is played as far as it could be read, each case leaving an Italian
 * message in the result. controllo_progressione() gathers both loads, their messages and the
 * increments of the main progression. conferma_progressione() turns typed step texts into stakes,
 * and tabella_puntate() extends the main progression to ten stakes by doubling its last step.
 */
#include "progressioni.h"

#include "file_testo.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace dq {

namespace {

QString nome_visibile(const QString &percorso) { return QDir::toNativeSeparators(percorso); }

QString elenco(std::span<const int> passi) {
    QStringList v;
    for (int p : passi) v << QString::number(p);
    return v.join(',');
}

// Reads the first N values of a progression file into `passi`. Returns an empty
// text on success, otherwise the reason (for the message).
template <std::size_t N>
QString leggi_valori(QFile &f, std::array<int, N> &passi) {
    QByteArray tutto = f.readAll();
    // CRLF becomes LF and the outer blanks are dropped, so a final line end does not make an empty
    // last field.
    tutto.replace("\r\n", "\n");
    tutto = tutto.trimmed();
    if (tutto.isEmpty()) return QStringLiteral("è vuoto");
    QList<QByteArray> campi;
    // Line ends and commas both separate fields: "1,2\r\n3" gives three fields.
    for (const QByteArray &riga : tutto.split('\n')) campi += riga.split(',');
    // Values are taken in order up to the first one that cannot be: the steps
    // before it are kept, the later ones stay 0.
    for (std::size_t k = 0; k < N && k < std::size_t(campi.size()); ++k) {
        const QByteArray campo = campi[qsizetype(k)].trimmed();
        bool ok = false;
        const int v = campo.toInt(&ok);
        if (!ok)
            return QStringLiteral("il valore del %1° colpo (\"%2\") non è un numero intero")
                .arg(k + 1)
                .arg(QString::fromLatin1(campo));
        if (v < 0 || v > kPuntataMassima)
            return QStringLiteral("il valore del %1° colpo (%2) è fuori dall'intervallo 0-%3")
                .arg(k + 1)
                .arg(v)
                .arg(kPuntataMassima);
        passi[k] = v;
    }
    // Too few fields is reported only after every field present was taken, so 4 fields for N of 6
    // keep 4 steps and leave the last 2 at 0.
    if (std::size_t(campi.size()) < N)
        return (campi.size() == 1
                    ? QStringLiteral("contiene un solo valore invece di %2")
                    : QStringLiteral("contiene %1 valori invece di %2").arg(campi.size()))
            .arg(N);
    return {};
}

template <std::size_t N>
LetturaProgressione<N> leggi_o_crea(const QString &percorso,
                                    const std::array<int, N> &predefinita) {
    LetturaProgressione<N> esito;
    QFile f(percorso);
    // A missing file is played with the defaults whether or not it could be created; `creato`
    // tells whether the write succeeded.
    if (!f.exists()) {
        esito.passi = predefinita;
        QString motivo;
        esito.creato = scrivi_atomico(percorso, testo_progressione(predefinita), &motivo);
        if (!esito.creato)
            esito.errore = QStringLiteral(
                               "Impossibile creare il file delle progressioni \"%1\": %2. "
                               "Si gioca con i valori predefiniti %3.")
                               .arg(nome_visibile(percorso), motivo, elenco(predefinita));
        return esito;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        esito.passi = predefinita;
        esito.errore = QStringLiteral(
                           "Impossibile leggere il file delle progressioni \"%1\": %2. "
                           "Si gioca con i valori predefiniti %3.")
                           .arg(nome_visibile(percorso), motivo_lettura(percorso), elenco(predefinita));
        return esito;
    }
    std::array<int, N> letti{};
    const QString difetto = leggi_valori(f, letti);
    // `letti` holds the values taken before the faulty field, the rest 0 from its initialiser;
    // nothing is written back.
    if (!difetto.isEmpty()) {
        // The load stops where the file goes wrong: what was read is played,
        // the later coups are 0.
        esito.passi = letti;
        esito.errore = QStringLiteral(
                           "Il file delle progressioni \"%1\" è danneggiato: %2. "
                           "Si gioca con i valori letti %3; il file non è "
                           "stato modificato.")
                           .arg(nome_visibile(percorso), difetto, elenco(letti));
        return esito;
    }
    esito.passi = letti;
    return esito;
}

// Numeric value of a typed text: leading blanks, an optional sign, digits and an
// optional decimal part; whatever follows is ignored; no digits gives 0.
double valore_numerico(const QString &testo) {
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && (testo[i] == ' ' || testo[i] == '\t')) ++i;
    double segno = 1;
    if (i < n && (testo[i] == '+' || testo[i] == '-')) {
        if (testo[i] == '-') segno = -1;
        ++i;
    }
    double v = 0;
    // Only ASCII digits count, so any other Unicode digit ends the number: "  -3.75abc" gives
    // -3.75, ".5" gives 0.5, "abc" gives 0.
    while (i < n && testo[i].isDigit() && testo[i].unicode() < 128)
        v = v * 10 + (testo[i++].unicode() - '0');
    if (i < n && testo[i] == '.') {
        ++i;
        double peso = 0.1;
        while (i < n && testo[i].isDigit() && testo[i].unicode() < 128) {
            v += peso * (testo[i++].unicode() - '0');
            peso /= 10;
        }
    }
    return segno * v;
}

}  // namespace

QString percorso_progressione(const QString &cartella) {
    // `cartella` is concatenated with no separator added between it and the file name.
    return cartella + QLatin1String(kFileProgressione);
}

QString percorso_progressione_sestine(const QString &cartella) {
    return cartella + QLatin1String(kFileProgressioneSestine);
}

QByteArray testo_progressione(std::span<const int> passi) {
    QByteArray t;
    for (std::size_t k = 0; k < passi.size(); ++k) {
        if (k) t += ',';
        t += QByteArray::number(passi[k]);
    }
    // Values joined by commas without spaces and ended by CRLF: {1, 2, 4} gives "1,2,4\r\n", the
    // form leggi_valori reads back.
    return t + "\r\n";
}

bool scrivi_progressione(const QString &percorso, std::span<const int> passi, QString *errore) {
    // Every step is checked before scrivi_atomico is called, so an out-of-range value returns
    // before any write.
    for (std::size_t k = 0; k < passi.size(); ++k) {
        if (passi[k] < 0 || passi[k] > kPuntataMassima) {
            if (errore)
                *errore = QStringLiteral(
                              "Il valore del %1° colpo (%2) è fuori dall'intervallo 0-%3: "
                              "la progressione non è stata salvata.")
                              .arg(k + 1)
                              .arg(passi[k])
                              .arg(kPuntataMassima);
            return false;
        }
    }
    QString motivo;
    if (scrivi_atomico(percorso, testo_progressione(passi), &motivo)) return true;
    if (errore)
        *errore = QStringLiteral("Impossibile salvare la progressione nel file \"%1\": %2.")
                      .arg(nome_visibile(percorso), motivo);
    return false;
}

LetturaProgressione<kPassiProgressione> leggi_progressione(const QString &cartella,
                                                           const Progressione &predefinita) {
    return leggi_o_crea(percorso_progressione(cartella), predefinita);
}

LetturaProgressione<kPassiSestine> leggi_progressione_sestine(const QString &cartella) {
    return leggi_o_crea(percorso_progressione_sestine(cartella), kProgressioneSestine);
}

Progressioni controllo_progressione(const QString &cartella, const Progressione &predefinita) {
    Progressioni p;
    const auto prg = leggi_progressione(cartella, predefinita);
    p.progressione = prg.passi;
    if (!prg.errore.isEmpty()) p.errori << prg.errore;
    const auto prg2 = leggi_progressione_sestine(cartella);
    p.progressione_sestine = prg2.passi;
    if (!prg2.errore.isEmpty()) p.errori << prg2.errore;
    // The increments are worked out from the main progression as loaded, defaults or partly read
    // values included.
    p.incremento = calcolo_incremento(p.progressione);
    return p;
}

EsitoConferma conferma_progressione(const QStringList &testi) {
    EsitoConferma esito;
    esito.passi.assign(std::size_t(testi.size()), 0);
    for (qsizetype k = 0; k < testi.size(); ++k) {
        // Nearest whole number; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
        const double passo = std::nearbyint(valore_numerico(testi[k]));
        // A step that rounds below 1, blank text included, ends the progression: "5", "0", "7"
        // gives 5, 0, 0.
        if (!(passo >= 1)) break;  // this step and every later one stay 0
        if (passo > kPuntataMassima) {
            esito.errore = QStringLiteral(
                               "Il valore del %1° colpo (%2) supera il massimo di %3: "
                               "la progressione non è stata salvata.")
                               .arg(k + 1)
                               .arg(testi[k].trimmed())
                               .arg(kPuntataMassima);
            // A step over the maximum rejects the whole input: `passi` is emptied so no partial
            // progression comes back.
            esito.passi.clear();
            return esito;
        }
        esito.passi[std::size_t(k)] = int(passo);
    }
    return esito;
}

TabellaPuntate tabella_puntate(const Progressione &p) {
    TabellaPuntate t{};
    for (int k = 0; k < kPassiProgressione; ++k) t[k] = p[k];
    // Past the given steps each stake doubles the one before, from the last given step: a last
    // step of 5 gives 10, 20, 40, 80 at indices 6..9.
    const int sesta = p[kPassiProgressione - 1];
    t[6] = sesta * 2;
    t[7] = sesta * 4;
    t[8] = sesta * 8;
    t[9] = sesta * 16;
    return t;
}

Progressione calcolo_incremento(const Progressione &p) {
    Progressione inc{};
    long long somma = 0;
    for (int k = 0; k < kPassiProgressione; ++k) {
        // Each increment is the step minus the sum of all steps before it, summed in long long: 1,
        // 2, 4, 8 gives 1, 1, 1, 1 and 1, 3, 5 gives 1, 2, 1.
        inc[k] = int(p[k] - somma);
        somma += p[k];
    }
    return inc;
}

}  // namespace dq
