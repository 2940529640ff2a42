#include "permanenza.h"

#include "codice_1252.h"
#include "file_testo.h"
#include "modello_roulette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <map>

namespace dq {

namespace {

// Longest line a reader accepts: far above any header a person types, and it keeps a
// file that is not a permanence (one endless line) from being read whole.
constexpr qint64 kMassimaRiga = 64 * 1024;

QString nome_file(const QString &percorso) { return QFileInfo(percorso).fileName(); }

QString danneggiato(const QString &percorso, qint64 riga, const QString &motivo) {
    return QStringLiteral("Il file %1 è danneggiato (riga %2): %3.")
        .arg(nome_file(percorso))
        .arg(riga)
        .arg(motivo);
}

bool vuoto_o_blank(QByteArrayView s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Digits only (after blanks were dropped by the splitter), at most 9 of them.
std::optional<int> intero(QByteArrayView campo) {
    if (campo.isEmpty() || campo.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : campo) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The usual record, "digits,digits" with nothing around, taken without
// splitting; anything else (blanks, quotes, more digits) goes the long way, which
// gives the same values and says what is wrong.
std::optional<RigaBoule> record_semplice(QByteArrayView riga) {
    const char *c = riga.data();
    const char *const fine = c + riga.size();
    auto cifre = [&](int &v) {
        const char *const inizio = c;
        v = 0;
        while (c < fine && c - inizio < 9 && *c >= '0' && *c <= '9') v = v * 10 + (*c++ - '0');
        return c > inizio;
    };
    RigaBoule r;
    if (!cifre(r.progressivo) || c == fine || *c++ != ',' || !cifre(r.numero) || c != fine)
        return std::nullopt;
    return r;
}

QString mostra(QByteArrayView campo) {
    const QString t = decodifica_1252(campo.first(std::min<qsizetype>(campo.size(), 20)));
    return campo.size() > 20 ? t + QStringLiteral("…") : t;
}

constexpr QByteArrayView kBom = "\xEF\xBB\xBF";

// Read sizes: the archive list reads only headers; a whole permanence is read
// in one go up to this size, in blocks of it beyond.
constexpr qint64 kBloccoIntestazione = 4096;
constexpr qint64 kBloccoMassimo = 1024 * 1024;

// Line-by-line reader over one open file: CR LF or LF line ends, the last line with
// or without its line end. The file is read in large blocks (a permanence whole, in
// one read) and the lines are handed out in place: no allocation per line.
class LettoreRighe {
public:
    // `blocco`: how much to ask the file for at a time.
    LettoreRighe(QFile &f, qint64 blocco) : f_(f), blocco_(std::max<qint64>(blocco, 4096)) {}

    // False at the end of the file. A line longer than the limit sets `troppo_lunga`.
    // `riga` stays valid until the next call.
    bool prossima(QByteArrayView &riga, bool &troppo_lunga) {
        troppo_lunga = false;
        // A line is at most kMassimaRiga bytes and its LF (a CR counts as text here).
        constexpr qint64 kMassimoConAcapo = kMassimaRiga + 1;
        qsizetype a_capo;
        for (;;) {
            a_capo = buf_.indexOf('\n', pos_);
            const qsizetype disponibili = buf_.size() - pos_;
            if (a_capo >= 0 ? a_capo - pos_ + 1 > kMassimoConAcapo : disponibili > kMassimoConAcapo) {
                ++numero_;
                troppo_lunga = true;
                riga = QByteArrayView(buf_.constData() + pos_, std::min<qsizetype>(disponibili, kMassimoConAcapo));
                pos_ = buf_.size();
                fine_ = true;
                return true;
            }
            if (a_capo >= 0 || fine_) break;
            riempi();
        }
        qsizetype fine = a_capo;
        if (a_capo < 0) {
            if (pos_ >= buf_.size()) return false;
            fine = buf_.size();
        }
        ++numero_;
        riga = QByteArrayView(buf_.constData() + pos_, fine - pos_);
        pos_ = a_capo < 0 ? fine : fine + 1;
        if (riga.endsWith('\r')) riga.chop(1);
        // A byte-order mark some editors put before the first line is no text.
        if (numero_ == 1 && riga.startsWith(kBom)) riga = riga.sliced(kBom.size());
        return true;
    }
    qint64 numero() const { return numero_; }

private:
    // Drops the lines already handed out and appends the next block; at the end
    // of the file (or on a read error, which the caller finds on the file) sets fine_.
    void riempi() {
        if (pos_ > 0) {
            buf_.remove(0, pos_);
            pos_ = 0;
        }
        const qsizetype prima = buf_.size();
        buf_.resize(prima + blocco_);
        const qint64 letti = f_.read(buf_.data() + prima, blocco_);
        buf_.resize(prima + std::max<qint64>(letti, 0));
        if (letti <= 0) fine_ = true;
    }

    QFile &f_;
    const qint64 blocco_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool fine_ = false;
    qint64 numero_ = 0;
};

bool apri_in_lettura(QFile &f, const QString &percorso, QString *errore) {
    const QFileInfo info(percorso);
    if (!info.exists()) {
        if (errore) *errore = QStringLiteral("Il file %1 non esiste.").arg(nome_file(percorso));
        return false;
    }
    // Only a regular file: a pipe or a device would keep the reader waiting or
    // reading for ever.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (errore)
            *errore = QStringLiteral("Il file %1 non si può leggere.").arg(nome_file(percorso));
        return false;
    }
    return true;
}

std::optional<IntestazionePerm> leggi_riga_intestazione(LettoreRighe &lettore,
                                                        const QString &percorso,
                                                        QString *errore) {
    QByteArrayView riga;
    bool troppo_lunga = false;
    if (!lettore.prossima(riga, troppo_lunga)) {
        if (errore) *errore = danneggiato(percorso, 1, QStringLiteral("manca l'intestazione"));
        return std::nullopt;
    }
    if (troppo_lunga) {
        if (errore) *errore = danneggiato(percorso, 1, QStringLiteral("l'intestazione è troppo lunga"));
        return std::nullopt;
    }
    std::vector<CampoTesto> campi;
    QString motivo;
    if (!dividi_campi(riga, campi, &motivo)) {
        if (errore) *errore = danneggiato(percorso, 1, motivo);
        return std::nullopt;
    }
    if (campi.size() != 4) {
        if (errore)
            *errore = danneggiato(
                percorso, 1,
                (campi.size() == 1 ? QStringLiteral("l'intestazione ha un solo campo")
                                   : QStringLiteral("l'intestazione ha %1 campi").arg(campi.size())) +
                    QStringLiteral(" invece di 4 (nome, casinò, tavolo, data)"));
        return std::nullopt;
    }
    // One rule for reading and writing: a field the writer could not write back
    // would let the file open and then refuse every edit.
    IntestazionePerm h{decodifica_1252(campi[0].valore), decodifica_1252(campi[1].valore),
                       decodifica_1252(campi[2].valore), decodifica_1252(campi[3].valore)};
    const QString *testi[] = {&h.nome, &h.casino, &h.tavolo, &h.data};
    for (int i = 0; i < 4; ++i) {
        if (campo_valido(*testi[i])) continue;
        if (errore)
            *errore = danneggiato(percorso, 1,
                                  testi[i]->contains(u'"')
                                      ? QStringLiteral("virgolette dentro il campo %1").arg(i + 1)
                                      : QStringLiteral("ritorno a capo dentro il campo %1").arg(i + 1));
        return std::nullopt;
    }
    return h;
}

bool scrittura_fallita(const QString &percorso, const QString &motivo, QString *errore) {
    if (errore)
        *errore = QStringLiteral("Impossibile scrivere il file %1: %2")
                      .arg(nome_file(percorso), motivo);
    return false;
}

// The system's own reason is kept, in brackets, for whoever has to look into it.
bool errore_di_sistema(const QString &percorso, const QString &dettaglio, QString *errore) {
    if (errore)
        *errore = QStringLiteral("Impossibile scrivere il file %1 (%2).")
                      .arg(nome_file(percorso), dettaglio);
    return false;
}

}  // namespace

std::optional<IntestazionePerm> leggi_intestazione(const QString &percorso, QString *errore) {
    QFile f(percorso);
    if (!apri_in_lettura(f, percorso, errore)) return std::nullopt;
    LettoreRighe lettore(f, kBloccoIntestazione);
    return leggi_riga_intestazione(lettore, percorso, errore);
}

std::optional<Permanenza> leggi_permanenza(const QString &percorso, QString *errore,
                                           qint64 *dimensione) {
    QFile f(percorso);
    if (!apri_in_lettura(f, percorso, errore)) return std::nullopt;
    // The whole file in one read: a permanence is at most some hundreds of KiB.
    LettoreRighe lettore(f, std::min<qint64>(f.size() + 1, kBloccoMassimo));
    auto intestazione = leggi_riga_intestazione(lettore, percorso, errore);
    if (!intestazione) return std::nullopt;

    Permanenza p;
    p.intestazione = *intestazione;
    auto guasto = [&](const QString &motivo) {
        if (errore) *errore = danneggiato(percorso, lettore.numero(), motivo);
        return std::nullopt;
    };

    QByteArrayView riga;
    bool troppo_lunga = false;
    std::vector<CampoTesto> campi;
    campi.reserve(4);
    QString motivo;
    p.righe.reserve(std::size_t(std::min<qint64>(f.size() / 5, kMassimoBoule)));
    qint64 riga_vuota = 0;  // first blank line met; only blank lines may follow it
    while (lettore.prossima(riga, troppo_lunga)) {
        if (troppo_lunga) return guasto(QStringLiteral("riga troppo lunga"));
        if (!riga_vuota && p.righe.size() < std::size_t(kMassimoBoule)) {
            const auto r = record_semplice(riga);
            if (r && numero_valido(r->numero) && r->progressivo == int(p.righe.size()) + 1) {
                p.righe.push_back(*r);
                continue;
            }
        }
        if (vuoto_o_blank(riga)) {
            if (!riga_vuota) riga_vuota = lettore.numero();
            continue;
        }
        if (riga_vuota) {
            if (errore)
                *errore = danneggiato(percorso, riga_vuota,
                                      QStringLiteral("riga vuota in mezzo alle boules"));
            return std::nullopt;
        }
        if (int(p.righe.size()) >= kMassimoBoule)
            return guasto(QStringLiteral("la permanenza supera le %1 boules").arg(kMassimoBoule));
        if (!dividi_campi(riga, campi, &motivo)) return guasto(motivo);
        if (campi.size() < 2) return guasto(QStringLiteral("manca il numero uscito"));
        if (campi.size() > 2)
            return guasto(QStringLiteral("la riga ha %1 campi invece di 2").arg(campi.size()));
        const auto progressivo = intero(campi[0].valore);
        if (!progressivo)
            return guasto(QStringLiteral("numero progressivo non valido «%1»").arg(mostra(campi[0].valore)));
        const auto numero = intero(campi[1].valore);
        if (!numero)
            return guasto(QStringLiteral("numero uscito non valido «%1»").arg(mostra(campi[1].valore)));
        if (!numero_valido(*numero))
            return guasto(QStringLiteral("numero %1 fuori intervallo 0-36").arg(*numero));
        // The spin count is the last progressive number: records must run 1..N.
        if (*progressivo != int(p.righe.size()) + 1)
            return guasto(QStringLiteral("numero progressivo %1 invece di %2")
                              .arg(*progressivo)
                              .arg(p.righe.size() + 1));
        p.righe.push_back({*progressivo, *numero});
    }
    if (f.error() != QFileDevice::NoError) {
        if (errore)
            *errore = QStringLiteral("Il file %1 non si può leggere.").arg(nome_file(percorso));
        return std::nullopt;
    }
    if (dimensione) *dimensione = f.size();
    return p;
}

QByteArray testo_intestazione(const IntestazionePerm &h) {
    // A character the page cannot hold (campo_valido refuses it before any
    // write) would become a question mark.
    auto byte = [](const QString &campo) {
        QByteArray b;
        b.reserve(campo.size());
        for (QChar c : campo) b += byte_1252(c.unicode()).value_or('?');
        return b;
    };
    QByteArray t = "\"";
    t += byte(h.nome);
    t += "\",\"";
    t += byte(h.casino);
    t += "\",\"";
    t += byte(h.tavolo);
    t += "\",\"";
    t += byte(h.data);
    t += "\"\r\n";
    return t;
}

QByteArray testo_riga(int progressivo, int numero) {
    return QByteArray::number(progressivo) + ',' + QByteArray::number(numero) + "\r\n";
}

QByteArray testo_permanenza(const Permanenza &p) {
    QByteArray t = testo_intestazione(p.intestazione);
    t.reserve(t.size() + qsizetype(p.righe.size()) * 10);
    for (const RigaBoule &r : p.righe) t += testo_riga(r.progressivo, r.numero);
    return t;
}

namespace {

// Where the first character a header field cannot hold starts, or -1.
qsizetype carattere_escluso(const QString &campo) {
    const auto it = std::find_if(campo.begin(), campo.end(), [](QChar c) {
        return c == u'"' || c == u'\r' || c == u'\n' || !byte_1252(c.unicode());
    });
    return it == campo.end() ? -1 : qsizetype(it - campo.begin());
}

// Why a header field cannot be written: the character named, as the player
// sees it, so that they know what to remove.
QString testo_carattere_escluso(const QString &campo, qsizetype i, const char *etichetta) {
    const QChar c = campo.at(i);
    const QString nome = QString::fromUtf8(etichetta);
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("il campo %1 contiene un a capo, che il file non può contenere.").arg(nome);
    // A character beyond the basic plane is two code units: named whole.
    const qsizetype n = c.isHighSurrogate() && i + 1 < campo.size() && campo.at(i + 1).isLowSurrogate() ? 2 : 1;
    return QStringLiteral("il campo %1 contiene il carattere «%2», che il file non può contenere.")
        .arg(nome, campo.mid(i, n));
}

}  // namespace

bool campo_valido(const QString &campo) { return carattere_escluso(campo) < 0; }

bool nome_valido(const QString &nome) {
    if (nome.isEmpty()) return false;
    return std::all_of(nome.begin(), nome.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    });
}

bool scrivi_permanenza(const QString &percorso, const Permanenza &p, QString *errore, int *codice) {
    if (codice) *codice = 0;
    const std::pair<const QString *, const char *> campi[] = {
        {&p.intestazione.nome, "nome"},
        {&p.intestazione.casino, "casinò"},
        {&p.intestazione.tavolo, "tavolo"},
        {&p.intestazione.data, "data"},
    };
    for (const auto &[campo, etichetta] : campi) {
        if (const qsizetype i = carattere_escluso(*campo); i >= 0)
            return scrittura_fallita(percorso, testo_carattere_escluso(*campo, i, etichetta), errore);
    }
    if (p.righe.size() > size_t(kMassimoBoule))
        return scrittura_fallita(
            percorso, QStringLiteral("una permanenza contiene al massimo %1 boules.").arg(kMassimoBoule),
            errore);
    for (const RigaBoule &r : p.righe) {
        if (r.progressivo < 0 || !numero_valido(r.numero))
            return scrittura_fallita(
                percorso,
                QStringLiteral("la boule %1 ha il numero %2, fuori intervallo 0-36.")
                    .arg(r.progressivo)
                    .arg(r.numero),
                errore);
    }
    QString motivo;
    if (!scrivi_atomico(percorso, testo_permanenza(p), &motivo, codice))
        return errore_di_sistema(percorso, motivo, errore);
    return true;
}

QString testo_file_cambiato(const QString &percorso) {
    return testo_file_cambiato(percorso, QStringLiteral("Riaprire la permanenza."));
}

QString testo_file_cambiato(const QString &percorso, const QString &seguito) {
    return QStringLiteral("Il file %1 non contiene più le boules mostrate: è stato cambiato da fuori. %2")
        .arg(nome_file(percorso), seguito);
}

namespace {

// Bytes read from the end of the file to find its last record: far more than
// any record line, with the blank lines an editor may leave after it.
constexpr qint64 kCodaLetta = 4096;

bool blank_o_fine_riga(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The spin record a line holds, if it is one.
std::optional<RigaBoule> record(QByteArrayView riga) {
    std::vector<CampoTesto> campi;
    QString motivo;
    if (!dividi_campi(riga, campi, &motivo) || campi.size() != 2) return std::nullopt;
    const auto progressivo = intero(campi[0].valore);
    const auto numero = intero(campi[1].valore);
    if (!progressivo || !numero) return std::nullopt;
    return RigaBoule{*progressivo, *numero};
}

}  // namespace

EsitoAccoda accoda_boule(const QString &percorso, int progressivo, int numero,
                         const CodaPermanenza *attesa, qint64 *dimensione, QString *errore) {
    if (progressivo < 0) {
        scrittura_fallita(percorso, QStringLiteral("numero progressivo %1 non valido.").arg(progressivo), errore);
        return EsitoAccoda::NonScritta;
    }
    if (!numero_valido(numero)) {
        scrittura_fallita(percorso, QStringLiteral("il numero %1 è fuori intervallo 0-36.").arg(numero), errore);
        return EsitoAccoda::NonScritta;
    }
    const QFileInfo info(percorso);
    if (!info.exists() || info.isDir()) {
        if (errore)
            *errore = QStringLiteral("Il file %1 non esiste.").arg(nome_file(percorso));
        return EsitoAccoda::NonScritta;
    }

    // The end of the file: where its last record ends and what it holds.
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        errore_di_sistema(percorso, motivo_lettura(percorso), errore);
        return EsitoAccoda::NonScritta;
    }
    const qint64 vecchia = f.size();
    if (vecchia == 0) {
        scrittura_fallita(percorso, QStringLiteral("il file non ha l'intestazione."), errore);
        return EsitoAccoda::NonScritta;
    }
    if (attesa && vecchia != attesa->dimensione) {
        if (errore) *errore = testo_file_cambiato(percorso);
        return EsitoAccoda::Cambiata;
    }
    const qint64 inizio = std::max<qint64>(0, vecchia - kCodaLetta);
    QByteArray coda;
    if (!f.seek(inizio) || (coda = f.read(vecchia - inizio)).size() != vecchia - inizio) {
        errore_di_sistema(percorso, testo_errore(EIO), errore);
        return EsitoAccoda::NonScritta;
    }
    f.close();
    qsizetype fine_testo = coda.size();
    while (fine_testo > 0 && blank_o_fine_riga(coda[fine_testo - 1])) --fine_testo;
    const qsizetype a_capo = coda.lastIndexOf('\n', fine_testo - 1);
    if (fine_testo == 0 || (a_capo < 0 && inizio > 0)) {
        // Only blanks in the last 4 KiB, or one line longer than that: no record.
        scrittura_fallita(percorso, QStringLiteral("la fine del file non è un record di boule."), errore);
        return EsitoAccoda::NonScritta;
    }
    if (attesa) {
        const QByteArrayView ultima_riga(coda.constData() + a_capo + 1, fine_testo - a_capo - 1);
        if (record(ultima_riga) != attesa->ultima) {
            if (errore) *errore = testo_file_cambiato(percorso);
            return EsitoAccoda::Cambiata;
        }
    }

    // The new record follows the last one's line end; blank lines after it give
    // way, or they would sit in the middle of the records.
    QByteArray dati = testo_riga(progressivo, numero);
    const qsizetype dopo = coda.indexOf('\n', fine_testo);
    qint64 posizione;
    if (dopo >= 0) {
        posizione = inizio + dopo + 1;
    } else {
        posizione = inizio + fine_testo;
        dati.prepend("\r\n");
    }
    QString motivo;
    if (!scrivi_in_coda(percorso, dati, posizione, &motivo, nullptr, dimensione)) {
        errore_di_sistema(percorso, motivo, errore);
        return EsitoAccoda::NonScritta;
    }
    return EsitoAccoda::Scritta;
}

bool aggiungi_boule(const QString &percorso, int progressivo, int numero, QString *errore) {
    return accoda_boule(percorso, progressivo, numero, nullptr, nullptr, errore) == EsitoAccoda::Scritta;
}

namespace {

template <typename Numero>
using Numero_di = int (*)(const Numero &);

template <typename Numero>
EsitoControllo controlla(const QString &percorso, const std::vector<Numero> &mostrate, bool anche_oltre,
                         Numero_di<Numero> numero_di, Permanenza *letta, qint64 *dimensione, QString *errore) {
    qint64 dim = 0;
    auto p = leggi_permanenza(percorso, errore, &dim);
    if (!p) return EsitoControllo::NonLetta;
    const std::size_t n = mostrate.size();
    bool uguale = anche_oltre ? p->righe.size() >= n : p->righe.size() == n;
    for (std::size_t i = 0; uguale && i < n; ++i) uguale = p->righe[i].numero == numero_di(mostrate[i]);
    if (!uguale) {
        if (errore) *errore = testo_file_cambiato(percorso);
        return EsitoControllo::Cambiata;
    }
    if (dimensione) *dimensione = dim;
    if (letta) *letta = std::move(*p);
    return EsitoControllo::Uguale;
}

template <typename Numero>
EsitoAccoda accoda_dopo(const QString &percorso, const std::vector<Numero> &mostrate, int numero,
                        Numero_di<Numero> numero_di, qint64 *dimensione, QString *errore,
                        IntestazionePerm *intestazione) {
    // A missing file is told as the writer tells it.
    const QFileInfo info(percorso);
    if (!info.exists() || info.isDir()) return accoda_boule(percorso, int(mostrate.size()) + 1, numero, nullptr, dimensione, errore);
    Permanenza letta;
    CodaPermanenza coda;
    switch (controlla(percorso, mostrate, false, numero_di, &letta, &coda.dimensione, errore)) {
    case EsitoControllo::Uguale: break;
    case EsitoControllo::Cambiata: return EsitoAccoda::Cambiata;
    case EsitoControllo::NonLetta: return EsitoAccoda::NonScritta;
    }
    if (!letta.righe.empty()) coda.ultima = letta.righe.back();
    // The end is checked again as it is appended to: what was read is what is written after.
    const EsitoAccoda e = accoda_boule(percorso, int(mostrate.size()) + 1, numero, &coda, dimensione, errore);
    if (e == EsitoAccoda::Scritta && intestazione) *intestazione = std::move(letta.intestazione);
    return e;
}

int numero_intero(const int &n) { return n; }
int numero_riga(const RigaBoule &r) { return r.numero; }

}  // namespace

EsitoControllo controlla_boule(const QString &percorso, const std::vector<int> &mostrate, bool anche_oltre,
                               Permanenza *letta, qint64 *dimensione, QString *errore) {
    return controlla<int>(percorso, mostrate, anche_oltre, numero_intero, letta, dimensione, errore);
}

EsitoControllo controlla_boule(const QString &percorso, const std::vector<RigaBoule> &mostrate, bool anche_oltre,
                               Permanenza *letta, qint64 *dimensione, QString *errore) {
    return controlla<RigaBoule>(percorso, mostrate, anche_oltre, numero_riga, letta, dimensione, errore);
}

EsitoAccoda accoda_dopo_mostrate(const QString &percorso, const std::vector<int> &mostrate, int numero,
                                 qint64 *dimensione, QString *errore, IntestazionePerm *intestazione) {
    return accoda_dopo<int>(percorso, mostrate, numero, numero_intero, dimensione, errore, intestazione);
}

EsitoAccoda accoda_dopo_mostrate(const QString &percorso, const std::vector<RigaBoule> &mostrate, int numero,
                                 qint64 *dimensione, QString *errore, IntestazionePerm *intestazione) {
    return accoda_dopo<RigaBoule>(percorso, mostrate, numero, numero_riga, dimensione, errore, intestazione);
}

namespace {

// The same file under the names its users give it.
QString chiave_in_gioco(const QString &percorso) {
    const QFileInfo info(percorso);
    const QString vera = info.canonicalFilePath();
    return vera.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : vera;
}

std::map<QString, int> &file_in_gioco() {
    static std::map<QString, int> m;
    return m;
}

}  // namespace

QString segna_in_gioco(const QString &percorso) {
    QString k = chiave_in_gioco(percorso);
    ++file_in_gioco()[k];
    return k;
}

void togli_in_gioco(const QString &segno) {
    auto &m = file_in_gioco();
    const auto it = m.find(segno);
    if (it != m.end() && --it->second <= 0) m.erase(it);
}

bool in_gioco(const QString &percorso) { return file_in_gioco().count(chiave_in_gioco(percorso)) > 0; }

QString testo_in_gioco(const QString &percorso) {
    return QStringLiteral("Il file %1 è in gioco sul tavolo: le sue boules non si possono inserire, correggere o "
                          "eliminare finché la partita è aperta. Chiudere il tavolo e riprovare.")
        .arg(nome_file(percorso));
}

std::vector<VoceArchivio> elenca_permanenze(const QString &cartella) {
    std::vector<VoceArchivio> voci;
    const QDir dir(cartella);
    // The folder listing's own name filter ignores case; the archive does not.
    const QFileInfoList file = dir.entryInfoList(QDir::Files);
    for (const QFileInfo &info : file) {
        const QString nome_completo = info.fileName();
        if (!nome_completo.endsWith(QStringLiteral(".prm"), Qt::CaseSensitive)) continue;
        VoceArchivio v;
        v.nome = nome_completo.chopped(4);
        if (v.nome.isEmpty()) continue;
        if (auto h = leggi_intestazione(info.filePath())) v.intestazione = *h;
        voci.push_back(std::move(v));
    }
    std::sort(voci.begin(), voci.end(), [](const VoceArchivio &a, const VoceArchivio &b) {
        const int c = QString::compare(a.nome, b.nome, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a.nome, b.nome, Qt::CaseSensitive) < 0;
    });
    return voci;
}

}  // namespace dq
