/*
 * Builds and drives the operating menu window. It holds the main buttons, the permanence menu, the
 * archive list, and the panels (new, duplicate, header, merge, import/export, loading, calendar)
 * that take turns inside frmperm2. Clicks reach cmdmenuoprationelle_Click and cmdperm_Click by
 * index, and RitornoMenu restores whichever panel a return needs. Creating, generating or opening
 * a permanence ends in consegna_a_gioco, which hands the read PermanenzaLavoro to form_gruppi and
 * closes this window.
 */
#include "form_menu.h"

#include <QDate>
#include <QEvent>

#include "colori.h"
#include "costruzione.h"
#include "disegno.h"
#include "file_testo.h"
#include "form_gioco.h"
#include "form_gruppi.h"
#include "form_metodo.h"
#include "form_stat.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "archivio.h"
#include "calendario_data.h"
#include "menu_operativo.h"
#include "pannello_caricamento.h"
#include "comuni_archivio.h"
#include "pannello_duplica.h"
#include "pannello_import_export.h"
#include "pannello_nuova.h"
#include "pannello_testata.h"
#include "pannello_unione.h"
#include "ritorno_menu.h"
#include "permanenza_lavoro.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;


// crea_ritorno must come last: it copies widget pointers set by crea_controlli, and its callback
// aggiorna_popup uses the actions that crea_menu makes.
form_menu::form_menu() : Finestra(kNome) {
    crea_controlli();
    crea_menu();
    crea_ritorno();
}

form_menu::~form_menu() = default;

// RitornoMenu gets every widget it shows, hides or focuses when going back. Its first callback
// refreshes the popup's enabled actions, and its second lays the operating menu out again.
void form_menu::crea_ritorno() {
    RitornoMenu::Pannelli p;
    p.menu = this;
    p.operativo = frameMenuOperationnel;
    p.primo_operativo = cmdmenuoprationelle[0];
    p.permanenze = frmperm;
    p.primo_permanenze = cmdperm[0];
    p.apri_permanenza = cmdperm[1];
    p.pannello_elenco = frmperm2;
    p.bordo_elenco = Shape4;
    p.elenco = ListView1;
    p.apri = cmdperm[4];
    p.indietro = cmdperm[3];
    p.messaggio = lblmsg;
    p.nuova = frmperm3;
    p.duplica = Frameduplica;
    p.testata = framemodifca;
    p.calendario = MonthView1;
    p.unione = unione;
    p.import_export = import_export;
    ritorno_ = std::make_unique<RitornoMenu>(p, [this] { aggiorna_popup(); }, [] { layout_menu(1); });
}

void form_menu::crea_controlli() {
    // Operating menu.
    frameMenuOperationnel = pannello(this, "frameMenuOpérationnel");
    geometria(frameMenuOperationnel, 135, 105, 2925, 3045);
    Shape2 = bordo(frameMenuOperationnel, "Shape2");
    // indice is both the slot in cmdmenuoprationelle and the number cmdmenuoprationelle_Click
    // switches on. The rows run top to bottom 473 twips apart, so Esci (3) comes last and no
    // button is made for 4.
    const struct {
        int indice;
        const char *testo;
        int top;
    } bottoni[] = {{0, "&Gioco in Background", 135}, {1, "&Ricerche Statistiche", 608},
                   {2, "&Gioco Simulato e Reale", 1081}, {5, "&Metodi di Gioco", 1554},
                   {6, "Sezione &Utility", 2027}, {3, "&Esci", 2500}};
    QWidget *prima = nullptr;
    // Each button is chained after the previous one, so Tab follows the table's order, top to
    // bottom.
    for (const auto &b : bottoni) {
        auto *p = new QPushButton(QString::fromUtf8(b.testo), frameMenuOperationnel);
        p->setObjectName(QStringLiteral("cmdmenuoprationelle_%1").arg(b.indice));
        geometria(p, 120, b.top, 2685, 375);
        const int i = b.indice;
        connect(p, &QPushButton::clicked, this, [this, i] { cmdmenuoprationelle_Click(i); });
        cmdmenuoprationelle[b.indice] = p;
        // The filter lets eventFilter see each button's FocusOut and give the button back its skin
        // face.
        p->installEventFilter(this);
        if (prima) QWidget::setTabOrder(prima, p);
        prima = p;
    }

    // Permanence menu.
    frmperm = pannello(this, "frmperm");
    // Whole inside the window of the permanence menu (2750 high, its title bar included).
    geometria(frmperm, 135, 105, 2925, 2100);
    Shape1 = bordo(frmperm, "Shape1");
    // Buttons 0, 1 and 10 all go to modo, which picks the panel by that same index; 2 lays the
    // operating menu out again.
    geometria(bottone_perm(frmperm, 0, "&Nuova Permanenza"), 120, 135, 2685, 375);
    geometria(bottone_perm(frmperm, 1, "&Apri Permanenza"), 120, 608, 2685, 375);
    geometria(bottone_perm(frmperm, 10, "&Genera Permanenza"), 120, 1081, 2685, 375);
    geometria(bottone_perm(frmperm, 2, "<<< &Indietro  "), 120, 1600, 2685, 375);

    // Archive list and the panels shown in its place.
    crea_elenco();
    nuova = new PannelloNuova(frmperm2, this);
    connect(nuova, &PannelloNuova::premuto, this, &form_menu::cmdperm_Click);
    // The entry panel owns buttons 5 to 8; storing them in cmdperm lets the rest of the form reach
    // them by the same indices as its own buttons.
    for (int i : {5, 6, 7, 8}) cmdperm[std::size_t(i)] = nuova->cmdperm(i);
    duplica = new PannelloDuplica(frmperm2, this);
    connect(duplica, &PannelloDuplica::finito, this, [this](bool ricarica) { ritorno_->chiudi_riquadro(ricarica); });
    testata = new PannelloTestata(frmperm2, this);
    connect(testata, &PannelloTestata::finito, this, [this](bool ricarica) { ritorno_->chiudi_riquadro(ricarica); });
    connect(testata, &PannelloTestata::calendario_chiesto, this, [this] { cmdperm_Click(9); });
    // Slot 9 is the header panel's calendar button; its request goes through cmdperm_Click(9),
    // which opens the calendar under txtmodifica[3].
    cmdperm[9] = testata->calendario;
    // Frmprg and caricamento are the same loading panel under two names.
    Frmprg = caricamento = new PannelloCaricamento(frmperm2);
    ProgressBar1 = caricamento->ProgressBar1;
    lblavviso = caricamento->lblavviso;
    // One calendar serves both date boxes: a click fills the box at once through metti_data, while
    // Enter also hides the calendar first.
    calendario = new CalendarioData(frmperm2);
    MonthView1 = calendario->MonthView1;
    connect(calendario, &CalendarioData::data_cliccata, this, &form_menu::metti_data);
    connect(calendario, &CalendarioData::data_confermata, this, &form_menu::MonthView1_DateClick);
    unione = new PannelloUnione(this, this);
    // The merge panel's return is treated as its Annulla (5), which goes back to the archive list.
    connect(unione, &PannelloUnione::torna, this, [this] { cmdacc_Click(5); });
    // collega_pannelli reads from every panel, including the import/export one that crea_elenco
    // makes, so it has to follow all of them.
    collega_pannelli();
    frmperm->hide();
    frmperm2->hide();
}

// Each click calls cmdperm_Click with the same index under which the button is stored in cmdperm.
QPushButton *form_menu::bottone_perm(QWidget *padre, int indice, const QString &testo) {
    auto *p = new QPushButton(testo, padre);
    p->setObjectName(QStringLiteral("cmdperm_%1").arg(indice));
    connect(p, &QPushButton::clicked, this, [this, indice] { cmdperm_Click(indice); });
    cmdperm[std::size_t(indice)] = p;
    return p;
}

void form_menu::crea_elenco() {
    frmperm2 = pannello(this, "frmperm2");
    geometria(frmperm2, 135, 105, 6550, 2895);
    Shape4 = bordo(frmperm2, "Shape4");
    ListView1 = new ListaReport(frmperm2);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 225, 225, 6105, kAltezzaElencoArchivio);
    // The list counts columns from 0; ListView1_ColumnClick takes them from 1 and takes the one
    // away again.
    connect(ListView1, &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(ListView1, &ListaReport::pulsante_premuto, this, [this](int p, QPoint) { ListView1_MouseDown(p); });
    connect(ListView1, &ListaReport::menu_da_tastiera, this, &form_menu::apri_popup);
    // Keeps the per-row actions enabled only while a row is selected, and skips the refresh while
    // the actions are not yet set.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (mnumodifica) aggiorna_popup();
    });
    // A double click or Enter on a row is "Apri" while the list has that button.
    connect(ListView1, &QTreeWidget::itemActivated, this, [this] {
        // The caption test matters because in import mode button 4 carries another caption and
        // case 4 imports, which a double click must not trigger.
        if (cmdperm[4]->isVisible() && cmdperm[4]->text() == QStringLiteral("&Apri")) cmdperm_Click(4);
    });
    lblmsg = etichetta(frmperm2, "lblmsg",
                       QStringLiteral("Cliccare con il tasto destro sull'elenco delle permanenze per accedere alle utility"),
                       225, 2220, 4300, 500);
    import_export = new PannelloImportExport(frmperm2, this, ListView1, lblmsg);
    connect(import_export, &PannelloImportExport::elenco_cambiato, this, &form_menu::aggiorna_popup);
    lblmsg->setWordWrap(true);
    geometria(bottone_perm(frmperm2, 3, "<<< &Indietro  "), 4600, 2280, 1700, 375);
    geometria(bottone_perm(frmperm2, 4, "&Apri"), 2800, 2280, 1700, 375);
    // The import/export panel takes button 4, whose caption then decides in cmdperm_Click between
    // opening and importing.
    import_export->imposta_pulsante(cmdperm[4]);
    // "Apri" stands left of "Indietro": Tab reaches it first.
    QWidget::setTabOrder(ListView1, cmdperm[4]);
    QWidget::setTabOrder(cmdperm[4], cmdperm[3]);
}

// Gives the panels' own widgets this form's member names, so that the form and RitornoMenu reach
// them directly; the form only keeps pointers.
void form_menu::collega_pannelli() {
    frmperm3 = nuova;
    txtperm = nuova->txtperm;
    TXTCASINO = nuova->TXTCASINO;
    TXTDATA = nuova->TXTDATA;
    TXTTAVOLO = nuova->TXTTAVOLO;
    frm_cas = nuova->frm_cas;
    txtnboules = nuova->txtnboules;
    Label8 = import_export->Label8;
    Frameduplica = duplica;
    lbldup_rin = duplica->lbldup_rin;
    lbloriginale = duplica->lbloriginale;
    txtduplica = duplica->txtduplica;
    cmdduplica = duplica->cmdduplica;
    framemodifca = testata;
    txtmodifica = testata->txtmodifica;
    cmdmodifica = testata->cmdmodifica;
    frameacc = unione;
    List1 = unione->List1;
    List2 = unione->List2;
    cmdacc = unione->cmdacc;
    txtacc = unione->txtacc;
    lbltot = unione->lbltot;
    frmprogr = unione->frmprogr;
}

void form_menu::crea_menu() {
    barra = new MenuOperativo(this);
    connect(barra, &MenuOperativo::progressione_chiesta, this, &form_menu::mnuprog_Click);
    mnufile = barra->mnufile;
    mnuprog = barra->mnuprog;
    mnusestine = barra->mnusestine;
    muguida1 = barra->muguida1;
    mnuinfo = barra->mnuinfo;
    mnuskin = barra->mnuskin;

    menu = new QMenu("menu", this);
    menu->setObjectName("menu");
    // Each entry gets an object name and calls its handler when triggered; the separators are
    // named line1, line2 and line4.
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

QList<QMenu *> form_menu::menu_barra() { return {barra->mnufile, barra->mnuguida, barra->mnuSkin0}; }

// The skin goes first so that the count frame can copy the entry panel's actual background. Column
// widths are in twips, and the borders are fitted once every frame has its size.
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
    adatta_bordo(nuova->Shape5, nuova);
    adatta_bordo(duplica->Shapemodifica, duplica);
    adatta_bordo(testata->Shapemod, testata);
    adatta_bordo(unione->Shapeacc, unione);
    layout_menu(1);
    // A zero sestine probability counts as unset and becomes 5 before segna_sestine marks the
    // menu.
    if (prob_sestine() == 0) prob_sestine() = 5;
    barra->segna_sestine();
}

void form_menu::showEvent(QShowEvent *e) {
    Finestra::showEvent(e);
    ritorno_->al_mostrare();
}

// The frame's activation reaches the sub-window's controls after the
// sub-window has taken the focus its own way.
bool form_menu::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate) ritorno_->cornice_attivata();
    return Finestra::event(e);
}

void form_menu::torna() { ritorno_->torna(); }

void form_menu::form_activate() {
    mostra_barra_strumenti_cornice();
    sposta_twip(0, 0);
}

// Only mode 1 does anything. While the window is visible, drawing of the frame is held so that the
// switch from any panel shows once. The frame is put back at x 135 twips with its y kept, and the
// window is sized 3300×3750.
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
    m->cmdmenuoprationelle[0]->setFocus();
    lascia_eventi();
    if (visibile) sblocca_aggiornamento();
}

void form_menu::cmdmenuoprationelle_Click(int indice) {
    // The window it opens takes the menu's place until it gives it back.
    if (indice == 1 || indice == 2 || indice == 5) ritorno_->in_partenza(cmdmenuoprationelle[std::size_t(indice)]);
    // Every other window but the frame closes first, so each choice starts with only the menu
    // open.
    Finestre::istanza().chiudi_tutte_tranne({"form_menu", "MDIForm1"});
    auto *cornice = MDIForm1::istanza();
    switch (indice) {
    // The permanence menu takes the operating menu's place, and the window shrinks to the 2750
    // twips height that frmperm is sized for.
    case 0: {
        Blocco blocco(cornice);
        frameMenuOperationnel->hide();
        frmperm->show();
        frmperm->move(frameMenuOperationnel->pos());
        ridimensiona_twip(3300, 2750);
        cmdperm[0]->setFocus();
        lascia_eventi();
        break;
    }
    case 1: {
        // The wait cursor shows while the statistics window is built; the menu is hidden, not
        // closed, so it can come back.
        Clessidra clessidra;
        Blocco blocco(cornice);
        Finestre::istanza().get<form_stat>()->mostra();
        nascondi();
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
    // Esci goes through the frame's exit when there is a frame; otherwise only this window closes.
    case 3:
        if (cornice)
            cornice->esci();
        else
            chiudi();
        break;
    // The utility view is the archive list with its hint and Indietro but no Apri: its rows are
    // reached through the right-click menu.
    case 6: {
        Blocco blocco(cornice);
        ritorno_->elenco_archivio(false);
        lblmsg->show();
        cmdperm[3]->show();
        cmdperm[4]->hide();
        ListView1->setFocus();
        lascia_eventi();
        break;
    }
    case 5: {
        Clessidra clessidra;
        Blocco blocco(cornice);
        // The frame's bars are hidden for the method window, which is centred on show.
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

// Switches frmperm2 to the archive list (1) or to the entry panel for a new (0) or generated (10)
// permanence, rereading the archive each time. Sizes are in twips: 1 gives a 6950×3600 window,
// while 0 and 10 give 5750×3600 with frmperm2 at 5350×2900.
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
        ListView1->setFocus();
    } else {
        ListView1->hide();
        cmdperm[3]->hide();
        cmdperm[4]->hide();
        if (indice == 0) frm_cas->hide();
        ridimensiona_twip(5750, 3600);
        // The date box starts on today in the dd/MM/yy form that data_nel_campo reads back; a
        // generation also starts at 1000 spins.
        TXTDATA->setText(orologio().adesso().date().toString("dd/MM/yy"));
        if (indice == 10) txtnboules->setText("1000");
        frmperm3->show();
        Label8->hide();
        dimensioni(frmperm2, 5350, 2900);
        sposta(frmperm3, 165, 165);
        txtperm->setFocus();
        // Only a generation shows frm_cas, the count box; cmdperm_Click(5) tells creating from
        // generating by whether it is hidden.
        if (indice == 10) {
            sposta(frm_cas, 2475, 1440);
            frm_cas->show();
        }
    }
    adatta_bordo(Shape4, frmperm2);
    lascia_eventi();
}

// Dispatches every permanence button by its index. 0, 1 and 10 switch panels, 2 lays out the
// operating menu, 3 and 6 go back through RitornoMenu, and 4 opens or imports. 5 confirms the
// entry panel, 7 and 9 open the calendar, and 8 clears the panel.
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
        ritorno_->indietro();
        break;
    case 4: {
        auto *voce = ListView1->selezionata();
        // With no row selected, or a row without a name, the button does nothing.
        if (!voce || voce->text(0).isEmpty()) break;
        if (cmdperm[4]->text() == QStringLiteral("&Apri")) {
            apri_perm(voce->text(0));
            break;
        }
        // Import mode: after the import the hint comes back and the button is hidden until another
        // folder is chosen.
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
        // The typed name is taken before generating; on success the same name is opened, so the
        // new permanence goes straight to the game.
        const QString nome = nuova->nome_digitato();
        if (genera_perm()) apri_perm(nome);
        break;
    }
    case 7:
        // The calendar opens on the box's date; today when the box holds none.
        MonthView1->setSelectedDate(
            CalendarioData::data_nel_campo(TXTDATA->text()).value_or(orologio().adesso().date()));
        calendario->mostra_sotto(TXTDATA);
        break;
    case 8:
        nuova->svuota();
        break;
    case 9:
        // Unlike case 7, a header date that cannot be read leaves the calendar on the date it
        // already shows.
        if (const auto data = CalendarioData::data_nel_campo(txtmodifica[3]->text())) MonthView1->setSelectedDate(*data);
        calendario->mostra_sotto(txtmodifica[3]);
        break;
    default:
        break;
    }
}

// Writes with sovrascrivi set, so any question about an existing name has to come from
// controlla_nuova first. NonEliminata still counts as created and only warns. The file is then
// read back from disk and handed to the game as a new permanence.
bool form_menu::salva_perm() {
    if (!nuova->controlla_nuova(0)) return false;
    Archivio archivio;
    QString errore;
    if (const auto esito = archivio.crea(nuova->intestazione_campi(), true, &errore); esito == Archivio::Esito::NonEliminata) {
        // Created; only the old game saved under the name stayed.
        messaggi().avviso(this, errore, kTitoloArchivio2015);
    } else if (esito != Archivio::Esito::Fatto) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata creata.\n\n") + errore, kTitoloArchivio2015);
        return false;
    }
    PermanenzaLavoro lavoro;
    QString avviso;
    if (!lavoro.apri(archivio.percorso(nuova->nome_digitato()), &errore, &avviso)) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata creata.\n\n") + errore, kTitoloArchivio2015);
        return false;
    }
    consegna_a_gioco(std::move(lavoro), avviso, true);
    return true;
}

bool form_menu::genera_perm() {
    // Generates quante spins with casuale().intero(0, 36), setting the bar at each spin. Events
    // run every 100 spins so the window keeps drawing: 1000 spins give 10 passes.
    const int quante = nuova->boule_digitate();
    if (!nuova->controlla_nuova(quante)) return false;

    {
        Blocco blocco(MDIForm1::istanza());
        // The loading panel is set up for quante steps over the entry panel while the frame's
        // drawing is held.
        caricamento->per_generare(quante, frmperm3);
        lascia_eventi();
    }
    // The panel stays disabled while the spins are drawn: a second Conferma
    // cannot start another generation meanwhile.
    frmperm3->setEnabled(false);
    Archivio archivio;
    QString errore;
    const auto esito = archivio.genera(
        nuova->intestazione_campi(), quante, [] { return casuale().intero(0, 36); }, true, &errore,
        [this](int i) {
            ProgressBar1->setValue(i);
            if (i % 100 == 0) lascia_eventi();
        });
    frmperm3->setEnabled(true);
    if (esito == Archivio::Esito::NonEliminata) {
        messaggi().avviso(this, errore, kTitoloArchivio2015);
    } else if (esito != Archivio::Esito::Fatto) {
        // Only a failure hides the loading panel; after a success apri_perm reuses it where it
        // stands.
        Frmprg->hide();
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata generata.\n\n") + errore, kTitoloArchivio2015);
        return false;
    }
    return true;
}

bool form_menu::apri_perm(const QString &nome) {
    auto *cornice = MDIForm1::istanza();
    {
        Blocco blocco(cornice);
        // From the archive list; after a generation the panel stays where it was.
        if (frm_cas->isHidden()) caricamento->per_aprire(frmperm2);
        caricamento->azzera();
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
            caricamento->mostra_avanzamento(i);
            lascia_eventi();
        });
    }
    if (!letta) {
        Frmprg->hide();
        messaggi().avviso(this, QStringLiteral("La permanenza non può essere aperta.\n\n") + errore, kTitoloArchivio);
        return false;
    }
    // The bar ends on the real count, which the replay's steps of 100 would miss: 1234 spins show
    // 1200 during the replay, then 1234.
    caricamento->mostra_avanzamento(lavoro.conteggio());
    lascia_eventi();

    consegna_a_gioco(std::move(lavoro), avviso, false);
    return true;
}

// For a new permanence, this menu is hidden first and the summary stays empty; an opened one shows
// its totals. A warning from the reading is shown after the groups window is up and is parented to
// it.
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
    if (!avviso.isEmpty()) messaggi().avviso(gruppi, avviso, kTitoloArchivio);
    // Last: once closed, this window may go at the next pass of the event loop.
    chiudi();
}

// Enter on a day hides the calendar here, while a click lets the calendar hide itself on its
// timer.
void form_menu::MonthView1_DateClick(const QDate &data) {
    MonthView1->hide();
    metti_data(data);
}

// The header frame's date box gets the date while that frame is visible; otherwise the
// new-permanence box gets it.
void form_menu::metti_data(const QDate &data) {
    const QString testo = data.toString("dd/MM/yy");
    if (framemodifca->isVisible())
        txtmodifica[3]->setText(testo);
    else
        TXTDATA->setText(testo);
}

// Only FocusOut of the operating buttons is acted on, and the event then goes on to the base
// filter unchanged.
bool form_menu::eventFilter(QObject *o, QEvent *e) {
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

// Empty when no row is selected; the callers that need a row stop on an empty name.
QString form_menu::nome_selezionato() const {
    auto *voce = ListView1->selezionata();
    return voce ? voce->text(0) : QString();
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
    // Only the width changes: the pixel height times 15 gives back the twips that dimensioni
    // takes.
    dimensioni(frmperm2, 5325, frmperm2->height() * 15);
    adatta_bordo(Shape4, frmperm2);
}

void form_menu::cmdacc_Click(int indice) {
    // Annulla: back to the archive list from wherever the window stands (the
    // toolbar uses it too).
    if (indice == 5)
        ritorno_->torna_all_archivio();
    else
        unione->cmdacc_Click(indice);
}

// The merge frame sits in the window itself, not in frmperm2, which is hidden. trova_perm2 fills
// the source list before the panel sets its first focus.
void form_menu::mnuaccorpamento_Click() {
    Blocco blocco(MDIForm1::istanza());
    frmperm2->hide();
    ridimensiona_twip(7175, 5400);
    sposta(frameacc, 100, 100);
    frameacc->show();
    trova_perm2();
    unione->fuoco_iniziale();
    lascia_eventi();
}

void form_menu::trova_perm2() { unione->trova_perm2(); }
void form_menu::accorpamento() { unione->accorpamento(); }

// One frame serves both duplicating and renaming: prepara fills it from the selected name with
// rinomina choosing the mode, and only then is it shown.
void form_menu::apri_duplica(bool rinomina) {
    const QString nome = nome_selezionato();
    if (nome.isEmpty()) return;
    Blocco blocco(MDIForm1::istanza());
    duplica->prepara(nome, rinomina);
    apri_riquadro(Frameduplica, 125);
    txtduplica->setFocus();
    lascia_eventi();
}

void form_menu::mnuduplica_Click() { apri_duplica(false); }
void form_menu::mnuRinomina_Click() { apri_duplica(true); }
void form_menu::cmdduplica_Click(int indice) { duplica->cmdduplica_Click(indice); }

void form_menu::mnumodifica_Click() {
    const QString nome = nome_selezionato();
    // When the header cannot be loaded, the list stays as it was and no frame opens.
    if (nome.isEmpty() || !testata->carica(nome)) return;
    Blocco blocco(MDIForm1::istanza());
    apri_riquadro(framemodifca, 165);
    testata->fuoco_sul_nome();
    lascia_eventi();
}

void form_menu::cmdmodifica_Click(int indice) { testata->cmdmodifica_Click(indice); }

void form_menu::mnuelimina_Click() {
    const QString nome = nome_selezionato();
    if (!chiedi_sovrascrittura(this, QStringLiteral("Eliminare la permanenza ") + nome + QStringLiteral("?"),
                               QString(kNomeProgramma2015)))
        return;
    QString errore;
    // A failed removal is reported, but the list is reloaded either way so that it shows what is
    // really left.
    if (Archivio().elimina(nome, &errore) != Archivio::Esito::Fatto) messaggi().avviso(this, errore, kTitoloArchivio);
    // The row that takes the deleted one's place is chosen, in the list's order.
    ritorno_->ricarica_elenco();
}

void form_menu::mnueliminatutte_Click() {
    if (!chiedi_sovrascrittura(
            this, QStringLiteral("Questa operazione eliminerà tutte le permanenze in memoria. Confermi?")))
        return;
    QString errore;
    // The list is reread even after a partial failure, so that it shows the files that remain when
    // the error names them.
    const auto esito = Archivio().elimina_tutte(&errore);
    {
        Blocco blocco(MDIForm1::istanza());
        trova_perm();
        lascia_eventi();
    }
    if (esito != Archivio::Esito::Fatto) messaggi().avviso(this, errore, kTitoloArchivio);
}

void form_menu::mnuinvia_Click() {
    const QString nome = nome_selezionato();
    if (nome.isEmpty()) return;
    import_export->esporta(nome);
}

void form_menu::mnimporta_Click() { import_export->scegli_da_importare(); }

void form_menu::trova_perm_utility(const QString &cartella) { import_export->trova_perm_utility(cartella); }

void form_menu::importa_perm() {
    import_export->importa(nome_selezionato());
    // The archive is reread so that the imported permanence shows in the list.
    trova_perm();
}

void form_menu::trova_perm() { ritorno_->trova_perm(); }

void form_menu::ListView1_ColumnClick(int colonna) { ListView1->alterna_ordinamento(colonna - 1); }

void form_menu::aggiorna_popup() {
    const bool sel = ListView1->selezionata() != nullptr;
    // Only these five actions depend on a selected row; Importa, Elimina tutte and Accorpamento
    // stay as they are.
    for (QAction *a : {mnumodifica, mnuduplica, mnuRinomina, mnuinvia, mnuelimina}) a->setEnabled(sel);
}

void form_menu::ListView1_MouseDown(int pulsante) {
    if (pulsante == 2) apri_popup(QCursor::pos());
}

void form_menu::apri_popup(const QPoint &dove) {
    // No popup opens while the import/export panel holds a folder.
    if (!import_export->cartella().isEmpty()) return;
    aggiorna_popup();
    menu->popup(dove);
}

// Without the frame there is no skin to apply. Afterwards the count frame gets the entry panel's
// colour back if the skin set one of its own. Both lists are refitted to whole rows, and the
// archive list's height of kAltezzaElencoArchivio twips is turned into pixels by px.
void form_menu::carica_skin() {
    auto *c = MDIForm1::istanza();
    if (!c) return;
    c->Skin1.applica_finestra(this);
    // The count frame keeps the entry panel's colour under any skin.
    if (sfondo_impostato(frm_cas).isValid()) imposta_colori(frm_cas, sfondo_effettivo(frmperm3));
    ListView1->adatta_a_righe(px(kAltezzaElencoArchivio));
    unione->adatta_liste();
}

// Every open window reloads its skin, and then the frame reloads its own.
void form_menu::applica_skin() {
    Finestre::istanza().ricarica_skin();
    if (auto *c = MDIForm1::istanza()) c->carica_skin();
}

void form_menu::mnuskin_Click(int voce) { barra->mnuskin_Click(voce); }
void form_menu::mnusestine_Click(int voce) { barra->mnusestine_Click(voce); }

// The menu steps aside before the frame opens its progression: in_partenza is called with no
// button and the window is hidden while drawing is held, so the switch shows once.
void form_menu::mnuprog_Click() {
    {
        Blocco blocco(MDIForm1::istanza());
        ritorno_->in_partenza();
        nascondi();
        lascia_eventi();
    }
    if (auto *c = MDIForm1::istanza()) c->mnuprog_Click();
}

}  // namespace dq
