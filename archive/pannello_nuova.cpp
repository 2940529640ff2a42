/*
 * Builds the entry panel for a new or generated permanence and reads it back. Its four buttons
 * only re-emit premuto with their index (5 to 8). The owner calls intestazione_campi,
 * boule_digitate and controlla_nuova to turn the boxes into a header and a spin count that the
 * archive checks. frm_cas starts hidden, so the count shows only where the caller reveals it.
 * svuota clears the four header boxes but not the count.
 */
#include "pannello_nuova.h"

#include <QRegularExpressionValidator>

#include "archivio.h"
#include "comuni_archivio.h"
#include "costruzione.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

PannelloNuova::PannelloNuova(QWidget *padre, QWidget *finestra) : QFrame(padre), finestra_(finestra) {
    setObjectName("frmperm3");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 165, 165, 5000, 2550);
    // Each button's index goes both into its objectName and into premuto, and the button is stored
    // at index - 5, so only indices 5 to 8 fit cmdperm_.
    auto bottone = [this](int indice, const QString &testo) {
        auto *p = new QPushButton(testo, this);
        p->setObjectName(QStringLiteral("cmdperm_%1").arg(indice));
        connect(p, &QPushButton::clicked, this, [this, indice] { emit premuto(indice); });
        cmdperm_[std::size_t(indice - 5)] = p;
        return p;
    };
    Shape5 = bordo(this, "Shape5");
    Label1 = etichetta(this, "Label1", "Nuova Permanenza", 150, 90, 3000, 285);
    // Rows 350 apart: the date row with its "..." ends above the count frame
    // (which generating shows at top 1440).
    etichetta(this, "lblnome", "Nome", 150, 430, 1000, 285);
    txtperm = casella(this, "txtperm", 1200, 400, 2300);
    // The name accepts only ASCII letters and digits, any length, including empty.
    txtperm->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtperm));
    etichetta(this, "lblcasino", "Casino di", 150, 780, 1000, 285);
    TXTCASINO = casella(this, "TXTCASINO", 1200, 750, 2300);
    // A header field can never hold a double quote (the file format has no escape for it).
    const QRegularExpression libero("[^\"\\r\\n]*");
    TXTCASINO->setValidator(new QRegularExpressionValidator(libero, TXTCASINO));
    etichetta(this, "lbldata", "Data", 150, 1130, 1000, 285);
    // The date box is narrower than the others, leaving room for the "..." button at x 2350.
    TXTDATA = casella(this, "TXTDATA", 1200, 1100, 1100);
    TXTDATA->setValidator(new QRegularExpressionValidator(libero, TXTDATA));
    geometria(bottone(7, "..."), 2350, 1100, 400, 315);
    stile_puntini(cmdperm(7));
    etichetta(this, "lbltavolo", "N. Tavolo", 150, 1480, 1000, 285);
    TXTTAVOLO = casella(this, "TXTTAVOLO", 1200, 1450, 1100);
    // The table number accepts digits only and may be left empty.
    TXTTAVOLO->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TXTTAVOLO));
    geometria(bottone(5, "&Conferma"), 120, 2070, 1550, 375);
    geometria(bottone(6, "<<< &Indietro  "), 1730, 2070, 1550, 375);
    geometria(bottone(8, "&Annulla"), 3340, 2070, 1550, 375);
    // Less side padding than the skin gives: the whole caption fits in any font.
    for (int i : {5, 6, 8}) cmdperm(i)->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 2px; }"));
    frm_cas = pannello(this, "frm_cas");
    geometria(frm_cas, 2475, 1440, 2400, 500);
    etichetta(frm_cas, "lblcas", "Numero Spin", 60, 100, 1300, 285);
    txtnboules = casella(frm_cas, "txtnboules", 1400, 80, 900);
    // Only digits can be typed, but of any length, which is why boule_digitate handles values too
    // large to hold.
    txtnboules->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtnboules));
    frm_cas->hide();
    // The count stands right of the table's box: Tab reaches it before the buttons.
    QWidget::setTabOrder(TXTTAVOLO, txtnboules);
    QWidget::setTabOrder(txtnboules, cmdperm(5));
    hide();
}

QString PannelloNuova::nome_digitato() const { return txtperm->text().trimmed(); }

IntestazionePerm PannelloNuova::intestazione_campi() const {
    return {txtperm->text(), TXTCASINO->text(), TXTTAVOLO->text(), TXTDATA->text()};
}

int PannelloNuova::boule_digitate() const {
    const QString testo = txtnboules->text();
    // An empty box gives -1, which is different from any typed count.
    if (testo.isEmpty()) return -1;
    bool ok = false;
    const qint64 n = testo.toLongLong(&ok);
    // Digits that overflow qint64 make toLongLong fail. Both that case and any value above
    // kMassimoBoule return kMassimoBoule + 1, so the caller sees one over-limit value for both.
    return !ok || n > kMassimoBoule ? kMassimoBoule + 1 : int(n);
}

bool PannelloNuova::controlla_nuova(int quante) {
    Archivio archivio;
    QString errore;
    // The first check refuses an existing name. Only after the user agrees to replace it is the
    // check run again with overwrite allowed.
    auto esito = archivio.verifica_nuova(intestazione_campi(), quante, false, &errore);
    if (esito == Archivio::Esito::Esistente &&
        chiedi_nome_occupato(finestra_, errore))
        esito = archivio.verifica_nuova(intestazione_campi(), quante, true, &errore);
    switch (esito) {
    case Archivio::Esito::Fatto:
        return true;
    case Archivio::Esito::Limite:
        messaggi().avviso(finestra_, errore, kTitoloArchivio);
        // The whole count is selected so the next digits typed replace it.
        txtnboules->setSelection(0, int(txtnboules->text().size()));
        txtnboules->setFocus();
        return false;
    case Archivio::Esito::NumeroMancante:
        messaggi().avviso(finestra_, errore, kTitoloArchivio2015);
        txtnboules->setFocus();
        return false;
    // The user refused to replace: no message is shown, and the focus goes back to the name.
    case Archivio::Esito::Esistente:
        txtperm->setFocus();
        return false;
    // Any other failure is blamed on the name, which gets the focus.
    default:
        messaggi().avviso(finestra_, errore, kTitoloArchivio2015);
        txtperm->setFocus();
        return false;
    }
}

void PannelloNuova::svuota() {
    txtperm->clear();
    TXTCASINO->clear();
    TXTDATA->clear();
    TXTTAVOLO->clear();
}

}  // namespace dq
