/*
 * Runs the merge panel. List1 holds the archive's permanences and List2 those to be merged; the
 * arrow buttons move names between the lists, while totale_acc_ and lbltot keep the sum of List2's
 * spin counts. trova_perm2 refills both lists from the archive, aggiorna reconciles them with it
 * while keeping the user's choices, and adatta_liste trims each list to whole rows. Conferma
 * passes List2's names, in order, to Archivio::accorpa with today's date and shows progress in
 * frmprogr. Fatto or NonEliminata emits torna, just as Annulla does.
 */
#include "pannello_unione.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

#include "archivio.h"
#include "comuni_archivio.h"
#include "costruzione.h"
#include "disegno.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

PannelloUnione::PannelloUnione(QWidget *padre, QWidget *finestra) : QFrame(padre), finestra_(finestra) {
    setObjectName("frameacc");
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    geometria(this, 100, 100, 6850, 4800);
    Shapeacc = bordo(this, "Shapeacc");
    // The captions end above their lists.
    Label9[0] = etichetta(this, "Label9_0", "Permanenze in memoria", 200, 120, 2700, 270);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    // The list starts kAltezzaListe high; adatta_liste later trims it to whole rows.
    geometria(List1, 200, 400, 2700, kAltezzaListe);
    Label9[1] = etichetta(this, "Label9_1", "Permanenze da accorpare", 3900, 120, 2700, 270);
    List2 = new QListWidget(this);
    List2->setObjectName("List2");
    geometria(List2, 3900, 400, 2700, kAltezzaListe);
    const struct {
        const char *testo, *suggerimento;
    } frecce[4] = {{">", "Aggiungi permanenza selezionata"},
                   {">>", "Aggiungi tutte le permanenze in elenco"},
                   {"<", "Rimuovi permanenza selezionata"},
                   {"<<", "Rimuovi tutte le permanenze in elenco"}};
    for (int i = 0; i < 4; ++i) {
        // The four arrows are stacked 420 apart from top 520, in the gap between the lists (x 3100
        // to 3700).
        cmdacc[i] = pulsante(this, nome_indice("cmdacc", i), frecce[i].testo, 3100, 520 + 420 * i, 600, 375);
        cmdacc[i]->setToolTip(frecce[i].suggerimento);
    }
    Label11 = etichetta(this, "Label11", "Tot. Boules", 3900, 2300, 1200, 285);
    lbltot = etichetta(this, "lbltot", QString(), 5150, 2300, 1450, 285);
    Label9[2] = etichetta(this, "Label9_2", "Nome da asssegnare alla nuova Permanenza", 200, 2650, 6400, 285);
    txtacc = casella(this, "txtacc", 200, 2930, 2700);
    txtacc->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtacc));
    Label10 = etichetta(this, "Label10",
                        "Selezionare dalla lista delle permanenze in memoria quali devono essere  accorpate  e   "
                        "spostarle   nella   lista delle  permanenze  da accorpare. Inserire il nome da assegnare "
                        "alla nuova Permanenza e cliccare su conferma.",
                        200, 3330, 6400, 900);
    Label10->setWordWrap(true);
    cmdacc[4] = pulsante(this, "cmdacc_4", "&Conferma", 3400, 4300, 1500, 375);
    cmdacc[5] = pulsante(this, "cmdacc_5", "&Annulla", 5100, 4300, 1500, 375);
    // Tab goes as the eye does: the first list, the arrows between the lists,
    // the second list, the name, the buttons.
    QWidget *ordine[] = {List1, cmdacc[0], cmdacc[1], cmdacc[2], cmdacc[3], List2, txtacc, cmdacc[4], cmdacc[5]};
    for (std::size_t i = 0; i + 1 < std::size(ordine); ++i) QWidget::setTabOrder(ordine[i], ordine[i + 1]);
    for (QListWidget *l : {List1, List2}) {
        l->setUniformItemSizes(true);
        // A name wider than the list is cut at its edge: a horizontal bar would
        // take half a row.
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    for (int i = 0; i < 6; ++i) connect(cmdacc[i], &QPushButton::clicked, this, [this, i] { cmdacc_Click(i); });
    frmprogr = pannello(this, "frmprogr");
    // The frame's top, in the same units as geometria, is kept in Tag and converted with px each
    // time a merge starts.
    frmprogr->setProperty("Tag", QStringLiteral("2865"));
    // The progress frame covers the name box row (txtacc at top 2930); raise puts it on top when
    // it is shown.
    geometria(frmprogr, 200, 2865, 6400, 600);
    ProgressBar2 = new QProgressBar(frmprogr);
    ProgressBar2->setObjectName("ProgressBar2");
    geometria(ProgressBar2, 60, 150, 6280, 300);
    frmprogr->hide();
    hide();
}

void PannelloUnione::cmdacc_Click(int indice) {
    switch (indice) {
    case 0:
        // No current row, or an empty one, is ignored. An unreadable permanence stays in List1
        // with a message from sposta_in_accorpamento.
        if (auto *voce = List1->currentItem(); voce && !voce->text().isEmpty()) sposta_in_accorpamento(voce);
        break;
    case 1:
        sposta_tutte();
        break;
    case 2:
        if (auto *voce = List2->currentItem(); voce && !voce->text().isEmpty()) {
            // The count is read before the move. A permanence that cannot be counted still moves
            // back and subtracts 0.
            const auto quante = Archivio().conta_boule(voce->text());
            List1->addItem(List2->takeItem(List2->row(voce)));
            totale_acc_ -= quante.value_or(0);
            lbltot->setText(QString::number(totale_acc_));
        }
        break;
    case 3:
        while (List2->count() > 0) List1->addItem(List2->takeItem(0));
        totale_acc_ = 0;
        lbltot->setText("0");
        break;
    case 4:
        accorpamento();
        break;
    case 5:
        emit torna();
        break;
    default:
        break;
    }
}

void PannelloUnione::sposta_tutte() {
    // Every readable name moves, in the list's order; a damaged one stays.
    QString primo_errore;
    // i advances only when a row stays, because taking row i shifts the next row into place i.
    for (int i = 0; i < List1->count();) {
        const QString nome = List1->item(i)->text();
        QString errore;
        const auto quante = Archivio().conta_boule(nome, &errore);
        if (!quante) {
            // Only the first error is kept, and it is shown once after the loop, even when several
            // names fail.
            if (primo_errore.isEmpty()) primo_errore = errore;
            ++i;
            continue;
        }
        List2->addItem(List1->takeItem(i));
        totale_acc_ += *quante;
    }
    lbltot->setText(QString::number(totale_acc_));
    if (!primo_errore.isEmpty()) messaggi().avviso(finestra_, primo_errore, kTitoloArchivio);
}

bool PannelloUnione::sposta_in_accorpamento(QListWidgetItem *voce) {
    QString errore;
    const auto quante = Archivio().conta_boule(voce->text(), &errore);
    if (!quante) {
        messaggi().avviso(finestra_, errore, kTitoloArchivio);
        return false;
    }
    // The moved row goes to the end of List2, so the merge order is the order in which names were
    // added.
    List2->addItem(List1->takeItem(List1->row(voce)));
    totale_acc_ += *quante;
    lbltot->setText(QString::number(totale_acc_));
    return true;
}

void PannelloUnione::trova_perm2() {
    List1->clear();
    List2->clear();
    totale_acc_ = 0;
    lbltot->setText("0");
    List1->addItems(Archivio().nomi());
    adatta_liste();
}

namespace {
// The height of a list of `righe` whole rows of `l`'s font and style.
int altezza_righe(QListWidget *l, int righe) {
    l->ensurePolished();
    int riga = 0;
    if (l->count() > 0) {
        riga = l->sizeHintForRow(0);
    } else {
        // An empty list measures a row of its own and takes it away again.
        const QSignalBlocker muto(l);
        // Signals are blocked, so no slot sees the probe row being added or deleted.
        l->addItem(QStringLiteral("Xg"));
        riga = l->sizeHintForRow(0);
        delete l->takeItem(0);
    }
    return 2 * l->frameWidth() + righe * std::max(1, riga);
}
}  // namespace

void PannelloUnione::adatta_liste() {
    for (QListWidget *l : {List1, List2}) {
        // cornice is the border alone and riga is one row's height; the list gets as many whole
        // rows as fit in kAltezzaListe, at least one. For example, a 200 px target, 2 px of border
        // and 20 px rows give 9 rows, 182 px in all.
        const int cornice = altezza_righe(l, 0);
        const int riga = altezza_righe(l, 1) - cornice;
        const int righe = std::max(1, (px(kAltezzaListe) - cornice) / riga);
        l->resize(l->width(), cornice + righe * riga);
    }
}

void PannelloUnione::aggiorna() {
    const QStringList nomi = Archivio().nomi();
    QStringList presenti;
    totale_acc_ = 0;
    // Names no longer in the archive are dropped from List2, and the total is recounted from the
    // rows kept; a count that cannot be read adds 0.
    for (int i = 0; i < List2->count();) {
        const QString nome = List2->item(i)->text();
        if (!nomi.contains(nome)) {
            delete List2->takeItem(i);
            continue;
        }
        totale_acc_ += Archivio().conta_boule(nome).value_or(0);
        presenti << nome;
        ++i;
    }
    lbltot->setText(QString::number(totale_acc_));
    // Names deleted from the archive leave List1 as well; the others keep their place.
    for (int i = 0; i < List1->count();) {
        if (!nomi.contains(List1->item(i)->text())) {
            delete List1->takeItem(i);
            continue;
        }
        presenti << List1->item(i)->text();
        ++i;
    }
    // Archive names found in neither list are appended at the end of List1.
    for (const QString &n : nomi)
        if (!presenti.contains(n)) List1->addItem(n);
}

void PannelloUnione::fuoco_iniziale() {
    if (List1->count() > 0) {
        List1->setFocus();
        // The row the player starts from is the chosen one, and looks it: the
        // view's focus gives a first row that it marks but does not select.
        if (List1->selectedItems().isEmpty()) List1->setCurrentRow(std::max(0, List1->currentRow()));
    } else {
        cmdacc[5]->setFocus();
    }
}

void PannelloUnione::accorpamento() {
    const QString nome = txtacc->text();
    // With no name or no permanence chosen, Conferma does nothing and shows no message.
    if (nome.isEmpty() || List2->count() == 0) return;
    QStringList sorgenti;
    for (int i = 0; i < List2->count(); ++i) sorgenti << List2->item(i)->text();
    Archivio archivio;
    // The merged permanence is dated today, as day/month/two-digit year.
    const QString data = orologio().adesso().date().toString("dd/MM/yy");
    QString errore;
    auto unisci = [&](bool sovrascrivi) {
        // The progress frame moves to the top kept in its Tag and keeps its x.
        frmprogr->move(frmprogr->x(), px(frmprogr->property("Tag").toInt()));
        frmprogr->raise();
        frmprogr->show();
        // The bar has one step per source, and the callback sets it to the index it receives.
        ProgressBar2->setRange(0, int(sorgenti.size()));
        ProgressBar2->setValue(0);
        lascia_eventi();
        Clessidra clessidra;
        return archivio.accorpa(sorgenti, nome, data, sovrascrivi, &errore,
                                [this](int i) { ProgressBar2->setValue(i); });
    };
    auto esito = unisci(false);
    // The name is taken: progress is hidden while asking, and a refusal returns with both lists
    // unchanged.
    if (esito == Archivio::Esito::Esistente) {
        frmprogr->hide();
        if (!chiedi_nome_occupato(finestra_, errore)) return;
        esito = unisci(true);
    }
    frmprogr->hide();
    switch (esito) {
    case Archivio::Esito::NonEliminata:
        messaggi().avviso(finestra_, errore, kTitoloArchivio2015);
        // NonEliminata warns first, then ends like a success.
        [[fallthrough]];
    case Archivio::Esito::Fatto:
        emit torna();
        return;
    case Archivio::Esito::Limite:
        messaggi().avviso(finestra_, errore, kTitoloArchivio);
        return;
    // Either name error puts the focus back in the name box.
    case Archivio::Esito::NomeVuoto:
    case Archivio::Esito::NomeNonValido:
        messaggi().avviso(finestra_, errore, kTitoloArchivio2015);
        txtacc->setFocus();
        return;
    // Every other result gets the archive's error form and leaves the panel open.
    default:
        mostra_errore_archivio(finestra_, QStringLiteral("La permanenza non è stata accorpata."), esito, errore);
        return;
    }
}

}  // namespace dq
