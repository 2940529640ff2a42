#include "form_menu.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpressionValidator>

#include "costruzione.h"
#include "disegno.h"
#include "file_testo.h"
#include "form_gruppi.h"
#include "form_metodo.h"
#include "impostazioni.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "permanenza.h"
#include "permanenza_lavoro.h"
#include "routine_finestre.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = QStringLiteral("Durireva Quintaro");
const QString kTitolo2015 = QStringLiteral("Durireva 2015");

}  // namespace

form_menu::form_menu() : Finestra(kNome) {
    crea_controlli();
    crea_menu();
}

bool form_menu::disponibile(int indice) {
    // The statistics and the simulation chooser are not part of this build yet:
    // their buttons stay disabled rather than pretend.
    return indice == 0 || indice == 3 || indice == 5 || indice == 6;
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
    geometria(frmperm, 135, 105, 2925, 2300);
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
    geometria(bottone(frmperm, 2, "<<< &Indietro  "), 120, 1780, 2685, 375);

    // Archive list and its inner panels.
    frmperm2 = pannello(this, "frmperm2");
    geometria(frmperm2, 135, 105, 6550, 2895);
    Shape4 = bordo(frmperm2, "Shape4");
    ListView1 = new ListaReport(frmperm2);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 225, 225, 6105, 1935);
    connect(ListView1, &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(ListView1, &ListaReport::pulsante_premuto, this, [this](int p, QPoint) { ListView1_MouseDown(p); });
    lblmsg = etichetta(frmperm2, "lblmsg",
                       QStringLiteral("Cliccare con il tasto destro sull'elenco delle permanenze per accedere alle utility"),
                       225, 2220, 4300, 500);
    Label8 = etichetta(frmperm2, "Label8",
                       QStringLiteral("Selezionare la permanenza che si vuole importare e cliccare su IMPORTA"), 225,
                       2220, 4300, 500);
    Label8->hide();
    lblmsg->setWordWrap(true);
    Label8->setWordWrap(true);
    geometria(bottone(frmperm2, 3, "<<< &Indietro  "), 4600, 2280, 1700, 375);
    geometria(bottone(frmperm2, 4, "&Apri"), 2800, 2280, 1700, 375);

    frmperm3 = pannello(frmperm2, "frmperm3");
    geometria(frmperm3, 165, 165, 5000, 2550);
    Shape5 = bordo(frmperm3, "Shape5");
    Label1 = etichetta(frmperm3, "Label1", "Nuova Permanenza", 150, 90, 3000, 285);
    etichetta(frmperm3, "lblnome", "Nome", 150, 480, 1000, 285);
    txtperm = casella(frmperm3, "txtperm", 1200, 450, 2300);
    txtperm->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), txtperm));
    etichetta(frmperm3, "lblcasino", "Casino di", 150, 870, 1000, 285);
    TXTCASINO = casella(frmperm3, "TXTCASINO", 1200, 840, 2300);
    // A header field can never hold a double quote (the file format has no escape for it).
    const QRegularExpression libero("[^\"\\r\\n]*");
    TXTCASINO->setValidator(new QRegularExpressionValidator(libero, TXTCASINO));
    etichetta(frmperm3, "lbldata", "Data", 150, 1260, 1000, 285);
    TXTDATA = casella(frmperm3, "TXTDATA", 1200, 1230, 1100);
    TXTDATA->setValidator(new QRegularExpressionValidator(libero, TXTDATA));
    geometria(bottone(frmperm3, 7, "..."), 2350, 1230, 400, 315);
    etichetta(frmperm3, "lbltavolo", "N. Tavolo", 150, 1650, 1000, 285);
    TXTTAVOLO = casella(frmperm3, "TXTTAVOLO", 1200, 1620, 1100);
    TXTTAVOLO->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TXTTAVOLO));
    geometria(bottone(frmperm3, 5, "&Conferma"), 150, 2070, 1500, 375);
    geometria(bottone(frmperm3, 6, "<<< &Indietro  "), 1750, 2070, 1500, 375);
    geometria(bottone(frmperm3, 8, "&Annulla"), 3350, 2070, 1500, 375);
    frm_cas = pannello(frmperm3, "frm_cas");
    geometria(frm_cas, 2475, 1440, 2400, 500);
    etichetta(frm_cas, "lblcas", "Numero Spin", 60, 100, 1100, 285);
    txtnboules = casella(frm_cas, "txtnboules", 1200, 80, 1000);
    txtnboules->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtnboules));
    frm_cas->hide();
    frmperm3->hide();

    Frameduplica = pannello(frmperm2, "Frameduplica");
    Shapemodifica = bordo(Frameduplica, "Shapemodifica");
    Frameduplica->hide();
    framemodifca = pannello(frmperm2, "framemodifca");
    Shapemod = bordo(framemodifca, "Shapemod");
    for (int i = 0; i < 4; ++i) {
        txtmodifica[i] = casella(framemodifca, qPrintable(QStringLiteral("txtmodifica_%1").arg(i)), 1200, 150 + 390 * i, 2300);
    }
    bottone(framemodifca, 9, "...");
    framemodifca->hide();

    Frmprg = pannello(frmperm2, "Frmprg");
    geometria(Frmprg, 250, 2175, 4800, 600);
    ProgressBar1 = new QProgressBar(Frmprg);
    ProgressBar1->setObjectName("ProgressBar1");
    geometria(ProgressBar1, 50, 60, 4700, 255);
    lblavviso = etichetta(Frmprg, "lblavviso", QString(), 50, 330, 4700, 255);
    Frmprg->hide();

    MonthView1 = new QCalendarWidget(frmperm2);
    MonthView1->setObjectName("MonthView1");
    MonthView1->setGridVisible(true);
    MonthView1->resize(MonthView1->sizeHint());
    MonthView1->hide();
    connect(MonthView1, &QCalendarWidget::clicked, this, &form_menu::MonthView1_DateClick);

    frameacc = pannello(this, "frameacc");
    Shapeacc = bordo(frameacc, "Shapeacc");
    frameacc->hide();
    frmperm->hide();
    frmperm2->hide();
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
    mnuSkin0 = new QMenu("Grafica", this);
    mnuSkin0->setObjectName("mnuSkin0");
    for (int k = 1; k <= 9; ++k) {
        auto *a = mnuSkin0->addAction(QStringLiteral("Grafica %1").arg(k), this, [this, k] { mnuskin_Click(k); });
        a->setObjectName(QStringLiteral("mnuskin_%1").arg(k));
        a->setCheckable(true);
        mnuskin[k] = a;
    }
    const auto &coll = MDIForm1::collegamenti();
    muguida1->setEnabled(bool(coll.guida));
    mnuinfo->setEnabled(bool(coll.info));

    menu = new QMenu("menu", this);
    menu->setObjectName("menu");
    auto voce = [this](const char *nome, const QString &testo) {
        auto *a = menu->addAction(testo);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, [this] {
            messaggi().avviso(this, QStringLiteral("Funzione non ancora disponibile."), kTitolo);
        });
        return a;
    };
    mnumodifica = voce("mnumodifica", "Modifica");
    menu->addSeparator()->setObjectName("line1");
    mnuduplica = voce("mnuduplica", "Duplica");
    mnuRinomina = voce("mnuRinomina", "Rinomina");
    mnuinvia = voce("mnuinvia", "Invia a . . . ");
    mnimporta = voce("mnimporta", "Importa");
    menu->addSeparator()->setObjectName("line2");
    mnuelimina = voce("mnuelimina", "Elimina Permanenza Selezionata");
    mnueliminatutte = voce("mnueliminatutte", "Elimina tutte le permanenze in archivio");
    menu->addSeparator()->setObjectName("line4");
    mnuaccorpamento = voce("mnuaccorpamento", "Accorpamento");
}

QList<QMenu *> form_menu::menu_barra() { return {mnufile, mnuguida, mnuSkin0}; }

void form_menu::form_load() {
    carica_skin();
    frm_cas->setPalette(frmperm3->palette());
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
        if (cornice) {
            cornice->Toolbar1->hide();
            cornice->Picture1->hide();
        }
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
        // Import mode ("I&mporta") belongs to the import of permanences.
        if (cmdperm[4]->text() == QStringLiteral("&Apri")) apri_perm(voce->text(0));
        break;
    }
    case 5: {
        if (frm_cas->isHidden()) {
            salva_perm();
            break;
        }
        const QString testo = txtnboules->text();
        bool ok = true;
        const qint64 quante = testo.isEmpty() ? 0 : testo.toLongLong(&ok);
        if (!ok || quante > kMassimoBoule) {
            messaggi().avviso(this, QStringLiteral("Massimo 20000 Spin!"), kTitolo);
            txtnboules->setSelection(0, int(testo.size()));
            txtnboules->setFocus();
            break;
        }
        const QString nome = nome_digitato();
        if (genera_perm()) apri_perm(nome);
        break;
    }
    case 7:
        MonthView1->raise();
        MonthView1->setSelectedDate(orologio().adesso().date());
        mostra_calendario(1935, 50);
        break;
    case 8:
        txtperm->clear();
        TXTCASINO->clear();
        TXTDATA->clear();
        TXTTAVOLO->clear();
        break;
    case 9:
        MonthView1->raise();
        mostra_calendario(2000, 15);
        break;
    default:
        break;
    }
}

QString form_menu::nome_digitato() const { return txtperm->text().trimmed(); }

IntestazionePerm form_menu::intestazione_campi() const {
    return {txtperm->text(), TXTCASINO->text(), TXTTAVOLO->text(), TXTDATA->text()};
}

bool form_menu::controlla_nome(QString &percorso) {
    const QString nome = nome_digitato();
    if (txtperm->text().isEmpty()) {
        messaggi().avviso(this, QStringLiteral("Inserire il nome da dare alla Permanenza."), kTitolo2015);
        txtperm->setFocus();
        return false;
    }
    if (!nome_valido(nome)) {
        messaggi().avviso(this, QStringLiteral("Il nome della permanenza può contenere solo lettere e cifre."),
                          kTitolo2015);
        txtperm->setFocus();
        return false;
    }
    percorso = percorso_permanenza(nome);
    // An existing permanence is never replaced without a Yes, and Enter says No.
    if (QFileInfo::exists(percorso) &&
        !messaggi().domanda(this, QStringLiteral("Una permanenza con questo nome già esite. Sovrascrivere?"),
                            kTitolo, Messaggi::Predefinita::No)) {
        txtperm->setFocus();
        return false;
    }
    return true;
}

bool form_menu::salva_perm() {
    QString percorso;
    if (!controlla_nome(percorso)) return false;
    Permanenza p;
    p.intestazione = intestazione_campi();
    QString errore;
    if (!scrivi_permanenza(percorso, p, &errore)) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata creata.\n\n") + errore, kTitolo2015);
        return false;
    }
    PermanenzaLavoro lavoro;
    QString avviso;
    if (!lavoro.apri(percorso, &errore, &avviso)) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata creata.\n\n") + errore, kTitolo2015);
        return false;
    }
    consegna_a_gioco(std::move(lavoro), avviso, true);
    return true;
}

bool form_menu::genera_perm() {
    QString percorso;
    if (txtperm->text().isEmpty()) return controlla_nome(percorso);  // asks for the name
    if (txtnboules->text().isEmpty()) {
        messaggi().avviso(this, QStringLiteral("Inserire il numero di boules da generare."), kTitolo2015);
        txtnboules->setFocus();
        return false;
    }
    bool ok = false;
    const int quante = txtnboules->text().toInt(&ok);
    if (!ok || quante > kMassimoBoule) {
        messaggi().avviso(this, QStringLiteral("Massimo 20000 Spin!"), kTitolo);
        txtnboules->setFocus();
        return false;
    }
    if (!controlla_nome(percorso)) return false;

    {
        Blocco blocco(MDIForm1::istanza());
        ProgressBar1->setGeometry(px(50), ProgressBar1->y(), px(4700), ProgressBar1->height());
        ProgressBar1->setRange(0, std::max(quante, 1));
        ProgressBar1->setValue(0);
        lblavviso->hide();
        Frmprg->setGeometry(px(250), px(2175), px(4800), Frmprg->height());
        Frmprg->setPalette(frmperm3->palette());
        Frmprg->raise();
        Frmprg->show();
        lascia_eventi();
    }
    // The panel stays disabled while the spins are drawn: a second Conferma
    // cannot start another generation meanwhile.
    frmperm3->setEnabled(false);
    Permanenza p;
    p.intestazione = intestazione_campi();
    p.righe = genera_boule(
        quante, [] { return casuale().intero(0, 36); },
        [this](int i) {
            ProgressBar1->setValue(i);
            if (i % 100 == 0) lascia_eventi();
        });
    QString errore;
    const bool scritta = scrivi_permanenza(percorso, p, &errore);
    frmperm3->setEnabled(true);
    if (!scritta) {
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
    lblavviso->setPalette(Frmprg->palette());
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
            Frmprg->setPalette(frmperm2->palette());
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
        if (cornice) {
            cornice->Toolbar1->hide();
            cornice->Picture1->hide();
        }
        centra_form(gruppi);
        lascia_eventi();
    }
    if (!avviso.isEmpty()) messaggi().avviso(gruppi, avviso, kTitolo);
    // Last: once closed, this window may go at the next pass of the event loop.
    chiudi();
}

// The calendar goes to its place, moved left only as far as needed to stay
// whole inside the list frame.
void form_menu::mostra_calendario(int left, int top) {
    sposta(MonthView1, left, top);
    const int eccesso = MonthView1->geometry().right() + 1 - frmperm2->width();
    if (eccesso > 0) MonthView1->move(std::max(0, MonthView1->x() - eccesso), MonthView1->y());
    MonthView1->show();
}

void form_menu::MonthView1_DateClick(const QDate &data) {
    MonthView1->hide();
    const QString testo = data.toString("dd/MM/yy");
    if (framemodifca->isVisible())
        txtmodifica[3]->setText(testo);
    else
        TXTDATA->setText(testo);
}

bool form_menu::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::FocusOut) {
        for (int i = 0; i < int(cmdmenuoprationelle.size()); ++i)
            if (cmdmenuoprationelle[std::size_t(i)] == o) cmdmenuoprationelle_LostFocus(i);
    }
    return Finestra::eventFilter(o, e);
}

void form_menu::cmdmenuoprationelle_LostFocus(int indice) {
    QPushButton *b = cmdmenuoprationelle[std::size_t(indice)];
    if (!b) return;
    QPalette p = b->palette();
    p.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
    b->setPalette(p);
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

void form_menu::cmdacc_Click(int indice) {
    // The merge panel's buttons; only "Annulla" (5) is part of this build: it
    // brings the window back to the archive list (the toolbar uses it too).
    if (indice != 5) return;
    Blocco blocco(MDIForm1::istanza());
    frameacc->hide();
    mostra_elenco_archivio();
    lascia_eventi();
}

void form_menu::trova_perm() {
    carica_lista_perm(ListView1);
    aggiorna_popup();
}

void form_menu::ListView1_ColumnClick(int colonna) {
    if (colonna < 1 || colonna > ListView1->colonne()) return;
    QString &tag = ListView1->tag_colonna(colonna - 1);
    int ordine;
    if (tag == "asc") {
        ordine = 1;
        tag = "desc";
    } else {
        ordine = 0;
        tag = "asc";
    }
    ListView1->imposta_ordinamento(colonna - 1, ordine);
}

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
}

void form_menu::applica_skin() {
    if (form_caricata("form_menu")) carica_skin();
    if (auto *c = MDIForm1::istanza()) c->carica_skin();
}

void form_menu::mnuskin_Click(int voce) {
    if (voce < 1 || voce > 9) return;
    auto *c = MDIForm1::istanza();
    Blocco blocco(c);
    ErroreCarico errore;
    if (c) {
        if (!c->Skin1.carica(file_skin1(voce)) || !c->Skin2.carica(file_skin2(voce)))
            messaggi().avviso(this, QStringLiteral("Impossibile caricare la grafica %1.").arg(voce), kTitolo);
    }
    applica_skin();
    if (!scrivi_numero_skin(voce, errore))
        messaggi().avviso(this, QStringLiteral("Impossibile salvare la scelta della grafica: %1").arg(errore.descrizione), kTitolo);
    for (int k = 1; k <= 9; ++k) mnuskin[k]->setChecked(k == voce);
    lascia_eventi();
}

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
