/*
 * This is the statistics window for the 24 chances of one permanence. It shows a block naming the
 * permanence, three tables of delay, hits and historical delay, buttons that open the family
 * window, a blinking chooser that opens a list of permanences, and a balance panel. A permanence
 * is set in one of three ways: a choice from the list, consegna_da_gioco or consegna_da_tavolo.
 * Each way first runs passata, which analyses the file under a busy cursor and warns on failure;
 * only on success does it store percorso_ and limite_ and call mostra_statistiche. analizza
 * repeats the pass with those two fields, and Command1_Click hands them to form_stat2.
 * modo_tavolo_, set only by consegna_da_tavolo, decides where the exit button leads.
 */
#include "form_stat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

#include "colori_stat.h"
#include "costruzione.h"
#include "disegno.h"
#include "form_stat2.h"
#include "mdiform1.h"
#include "percorsi.h"
#include "pressione_mouse.h"
#include "routine_finestre.h"
#include "segno_fuoco.h"
#include "servizi.h"
#include "nome_programma.h"
#include "tinte_finestre.h"

namespace dq {

using namespace piattaforma;

namespace {

// Caption of the warning boxes; the window's own title is set in the constructor.
const QString kTitolo = kNomeProgramma;

// Client size in twips, converted by px when the window is sized.
constexpr int kLarghezza = 12555;
constexpr int kAltezza = 7680;

using namespace tinte;
constexpr std::uint32_t kChiaro = kGialloChiaro;  // the chooser, still
// kChiaro and kRossoScelta are the two colours the chooser alternates between. Timer1_Timer tells
// which one is showing by comparing with kChiaro, so the two must differ.
constexpr std::uint32_t kRossoScelta = 0x0000FF;
constexpr std::uint32_t kVerdeChiaro = 0xC0FFC0;  // the list pop-up

// Look of one chance row: the name label's back colour (BGR), white text instead of blue, and the
// row's top in twips. Tops are measured inside the panel holding the row, so Chance Semplici and
// Chance Doppie both start at 720.
struct RigaChance {
    std::uint32_t sfondo;
    bool testo_bianco;
    int top;
};

// clang-format off
constexpr std::array<RigaChance, kChances> kRighe = {{
    {0x0000FF, true, 720},  {0x404040, true, 990},  {0xC0FFFF, false, 1335}, {0x80FFFF, false, 1605},
    {0xC0FFC0, false, 1950}, {0x80FF80, false, 2220},
    {0xFFFFE8, false, 720}, {0xFFFFC0, false, 990}, {0xFFFF00, false, 1260},
    {0xDDFFE1, false, 1605}, {0xC0FFC0, false, 1875}, {0x80FF80, false, 2145},
    {0xC0E0FF, false, 3180}, {0x80C0FF, false, 3450}, {0x0080FF, false, 3720}, {0x404080, true, 4065},
    {0xC0FFC0, false, 4410}, {0x80FF80, false, 4680},
    {0xFFC0C0, false, 5025}, {0xFF8080, false, 5295}, {0xFFFFC0, false, 5640}, {0xFFFF80, false, 5910},
    {0xF5DAED, false, 6260}, {0xFFC0FF, false, 6530},
}};

struct BottoneFamiglia {
    const char *testo;
    int left, width;
    std::uint32_t sfondo;
};
// One button per family, in tab order. Button i selects tab i + 1 in form_stat2, so this order
// must match kOrdineFamiglie; the & marks each access key.
constexpr std::array<BottoneFamiglia, kFamiglie> kBottoni = {{
    {"&Sestine", 105, 945, 0xC0FFC0},     {"Ca&rrè", 1106, 795, 0xFFFFC0},  {"&Terzine", 1957, 1005, 0x0080FF},
    {"&Cavalli", 3018, 915, 0xFFC0FF},    {"&Pieni", 3990, 870, 0xC0C0FF},  {"&Finali", 4920, 795, 0xFFFFC0},
    {"S&erie Speciali", 5760, 1395, 0xFFFFC0},
}};
// clang-format on

QFont carattere(double punti, bool grassetto = true) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// Makes a centred label coloured through colora, 285 twips high unless a height is given. colora
// replaces the label's whole style sheet.
QLabel *casella_colorata(QWidget *padre, const QString &nome, const QString &testo, int left, int top, int width,
                         qint64 sfondo, std::uint32_t colore_testo, int height = 285) {
    auto *l = etichetta(padre, nome, testo, left, top, width, height);
    l->setAlignment(Qt::AlignCenter);
    colora(l, sfondo, colore_testo);
    return l;
}

}  // namespace

// Timer1 gets its 500 ms interval here but starts only in form_load. Each tick flips the chooser's
// colour, so one full blink takes a second.
form_stat::form_stat() : Finestra(kNome) {
    setWindowTitle(QStringLiteral("Ricerche Statistiche"));
    setFont(carattere(9.75));
    setAttribute(Qt::WA_StyledBackground);  // the skin's colour behind the panels
    crea_controlli();
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// Adds a table's title, its four column headings and four labels for each chance from da to a,
// both included. The label arrays are indexed by chance, so the three calls (0..5, 6..11 and
// 12..23) fill all 24 slots between them. The value labels stay empty and white until
// mostra_statistiche.
void form_stat::crea_tabella(QFrame *padre, const QString &titolo, const QString &nome_titolo, int titolo_left,
                             int titolo_top, int titolo_width, int intestazione_top, const std::array<int, 4> &lefts,
                             const std::array<int, 4> &widths, int da, int a) {
    casella_colorata(padre, nome_titolo, titolo, titolo_left, titolo_top, titolo_width, kGiallo, kBlu);
    const char *intestazioni[4] = {"Gioco", "Ritardo", "Frequenza", "Ritardo Storico"};
    for (int c = 0; c < 4; ++c)
        casella_colorata(padre, QStringLiteral("%1_intestazione_%2").arg(nome_titolo).arg(c),
                         QString::fromLatin1(intestazioni[c]), lefts[c], intestazione_top, widths[c], kGrigio, kBlu);
    for (int k = da; k <= a; ++k) {
        const RigaChance &r = kRighe[std::size_t(k)];
        const auto i = std::size_t(k);
        lblnome[i] = casella_colorata(padre, nome_indice("lblnome", k), nome_chance(k), lefts[0], r.top, widths[0],
                                      r.sfondo, r.testo_bianco ? kBianco : kBlu);
        lblritardo[i] = casella_colorata(padre, nome_indice("lblritardo", k), QString(), lefts[1], r.top, widths[1],
                                         kBianco, kTestoNero);
        lblfreq[i] = casella_colorata(padre, nome_indice("lblfreq", k), QString(), lefts[2], r.top, widths[2],
                                      kBianco, kTestoNero);
        lblritst[i] = casella_colorata(padre, nome_indice("lblritst", k), QString(), lefts[3], r.top, widths[3],
                                       kBianco, kTestoNero);
    }
}

void form_stat::crea_controlli() {
    setMinimumSize(px(kLarghezza), px(kAltezza));
    resize(px(kLarghezza), px(kAltezza));

    // Permanence block: the picture under five caption and five value labels.
    Frame1 = pannello(this, "Frame1", 120, 240, 7245, 2010);
    colora(Frame1, 0x008000, kBianco);
    Image1 = etichetta(Frame1, "Image1", QString(), 0, 0, 7245, 2010);
    // The cloth is drawn once at the panel's design size and scaled with the label.
    Image1->setPixmap(disegna_panno(7245, 2010));
    Image1->setScaledContents(true);
    const struct {
        const char *nome, *testo;
        int top;
    } righe_perm[5] = {{"Label2_0", "Permanenza", 90},
                       {"Label1", "Casinò di", 480},
                       {"Label3", "Data", 840},
                       {"Label4", "Tavolo", 1230},
                       {"Label2_1", "N. Boules", 1605}};
    // Five caption and value pairs. lblperm 0..3 hold the name, casino, date and table, and
    // lblperm 4 holds the spin count set by mostra_statistiche.
    for (int i = 0; i < 5; ++i) {
        casella_colorata(Frame1, righe_perm[i].nome, QString::fromUtf8(righe_perm[i].testo), 165, righe_perm[i].top,
                         1665, kVerdePallido, kBlu);
        lblperm[std::size_t(i)] =
            casella_colorata(Frame1, nome_indice("lblperm", i), QString(), 1830, righe_perm[i].top, 5265, kBianco, kTestoNero);
    }

    // The three tables.
    Frame2 = pannello(this, "Frame2", 120, 2520, 7245, 2730);
    Shape2 = bordo(Frame2, "Shape2");
    crea_tabella(Frame2, QStringLiteral("Chance Semplici"), QStringLiteral("titolo_semplici"), 90, 75, 5595, 435,
                 {90, 1275, 2565, 4335}, {1185, 1290, 1770, 2760}, 0, 5);
    Frame3 = pannello(this, "Frame3", 7440, 60, 4965, 6915);
    Shape3 = bordo(Frame3, "Shape3");
    crea_tabella(Frame3, QStringLiteral("Chance Doppie"), QStringLiteral("titolo_doppie"), 90, 75, 4755, 435,
                 {90, 1275, 2085, 3270}, {1185, 810, 1185, 1575}, 6, 11);
    crea_tabella(Frame3, QStringLiteral("Puntate Speciali"), QStringLiteral("titolo_speciali"), 75, 2535, 4770, 2895,
                 {90, 1275, 2085, 3270}, {1185, 810, 1185, 1575}, 12, 23);

    // Family buttons.
    Frame4 = pannello(this, "Frame4", 120, 5640, 7245, 1335);
    Shape4 = bordo(Frame4, "Shape4");
    Label14 = casella_colorata(Frame4, "Label14", QStringLiteral("Chances Multiple,  Finali e Serie Speciali"), 105,
                               105, 7035, kGiallo, kBlu);
    for (int i = 0; i < kFamiglie; ++i) {
        const auto &b = kBottoni[std::size_t(i)];
        auto *p = pulsante(Frame4, nome_indice("Command1", i), QString::fromUtf8(b.testo), b.left, 615, b.width, 345);
        colora(p, b.sfondo, kTestoNero);
        // Appended after colora because colora replaces the whole style sheet; a later colora on
        // this button would drop the rule.
        p->setStyleSheet(p->styleSheet() + QStringLiteral(" QPushButton { padding: 0px; }"));  // narrow for the skin's padding
        // i is captured by value, so each button reports its own index.
        connect(p, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[std::size_t(i)] = p;
    }

    // Chooser: the panel and its caption open the list; Command2 lies below the
    // panel's visible part and is reached only by the caption's access key.
    Frame5 = pannello(this, "Frame5", 120, 7035, 2865, 435);
    Frame5->setCursor(Qt::PointingHandCursor);
    Shape5 = bordo(Frame5, "Shape5");
    Shape5->setStyleSheet(QStringLiteral("#Shape5 { background: transparent; }"));  // the blink shows through
    Label15 = casella_colorata(Frame5, "Label15", QStringLiteral("Sele&zionare Permanenza"), 30, 105, 2790,
                               kTrasparente, kBlu, 240);
    Command2 = pulsante(Frame5, "Command2", QString(), 2415, 525, 300, 240);
    Label15->setBuddy(Command2);
    segna_fuoco_su(Command2, Frame5);  // its focus shows round the chooser
    // Clicking it from the keyboard opens the list, just as a press on the panel does.
    connect(Command2, &QPushButton::clicked, this, [this] { Frame5_Click(); });
    // Left presses on the panel and on its caption reach eventFilter, which opens the list.
    Frame5->installEventFilter(this);
    Label15->installEventFilter(this);
    // Starts on the light colour, so the first tick turns it red.
    colora_scelta(kChiaro);

    // List pop-up, over the family buttons.
    Frame6 = pannello(this, "Frame6", 120, 5175, 6825, 1890);
    colora(Frame6, kVerdeChiaro, kBlu);
    Shape6 = bordo(Frame6, "Shape6");
    Label2_2 = casella_colorata(Frame6, "Label2_2", QStringLiteral("Selezionare la permanenza "), 2040, 60, 2715,
                                kTrasparente, kBlu);
    ListView1 = new ListaReport(Frame6);
    ListView1->setObjectName("ListView1");
    geometria(ListView1, 225, 360, 6360, 1395);
    // The list reports columns counted from 0; the handler takes them counted from 1, and
    // ListView1_ColumnClick subtracts 1 again.
    connect(ListView1, &ListaReport::colonna_cliccata, this, [this](int c) { ListView1_ColumnClick(c + 1); });
    connect(ListView1, &ListaReport::pulsante_premuto, this, [this](int p, QPoint) {
        // Only presses reported as button 1 choose a row.
        if (p != 1) return;
        ignora_secondo_clic();  // the chooser closes under the pointer
        ListView1_Click();
    });
    // eventFilter takes Return, Enter and Escape here before the list handles them.
    ListView1->installEventFilter(this);
    Frame6->hide();

    // Balance panel.
    Frame7 = pannello(this, "Frame7", 3720, 3120, 5415, 1305);
    Shape1 = bordo(Frame7, "Shape1");
    Label16 = casella_colorata(Frame7, "Label16", QStringLiteral("Verifica Equilibrio Durireva "), 225, 135, 4980,
                               kGiallo, kBlu, 315);
    Label16->setFont(carattere(12));
    lblverifica = casella_colorata(Frame7, "lblverifica", QString(), 225, 510, 4980, kBianco, kTestoNero, 315);
    Command4 = pulsante(Frame7, "Command4", QStringLiteral("&Ok"), 2010, 885, 1410, 345);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Frame7->hide();

    Command6 = pulsante(this, "Command6", QStringLiteral("Stampa T&abulato"), 3480, 7065, 1935, 405);
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    Command3 = pulsante(this, "Command3", QStringLiteral("&Verifica Equilibrio Durireva"), 5640, 7065, 2775, 405);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Command7 = pulsante(this, "Command7", QStringLiteral("&Esci"), 10440, 7065, 1935, 405);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// Without the main frame no skin is applied. The list is refitted after the skin is applied, since
// the skin may change its font.
void form_stat::carica_skin() {
    auto *cornice = MDIForm1::istanza();
    if (!cornice) return;
    // Every text is Arial 9.75 pt bold whatever family the skin names; the
    // balance panel's title is larger.
    const QString carattere = QStringLiteral(
        "QWidget { font-family: \"Arial\"; font-size: 9.75pt; font-weight: bold; }\n"
        "QLabel#Label16 { font-size: 12pt; }");
    cornice->Skin1.applica_finestra(this, carattere);
    // The chooser keeps its own colours (it blinks), and so does the list pop-up,
    // whose caption is dark blue on no background of its own; the other panels
    // take the skin's.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame2, Frame3, Frame4, Frame7, ListView1})
        cornice->Skin1.applica_figlio(w, carattere);
    adatta_lista();
}

// The list pop-up shows whole rows and its four columns, inside its panel's border.
void form_stat::adatta_lista() {
    // Pixels kept clear of the panel's border on the right and at the bottom.
    const int margine = 4;
    ListView1->adatta_a_righe_e_colonne(Frame6->width() - ListView1->x() - margine,
                                        Frame6->height() - ListView1->y() - margine);
}

void form_stat::form_load() {
    // Client area as designed; the sub-window adds its own frame around it.
    if (contenitore() != this) contenitore()->adjustSize();
    carica_skin();
    adatta_bordo(Shape6, Frame6);
    adatta_bordo(Shape2, Frame2);
    adatta_bordo(Shape3, Frame3);
    adatta_bordo(Shape4, Frame4);
    adatta_bordo(Shape5, Frame5);
    adatta_bordo(Shape1, Frame7);
    Image1->move(0, 0);

    ListView1->aggiungi_colonna("x1", QStringLiteral("Nome"), 1500);
    ListView1->aggiungi_colonna("x2", QStringLiteral("Casinò"), 2500, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x3", QStringLiteral("Data"), 1000, Qt::AlignHCenter);
    ListView1->aggiungi_colonna("x4", QStringLiteral("Tavolo"), 1000, Qt::AlignHCenter);
    carica_lista_perm(ListView1);
    // The first row is made current only when rows exist, so Return can pick it without a click.
    // adatta_lista runs again now that the list has rows.
    if (ListView1->righe() > 0) ListView1->setCurrentItem(ListView1->riga(0));
    adatta_lista();

    nascondi_barre_cornice();
    centra_form(this);

    // While background play is open this window keeps the focus.
    if (auto *area = Finestre::istanza().area())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *s) { riprendi_fuoco(s); });
    // Blinking starts only once the window is ready; a choice from the list or a hand-over from
    // another window stops it.
    Timer1.start();
}

// Ignores activations of nothing or of this window's own frame, and acts only while form_gruppi is
// loaded. The deferred lambda checks that and visibility again, since either can change before it
// runs.
void form_stat::riprendi_fuoco(QWidget *attivata) {
    if (!attivata || attivata == contenitore()) return;
    if (!form_caricata("form_gruppi")) return;
    // Later, once the activation that took the focus away has finished.
    QTimer::singleShot(0, this, [this] {
        if (form_caricata("form_gruppi") && visibile()) mostra();
    });
}

// Gives the focus to the family window if it is visible, otherwise to this window; when neither is
// visible nothing happens.
void form_stat::prendi_fuoco() {
    auto &reg = Finestre::istanza();
    for (const char *nome : {"form_stat2", "form_stat"}) {
        if (auto *f = reg.trova(QString::fromLatin1(nome)); f && f->visibile()) {
            f->mostra();
            f->setFocus();
            return;
        }
    }
}

// The Clessidra lives only in the inner block, so the busy cursor ends before any warning appears.
// An empty result means the pass failed and the user has been told; nothing in the window has
// changed.
std::optional<StatisticheStat> form_stat::passata(const QString &file, const LimiteSpin &limite) {
    QString errore;
    std::optional<StatisticheStat> s;
    {
        Clessidra clessidra;
        s = analizza_permanenza(file, limite, &errore);
    }
    if (!s)
        messaggi().avviso(this, QStringLiteral("Impossibile calcolare le statistiche.\n\n") + errore, kTitolo);
    return s;
}

// Repeats the pass with the stored path and limit. It returns false when no permanence has been
// chosen yet or the pass fails, and the labels then keep their old values.
bool form_stat::analizza() {
    if (percorso_.isEmpty()) return false;
    const auto s = passata(percorso_, limite_);
    if (!s) return false;
    mostra_statistiche(*s);
    return true;
}

// Fills the three values of each of the 24 chances and recolours the delay by its band.
// colore_ritardo_stat wants the row number, hence r + 1. colora resets the label's style each
// time, so an earlier colour does not linger.
void form_stat::mostra_statistiche(const StatisticheStat &s) {
    for (int r = 0; r < kChances; ++r) {
        const auto i = std::size_t(r);
        const StatisticaRitardi &st = s.chances[i];
        lblritardo[i]->setText(QString::number(st.ritardo));
        lblfreq[i]->setText(QString::number(st.frequenza));
        lblritst[i]->setText(QString::number(st.ritardo_storico));
        colora(lblritardo[i], sfondo_classe_stat(colore_ritardo_stat(r + 1, st.ritardo)), kTestoNero);
    }
    lblperm[4]->setText(QString::number(s.spin));
}

// Opened from background play on the whole permanence. A failed pass closes the window. On success
// only the name label is set, and the chooser is hidden and stops blinking, so the permanence
// cannot be changed here.
bool form_stat::consegna_da_gioco(const QString &file, const QString &nome) {
    const auto s = passata(file, LimiteSpin());
    if (!s) {
        chiudi();
        return false;
    }
    percorso_ = file;
    limite_ = LimiteSpin();
    lblperm[0]->setText(nome);
    mostra();
    Frame5->hide();
    Timer1.stop();
    mostra_statistiche(*s);
    lascia_eventi();
    return true;
}

// Opened from the table on the spins played so far. The exit button and modo_tavolo_ change before
// the pass, so that on failure Command7_Click already takes the table branch and returns there.
// The chooser stays with a new caption but stops blinking.
bool form_stat::consegna_da_tavolo(const QString &file, const IntestazionePerm &h, int spin_giocate) {
    Command7->setText(QStringLiteral("Simulazion&e"));
    modo_tavolo_ = true;
    Label15->setText(QStringLiteral("Cambiare Permanen&za"));
    Timer1.stop();
    const LimiteSpin limite = LimiteSpin::spin_giocate(spin_giocate);
    const auto s = passata(file, limite);
    if (!s) {
        Command7_Click();  // back to the table
        return false;
    }
    percorso_ = file;
    limite_ = limite;
    lblperm[0]->setText(h.nome);
    lblperm[1]->setText(h.casino);
    lblperm[2]->setText(h.data);
    lblperm[3]->setText(h.tavolo);
    mostra_statistiche(*s);
    mostra();
    lascia_eventi();
    return true;
}

// colora also stores the colour in the property that Timer1_Timer reads back.
void form_stat::colora_scelta(std::uint32_t bgr) { colora(Frame5, bgr, kBlu); }

// Moves the list pop-up to its place, raises it over the family buttons and gives the list the
// focus, all inside a Blocco on the main frame.
void form_stat::Frame5_Click() {
    Blocco blocco(MDIForm1::istanza());
    sposta(Frame6, 120, 5175);
    Frame6->raise();
    Frame6->show();
    ListView1->setFocus();
    lascia_eventi();
}

// The list pop-up closes; the focus it had goes back to the chooser that
// opened it, never on to the next button in the tab order.
void form_stat::chiudi_elenco() {
    // The focus moves only if it was inside the pop-up and Command2 can take it; Command2 is
    // hidden with the chooser after consegna_da_gioco.
    if (Frame6->isAncestorOf(QApplication::focusWidget()) && Command2->isVisibleTo(this)) Command2->setFocus();
    Frame6->hide();
}

void form_stat::ListView1_Click() {
    // An empty list just closes. The row used is the selected one, else the current one; with
    // neither, nothing happens.
    if (ListView1->righe() == 0) {
        chiudi_elenco();
        return;
    }
    QTreeWidgetItem *riga = ListView1->selezionata();
    if (!riga) riga = ListView1->currentItem();
    if (!riga) return;
    // The permanence's name is kept in column 0's user data and turned into a file path.
    const QString nome = riga->data(0, Qt::UserRole).toString();
    const QString file = percorso_permanenza(nome);
    // The choice takes effect only once its pass has succeeded.
    const auto s = passata(file, LimiteSpin());
    // On failure the list stays open, and the previous permanence, its labels and its limit stay
    // in force.
    if (!s) return;
    Blocco blocco(MDIForm1::istanza());
    percorso_ = file;
    lblperm[0]->setText(riga->text(0));
    lblperm[1]->setText(riga->text(1));
    lblperm[2]->setText(riga->text(2));
    lblperm[3]->setText(riga->text(3));
    // Blinking stops on the light colour and the limit goes back to the whole permanence;
    // modo_tavolo_ is left as it was.
    colora_scelta(kChiaro);
    chiudi_elenco();
    Timer1.stop();
    limite_ = LimiteSpin();
    mostra_statistiche(*s);
    Label15->setText(QStringLiteral("Cambiare Permanen&za"));
    lascia_eventi();
}

void form_stat::ListView1_KeyDown(int tasto) {
    if (tasto == Qt::Key_Escape) chiudi_elenco();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) ListView1_Click();
}

void form_stat::ListView1_ColumnClick(int colonna) { ListView1->alterna_ordinamento(colonna - 1); }

// Light turns red and any other colour turns light, so the chooser changes every 500 ms.
void form_stat::Timer1_Timer() { colora_scelta(sfondo_di(Frame5) == kChiaro ? kRossoScelta : kChiaro); }

// The multiple-chance window on the family of the button, with this window's
// permanence and limit; this window hides and keeps everything it shows. A
// pass that fails closes the new window and leaves this one as it was.
void form_stat::Command1_Click(int indice) {
    // Does nothing for an index outside the seven families or before any permanence is named. The
    // five permanence labels are passed across as they are.
    if (indice < 0 || indice >= kFamiglie || lblperm[0]->text().isEmpty()) return;
    auto *famiglie = Finestre::istanza().get<form_stat2>();
    std::array<QString, 5> etichette;
    for (std::size_t i = 0; i < 5; ++i) etichette[i] = lblperm[i]->text();
    famiglie->imposta_permanenza(percorso_, etichette, limite_);
    // The pass (and its message, if any) before the drawing is frozen.
    if (!famiglie->analizza()) {
        famiglie->chiudi();
        return;
    }
    Blocco blocco(MDIForm1::istanza());
    // The tabs count from 1, hence indice + 1.
    famiglie->TabStrip1->seleziona(indice + 1);
    famiglie->mostra();
    nascondi();
    lascia_eventi();
}

void form_stat::Command3_Click() {
    // Needs a chosen permanence, like the family buttons.
    if (lblperm[0]->text().isEmpty()) return;
    Blocco blocco(MDIForm1::istanza());
    // The wheel is judged balanced: no measure of imbalance is defined.
    lblverifica->setText(QStringLiteral("Durireva Stabile"));
    Frame7->raise();
    Frame7->show();
    Command4->setFocus();
    lascia_eventi();
}

// The panel closes; the focus it had goes back to the button that opened it.
void form_stat::Command4_Click() {
    if (Frame7->isAncestorOf(QApplication::focusWidget())) Command3->setFocus();
    Frame7->hide();
}

// Outside table mode, if form_gruppi is not loaded, the frame's bars and the operating menu come
// back before the window closes; with form_gruppi loaded the window only closes. In table mode the
// window closes, the bars return, and Form_tavolo, if registered, is shown once pending events
// have run.
void form_stat::Command7_Click() {
    auto *cornice = MDIForm1::istanza();
    auto &reg = Finestre::istanza();
    if (!modo_tavolo_) {
        Blocco blocco(cornice);
        if (!form_caricata("form_gruppi")) {
            mostra_barre_cornice();
            torna_al_menu_operativo();
        }
        chiudi();
        lascia_eventi();
        return;
    }
    Blocco blocco(cornice);
    chiudi();
    mostra_barre_cornice();
    lascia_eventi();
    if (auto *tavolo = reg.trova("Form_tavolo")) tavolo->mostra();
    lascia_eventi();
}

// A left press on the chooser panel or its caption opens the list and is consumed. In the list,
// Escape, Return and Enter go to ListView1_KeyDown and are consumed; all other events pass to the
// base filter.
bool form_stat::eventFilter(QObject *o, QEvent *e) {
    if ((o == Frame5 || o == Label15) && pressione_mouse(e) &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        Frame5_Click();
        return true;
    }
    if (o == ListView1 && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent *>(e)->key();
        if (tasto == Qt::Key_Escape || tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            ListView1_KeyDown(tasto);
            return true;
        }
    }
    return Finestra::eventFilter(o, e);
}

}  // namespace dq
