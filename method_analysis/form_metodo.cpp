#include "form_metodo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "costruzione.h"
#include "disegno.h"
#include "esegui_stampa.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "pressione_mouse.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "stampa_metodo.h"
#include "nome_programma.h"
#include "tinte_finestre.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = kNomeProgramma;

// Client area of the window (twips).
constexpr int kLarghezza = 11150;
constexpr int kAltezza = 7730;
// The height of the wins list as designed (twips): whole rows within it.
constexpr int kAltezzaEsiti = 2010;

// Design colours (BGR): the shared ones and this window's own.
using namespace tinte;
constexpr std::uint32_t kColoreScelta = 0xF2D7D2;  // Frame3 at rest
constexpr std::uint32_t kColoreMetodi = 0xFFFFE8;

// The busy panel, over the two buttons at the bottom.
constexpr int kOccupatoLeft = 5895, kOccupatoTop = 6955;

const char *const kIntestazioni[4] = {"Boules", "Progr.", "Modalità", "Sequenza Gioco"};
constexpr int kLarghezzeColonne[4] = {850, 725, 1800, 1995};

// A small picture beside each method button: the two sides of the chance, or
// the six sectors of the wheel.
QPixmap icona_metodo(int metodo) {
    const int lato = px(400);
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cerchio(1.5, 1.5, lato - 3, lato - 3);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    if (metodo == 3) {
        const QColor colori[2] = {QColor(0x0B, 0x6B, 0x3A), QColor(0xD4, 0xAF, 0x37)};
        for (int k = 0; k < 6; ++k) {
            p.setBrush(colori[k % 2]);
            p.drawPie(cerchio, k * 60 * 16, 60 * 16);
        }
        return pm;
    }
    const QColor coppie[3][2] = {{QColor(0xC0, 0, 0), QColor(0x20, 0x20, 0x20)},
                                 {QColor(0x1F, 0x5F, 0xBF), QColor(0xE0, 0x80, 0x10)},
                                 {QColor(0x70, 0x30, 0xA0), QColor(0x20, 0x90, 0x90)}};
    p.setBrush(coppie[metodo][0]);
    p.drawPie(cerchio, 90 * 16, 180 * 16);
    p.setBrush(coppie[metodo][1]);
    p.drawPie(cerchio, 270 * 16, 180 * 16);
    return pm;
}

// The widest texts each column of the tabulation holds, as the back-tests
// write them: a spin with its chance mark, the rows of a series numbered in
// the thousands with 16-bit stakes, the play words and the wheel sectors.
QList<QStringList> testi_tabulato() {
    QStringList boules, progr, modalita, sequenza;
    for (Chance c : {Chance::RossoNero, Chance::ManquePasse, Chance::PariDispari}) {
        for (int n = 0; n < kNumeri; ++n) boules << QString::fromStdString(testo_boule(n, c));
        for (Lato l : {Lato::Primo, Lato::Secondo}) sequenza << QString::fromLatin1(parola_chance(c, l));
    }
    for (const std::string_view t : settori_ruota_testo) sequenza << QString::fromLatin1(t.data(), qsizetype(t.size()));
    for (EsitoColpo e : {EsitoColpo::Perso, EsitoColpo::Vinto, EsitoColpo::Concluso}) {
        const RigaTabulato r = riga_colpo(QString(), e, 8888, 15, e == EsitoColpo::Concluso ? -32768 : 32767, QString());
        progr << r.progr;
        modalita << r.modalita;
    }
    return {boules, progr, modalita, sequenza};
}

}  // namespace

form_metodo::form_metodo() : Finestra(kNome) {
    setWindowTitle(QStringLiteral("Metodi di Gioco"));
    // The skin's background fills the window between its panels.
    setAttribute(Qt::WA_StyledBackground);
    crea_controlli();
}

void form_metodo::crea_controlli() {
    setMinimumSize(px(kLarghezza), px(kAltezza));
    resize(px(kLarghezza), px(kAltezza));
    QFont grassetto = font();
    grassetto.setBold(true);

    // The chooser button: the frame, its label and a button out of sight that
    // takes the label's access key.
    Frame3 = pannello(this, "Frame3", 150, 120, 2865, 435);
    bordo(Frame3, "Shape3");
    Label4 = etichetta(Frame3, "Label4", QStringLiteral("Sele&zionare Permanenza"), 120, 75, 2625, 285);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(grassetto);
    // The button behind the label is never seen. The label's access key acts
    // as a click on its frame (the buddy only makes the key known).
    Command1 = pulsante(Frame3, "Command1", QString(), 0, 0, 300, 300);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { Frame3_Click(); });
    Label4->setBuddy(Frame3);
    for (QWidget *w : {static_cast<QWidget *>(Frame3), static_cast<QWidget *>(Label4)}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }

    Frame4 = pannello(this, "Frame4", 3150, 120, 4620, 435);
    bordo(Frame4, "Shape4");
    Label5 = etichetta(Frame4, "Label5", QStringLiteral("Permanenza Selezionata"), 120, 75, 2500, 285);
    lblnome = etichetta(Frame4, "lblnome", QString(), 2640, 75, 1860, 285);
    lblnome->setFont(grassetto);

    Frame13 = pannello(this, "Frame13", 7815, 120, 3105, 435);
    bordo(Frame13, "Shape13");
    Label12 = etichetta(Frame13, "Label12", QStringLiteral("&Modifica Progressione"), 120, 75, 2865, 285);
    Label12->setAlignment(Qt::AlignCenter);
    for (QWidget *w : {static_cast<QWidget *>(Frame13), static_cast<QWidget *>(Label12)}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    Label12->setBuddy(Frame13);

    Frame5 = pannello(this, "Frame5", 150, 705, 5670, 345);
    lbltitolo = etichetta(Frame5, "lbltitolo", QString::fromLatin1(kTitoloIniziale), 0, 30, 5670, 285);
    lbltitolo->setAlignment(Qt::AlignCenter);
    lbltitolo->setFont(grassetto);

    crea_tabulato(grassetto);
    crea_comandi(grassetto);

    Timer1.setObjectName("Timer1");
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &form_metodo::Timer1_Timer);
}

// The tabulation with its scroll bar, the totals and the wins list.
void form_metodo::crea_tabulato(const QFont &grassetto) {
    // The scroll bar lies over the grid's right edge.
    MSFlexGrid1 = new Griglia(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    geometria(MSFlexGrid1, 150, 1050, 5670, 6600);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    geometria(VScroll1, 5550, 1080, 250, 6555);
    VScroll1->setRange(1, 1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(kRighePagina);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    // The grid shows one page: the wheel over it and its keys (a row, a page,
    // the first and the last page) move the page as its scroll bar does. The
    // grid takes the focus, with its ring, and stands for the bar.
    MSFlexGrid1->setFocusPolicy(Qt::StrongFocus);
    VScroll1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->pagina_con(VScroll1);

    // Totals and the wins list.
    Frame7 = pannello(this, "Frame7", 5925, 705, 5025, 3660);
    bordo(Frame7, "Shape7");
    auto totale = [&](const char *nome_titolo, const QString &titolo, const QString &nome_valore, int top,
                      QLabel *&etichetta_titolo, QLabel *&valore) {
        etichetta_titolo = etichetta(Frame7, QString::fromLatin1(nome_titolo), titolo, 180, top, 2900, 285);
        valore = etichetta(Frame7, nome_valore, QString(), 3100, top, 1800, 285);
        valore->setFont(grassetto);
        valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    totale("Label8", QStringLiteral("Boules Totali"), "lbltot", 150, Label8, lbltot);
    totale("Label1", QStringLiteral("Serie Giocabili"), "lblserie", 480, Label1, lblserie);
    totale("lblvinti_1", QStringLiteral("Utile nella Permanenza"), "lblvinti_0", 810, lblvinti[1], lblvinti[0]);
    totale("Label7", QStringLiteral("Max Esposizione Capitale"), "lblesp", 1140, Label7, lblesp);
    ListView1[0] = new ListaReport(Frame7);
    ListView1[0]->setObjectName("ListView1_0");
    geometria(ListView1[0], 120, 1530, 4785, kAltezzaEsiti);
    ListView1[0]->setFocusPolicy(Qt::NoFocus);
    // The columns fill the list; the percentages are centred and need no scrolling.
    ListView1[0]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The method buttons, print and exit, the chooser and the busy panel.
void form_metodo::crea_comandi(const QFont &grassetto) {
    Frame2 = pannello(this, "Frame2", 5925, 4462, 5025, 2490);
    bordo(Frame2, "Shape2");
    const char *pulsanti[4][3] = {{"Command6", "&1 Applicazione", "Metodo sulle Chances (Rosso/Nero)"},
                                  {"Command7", "&2 Applicazione", "Metodo sulle Chances (Manque/Passe)"},
                                  {"Command8", "&3 Applicazione", "Metodo sulle Chances (Pari/Dispari)"},
                                  {"Command2", "&4 Applicazione", "   Metodo della Sestina"}};
    std::array<QPushButton *, 4> metodi{};
    for (int k = 0; k < 4; ++k) {
        const int top = 165 + k * 570;
        metodi[std::size_t(k)] = pulsante(Frame2, QString::fromLatin1(pulsanti[k][0]),
                                          QString::fromLatin1(pulsanti[k][1]), 150, top, 1750, 420);
        auto *immagine = etichetta(Frame2, nome_indice("Image1", k), QString(), 2010, top + 10, 400, 400);
        immagine->setPixmap(icona_metodo(k));
        auto *testo = etichetta(Frame2, nome_indice("Label3", k), QString::fromUtf8(pulsanti[k][2]), 2490, top - 30,
                                2445, 480);
        testo->setWordWrap(true);
    }
    Command6 = metodi[0];
    Command7 = metodi[1];
    Command8 = metodi[2];
    Command2 = metodi[3];
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    cmdstampa = pulsante(this, "cmdstampa", QStringLiteral("Stampa &Tabulato"), 5910, 7260, 2430, 375);
    connect(cmdstampa, &QPushButton::clicked, this, [this] { cmdstampa_Click(); });
    Cmd_esci = pulsante(this, "Cmd_esci", QStringLiteral("&Esci"), 8565, 7260, 2385, 375);
    connect(Cmd_esci, &QPushButton::clicked, this, [this] { Cmd_esci_Click(); });

    // The chooser, over Frame3 when open.
    Frame1 = pannello(this, "Frame1", 150, 120, 6825, 1890);
    bordo(Frame1, "Shape1");
    Label2 = etichetta(Frame1, "Label2", QStringLiteral("Selezionare la permanenza "), 150, 75, 6500, 285);
    Label2->setFont(grassetto);
    ListView1[1] = new ListaReport(Frame1);
    ListView1[1]->setObjectName("ListView1_1");
    geometria(ListView1[1], 120, 390, 6585, 1380);
    connect(ListView1[1], &QTreeWidget::itemClicked, this, [this] {
        ignora_secondo_clic();  // the chooser closes under the pointer
        ListView1_Click();
    });
    connect(ListView1[1], &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    ListView1[1]->installEventFilter(this);
    Frame1->hide();

    // The busy panel.
    Frame8 = pannello(this, "Frame8", kOccupatoLeft, kOccupatoTop, 5040, 600);
    bordo(Frame8, "Shape8");
    Label10 = etichetta(Frame8, "Label10", QStringLiteral("Analisi in corso. Attendere Prego."), 120, 75, 4800, 285);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setFont(grassetto);
    Frame8->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    geometria(ProgressBar1, 6015, 7335, 4860, 165);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
}

// A panel whose colours the design fixes: its own style sheet sits above the
// skin's, so the colours stay whatever the skin; its labels and border shape
// take the panel's background.
void form_metodo::colora_pannello(QFrame *pannello, std::uint32_t sfondo, std::uint32_t testo) {
    pannello->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }"
                                           " QFrame#%1 QLabel { background: transparent; color: %3; }"
                                           " QFrame#%1 > dq--Forma { background: transparent; }")
                                .arg(pannello->objectName(), colore_vb(sfondo).name(), colore_vb(testo).name()));
}

void form_metodo::imposta_colore_frame3(std::uint32_t bgr) {
    colore_frame3_ = bgr;
    colora_pannello(Frame3, bgr, kTestoNero);
}

void form_metodo::carica_skin() {
    if (auto *c = MDIForm1::istanza()) {
        c->Skin1.applica_finestra(this);
        for (QWidget *w : std::initializer_list<QWidget *>{ListView1[0], ListView1[1], Frame4, Frame13, VScroll1,
                                                           ProgressBar1})
            c->Skin1.applica_figlio(w);
    }
    adatta_testi();
}

// The tabulation's texts show whole in the cells the layout gives them, in
// whatever font the skin brings; the chooser shows whole rows.
void form_metodo::adatta_testi() {
    MSFlexGrid1->adatta_carattere(testi_tabulato(), QApplication::font().pointSizeF());
    adatta_lista();
}

// The chooser shows whole rows and its four columns, inside its panel's border.
void form_metodo::adatta_lista() {
    const int margine = 4;
    ListView1[1]->adatta_a_righe_e_colonne(Frame1->width() - ListView1[1]->x() - margine,
                                           Frame1->height() - ListView1[1]->y() - margine);
    // The wins list too, within the height the layout gives it.
    ListView1[0]->adatta_a_righe(px(kAltezzaEsiti));
}

void form_metodo::form_load() {
    if (contenitore() != this) contenitore()->adjustSize();
    carica_skin();
    imposta_colore_frame3(kColoreScelta);
    colora_pannello(Frame5, kBlu, kBianco);
    colora_pannello(Frame7, kVerdePallido, kTestoNero);
    colora_pannello(Frame2, kColoreMetodi, kTestoNero);
    colora_pannello(Frame1, kGialloChiaro, kTestoNero);
    colora_pannello(Frame8, kGialloChiaro, kTestoNero);

    // The grid: four centred columns under one heading row, black on white as
    // the numbers' colours need.
    MSFlexGrid1->imposta_colonne(4);
    MSFlexGrid1->imposta_righe(1);
    MSFlexGrid1->imposta_fisse(1, 0);
    MSFlexGrid1->imposta_colori_celle(kBianco, kTestoNero);
    MSFlexGrid1->imposta_colori_fisse(kGrigio, kTestoNero);
    MSFlexGrid1->imposta_colore_esterno(0x808080);
    MSFlexGrid1->imposta_colore_linee(0x808080);
    for (int c = 0; c < 4; ++c) {
        MSFlexGrid1->imposta_larghezza_colonna(c, kLarghezzeColonne[c]);
        MSFlexGrid1->imposta_allineamento_colonna(c, Qt::AlignCenter);
    }
    intestazione_griglia();

    // The wins list: two hidden sort keys, then what the user reads; in coup order.
    auto *esiti = ListView1[0];
    esiti->aggiungi_colonna("x1", QStringLiteral("Ritardo"), 0);
    esiti->aggiungi_colonna("x2", QStringLiteral("Frequenza"), 0);
    esiti->aggiungi_colonna("x3", QStringLiteral("Esiti Vincenti"), 1500, Qt::AlignHCenter);
    esiti->aggiungi_colonna("x4", QStringLiteral("Frequenza"), 1500, Qt::AlignHCenter);
    esiti->aggiungi_colonna("x5", QStringLiteral("Percentuale"), 1700, Qt::AlignHCenter);
    esiti->imposta_ordinamento(0, 0);
    esiti->header()->setSectionsClickable(false);

    auto *scelta = ListView1[1];
    scelta->aggiungi_colonna("x1", QStringLiteral("Nome"), 1500);
    scelta->aggiungi_colonna("x2", QString::fromUtf8("Casinò"), 2500, Qt::AlignHCenter);
    scelta->aggiungi_colonna("x3", QStringLiteral("Data"), 1000, Qt::AlignHCenter);
    scelta->aggiungi_colonna("x4", QStringLiteral("Tavolo"), 1000, Qt::AlignHCenter);

    for (QFrame *f : {Frame3, Frame4, Frame13, Frame7, Frame2, Frame1, Frame8})
        if (auto *forma = f->findChild<Forma *>(QString(), Qt::FindDirectChildrenOnly)) adatta_bordo(forma, f);

    controllo_progressione();
    carica_lista_perm(scelta);
    adatta_testi();
    Timer1.start();
}

// The access keys of a child window work while the focus is inside it: each
// time it becomes the active one, the focus goes to the first method button
// unless one of its controls has it already.
void form_metodo::form_activate() {
    if (!isAncestorOf(QApplication::focusWidget())) Command6->setFocus();
}

void form_metodo::form_unload() {
    Timer1.stop();
    risultati_.reset();
    torna_al_menu_operativo();
    mostra_barre_cornice();
}

void form_metodo::controllo_progressione() {
    progressioni = dq::controllo_progressione(percorso_permanenze());
    if (!progressioni.errori.isEmpty()) messaggi().avviso(this, progressioni.errori.join('\n'), kTitolo);
}

void form_metodo::calcolo_incremento() { progressioni.incremento = dq::calcolo_incremento(progressioni.progressione); }

void form_metodo::intestazione_griglia() {
    for (int c = 0; c < 4; ++c) MSFlexGrid1->imposta_testo(0, c, QString::fromUtf8(kIntestazioni[c]));
    MSFlexGrid1->imposta_altezza_riga(0, kAltezzaRigaGriglia);
}

void form_metodo::Timer1_Timer() { imposta_colore_frame3(colore_frame3_ == kColoreScelta ? kGiallo : kColoreScelta); }

void form_metodo::Frame3_Click() {
    if (occupato_) return;
    Blocco blocco(MDIForm1::istanza());
    Frame1->move(Frame3->pos());
    adatta_lista();
    if (QTreeWidgetItem *scelta = ListView1[1]->selezionata()) ListView1[1]->scrollToItem(scelta);
    Frame1->raise();
    Frame1->show();
    ListView1[1]->setFocus();
    lascia_eventi();
}

void form_metodo::ListView1_Click() {
    if (occupato_ || Frame1->isHidden()) return;
    // The selected row; without one there is no name to take and the chooser
    // stays open.
    QTreeWidgetItem *riga = ListView1[1]->selezionata();
    if (!riga) return;
    {
        Blocco blocco(MDIForm1::istanza());
        lblnome->setText(riga->text(0));
        Frame1->hide();
        svuota_risultati_in_mostra();
        lascia_eventi();
    }
    Timer1.stop();
    imposta_colore_frame3(kColoreScelta);
}

void form_metodo::ListView1_ColumnClick(int colonna) { ListView1[1]->alterna_ordinamento(colonna - 1); }

void form_metodo::ListView1_KeyDown(int tasto) {
    if (tasto == Qt::Key_Escape) {
        Frame1->hide();
    } else if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        ListView1_Click();
    }
    // The list hidden, the focus stays in the window.
    if (Frame1->isHidden()) Command6->setFocus();
}

bool form_metodo::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        auto *w = static_cast<QWidget *>(o);
        const bool dentro = w->rect().contains(static_cast<QMouseEvent *>(e)->position().toPoint());
        if (dentro && (o == Frame3 || o == Label4)) {
            Frame3_Click();
            return true;
        }
        if (dentro && (o == Frame13 || o == Label12)) {
            Frame13_Click();
            return true;
        }
    }
    if (e->type() == QEvent::Shortcut && (o == Label4 || o == Label12)) {
        // A label's access key: its frame acts as clicked.
        o == Label4 ? Frame3_Click() : Frame13_Click();
        return true;
    }
    if (o == ListView1[1] && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_Escape || tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            ListView1_KeyDown(tasto);
            return true;
        }
    }
    return Finestra::eventFilter(o, e);
}

void form_metodo::svuota_risultati_in_mostra() {
    MSFlexGrid1->svuota_testi();
    MSFlexGrid1->imposta_righe(1);
    intestazione_griglia();
    for (QLabel *l : {lbltot, lblserie, lblvinti[0], lblesp}) l->clear();
    ListView1[0]->svuota();
    in_mostra_ = false;
}

void form_metodo::caricagriglia(int start) {
    if (!risultati_ || !in_mostra_) return;
    Clessidra clessidra;
    Blocco blocco(MDIForm1::istanza());
    const auto &righe = risultati_->righe;
    const int n = int(righe.size());
    MSFlexGrid1->setUpdatesEnabled(false);
    for (int r = 0; r < kRighePagina; ++r) {
        const int i = start + r;
        const int riga = r + 1;
        if (i >= 1 && i <= n) {
            const RigaTabulato t = righe[std::size_t(i - 1)];
            MSFlexGrid1->imposta_testo(riga, 0, t.boules.trimmed());
            MSFlexGrid1->imposta_testo(riga, 1, t.progr.trimmed());
            MSFlexGrid1->imposta_testo(riga, 2, t.modalita.trimmed());
            MSFlexGrid1->imposta_testo(riga, 3, t.sequenza.trimmed());
            MSFlexGrid1->imposta_colore_testo(riga, 0, colore_boules(t.boules));
        } else {
            for (int c = 0; c < 4; ++c) MSFlexGrid1->imposta_testo(riga, c, QString());
        }
    }
    MSFlexGrid1->setUpdatesEnabled(true);
}

void form_metodo::VScroll1_Change() {
    if (in_mostra_) caricagriglia(VScroll1->value());
}

void form_metodo::mostra_risultati() {
    const RisultatiMetodo &r = *risultati_;
    lbltitolo->setText(r.titolo);
    lbltot->setText(r.testo_boules_totali());
    lblserie->setText(r.testo_serie());
    lblvinti[0]->setText(r.testo_utile());
    lblesp->setText(r.testo_esposizione());
    ListView1[0]->svuota();
    for (const EsitoVincente &e : r.esiti)
        ListView1[0]->aggiungi_riga(e.chiave, {e.chiave_frequenza, e.colpo, e.frequenza, e.percentuale});
    ListView1[0]->imposta_ordinamento(0, 0);
    adatta_lista();

    MSFlexGrid1->imposta_righe(kRighePagina + 1);
    for (int riga = 0; riga <= kRighePagina; ++riga) MSFlexGrid1->imposta_altezza_riga(riga, kAltezzaRigaGriglia);
    intestazione_griglia();
    in_mostra_ = true;
    const IntervalloPagine pagine = intervallo_pagine(r.boules_totali());
    {
        const QSignalBlocker blocco(VScroll1);
        VScroll1->setRange(pagine.minimo, pagine.massimo);
        VScroll1->setValue(pagine.minimo);
    }
    VScroll1_Change();
}

void form_metodo::blocca_comandi(bool blocca) {
    Cmd_esci->setVisible(!blocca);
    cmdstampa->setVisible(!blocca);
    for (QWidget *w : std::initializer_list<QWidget *>{Command6, Command7, Command8, Command2, Frame3, Frame13,
                                                       VScroll1, Frame1})
        w->setEnabled(!blocca);
    if (blocca) {
        sposta(Frame8, kOccupatoLeft, kOccupatoTop);
        Label10->setText(QStringLiteral("Analisi in corso. Attendere Prego."));
        Frame8->raise();
        ProgressBar1->setRange(0, 1000);
        ProgressBar1->setValue(0);
        ProgressBar1->raise();
    }
    Frame8->setVisible(blocca);
    ProgressBar1->setVisible(blocca);
}

void form_metodo::esegui(MetodoAnalisi metodo) {
    if (occupato_ || lblnome->text().isEmpty()) return;
    QString errore;
    bool letta = false;
    // The control that started the run gets the focus back once the commands
    // are given back, so that the access keys keep working.
    const QPointer<QWidget> fuoco = QApplication::focusWidget();
    {
        Occupato occupato(occupato_);
        blocca_comandi(true);
        lascia_eventi();
        {
            Clessidra clessidra;
            ImpostazioniAnalisi imp;
            imp.progressione = progressioni.progressione;
            imp.progressione_sestine = progressioni.progressione_sestine;
            imp.prob_sestine = prob_sestine();
            std::optional<RisultatiMetodo> esito =
                analizza_permanenza(percorso_permanenza(lblnome->text()), metodo, imp, &errore);
            ProgressBar1->setValue(ProgressBar1->maximum());
            letta = esito.has_value();
            if (letta) {
                Blocco blocco(MDIForm1::istanza());
                risultati_ = std::move(esito);
                mostra_risultati();
                lascia_eventi();
            }
        }
        blocca_comandi(false);
    }
    if (fuoco && isAncestorOf(fuoco)) fuoco->setFocus();
    // An unreadable file changes nothing of what is on show.
    if (!letta) messaggi().avviso(this, QStringLiteral("L'analisi non è stata eseguita.\n\n") + errore, kTitolo);
}

void form_metodo::Frame13_Click() {
    if (occupato_) return;
    apri_progressioni_da(this);
}

void form_metodo::Cmd_esci_Click() {
    if (occupato_) return;
    Label10->setText(QStringLiteral("Chiusura in corso. Attendere prego."));
    sposta(Frame8, kOccupatoLeft, kOccupatoTop);
    Frame8->raise();
    Frame8->show();
    lascia_eventi();
    Clessidra clessidra;
    lascia_eventi();
    Blocco blocco(MDIForm1::istanza());
    chiudi();
    lascia_eventi();
}

// The results on show, printed as the window shows them; nothing without results.
void form_metodo::cmdstampa_Click() {
    if (occupato_ || !risultati_ || !in_mostra_ || MSFlexGrid1->righe() < 2) return;
    TabulatoStampa t;
    t.permanenza = lblnome->text();
    t.titolo = lbltitolo->text();
    t.boules_totali = lbltot->text();
    t.serie = lblserie->text();
    t.didascalia_utile = lblvinti[1]->text();
    t.utile = lblvinti[0]->text();
    t.esposizione = lblesp->text();
    for (int i = 0; i < ListView1[0]->righe(); ++i)
        t.esiti.append({ListView1[0]->testo(i, 2), ListView1[0]->testo(i, 3), ListView1[0]->testo(i, 4)});
    t.righe = int(risultati_->righe.size());
    t.riga = [this](int i) { return risultati_->righe[std::size_t(i)]; };
    esegui_stampa(this, QStringLiteral("Tabulato ") + t.permanenza,
                  [&t](piattaforma::SuperficieStampa &s) { stampa_tabulato(s, t); });
}

}  // namespace dq
