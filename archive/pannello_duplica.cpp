/*
 * Gives a permanence a new name, either as a copy or in its place. prepara sets the two captions
 * and the original name. Conferma passes source, new name and mode to Archivio::duplica through
 * con_sovrascrittura, and emits finito(true) only when esito_riquadro accepts the result. Annulla
 * clears the box and emits finito(false). The mode is read back from the first caption, so prepara
 * must run before Conferma.
 */
#include "pannello_duplica.h"

#include <QRegularExpressionValidator>
#include <QStyle>

#include "archivio.h"
#include "comuni_archivio.h"
#include "costruzione.h"

namespace dq {

PannelloDuplica::PannelloDuplica(QWidget *padre, QWidget *finestra) : QFrame(padre), finestra_(finestra) {
    setObjectName("Frameduplica");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 100, 125, 5100, 2650);
    Shapemodifica = bordo(this, "Shapemodifica");
    lbldup_rin[0] = etichetta(this, "lbldup_rin_0", "Permanenza Originale", 200, 180, 3300, 285);
    lbloriginale = etichetta(this, "lbloriginale", QString(), 200, 480, 3300, 315);
    QFont grassetto = lbloriginale->font();
    grassetto.setBold(true);
    lbloriginale->setFont(grassetto);
    lbldup_rin[1] = etichetta(this, "lbldup_rin_1", "Inserire il nome da assegnare al duplicato", 200, 960, 3600, 480);
    lbldup_rin[1]->setWordWrap(true);
    txtduplica = casella(this, "txtduplica", 200, 1470, 3300);
    // Only ASCII letters and digits can be typed; an empty box still passes the validator.
    txtduplica->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtduplica));
    const char *testi[2] = {"Conferma", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        // Conferma at x 200 and Annulla 1700 to its right at x 1900; the captured index lets one
        // handler serve both buttons.
        cmdduplica[i] = pulsante(this, nome_indice("cmdduplica", i), testi[i], 200 + 1700 * i, 1950, 1500, 375);
        connect(cmdduplica[i], &QPushButton::clicked, this, [this, i] { cmdduplica_Click(i); });
    }
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(48, 48));
    geometria(Image1, 3900, 150, 900, 750);
    Image1->setAlignment(Qt::AlignCenter);
    hide();
}

void PannelloDuplica::prepara(const QString &nome, bool rinomina) {
    lbldup_rin[0]->setText(rinomina ? "Nome Permanenza" : "Permanenza Originale");
    lbldup_rin[1]->setText(rinomina ? "Inserire il nuovo nome da assegnare alla Permanenza"
                                    : "Inserire il nome da assegnare al duplicato");
    lbloriginale->setText(nome);
}

void PannelloDuplica::cmdduplica_Click(int indice) {
    if (indice == 1) {
        txtduplica->clear();
        emit finito(false);
        return;
    }
    if (indice != 0) return;
    const QString sorgente = lbloriginale->text();
    const QString nuovo = txtduplica->text();
    // The mode is not stored anywhere: any first caption other than the duplicate one, which means
    // the caption prepara sets for renaming, counts as a rename.
    const bool rinomina = lbldup_rin[0]->text() != QStringLiteral("Permanenza Originale");
    Archivio archivio;
    QString errore;
    // The lambda receives the overwrite choice from con_sovrascrittura, and errore is shared so it
    // holds the archive's message from whichever call ran last.
    const auto esito = con_sovrascrittura(finestra_, [&](bool sovrascrivi) {
        return archivio.duplica(sorgente, nuovo, rinomina, sovrascrivi, &errore);
    }, &errore);
    // If there is no esito, or esito_riquadro does not accept it, the method returns with the
    // panel still open and no signal sent; the failure text depends on the mode.
    if (!esito || !esito_riquadro(finestra_, *esito, errore, txtduplica,
                                  rinomina ? QStringLiteral("La permanenza non è stata rinominata.")
                                           : QStringLiteral("La permanenza non è stata duplicata.")))
        return;
    emit finito(true);
}

}  // namespace dq
