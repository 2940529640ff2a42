#include "form_gruppi.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "calcolo_gioco.h"
#include "cilindro.h"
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
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"

namespace dq {

using namespace piattaforma;

namespace {

const QString kTitolo = kNomeProgramma;

// Client area of the window (twips).
constexpr int kLarghezza = 11655;
constexpr int kAltezza = 10050;

// Row height of the spin table and the colours of its first three columns.
constexpr int kAltezzaRiga = 285;
constexpr std::uint32_t kColoreNumero[3] = {0x0000FF, 0x008000, 0x404040};
constexpr std::uint32_t kSfondoIntestazione[3] = {0x0000FF, 0x00FF00, 0x404040};
const QString kPuntino = QString(QChar(0x00B7));
// Buttons too narrow for the skin's padding.
const QString kPulsantePiccolo = QStringLiteral("QPushButton { padding: 0px; }");

// Place of the number pictures' table (twips, inside Frame1).
constexpr int kTavoloLeft = 120, kTavoloTop = 1950, kCellaL = 500, kCellaH = 600, kZeroH = 500;
// Size of the yellow circle on the wheel picture.
constexpr int kCerchio = 300;

QString colore_numero_css(int n) {
    if (n == 0) return QStringLiteral("#008000");
    return numero_rosso(n) ? QStringLiteral("#c00000") : QStringLiteral("#202020");
}

// The wheel as a picture: the pockets on an oval track, each at the place where
// the yellow circle covers it.
QPixmap disegna_cilindro(int larghezza, int altezza) {
    QPixmap pm(px(larghezza), px(altezza));
    pm.fill(QColor(0x0B, 0x50, 0x2A));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int r = px(kCerchio) / 2;
    // Track through the pocket centres.
    int xmin = 1 << 30, xmax = 0, ymin = 1 << 30, ymax = 0;
    for (const auto &pos : posizioni_cilindro) {
        xmin = std::min(xmin, px(pos.left) + r);
        xmax = std::max(xmax, px(pos.left) + r);
        ymin = std::min(ymin, px(pos.top) + r);
        ymax = std::max(ymax, px(pos.top) + r);
    }
    p.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), r * 2 + 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(QPoint(xmin, ymin), QPoint(xmax, ymax)), (ymax - ymin) / 2, (ymax - ymin) / 2);
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 2));
    p.setBrush(QColor(0x12, 0x6B, 0x3A));
    const int rientro = r + 8;
    p.drawRoundedRect(QRect(QPoint(xmin + rientro, ymin + rientro), QPoint(xmax - rientro, ymax - rientro)),
                      (ymax - ymin) / 2 - rientro, (ymax - ymin) / 2 - rientro);
    QFont f = p.font();
    f.setPixelSize(std::max(8, r));
    f.setBold(true);
    p.setFont(f);
    for (int n = 0; n < kNumeri; ++n) {
        const auto &pos = posizioni_cilindro[std::size_t(n)];
        const QRect cella(px(pos.left), px(pos.top), r * 2, r * 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colore_numero_css(n)));
        p.drawEllipse(cella.adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        p.drawText(cella, Qt::AlignCenter, QString::number(n));
    }
    return pm;
}

QPixmap disegna_cerchio() {
    const int d = px(kCerchio);
    QPixmap pm(d, d);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, d - 3, d - 3));
    return pm;
}

}  // namespace

form_gruppi::form_gruppi() : Finestra(kNome) {
    setWindowTitle(QStringLiteral("Gioco in Background"));
    crea_controlli();
    crea_menu();
    crea_menu_modifica();
}

void form_gruppi::crea_controlli() {
    setMinimumSize(px(kLarghezza), px(kAltezza));
    resize(px(kLarghezza), px(kAltezza));

    Frame1 = pannello(this, "Frame1", 240, 165, 11340, 9810);
    Shape2 = bordo(Frame1, "Shape2");

    // Header of the permanence.
    const char *titoli[4] = {"Nome Permanenza", "Casinò di   ", "Tavolo   ", "Data   "};
    const int sinistre[4] = {240, 3240, 6240, 8640};
    const int larghezze[4] = {2900, 2900, 2300, 2400};
    for (int i = 0; i < 4; ++i) {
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
    Check1 = new QCheckBox(QStringLiteral("Visualizza Ritardi Parziali"), Frame1);
    Check1->setObjectName("Check1");
    geometria(Check1, 7365, 1057, 2850, 240);

    // Spin entry.
    for (int i = 0; i < 2; ++i) {
        auto *t = new QLineEdit;
        t->setObjectName(nome_indice("txtserie", i));
        // Digits only (Backspace works); the range 0..36 is checked on every change.
        t->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), t));
        t->setMaxLength(3);
        t->setAlignment(Qt::AlignCenter);
        txtserie[i] = t;
        connect(t, &QLineEdit::returnPressed, this, [this, i] { txtserie_KeyDown(i); });
        connect(t, &QLineEdit::textChanged, this, [this, i] { txtserie_Change(i); });
    }
    txtserie[0]->setParent(Frame1);
    geometria(txtserie[0], 120, 1440, 640, 375);
    cmdconf = pulsante(Frame1, "cmdconf", QStringLiteral("&Conferma"), 800, 1440, 1250, 375);
    cmdconf->setStyleSheet(kPulsantePiccolo);
    connect(cmdconf, &QPushButton::clicked, this, [this] { cmdconf_Click(); });

    Image2 = etichetta(Frame1, "Image2", QString(), kTavoloLeft, kTavoloTop, 3 * kCellaL, kZeroH + 12 * kCellaH);
    Image2->setStyleSheet(QStringLiteral("background-color: #0b5a2a; border: 2px solid #d4af37;"));
    for (int n = 0; n < kNumeri; ++n) {
        auto *img = new Immagine(Frame1);
        img->setObjectName(nome_indice("imgnum", n));
        img->setText(QString::number(n));
        img->setCursor(Qt::PointingHandCursor);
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
    imgx = etichetta(Frame1, "imgx", QString(), 0, 0, 180, 120);
    imgx->setStyleSheet(QStringLiteral("background-color: #ffff00; border: 1px solid black;"));
    imgx->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgx->hide();

    // Spin table.
    MSFlexGrid2 = new Griglia(Frame1);
    MSFlexGrid2->setObjectName("MSFlexGrid2");
    geometria(MSFlexGrid2, 1710, 2280, 8940, 3165);
    MSFlexGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid2->setProperty("Tag", QString());
    MSFlexGrid2->viewport()->installEventFilter(this);
    MSFlexGrid2->installEventFilter(this);  // PgUp/PgDn page it
    VScroll1 = new QScrollBar(Qt::Vertical, Frame1);
    VScroll1->setObjectName("VScroll1");
    geometria(VScroll1, 10380, 2280, 250, 3165);
    VScroll1->setRange(1, 1);
    // A click on the arrows moves one spin, on the trough (and PgUp/PgDn over the
    // grid) a page of ten.
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(10);
    VScroll1->setTracking(false);  // the page follows once a drag ends
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    // Edit frame, shown by the spin edits over the spin table. It belongs to the
    // window rather than to Frame1, so that Frame1 can be taken out of input as a
    // whole while the frame is open.
    Frame2 = pannello(this, "Frame2", 240 + 2843, 165 + 3540, 5985, 645);
    Shape5 = bordo(Frame2, "Shape5");
    // Two lines, so that the whole prompt can be read.
    lblins = etichetta(Frame2, "lblins", QString(), 120, 60, 2700, 525);
    lblins->setWordWrap(true);
    lblins->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtserie[1]->setParent(Frame2);
    geometria(txtserie[1], 2880, 135, 700, 375);
    Command7 = pulsante(Frame2, "Command7", QStringLiteral("Conferma"), 3660, 135, 1100, 375);
    Command8 = pulsante(Frame2, "Command8", QStringLiteral("Annulla"), 4800, 135, 1100, 375);
    ProgressBar1 = new QProgressBar(Frame2);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);  // a bar, as the design has it: no figure over it
    geometria(ProgressBar1, 120, 480, 5745, 120);
    ProgressBar1->hide();
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    Frame2->installEventFilter(this);  // Esc anywhere in the frame is Annulla
    Frame2->hide();

    // Delay summary, its row labels and the detail buttons.
    MSFlexGrid1 = new Griglia(Frame1);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    geometria(MSFlexGrid1, 1720, 5520, 8630, 570);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    connect(MSFlexGrid1, &Griglia::cella_cliccata, this, [this] { MSFlexGrid1_Click(); });
    Label3[0] = etichetta(Frame1, "Label3_0", QStringLiteral("RA"), 10410, 5535, 400, 270);
    Label3[1] = etichetta(Frame1, "Label3_1", QStringLiteral("RS"), 10410, 5805, 400, 270);
    for (int i = 0; i < kTipologie; ++i) {
        auto *b = pulsante(Frame1, nome_indice("cmddett", i), QStringLiteral("+"), 1755 + i * 350, 6105, 300, 285);
        b->setToolTip(nome_tipologia(i));
        b->setStyleSheet(kPulsantePiccolo);
        connect(b, &QPushButton::clicked, this, [this, i] { cmddett_Click(i); });
        cmddett[std::size_t(i)] = b;
    }

    // Command row.
    Command4 = pulsante(Frame1, "Command4", QStringLiteral("&Statistiche Tradizionali"), 1800, 6500, 2800, 420);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Command5 = pulsante(Frame1, "Command5", QStringLiteral("Sta&mpa"), 4750, 6500, 1400, 420);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Command6 = pulsante(Frame1, "Command6", QStringLiteral("&Simulazione"), 6280, 6500, 1500, 420);
    if (form_menu::disponibile(2))
        connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    else
        non_disponibile(Command6);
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
    Command2->hide();

    // Sixain progress (over the summary while the sixain method scans).
    frameattesa = pannello(Frame1, "frameattesa", 1730, 5450, 8630, 615);
    ProgressBar2 = new QProgressBar(frameattesa);
    ProgressBar2->setObjectName("ProgressBar2");
    ProgressBar2->setTextVisible(false);  // a bar, as the design has it: no figure over it
    geometria(ProgressBar2, 120, 180, 8390, 255);
    frameattesa->hide();

    // Detail of one group, over the spin table.
    frmdettaglio = pannello(Frame1, "frmdettaglio", 2070, 2400, 7455, 2880);
    Shape3 = bordo(frmdettaglio, "Shape3");
    ListView1 = new ListaReport(frmdettaglio);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 2055, 120, 5280, 2175);
    connect(ListView1, &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    const char *intestazioni[4] = {"Tipologia Analizzata", "Frequenza", "Ritardo attuale", "Ritardo Storico"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = etichetta(frmdettaglio, nome_indice("Label1", i), QString::fromUtf8(intestazioni[i]), 120,
                              120 + i * 540, 1920, 255);
        lbltipo[i] = etichetta(frmdettaglio, nome_indice("lbltipo", i), QString(), 120, 375 + i * 540, 1920, 255);
        lbltipo[i]->setFont(grassetto);
    }
    Command9 = pulsante(frmdettaglio, "Command9", QStringLiteral("Stampa &Dettaglio"), 120, 2370, 2400, 375);
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    Command3 = pulsante(frmdettaglio, "Command3", QStringLiteral("Chiudi &Finestra Dettaglio"), 4455, 2370, 2880,
                        375);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    frmdettaglio->hide();

    // Predictions panel with the wheel picture (outside Frame1, above it).
    frame_prev = pannello(this, "frame_prev", 1890, 7100, 9030, 2835);
    Label6 = etichetta(frame_prev, "Label6", QStringLiteral(" Pronostici"), 120, 0, 3000, 285);
    Frame3 = pannello(frame_prev, "Frame3", 120, 300, 8790, 2430);
    Shape7 = bordo(Frame3, "Shape7");
    crea_pannello_previsioni();
    pctCilindro = etichetta(frame_prev, "pctCilindro", QString(), 120, 0, 8940, 2840);
    pctCilindro->setPixmap(disegna_cilindro(8940, 2840));
    Image6 = etichetta(pctCilindro, "Image6", QString(), 0, kCilindroFuori, kCerchio, kCerchio);
    Image6->setPixmap(disegna_cerchio());
    Image6->setStyleSheet(QStringLiteral("background: transparent;"));
    pctCilindro->hide();
    frame_prev->hide();
}

void form_gruppi::crea_pannello_previsioni() {
    // Columns: caption, stake, previous coup, play, cash; one row per method.
    const int colonne[5][2] = {{120, 1400}, {1560, 1000}, {2600, 1150}, {3800, 2880}, {6740, 1100}};
    const char *intestazioni[4] = {"Puntata", "Colpo Prec.", "Gioco", "Cassa"};
    for (int c = 0; c < 4; ++c) {
        auto *l = etichetta(Frame3, nome_indice("lblintprev", c), QString::fromUtf8(intestazioni[c]), colonne[c + 1][0],
                            120, colonne[c + 1][1], 285);
        l->setAlignment(Qt::AlignCenter);
    }
    const char *righe[5] = {" Rosso Nero", " Manque Passe", "Pari Dispari", "Gioco Sestina", "Cassa Totale"};
    // lblgioco index by row and column (stake, previous, play, cash); -1: none.
    const int indici[5][4] = {{0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8, 11}, {16, 15, 14, 13}, {-1, -1, -1, 12}};
    for (int r = 0; r < 5; ++r) {
        const int top = 480 + r * 360;
        etichetta(Frame3, nome_indice("lblrigaprev", r), QString::fromUtf8(righe[r]), colonne[0][0], top,
                  colonne[0][1], 285);
        for (int c = 0; c < 4; ++c) {
            const int i = indici[r][c];
            if (i < 0) continue;
            auto *l = etichetta(Frame3, nome_indice("lblgioco", i), QString(), colonne[c + 1][0], top,
                                colonne[c + 1][1], 285);
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            // Window background, red while blinking: colours of their own, which no skin changes.
            imposta_colori(l, colore_vb(kSfondoFinestra), colore_vb(kTestoFinestra));
            lblgioco[std::size_t(i)] = l;
        }
    }
    lblTipoSestina = etichetta(Frame3, "lblTipoSestina", QString(), 7900, 480 + 3 * 360, 400, 285);
    lblTipoSestina->setAlignment(Qt::AlignCenter);
    lblTipoSestina->hide();
    Timer1.setObjectName("Timer1");
    Timer1.setInterval(800);
    connect(&Timer1, &QTimer::timeout, this, &form_gruppi::Timer1_Timer);
}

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
    const auto &coll = MDIForm1::collegamenti();
    mnuhelp_online->setEnabled(bool(coll.guida));
    mnuhelp_about->setEnabled(bool(coll.info));
}

void form_gruppi::crea_menu_modifica() {
    mnumenu = new QMenu(QStringLiteral("menu"), this);
    mnumenu->setObjectName("mnumenu");
    mnuinserisci = mnumenu->addAction(QStringLiteral("Inserisci"), this, &form_gruppi::mnuinserisci_Click);
    mnuinserisci->setObjectName("mnuinserisci");
    mnuModifica = mnumenu->addAction(QStringLiteral("Modifica"), this, &form_gruppi::mnumodifica_Click);
    mnuModifica->setObjectName("mnuModifica");
    mnuelimina = mnumenu->addAction(QStringLiteral("Elimina"), this, &form_gruppi::mnuelimina_Click);
    mnuelimina->setObjectName("mnuelimina");
}

QList<QMenu *> form_gruppi::menu_barra() { return {mnufile, mnuguida}; }

QString form_gruppi::percorso_visr() { return cartella_programma() + QStringLiteral("visr"); }

void form_gruppi::carica_skin() {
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
    adatta_bordo(Shape3, frmdettaglio);
    adatta_bordo(Shape2, Frame1);
    adatta_bordo(Shape5, Frame2);
    adatta_bordo(Shape7, Frame3);

    // Spin table: 25 columns, the header row of the group codes, "R", "0" and "N" fixed.
    MSFlexGrid2->imposta_colonne(kTipologie);
    MSFlexGrid2->imposta_fisse(1, 3);
    // The grids keep their own light colours whatever the skin.
    for (Griglia *g : {MSFlexGrid2, MSFlexGrid1}) {
        g->imposta_colori_celle(kSfondoFinestra, g == MSFlexGrid2 ? 0xC00000 : 0x808080);
        g->imposta_colori_fisse(0xE0E0E0, 0xC00000);
        g->imposta_colori_selezione(0x00FFFF, 0xC00000);
        g->imposta_colore_esterno(0xC0FFC0);
        g->imposta_colore_linee(0xC0C0C0);
    }
    MSFlexGrid2->svuota_testi();
    const bool parziali = QFileInfo(percorso_visr()).isFile();
    if (parziali) Check1->setChecked(true);
    MSFlexGrid2->imposta_dimensione_griglia(parziali ? 10 : 24);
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
        MSFlexGrid1->imposta_colore_testo(0, c, 0x00FFFF);
        MSFlexGrid1->imposta_colore_sfondo(1, c, 0xDDFFE1);
    }
    MSFlexGrid1->imposta_altezza_riga(0, 270);
    MSFlexGrid1->imposta_altezza_riga(1, 270);

    // Detail list: two hidden sort keys, then what the user reads.
    ListView1->aggiungi_colonna("x1", QStringLiteral("Ritardo"), 0);
    ListView1->aggiungi_colonna("x2", QStringLiteral("Frequenza"), 0);
    ListView1->aggiungi_colonna("x3", QStringLiteral("Ritardo"), 1000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x4", QStringLiteral("Frequenza del ritardo"), 2450, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x5", QStringLiteral("Percentuale"), 1500, Qt::AlignHCenter);

    CerchioGialloPosizioneImposta();
    controllo_progressione();
    Timer1.start();
}

void form_gruppi::form_unload() { mostra_barre_cornice(); }

// Whenever the window comes to the front a number can be typed at once.
void form_gruppi::form_activate() {
    Command2_Click();
    (modifica_aperta() ? txtserie[1] : txtserie[0])->setFocus();
}

void form_gruppi::controllo_progressione() {
    progressioni = dq::controllo_progressione(percorso_permanenze());
    if (!progressioni.errori.isEmpty()) messaggi().avviso(this, progressioni.errori.join('\n'), kTitolo);
}

void form_gruppi::intestazione_griglia() {
    for (int c = 0; c < kTipologie; ++c) {
        MSFlexGrid2->imposta_testo(0, c, codice_tipologia(c));
        MSFlexGrid2->imposta_dimensione_carattere(0, c, 10);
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
    const QString testo = n > 0 ? QString::number(n) : QString();
    lblconta->setText(testo);
    MSFlexGrid2->setProperty("Tag", testo);
    const QSignalBlocker blocco(VScroll1);
    VScroll1->setMinimum(1);
    VScroll1->setMaximum(std::max(1, n));
}

void form_gruppi::consegna_permanenza(PermanenzaLavoro &&p) {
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
        VScroll1_Change();
        lascia_eventi();
    }
    if (!avviso.isEmpty()) messaggi().avviso(this, avviso, kTitolo);
    return true;
}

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
    if (!visibile()) return;
    Blocco blocco(MDIForm1::istanza());
    MSFlexGrid2->hide();
    selezione_attiva = 0;
    MSFlexGrid2->clearSelection();
    MSFlexGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    carica(VScroll1->value());
    MSFlexGrid2->show();
    lascia_eventi();
}

void form_gruppi::Check1_Click() {
    if (!visibile()) return;
    const QString percorso = percorso_visr();
    const bool parziali = Check1->isChecked();
    QString errore;
    if (parziali) {
        if (!QFileInfo(percorso).isFile()) scrivi_atomico(percorso, QByteArray(), &errore);
    } else {
        QFile f(percorso);
        if (f.exists() && !f.remove()) errore = f.errorString();
    }
    MSFlexGrid2->hide();
    MSFlexGrid2->imposta_dimensione_griglia(parziali ? 10 : 24);
    MSFlexGrid2->svuota_testi();
    intestazione_griglia();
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
    const auto classi = classi_riepilogo(lavoro_.ritardi());
    for (int i = 0; i < kTipologie; ++i) {
        MSFlexGrid1->imposta_testo(0, i, QString::number(a.ritardo(i)));
        MSFlexGrid1->imposta_colore_sfondo(0, i, sfondo_classe(classi[std::size_t(i)]));
        MSFlexGrid1->imposta_colore_testo(0, i, kTestoRitardoAttuale);
        const QString storico = QString::number(a.ritardo_storico(i));
        MSFlexGrid1->imposta_testo(1, i, storico);
        // Three digits do not fit at the normal size; a cell once made smaller stays so.
        if (storico.size() >= 3) MSFlexGrid1->imposta_dimensione_carattere(1, i, 8);
    }
}

void form_gruppi::dettaglio(int indice) {
    if (indice < 0 || indice >= kTipologie) return;
    ListView1->svuota();
    const AnalisiGruppi &a = lavoro_.analisi();
    const int colpi = a.frequenza(indice);
    for (const auto &[ritardo, quante] : a.ritardi_chiusi(indice)) {
        const double percentuale = double(qint64(quante) * 100) / double(colpi);
        ListView1->aggiungi_riga(QStringLiteral("%1").arg(ritardo, 6, 10, QChar('0')),
                                 {QStringLiteral("%1").arg(quante, 6, 10, QChar('0')), QString::number(ritardo),
                                  QString::number(quante), testo_percentuale(percentuale)});
    }
    lbltipo[1]->setText(QString::number(colpi));
    MSFlexGrid1->setCurrentCell(0, indice, QItemSelectionModel::NoUpdate);
    lbltipo[2]->setText(MSFlexGrid1->testo(0, indice));
    MSFlexGrid1->setCurrentCell(1, indice, QItemSelectionModel::NoUpdate);
    lbltipo[3]->setText(MSFlexGrid1->testo(1, indice));
    lbltipo[0]->setText(nome_tipologia(indice));
    frmdettaglio->show();
    frmdettaglio->raise();
}

void form_gruppi::MSFlexGrid1_Click() { dettaglio(MSFlexGrid1->colonna_corrente()); }

void form_gruppi::Command3_Click() {
    frmdettaglio->hide();
    ListView1->svuota();
}

void form_gruppi::MSFlexGrid2_MouseDown(int riga, Qt::MouseButton pulsante, const QPoint &dove) {
    if (modifica_aperta()) return;
    // The right button opens the edit menu and leaves the selection as it is.
    if (pulsante == Qt::RightButton) {
        mnumenu->popup(dove.isNull() ? QCursor::pos() : dove);
        return;
    }
    if (MSFlexGrid2->righe() > 1 && riga >= 1) {
        selezione_attiva = 1;
        MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
        MSFlexGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
        MSFlexGrid2->setCurrentCell(riga, std::max(0, MSFlexGrid2->colonna_corrente()));
        MSFlexGrid2->selectRow(riga);
    }
}

int form_gruppi::posizione_selezionata() const {
    if (selezione_attiva != 1) return 0;
    const int riga = MSFlexGrid2->riga_corrente();
    if (riga < 1 || riga >= MSFlexGrid2->righe()) return 0;
    return VScroll1->value() + riga - 1;
}

void form_gruppi::mnuinserisci_Click() {
    if (posizione_selezionata() < 1 || occupato_ || modifica_aperta()) return;
    apri_modifica(false);
    gioco();
}

void form_gruppi::mnumodifica_Click() {
    if (posizione_selezionata() < 1 || occupato_ || modifica_aperta()) return;
    apri_modifica(true);
}

// The spin to edit is fixed here: whatever the page does while the frame is
// open, Conferma acts on the spin the user chose.
void form_gruppi::apri_modifica(bool correzione) {
    posizione_modifica_ = posizione_selezionata();
    Blocco blocco(MDIForm1::istanza());
    for (QWidget *w : std::initializer_list<QWidget *>{lblins, txtserie[1], Command7, Command8, Shape5}) w->show();
    ProgressBar1->hide();
    lblins->setText(correzione ? QStringLiteral("Digitare la Boule corretta e cliccare su Conferma")
                               : QStringLiteral("Digitare la boule da inserire e cliccare su Conferma"));
    Command7->setProperty("Tag", correzione ? QStringLiteral("m") : QString());
    txtserie[1]->clear();
    blocca_resto(true);
    Frame2->show();
    Frame2->raise();
    txtserie[1]->setFocus();
    lascia_eventi();
}

void form_gruppi::chiudi_modifica() {
    Frame2->hide();
    txtserie[1]->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{lblins, txtserie[1], Command7, Command8, Shape5}) w->show();
    ProgressBar1->hide();
    blocca_resto(false);
    posizione_modifica_ = 0;
    txtserie[0]->setFocus();
}

void form_gruppi::blocca_resto(bool blocca) {
    if (blocca) {
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Menus are windows of their own; the bar's entries are handled below.
            if (w == Frame2 || w->isWindow() || !w->isEnabled()) continue;
            w->setEnabled(false);
            bloccati_.append(w);
        }
    } else {
        for (const QPointer<QWidget> &w : std::as_const(bloccati_))
            if (w) w->setEnabled(true);
        bloccati_.clear();
    }
    for (QMenu *m : {mnufile, mnuguida}) m->menuAction()->setEnabled(!blocca);
}

void form_gruppi::Command8_Click() {
    if (!modifica_aperta() || occupato_) return;
    chiudi_modifica();
}

int form_gruppi::numero_modifica() const { return txtserie[1]->text().toInt(); }

void form_gruppi::Command7_Click() {
    if (!modifica_aperta() || occupato_) return;
    // An empty box is no number: nothing is recorded in its place.
    if (txtserie[1]->text().isEmpty()) {
        messaggi().avviso(this, QStringLiteral("Digitare il numero della boule (da 0 a 36)."), kTitolo);
        txtserie[1]->setFocus();
        return;
    }
    if (Command7->property("Tag").toString() == QLatin1String("m")) {
        modifica_boule(posizione_modifica_);
        return;
    }
    inserisci_boule2(posizione_modifica_);
}

void form_gruppi::mnuelimina_Click() {
    const int posizione = posizione_selezionata();
    if (posizione < 1 || occupato_ || modifica_aperta()) return;
    elimina_boule(posizione);
}

bool form_gruppi::elimina_boule(int posizione) {
    return esegui_modifica([&](QString *e, QString *a) { return lavoro_.elimina(posizione, e, a); },
                           QStringLiteral("La boule non è stata eliminata."));
}

bool form_gruppi::inserisci_boule2(int posizione) {
    const int numero = numero_modifica();
    return esegui_modifica([&](QString *e, QString *a) { return lavoro_.inserisci(posizione, numero, e, a); },
                           QStringLiteral("La boule non è stata inserita."));
}

bool form_gruppi::modifica_boule(int posizione) {
    const int numero = numero_modifica();
    return esegui_modifica([&](QString *e, QString *a) { return lavoro_.modifica(posizione, numero, e, a); },
                           QStringLiteral("La boule non è stata corretta."));
}

// The model rewrites the file and rebuilds everything from the new spins; the
// window then shows the result as a reopening would, from the same first record.
// A refused edit leaves the window (and an open edit frame) as it was.
bool form_gruppi::esegui_modifica(
    const std::function<PermanenzaLavoro::Esito(QString *, QString *)> &modifica, const QString &non_fatta) {
    if (occupato_) return false;
    Occupato occupato(occupato_);
    QString errore, avviso;
    PermanenzaLavoro::Esito esito;
    bool fatta;
    {
        Clessidra clessidra;
        lascia_eventi();
        Blocco blocco(MDIForm1::istanza());
        esito = modifica(&errore, &avviso);
        fatta = esito == PermanenzaLavoro::Esito::Registrata;
        if (fatta) {
            if (modifica_aperta()) chiudi_modifica();
            mostra_boule_scritte(false);  // the page keeps its first record, within the new range
            txtserie[0]->setFocus();
        }
        lascia_eventi();
    }
    if (!fatta) {
        messaggi().avviso(this, testo_rifiuto(esito, non_fatta, errore), kTitolo);
        if (modifica_aperta()) txtserie[1]->setFocus();
        return false;
    }
    if (!avviso.isEmpty()) messaggi().avviso(this, avviso, kTitolo);
    return true;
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
        VScroll1->setValue(PermanenzaLavoro::primo_ultima_pagina(lavoro_.conteggio()));
    }
    VScroll1_Change();
    selezione_attiva = 0;
    gioco();
    MSFlexGrid2->show();
    MSFlexGrid1->hide();
    MSFlexGrid1->svuota_testi();
    MSFlexGrid1->show();
    totali();
}

// The limit is the model's and its message stands alone; any other refusal
// says what was not done, then why.
QString form_gruppi::testo_rifiuto(PermanenzaLavoro::Esito esito, const QString &non_fatta,
                                   const QString &errore) {
    if (esito == PermanenzaLavoro::Esito::Limite) return errore;
    return non_fatta + QStringLiteral("\n\n") + errore;
}

void form_gruppi::txtserie_KeyDown(int indice) {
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
    if (testo.toInt() <= 36) return;
    while (!testo.isEmpty() && testo.toInt() > 36) testo.chop(1);
    const QSignalBlocker blocco(t);
    t->setText(testo);
    t->selectAll();
}

void form_gruppi::inserisci_boule() {
    if (occupato_ || modifica_aperta()) return;
    QLineEdit *casella = txtserie[0];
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
    if (form_caricata("form_stat")) {
        form_stat::prendi_fuoco();
        return;
    }
    Immagine *img = imgnum[std::size_t(indice)];
    imgx->move(img->x() + img->width() / 2 - imgx->width() / 2, img->y());
    imgx->show();
    imgx->raise();
    txtserie[0]->setText(QString::number(indice));
    cmdconf->setFocus();
    inserisci_boule();
}

void form_gruppi::imgnum_MouseUp(int) { imgx->hide(); }

namespace {
constexpr int kEtichetteGioco[Lampeggio::kEtichette] = {6, 7, 8, 14};
}  // namespace

void form_gruppi::lblgioco_Change(int indice, const QString &testo) {
    QLabel *l = lblgioco[std::size_t(indice)];
    if (l->text() == testo) return;
    l->setText(testo);
    if (testo == QLatin1String(kTestoNessunGioco)) return;
    for (int k = 0; k < Lampeggio::kEtichette; ++k)
        if (kEtichetteGioco[k] == indice) lampeggio.arma(k);
}

void form_gruppi::gioco() {
    for (int i : kEtichetteGioco) lblgioco_Change(i, QLatin1String(kTestoNessunGioco));
    if (!frame_prev->isHidden()) {
        const ImpostazioniMetodi impostazioni{progressioni.progressione, progressioni.progressione_sestine,
                                              prob_sestine()};
        const TestiPannello testi = testi_gioco(lavoro_.numeri(), impostazioni, QLocale());
        const int indici[4][4] = {{0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8, 11}, {16, 15, 14, 13}};
        for (int r = 0; r < 4; ++r) {
            const TestiMetodo &t = testi.righe[std::size_t(r)];
            lblgioco_Change(indici[r][0], t.puntata);
            // Below 12 spins the even-chance methods only write their stake: the
            // previous-coup label keeps what it showed.
            if (r == 3 || lavoro_.conteggio() >= kMinimoBouleChances) lblgioco_Change(indici[r][1], t.colpo_precedente);
            lblgioco_Change(indici[r][2], t.gioco);
            lblgioco_Change(indici[r][3], t.cassa);
        }
        lblgioco_Change(12, testi.cassa_totale);
        lblTipoSestina->setText(testi.tipo_sestina);
        lblTipoSestina->setToolTip(testi.descrizione_tipo_sestina);
        lblTipoSestina->setVisible(testi.tipo_sestina_visibile);
    }
    CerchioGialloPosizioneImposta();
}

void form_gruppi::Timer1_Timer() {
    const bool in_attesa = lblgioco[14]->text() == QLatin1String(kTestoNessunGioco);
    const Lampeggio::Scatto s = lampeggio.scatto(in_attesa);
    for (int k = 0; k < Lampeggio::kEtichette; ++k) {
        QLabel *l = lblgioco[std::size_t(kEtichetteGioco[k])];
        imposta_colori(l, colore_vb(s.rosso[k] ? 0xFF : kSfondoFinestra), colore_vb(kTestoFinestra));
        l->setProperty("rosso", s.rosso[k]);
        if (s.suono[k] == Lampeggio::Suono::Chance)
            suoni().accoda(percorso_sfx() + QStringLiteral("beep-08b.wav"));
        else if (s.suono[k] == Lampeggio::Suono::Sestina)
            suoni().accoda(percorso_sfx() + QStringLiteral("beep-08b_2.wav"));
    }
}

void form_gruppi::CerchioGialloPosizioneImposta() {
    const int n = lavoro_.ultima_boule();
    if (n < 0) {
        Image6->move(Image6->x(), px(kCilindroFuori));
        return;
    }
    const auto &pos = posizioni_cilindro[std::size_t(n)];
    Image6->move(px(pos.left), px(pos.top));
}

void form_gruppi::Command2_Click() {
    Clessidra clessidra;
    lascia_eventi();
    Blocco blocco(MDIForm1::istanza());
    Command3_Click();
    frame_prev->raise();
    frame_prev->show();
    gioco();
    lascia_eventi();
}

void form_gruppi::Picture1_Click() { pctCilindro->setHidden(!pctCilindro->isHidden()); }

// Closing is the last thing a handler of this window does: once closed, the
// window may go at the next pass of the event loop.
void form_gruppi::Command1_Click() {
    {
        Blocco blocco(MDIForm1::istanza());
        Finestre::istanza().get<form_menu>()->mostra();
        lascia_eventi();
    }
    chiudi();
}

void form_gruppi::mnuexit_Click() {
    Finestre::istanza().get<form_menu>()->mostra();
    chiudi();
}

// The statistics of the working permanence, found by its file; this window
// stays open beneath them.
void form_gruppi::Command4_Click() {
    if (!lavoro_.aperta()) return;
    Finestre::istanza().get<form_stat>()->consegna_da_gioco(lavoro_.percorso(), lblParametri[0]->text());
}

void form_gruppi::Command6_Click() {
    if (!form_menu::disponibile(2)) return;
    // The operating menu's dispatch runs once this window has gone.
    QTimer::singleShot(0, qApp, [] { Finestre::istanza().get<form_menu>()->cmdmenuoprationelle_Click(2); });
    chiudi();
}

// A click on a heading of the detail list sorts it, ascending first and then
// the other way at each click. "Ritardo" sorts by its hidden six-digit key;
// "Frequenza del ritardo" and "Percentuale" (which follows the count) by the
// count's key, so that numbers sort as numbers.
void form_gruppi::ListView1_ColumnClick(int colonna) {
    const int c = colonna - 1;
    ListView1->alterna_ordinamento(c, c == 2 ? 0 : (c >= 3 ? 1 : c));
}

void form_gruppi::mnuprog_Click() { apri_progressioni_da(this); }

void form_gruppi::mnuhelp_about_Click() {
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
        QCoreApplication::sendEvent(VScroll1, e);
        return true;
    }
    if (o == MSFlexGrid2 && tipo == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_PageDown || tasto == Qt::Key_PageUp) {
            VScroll1->triggerAction(tasto == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                               : QAbstractSlider::SliderPageStepSub);
            return true;
        }
    }
    if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (o == MSFlexGrid2->viewport()) {
            if (tipo == QEvent::MouseButtonPress)
                MSFlexGrid2_MouseDown(MSFlexGrid2->rowAt(int(m->position().y())), m->button(),
                                      m->globalPosition().toPoint());
            // The grid never sees the right button: its current row stays the selected one.
            if (m->button() == Qt::RightButton) return true;
        } else if (const QVariant indice = o->property("indice"); indice.isValid()) {
            if (tipo == QEvent::MouseButtonPress)
                imgnum_MouseDown(indice.toInt());
            else
                imgnum_MouseUp(indice.toInt());
            return true;
        }
    }
    if (o == Frame2 && tipo == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        Command8_Click();
        return true;
    }
    return Finestra::eventFilter(o, e);
}

}  // namespace dq
