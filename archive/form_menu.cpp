#include "form_menu.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <optional>

#include "colori.h"
#include "costruzione.h"
#include "disegno.h"
#include "file_testo.h"
#include "form_gioco.h"
#include "form_gruppi.h"
#include "form_metodo.h"
#include "form_stat.h"
#include "impostazioni.h"
#include "mdiform1.h"
#include "menu_grafica.h"
#include "percorsi.h"
#include "permanenza.h"
#include "archivio.h"
#include "permanenza_lavoro.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = kNomeProgramma;
const QString kTitolo2015 = kNomeBreve2015;

// Every question before a permanence is replaced or deleted goes through here;
// Enter answers No.
bool chiedi_sovrascrittura(QWidget *padre, const QString &testo, const QString &titolo = kTitolo) {
    return messaggi().domanda(padre, testo, titolo, Messaggi::Predefinita::No);
}

// The small "..." buttons: room for the dots, drawn bold so that they read.
void stile_puntini(QPushButton *b) {
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

// Runs `fai` (given whether to replace) without replacing; on an existing name
// asks, and on a Yes runs it again replacing. Nothing when the answer is No.
template <class Fai>
std::optional<Archivio::Esito> con_sovrascrittura(QWidget *padre, Fai fai) {
    auto esito = fai(false);
    if (esito == Archivio::Esito::Esistente) {
        if (!chiedi_sovrascrittura(padre, QStringLiteral("Una permanenza con questo nome già esite. Sovrascrivere?")))
            return std::nullopt;
        Clessidra clessidra;
        esito = fai(true);
    }
    return esito;
}

}  // namespace

form_menu::form_menu() : Finestra(kNome) {
    crea_controlli();
    crea_menu();
}

bool form_menu::disponibile(int indice) {
    // Every operating button has its window in this build.
    return indice == 0 || indice == 1 || indice == 2 || indice == 3 || indice == 5 || indice == 6;
}

void form_menu::crea_controlli() {
    // Operating menu.
    frameMenuOperationnel = pannello(this, "frameMenuOpérationnel");
    geometria(frameMenuOperationnel, 135, 105, 2925, 3045);
    Shape2 = bordo(frameMenuOperationnel, "Shape2");
    const struct {
        int indice;
        const char *testo;
        int top;
    } bottoni[] = {{0, "&Gioco in Background", 135}, {1, "&Ricerche Statistiche", 608},
                   {2, "&Gioco Simulato e Reale", 1081}, {5, "&Metodi di Gioco", 1554},
                   {6, "Sezione &Utility", 2027}, {3, "&Esci", 2500}};
    QWidget *prima = nullptr;
    for (const auto &b : bottoni) {
        auto *p = new QPushButton(QString::fromUtf8(b.testo), frameMenuOperationnel);
        p->setObjectName(QStringLiteral("cmdmenuoprationelle_%1").arg(b.indice));
        geometria(p, 120, b.top, 2685, 375);
        if (!disponibile(b.indice)) non_disponibile(p);
        const int i = b.indice;
        connect(p, &QPushButton::clicked, this, [this, i] { cmdmenuoprationelle_Click(i); });
        cmdmenuoprationelle[b.indice] = p;
        p->installEventFilter(this);
        if (prima) QWidget::setTabOrder(prima, p);
        prima = p;
    }

    // Permanence menu.
    frmperm = pannello(this, "frmperm");
    // Whole inside the window of the permanence menu (2750 high, its title bar included).
    geometria(frmperm, 135, 105, 2925, 2100);
    Shape1 = bordo(frmperm, "Shape1");
    auto bottone = [this](QWidget *padre, int indice, const QString &testo) {
        auto *p = new QPushButton(testo, padre);
        p->setObjectName(QStringLiteral("cmdperm_%1").arg(indice));
        connect(p, &QPushButton::clicked, this, [this, indice] { cmdperm_Click(indice); });
        cmdperm[indice] = p;
        return p;
    };
    geometria(bottone(frmperm, 0, "&Nuova Permanenza"), 120, 135, 2685, 375);
    geometria(bottone(frmperm, 1, "&Apri Permanenza"), 120, 608, 2685, 375);
    geometria(bottone(frmperm, 10, "&Genera Permanenza"), 120, 1081, 2685, 375);
    geometria(bottone(frmperm, 2, "<<< &Indietro  "), 120, 1600, 2685, 375);

    // Archive list and its inner panels.
    frmperm2 = pannello(this, "frmperm2");
    geometria(frmperm2, 135, 105, 6550, 2895);
    Shape4 = bordo(frmperm2, "Shape4");
    ListView1 = new ListaReport(frmperm2);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 225, 225, 6105, 1935);
    connect(ListView1, &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(ListView1, &ListaReport::pulsante_premuto, this, [this](int p, QPoint) { ListView1_MouseDown(p); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (mnumodifica) aggiorna_popup();
    });
    // A double click or Enter on a row is "Apri" while the list has that button.
    connect(ListView1, &QTreeWidget::itemActivated, this, [this] {
        if (cmdperm[4]->isVisible() && cmdperm[4]->text() == QStringLiteral("&Apri")) cmdperm_Click(4);
    });
    lblmsg = etichetta(frmperm2, "lblmsg",
                       QStringLiteral("Cliccare con il tasto destro sull'elenco delle permanenze per accedere alle utility"),
                       225, 2220, 4300, 500);
    Label8 = etichetta(frmperm2, "Label8",
                       QStringLiteral("Selezionare la permanenza che si vuole importare e cliccare su IMPORTA"), 225,
                       1950, 6300, 300);
    Label8->hide();
    {
        // The import hint stands on one line between the shortened list and the buttons.
        QFont piccolo = Label8->font();
        piccolo.setPointSizeF(piccolo.pointSizeF() * 0.9);
        Label8->setFont(piccolo);
    }
    lblmsg->setWordWrap(true);
    geometria(bottone(frmperm2, 3, "<<< &Indietro  "), 4600, 2280, 1700, 375);
    geometria(bottone(frmperm2, 4, "&Apri"), 2800, 2280, 1700, 375);

    frmperm3 = pannello(frmperm2, "frmperm3");
    geometria(frmperm3, 165, 165, 5000, 2550);
    Shape5 = bordo(frmperm3, "Shape5");
    Label1 = etichetta(frmperm3, "Label1", "Nuova Permanenza", 150, 90, 3000, 285);
    // Rows 350 apart: the date row with its "..." ends above the count frame
    // (which generating shows at top 1440).
    etichetta(frmperm3, "lblnome", "Nome", 150, 430, 1000, 285);
    txtperm = casella(frmperm3, "txtperm", 1200, 400, 2300);
    txtperm->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtperm));
    etichetta(frmperm3, "lblcasino", "Casino di", 150, 780, 1000, 285);
    TXTCASINO = casella(frmperm3, "TXTCASINO", 1200, 750, 2300);
    // A header field can never hold a double quote (the file format has no escape for it).
    const QRegularExpression libero("[^\"\\r\\n]*");
    TXTCASINO->setValidator(new QRegularExpressionValidator(libero, TXTCASINO));
    etichetta(frmperm3, "lbldata", "Data", 150, 1130, 1000, 285);
    TXTDATA = casella(frmperm3, "TXTDATA", 1200, 1100, 1100);
    TXTDATA->setValidator(new QRegularExpressionValidator(libero, TXTDATA));
    geometria(bottone(frmperm3, 7, "..."), 2350, 1100, 400, 315);
    stile_puntini(cmdperm[7]);
    etichetta(frmperm3, "lbltavolo", "N. Tavolo", 150, 1480, 1000, 285);
    TXTTAVOLO = casella(frmperm3, "TXTTAVOLO", 1200, 1450, 1100);
    TXTTAVOLO->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TXTTAVOLO));
    geometria(bottone(frmperm3, 5, "&Conferma"), 120, 2070, 1550, 375);
    geometria(bottone(frmperm3, 6, "<<< &Indietro  "), 1730, 2070, 1550, 375);
    geometria(bottone(frmperm3, 8, "&Annulla"), 3340, 2070, 1550, 375);
    // Less side padding than the skin gives: the whole caption fits in any font.
    for (int i : {5, 6, 8}) cmdperm[std::size_t(i)]->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 2px; }"));
    frm_cas = pannello(frmperm3, "frm_cas");
    geometria(frm_cas, 2475, 1440, 2400, 500);
    etichetta(frm_cas, "lblcas", "Numero Spin", 60, 100, 1300, 285);
    txtnboules = casella(frm_cas, "txtnboules", 1400, 80, 900);
    txtnboules->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtnboules));
    frm_cas->hide();
    frmperm3->hide();

    crea_duplica();
    crea_modifica();

    Frmprg = pannello(frmperm2, "Frmprg");
    geometria(Frmprg, 250, 2175, 4800, 600);
    ProgressBar1 = new QProgressBar(Frmprg);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);  // a bar, as the design has it: no figure over it
    geometria(ProgressBar1, 50, 60, 4700, 255);
    lblavviso = etichetta(Frmprg, "lblavviso", QString(), 50, 330, 4700, 255);
    Frmprg->hide();

    // The calendar drops down like a list box's: a window of its own over the
    // form, so that it never covers the date box it fills.
    MonthView1 = new QCalendarWidget(frmperm2);
    MonthView1->setObjectName("MonthView1");
    MonthView1->setWindowFlags(Qt::Popup);
    MonthView1->setGridVisible(true);
    // Saturdays and Sundays in the skin's text colour like the other days: a
    // fixed red stands out from no skin's background enough to read.
    for (Qt::DayOfWeek giorno : {Qt::Saturday, Qt::Sunday}) MonthView1->setWeekdayTextFormat(giorno, {});
    // The days share the calendar's height: a skin's padding for list headers
    // must not give its hidden rows a least height that pushes the last week out.
    if (auto *giorni = MonthView1->findChild<QTableView *>()) {
        giorni->verticalHeader()->setMinimumSectionSize(1);
        giorni->horizontalHeader()->setMinimumSectionSize(1);
    }
    MonthView1->resize(MonthView1->sizeHint());
    MonthView1->hide();
    // A click takes the date at once; the calendar closes once a second click
    // of a double click would have come, so that it never lands on the button
    // under the calendar (the generate panel's "&Conferma", say).
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &data) {
        metti_data(data);
        QTimer::singleShot(QApplication::doubleClickInterval(), MonthView1, &QWidget::hide);
    });
    connect(MonthView1, &QCalendarWidget::activated, this, [this](const QDate &data) {
        if (QApplication::mouseButtons() == Qt::NoButton && MonthView1->isVisible()) MonthView1_DateClick(data);  // Enter
    });
    MonthView1->installEventFilter(this);  // Esc closes it

    crea_accorpamento();
    frmperm->hide();
    frmperm2->hide();
}

void form_menu::crea_duplica() {
    Frameduplica = pannello(frmperm2, "Frameduplica");
    geometria(Frameduplica, 100, 125, 5100, 2650);
    Shapemodifica = bordo(Frameduplica, "Shapemodifica");
    lbldup_rin[0] = etichetta(Frameduplica, "lbldup_rin_0", "Permanenza Originale", 200, 180, 3300, 285);
    lbloriginale = etichetta(Frameduplica, "lbloriginale", QString(), 200, 480, 3300, 315);
    QFont grassetto = lbloriginale->font();
    grassetto.setBold(true);
    lbloriginale->setFont(grassetto);
    lbldup_rin[1] = etichetta(Frameduplica, "lbldup_rin_1", "Inserire il nome da assegnare al duplicato", 200, 960,
                              3600, 480);
    lbldup_rin[1]->setWordWrap(true);
    txtduplica = casella(Frameduplica, "txtduplica", 200, 1470, 3300);
    txtduplica->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtduplica));
    const char *testi[2] = {"Conferma", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        cmdduplica[i] = pulsante(Frameduplica, nome_indice("cmdduplica", i), testi[i], 200 + 1700 * i, 1950, 1500, 375);
        connect(cmdduplica[i], &QPushButton::clicked, this, [this, i] { cmdduplica_Click(i); });
    }
    Image1 = new QLabel(Frameduplica);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(48, 48));
    geometria(Image1, 3900, 150, 900, 750);
    Image1->setAlignment(Qt::AlignCenter);
    Frameduplica->hide();
}

void form_menu::crea_modifica() {
    framemodifca = pannello(frmperm2, "framemodifca");
    geometria(framemodifca, 100, 165, 5100, 2600);
    Shapemod = bordo(framemodifca, "Shapemod");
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
        *r.etichetta = etichetta(framemodifca, r.nome, QString::fromUtf8(r.testo), 200, r.top + 30, 1800, 285);
        auto *t = casella(framemodifca, nome_indice("txtmodifica", r.indice), 2050, r.top, r.larghezza);
        t->installEventFilter(this);
        txtmodifica[std::size_t(r.indice)] = t;
        if (prima) QWidget::setTabOrder(prima, t);
        prima = t;
    }
    txtmodifica[0]->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtmodifica[0]));
    txtmodifica[2]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtmodifica[2]));
    // A header field can never hold a double quote (the file format has no escape for it).
    const QRegularExpression libero("[^\"\\r\\n]*");
    txtmodifica[1]->setValidator(new QRegularExpressionValidator(libero, txtmodifica[1]));
    txtmodifica[3]->setValidator(new QRegularExpressionValidator(libero, txtmodifica[3]));
    auto *calendario = pulsante(framemodifca, "cmdperm_9", "...", 3400, 1000, 400, 315);
    stile_puntini(calendario);
    connect(calendario, &QPushButton::clicked, this, [this] { cmdperm_Click(9); });
    cmdperm[9] = calendario;
    const char *testi[2] = {"&Annulla", "&Conferma"};
    for (int i = 0; i < 2; ++i) {
        cmdmodifica[i] = pulsante(framemodifca, nome_indice("cmdmodifica", i), testi[i], 3300 - 1650 * i, 1950, 1500, 375);
        connect(cmdmodifica[i], &QPushButton::clicked, this, [this, i] { cmdmodifica_Click(i); });
    }
    QWidget::setTabOrder(txtmodifica[2], cmdmodifica[1]);
    QWidget::setTabOrder(cmdmodifica[1], cmdmodifica[0]);
    framemodifca->hide();
}

void form_menu::crea_accorpamento() {
    frameacc = pannello(this, "frameacc");
    geometria(frameacc, 100, 100, 6850, 4800);
    Shapeacc = bordo(frameacc, "Shapeacc");
    // The captions end above their lists.
    Label9[0] = etichetta(frameacc, "Label9_0", "Permanenze in memoria", 200, 120, 2700, 270);
    List1 = new QListWidget(frameacc);
    List1->setObjectName("List1");
    geometria(List1, 200, 400, 2700, 1800);
    Label9[1] = etichetta(frameacc, "Label9_1", "Permanenze da accorpare", 3900, 120, 2700, 270);
    List2 = new QListWidget(frameacc);
    List2->setObjectName("List2");
    geometria(List2, 3900, 400, 2700, 1800);
    const struct {
        const char *testo, *suggerimento;
    } frecce[4] = {{">", "Aggiungi permanenza selezionata"},
                   {">>", "Aggiungi tutte le permanenze in elenco"},
                   {"<", "Rimuovi permanenza selezionata"},
                   {"<<", "Rimuovi tutte le permanenze in elenco"}};
    for (int i = 0; i < 4; ++i) {
        cmdacc[i] = pulsante(frameacc, nome_indice("cmdacc", i), frecce[i].testo, 3100, 520 + 420 * i, 600, 375);
        cmdacc[i]->setToolTip(frecce[i].suggerimento);
    }
    Label11 = etichetta(frameacc, "Label11", "Tot. Boules", 3900, 2300, 1200, 285);
    lbltot = etichetta(frameacc, "lbltot", QString(), 5150, 2300, 1450, 285);
    Label9[2] = etichetta(frameacc, "Label9_2", "Nome da asssegnare alla nuova Permanenza", 200, 2650, 6400, 285);
    txtacc = casella(frameacc, "txtacc", 200, 2930, 2700);
    txtacc->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtacc));
    Label10 = etichetta(frameacc, "Label10",
                        "Selezionare dalla lista delle permanenze in memoria quali devono essere  accorpate  e   "
                        "spostarle   nella   lista delle  permanenze  da accorpare. Inserire il nome da assegnare "
                        "alla nuova Permanenza e cliccare su conferma.",
                        200, 3330, 6400, 900);
    Label10->setWordWrap(true);
    cmdacc[4] = pulsante(frameacc, "cmdacc_4", "&Conferma", 3400, 4300, 1500, 375);
    cmdacc[5] = pulsante(frameacc, "cmdacc_5", "&Annulla", 5100, 4300, 1500, 375);
    for (int i = 0; i < 6; ++i) connect(cmdacc[i], &QPushButton::clicked, this, [this, i] { cmdacc_Click(i); });
    frmprogr = pannello(frameacc, "frmprogr");
    frmprogr->setProperty("Tag", QStringLiteral("2865"));
    geometria(frmprogr, 200, 2865, 6400, 600);
    ProgressBar2 = new QProgressBar(frmprogr);
    ProgressBar2->setObjectName("ProgressBar2");
    geometria(ProgressBar2, 60, 150, 6280, 300);
    frmprogr->hide();
    frameacc->hide();
}

void form_menu::crea_menu() {
    mnufile = new QMenu("File", this);
    mnufile->setObjectName("mnufile");
    mnuprog = mnufile->addAction("&Modifica Progressione Metodi", this, &form_menu::mnuprog_Click);
    mnuprog->setObjectName("mnuprog");
    mnusestine_prob = mnufile->addMenu(QString::fromUtf8("Probabilita` &Sestine"));
    mnusestine_prob->setObjectName("mnusestine_prob");
    const char *sestine[2] = {"&Buona (molte sestine)", "&Ottima (poche sestine)"};
    for (int i = 0; i < 2; ++i) {
        auto *a = mnusestine_prob->addAction(sestine[i], this, [this, i] { mnusestine_Click(i); });
        a->setObjectName(QStringLiteral("mnusestine_%1").arg(i));
        a->setCheckable(true);
        mnusestine[i] = a;
    }
    mnuesci = mnufile->addAction("Esci", this, [] {
        if (auto *c = MDIForm1::istanza()) c->mnuexit_Click();
    });
    mnuesci->setObjectName("mnuesci");
    mnuguida = new QMenu("Guida", this);
    mnuguida->setObjectName("mnuguida");
    muguida1 = mnuguida->addAction("Guida in linea", this, [] {
        if (auto *c = MDIForm1::istanza()) c->mnuhelp_online_Click();
    });
    muguida1->setObjectName("muguida1");
    mnuinfo = mnuguida->addAction("Info", this, [] {
        if (auto *c = MDIForm1::istanza()) c->mnuhelp_about_Click();
    });
    mnuinfo->setObjectName("mnuinfo");
    mnuSkin0 = crea_menu_grafica(this, "mnuSkin0", "mnuskin_", mnuskin, [this](int k) { mnuskin_Click(k); });
    const auto &coll = MDIForm1::collegamenti();
    muguida1->setEnabled(bool(coll.guida));
    mnuinfo->setEnabled(bool(coll.info));

    menu = new QMenu("menu", this);
    menu->setObjectName("menu");
    auto voce = [this](const char *nome, const QString &testo, void (form_menu::*azione)()) {
        auto *a = menu->addAction(testo);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, azione);
        return a;
    };
    mnumodifica = voce("mnumodifica", "Modifica", &form_menu::mnumodifica_Click);
    menu->addSeparator()->setObjectName("line1");
    mnuduplica = voce("mnuduplica", "Duplica", &form_menu::mnuduplica_Click);
    mnuRinomina = voce("mnuRinomina", "Rinomina", &form_menu::mnuRinomina_Click);
    mnuinvia = voce("mnuinvia", "Invia a . . . ", &form_menu::mnuinvia_Click);
    mnimporta = voce("mnimporta", "Importa", &form_menu::mnimporta_Click);
    menu->addSeparator()->setObjectName("line2");
    mnuelimina = voce("mnuelimina", "Elimina Permanenza Selezionata", &form_menu::mnuelimina_Click);
    mnueliminatutte =
        voce("mnueliminatutte", "Elimina tutte le permanenze in archivio", &form_menu::mnueliminatutte_Click);
    menu->addSeparator()->setObjectName("line4");
    mnuaccorpamento = voce("mnuaccorpamento", "Accorpamento", &form_menu::mnuaccorpamento_Click);
}

QList<QMenu *> form_menu::menu_barra() { return {mnufile, mnuguida, mnuSkin0}; }

void form_menu::form_load() {
    carica_skin();
    imposta_colori(frm_cas, sfondo_effettivo(frmperm3));
    ListView1->aggiungi_colonna("x1", "Nome", 1750);
    ListView1->aggiungi_colonna("x2", QString::fromUtf8("Casinò"), 2000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x3", "Data", 1000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x4", "Tavolo", 1000, Qt::AlignHCenter);
    adatta_bordo(Shape2, frameMenuOperationnel);
    adatta_bordo(Shape1, frmperm);
    adatta_bordo(Shape4, frmperm2);
    adatta_bordo(Shape5, frmperm3);
    adatta_bordo(Shapemodifica, Frameduplica);
    adatta_bordo(Shapemod, framemodifca);
    adatta_bordo(Shapeacc, frameacc);
    layout_menu(1);
    if (prob_sestine() == 0) prob_sestine() = 5;
    mnusestine[0]->setChecked(prob_sestine() == 5);
    mnusestine[1]->setChecked(prob_sestine() == 8);
}

void form_menu::form_activate() {
    if (auto *c = MDIForm1::istanza()) {
        if (c->Toolbar1->isHidden()) c->Toolbar1->show();
    }
    sposta_twip(0, 0);
}

void layout_menu(int modo) {
    if (modo != 1) return;
    auto *m = Finestre::istanza().get<form_menu>();
    const bool visibile = m->visibile();
    if (visibile) blocca_aggiornamento(MDIForm1::istanza());
    m->setWindowTitle("Menu Operativo");
    m->frameMenuOperationnel->move(px(135), m->frameMenuOperationnel->y());
    m->frameMenuOperationnel->show();
    m->ridimensiona_twip(3300, 3750);
    m->sposta_twip(0, 0);
    m->frmperm->hide();
    m->frmperm2->hide();
    lascia_eventi();
    if (visibile) sblocca_aggiornamento();
}

void form_menu::cmdmenuoprationelle_Click(int indice) {
    if (indice != 3 && !disponibile(indice)) return;
    Finestre::istanza().chiudi_tutte_tranne({"form_menu", "MDIForm1"});
    auto *cornice = MDIForm1::istanza();
    switch (indice) {
    case 0: {
        Blocco blocco(cornice);
        frameMenuOperationnel->hide();
        frmperm->show();
        frmperm->move(frameMenuOperationnel->pos());
        ridimensiona_twip(3300, 2750);
        lascia_eventi();
        break;
    }
    case 1: {
        Clessidra clessidra;
        Blocco blocco(cornice);
        Finestre::istanza().get<form_stat>()->mostra();
        lascia_eventi();
        break;
    }
    case 2: {
        Clessidra clessidra;
        Blocco blocco(cornice);
        Finestre::istanza().get<Form_gioco>()->mostra();
        nascondi();
        lascia_eventi();
        break;
    }
    case 3:
        if (cornice)
            cornice->close();
        else
            chiudi();
        break;
    case 6: {
        Blocco blocco(cornice);
        mostra_elenco_archivio();
        lblmsg->show();
        cmdperm[3]->show();
        cmdperm[4]->hide();
        lascia_eventi();
        break;
    }
    case 5: {
        Clessidra clessidra;
        Blocco blocco(cornice);
        nascondi();
        nascondi_barre_cornice();
        auto *metodo = Finestre::istanza().get<form_metodo>();
        metodo->mostra();
        centra_form(metodo);
        lascia_eventi();
        break;
    }
    default:
        break;
    }
}

void form_menu::modo(int indice) {
    Blocco blocco(MDIForm1::istanza());
    frmperm->hide();
    frmperm2->show();
    frmperm2->move(frameMenuOperationnel->pos());
    ridimensiona_twip(width_twip(), 3600);
    trova_perm();
    // The date box is in the tab order except while generating.
    TXTDATA->setFocusPolicy(indice == 10 ? Qt::ClickFocus : Qt::StrongFocus);
    if (indice == 1) {
        ListView1->show();
        cmdperm[3]->show();
        cmdperm[4]->show();
        frm_cas->hide();
        lblmsg->hide();
        ridimensiona_twip(6950, 3600);
        frmperm3->hide();
        dimensioni(frmperm2, 6550, 2895);
    } else {
        ListView1->hide();
        cmdperm[3]->hide();
        cmdperm[4]->hide();
        if (indice == 0) frm_cas->hide();
        ridimensiona_twip(5750, 3600);
        TXTDATA->setText(orologio().adesso().date().toString("dd/MM/yy"));
        if (indice == 10) txtnboules->setText("1000");
        frmperm3->show();
        Label8->hide();
        dimensioni(frmperm2, 5350, 2900);
        sposta(frmperm3, 165, 165);
        txtperm->setFocus();
        if (indice == 10) {
            sposta(frm_cas, 2475, 1440);
            frm_cas->show();
        }
    }
    adatta_bordo(Shape4, frmperm2);
    lascia_eventi();
}

void form_menu::indietro() {
    if (cmdperm[4]->isHidden()) {
        layout_menu(1);
    } else if (cmdperm[4]->property("Tag").toString().isEmpty()) {
        Blocco blocco(MDIForm1::istanza());
        ridimensiona_twip(3300, height_twip());
        frmperm2->hide();
        frmperm->show();
        frmperm->move(frameMenuOperationnel->pos());
        ridimensiona_twip(3300, 2750);
        lascia_eventi();
    } else {
        Blocco blocco(MDIForm1::istanza());
        dimensioni(ListView1, 6105, 1935);
        Label8->hide();
        cmdperm[4]->setProperty("Tag", QString());
        cmdperm[4]->setText("&Apri");
        trova_perm();
        lascia_eventi();
    }
    lblmsg->hide();
    cmdperm[4]->show();
}

void form_menu::cmdperm_Click(int indice) {
    switch (indice) {
    case 0:
    case 1:
    case 10:
        modo(indice);
        break;
    case 2:
        layout_menu(1);
        break;
    case 3:
    case 6:
        indietro();
        break;
    case 4: {
        auto *voce = ListView1->selezionata();
        if (!voce || voce->text(0).isEmpty()) break;
        if (cmdperm[4]->text() == QStringLiteral("&Apri")) {
            apri_perm(voce->text(0));
            break;
        }
        importa_perm();
        Blocco blocco(MDIForm1::istanza());
        lblmsg->show();
        cmdperm[4]->hide();
        lascia_eventi();
        break;
    }
    case 5: {
        if (frm_cas->isHidden()) {
            salva_perm();
            break;
        }
        const QString nome = nome_digitato();
        if (genera_perm()) apri_perm(nome);
        break;
    }
    case 7:
        // The calendar opens on the box's date; today when the box holds none.
        MonthView1->setSelectedDate(data_nel_campo(TXTDATA->text()).value_or(orologio().adesso().date()));
        mostra_calendario(TXTDATA);
        break;
    case 8:
        txtperm->clear();
        TXTCASINO->clear();
        TXTDATA->clear();
        TXTTAVOLO->clear();
        break;
    case 9:
        if (const auto data = data_nel_campo(txtmodifica[3]->text())) MonthView1->setSelectedDate(*data);
        mostra_calendario(txtmodifica[3]);
        break;
    default:
        break;
    }
}

QString form_menu::nome_digitato() const { return txtperm->text().trimmed(); }

IntestazionePerm form_menu::intestazione_campi() const {
    return {txtperm->text(), TXTCASINO->text(), TXTTAVOLO->text(), TXTDATA->text()};
}

// The count typed for a generation: -1 when the box is empty, above the limit
// when it is not a number the limit can hold.
int form_menu::boule_digitate() const {
    const QString testo = txtnboules->text();
    if (testo.isEmpty()) return -1;
    bool ok = false;
    const qint64 n = testo.toLongLong(&ok);
    return !ok || n > kMassimoBoule ? kMassimoBoule + 1 : int(n);
}

// The archive's checks before a new or generated permanence, with their
// messages; an existing permanence is replaced only after a Yes.
bool form_menu::controlla_nuova(int quante) {
    Archivio archivio;
    QString errore;
    auto esito = archivio.verifica_nuova(intestazione_campi(), quante, false, &errore);
    if (esito == Archivio::Esito::Esistente &&
        chiedi_sovrascrittura(this, QStringLiteral("Una permanenza con questo nome già esite. Sovrascrivere?")))
        esito = archivio.verifica_nuova(intestazione_campi(), quante, true, &errore);
    switch (esito) {
    case Archivio::Esito::Fatto:
        return true;
    case Archivio::Esito::Limite:
        messaggi().avviso(this, errore, kTitolo);
        txtnboules->setSelection(0, int(txtnboules->text().size()));
        txtnboules->setFocus();
        return false;
    case Archivio::Esito::NumeroMancante:
        messaggi().avviso(this, errore, kTitolo2015);
        txtnboules->setFocus();
        return false;
    case Archivio::Esito::Esistente:
        txtperm->setFocus();
        return false;
    default:
        messaggi().avviso(this, errore, kTitolo2015);
        txtperm->setFocus();
        return false;
    }
}

bool form_menu::salva_perm() {
    if (!controlla_nuova(0)) return false;
    Archivio archivio;
    QString errore;
    if (const auto esito = archivio.crea(intestazione_campi(), true, &errore); esito == Archivio::Esito::NonEliminata) {
        // Created; only the old game saved under the name stayed.
        messaggi().avviso(this, errore, kTitolo2015);
    } else if (esito != Archivio::Esito::Fatto) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata creata.\n\n") + errore, kTitolo2015);
        return false;
    }
    PermanenzaLavoro lavoro;
    QString avviso;
    if (!lavoro.apri(archivio.percorso(nome_digitato()), &errore, &avviso)) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata creata.\n\n") + errore, kTitolo2015);
        return false;
    }
    consegna_a_gioco(std::move(lavoro), avviso, true);
    return true;
}

bool form_menu::genera_perm() {
    const int quante = boule_digitate();
    if (!controlla_nuova(quante)) return false;

    {
        Blocco blocco(MDIForm1::istanza());
        ProgressBar1->setGeometry(px(50), ProgressBar1->y(), px(4700), ProgressBar1->height());
        ProgressBar1->setRange(0, std::max(quante, 1));
        ProgressBar1->setValue(0);
        lblavviso->hide();
        Frmprg->setGeometry(px(250), px(2175), px(4800), Frmprg->height());
        imposta_colori(Frmprg, sfondo_effettivo(frmperm3));
        Frmprg->raise();
        Frmprg->show();
        lascia_eventi();
    }
    // The panel stays disabled while the spins are drawn: a second Conferma
    // cannot start another generation meanwhile.
    frmperm3->setEnabled(false);
    Archivio archivio;
    QString errore;
    const auto esito = archivio.genera(
        intestazione_campi(), quante, [] { return casuale().intero(0, 36); }, true, &errore,
        [this](int i) {
            ProgressBar1->setValue(i);
            if (i % 100 == 0) lascia_eventi();
        });
    frmperm3->setEnabled(true);
    if (esito == Archivio::Esito::NonEliminata) {
        messaggi().avviso(this, errore, kTitolo2015);
    } else if (esito != Archivio::Esito::Fatto) {
        Frmprg->hide();
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata generata.\n\n") + errore, kTitolo2015);
        return false;
    }
    return true;
}

void form_menu::mostra_avanzamento(int quante) {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(quante % 100);
    if (quante < 100) return;
    lblavviso->setText(QStringLiteral("Boules caricate: %1").arg(quante / 100 * 100));
    lblavviso->move(px(15), ProgressBar1->y());
    lblavviso->adjustSize();
    imposta_colori(lblavviso, sfondo_effettivo(Frmprg));
    lblavviso->show();
    ProgressBar1->setGeometry(px(2485), ProgressBar1->y(), px(3620), ProgressBar1->height());
}

bool form_menu::apri_perm(const QString &nome) {
    auto *cornice = MDIForm1::istanza();
    {
        Blocco blocco(cornice);
        if (frm_cas->isHidden()) {
            // From the archive list; after a generation the panel stays where it was.
            Frmprg->setGeometry(px(225), px(2250), px(6105), Frmprg->height());
            imposta_colori(Frmprg, sfondo_effettivo(frmperm2));
            Frmprg->raise();
            Frmprg->show();
            lascia_eventi();
            ProgressBar1->setGeometry(px(-15), ProgressBar1->y(), px(6120), ProgressBar1->height());
        }
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(0);
        lblavviso->hide();
        lascia_eventi();
    }

    // The whole permanence is read before anything changes: a damaged one is
    // refused and the archive stays as it was.
    PermanenzaLavoro lavoro;
    QString errore, avviso;
    bool letta;
    {
        Clessidra clessidra;
        // The bar restarts every 100 spins while they are replayed.
        letta = lavoro.apri(percorso_permanenza(nome), &errore, &avviso, [this](int i) {
            if (i % 100 != 0) return;
            mostra_avanzamento(i);
            lascia_eventi();
        });
    }
    if (!letta) {
        Frmprg->hide();
        messaggi().avviso(this, QStringLiteral("La permanenza non può essere aperta.\n\n") + errore, kTitolo);
        return false;
    }
    mostra_avanzamento(lavoro.conteggio());
    lascia_eventi();

    consegna_a_gioco(std::move(lavoro), avviso, false);
    return true;
}

void form_menu::consegna_a_gioco(PermanenzaLavoro &&lavoro, const QString &avviso, bool nuova) {
    auto *cornice = MDIForm1::istanza();
    form_gruppi *gruppi = nullptr;
    {
        Blocco blocco(cornice);
        if (nuova) nascondi();
        gruppi = Finestre::istanza().get<form_gruppi>();
        gruppi->consegna_permanenza(std::move(lavoro));
        gruppi->mostra();
        // A new permanence keeps the summary empty until its first spin.
        if (!nuova) gruppi->totali();
        nascondi_barre_cornice();
        centra_form(gruppi);
        lascia_eventi();
    }
    if (!avviso.isEmpty()) messaggi().avviso(gruppi, avviso, kTitolo);
    // Last: once closed, this window may go at the next pass of the event loop.
    chiudi();
}

// The calendar opens under the date box, the box and its "..." left in sight;
// above it when there is no room below, and moved left only as far as needed
// to stay whole inside the frame's document area.
void form_menu::mostra_calendario(QWidget *data) {
    MonthView1->resize(MonthView1->sizeHint());
    const QSize d = MonthView1->size();
    QRect limiti = data->screen()->availableGeometry();
    if (auto *c = MDIForm1::istanza()) {
        QWidget *area = c->area->viewport();
        limiti = QRect(area->mapToGlobal(QPoint()), area->size());
    }
    QPoint p = data->mapToGlobal(QPoint(0, data->height() + 1));
    if (p.y() + d.height() > limiti.bottom() + 1) p.setY(data->mapToGlobal(QPoint()).y() - d.height() - 1);
    p.setX(std::clamp(p.x(), limiti.left(), std::max(limiti.left(), limiti.right() + 1 - d.width())));
    MonthView1->move(p);
    MonthView1->show();
}

// The date a box holds as "dd/mm/yy" (years 50 to 99 in the 1900s, the others
// in the 2000s), or none.
std::optional<QDate> form_menu::data_nel_campo(const QString &testo) {
    QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return std::nullopt;
    if (d.year() < 1950) d = d.addYears(100);
    return d;
}

void form_menu::MonthView1_DateClick(const QDate &data) {
    MonthView1->hide();
    metti_data(data);
}

void form_menu::metti_data(const QDate &data) {
    const QString testo = data.toString("dd/MM/yy");
    if (framemodifca->isVisible())
        txtmodifica[3]->setText(testo);
    else
        TXTDATA->setText(testo);
}

bool form_menu::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::FocusIn) {
        // Entering a header box selects its whole text, so that typing replaces it.
        for (auto *t : txtmodifica)
            if (t == o) QTimer::singleShot(0, t, &QLineEdit::selectAll);
    }
    if (o == MonthView1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        MonthView1->hide();
        return true;
    }
    if (e->type() == QEvent::FocusOut) {
        for (int i = 0; i < int(cmdmenuoprationelle.size()); ++i)
            if (cmdmenuoprationelle[std::size_t(i)] == o) cmdmenuoprationelle_LostFocus(i);
    }
    return Finestra::eventFilter(o, e);
}

void form_menu::cmdmenuoprationelle_LostFocus(int indice) {
    // Back to the face every button has from the start: the skin's.
    togli_colori(cmdmenuoprationelle[std::size_t(indice)]);
}

// The archive list in place of the operating menu, filled again.
void form_menu::mostra_elenco_archivio() {
    frmperm->hide();
    frmperm2->show();
    frmperm2->move(frameMenuOperationnel->pos());
    ridimensiona_twip(width_twip(), 3600);
    trova_perm();
    frameMenuOperationnel->hide();
    ListView1->show();
    ridimensiona_twip(6950, 3600);
    frmperm3->hide();
    dimensioni(frmperm2, 6550, 2895);
    adatta_bordo(Shape4, frmperm2);
}

QString form_menu::nome_selezionato() const {
    auto *voce = ListView1->selezionata();
    return voce ? voce->text(0) : QString();
}

void form_menu::mostra_errore(const QString &premessa, int esito, const QString &errore) {
    if (Archivio::Esito(esito) == Archivio::Esito::SpazioEsaurito)
        messaggi().avviso(this, Archivio::testo_spazio_esaurito(), kTitolo2015);
    else
        messaggi().avviso(this, premessa + QStringLiteral("\n\n") + errore, kTitolo2015);
}

// The utility list again, in place of a utility's frame.
void form_menu::torna_all_elenco(bool ricarica) {
    ListView1->show();
    cmdperm[3]->show();
    cmdperm[4]->hide();
    lblmsg->show();
    ridimensiona_twip(6950, height_twip());
    frmperm3->hide();
    dimensioni(frmperm2, 6550, 2895);
    adatta_bordo(Shape4, frmperm2);
    Frameduplica->hide();
    framemodifca->hide();
    MonthView1->hide();
    if (ricarica) trova_perm();
}

// A utility frame (duplicate, rename, edit) in place of the utility list.
void form_menu::apri_riquadro(QWidget *riquadro, int top) {
    riquadro->raise();
    Label8->hide();
    sposta(riquadro, 100, top);
    riquadro->show();
    ListView1->hide();
    cmdperm[3]->hide();
    cmdperm[4]->hide();
    lblmsg->hide();
    ridimensiona_twip(5700, 3600);
    dimensioni(frmperm2, 5325, frmperm2->height() * 15);
    adatta_bordo(Shape4, frmperm2);
}

bool form_menu::chiudi_riquadro(int esito, const QString &errore, QWidget *campo, const QString &premessa) {
    switch (Archivio::Esito(esito)) {
    case Archivio::Esito::Fatto:
        return true;
    case Archivio::Esito::NonEliminata:
        // Done, but the old file could not be removed: said, and the frame closes.
        messaggi().avviso(this, errore, kTitolo2015);
        return true;
    case Archivio::Esito::NomeVuoto:
    case Archivio::Esito::NomeNonValido:
        messaggi().avviso(this, errore, kTitolo2015);
        campo->setFocus();
        return false;
    default:
        mostra_errore(premessa, esito, errore);
        return false;
    }
}

void form_menu::esci_da_importa() {
    dimensioni(ListView1, 6105, 1935);
    Label8->hide();
    cmdperm[4]->setProperty("Tag", QString());
    cmdperm[4]->setText("&Apri");
}

void form_menu::cmdacc_Click(int indice) {
    switch (indice) {
    case 0:
        if (auto *voce = List1->currentItem(); voce && !voce->text().isEmpty()) sposta_in_accorpamento(voce);
        break;
    case 1: {
        // Every readable name moves, in the list's order; a damaged one stays.
        QString primo_errore;
        for (int i = 0; i < List1->count();) {
            const QString nome = List1->item(i)->text();
            QString errore;
            const auto quante = Archivio().conta_boule(nome, &errore);
            if (!quante) {
                if (primo_errore.isEmpty()) primo_errore = errore;
                ++i;
                continue;
            }
            List2->addItem(List1->takeItem(i));
            totale_acc_ += *quante;
        }
        lbltot->setText(QString::number(totale_acc_));
        if (!primo_errore.isEmpty()) messaggi().avviso(this, primo_errore, kTitolo);
        break;
    }
    case 2:
        if (auto *voce = List2->currentItem(); voce && !voce->text().isEmpty()) {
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
    case 5: {
        // Back to the archive list from wherever the window stands: the toolbar
        // uses it too.
        Blocco blocco(MDIForm1::istanza());
        frameacc->hide();
        Frameduplica->hide();
        framemodifca->hide();
        MonthView1->hide();
        if (!cmdperm[4]->property("Tag").toString().isEmpty()) {
            // Out of the import list into the utility list.
            esci_da_importa();
            cmdperm[4]->hide();
            lblmsg->show();
        }
        mostra_elenco_archivio();
        lascia_eventi();
        break;
    }
    default:
        break;
    }
}

bool form_menu::sposta_in_accorpamento(QListWidgetItem *voce) {
    QString errore;
    const auto quante = Archivio().conta_boule(voce->text(), &errore);
    if (!quante) {
        messaggi().avviso(this, errore, kTitolo);
        return false;
    }
    List2->addItem(List1->takeItem(List1->row(voce)));
    totale_acc_ += *quante;
    lbltot->setText(QString::number(totale_acc_));
    return true;
}

void form_menu::mnuaccorpamento_Click() {
    Blocco blocco(MDIForm1::istanza());
    frmperm2->hide();
    ridimensiona_twip(7175, 5400);
    sposta(frameacc, 100, 100);
    frameacc->show();
    trova_perm2();
    lascia_eventi();
}

void form_menu::trova_perm2() {
    List1->clear();
    List2->clear();
    totale_acc_ = 0;
    lbltot->setText("0");
    List1->addItems(Archivio().nomi());
}

void form_menu::accorpamento() {
    const QString nome = txtacc->text();
    if (nome.isEmpty() || List2->count() == 0) return;
    QStringList sorgenti;
    for (int i = 0; i < List2->count(); ++i) sorgenti << List2->item(i)->text();
    Archivio archivio;
    const QString data = orologio().adesso().date().toString("dd/MM/yy");
    QString errore;
    auto unisci = [&](bool sovrascrivi) {
        frmprogr->move(frmprogr->x(), px(frmprogr->property("Tag").toInt()));
        frmprogr->raise();
        frmprogr->show();
        ProgressBar2->setRange(0, int(sorgenti.size()));
        ProgressBar2->setValue(0);
        lascia_eventi();
        Clessidra clessidra;
        return archivio.accorpa(sorgenti, nome, data, sovrascrivi, &errore,
                                [this](int i) { ProgressBar2->setValue(i); });
    };
    auto esito = unisci(false);
    if (esito == Archivio::Esito::Esistente) {
        frmprogr->hide();
        if (!chiedi_sovrascrittura(this, QStringLiteral("Una permanenza con questo nome già esite. Sovrascrivere?")))
            return;
        esito = unisci(true);
    }
    frmprogr->hide();
    switch (esito) {
    case Archivio::Esito::NonEliminata:
        messaggi().avviso(this, errore, kTitolo2015);
        [[fallthrough]];
    case Archivio::Esito::Fatto:
        cmdacc_Click(5);
        return;
    case Archivio::Esito::Limite:
        messaggi().avviso(this, errore, kTitolo);
        return;
    case Archivio::Esito::NomeVuoto:
    case Archivio::Esito::NomeNonValido:
        messaggi().avviso(this, errore, kTitolo2015);
        txtacc->setFocus();
        return;
    default:
        mostra_errore(QStringLiteral("La permanenza non è stata accorpata."), int(esito), errore);
        return;
    }
}

void form_menu::apri_duplica(bool rinomina) {
    const QString nome = nome_selezionato();
    if (nome.isEmpty()) return;
    Blocco blocco(MDIForm1::istanza());
    lbldup_rin[0]->setText(rinomina ? "Nome Permanenza" : "Permanenza Originale");
    lbldup_rin[1]->setText(rinomina ? "Inserire il nuovo nome da assegnare alla Permanenza"
                                    : "Inserire il nome da assegnare al duplicato");
    lbloriginale->setText(nome);
    apri_riquadro(Frameduplica, 125);
    txtduplica->setFocus();
    lascia_eventi();
}

void form_menu::mnuduplica_Click() { apri_duplica(false); }
void form_menu::mnuRinomina_Click() { apri_duplica(true); }

void form_menu::cmdduplica_Click(int indice) {
    if (indice == 1) {
        Blocco blocco(MDIForm1::istanza());
        txtduplica->clear();
        torna_all_elenco(false);
        lascia_eventi();
        return;
    }
    if (indice != 0) return;
    const QString sorgente = lbloriginale->text();
    const QString nuovo = txtduplica->text();
    const bool rinomina = lbldup_rin[0]->text() != QStringLiteral("Permanenza Originale");
    Archivio archivio;
    QString errore;
    const auto esito = con_sovrascrittura(this, [&](bool sovrascrivi) {
        return archivio.duplica(sorgente, nuovo, rinomina, sovrascrivi, &errore);
    });
    if (!esito || !chiudi_riquadro(int(*esito), errore, txtduplica,
                                   rinomina ? QStringLiteral("La permanenza non è stata rinominata.")
                                            : QStringLiteral("La permanenza non è stata duplicata.")))
        return;
    Blocco blocco(MDIForm1::istanza());
    torna_all_elenco(true);
    lascia_eventi();
}

void form_menu::mnumodifica_Click() {
    const QString nome = nome_selezionato();
    if (nome.isEmpty()) return;
    QString errore;
    const auto h = Archivio().intestazione(nome, &errore);
    if (!h) {
        messaggi().avviso(this, QStringLiteral("La permanenza non può essere modificata.\n\n") + errore, kTitolo);
        return;
    }
    Blocco blocco(MDIForm1::istanza());
    framemodifca->setProperty("Tag", nome);
    // The name is the file's: a header that names another permanence (or a
    // path) never decides where the file goes.
    txtmodifica[0]->setText(nome);
    txtmodifica[1]->setText(h->casino);
    txtmodifica[2]->setText(h->tavolo);
    txtmodifica[3]->setText(h->data);
    apri_riquadro(framemodifca, 165);
    txtmodifica[0]->setFocus();
    txtmodifica[0]->selectAll();
    lascia_eventi();
}

void form_menu::cmdmodifica_Click(int indice) {
    if (indice == 0) {
        Blocco blocco(MDIForm1::istanza());
        for (auto *t : txtmodifica) t->clear();
        torna_all_elenco(false);
        lascia_eventi();
        return;
    }
    if (indice != 1 || txtmodifica[0]->text().isEmpty()) return;
    const QString nome = framemodifca->property("Tag").toString();
    const IntestazionePerm nuova{txtmodifica[0]->text(), txtmodifica[1]->text(), txtmodifica[2]->text(),
                                 txtmodifica[3]->text()};
    Archivio archivio;
    QString errore;
    const auto esito = con_sovrascrittura(this, [&](bool sovrascrivi) {
        return archivio.modifica_intestazione(nome, nuova, sovrascrivi, &errore);
    });
    if (!esito || !chiudi_riquadro(int(*esito), errore, txtmodifica[0],
                                   QStringLiteral("La permanenza non è stata modificata.")))
        return;
    Blocco blocco(MDIForm1::istanza());
    for (auto *t : txtmodifica) t->clear();
    torna_all_elenco(true);
    lascia_eventi();
}

void form_menu::mnuelimina_Click() {
    const QString nome = nome_selezionato();
    if (!chiedi_sovrascrittura(this, QStringLiteral("Eliminare la permanenza ") + nome + QStringLiteral("?"),
                               QString(kNomeProgramma2015)))
        return;
    QString errore;
    if (Archivio().elimina(nome, &errore) != Archivio::Esito::Fatto) messaggi().avviso(this, errore, kTitolo);
    trova_perm();
}

void form_menu::mnueliminatutte_Click() {
    if (!chiedi_sovrascrittura(
            this, QStringLiteral("Questa operazione eliminerà tutte le permanenze in memoria. Confermi?")))
        return;
    QString errore;
    const auto esito = Archivio().elimina_tutte(&errore);
    {
        Blocco blocco(MDIForm1::istanza());
        trova_perm();
        lascia_eventi();
    }
    if (esito != Archivio::Esito::Fatto) messaggi().avviso(this, errore, kTitolo);
}

void form_menu::mnuinvia_Click() {
    const QString nome = nome_selezionato();
    if (nome.isEmpty()) return;
    const QString cartella =
        scegli_cartella(this, QStringLiteral("Seleziona il percorso di destinazione ") + QStringLiteral("e clicca su OK."),
                        cartella_programma());
    if (cartella.isEmpty()) return;
    Archivio archivio;
    QString errore;
    Clessidra clessidra;
    lascia_eventi();
    auto esito = Archivio::Esito::Esistente;
    for (bool sovrascrivi = false;; sovrascrivi = true) {
        // No click reaches the window while the file is copied.
        setEnabled(false);
        lascia_eventi();
        esito = archivio.esporta(nome, cartella, sovrascrivi, &errore);
        setEnabled(true);
        if (esito != Archivio::Esito::Esistente || sovrascrivi) break;
        if (!chiedi_sovrascrittura(this, QStringLiteral("Esiste già un sistema con questo nome.") +
                                             QStringLiteral("Sovrascrivere?")))
            return;
    }
    if (esito != Archivio::Esito::Fatto)
        mostra_errore(QStringLiteral("La permanenza non è stata esportata."), int(esito), errore);
}

void form_menu::mnimporta_Click() {
    QString cartella = scegli_cartella(
        this,
        QStringLiteral("Selezionare il percorso dove si trova la permaneneza che si desidera importare e cliccare su 'OK'."),
        cartella_programma());
    if (cartella.isEmpty()) return;
    cartella = QDir::fromNativeSeparators(cartella);
    if (!cartella.endsWith('/')) cartella += '/';
    Blocco blocco(MDIForm1::istanza());
    trova_perm_utility(cartella);
    dimensioni(ListView1, 6105, 1700);
    Label8->show();
    cmdperm[4]->setText("I&mporta");
    cmdperm[4]->setProperty("Tag", cartella);
    cmdperm[4]->show();
    lblmsg->hide();
    lascia_eventi();
}

void form_menu::trova_perm_utility(const QString &cartella) {
    ListView1->svuota();
    const auto voci = elenca_permanenze(cartella);
    for (const auto &v : voci)
        ListView1->aggiungi_riga(v.nome, {v.intestazione.casino, v.intestazione.data, v.intestazione.tavolo}, v.nome);
    ListView1->imposta_larghezza(0, voci.size() > 6 ? 1500 : 1750);
    aggiorna_popup();
}

void form_menu::importa_perm() {
    const QString nome = nome_selezionato();
    const QString cartella = cmdperm[4]->property("Tag").toString();
    lascia_eventi();
    Archivio archivio;
    QString errore;
    auto esito = archivio.importa(cartella, nome, false, &errore);
    if (esito == Archivio::Esito::Esistente &&
        chiedi_sovrascrittura(
            this, QStringLiteral("Una permanenza con lo stesso nome è già presente in archivio. Sovrascrivere?"))) {
        Clessidra clessidra;
        esito = archivio.importa(cartella, nome, true, &errore);
    }
    if (esito == Archivio::Esito::NonEliminata)
        messaggi().avviso(this, errore, kTitolo2015);
    else if (esito != Archivio::Esito::Fatto && esito != Archivio::Esito::Esistente)
        mostra_errore(QStringLiteral("La permanenza non è stata importata."), int(esito), errore);
    esci_da_importa();
    lascia_eventi();
    trova_perm();
}

void form_menu::trova_perm() {
    carica_lista_perm(ListView1);
    aggiorna_popup();
}

void form_menu::ListView1_ColumnClick(int colonna) { ListView1->alterna_ordinamento(colonna - 1); }

void form_menu::aggiorna_popup() {
    const bool sel = ListView1->selezionata() != nullptr;
    for (QAction *a : {mnumodifica, mnuduplica, mnuRinomina, mnuinvia, mnuelimina}) a->setEnabled(sel);
}

void form_menu::ListView1_MouseDown(int pulsante) {
    if (pulsante != 2 || !cmdperm[4]->property("Tag").toString().isEmpty()) return;
    aggiorna_popup();
    menu->popup(QCursor::pos());
}

void form_menu::carica_skin() {
    auto *c = MDIForm1::istanza();
    if (!c) return;
    c->Skin1.applica_finestra(this);
    // The count frame keeps the entry panel's colour under any skin.
    if (sfondo_impostato(frm_cas).isValid()) imposta_colori(frm_cas, sfondo_effettivo(frmperm3));
}

void form_menu::applica_skin() {
    Finestre::istanza().ricarica_skin();
    if (auto *c = MDIForm1::istanza()) c->carica_skin();
}

void form_menu::mnuskin_Click(int voce) { scegli_grafica(voce, mnuskin, this); }

void form_menu::mnusestine_Click(int voce) {
    prob_sestine() = voce == 1 ? 8 : 5;
    mnusestine[0]->setChecked(voce != 1);
    mnusestine[1]->setChecked(voce == 1);
    ErroreCarico errore;
    if (!scrivi_prob_sestine(prob_sestine(), errore))
        messaggi().avviso(this, QStringLiteral("Impossibile salvare l'impostazione delle sestine: %1").arg(errore.descrizione), kTitolo);
}

void form_menu::mnuprog_Click() {
    {
        Blocco blocco(MDIForm1::istanza());
        nascondi();
        lascia_eventi();
    }
    if (auto *c = MDIForm1::istanza()) c->mnuprog_Click();
}

}  // namespace dq
