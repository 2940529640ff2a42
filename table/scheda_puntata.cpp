/*
 * Works out an area's bet from its four chip counts: the amount they make, one more chip, the
 * 31-character record with its parser, and the texts of the detail labels. The record's amount
 * field is written from totale() and is skipped when the record is read back, so the counts are
 * the only source.
 */
#include "scheda_puntata.h"

namespace dq {

// Linear search of kValoriFiche: 25 gives 1, and 7 gives -1.
int posto_fiche(int valore) {
    for (int i = 0; i < kFiches; ++i)
        if (kValoriFiche[std::size_t(i)] == valore) return i;
    return -1;
}

long long SchedaPuntata::totale() const {
    long long t = 0;
    for (int i = 0; i < kFiches; ++i)
        t += (long long)kValoriFiche[std::size_t(i)] * conteggi[std::size_t(i)];
    return t;
}

// A value that is not a chip gives -1, so the counts stay as they were.
void SchedaPuntata::aggiungi(int valore) {
    const int posto = posto_fiche(valore);
    if (posto >= 0) ++conteggi[std::size_t(posto)];
}

namespace {
// Pads the number with leading zeros to at least six digits: 25 gives "000025".
QString sei_cifre(long long v) { return QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0')); }
}  // namespace

QString SchedaPuntata::testo() const {
    QString t;
    t.reserve(kLunghezzaScheda);
    for (int c : conteggi) t += sei_cifre(c);
    t += sei_cifre(totale());
    t += vinta ? u'1' : u'0';
    return t;
}

std::optional<SchedaPuntata> SchedaPuntata::da_testo(const QString &testo) {
    if (testo.size() != kLunghezzaScheda) return std::nullopt;
    // After this check every character is a digit, so the next test only has to turn away 2..9 as
    // the status.
    for (QChar c : testo)
        if (c < u'0' || c > u'9') return std::nullopt;
    if (testo.back() != u'0' && testo.back() != u'1') return std::nullopt;
    SchedaPuntata s;
    // Only the four counts (characters 0..23) are read; characters 24..29, the written amount, are
    // not read.
    for (int i = 0; i < kFiches; ++i) s.conteggi[std::size_t(i)] = testo.mid(i * 6, 6).toInt();
    s.vinta = testo.back() == u'1';
    return s;
}

TestiDettaglio testi_dettaglio(const SchedaPuntata &scheda) {
    TestiDettaglio t;
    for (int i = 0; i < kFiches; ++i)
        t.conteggi[std::size_t(i)] = QStringLiteral("x %1").arg(scheda.conteggi[std::size_t(i)]);
    t.totale = QStringLiteral("Totale: %1").arg(scheda.totale());
    return t;
}

}  // namespace dq
