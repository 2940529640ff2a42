#include "carta.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QPageSize>
#include <QSizeF>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace dq::piattaforma {

namespace {

// libcups' table of paper names (no service involved): the standard names,
// the older ones ("A4", "Letter") and a PPD's ("Custom.150x200mm").
const pwg_media_t *misura_di(const QString &nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return nullptr;
    // As written, then as the tables spell the older names ("a5", "LETTER").
    for (const QString &forma : {n, n.left(1).toUpper() + n.mid(1).toLower(), n.toLower()}) {
        const QByteArray b = forma.toUtf8();
        const pwg_media_t *m = pwgMediaForPWG(b.constData());
        if (!m) m = pwgMediaForLegacy(b.constData());
        if (!m) m = pwgMediaForPPD(b.constData());
        if (m && m->pwg && m->width > 0 && m->length > 0) return m;
    }
    return nullptr;
}

// Of a "media" value, the part that names a size ("A5,tray-2": "A5").
QString taglia(const QString &media) {
    for (const QString &parte : media.split(QLatin1Char(',')))
        if (misura_di(parte)) return nome_pwg(parte);
    return {};
}

bool stessa(const MisuraCarta &m, int larghezza, int lunghezza) {
    return std::abs(m.larghezza - larghezza) <= 100 && std::abs(m.lunghezza - lunghezza) <= 100;
}

int bordi(const MisuraCarta &m) { return m.sinistra + m.destra + m.alto + m.basso; }

QPageLayout pagina(int larghezza, int lunghezza, const MisuraCarta &bordo) {
    QMarginsF margini;
    if (bordo.sinistra >= 0 && bordo.destra >= 0 && bordo.alto >= 0 && bordo.basso >= 0 &&
        bordo.sinistra + bordo.destra < larghezza && bordo.alto + bordo.basso < lunghezza)
        margini = QMarginsF(bordo.sinistra / 100.0, bordo.alto / 100.0, bordo.destra / 100.0, bordo.basso / 100.0);
    const QPageSize foglio(QSizeF(larghezza / 100.0, lunghezza / 100.0), QPageSize::Millimeter, QString(),
                           QPageSize::ExactMatch);
    return QPageLayout(foglio, QPageLayout::Portrait, margini, QPageLayout::Millimeter);
}

}  // namespace

QPageLayout pagina_predefinita() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6), QPageLayout::Point);
}

QString nome_pwg(const QString &nome) {
    const pwg_media_t *m = misura_di(nome);
    return m ? QString::fromUtf8(m->pwg) : QString();
}

QString carta_scelta(const CartaStampante &c) {
    const QString media = taglia(c.media), coda = taglia(c.predefinita), page_size = nome_pwg(c.page_size);
    if (!media.isEmpty() && (media != coda || page_size.isEmpty())) return media;
    if (!page_size.isEmpty()) return page_size;
    return coda;
}

QPageLayout pagina_da_carta(const CartaStampante &c) {
    const pwg_media_t *m = misura_di(carta_scelta(c));
    if (!m) {
        if (c.col.larghezza <= 0 || c.col.lunghezza <= 0) return pagina_predefinita();
        return pagina(c.col.larghezza, c.col.lunghezza, c.col);
    }
    // The printer's own edges of this size; a size it does not list gets the
    // widest it has, so that nothing falls where it cannot print.
    QList<MisuraCarta> elencate = c.misure;
    if (c.col.larghezza > 0) elencate.append(c.col);
    const MisuraCarta *propria = nullptr;
    MisuraCarta massimi = c.su_misura;
    for (const MisuraCarta &e : elencate) {
        if (stessa(e, m->width, m->length) && (!propria || bordi(e) > bordi(*propria))) propria = &e;
        massimi.sinistra = std::max(massimi.sinistra, e.sinistra);
        massimi.destra = std::max(massimi.destra, e.destra);
        massimi.alto = std::max(massimi.alto, e.alto);
        massimi.basso = std::max(massimi.basso, e.basso);
    }
    return pagina(m->width, m->length, propria ? *propria : massimi);
}

}  // namespace dq::piattaforma
