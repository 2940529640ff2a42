/*
 * Edits the stakes of two progressions: Option1 picks the even-chance one and Option2 the sixain
 * one. Fifteen digit boxes show the steps, and only the first six take input under Option1.
 * form_load and each option click reload the chosen progression through controllo_progressione,
 * then fill the boxes with mostra_passi. The three buttons close, put the built-in defaults in the
 * boxes, or validate, write the file and keep the values. Every way out goes through
 * mostra_chiamante, which shows the first open caller or the operating menu; uscita_in_corso_
 * keeps that from running twice.
 */
#include "form_progressione.h"

#include <QCloseEvent>
#include <QTimer>
#include <QRegularExpressionValidator>

#include "con_progressioni.h"
#include "costruzione.h"
#include "disegno.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {
const QString kTitolo = kNomeProgramma;
}  // namespace

Form_progressione::Form_progressione() : Finestra(kNome, Tipo::Posseduta) {
    setWindowTitle("Progressione di Gioco");
    ridimensiona_twip(5400, 5400);
    // Not resizable: the window manager draws no resize handle along its bottom.
    setFixedSize(size());
    Frame9 = new QFrame(this);
    Frame9->setObjectName("Frame9");
    geometria(Frame9, 120, 120, 5130, 4500);
    Shape9 = new Forma(Frame9);
    Shape9->setObjectName("Shape9");
    Label11 = new QLabel("Inserire i valori per la progressione di gioco", Frame9);
    Label11->setObjectName("Label11");
    geometria(Label11, 150, 120, 4800, 285);
    Option1 = new QRadioButton("Rosso/Nero - Manque/Passe - Pari/Disp.", Frame9);
    Option1->setObjectName("Option1");
    geometria(Option1, 150, 450, 4800, 285);
    Option2 = new QRadioButton("Sestine", Frame9);
    Option2->setObjectName("Option2");
    geometria(Option2, 150, 780, 4800, 285);
    Option1->setChecked(true);
    connect(Option1, &QRadioButton::clicked, this, &Form_progressione::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form_progressione::Option2_Click);
    // Stakes are whole numbers 0..32767: digits only, at most six of them; the
    // range is checked on confirm.
    const QRegularExpression cifre("[0-9]{0,6}");
    for (int i = 0; i < 15; ++i) {
        // Two columns: boxes 0..7 on the left, 8..14 on the right. Box 10 is column 1, row 2,
        // placed at 1200 + 2*390 = 1980 twips down.
        const int colonna = i < 8 ? 0 : 1;
        const int riga = i < 8 ? i : i - 8;
        // The "&" gives the label a mnemonic, and setBuddy below sends that key to the matching
        // box.
        lblprogr[i] = new QLabel(QStringLiteral("&%1° Colpo").arg(i + 1), Frame9);
        lblprogr[i]->setObjectName(QStringLiteral("lblprogr_%1").arg(i));
        geometria(lblprogr[i], 150 + colonna * 2500, 1200 + riga * 390, 1200, 315);
        txtprog[i] = new QLineEdit(Frame9);
        txtprog[i]->setObjectName(QStringLiteral("txtprog_%1").arg(i));
        txtprog[i]->setMaxLength(6);
        txtprog[i]->setValidator(new QRegularExpressionValidator(cifre, txtprog[i]));
        // Lets eventFilter see each box's focus events.
        txtprog[i]->installEventFilter(this);
        geometria(txtprog[i], 1350 + colonna * 2500, 1200 + riga * 390, 1000, 315);
        lblprogr[i]->setBuddy(txtprog[i]);
        // Option1 is checked at start, so only its six boxes are usable.
        txtprog[i]->setEnabled(i < 6);
    }
    const char *testi[3] = {"C&hiudi", "&Default", "&Conferma"};
    for (int i = 0; i < 3; ++i) {
        cmdprog[i] = new QPushButton(testi[i], this);
        cmdprog[i]->setObjectName(QStringLiteral("cmdprog_%1").arg(i));
        geometria(cmdprog[i], 120 + i * 1750, 4750, 1600, 375);
        // Each button passes its index: 0 Chiudi, 1 Default, 2 Conferma.
        connect(cmdprog[i], &QPushButton::clicked, this, [this, i] { cmdprog_Click(i); });
    }
}

void Form_progressione::carica_skin() {
    if (auto *c = MDIForm1::istanza()) c->Skin1.applica_finestra(this);
}

void Form_progressione::form_load() {
    carica_skin();
    adatta_bordo(Shape9, Frame9);
    // Loads and then shows the Option1 progression, the option checked at start.
    controllo_progressione();
    mostra_passi(progressione, kPassiProgressione);
}

void Form_progressione::controllo_progressione() {
    progressione.fill(0);
    QString errore;
    if (Option1->isChecked()) {
        const auto l = leggi_progressione(percorso_permanenze(), kProgressioneEditor);
        progressione = l.passi;
        errore = l.errore;
    } else {
        const auto l = leggi_progressione_sestine(percorso_permanenze());
        progressione_sestine = l.passi;
        errore = l.errore;
    }
    // Only reports the error; the boxes then show whatever steps came back.
    if (!errore.isEmpty()) messaggi().avviso(this, errore, kTitolo);
}

void Form_progressione::mostra_passi(std::span<const int> passi, int quanti) {
    // Stops at the shorter of quanti and the array, and leaves zero or negative steps blank. Boxes
    // past quanti keep their text.
    for (int i = 0; i < quanti && i < int(passi.size()); ++i)
        txtprog[i]->setText(passi[i] > 0 ? QString::number(passi[i]) : QString());
}

void Form_progressione::Option1_Click() {
    controllo_progressione();
    mostra_passi(progressione, kPassiProgressione);
    // Boxes 6..14 belong only to sixains. They are emptied and disabled so their values never
    // reach a save.
    for (int i = 6; i < 15; ++i) {
        txtprog[i]->clear();
        txtprog[i]->setEnabled(false);
    }
}

void Form_progressione::Option2_Click() {
    controllo_progressione();
    mostra_passi(progressione_sestine, kPassiSestine);
    // Enabled without clearing; mostra_passi has just filled as many as kPassiSestine gives.
    for (int i = 6; i < 15; ++i) txtprog[i]->setEnabled(true);
}

void Form_progressione::cmdprog_Click(int indice) {
    switch (indice) {
    case 0:
        esci(false);
        break;
    case 1:
        if (Option1->isChecked())
            mostra_passi(kProgressioneFinestre, kPassiProgressione);
        else
            mostra_passi(kProgressioneSestine, kPassiSestine);
        break;
    case 2: {
        const int quanti = Option1->isChecked() ? kPassiProgressione : kPassiSestine;
        QStringList testi;
        // Only the boxes in use for the chosen option are read and checked.
        for (int i = 0; i < quanti; ++i) testi << txtprog[i]->text();
        const EsitoConferma esito = conferma_progressione(testi);
        if (!esito.ok()) {
            messaggi().avviso(this, esito.errore, kTitolo);
            return;
        }
        const QString percorso = Option1->isChecked() ? percorso_progressione(percorso_permanenze())
                                                      : percorso_progressione_sestine(percorso_permanenze());
        QString errore;
        if (!scrivi_progressione(percorso, esito.passi, &errore)) {
            // Nothing is lost: the editor stays open with the values typed.
            messaggi().avviso(this, errore, kTitolo);
            return;
        }
        if (Option1->isChecked())
            std::copy(esito.passi.begin(), esito.passi.end(), progressione.begin());
        else
            std::copy(esito.passi.begin(), esito.passi.end(), progressione_sestine.begin());
        // true makes the caller reload its progressions from the file just written.
        esci(true);
        break;
    }
    default:
        break;
    }
}

void Form_progressione::esci(bool ricarica) {
    // Set before chiudi, so closeEvent takes this for a button exit and does not show the caller a
    // second time.
    uscita_in_corso_ = true;
    Blocco blocco(MDIForm1::istanza());
    chiudi();
    mostra_chiamante(ricarica);
    lascia_eventi();
}

void Form_progressione::mostra_chiamante(bool ricarica) {
    Finestra *da_mostrare = nullptr;
    // The first of these three windows found open, in this order, is the one shown.
    for (const char *nome : {"form_metodo", "form_gruppi", "Form_tavolo"}) {
        if ((da_mostrare = Finestre::istanza().trova(nome))) break;
    }
    if (da_mostrare) {
        if (ricarica)
            if (auto *p = dynamic_cast<ConProgressioni *>(da_mostrare)) p->controllo_progressione();
        da_mostrare->mostra();
    } else {
        // The operating menu, opened again when it was closed meanwhile.
        torna_al_menu_operativo();
    }
}

bool Form_progressione::eventFilter(QObject *o, QEvent *e) {
    // A box that receives the focus selects its whole text.
    if (e->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(o)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return Finestra::eventFilter(o, e);
}

void Form_progressione::closeEvent(QCloseEvent *e) {
    // The window's own close box acts as "Chiudi", so the hidden caller comes back.
    const bool da_casella = !uscita_in_corso_;
    // Marks the exit as under way, so a later pass through esci or closeEvent does not count as a
    // close-box exit.
    uscita_in_corso_ = true;
    Finestra::closeEvent(e);
    if (da_casella) mostra_chiamante(false);
}

}  // namespace dq
