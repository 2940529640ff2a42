/*
 * Builds and runs the background-play window. An entry box and a clickable table of the numbers
 * add spins. A grid shows the spins one page at a time under a vertical scroll bar, and a two-row
 * summary shows every group's current and historical delay, coloured through classi_riepilogo. The
 * working permanence lavoro_ supplies the header, count, pages, delays and plays, and a new spin
 * is written to it before the screen changes. mostra_boule_scritte then refreshes header, count,
 * page, predictions and summary in that order. The constructor creates controls and menus, and
 * form_load then configures the grids, restores the partial-delay choice and shows the first
 * plays.
 */
#include "form_gruppi.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "calcolo_gioco.h"
#include "colori.h"
#include "colore_ritardo.h"
#include "costruzione.h"
#include "disegno.h"
#include "file_testo.h"
#include "form_menu.h"
#include "form_stat.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "pressione_mouse.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = kNomeProgramma;

// Client area of the window (twips).
constexpr int kLarghezza = 11655;
// Both sizes are in twips and go through px before reaching Qt; the window cannot be made smaller
// than them.
constexpr int kAltezza = 10050;

// Row height of the spin table and the colours of its first three columns.
constexpr int kAltezzaRiga = 285;
// Both arrays are indexed by column, only for the fixed columns 0 to kNero, in riempi_riga and
// intestazione_griglia. Their three entries therefore cover kNero up to 2.
constexpr std::uint32_t kColoreNumero[3] = {0x0000FF, 0x008000, 0x404040};
constexpr std::uint32_t kSfondoIntestazione[3] = {0x0000FF, 0x00FF00, 0x404040};
// Written, instead of the delay itself, in a non-fixed cell that holds a value while partial
// delays are hidden.
const QString kPuntino = QString(QChar(0x00B7));
// Buttons too narrow for the skin's padding.
const QString kPulsantePiccolo = QStringLiteral("QPushButton { padding: 0px; }");

// Place of the number pictures' table (twips, inside Frame1).
constexpr int kTavoloLeft = 120, kTavoloTop = 1950, kCellaL = 500, kCellaH = 600, kZeroH = 500;

}  // namespace

// Only widgets and menus are made here. Grid setup, the skin, the saved partial-delay choice and
// the first plays wait for form_load.
form_gruppi::form_gruppi() : Finestra(kNome) {
    setWindowTitle(QStringLiteral("Gioco in Background"));
    crea_controlli();
    crea_menu();
    crea_menu_modifica();
}

void form_gruppi::crea_controlli() {
    setMinimumSize(px(kLarghezza), px(kAltezza));
    resize(px(kLarghezza), px(kAltezza));

    // Every position and size in the builders below is in twips, relative to the parent passed in.
    Frame1 = pannello(this, "Frame1", 240, 165, 11340, 9810);
    Shape2 = bordo(Frame1, "Shape2");
    crea_intestazione();
    crea_inserimento();
    crea_tabella_boule();
    // The edit panel builds its own controls, and the form's members take them over. Its box
    // becomes txtserie[1], and the loop at the end needs it beside txtserie[0] from
    // crea_inserimento, so this must come after crea_inserimento.
    Frame2 = new PannelloModifica(this);
    Shape5 = Frame2->Shape5;
    lblins = Frame2->lblins;
    txtserie[1] = Frame2->txtserie;
    Command7 = Frame2->Command7;
    Command8 = Frame2->Command8;
    ProgressBar1 = Frame2->ProgressBar1;
    connect(Frame2, &PannelloModifica::conferma, this, [this] { Command7_Click(); });
    connect(Frame2, &PannelloModifica::annulla, this, [this] { Command8_Click(); });
    crea_riepilogo();
    crea_comandi();
    crea_pannelli();
    // Index 0 is the entry box and index 1 the edit box. Return in either goes to
    // txtserie_KeyDown, and each text change is trimmed by txtserie_Change.
    for (int i = 0; i < 2; ++i) {
        connect(txtserie[i], &QLineEdit::returnPressed, this, [this, i] { txtserie_KeyDown(i); });
        connect(txtserie[i], &QLineEdit::textChanged, this, [this, i] { txtserie_Change(i); });
    }
}

// Header of the permanence and the spin count.
void form_gruppi::crea_intestazione() {
    const char *titoli[4] = {"Nome Permanenza", "Casinò di   ", "Tavolo   ", "Data   "};
    const int sinistre[4] = {240, 3240, 6240, 8640};
    const int larghezze[4] = {2900, 2900, 2300, 2400};
    for (int i = 0; i < 4; ++i) {
        // Each title and its value share a left edge and width, with the value set below at top
        // 600. aggiorna_intestazione fills the values from the permanence header.
        Label2[i] = etichetta(Frame1, nome_indice("Label2", i), QString::fromUtf8(titoli[i]), sinistre[i], 195,
                              larghezze[i], 285);
        lblParametri[i] = etichetta(Frame1, nome_indice("lblParametri", i), QString(), sinistre[i], 600,
                                    larghezze[i], 315);
        QFont f = lblParametri[i]->font();
        f.setBold(true);
        lblParametri[i]->setFont(f);
    }
    Label5 = etichetta(Frame1, "Label5", QStringLiteral("Numero di Spin Inserite: "), 240, 1035, 2500, 285);
    lblconta = etichetta(Frame1, "lblconta", QString(), 2760, 1035, 1200, 285);
    QFont grassetto = lblconta->font();
    grassetto.setBold(true);
    lblconta->setFont(grassetto);
    // Whether it starts checked depends on the file at percorso_visr, which form_load reads before
    // connecting the toggle.
    Check1 = new QCheckBox(QStringLiteral("Visualizza Ritardi Parziali"), Frame1);
    Check1->setObjectName("Check1");
    geometria(Check1, 7365, 1057, 2850, 240);
}

// Spin entry: the box, Conferma and the number pictures.
void form_gruppi::crea_inserimento() {
    // The entry box where a number is typed; Return or Conferma records it as a spin.
    txtserie[0] = casella_boule(Frame1, nome_indice("txtserie", 0));
    geometria(txtserie[0], 120, 1440, 640, 375);
    cmdconf = pulsante(Frame1, "cmdconf", QStringLiteral("&Conferma"), 800, 1440, 1250, 375);
    cmdconf->setStyleSheet(kPulsantePiccolo);
    connect(cmdconf, &QPushButton::clicked, this, [this] { cmdconf_Click(); });

    // Backdrop behind the pictures, three cells wide and tall enough for the zero row plus twelve
    // rows of three numbers.
    Image2 = etichetta(Frame1, "Image2", QString(), kTavoloLeft, kTavoloTop, 3 * kCellaL, kZeroH + 12 * kCellaH);
    Image2->setStyleSheet(QStringLiteral("background-color: #0b5a2a; border: 2px solid #d4af37;"));
    // Zero spans the whole top row. Any n from 1 goes to row (n-1)/3 and column (n-1)%3 below it.
    // For example, 17 lands in row 5, column 1, at left 120+500=620 and top 1950+500+3000=5450.
    for (int n = 0; n < kNumeri; ++n) {
        auto *img = new Immagine(Frame1);
        img->setObjectName(nome_indice("imgnum", n));
        img->setText(QString::number(n));
        img->setCursor(Qt::PointingHandCursor);
        // eventFilter looks for this property to tell a number picture from the grid and to learn
        // which number was pressed.
        img->setProperty("indice", n);
        img->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold; "
                                          "border: 1px solid #d4af37;")
                               .arg(colore_numero_css(n)));
        if (n == 0) {
            geometria(img, kTavoloLeft, kTavoloTop, 3 * kCellaL, kZeroH);
        } else {
            const int riga = (n - 1) / 3, colonna = (n - 1) % 3;
            geometria(img, kTavoloLeft + colonna * kCellaL, kTavoloTop + kZeroH + riga * kCellaH, kCellaL,
                      kCellaH);
        }
        img->installEventFilter(this);
        imgnum[std::size_t(n)] = img;
    }
    // Marker shown over a pressed number. Because it lets mouse events through, the release still
    // reaches the picture beneath, and the picture's handler hides the marker again.
    imgx = etichetta(Frame1, "imgx", QString(), 0, 0, 180, 120);
    imgx->setStyleSheet(QStringLiteral("background-color: #ffff00; border: 1px solid black;"));
    imgx->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgx->hide();
}

// Spin table and its pages.
void form_gruppi::crea_tabella_boule() {
    // The grid has no scroll bars of its own: it holds one page of spins, and VScroll1 chooses
    // which page.
    MSFlexGrid2 = new Griglia(Frame1);
    MSFlexGrid2->setObjectName("MSFlexGrid2");
    geometria(MSFlexGrid2, 1710, 2280, 8940, 3165);
    MSFlexGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    // aggiorna_conteggio stores the spin count text here, or an empty string when there are no
    // spins.
    MSFlexGrid2->setProperty("Tag", QString());
    // The viewport receives the wheel and the mouse presses, and the grid itself receives the
    // keys; eventFilter handles each of them.
    MSFlexGrid2->viewport()->installEventFilter(this);
    MSFlexGrid2->installEventFilter(this);  // PgUp/PgDn page it
    VScroll1 = new QScrollBar(Qt::Vertical, Frame1);
    VScroll1->setObjectName("VScroll1");
    geometria(VScroll1, 10380, 2280, 250, 3165);
    // The range is a single position until aggiorna_conteggio sets it from the spin count. The
    // value is always the first spin of the page shown.
    VScroll1->setRange(1, 1);
    // A click on the arrows moves one spin, on the trough (and PgUp/PgDn over the
    // grid) a page of ten.
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(10);
    VScroll1->setTracking(false);  // the page follows once a drag ends
    // Each settled value reloads the grid from that spin through VScroll1_Change; this is skipped
    // while the window is not visible.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
}

// Delay summary, its row labels and the detail buttons.
void form_gruppi::crea_riepilogo() {
    // Two rows of 25 delays: row 0 current, row 1 historical. totali fills them.
    MSFlexGrid1 = new Griglia(Frame1);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    geometria(MSFlexGrid1, 1720, 5520, 8630, 570);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    // A click on any summary cell opens the detail of that column's group.
    connect(MSFlexGrid1, &Griglia::cella_cliccata, this, [this] { MSFlexGrid1_Click(); });
    // Row captions placed level with summary rows 0 and 1.
    Label3[0] = etichetta(Frame1, "Label3_0", QStringLiteral("RA"), 10410, 5535, 400, 270);
    Label3[1] = etichetta(Frame1, "Label3_1", QStringLiteral("RS"), 10410, 5805, 400, 270);
    for (int i = 0; i < kTipologie; ++i) {
        // The buttons step 350 twips, the same as the summary's column width, so each one stands
        // under its group's column.
        auto *b = pulsante(Frame1, nome_indice("cmddett", i), QStringLiteral("+"), 1755 + i * 350, 6105, 300, 285);
        b->setToolTip(nome_tipologia(i));
        b->setStyleSheet(kPulsantePiccolo);
        connect(b, &QPushButton::clicked, this, [this, i] { cmddett_Click(i); });
        cmddett[std::size_t(i)] = b;
    }
}

// Command row and the sixain progress.
void form_gruppi::crea_comandi() {
    Command4 = pulsante(Frame1, "Command4", QStringLiteral("&Statistiche Tradizionali"), 1800, 6500, 2800, 420);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Command5 = pulsante(Frame1, "Command5", QStringLiteral("Sta&mpa"), 4750, 6500, 1400, 420);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Command6 = pulsante(Frame1, "Command6", QStringLiteral("&Simulazione"), 6280, 6500, 1500, 420);
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    // Clicking it runs Picture1_Click. Its icon is painted below on a pixmap just smaller than the
    // widget, rather than loaded from a file.
    Picture1 = new Immagine(Frame1);
    Picture1->setObjectName("Picture1");
    Picture1->setToolTip(QStringLiteral("Visualizzazione Cilindro"));
    geometria(Picture1, 7920, 6480, 900, 460);
    Picture1->setCursor(Qt::PointingHandCursor);
    {
        QPixmap icona(px(900) - 4, px(460) - 4);
        icona.fill(Qt::transparent);
        QPainter p(&icona);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), 4));
        p.setBrush(QColor(0x0B, 0x50, 0x2A));
        p.drawEllipse(icona.rect().adjusted(3, 3, -3, -3));
        p.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(icona.width() / 2, 7), 4, 4);
        Picture1->setPixmap(icona);
    }
    connect(Picture1, &Immagine::clic, this, [this] { Picture1_Click(); });
    Command1 = pulsante(Frame1, "Command1", QStringLiteral("&Esci"), 9070, 6500, 1300, 420);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Command2 = pulsante(Frame1, "Command2", QStringLiteral("&Previsioni"), 9070, 6980, 1300, 420);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The button stays hidden, but form_activate still calls its handler each time the window
    // comes forward.
    Command2->hide();

    // Sixain progress (over the summary while the sixain method scans).
    frameattesa = pannello(Frame1, "frameattesa", 1730, 5450, 8630, 615);
    ProgressBar2 = new QProgressBar(frameattesa);
    ProgressBar2->setObjectName("ProgressBar2");
    ProgressBar2->setTextVisible(false);  // a bar, as the design has it: no figure over it
    geometria(ProgressBar2, 120, 180, 8390, 255);
    frameattesa->hide();
}

// The detail of one group (over the spin table) and the predictions (outside
// Frame1, above it).
void form_gruppi::crea_pannelli() {
    // As with the edit panel, its inner controls become members of the form so the handlers can
    // reach them directly.
    frmdettaglio = new PannelloDettaglio(Frame1);
    Shape3 = frmdettaglio->Shape3;
    ListView1 = frmdettaglio->ListView1;
    Label1 = frmdettaglio->Label1;
    lbltipo = frmdettaglio->lbltipo;
    Command9 = frmdettaglio->Command9;
    Command3 = frmdettaglio->Command3;
    connect(frmdettaglio, &PannelloDettaglio::stampa, this, [this] { Command9_Click(); });
    connect(frmdettaglio, &PannelloDettaglio::chiusura, this, [this] { Command3_Click(); });

    // The predictions panel is placed on this window and its controls taken over as members. gioco
    // and CerchioGialloPosizioneImposta work through it.
    frame_prev->colloca(this);
    Label6 = frame_prev->Label6;
    Frame3 = frame_prev->Frame3;
    Shape7 = frame_prev->Shape7;
    lblTipoSestina = frame_prev->lblTipoSestina;
    pctCilindro = frame_prev->pctCilindro;
    Image6 = frame_prev->Image6;
    lblgioco = frame_prev->lblgioco;
}

// Only the File and Guida menus are built here; the edit menu mnumenu comes from
// crea_menu_modifica.
void form_gruppi::crea_menu() {
    mnufile = new QMenu(QStringLiteral("File"), this);
    mnufile->setObjectName("mnufile");
    mnuprog = mnufile->addAction(QStringLiteral("&Modifica Progressione Metodi"), this, &form_gruppi::mnuprog_Click);
    mnuprog->setObjectName("mnuprog");
    mnuexit = mnufile->addAction(QStringLiteral("Esci"), this, &form_gruppi::mnuexit_Click);
    mnuexit->setObjectName("mnuexit");
    mnuguida = new QMenu(QStringLiteral("Guida"), this);
    mnuguida->setObjectName("mnuguida");
    mnuhelp_online = mnuguida->addAction(QStringLiteral("Guida On line"), this, &form_gruppi::mnuhelp_online_Click);
    mnuhelp_online->setObjectName("mnuhelp_online");
    mnuhelp_about = mnuguida->addAction(QStringLiteral("Info"), this, &form_gruppi::mnuhelp_about_Click);
    mnuhelp_about->setObjectName("mnuhelp_about");
    // Each help entry is enabled only when the host supplies the matching callback. The handlers
    // test the callback again before calling it.
    const auto &coll = MDIForm1::collegamenti();
    mnuhelp_online->setEnabled(bool(coll.guida));
    mnuhelp_about->setEnabled(bool(coll.info));
}

// The two menus built in crea_menu, File first.
QList<QMenu *> form_gruppi::menu_barra() { return {mnufile, mnuguida}; }

// Only whether this file exists matters: its presence records that partial delays are shown.
QString form_gruppi::percorso_visr() { return cartella_programma() + QStringLiteral("visr"); }

void form_gruppi::carica_skin() {
    // Nothing is skinned when there is no main window instance. Each listed widget gets the child
    // treatment after the window itself.
    if (auto *c = MDIForm1::istanza()) {
        c->Skin1.applica_finestra(this);
        for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame2, Frame3, frame_prev, frmdettaglio,
                                                           ListView1, ProgressBar1, txtserie[0], txtserie[1], Check1,
                                                           VScroll1, frameattesa})
            c->Skin1.applica_figlio(w);
    }
}

void form_gruppi::form_load() {
    // Client area as designed; the sub-window adds its own frame around it.
    if (contenitore() != this) contenitore()->adjustSize();
    carica_skin();
    // Each border shape is fitted to its frame only after the skin has been applied.
    adatta_bordo(Shape3, frmdettaglio);
    adatta_bordo(Shape2, Frame1);
    adatta_bordo(Shape5, Frame2);
    adatta_bordo(Shape7, Frame3);

    // Spin table: 25 columns, the header row of the group codes, "R", "0" and "N" fixed.
    MSFlexGrid2->imposta_colonne(kTipologie);
    MSFlexGrid2->imposta_fisse(1, 3);
    // The grids keep their own light colours whatever the skin.
    for (Griglia *g : {MSFlexGrid2, MSFlexGrid1}) {
        // Both grids get the same palette, except for the text colour of ordinary cells.
        g->imposta_colori_celle(kSfondoFinestra, g == MSFlexGrid2 ? 0xC00000 : 0x808080);
        g->imposta_colori_fisse(0xE0E0E0, 0xC00000);
        g->imposta_colori_selezione(0x00FFFF, 0xC00000);
        g->imposta_colore_esterno(0xC0FFC0);
        g->imposta_colore_linee(0xC0C0C0);
    }
    MSFlexGrid2->svuota_testi();
    // The box is checked before its toggled signal is connected below. Loading the saved choice
    // therefore does not run Check1_Click, which would rewrite the file and reload the page.
    const bool parziali = QFileInfo(percorso_visr()).isFile();
    if (parziali) Check1->setChecked(true);
    MSFlexGrid2->imposta_dimensione_griglia(parziali ? 10 : 24);
    // Ten rows until a permanence arrives; from then on, carica sets the row count for each page.
    MSFlexGrid2->imposta_righe(10);
    for (int c = 0; c < kTipologie; ++c) {
        MSFlexGrid2->imposta_larghezza_colonna(c, c == kTipologie - 1 ? 380 : 350);
        MSFlexGrid2->imposta_allineamento_colonna(c, Qt::AlignCenter);
    }
    MSFlexGrid2->imposta_altezza_riga(0, kAltezzaRiga);
    intestazione_griglia();
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    // Summary: row 0 the current delays (yellow text until the first redraw),
    // row 1 the historical delays on light green.
    MSFlexGrid1->svuota_testi();
    MSFlexGrid1->imposta_colonne(kTipologie);
    MSFlexGrid1->imposta_righe(2);
    for (int c = 0; c < kTipologie; ++c) {
        MSFlexGrid1->imposta_larghezza_colonna(c, 350);
        MSFlexGrid1->imposta_allineamento_colonna(c, Qt::AlignCenter);
        // These row-0 text colours are only a starting state: totali replaces them in every cell
        // with kTestoRitardoAttuale.
        MSFlexGrid1->imposta_colore_testo(0, c, 0x00FFFF);
        MSFlexGrid1->imposta_colore_sfondo(1, c, 0xDDFFE1);
    }
    MSFlexGrid1->imposta_altezza_riga(0, 270);
    MSFlexGrid1->imposta_altezza_riga(1, 270);

    frmdettaglio->crea_colonne();

    // The circle is placed from lavoro_'s last spin. Then the progressions are read, with any
    // errors reported, and the timer starts.
    CerchioGialloPosizioneImposta();
    controllo_progressione();
    Timer1.start();
}

void form_gruppi::form_unload() { mostra_barre_cornice(); }

// Whenever the window comes to the front a number can be typed at once.
void form_gruppi::form_activate() {
    // Every activation closes an open detail, brings the predictions forward and recomputes the
    // plays before choosing a box to focus. The edit box wins while an edit is open.
    Command2_Click();
    (modifica_aperta() ? txtserie[1] : txtserie[0])->setFocus();
}

void form_gruppi::controllo_progressione() {
    // The whole result is kept; gioco reads both progressions from it, and any errors are joined
    // one per line into a single warning.
    progressioni = dq::controllo_progressione(percorso_permanenze());
    if (!progressioni.errori.isEmpty()) messaggi().avviso(this, progressioni.errori.join('\n'), kTitolo);
}

void form_gruppi::intestazione_griglia() {
    for (int c = 0; c < kTipologie; ++c) {
        MSFlexGrid2->imposta_testo(0, c, codice_tipologia(c));
        MSFlexGrid2->imposta_dimensione_carattere(0, c, 10);
        // Only the fixed columns 0 to kNero get a coloured background and white text; every other
        // header cell keeps the grid's fixed colours.
        if (c <= kNero) {
            MSFlexGrid2->imposta_colore_sfondo(0, c, kSfondoIntestazione[c]);
            MSFlexGrid2->imposta_colore_testo(0, c, 0xFFFFFF);
        }
    }
}

void form_gruppi::aggiorna_intestazione() {
    const IntestazionePerm &h = lavoro_.intestazione();
    lblParametri[0]->setText(h.nome);
    lblParametri[1]->setText(h.casino);
    lblParametri[2]->setText(h.tavolo);
    lblParametri[3]->setText(h.data);
}

// The spin count is the model's; the label, the grid's Tag and the scroll range show it.
void form_gruppi::aggiorna_conteggio() {
    const int n = lavoro_.conteggio();
    // A count of zero leaves the label and Tag empty rather than showing 0.
    const QString testo = n > 0 ? QString::number(n) : QString();
    lblconta->setText(testo);
    MSFlexGrid2->setProperty("Tag", testo);
    // Changing the range can move the value. Signals are blocked so that this does not reload the
    // page: each caller reloads it itself. The maximum is at least 1, so an empty permanence gives
    // the range 1..1.
    const QSignalBlocker blocco(VScroll1);
    VScroll1->setMinimum(1);
    VScroll1->setMaximum(std::max(1, n));
}

void form_gruppi::consegna_permanenza(PermanenzaLavoro &&p) {
    // The permanence is taken by move. The scroll value goes to 1 silently, and page one is loaded
    // directly by carica instead of through VScroll1_Change.
    lavoro_ = std::move(p);
    aggiorna_intestazione();
    MSFlexGrid1->svuota_testi();  // the summary waits for totali()
    MSFlexGrid2->imposta_righe(1);
    {
        const QSignalBlocker blocco(VScroll1);
        VScroll1->setValue(1);
    }
    carica(1);
    aggiorna_conteggio();
    selezione_attiva = 0;
}

bool form_gruppi::apri_perm2(const QString &percorso_file) {
    // The file is read into a separate object on the same archive path. A failed read therefore
    // leaves lavoro_ and everything on screen as they were.
    PermanenzaLavoro nuova(lavoro_.archivio().percorso());
    QString errore, avviso;
    bool letta;
    {
        Clessidra clessidra;
        letta = nuova.apri(percorso_file, &errore, &avviso);
    }
    if (!letta) {
        messaggi().avviso(this, QStringLiteral("La permanenza non è stata ricaricata.\n\n") + errore, kTitolo);
        return false;
    }
    {
        Blocco blocco(MDIForm1::istanza());
        // The grid stays hidden from the swap until it has been refilled, so the old page never
        // shows beside the new header.
        MSFlexGrid2->hide();
        lavoro_ = std::move(nuova);
        aggiorna_intestazione();
        MSFlexGrid2->imposta_righe(1);
        lascia_eventi();
        carica(1);
        aggiorna_conteggio();  // the page in view stays, within the new range
        selezione_attiva = 0;
        totali();
        MSFlexGrid2->show();
        // Reloads the page at the scroll value aggiorna_conteggio left within the new range,
        // replacing the first page loaded above.
        VScroll1_Change();
        lascia_eventi();
    }
    // A load warning is shown only after the scoped block has ended and the new permanence is
    // fully on screen.
    if (!avviso.isEmpty()) messaggi().avviso(this, avviso, kTitolo);
    return true;
}

// Fixed columns always get their text, coloured by column when the cell holds a value. Other
// columns show the text when partials are on; otherwise they show the dot where a value exists and
// are left untouched where empty.
void form_gruppi::riempi_riga(int riga, const RigaArchivio &r) {
    for (int c = 0; c <= kNero; ++c) {
        MSFlexGrid2->imposta_dimensione_carattere(riga, c, 10);
        if (!r.vuota(c)) MSFlexGrid2->imposta_colore_testo(riga, c, kColoreNumero[c]);
        MSFlexGrid2->imposta_testo(riga, c, r.testo_cella(c));
    }
    const bool parziali = Check1->isChecked();
    for (int c = kNero + 1; c < kTipologie; ++c) {
        if (parziali)
            MSFlexGrid2->imposta_testo(riga, c, r.testo_cella(c));
        else if (!r.vuota(c))
            MSFlexGrid2->imposta_testo(riga, c, kPuntino);
    }
}

// The row count first drops to the header, then grows to one row per spin the page returns. A
// short last page therefore shows fewer rows, and every row height is set again.
void form_gruppi::carica(int primo) {
    Clessidra clessidra;
    lascia_eventi();
    MSFlexGrid2->imposta_righe(1);
    const std::vector<RigaArchivio> righe = lavoro_.pagina(primo);
    MSFlexGrid2->imposta_righe(1 + int(righe.size()));
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const int riga = int(i) + 1;
        MSFlexGrid2->imposta_altezza_riga(riga, kAltezzaRiga);
        riempi_riga(riga, righe[i]);
    }
}

void form_gruppi::VScroll1_Change() {
    // Nothing is loaded while the window is not visible; this also covers valueChanged signals
    // from before it is shown.
    if (!visibile()) return;
    Blocco blocco(MDIForm1::istanza());
    // Hidden while it fills, the grid would hand its focus on to the next
    // control: paged from the keys, it keeps it.
    const bool fuoco = MSFlexGrid2->hasFocus();
    MSFlexGrid2->hide();
    // Paging drops any row selection and turns selection off until the next left click on a data
    // row.
    selezione_attiva = 0;
    MSFlexGrid2->clearSelection();
    MSFlexGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    carica(VScroll1->value());
    MSFlexGrid2->show();
    if (fuoco) MSFlexGrid2->setFocus(Qt::OtherFocusReason);
    lascia_eventi();
}

// The choice persists as an empty file that exists only while partials are on. If the file cannot
// be created or removed, the grid switches anyway and a warning follows.
void form_gruppi::Check1_Click() {
    if (!visibile()) return;
    const QString percorso = percorso_visr();
    const bool parziali = Check1->isChecked();
    QString errore;
    if (parziali) {
        if (!QFileInfo(percorso).isFile()) scrivi_atomico(percorso, QByteArray(), &errore);
    } else {
        rimuovi_file(percorso, &errore);
    }
    MSFlexGrid2->hide();
    MSFlexGrid2->imposta_dimensione_griglia(parziali ? 10 : 24);
    MSFlexGrid2->svuota_testi();
    intestazione_griglia();
    // The page reloads at the current scroll value, so the spins in view stay the same and only
    // the non-fixed cells change form.
    carica(VScroll1->value());
    MSFlexGrid2->show();
    if (!errore.isEmpty())
        messaggi().avviso(this,
                          QStringLiteral("La scelta dei ritardi parziali non resterà per le prossime volte: "
                                         "impossibile %1 il file %2 (%3).")
                              .arg(parziali ? QStringLiteral("creare") : QStringLiteral("eliminare"),
                                   QDir::toNativeSeparators(percorso), errore),
                          kTitolo);
}

void form_gruppi::totali() {
    const AnalisiGruppi &a = lavoro_.analisi();
    // The cell texts come from the analysis, while the colour classes come from lavoro_.ritardi()
    // through the band and complement rules.
    const auto classi = classi_riepilogo(lavoro_.ritardi());
    for (int i = 0; i < kTipologie; ++i) {
        MSFlexGrid1->imposta_testo(0, i, QString::number(a.ritardo(i)));
        // Background by class, but one text colour for every class.
        MSFlexGrid1->imposta_colore_sfondo(0, i, sfondo_classe(classi[std::size_t(i)]));
        MSFlexGrid1->imposta_colore_testo(0, i, kTestoRitardoAttuale);
        const QString storico = QString::number(a.ritardo_storico(i));
        MSFlexGrid1->imposta_testo(1, i, storico);
        // Three digits do not fit at the normal size; a cell once made smaller stays so.
        if (storico.size() >= 3) MSFlexGrid1->imposta_dimensione_carattere(1, i, 8);
    }
}

void form_gruppi::dettaglio(int indice) {
    // Out-of-range columns are ignored. This includes -1, which colonna_corrente can return when
    // no cell is current.
    if (indice < 0 || indice >= kTipologie) return;
    // The delays as the summary shows them; its current cell follows the group.
    MSFlexGrid1->setCurrentCell(0, indice, QItemSelectionModel::NoUpdate);
    const QString attuale = MSFlexGrid1->testo(0, indice);
    MSFlexGrid1->setCurrentCell(1, indice, QItemSelectionModel::NoUpdate);
    // The detail receives the summary's own texts for both rows, not fresh figures from the
    // analysis.
    frmdettaglio->mostra_gruppo(lavoro_.analisi(), indice, attuale, MSFlexGrid1->testo(1, indice));
}

void form_gruppi::MSFlexGrid1_Click() { dettaglio(MSFlexGrid1->colonna_corrente()); }

void form_gruppi::Command3_Click() { frmdettaglio->chiudi(); }

void form_gruppi::MSFlexGrid2_MouseDown(int riga, Qt::MouseButton pulsante, const QPoint &dove) {
    // While an edit is open, the spin table ignores every button.
    if (modifica_aperta()) return;
    // The right button opens the edit menu and leaves the selection as it is.
    if (pulsante == Qt::RightButton) {
        // Without a position, the menu opens at the cursor.
        mnumenu->popup(dove.isNull() ? QCursor::pos() : dove);
        return;
    }
    // rowAt gives -1 below the last row, so only a data row under the header gets selected.
    // selezione_attiva records that a row is now chosen.
    if (MSFlexGrid2->righe() > 1 && riga >= 1) {
        selezione_attiva = 1;
        MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
        MSFlexGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
        // The current column is kept, or becomes 0 when no column is current.
        MSFlexGrid2->setCurrentCell(riga, std::max(0, MSFlexGrid2->colonna_corrente()));
        MSFlexGrid2->selectRow(riga);
    }
}

// What a spin written to the file changes on screen, in one order for a new
// spin and an edit: header, count, page (the last one after a new spin, else the
// page in view within the new range), plays and summary.
void form_gruppi::mostra_boule_scritte(bool ultima_pagina) {
    MSFlexGrid2->hide();
    aggiorna_intestazione();
    aggiorna_conteggio();
    if (ultima_pagina) {
        const QSignalBlocker b(VScroll1);
        // The first spin of the last page, set silently so that the VScroll1_Change call below
        // loads that page just once.
        VScroll1->setValue(PermanenzaLavoro::primo_ultima_pagina(lavoro_.conteggio()));
    }
    VScroll1_Change();
    selezione_attiva = 0;
    gioco();
    MSFlexGrid2->show();
    // The summary is hidden and emptied before totali refills it, so stale figures never show
    // beside the new count.
    MSFlexGrid1->hide();
    MSFlexGrid1->svuota_testi();
    MSFlexGrid1->show();
    totali();
}

// The limit is the model's and its message stands alone; any other refusal
// says what was not done, then why.
QString form_gruppi::testo_rifiuto(PermanenzaLavoro::Esito esito, const QString &non_fatta,
                                   const QString &errore) {
    // A Limite refusal shows the model's message alone. Any other refusal shows the given
    // sentence, a blank line, then the error.
    if (esito == PermanenzaLavoro::Esito::Limite) return errore;
    return non_fatta + QStringLiteral("\n\n") + errore;
}

void form_gruppi::txtserie_KeyDown(int indice) {
    // Return on an empty box does nothing. In the entry box it records the spin; in the edit box
    // it acts as the edit frame's confirm.
    if (txtserie[std::size_t(indice)]->text().isEmpty()) return;
    if (indice == 0)
        inserisci_boule();
    else
        Command7->click();  // the edit frame's confirm
}

// A value above 36 loses its last digit and what is left is selected, so the
// next digit typed replaces it.
void form_gruppi::txtserie_Change(int indice) {
    QLineEdit *t = txtserie[std::size_t(indice)];
    QString testo = t->text();
    // Text that is not a number converts to 0 and is left alone. Worked example: "45" becomes "4",
    // and "377" loses digits until "3".
    if (testo.toInt() <= 36) return;
    while (!testo.isEmpty() && testo.toInt() > 36) testo.chop(1);
    // Signals are blocked so that setting the shortened text does not call this handler again.
    const QSignalBlocker blocco(t);
    t->setText(testo);
    t->selectAll();
}

void form_gruppi::inserisci_boule() {
    // occupato_ stops a second insert from starting while lascia_eventi lets events through during
    // the first, for instance from a quick second click on a number.
    if (occupato_ || modifica_aperta()) return;
    QLineEdit *casella = txtserie[0];
    // With an empty box nothing is written, and the focus is simply put back.
    if (casella->text().isEmpty()) {
        casella->setFocus();
        return;
    }
    Occupato occupato(occupato_);
    QString errore, avviso;
    PermanenzaLavoro::Esito esito;
    {
        Clessidra clessidra;
        lascia_eventi();
        Blocco blocco(MDIForm1::istanza());
        // The file first: only a spin that is on disk moves the window on.
        esito = lavoro_.aggiungi_boule(casella->text().toInt(), &errore, &avviso);
        if (esito == PermanenzaLavoro::Esito::Registrata) {
            mostra_boule_scritte(true);
            casella->clear();
            casella->setFocus();
        }
        lascia_eventi();
    }
    // Messages come only after the hourglass and the block are gone. After a refusal the focus
    // returns to the box, and the typed number stays.
    if (esito != PermanenzaLavoro::Esito::Registrata) {
        messaggi().avviso(this, testo_rifiuto(esito, QStringLiteral("La boule non è stata registrata."), errore),
                          kTitolo);
        casella->setFocus();
    } else if (!avviso.isEmpty()) {
        messaggi().avviso(this, avviso, kTitolo);
    }
}

void form_gruppi::imgnum_MouseDown(int indice) {
    if (indice < 0 || indice >= kNumeri || modifica_aperta()) return;
    // While the statistics window is loaded, a click on a number only brings that window to the
    // front and records nothing.
    if (form_caricata("form_stat")) {
        form_stat::prendi_fuoco();
        return;
    }
    Immagine *img = imgnum[std::size_t(indice)];
    // The marker is centred horizontally on the picture, at its top edge.
    imgx->move(img->x() + img->width() / 2 - imgx->width() / 2, img->y());
    imgx->show();
    imgx->raise();
    // A click goes through the same path as a typed number, via the entry box and inserisci_boule.
    txtserie[0]->setText(QString::number(indice));
    cmdconf->setFocus();
    inserisci_boule();
}

void form_gruppi::imgnum_MouseUp(int) { imgx->hide(); }

void form_gruppi::gioco() {
    // The plays are always cleared, but they are refilled only while the predictions panel is
    // showing. The circle is placed either way.
    frame_prev->azzera_giochi();
    if (!frame_prev->isHidden()) {
        const ImpostazioniMetodi impostazioni{progressioni.progressione, progressioni.progressione_sestine,
                                              prob_sestine()};
        // Below 12 spins the even-chance methods only write their stake.
        frame_prev->mostra_testi(testi_gioco(lavoro_.numeri(), impostazioni, QLocale()),
                                 lavoro_.conteggio() >= kMinimoBouleChances);
    }
    CerchioGialloPosizioneImposta();
}

void form_gruppi::CerchioGialloPosizioneImposta() { frame_prev->posiziona_cerchio(lavoro_.ultima_boule()); }

void form_gruppi::Command2_Click() {
    // Under the hourglass and the block, the detail is closed and the predictions panel raised
    // before the plays are refilled.
    Clessidra clessidra;
    lascia_eventi();
    Blocco blocco(MDIForm1::istanza());
    Command3_Click();
    frame_prev->raise();
    frame_prev->show();
    gioco();
    lascia_eventi();
}

// Closing is the last thing a handler of this window does: once closed, the
// window may go at the next pass of the event loop.
void form_gruppi::Command1_Click() {
    {
        // The block ends before chiudi, so no scoped object outlives the close.
        Blocco blocco(MDIForm1::istanza());
        torna_al_menu_operativo();
        lascia_eventi();
    }
    chiudi();
}

void form_gruppi::mnuexit_Click() {
    // The menu path closes at once, without the block or the event pass used by Command1_Click.
    torna_al_menu_operativo();
    chiudi();
}

// The statistics of the working permanence, found by its file; this window
// stays open beneath them.
void form_gruppi::Command4_Click() {
    // Nothing happens without an open permanence; otherwise the statistics window receives its
    // path and the name shown in the header.
    if (!lavoro_.aperta()) return;
    Finestre::istanza().get<form_stat>()->consegna_da_gioco(lavoro_.percorso(), lblParametri[0]->text());
}

void form_gruppi::Command6_Click() {
    // The operating menu's dispatch runs once this window has gone.
    QTimer::singleShot(0, qApp, [] { Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2); });
    chiudi();
}

void form_gruppi::mnuprog_Click() { apri_progressioni_da(this); }

void form_gruppi::mnuhelp_about_Click() {
    // Each help callback is tested before it is called, matching the enabled state set in
    // crea_menu.
    if (MDIForm1::collegamenti().info) MDIForm1::collegamenti().info(true);
}

void form_gruppi::mnuhelp_online_Click() {
    if (MDIForm1::collegamenti().guida) MDIForm1::collegamenti().guida();
}

bool form_gruppi::eventFilter(QObject *o, QEvent *e) {
    const auto tipo = e->type();
    // The spin grid shows one page: the wheel and PgUp/PgDn over it move the
    // page as its scroll bar does.
    if (o == MSFlexGrid2->viewport() && tipo == QEvent::Wheel) {
        // The wheel goes to the scroll bar and is consumed, so the grid never scrolls by itself.
        QCoreApplication::sendEvent(VScroll1, e);
        return true;
    }
    if (o == MSFlexGrid2 && tipo == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_PageDown || tasto == Qt::Key_PageUp) {
            // PgDn and PgUp move by the bar's page step of ten spins, and the reload follows
            // through its valueChanged.
            VScroll1->triggerAction(tasto == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                               : QAbstractSlider::SliderPageStepSub);
            return true;
        }
    }
    // A double click is two presses: the same number twice in a row is two spins.
    const bool pressione = pressione_mouse(e);
    if (pressione || tipo == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(e);
        // Over the grid, a press reaches MSFlexGrid2_MouseDown with the row under the pointer,
        // while a release has no handler of its own.
        if (o == MSFlexGrid2->viewport()) {
            if (pressione)
                MSFlexGrid2_MouseDown(MSFlexGrid2->rowAt(int(m->position().y())), m->button(),
                                      m->globalPosition().toPoint());
            // The grid never sees the right button: its current row stays the selected one.
            if (m->button() == Qt::RightButton) return true;
        } else if (const QVariant indice = o->property("indice"); indice.isValid()) {
            if (pressione)
                imgnum_MouseDown(indice.toInt());
            else
                imgnum_MouseUp(indice.toInt());
            return true;
        }
    }
    // Everything else goes on to the base class, including the grid's left-button events.
    return Finestra::eventFilter(o, e);
}

}  // namespace dq
