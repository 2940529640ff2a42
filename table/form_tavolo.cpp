#include "form_tavolo.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

#include "colori.h"
#include "costruzione.h"
#include "disegno.h"
#include "form_menu.h"
#include "form_stat.h"
#include "guida.h"
#include "immagini_tavolo.h"
#include "mdiform1.h"
#include "modello_roulette.h"
#include "percorsi.h"
#include "routine_finestre.h"
#include "servizi.h"

namespace dq {

using namespace piattaforma;

namespace {

// Client area of the window (twips) and its background.
constexpr int kLarghezza = 11790;
constexpr int kAltezza = 8760;
constexpr std::uint32_t kSfondo = 0x444822;

// The table picture and the rack inside it.
constexpr int kPicture1Left = 75, kPicture1Top = 90, kPicture1W = 4965, kPicture1H = 7905;
constexpr int kFicheLeft = 4200, kFicheW = 555, kFicheH = 540;
constexpr int kFicheTop[4] = {6585, 5925, 5265, 4605};  // 5, 25, 100, 500
constexpr int kAnelloW = 765, kAnelloH = 750;
constexpr int kZoomW = 555, kZoomH = 540;
constexpr int kDettW = 2175, kDettH = 1200;
constexpr int kMsgW = 1200, kMsgH = 510;
// The wheel and the spin button.
constexpr int kAniGifLeft = 5160, kAniGifTop = 1095, kAniGifLato = 3240;
constexpr int kGrigliaH = 6615;
constexpr int kDadoLato = 330;  // the marker on the winning number
constexpr int kPicture2Left = 3975, kPicture2Top = 1740, kPicture2W = 930, kPicture2H = 600;

// The method panel: the stake and play label of each block (red/black,
// manque/passe, even/odd, leading sector).
constexpr int kPuntataBlocco[4] = {0, 1, 2, 4};
constexpr int kGiocoBlocco[4] = {6, 7, 8, 3};
// Blink colours and the labels' text.
constexpr std::uint32_t kLampoBianco = 0xFFFFFF, kLampoRosso = 0x0000FF, kTestoMetodi = 0x800000;

// Colours of the two table buttons: at rest and pressed.
constexpr std::uint32_t kBottoneRiposo = 0xFDAC40;
constexpr std::uint32_t kBottonePremuto = 0xFF0000;

QString css(std::uint32_t sfondo, std::uint32_t testo, const QString &altro = {}) {
    return QStringLiteral("background-color: %1; color: %2; %3")
        .arg(colore_vb(sfondo).name(), colore_vb(testo).name(), altro);
}

QPixmap anello() {
    QPixmap pm(px(kAnelloW), px(kAnelloH));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xEB, 0x00), 3));
    p.drawEllipse(QRectF(2, 2, pm.width() - 4, pm.height() - 4));
    return pm;
}

// The dolly: a white ring around the winning number, which stays legible.
QPixmap marcatore(int lato) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, lato - 4, lato - 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 4));
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(r);
    return pm;
}

}  // namespace

// --- AreaTavolo ----------------------------------------------------------------

AreaTavolo::AreaTavolo(int indice, QWidget *padre) : QWidget(padre), indice_(indice) {
    setObjectName(nome_indice("Image2", indice));
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Image2(%1)").arg(indice));
}

void AreaTavolo::vuota() {
    if (stato_ == Stato::Vuota) return;
    stato_ = Stato::Vuota;
    fiche_ = 0;
    update();
}

void AreaTavolo::evidenzia() {
    stato_ = Stato::Evidenziata;
    fiche_ = 0;
    update();
}

void AreaTavolo::mostra_fiche(int valore) {
    stato_ = Stato::Giocata;
    fiche_ = valore;
    update();
}

void AreaTavolo::paintEvent(QPaintEvent *) {
    if (stato_ == Stato::Vuota) return;
    QPainter p(this);
    if (stato_ == Stato::Evidenziata)
        p.drawPixmap(0, 0, immagine_evidenziata(size()));
    else
        p.drawPixmap(0, 0, immagine_fiche(fiche_, size()));
}

void AreaTavolo::mouseMoveEvent(QMouseEvent *) { emit mosso(indice_); }

void AreaTavolo::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::RightButton) emit premuto_destro(indice_);
}

void AreaTavolo::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic(indice_);
}

// --- TavoloDisegnato -----------------------------------------------------------

TavoloDisegnato::TavoloDisegnato(QWidget *padre) : QWidget(padre), disegno_(disegno_tavolo()) {
    setObjectName("Picture1");
    setMouseTracking(true);
}

void TavoloDisegnato::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0C, 0x55, 0x2B));
    p.drawPixmap(0, 0, disegno_);
    p.setPen(QPen(QColor(0xD4, 0xAF, 0x37), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TavoloDisegnato::mouseMoveEvent(QMouseEvent *) { emit mosso(); }

// The table picture is no handle for dragging the window.
void TavoloDisegnato::mousePressEvent(QMouseEvent *e) { e->accept(); }

// --- FicheZoom -------------------------------------------------------------------

void FicheZoom::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::RightButton) emit premuto_destro();
}

void FicheZoom::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}

// --- Form_tavolo -----------------------------------------------------------------

Form_tavolo::Form_tavolo()
    : Finestra(kNome, Tipo::Posseduta),
      giro_(timer_ruota_, {[this](int f) { AniGif1->setPixmap(QPixmap::fromImage(fotogrammi_[f])); },
                           [this](const QString &immagine) { mostra_pulsante(immagine); },
                           [this](int) { completa_spin(); }}),
      fotogrammi_(px(kAniGifLato), colore_vb(kSfondo)) {
    timer_ruota_.uso = &timer_qt_;
    timer_qt_.al_scatto([this] { Timer1_Timer(); });
    setAttribute(Qt::WA_StyledBackground);
    // The window's own colours, kept whatever skin the frame carries.
    setStyleSheet(QStringLiteral("#Form_tavolo { background-color: %1; }"
                                 "QLabel, QCheckBox { background: transparent; color: #ffffff; }"
                                 // The boxes' marks drawn by us: white on the dark cloth, ticked or not.
                                 "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #ffffff;"
                                 " background-color: transparent; }"
                                 "QCheckBox::indicator:checked { background-color: #ffffff; background-clip: content;"
                                 " padding: 2px; width: 8px; height: 8px; }")
                      .arg(colore_vb(kSfondo).name()));
    crea_controlli();
}

void Form_tavolo::crea_controlli() {
    setFixedSize(px(kLarghezza), px(kAltezza));

    // The table picture, its areas and the rack.
    Picture1 = new TavoloDisegnato(this);
    geometria(Picture1, kPicture1Left, kPicture1Top, kPicture1W, kPicture1H);
    connect(Picture1, &TavoloDisegnato::mosso, this, &Form_tavolo::Picture1_MouseMove);

    imagedado = etichetta(Picture1, "imagedado", QString(), 0, 0, kDadoLato, kDadoLato);
    imagedado->setPixmap(marcatore(imagedado->width()));
    imagedado->setAttribute(Qt::WA_TransparentForMouseEvents);
    imagedado->hide();

    for (int i = 0; i < kAree; ++i) {
        const auto &a = area_puntata(i);
        auto *w = new AreaTavolo(i, Picture1);
        geometria(w, a.left, a.top, kLarghezzaArea, kAltezzaArea);
        connect(w, &AreaTavolo::mosso, this, &Form_tavolo::Image2_MouseMove);
        connect(w, &AreaTavolo::clic, this, &Form_tavolo::Image2_Click);
        connect(w, &AreaTavolo::premuto_destro, this, &Form_tavolo::Image2_MouseDown_destro);
        Image2[std::size_t(i)] = w;
    }

    imgself = etichetta(Picture1, "imgself", QString(), 4080, 6480, kAnelloW, kAnelloH);
    imgself->setPixmap(anello());
    imgself->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < 4; ++i) {
        auto *c = new Immagine(Picture1);
        c->setObjectName(nome_indice("imgfiches", i));
        geometria(c, kFicheLeft, kFicheTop[i], kFicheW, kFicheH);
        c->setPixmap(immagine_fiche(kValoriFiche[std::size_t(i)], c->size()));
        c->setCursor(Qt::PointingHandCursor);
        c->setToolTip(QStringLiteral("Fiche da %1").arg(kValoriFiche[std::size_t(i)]));
        connect(c, &Immagine::clic, this, [this, i] { imgfiches_Click(i); });
        imgfiches[std::size_t(i)] = c;
    }
    imgscelta = etichetta(Picture1, "imgscelta", QString(), kFicheLeft, kFicheTop[0], kFicheW, kFicheH);
    imgscelta->hide();

    // The two table buttons: a label over a rounded shape.
    auto bottone = [this](const char *nome_forma, const char *nome, const QString &testo, int top, Forma *&forma) {
        forma = new Forma(Picture1);
        forma->setObjectName(nome_forma);
        forma->setFrameShape(QFrame::NoFrame);
        geometria(forma, 3975, top, 930, 540);
        forma->setStyleSheet(css(kBottoneRiposo, 0xFFFFFF, QStringLiteral("border-radius: 8px;")));
        auto *l = etichetta(Picture1, nome, testo, 3975, top, 930, 540);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: transparent; color: #ffffff; font-weight: bold;"));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    Label4 = bottone("Shaperipeti", "Label4", kTestoRipetiPuntata, 180, Shaperipeti);
    lblannulla = bottone("Shapeannulla", "lblannulla", kTestoAnnullaPuntate, 840, Shapeannulla);

    // The spin button.
    Picture2 = new Immagine(Picture1);
    Picture2->setObjectName("Picture2");
    geometria(Picture2, kPicture2Left, kPicture2Top, kPicture2W, kPicture2H);
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setCursor(Qt::PointingHandCursor);
    Picture2->setToolTip(QStringLiteral("Gioca"));
    mostra_pulsante(kPulsanteRiposo);
    connect(Picture2, &Immagine::clic, this, &Form_tavolo::Picture2_Click);

    imgzoom = new FicheZoom(Picture1);
    imgzoom->setObjectName("imgzoom");
    geometria(imgzoom, 0, 0, kZoomW, kZoomH);
    imgzoom->setCursor(Qt::PointingHandCursor);
    imgzoom->hide();
    connect(imgzoom, &FicheZoom::clic, this, &Form_tavolo::imgzoom_Click);
    connect(imgzoom, &FicheZoom::premuto_destro, this, &Form_tavolo::imgzoom_MouseDown_destro);

    lblmsg = etichetta(Picture1, "lblmsg", kCassaNonSufficente, 0, 0, kMsgW, kMsgH);
    lblmsg->setAlignment(Qt::AlignCenter);
    lblmsg->setWordWrap(true);
    lblmsg->setStyleSheet(css(0x80FFFF, 0x0000C0, QStringLiteral("border: 2px solid #c00000; font-weight: bold;")));
    lblmsg->hide();

    // The chip detail.
    Frm_dett = pannello(this, "Frm_dett", 0, 0, kDettW, kDettH);
    Shapedett = bordo(Frm_dett, "Shapedett");
    const int cella[4][3] = {{2, 105, 90}, {1, 105, 480}, {0, 1050, 90}, {3, 1050, 480}};  // Image5 index, left, top
    const int valore_image5[4] = {100, 25, 5, 500};
    for (const auto &c : cella) {
        auto *img = etichetta(Frm_dett, nome_indice("Image5", c[0]), QString(), c[1], c[2], 300, 300);
        img->setPixmap(immagine_fiche(valore_image5[c[0]], img->size()));
        Image5[std::size_t(c[0])] = img;
    }
    const int punt[4][2] = {{450, 135}, {450, 525}, {1410, 135}, {1410, 525}};  // lblpunt 0..3: 5, 25, 100, 500
    for (int i = 0; i < 4; ++i)
        lblpunt[std::size_t(i)] = etichetta(Frm_dett, nome_indice("lblpunt", i), QStringLiteral("x 0"), punt[i][0],
                                            punt[i][1], 600, 165 + 60);
    lbltotale = etichetta(Frm_dett, "lbltotale", QStringLiteral("Totale:"), 105, 855, 1950, 240);
    QFont grassetto = lbltotale->font();
    grassetto.setBold(true);
    lbltotale->setFont(grassetto);
    lblmax = etichetta(Frm_dett, "lblmax", QString(), 330, 1980, 1950, 735);
    lblmax->setWordWrap(true);
    lblmax->setAlignment(Qt::AlignCenter);
    lblmax->setStyleSheet(css(0xC0FFFF, 0x0000C0, QStringLiteral("border: 1px solid #c00000; font-weight: bold;")));
    lblmax->hide();
    Frm_dett->hide();
    Frm_dett->setMouseTracking(true);
    Frm_dett->installEventFilter(this);
    for (QWidget *w : Frm_dett->findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // Title, wheel, grid.
    // The pictures that change or stay in sight while the wheel turns keep their
    // colours in the disabled window.
    Image4 = new Immagine(this);
    Image4->setObjectName("Image4");
    geometria(Image4, 5160, 135, 6495, 810);
    Image4->setPixmap(immagine_titolo(Image4->size()));
    Image4->installEventFilter(this);
    AniGif1 = new Immagine(this);
    AniGif1->setObjectName("AniGif1");
    geometria(AniGif1, kAniGifLeft, kAniGifTop, kAniGifLato, kAniGifLato);
    AniGif1->setPixmap(QPixmap::fromImage(fotogrammi_[0]));
    AniGif1->setAttribute(Qt::WA_TransparentForMouseEvents);
    MSFlexGrid1 = new Griglia(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    geometria(MSFlexGrid1, 8520, 1095, 1110, kGrigliaH);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 21 rows fill the grid: the newest number, 19 rows below the top one, stays in view.
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(px(kGrigliaH) / 21);

    // Credit and game labels: a caption and the value beside it.
    const QString valore = css(0xFFFFFF, 0x800000, QStringLiteral("border: 1px solid #808080; padding-left: 3px;"));
    auto riga = [&](const char *didascalia, const QString &nome, int top) {
        // The captions' column holds the longest bold one, "Esposizione Capitale".
        auto *d = etichetta(this, nome + "_didascalia", QString::fromUtf8(didascalia), 5160, top, 2160, 285);
        d->setFont(grassetto);
        auto *v = etichetta(this, nome, QString(), 7350, top, 1050, 285);
        v->setStyleSheet(valore);
        return v;
    };
    // The credit ends short of its "+" button.
    lblcred[3] = etichetta(this, "lblcred_3", QString(), 5160, 4890, 2775, 285);
    lblcred[3]->setStyleSheet(valore);
    Command5 = pulsante(this, "Command5", QStringLiteral("+"), 7995, 4875, 285, 300);
    lblcred[0] = riga("Cassa", "lblcred_0", 5310);
    lblcred[1] = riga("Puntata Totale", "lblcred_1", 5640);
    lblcred[2] = riga("Vincita Lorda", "lblcred_2", 5970);
    lblstat[0] = riga("N. Boules", "lblstat_0", 6390);
    lblstat[1] = riga("Vincita Max. Lorda", "lblstat_1", 6720);
    lblstat[2] = riga("Esposizione Capitale", "lblstat_2", 7050);
    lblstat[4] = riga("Nome Partita", "lblstat_4", 7380);

    Check2 = new QCheckBox(QStringLiteral("Audio"), this);
    Check2->setObjectName("Check2");
    geometria(Check2, 5160, 7770, 1100, 300);
    Check2->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Mantieni Puntata sulla vincita"), this);
    Check1->setObjectName("Check1");
    geometria(Check1, 6330, 7770, 3300, 300);

    // The command row.
    Command1 = pulsante(this, "Command1", QStringLiteral("&Nuova Partita"), 360, 8200, 1785, 330);
    Command2 = pulsante(this, "Command2", QStringLiteral("&Statistiche"), 2520, 8200, 1785, 330);
    Command4 = pulsante(this, "Command4", QStringLiteral("&Guida"), 6600, 8200, 1095, 330);
    Command3 = pulsante(this, "Command3", QStringLiteral("&Chiudi"), 8160, 8200, 1095, 330);
    connect(Command1, &QPushButton::clicked, this, &Form_tavolo::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_tavolo::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_tavolo::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_tavolo::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form_tavolo::Command5_Click);

    crea_pannello_metodi();

    // Stacking: the zoomed chip and the cash notice cover the areas.
    imgzoom->raise();
    lblmsg->raise();
}

void Form_tavolo::crea_pannello_metodi() {
    frm_prev = pannello(this, "frm_prev", 9750, 1095, 1935, 7605);
    constexpr int kW = 1935 - 120, kL = 60, kH = 270, kMezzo = (1935 - 120) / 2;
    auto l = [this](int i, const QString &testo, int left, int top, int width, std::uint32_t sfondo,
                    std::uint32_t colore) {
        auto *e = etichetta(frm_prev, nome_indice("Label3", i), testo, left, top, width, kH);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(css(sfondo, colore, QStringLiteral("font-weight: bold;")));
        Label3[std::size_t(i)] = e;
    };
    auto gioco = [this](int i, int top) {
        auto *e = etichetta(frm_prev, nome_indice("lblgioco", i), QString(), kL, top, kW, kH);
        e->setAlignment(Qt::AlignCenter);
        // The blink colours go on top of the label's own sheet (colori.h).
        imposta_foglio_skin(e, QStringLiteral("QLabel { font-weight: bold; border: 1px solid #808080; }"));
        lblgioco[std::size_t(i)] = e;
    };
    const std::uint32_t kTitoloColonna = 0xC0FFFF, kTestoColonna = 0xC00000;
    l(9, QStringLiteral("Metodi Previsionali"), kL, 90, kW, 0xC00000, 0x80FFFF);
    Label3[9]->setStyleSheet(Label3[9]->styleSheet() + QStringLiteral(" font-size: 8pt;"));
    struct BloccoMetodo {
        int sinistra, destra;  // heading labels (destra -1: one heading across)
        const char *testo_s, *testo_d;
        std::uint32_t sfondo_s, sfondo_d, colore_s, colore_d;
        int puntata, stake, giocata, play;  // "Puntata" heading, stake label, "Gioco" heading, play label
    };
    const BloccoMetodo blocchi[4] = {
        {2, 10, "Rosso", "Nero", 0x0000FF, 0x400000, 0xFFFFFF, 0xFFFFFF, 3, 0, 4, 6},
        {12, 13, "Manque", "Passe", 0x00FFFF, 0x00FF00, 0x000000, 0x000000, 7, 1, 8, 7},
        {14, 15, "Pari", "Dispari", 0xFFC0C0, 0xFFC0FF, 0x000000, 0x000000, 1, 2, 5, 8},
        {16, -1, "Sestine", "", 0x8080FF, 0, 0x000000, 0, 11, 4, 6, 3},
    };
    int top = 480;
    for (const auto &b : blocchi) {
        if (b.destra < 0) {
            l(b.sinistra, QString::fromUtf8(b.testo_s), kL, top, kW, b.sfondo_s, b.colore_s);
        } else {
            l(b.sinistra, QString::fromUtf8(b.testo_s), kL, top, kMezzo, b.sfondo_s, b.colore_s);
            l(b.destra, QString::fromUtf8(b.testo_d), kL + kMezzo, top, kW - kMezzo, b.sfondo_d, b.colore_d);
        }
        l(b.puntata, QStringLiteral("Puntata"), kL, top + 285, kW, kTitoloColonna, kTestoColonna);
        gioco(b.stake, top + 570);
        l(b.giocata, QStringLiteral("Gioco"), kL, top + 855, kW, kTitoloColonna, kTestoColonna);
        gioco(b.play, top + 1140);
        top += 1530;
    }
    // The progression editor: two labels read as one button.
    lblprogr[1] = etichetta(frm_prev, "lblprogr_1", QStringLiteral("Modifica "), kL, top + 60, kW, 300);
    lblprogr[0] = etichetta(frm_prev, "lblprogr_0", QStringLiteral("Progressione"), kL, top + 360, kW, 300);
    for (QLabel *e : lblprogr) {
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(css(0x0000FF, 0xFFFFFF, QStringLiteral("font-weight: bold;")));
        e->setCursor(Qt::PointingHandCursor);
        e->installEventFilter(this);
    }
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        auto *t = new QTimer(this);
        t->setObjectName(QStringLiteral("Timergioco%1").arg(b + 1));
        t->setInterval(LampeggioTavolo::kIntervalloMs);
        connect(t, &QTimer::timeout, this, [this, b] { Timergioco_Timer(b); });
        Timergioco[std::size_t(b)] = t;
    }
    metodi_in_attesa();
}

// Every block waits, both labels white, and no block blinks.
void Form_tavolo::metodi_in_attesa() {
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        lblgioco[std::size_t(kPuntataBlocco[b])]->setText(QStringLiteral("Attesa"));
        lblgioco[std::size_t(kGiocoBlocco[b])]->setText(QStringLiteral("------"));
    }
    lampeggio_.nuova_partita();
    applica_lampeggio();
}

void Form_tavolo::carica_skin() {
    if (auto *c = MDIForm1::istanza()) {
        for (QWidget *w : std::initializer_list<QWidget *>{Command1, Command2, Command3, Command4, Command5})
            c->Skin1.applica_figlio(w);
        c->Skin1.applica_figlio(Frm_dett);
        c->Skin1.applica_figlio(frm_prev);
    }
    Command5->setStyleSheet(Command5->styleSheet() + QStringLiteral("\nQPushButton { padding: 0px; }"));
}

void Form_tavolo::form_load() {
    // No border or title bar; the owner the registry gave it stays.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Simulazione"));
    carica_skin();
    adatta_bordo(Shapedett, Frm_dett);
    for (AreaTavolo *a : Image2) a->vuota();
    // Centred on the screen, then 1000 twips higher, kept on the screen.
    QScreen *schermo = MDIForm1::istanza() ? MDIForm1::istanza()->screen() : QGuiApplication::primaryScreen();
    if (schermo) {
        const QRect disponibile = schermo->availableGeometry();
        QPoint p = disponibile.center() - QPoint(width() / 2, height() / 2) - QPoint(0, px(1000));
        p.setY(std::max(p.y(), disponibile.top()));
        p.setX(std::max(p.x(), disponibile.left()));
        move(p);
    }
    MSFlexGrid1->imposta_colonne(1);
    MSFlexGrid1->imposta_colori_celle(0xFFFFFF, 0);
    MSFlexGrid1->imposta_colore_esterno(0xFFFFFF);
    MSFlexGrid1->imposta_larghezza_colonna(0, 985);
    MSFlexGrid1->imposta_allineamento_colonna(0, Qt::AlignCenter);
    MSFlexGrid1->imposta_righe(21);
    imgfiches_Click(0);
    controllo_progressione();
}

void Form_tavolo::form_unload() {
    chiudi_spin();
    for (QTimer *t : Timergioco) t->stop();
    mostra_barre_cornice();
}

void Form_tavolo::form_activate() {
    if (!file_danneggiato_) return;
    chiudi();
    if (MDIForm1::istanza()) MDIForm1::istanza()->mostra_menu_operativo();
}

void Form_tavolo::controllo_progressione() {
    const Progressioni p = dq::controllo_progressione(percorso_permanenze(), kProgressioneFinestre);
    progressione = p.progressione;
    progressione_sestine = p.progressione_sestine;
    calcolo_incremento();
}

void Form_tavolo::calcolo_incremento() { incremento = dq::calcolo_incremento(progressione); }

bool Form_tavolo::iniz(const QString &nome, PartitaTavolo::Modo modo) {
    QString errore, dettaglio;
    if (!partita_.inizia(nome, modo, orologio().adesso().date(), &errore, &dettaglio)) {
        file_danneggiato_ = true;
        messaggi().avviso(this, errore, kTitoloTavolo);
        return false;
    }
    file_danneggiato_ = false;
    metodi_in_attesa();
    aggiorna();
    // A continued game shows at once what the methods propose after its spins.
    if (modo == PartitaTavolo::Modo::Continua) metodi_previsionali();
    return true;
}

void Form_tavolo::aggiorna() {
    mostra_cassa();
    mostra_aree();
    mostra_griglia();
    const int posto = posto_fiche(partita_.fiche());
    if (posto >= 0) imgfiches_Click(posto);
}

void Form_tavolo::mostra_cassa() {
    lblcred[0]->setText(partita_.testo_cassa());
    lblcred[1]->setText(partita_.testo_puntata_totale());
    lblcred[2]->setText(partita_.testo_vincita_lorda());
    lblcred[3]->setText(partita_.testo_credito());
    lblstat[0]->setText(partita_.testo_boules());
    lblstat[1]->setText(partita_.testo_vincita_max());
    lblstat[2]->setText(partita_.testo_esposizione());
    lblstat[4]->setText(partita_.testo_nome());
}

void Form_tavolo::mostra_area(int indice) {
    AreaTavolo *a = Image2[std::size_t(indice)];
    if (partita_.scheda(indice).giocata())
        a->mostra_fiche(partita_.fiche_area(indice));
    else if (a->stato() == AreaTavolo::Stato::Giocata)
        a->vuota();
}

void Form_tavolo::mostra_aree() {
    for (int i = 0; i < kAree; ++i) {
        if (partita_.scheda(i).giocata())
            Image2[std::size_t(i)]->mostra_fiche(partita_.fiche_area(i));
        else
            Image2[std::size_t(i)]->vuota();
    }
}

void Form_tavolo::mostra_griglia() {
    const auto &boule = partita_.boule();
    const int n = int(boule.size());
    MSFlexGrid1->svuota_testi();
    MSFlexGrid1->imposta_righe(std::max(21, n));
    const bool scorre = n >= 22;
    MSFlexGrid1->setVerticalScrollBarPolicy(scorre ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->imposta_larghezza_colonna(0, scorre ? 725 : 985);
    for (int r = 0; r < n; ++r) {
        const int numero = boule[std::size_t(r)];
        MSFlexGrid1->imposta_testo(r, 0, QString::number(numero));
        MSFlexGrid1->imposta_colore_testo(r, 0, numero == 0 ? 0x00FF00 : (numero_rosso(numero) ? 0x0000FF : 0));
    }
    const GrigliaEstratti g = griglia_estratti(n);
    if (n > 0 && g.barra) {
        if (auto *cella = MSFlexGrid1->item(g.riga_in_cima, 0))
            MSFlexGrid1->scrollToItem(cella, QAbstractItemView::PositionAtTop);
    } else {
        MSFlexGrid1->scrollToTop();
    }
}

// --- Chips ---------------------------------------------------------------------

void Form_tavolo::imgfiches_Click(int indice) {
    if (indice < 0 || indice > 3) return;
    Immagine *c = imgfiches[std::size_t(indice)];
    const int top = twip(c->y()) + kFicheH / 2 - kAnelloH / 2;
    const int left = twip(c->x()) + kFicheW / 2 - kAnelloW / 2 - 15;
    sposta(imgself, left, top);
    imgscelta->setPixmap(c->pixmap());
    partita_.scegli_fiche(kValoriFiche[std::size_t(indice)]);
}

void Form_tavolo::nascondi_dettaglio() {
    imgzoom->hide();
    Frm_dett->hide();
    lblmax->hide();
    lblmsg->hide();
}

void Form_tavolo::togli_evidenziate() {
    for (AreaTavolo *a : Image2)
        if (a->stato() == AreaTavolo::Stato::Evidenziata) a->vuota();
}

void Form_tavolo::piazza_zoom(int indice) {
    const auto &a = area_puntata(indice);
    const int top = a.top - 150, left = a.left - 100;
    geometria(imgzoom, left, top, kZoomW, kZoomH);
    imgzoom->setPixmap(immagine_fiche(partita_.fiche_area(indice), imgzoom->size()));
    imgzoom->setProperty("Tag", QString::number(indice));
    const bool colonna = indice >= 145 && indice <= 147;
    geometria(Frm_dett, left + kZoomW + 100, colonna ? top + kZoomH - kDettH : top, kDettW, kDettH);
}

void Form_tavolo::dettaglio(int indice) {
    const TestiDettaglio t = testi_dettaglio(partita_.scheda(indice));
    for (int i = 0; i < kFiches; ++i) lblpunt[std::size_t(i)]->setText(t.conteggi[std::size_t(i)]);
    lbltotale->setText(t.totale);
}

void Form_tavolo::mostra_limite(const QString &messaggio) {
    sposta(lblmax, 105, 90);
    lblmax->setText(messaggio);
    lblmax->raise();
    lblmax->show();
}

void Form_tavolo::credito_insufficente(int indice) {
    Frm_dett->hide();
    lblmax->hide();
    lascia_eventi();
    const auto &a = area_puntata(indice);
    const int top = a.top + kAltezzaArea / 2 - kMsgH / 2;
    int left = a.left + kLarghezzaArea / 2 - kMsgW / 2;
    if (left < 0) left = 10;
    sposta(lblmsg, left, top);
    lblmsg->raise();
    lblmsg->show();
}

void Form_tavolo::Image2_MouseMove(int indice) {
    imagedado->hide();
    nascondi_dettaglio();
    if (indice == area_evidenziata_ && evidenziata_) return;
    togli_evidenziate();
    if (!partita_.scheda(indice).giocata()) {
        evidenziata_ = true;
        Image2[std::size_t(indice)]->evidenzia();
        area_evidenziata_ = indice;
        return;
    }
    piazza_zoom(indice);
    imgzoom->show();
    dettaglio(indice);
    Frm_dett->raise();
    Frm_dett->show();
}

void Form_tavolo::Image2_Click(int indice) {
    imagedado->hide();
    const auto esito = partita_.prima_fiche(indice);
    lblcred[2]->setText(partita_.testo_vincita_lorda());
    switch (esito.esito) {
    case PartitaTavolo::EsitoFiche::AreaNonValida:
        return;
    case PartitaTavolo::EsitoFiche::CassaInsufficiente:
        credito_insufficente(indice);
        return;
    case PartitaTavolo::EsitoFiche::Limite:
        // A played area under the pointer: its bet stays as it is.
        piazza_zoom(indice);
        imgzoom->show();
        dettaglio(indice);
        Frm_dett->raise();
        Frm_dett->show();
        mostra_limite(esito.messaggio);
        return;
    case PartitaTavolo::EsitoFiche::Piazzata:
        break;
    }
    mostra_area(indice);
    mostra_cassa();
    piazza_zoom(indice);
    dettaglio(indice);
    Frm_dett->raise();
    Frm_dett->show();
    imgzoom->show();
}

void Form_tavolo::Image2_MouseDown_destro(int indice) {
    // The whole bet goes back to the cash, as from its zoomed chip.
    Image2[std::size_t(indice)]->evidenzia();
    partita_.togli_puntata(indice);
    mostra_cassa();
}

void Form_tavolo::imgzoom_Click() {
    const int z = imgzoom->property("Tag").toString().toInt();
    const auto esito = partita_.aggiungi_fiche(z);
    switch (esito.esito) {
    case PartitaTavolo::EsitoFiche::Limite:
        mostra_limite(esito.messaggio);
        return;
    case PartitaTavolo::EsitoFiche::CassaInsufficiente:
        credito_insufficente(z);
        return;
    case PartitaTavolo::EsitoFiche::AreaNonValida:
        return;
    case PartitaTavolo::EsitoFiche::Piazzata:
        break;
    }
    dettaglio(z);
    mostra_cassa();
}

void Form_tavolo::imgzoom_MouseDown_destro() {
    const int z = imgzoom->property("Tag").toString().toInt();
    if (!area_valida(z)) return;
    Image2[std::size_t(z)]->evidenzia();
    partita_.togli_puntata(z);
    mostra_cassa();
    nascondi_dettaglio();
}

void Form_tavolo::Picture1_MouseMove() {
    imagedado->hide();
    nascondi_dettaglio();
    if (!evidenziata_) return;
    togli_evidenziate();
    evidenziata_ = false;
}

void Form_tavolo::Frm_dett_MouseMove() {
    nascondi_dettaglio();
    if (!evidenziata_) return;
    togli_evidenziate();
    evidenziata_ = false;
}

void Form_tavolo::lblannulla_Click() {
    partita_.annulla_puntate();
    nascondi_dettaglio();
    for (AreaTavolo *a : Image2) a->vuota();
    mostra_cassa();
}

void Form_tavolo::Label4_Click() {
    const auto r = partita_.ripeti_puntata();
    if (r.esito == PartitaTavolo::EsitoRipetizione::NienteDaRipetere) return;
    nascondi_dettaglio();
    mostra_aree();
    mostra_cassa();
    if (r.esito == PartitaTavolo::EsitoRipetizione::CassaInsufficiente) messaggi().avviso(this, r.messaggio, kTitoloTavolo);
}

// --- Game commands ---------------------------------------------------------------

void Form_tavolo::Command1_Click() {
    imagedado->hide();
    nascondi_dettaglio();
    // Every method waits and no block blinks (`controllo_previsioni` on the
    // waiting labels).
    metodi_in_attesa();
    QString errore, dettaglio;
    if (!partita_.nuova_partita(orologio().adesso().date(), &errore, &dettaglio)) {
        // The game can no longer go on: the reason, then back to the menu.
        messaggi().avviso(this, errore, kTitoloTavolo);
        Command3_Click();
        return;
    }
    aggiorna();
}

// Closing is the last thing: once closed, the window may go at the next pass
// of the event loop.
void Form_tavolo::Command3_Click() {
    if (in_regolamento_) {
        chiusura_rinviata_ = ChiusuraRinviata::Comando;
        return;
    }
    QString errore;
    partita_.chiudi(Check1->isChecked(), &errore);
    if (!errore.isEmpty()) messaggi().avviso(this, errore, kTitoloTavolo);
    {
        Blocco blocco(MDIForm1::istanza());
        if (MDIForm1::istanza()) MDIForm1::istanza()->mostra_menu_operativo();
        lascia_eventi();
    }
    chiudi();
}

// The statistics of the spins played so far, with the header of the game's
// permanence; the table hides until the statistics window's "Simulazion&e".
void Form_tavolo::Command2_Click() {
    const QString file = partita_.percorso_permanenza();
    QString errore;
    const auto intestazione = leggi_intestazione(file, &errore);
    if (!intestazione) {
        messaggi().avviso(this, errore, kTitoloTavolo);
        return;
    }
    Clessidra clessidra;
    {
        Blocco blocco(MDIForm1::istanza());
        nascondi();
        // No spin yet is said as such: the statistics then cover no spin.
        Finestre::istanza().get<form_stat>()->consegna_da_tavolo(file, *intestazione, partita_.numero_boules());
        lascia_eventi();
    }
}

void Form_tavolo::Command4_Click() {
    if (const auto &guida = MDIForm1::collegamenti().guida)
        guida();
    else
        apri_guida();
}

void Form_tavolo::Command5_Click() {
    QString messaggio;
    if (!partita_.aggiungi_credito(&messaggio)) {
        messaggi().avviso(this, messaggio, kTitoloTavolo);
        return;
    }
    mostra_cassa();
}

void Form_tavolo::lblprogr_Click() {
    if (auto *c = MDIForm1::istanza()) c->mnuprog_Click();
}

// --- The spin -------------------------------------------------------------------------

void Form_tavolo::usa_temporizzatore(Temporizzatore *timer) {
    if (giro_.in_corso()) return;
    timer_ruota_.uso = timer ? timer : &timer_qt_;
}

void Form_tavolo::mostra_pulsante(const QString &immagine) {
    immagine_pulsante_ = immagine;
    // The pictures laid beside the program, or the same painting when they are missing.
    QImage img(cartella_programma() + QStringLiteral("bnr/") + immagine);
    if (img.isNull()) {
        const int stato = immagine == kPulsantePremuto ? 2 : (immagine == kPulsanteGiro ? 3 : 1);
        img = pulsante_spin(stato);
    }
    Picture2->setPixmap(QPixmap::fromImage(
        img.scaled(Picture2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The click on the spin button. The spin is drawn first: a refused one (a
// replay at its end, 20000 spins, the spin not appended to the permanence) only
// shows its message, turns no wheel and counts nothing.
void Form_tavolo::Picture2_Click() {
    if (giro_.in_corso() || partita_.spin_in_corso() || in_regolamento_) return;
    const auto estrazione = partita_.inizia_spin([] { return casuale().intero(0, kNumeri - 1); });
    for (const PassoClic &p : passi_avvio(estrazione, Check2->isChecked())) {
        switch (p.passo) {
        case PassoAvvio::NascondiMarcatore:
            imagedado->hide();
            nascondi_dettaglio();
            break;
        case PassoAvvio::Avviso:
            messaggi().avviso(this, p.testo, kTitoloTavolo);
            break;
        case PassoAvvio::PulsanteRiposo:
            mostra_pulsante(kPulsanteRiposo);
            break;
        case PassoAvvio::Etichette:
            lblcred[2]->setText(partita_.testo_vincita_lorda());
            break;
        case PassoAvvio::Disabilita:
            setEnabled(false);
            break;
        case PassoAvvio::FermaLampeggio:
            lampeggio_.inizio_spin();
            applica_lampeggio();
            break;
        case PassoAvvio::SuonoPallina:
            suoni().suona_in_ciclo(percorso_sfx() + p.testo);
            break;
        case PassoAvvio::AvviaRuota:
            giro_.avvia(estrazione.posizione);
            break;
        }
    }
}

// One tick of the wheel: the next frame, and the completion when the ball
// stops. It lets no pending events run, so no tick can start inside another.
void Form_tavolo::Timer1_Timer() { giro_.scatto(); }

// The ball has stopped: the steps of the completion, in their order.
void Form_tavolo::completa_spin() {
    if (in_chiusura_) {
        chiudi_spin();
        return;
    }
    if (!partita_.spin_in_corso() || partita_.boule().empty() || in_regolamento_) return;
    const int n = partita_.boule().back();
    // The sounds at the end wait in a loop of their own with the window enabled:
    // a close asked meanwhile is done once this has returned (the wheel's tick
    // that called it is still on the stack).
    in_regolamento_ = true;
    QPointer<QWidget> cornice = MDIForm1::istanza();
    if (cornice) cornice->installEventFilter(this);
    for (const Passo &p : passi_completamento(n, Check2->isChecked())) {
        switch (p.passo) {
        case PassoCompletamento::Marcatore:
            dado(n);
            break;
        case PassoCompletamento::FermaPallina:
            suoni().ferma_ciclo();
            break;
        case PassoCompletamento::Griglia:
            mostra_estratto(n);
            break;
        case PassoCompletamento::Regolamento: {
            const auto c = partita_.completa_spin(Check1->isChecked());
            mostra_aree();
            mostra_cassa();
            // The game goes on; the next save tries again.
            if (!c.salvata) messaggi().avviso(this, c.errore, kTitoloTavolo);
            break;
        }
        case PassoCompletamento::Metodi:
            metodi_previsionali();
            break;
        case PassoCompletamento::Riposo:
            mostra_pulsante(kPulsanteRiposo);
            break;
        case PassoCompletamento::Abilita:
            setEnabled(true);
            break;
        case PassoCompletamento::SuonoNumero:
        case PassoCompletamento::SuonoColore:
            suoni().suona(percorso_sfx() + p.suono, true);
            break;
        }
    }
    in_regolamento_ = false;
    if (cornice) cornice->removeEventFilter(this);
    if (std::exchange(cornice_da_chiudere_, false) && cornice)
        QTimer::singleShot(0, cornice, [cornice] { cornice->close(); });
    else if (chiusura_rinviata_ != ChiusuraRinviata::Nessuna)
        QTimer::singleShot(0, this, &Form_tavolo::esegui_chiusura_rinviata);
}

void Form_tavolo::esegui_chiusura_rinviata() {
    const ChiusuraRinviata c = std::exchange(chiusura_rinviata_, ChiusuraRinviata::Nessuna);
    if (c == ChiusuraRinviata::Comando)
        Command3_Click();
    else if (c == ChiusuraRinviata::Finestra)
        chiudi();
}

void Form_tavolo::closeEvent(QCloseEvent *e) {
    if (in_regolamento_) {
        e->ignore();
        if (chiusura_rinviata_ == ChiusuraRinviata::Nessuna) chiusura_rinviata_ = ChiusuraRinviata::Finestra;
        return;
    }
    Finestra::closeEvent(e);
}

// The window closes while the wheel turns: the spin is settled and saved as
// when the ball stops, so that the game's permanence and its save agree.
void Form_tavolo::chiudi_spin() {
    if (giro_.in_corso() && !in_chiusura_) {
        in_chiusura_ = true;
        giro_.completa_subito();  // calls back here through completa_spin
        in_chiusura_ = false;
    }
    if (!partita_.spin_in_corso()) return;
    suoni().ferma_ciclo();
    const auto c = partita_.completa_spin(Check1->isChecked());
    if (!c.salvata) messaggi().avviso(nullptr, c.errore, kTitoloTavolo);
}

// The marker on the number's area, a little below its centre, behind the chips.
void Form_tavolo::dado(int numero) {
    if (numero < 0 || numero >= kNumeri) return;
    const int indice = numero == 0 ? 0 : 7 + 12 * ((numero - 1) / 3) + 2 * ((numero - 1) % 3);
    const QRect a = Image2[std::size_t(indice)]->geometry();
    imagedado->move(a.x() + a.width() / 2 - imagedado->width() / 2,
                    a.y() + a.height() / 2 - imagedado->height() / 2 + px(25));
    imagedado->lower();
    imagedado->show();
}

// The new number in the grid of the numbers drawn, then "N. Boules".
void Form_tavolo::mostra_estratto(int numero) {
    const GrigliaEstratti g = griglia_estratti(partita_.numero_boules());
    if (MSFlexGrid1->righe() != g.righe) MSFlexGrid1->imposta_righe(g.righe);
    MSFlexGrid1->imposta_testo(g.riga, 0, QString::number(numero));
    MSFlexGrid1->imposta_colore_testo(g.riga, 0, colore_estratto(numero));
    MSFlexGrid1->setCurrentCell(g.riga, 0);
    lblstat[0]->setText(partita_.testo_boules());
    MSFlexGrid1->setVerticalScrollBarPolicy(g.barra ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->imposta_larghezza_colonna(0, g.larghezza_colonna);
    if (g.barra) {
        if (auto *cella = MSFlexGrid1->item(g.riga_in_cima, 0))
            MSFlexGrid1->scrollToItem(cella, QAbstractItemView::PositionAtTop);
    } else {
        MSFlexGrid1->scrollToTop();
    }
}

// --- The live methods ---------------------------------------------------------------

void Form_tavolo::metodi_previsionali() {
    ImpostazioniMetodi impostazioni;
    impostazioni.progressione = progressione;
    impostazioni.progressione_sestine = progressione_sestine;
    impostazioni.prob_sestine = prob_sestine();
    const PannelloTavolo pannello = metodi_tavolo(partita_.boule(), impostazioni);
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        const CaptionBlocco &c = pannello.blocchi[std::size_t(b)];
        if (c.puntata) lblgioco[std::size_t(kPuntataBlocco[b])]->setText(*c.puntata);
        if (c.gioco) lblgioco[std::size_t(kGiocoBlocco[b])]->setText(*c.gioco);
    }
    if (pannello.controllo_lampeggio) controllo_previsioni();
}

void Form_tavolo::controllo_previsioni() {
    std::array<QString, LampeggioTavolo::kBlocchi> puntate;
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b)
        puntate[std::size_t(b)] = lblgioco[std::size_t(kPuntataBlocco[b])]->text();
    lampeggio_.controllo_previsioni(puntate);
    applica_lampeggio();
}

void Form_tavolo::Timergioco_Timer(int blocco) {
    if (blocco < 0 || blocco >= LampeggioTavolo::kBlocchi) return;
    lampeggio_.scatto(blocco);
    colora_blocco(blocco);
}

void Form_tavolo::colora_blocco(int blocco) {
    const auto colore = lampeggio_.colore(blocco);
    const std::uint32_t sfondo = colore == LampeggioTavolo::Colore::Rosso
                                     ? kLampoRosso
                                     : (colore == LampeggioTavolo::Colore::Bianco ? kLampoBianco : kSfondoFinestra);
    for (int i : {kPuntataBlocco[blocco], kGiocoBlocco[blocco]})
        imposta_colori(lblgioco[std::size_t(i)], colore_vb(sfondo), colore_vb(kTestoMetodi));
}

// The four timers run as the blinking says (a running one is not restarted,
// so its rhythm goes on); both labels of each block take its colour.
void Form_tavolo::applica_lampeggio() {
    for (int b = 0; b < LampeggioTavolo::kBlocchi; ++b) {
        QTimer *t = Timergioco[std::size_t(b)];
        if (lampeggio_.attivo(b)) {
            if (!t->isActive()) t->start();
        } else {
            t->stop();
        }
        colora_blocco(b);
    }
}

// --- Dragging ----------------------------------------------------------------------

void Form_tavolo::premi(QMouseEvent *e) {
    ultimo_.reset();
    trascinamento_ = true;
    // The desktop moves the window itself where it can; by hand otherwise.
    if (QWindow *w = windowHandle(); w && (e->button() == Qt::LeftButton) && w->startSystemMove())
        trascinamento_ = false;
}

void Form_tavolo::MoveForm(QPoint globale) {
    if (spostamento_in_corso_) return;
    spostamento_in_corso_ = true;
    if (ultimo_) {
        move(pos() + (globale - *ultimo_));
        lascia_eventi();
    }
    ultimo_ = globale;
    spostamento_in_corso_ = false;
}

void Form_tavolo::mousePressEvent(QMouseEvent *e) { premi(e); }

void Form_tavolo::mouseMoveEvent(QMouseEvent *e) {
    if (trascinamento_) MoveForm(e->globalPosition().toPoint());
}

void Form_tavolo::mouseReleaseEvent(QMouseEvent *) { trascinamento_ = false; }

bool Form_tavolo::eventFilter(QObject *o, QEvent *e) {
    const auto tipo = e->type();
    // The frame would take this window with it: its close waits as well.
    if (tipo == QEvent::Close && in_regolamento_ && o == MDIForm1::istanza()) {
        e->ignore();
        cornice_da_chiudere_ = true;
        return true;
    }
    if (o == Image4) {
        if (tipo == QEvent::MouseButtonPress) premi(static_cast<QMouseEvent *>(e));
        else if (tipo == QEvent::MouseMove) mouseMoveEvent(static_cast<QMouseEvent *>(e));
        else if (tipo == QEvent::MouseButtonRelease) trascinamento_ = false;
        return false;
    }
    if (o == Label4 || o == lblannulla) {
        Forma *forma = o == Label4 ? Shaperipeti : Shapeannulla;
        if (tipo == QEvent::MouseButtonPress) {
            forma->setStyleSheet(css(kBottonePremuto, 0xFFFFFF, QStringLiteral("border-radius: 8px;")));
            return true;
        }
        if (tipo == QEvent::MouseButtonRelease) {
            forma->setStyleSheet(css(kBottoneRiposo, 0xFFFFFF, QStringLiteral("border-radius: 8px;")));
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton && static_cast<QWidget *>(o)->rect().contains(m->position().toPoint())) {
                if (o == Label4)
                    Label4_Click();
                else
                    lblannulla_Click();
            }
            return true;
        }
        return false;
    }
    if (o == lblprogr[0] || o == lblprogr[1]) {
        const bool premuto = tipo == QEvent::MouseButtonPress;
        if (premuto || tipo == QEvent::MouseButtonRelease) {
            for (QLabel *l : lblprogr)
                l->setStyleSheet(css(premuto ? 0xFF0000 : 0x0000FF, 0xFFFFFF, QStringLiteral("font-weight: bold;")));
            auto *m = static_cast<QMouseEvent *>(e);
            if (!premuto && m->button() == Qt::LeftButton &&
                static_cast<QWidget *>(o)->rect().contains(m->position().toPoint()))
                lblprogr_Click();
            return true;
        }
        return false;
    }
    if (tipo == QEvent::MouseMove && (o == Frm_dett || (o->isWidgetType() && static_cast<QWidget *>(o)->parentWidget() == Frm_dett))) {
        Frm_dett_MouseMove();
        return false;
    }
    return Finestra::eventFilter(o, e);
}

}  // namespace dq
