/*
 * Builds and runs the header-editing panel. carica reads a permanence's header from the archive,
 * keeps its name in the Tag property and fills four boxes indexed by header position. Conferma
 * then sends the edited header to Archivio::modifica_intestazione under that original name.
 * Annulla and a successful Conferma both clear the boxes and emit finito, while the date's "..."
 * only emits calendario_chiesto. carica must succeed before Conferma, because Conferma reads the
 * Tag.
 */
#include "pannello_testata.h"

#include <QEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "archivio.h"
#include "comuni_archivio.h"
#include "costruzione.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

PannelloTestata::PannelloTestata(QWidget *padre, QWidget *finestra) : QFrame(padre), finestra_(finestra) {
    setObjectName("framemodifca");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 100, 165, 5100, 2600);
    Shapemod = bordo(this, "Shapemod");
    // Each box's index is its field's place in the header; on screen the date
    // comes before the table.
    const struct {
        int indice;
        QLabel **etichetta;
        const char *nome, *testo;
        int top, larghezza;
    } righe[] = {{0, &Label4, "Label4", "Nome Permanenza", 200, 2850},
                 {1, &Label5, "Label5", "Casinò di ", 600, 2850},
                 {3, &Label6, "Label6", "Data", 1000, 1300},
                 {2, &Label7, "Label7", "Tavolo", 1400, 1300}};
    QWidget *prima = nullptr;
    for (const auto &r : righe) {
        *r.etichetta = etichetta(this, r.nome, QString::fromUtf8(r.testo), 200, r.top + 30, 1800, 285);
        auto *t = casella(this, nome_indice("txtmodifica", r.indice), 2050, r.top, r.larghezza);
        t->installEventFilter(this);
        txtmodifica[std::size_t(r.indice)] = t;
        // The tab order is chained row by row; the first box has no predecessor, so it starts the
        // chain.
        if (prima) QWidget::setTabOrder(prima, t);
        prima = t;
    }
    txtmodifica[0]->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtmodifica[0]));
    txtmodifica[2]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtmodifica[2]));
    // A header field can never hold a double quote (the file format has no escape for it).
    const QRegularExpression libero("[^\"\\r\\n]*");
    txtmodifica[1]->setValidator(new QRegularExpressionValidator(libero, txtmodifica[1]));
    txtmodifica[3]->setValidator(new QRegularExpressionValidator(libero, txtmodifica[3]));
    // The "..." sits on the date row (top 1000), just right of the 1300-wide date box, which ends
    // at 3350.
    calendario = pulsante(this, "cmdperm_9", "...", 3400, 1000, 400, 315);
    stile_puntini(calendario);
    connect(calendario, &QPushButton::clicked, this, &PannelloTestata::calendario_chiesto);
    const char *testi[2] = {"&Annulla", "&Conferma"};
    for (int i = 0; i < 2; ++i) {
        // Annulla is at x 3300 and Conferma at x 1650, so index 0 is the right-hand button.
        cmdmodifica[i] = pulsante(this, nome_indice("cmdmodifica", i), testi[i], 3300 - 1650 * i, 1950, 1500, 375);
        connect(cmdmodifica[i], &QPushButton::clicked, this, [this, i] { cmdmodifica_Click(i); });
    }
    // The calendar's "..." stands right of the date, before the table's row.
    QWidget::setTabOrder(txtmodifica[3], calendario);
    QWidget::setTabOrder(calendario, txtmodifica[2]);
    QWidget::setTabOrder(txtmodifica[2], cmdmodifica[1]);
    // Conferma comes before Annulla in the tab chain, the reverse of their index order.
    QWidget::setTabOrder(cmdmodifica[1], cmdmodifica[0]);
    hide();
}

bool PannelloTestata::carica(const QString &nome) {
    QString errore;
    const auto h = Archivio().intestazione(nome, &errore);
    if (!h) {
        messaggi().avviso(finestra_, QStringLiteral("La permanenza non può essere modificata.\n\n") + errore,
                          kTitoloArchivio);
        return false;
    }
    // The original name is what Conferma reads back, so an edited name box still targets this
    // permanence.
    setProperty("Tag", nome);
    // The name is the file's: a header that names another permanence (or a
    // path) never decides where the file goes.
    txtmodifica[0]->setText(nome);
    txtmodifica[1]->setText(h->casino);
    txtmodifica[2]->setText(h->tavolo);
    txtmodifica[3]->setText(h->data);
    return true;
}

void PannelloTestata::fuoco_sul_nome() {
    txtmodifica[0]->setFocus();
    txtmodifica[0]->selectAll();
}

void PannelloTestata::cmdmodifica_Click(int indice) {
    if (indice == 0) {
        for (auto *t : txtmodifica) t->clear();
        emit finito(false);
        return;
    }
    // Conferma with an empty name does nothing and leaves the panel open.
    if (indice != 1 || txtmodifica[0]->text().isEmpty()) return;
    const QString nome = property("Tag").toString();
    const IntestazionePerm nuova{txtmodifica[0]->text(), txtmodifica[1]->text(), txtmodifica[2]->text(),
                                 txtmodifica[3]->text()};
    Archivio archivio;
    QString errore;
    const auto esito = con_sovrascrittura(finestra_, [&](bool sovrascrivi) {
        return archivio.modifica_intestazione(nome, nuova, sovrascrivi, &errore);
    }, &errore);
    // On a refusal, or a result esito_riquadro does not accept, the boxes keep what was typed.
    if (!esito || !esito_riquadro(finestra_, *esito, errore, txtmodifica[0],
                                  QStringLiteral("La permanenza non è stata modificata.")))
        return;
    for (auto *t : txtmodifica) t->clear();
    emit finito(true);
}

bool PannelloTestata::eventFilter(QObject *o, QEvent *e) {
    // Entering a header box selects its whole text, so that typing replaces it.
    if (e->type() == QEvent::FocusIn)
        for (auto *t : txtmodifica)
            if (t == o) QTimer::singleShot(0, t, &QLineEdit::selectAll);
    // The event is never consumed; it always continues to the base filter.
    return QFrame::eventFilter(o, e);
}

}  // namespace dq
