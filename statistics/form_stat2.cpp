/*
 * Builds and drives the multiple-chance window: the constructor lays out the permanence panel, a
 * tab strip with one tab per family, the grid and four sort buttons. The statistics window hands
 * over the file, the five labels and the spin limit through imposta_permanenza. Then analizza runs
 * the one pass that fills stat_, and without it mostra_famiglia and ordina do nothing. A tab click
 * finds its family by key and rebuilds the grid in natural order, while a sort button rewrites
 * only the rows of the family named by the first button's caption. The exit closes this window and
 * shows the statistics window again if it is still open.
 */
#include "form_stat2.h"

#include <QLinearGradient>
#include <QMdiArea>
#include <QPainter>
#include <QTimer>

#include "colori_stat.h"
#include "costruzione.h"
#include "disegno.h"
#include "form_stat.h"
#include "mdiform1.h"
#include "routine_finestre.h"
#include "servizi.h"
#include "nome_programma.h"
#include "tinte_finestre.h"

namespace dq {

using namespace piattaforma;

namespace {

// Title of the warning box that analizza shows on a failed pass.
const QString kTitolo = kNomeProgramma;

// Sizes here are design units, like every position passed to geometria, pannello and pulsante; px
// converts only the window's own size.
constexpr int kLarghezza = 7380;
constexpr int kAltezza = 7020;
constexpr int kTabLeft = 120, kTabTop = 2220, kTabWidth = 7095, kTabHeight = 4320;
constexpr int kGrigliaTop = 2760, kGrigliaAltezza = 3515;
// Widths of the label, delay, hits and historical columns; the last three match the widths of sort
// buttons 1 to 3.
constexpr std::array<int, 4> kLarghezzeColonne = {1920, 1290, 1290, 1695};
using namespace tinte;

QFont carattere() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

}  // namespace

form_stat2::form_stat2() : Finestra(kNome) {
    setWindowTitle(QStringLiteral("Ricerche Statistiche - Chance Multiple"));
    setFont(carattere());
    setAttribute(Qt::WA_StyledBackground);  // the skin's colour behind the panels
    crea_controlli();
}

void form_stat2::crea_controlli() {
    setMinimumSize(px(kLarghezza), px(kAltezza));
    resize(px(kLarghezza), px(kAltezza));

    Frame1 = pannello(this, "Frame1", 465, 120, 6435, 2010);
    Image1 = etichetta(Frame1, "Image1", QString(), 0, 0, 6435, 2010);
    Image1->setPixmap(disegna_panno(6435, 2010));
    Image1->setScaledContents(true);
    const struct {
        const char *nome, *testo;
        int top;
    } righe[5] = {{"Label2_0", "Permanenza", 105},
                  {"Label1", "Casino di", 480},
                  {"Label3", "Data", 855},
                  {"Label4", "Tavolo", 1230},
                  {"Label2_1", "N. Boules", 1605}};
    // Each row pairs a caption at left 165 with an empty value label at 1830; imposta_permanenza
    // fills the values and the print reads them back.
    for (int i = 0; i < 5; ++i) {
        auto *c = etichetta(Frame1, righe[i].nome, QString::fromLatin1(righe[i].testo), 165, righe[i].top, 1665, 285);
        c->setAlignment(Qt::AlignCenter);
        colora(c, kVerdePallido, kBlu);
        auto *v = etichetta(Frame1, nome_indice("lblperm", i), QString(), 1830, righe[i].top, 4425, 285);
        v->setAlignment(Qt::AlignCenter);
        colora(v, 0xFFFFFF, 0x000000);
        lblperm[std::size_t(i)] = v;
    }

    TabStrip1 = new TabStrip(this);
    TabStrip1->setObjectName("TabStrip1");
    geometria(TabStrip1, kTabLeft, kTabTop, kTabWidth, kTabHeight);
    // Tabs follow kOrdineFamiglie and carry each family's key, which TabStrip1_Click matches back
    // to the family.
    for (Famiglia f : kOrdineFamiglie) {
        const auto &d = dati_famiglia(f);
        TabStrip1->aggiungi_scheda(testo(d.chiave), testo(d.scheda));
    }
    connect(TabStrip1, &TabStrip::clic, this, [this] { TabStrip1_Click(); });
    // Seven bold captions in the strip's width: tabs with a little room round
    // their captions, without the scroll arrows.
    TabStrip1->barra()->setUsesScrollButtons(false);
    TabStrip1->barra()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));

    MSFlexGrid1 = new Griglia(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    geometria(MSFlexGrid1, 375, kGrigliaTop, 6450, 3660);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);

    const struct {
        const char *testo;
        int left, width;
    } bottoni[4] = {{"&Sestine", 460, 1950}, {"&Ritardo", 2410, 1290}, {"&Frequenza", 3700, 1290},
                    {"Ritardo S&torico", 4990, 1695}};
    for (int i = 0; i < 4; ++i) {
        auto *b = pulsante(this, nome_indice("Command1", i), QString::fromLatin1(bottoni[i].testo), bottoni[i].left,
                           2790, bottoni[i].width, 300);
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        // The design position, which every view starts from.
        b->setProperty("Tag", QString::number(bottoni[i].left));
        // The button's index becomes the Ordinamento passed to ordina through Command1_Click.
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[std::size_t(i)] = b;
    }
    Command3 = pulsante(this, "Command3", QStringLiteral("Sta&mpa"), 480, 6630, 2280, 375);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Command2 = pulsante(this, "Command2", QStringLiteral("&Esci"), 4320, 6630, 2280, 375);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void form_stat2::carica_skin() {
    // The skin is applied only when the main window exists, but the grid's outer and line colours
    // below are set either way.
    if (auto *c = MDIForm1::istanza()) {
        // Every text, the grid's and the tabs' included, is Arial 9.75 pt bold
        // whatever family the skin names.
        const QString carattere =
            QStringLiteral("QWidget { font-family: \"Arial\"; font-size: 9.75pt; font-weight: bold; }");
        c->Skin1.applica_finestra(this, carattere);
        c->Skin1.applica_figlio(MSFlexGrid1, carattere);
        c->Skin1.applica_figlio(Frame1, carattere);
    }
    // The grid's own sheet (outside area and lines) over whatever the skin
    // gave it; the cells keep the colours the family view gave them.
    MSFlexGrid1->imposta_colore_esterno(0x808080);
    MSFlexGrid1->imposta_colore_linee(0x808080);
}

void form_stat2::form_load() {
    // When the window sits inside a container, the container is resized to fit it before centring.
    if (contenitore() != this) contenitore()->adjustSize();
    carica_skin();
    // A grid like a fresh cell grid: white cells, black text, grey headings.
    MSFlexGrid1->imposta_colori_celle(kBianco, kTestoNero);
    MSFlexGrid1->imposta_colori_fisse(kGrigio, kTestoNero);
    Image1->move(0, 0);
    centra_form(this);
    // Every change of active subwindow goes through riprendi_fuoco, for as long as this window
    // lives.
    if (auto *area = Finestre::istanza().area())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *s) { riprendi_fuoco(s); });
}

void form_stat2::riprendi_fuoco(QWidget *attivata) {
    // Nothing happens when activation is cleared, when this window's own container is activated,
    // or when form_gruppi is not loaded.
    if (!attivata || attivata == contenitore() || !form_caricata("form_gruppi")) return;
    // Deferred until the activation in progress has finished; both conditions are checked again
    // because either may have changed in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (form_caricata("form_gruppi") && visibile()) mostra();
    });
}

void form_stat2::imposta_permanenza(const QString &percorso, const std::array<QString, 5> &etichette,
                                    const LimiteSpin &limite) {
    percorso_ = percorso;
    limite_ = limite;
    for (std::size_t i = 0; i < 5; ++i) lblperm[i]->setText(etichette[i]);
}

bool form_stat2::analizza() {
    QString errore;
    {
        Clessidra clessidra;
        // stat_ is overwritten even on failure, so a failed pass leaves the family views with
        // nothing to show.
        stat_ = analizza_permanenza(percorso_, limite_, &errore);
    }
    if (!stat_)
        messaggi().avviso(this, QStringLiteral("Impossibile calcolare le statistiche.\n\n") + errore, kTitolo);
    return stat_.has_value();
}

void form_stat2::TabStrip1_Click() {
    const bool visibile_ora = visibile();
    // Updates are blocked only while the window is visible, and unblocked after pending events
    // have run.
    if (visibile_ora) blocca_aggiornamento(MDIForm1::istanza());
    const QString chiave = TabStrip1->chiave_selezionata();
    // A key that matches no family leaves the grid as it was.
    for (Famiglia f : kOrdineFamiglie)
        if (testo(dati_famiglia(f).chiave) == chiave) mostra_famiglia(f);
    if (visibile_ora) {
        lascia_eventi();
        sblocca_aggiornamento();
    }
}

void form_stat2::mostra_famiglia(Famiglia f) {
    if (!stat_) return;
    const auto &d = dati_famiglia(f);
    const auto &membri = stat_->famiglia(f);
    const int m = d.membri;
    nomi_gruppi_.clear();
    ordine_gruppi_.clear();
    // Natural-order keys run downward: for a family of 6 members, labels 0..5 get keys
    // 6,5,4,3,2,1.
    for (int p = 0; p < m; ++p) {
        nomi_gruppi_ << etichetta_membro(f, p);
        ordine_gruppi_.push_back(m - p);
    }
    auto *g = MSFlexGrid1;
    g->imposta_colonne(4);
    g->imposta_righe(m + 1);
    for (int c = 0; c < 4; ++c) g->imposta_larghezza_colonna(c, kLarghezzeColonne[std::size_t(c)]);
    for (int r = 0; r <= m; ++r) g->imposta_altezza_riga(r, kAltezzaRigaGriglia);
    dimensioni(g, d.larghezza_griglia, kGrigliaAltezza);
    // famiglia_mostrata identifies the family by this caption, so every family needs a distinct
    // one.
    Command1[0]->setText(testo(d.didascalia));
    // Each shift starts from the design position kept in Tag, so switching tabs never piles one
    // family's shift on another's.
    for (QPushButton *b : Command1) sposta(b, b->property("Tag").toString().toInt() + d.spostamento_pulsanti, 2790);
    // Centred under the tab strip: a grid 6450 wide lands at 120 + 3547 - 3225 = 442.
    sposta(g, kTabLeft + kTabWidth / 2 - d.larghezza_griglia / 2, kGrigliaTop);
    for (int c = 0; c < 4; ++c) g->imposta_allineamento_colonna(c, Qt::AlignCenter);
    g->imposta_fisse(1, 1);
    g->imposta_colori_fisse(kGrigio, kTestoNero);
    g->imposta_testo(0, 0, testo(d.intestazione));
    g->imposta_testo(0, 1, QStringLiteral("Ritardo"));
    g->imposta_testo(0, 2, QStringLiteral("Frequenza"));
    g->imposta_testo(0, 3, QStringLiteral("Ritardo Storico"));
    for (int p = 1; p <= m; ++p) {
        const StatisticaRitardi &s = membri[std::size_t(p - 1)];
        g->imposta_testo(p, 0, nomi_gruppi_[p - 1]);
        g->imposta_colore_sfondo(p, 0, sfumatura_riga(f, p));
        g->imposta_testo(p, 1, QString::number(s.ritardo));
        // Only the delay cell is coloured by band, and the natural view uses the family's
        // fascia_vista.
        g->imposta_colore_sfondo(p, 1, colore_fascia(d.fascia_vista, s.ritardo));
        g->imposta_testo(p, 2, QString::number(s.frequenza));
        g->imposta_testo(p, 3, QString::number(s.ritardo_storico));
    }
    g->scrollToTop();
}

std::optional<Famiglia> form_stat2::famiglia_mostrata() const {
    // Before any family is shown, the caption matches no family and the result is empty.
    const QString didascalia = Command1[0]->text();
    for (Famiglia f : kOrdineFamiglie)
        if (testo(dati_famiglia(f).didascalia) == didascalia) return f;
    return std::nullopt;
}

void form_stat2::ordina(Ordinamento o) {
    const auto f = famiglia_mostrata();
    if (!f || !stat_) return;
    Blocco blocco(MDIForm1::istanza());
    const auto &d = dati_famiglia(*f);
    const auto &membri = stat_->famiglia(*f);
    // posizioni lists member indices in the new order, one per grid row.
    const auto posizioni = ordina_famiglia(membri, o);
    auto *g = MSFlexGrid1;
    // The grid stays hidden while its rows are rewritten and comes back only once every row is
    // done.
    g->hide();
    // The rows take the members in their new order; the label column keeps
    // each row's shade.
    for (int r = 1; r <= int(posizioni.size()); ++r) {
        const int p = posizioni[std::size_t(r - 1)];
        const StatisticaRitardi &s = membri[std::size_t(p)];
        g->imposta_testo(r, 0, etichetta_membro(*f, p));
        g->imposta_testo(r, 1, QString::number(s.ritardo));
        g->imposta_testo(r, 2, QString::number(s.frequenza));
        g->imposta_testo(r, 3, QString::number(s.ritardo_storico));
        // The sorted view colours delays by fascia_ordinamento, which can differ from the natural
        // view's band.
        g->imposta_colore_sfondo(r, 1, colore_fascia(d.fascia_ordinamento, s.ritardo));
    }
    g->scrollToTop();
    g->show();
    lascia_eventi();
}

void form_stat2::Command1_Click(int indice) {
    // Indices outside 0..3 are ignored; a valid one is recorded in the strip's tag before sorting.
    if (indice < 0 || indice > 3) return;
    TabStrip1->tag = QString::number(indice);
    ordina(Ordinamento(indice));
}

void form_stat2::Command2_Click() {
    // The main window stays blocked until the statistics window is shown and pending events have
    // run.
    Blocco blocco(MDIForm1::istanza());
    chiudi();
    if (auto *stat = Finestre::istanza().se_aperta<form_stat>()) stat->mostra();
    lascia_eventi();
}

}  // namespace dq
