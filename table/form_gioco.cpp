#include "form_gioco.h"

#include <QRegularExpressionValidator>

#include "chiedi_giocatore.h"
#include "costruzione.h"
#include "disegno.h"
#include "form_tavolo.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "servizi_cornice.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = kNomeProgramma;
// The list's height as designed (twips): it shows the whole rows that fit in it.
constexpr int kAltezzaElenco = 1935;

}  // namespace

Form_gioco::Form_gioco() : Finestra(kNome) {
    setWindowTitle(QStringLiteral("Simulazione Gioco"));
    crea_controlli();
}

void Form_gioco::crea_controlli() {
    cmdnuova = pulsante(this, "cmdnuova", QStringLiteral("Crea &Nuova Simulazione"), 195, 120, 4035, 390);
    cmdcontinua = pulsante(this, "cmdcontinua", QStringLiteral("&Continua Simulazione"), 195, 605, 4035, 390);
    cmdcontinua->setProperty("Tag", QString());
    cmdreale = pulsante(this, "cmdreale", QStringLiteral("Simulazione  con  &Permanenza Reale"), 195, 1090, 4035, 390);
    cmdindietro[5] = pulsante(this, "cmdindietro_5", QStringLiteral("&Sito Internet Nolvaris"), 195, 1575, 4035, 390);
    cmdindietro[0] = pulsante(this, "cmdindietro_0", QStringLiteral("Torna al &Menu Principale"), 195, 2070, 4035, 390);
    connect(cmdnuova, &QPushButton::clicked, this, &Form_gioco::cmdnuova_Click);
    connect(cmdcontinua, &QPushButton::clicked, this, &Form_gioco::cmdcontinua_Click);
    connect(cmdreale, &QPushButton::clicked, this, &Form_gioco::cmdreale_Click);
    if (kSitoInternet.isEmpty()) non_disponibile(cmdindietro[5]);

    // New name.
    frmnuova = pannello(this, "frmnuova", 150, 100, 4935, 1695);
    shapenuova = bordo(frmnuova, "shapenuova");
    Label1 = etichetta(frmnuova, "Label1", QStringLiteral("Inserire il nome da assegnare alla simulazione"), 240, 180,
                       4500, 285);
    Text1 = casella(frmnuova, "Text1", 240, 540, 4455, 345);
    // Names hold only letters and digits: they become file names.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), Text1));
    connect(Text1, &QLineEdit::returnPressed, this, [this] { cmdConferma_Click(0); });
    cmdConferma[0] = pulsante(frmnuova, "cmdConferma_0", QStringLiteral("&Conferma"), 200, 1095, 1480, 390);
    cmdindietro[1] = pulsante(frmnuova, "cmdindietro_1", QStringLiteral("<<< &Indietro"), 1727, 1095, 1480, 390);
    cmdindietro[2] = pulsante(frmnuova, "cmdindietro_2", QStringLiteral("&Esci"), 3254, 1095, 1480, 390);
    frmnuova->hide();

    // List.
    frmapri = pannello(this, "frmapri", 150, 100, 6495, 3105);
    Shapeapri = bordo(frmapri, "Shapeapri");
    Label2 = etichetta(frmapri, "Label2", QStringLiteral("Selezionare la permanenza con cui effettuare la simulazione"),
                       195, 120, 6105, 285);
    ListView1 = new ListaReport(frmapri);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 195, 450, 6105, kAltezzaElenco);
    connect(ListView1, &ListaReport::colonna_cliccata, this, &Form_gioco::ListView1_ColumnClick);
    cmdConferma[1] = pulsante(frmapri, "cmdConferma_1", QStringLiteral("&Conferma"), 195, 2535, 1900, 390);
    cmdindietro[4] = pulsante(frmapri, "cmdindietro_4", QStringLiteral("<<< &Indietro"), 2298, 2535, 1900, 390);
    cmdindietro[3] = pulsante(frmapri, "cmdindietro_3", QStringLiteral("&Esci"), 4400, 2535, 1900, 390);
    frmapri->hide();

    for (int i = 0; i < 2; ++i)
        connect(cmdConferma[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdConferma_Click(i); });
    for (int i = 0; i < 6; ++i)
        connect(cmdindietro[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdindietro_Click(i); });
}

void Form_gioco::carica_skin() {
    if (auto *c = MDIForm1::istanza()) {
        c->Skin1.applica_finestra(this);
        for (QWidget *w : std::initializer_list<QWidget *>{frmnuova, frmapri, Text1, ListView1}) c->Skin1.applica_figlio(w);
    }
    ListView1->adatta_a_righe(px(kAltezzaElenco));
}

void Form_gioco::form_load() {
    carica_skin();
    ListView1->aggiungi_colonna("x1", QStringLiteral("Nome"), 1750);
    ListView1->aggiungi_colonna("x2", QString::fromUtf8("Casinò"), 2000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x3", QStringLiteral("Data"), 1000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x4", QStringLiteral("Tavolo"), 1000, Qt::AlignHCenter);
    layout(1);
    adatta_bordo(shapenuova, frmnuova);
    adatta_bordo(Shapeapri, frmapri);
}

bool Form_gioco::elenco_salvate() const { return !cmdcontinua->property("Tag").toString().isEmpty(); }

void Form_gioco::layout(int modo) {
    QWidget *bottoni[5] = {cmdnuova, cmdcontinua, cmdreale, cmdindietro[5], cmdindietro[0]};
    switch (modo) {
    case 1:
        frmnuova->hide();
        frmapri->hide();
        for (QWidget *b : bottoni) b->show();
        ridimensiona_twip(4500, 3265);
        sposta_twip(0, 0);
        cmdnuova->setFocus();
        break;
    case 2:
    case 3: {
        for (QWidget *b : bottoni) b->hide();
        QFrame *pannello = modo == 2 ? frmnuova : frmapri;
        sposta(pannello, 150, 100);
        pannello->show();
        ridimensiona_twip(twip(pannello->width()) + 400, twip(pannello->height()) + 700);
        sposta_twip(0, 0);
        if (modo == 2) {
            Text1->clear();
            Text1->setFocus();
        } else {
            trova_perm();
            ListView1->setFocus();
        }
        break;
    }
    default:
        break;
    }
}

void Form_gioco::trova_perm() {
    // Saved games take casino, date and table from the permanence of the same
    // name. Every file is listed; a name no game can be played under is
    // refused when it is chosen, with its reason.
    carica_lista_perm(ListView1, {7, 1750, 2000}, elenco_salvate() ? QStringLiteral(".sml") : QStringLiteral(".prm"));
    ListView1->adatta_a_righe(px(kAltezzaElenco));
}

void Form_gioco::ListView1_ColumnClick(int colonna) { ListView1->alterna_ordinamento(colonna); }

void Form_gioco::cmdnuova_Click() {
    Blocco blocco(finestra_cornice());
    layout(2);
    lascia_eventi();
}

void Form_gioco::cmdcontinua_Click() {
    Blocco blocco(finestra_cornice());
    cmdcontinua->setProperty("Tag", QStringLiteral("ok"));
    layout(3);
    lascia_eventi();
}

void Form_gioco::cmdreale_Click() {
    Blocco blocco(finestra_cornice());
    cmdcontinua->setProperty("Tag", QString());
    layout(3);
    lascia_eventi();
}

// Closing is the last thing a handler of this window does: once closed, the
// window may go at the next pass of the event loop.
void Form_gioco::torna_al_menu() {
    {
        Blocco blocco(finestra_cornice());
        torna_al_menu_operativo();
        lascia_eventi();
    }
    chiudi();
}

void Form_gioco::cmdindietro_Click(int indice) {
    switch (indice) {
    case 0:
    case 2:
    case 3:
        torna_al_menu();
        break;
    case 1:
    case 4: {
        Blocco blocco(finestra_cornice());
        layout(1);
        lascia_eventi();
        break;
    }
    case 5:
        if (!kSitoInternet.isEmpty()) avvio().avvia(kSitoInternet, {});
        break;
    default:
        break;
    }
}

bool Form_gioco::controllo_perm() {
    // The old game is lost on Yes: Enter answers No. Its files go only once the
    // new game's file has been written over them, when the table starts.
    if (chiedi_prima(Percorso::Nuova, Text1->text())) return true;
    Text1->clear();
    return false;
}

bool Form_gioco::chiedi_prima(Percorso percorso, const QString &nome) {
    risposte_ = {};
    const auto decidi = [&](const Risposte &r) {
        return decidi_file(percorso, nome, leggi_salvati(percorso_permanenze(), nome), {}, r);
    };
    // A refusal is the table's to show as it starts.
    return rispondi(decidi, chiedi_al_giocatore(this, kTitolo), risposte_) != EsitoDomande::Annullata;
}

bool Form_gioco::nome_ammesso(const QString &nome, QWidget *campo) {
    QString motivo;
    if (nome_partita_ammesso(percorso_permanenze(), nome, &motivo)) return true;
    // Refused before anything is written; the panel stays for another choice.
    messaggi().avviso(this, motivo, kTitolo);
    campo->setFocus();
    return false;
}

void Form_gioco::cmdConferma_Click(int indice) {
    if (indice == 0) {
        if (Text1->text().isEmpty()) return;
        if (!nome_ammesso(Text1->text(), Text1)) return;
        if (!controllo_perm()) return;
        consegna(Text1->text(), 2);
        return;
    }
    auto *voce = ListView1->selezionata();
    if (!voce || voce->text(0).isEmpty()) return;
    if (!nome_ammesso(voce->text(0), ListView1)) return;
    // A replay's first spin would write over a save under the name: asked
    // here, and No leaves the list as it was.
    risposte_ = {};
    if (!elenco_salvate() && !chiedi_prima(Percorso::Replay, voce->text(0))) {
        ListView1->setFocus();
        return;
    }
    consegna(voce->text(0), 3);
}

void Form_gioco::consegna(const QString &nome, int modo) {
    const auto modo_partita = modo == 2          ? PartitaTavolo::Modo::NuovaCasuale
                              : elenco_salvate() ? PartitaTavolo::Modo::Continua
                                                 : PartitaTavolo::Modo::NuovaReplay;
    // Hidden first, so that no second confirm reaches it during the hand-over.
    nascondi();
    lascia_eventi();
    Form_tavolo *tavolo = nullptr;
    bool avviata = false;
    {
        Clessidra clessidra;
        Blocco blocco(finestra_cornice());
        tavolo = Finestre::istanza().get<Form_tavolo>();
        avviata = tavolo->iniz(nome, modo_partita, risposte_);
        if (avviata) {
            tavolo->mostra();
            tavolo->raise();
            tavolo->activateWindow();
        } else {
            // The game cannot start: the table goes at once and the menu returns.
            tavolo->chiudi();
            torna_al_menu_operativo();
        }
        lascia_eventi();
    }
    chiudi();
}

}  // namespace dq
