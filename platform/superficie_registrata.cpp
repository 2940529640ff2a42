/*
 * Records every drawing call as a Voce appended to voci, stamped with the page number and the
 * drawing state (font, line width, fill) of that moment, so that the tests can read back what a
 * report drew. The query helpers scan voci in the order of the calls; page 0 selects every page.
 */
#include "superficie_registrata.h"

namespace dq::piattaforma {

// Copies the state as it is at the call, so later changes of font or fill never alter entries
// already recorded; colour and coordinates are filled in by each caller.
SuperficieRegistrata::Voce SuperficieRegistrata::voce(Tipo t) const {
    Voce v;
    v.tipo = t;
    v.pagina = numero_pagina();
    v.carattere = carattere;
    v.spessore = spessore;
    v.riempimento_pieno = riempimento_pieno;
    v.colore_riempimento = colore_riempimento;
    return v;
}

void SuperficieRegistrata::disegna_testo(double x, double y, const QString &testo) {
    Voce v = voce(Tipo::Testo);
    v.x1 = x;
    v.y1 = y;
    v.testo = testo;
    voci.append(v);
}

void SuperficieRegistrata::disegna_linea(double x1, double y1, double x2, double y2, std::uint32_t colore) {
    Voce v = voce(Tipo::Linea);
    v.x1 = x1, v.y1 = y1, v.x2 = x2, v.y2 = y2, v.colore = colore;
    voci.append(v);
}

void SuperficieRegistrata::disegna_riquadro(double x1, double y1, double x2, double y2, std::uint32_t colore) {
    Voce v = voce(Tipo::Riquadro);
    v.x1 = x1, v.y1 = y1, v.x2 = x2, v.y2 = y2, v.colore = colore;
    voci.append(v);
}

void SuperficieRegistrata::disegna_cerchio(double cx, double cy, double r, std::uint32_t colore) {
    Voce v = voce(Tipo::Cerchio);
    v.x1 = cx, v.y1 = cy, v.r = r, v.colore = colore;
    voci.append(v);
}

// nuova_pagina calls this before raising the page count, so the entry carries the number of the
// page it ends.
void SuperficieRegistrata::pagina_nuova() { voci.append(voce(Tipo::NuovaPagina)); }

// Always succeeds and ignores the error pointer.
bool SuperficieRegistrata::chiudi_documento(QString *) {
    voci.append(voce(Tipo::Fine));
    chiusa = true;
    return true;
}

QList<SuperficieRegistrata::Voce> SuperficieRegistrata::di_tipo(Tipo t, int pagina) const {
    QList<Voce> r;
    for (const Voce &v : voci)
        if (v.tipo == t && (pagina == 0 || v.pagina == pagina)) r.append(v);
    return r;
}

QStringList SuperficieRegistrata::testi(int pagina) const {
    QStringList r;
    for (const Voce &v : di_tipo(Tipo::Testo, pagina)) r << v.testo;
    return r;
}

// trovate counts matches before the test, so da = 1 skips the first match and returns the second.
// The pointer is into voci and holds only while voci is unchanged.
const SuperficieRegistrata::Voce *SuperficieRegistrata::testo(const QString &testo, int da) const {
    int trovate = 0;
    for (const Voce &v : voci)
        if (v.tipo == Tipo::Testo && v.testo == testo && trovate++ >= da) return &v;
    return nullptr;
}

}  // namespace dq::piattaforma
