/*
 * A read-only table that shows text in cells sized and coloured from design numbers. Cells are
 * created lazily through cella(), which gives each new item its column's alignment and the colours
 * for fixed or ordinary cells. Grid-wide colours are kept as qint64, where a negative value means
 * unset. PittoreCelle paints every cell from its item's roles, and a style sheet carries the area
 * outside the cells, the lines and the selection. When barra_ is set, navigation keys and the
 * wheel drive that bar instead of the grid.
 */
#include "griglia.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "disegno.h"
#include "segno_fuoco.h"

namespace dq::piattaforma {

namespace {
// The inverse of colore_vb, with red in the lowest byte: QColor(255,0,0) gives 0xFF and
// QColor(0,0,255) gives 0xFF0000.
std::uint32_t in_bgr(const QColor &c) { return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16; }
}  // namespace

// Each cell: its back colour filled, its text in its own colour and font, the
// selection's colours when selected. Nothing of the style decides them.
class PittoreCelle : public QStyledItemDelegate {
public:
    explicit PittoreCelle(Griglia *g) : QStyledItemDelegate(g), g_(g) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opzioni, const QModelIndex &i) const override {
        // Selection colours, when set (>= 0), take precedence over the cell's own colours and the
        // grid's defaults.
        const bool selezionata = opzioni.state & QStyle::State_Selected;
        QColor sfondo, testo;
        if (selezionata && g_->sfondo_selezione_ >= 0) sfondo = colore_vb(std::uint32_t(g_->sfondo_selezione_));
        if (selezionata && g_->testo_selezione_ >= 0) testo = colore_vb(std::uint32_t(g_->testo_selezione_));
        // Fallback order is the item's BackgroundRole, then sfondo_celle_, then the palette's Base
        // colour.
        if (!sfondo.isValid()) {
            const QVariant v = i.data(Qt::BackgroundRole);
            sfondo = v.isValid() ? v.value<QBrush>().color()
                                 : (g_->sfondo_celle_ >= 0 ? colore_vb(std::uint32_t(g_->sfondo_celle_))
                                                           : g_->palette().color(QPalette::Base));
        }
        if (!testo.isValid()) {
            const QVariant v = i.data(Qt::ForegroundRole);
            testo = v.isValid() ? v.value<QBrush>().color()
                                : (g_->testo_celle_ >= 0 ? colore_vb(std::uint32_t(g_->testo_celle_))
                                                         : g_->palette().color(QPalette::Text));
        }
        // Saving and restoring keeps this cell's clip, font and pen from reaching the next cell
        // painted.
        p->save();
        // The clip cuts any text wider than its cell, in keeping with ElideNone.
        p->setClipRect(opzioni.rect);
        p->fillRect(opzioni.rect, sfondo);
        const QString t = i.data(Qt::DisplayRole).toString();
        if (!t.isEmpty()) {
            const QVariant f = i.data(Qt::FontRole);
            p->setFont(f.isValid() ? f.value<QFont>() : g_->font());
            p->setPen(testo);
            const QVariant a = i.data(Qt::TextAlignmentRole);
            const int allineamento = a.isValid() ? a.toInt() : int(Qt::AlignCenter);
            // The one-pixel inset on each side is the margin that adatta_carattere allows for with
            // kMargine.
            p->drawText(opzioni.rect.adjusted(1, 0, -1, 0), allineamento, t);
        }
        p->restore();
    }

private:
    Griglia *g_;
};

Griglia::Griglia(QWidget *padre) : QTableWidget(padre) {
    // The delegate is parented to the grid, so it is destroyed with it.
    setItemDelegate(new PittoreCelle(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Columns and rows take the sizes they are given, however small, and a
    // text too wide for its cell is cut, not shortened with dots.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The grids only show: Tab goes on to the next control rather than from cell to cell.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        setCurrentCell(r, c);
        emit cella_cliccata(r, c);
    });
}

// The focus mark is painted after the table, so it sits over the cells, and only while the grid
// has focus.
void Griglia::paintEvent(QPaintEvent *e) {
    QTableWidget::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(viewport());
    disegna_segno_fuoco(p, viewport()->rect(), 2);
}

void Griglia::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    // Scrolling shifts the viewport's pixels, the focus mark among them, so a repaint puts the
    // mark back in place.
    if (hasFocus()) viewport()->update();
}

void Griglia::keyPressEvent(QKeyEvent *e) {
    // With no bar attached, keys behave as in an ordinary table.
    if (!barra_) return QTableWidget::keyPressEvent(e);
    QAbstractSlider::SliderAction azione = QAbstractSlider::SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Up: azione = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Down: azione = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: azione = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: azione = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: azione = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: azione = QAbstractSlider::SliderToMaximum; break;
    // Keys other than these six, Tab among them, keep the table's own handling.
    default: return QTableWidget::keyPressEvent(e);
    }
    // The page is the bar's: the grid's own current cell does not move.
    if (barra_->isEnabled()) barra_->triggerAction(azione);
    // The key is accepted even when the bar is disabled, so it does not reach the parent.
    e->accept();
}

void Griglia::wheelEvent(QWheelEvent *e) {
    if (!barra_) return QTableWidget::wheelEvent(e);
    // The wheel event is handed to the bar, so the grid's own view does not scroll.
    QCoreApplication::sendEvent(barra_, e);
}

// Every missing cell is created so that each one gets its default colours and alignment; rows
// dropped by a smaller count go with their items.
void Griglia::imposta_righe(int righe) {
    setRowCount(righe);
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < columnCount(); ++c) cella(r, c);
}

void Griglia::imposta_colonne(int colonne) {
    setColumnCount(colonne);
    // The width and alignment lists are kept the same length as the columns; a new column starts
    // with width 0 and an empty alignment, which cella() turns into centred.
    larghezze_.resize(colonne);
    allineamenti_.resize(colonne);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < colonne; ++c) cella(r, c);
}

// Only the counts are stored: they affect cells created afterwards and the next
// applica_colori_base, not colours already set.
void Griglia::imposta_fisse(int righe_fisse, int colonne_fisse) {
    righe_fisse_ = righe_fisse;
    colonne_fisse_ = colonne_fisse;
}

QTableWidgetItem *Griglia::cella(int riga, int colonna) {
    // Returns null outside the grid, so every setter that goes through cella() ignores
    // out-of-range cells.
    if (riga < 0 || colonna < 0 || riga >= rowCount() || colonna >= columnCount()) return nullptr;
    auto *it = item(riga, colonna);
    if (!it) {
        it = new QTableWidgetItem;
        const Qt::Alignment a = colonna < allineamenti_.size() ? allineamenti_[colonna] : Qt::Alignment();
        it->setTextAlignment(a ? a : (Qt::AlignCenter));
        const bool f = fissa(riga, colonna);
        const qint64 sfondo = f ? sfondo_fisse_ : sfondo_celle_;
        const qint64 testo = f ? testo_fisse_ : testo_celle_;
        // A fixed cell with no colour of its own takes the palette's button brush.
        if (sfondo >= 0)
            it->setBackground(colore_vb(std::uint32_t(sfondo)));
        else if (f)
            it->setBackground(palette().button());
        if (testo >= 0) it->setForeground(colore_vb(std::uint32_t(testo)));
        setItem(riga, colonna, it);
    }
    return it;
}

// Reading does not create a cell; a missing one reads as empty.
QString Griglia::testo(int riga, int colonna) const {
    auto *it = item(riga, colonna);
    return it ? it->text() : QString();
}

void Griglia::imposta_testo(int riga, int colonna, const QString &t) {
    if (auto *it = cella(riga, colonna)) it->setText(t);
}

void Griglia::imposta_colore_sfondo(int riga, int colonna, std::uint32_t bgr) {
    if (auto *it = cella(riga, colonna)) it->setBackground(colore_vb(bgr));
}

void Griglia::imposta_colore_testo(int riga, int colonna, std::uint32_t bgr) {
    if (auto *it = cella(riga, colonna)) it->setForeground(colore_vb(bgr));
}

std::uint32_t Griglia::colore_sfondo(int riga, int colonna) const {
    auto *it = item(riga, colonna);
    // A cell never created reads as white, 0xFFFFFF.
    return it ? in_bgr(it->background().color()) : 0xFFFFFF;
}

std::uint32_t Griglia::colore_testo(int riga, int colonna) const {
    auto *it = item(riga, colonna);
    // A cell never created reads as black, 0.
    return it ? in_bgr(it->foreground().color()) : 0;
}

void Griglia::imposta_dimensione_carattere(int riga, int colonna, double punti) {
    if (auto *it = cella(riga, colonna)) {
        // Starting from the cell's own font, or else the grid's, means only the size changes.
        QFont f = it->data(Qt::FontRole).isValid() ? it->font() : font();
        f.setPointSizeF(punti);
        it->setFont(f);
    }
}

double Griglia::dimensione_carattere(int riga, int colonna) const {
    auto *it = item(riga, colonna);
    // Cells without a font of their own follow the grid's font size.
    return it && it->data(Qt::FontRole).isValid() ? it->font().pointSizeF() : font().pointSizeF();
}

void Griglia::imposta_dimensione_griglia(double punti) {
    QFont f = font();
    f.setPointSizeF(punti);
    setFont(f);
}

// The cells' text colour also goes into the style sheet; fixed-cell colours change only the items.
void Griglia::imposta_colori_celle(std::uint32_t sfondo, std::uint32_t testo) {
    sfondo_celle_ = sfondo;
    testo_celle_ = testo;
    applica_colori_base();
    aggiorna_foglio();
}

void Griglia::imposta_colori_fisse(std::uint32_t sfondo, std::uint32_t testo) {
    sfondo_fisse_ = sfondo;
    testo_fisse_ = testo;
    applica_colori_base();
}

void Griglia::imposta_colori_selezione(std::uint32_t sfondo, std::uint32_t testo) {
    sfondo_selezione_ = sfondo;
    testo_selezione_ = testo;
    aggiorna_foglio();
}

void Griglia::imposta_colore_esterno(std::uint32_t bgr) {
    esterno_ = bgr;
    aggiorna_foglio();
}

void Griglia::imposta_colore_linee(std::uint32_t bgr) {
    linee_ = bgr;
    aggiorna_foglio();
}

// Only existing items are touched, and an unset (negative) colour leaves an item's current colour
// as it is.
void Griglia::applica_colori_base() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            auto *it = item(r, c);
            if (!it) continue;
            const bool f = fissa(r, c);
            const qint64 sfondo = f ? sfondo_fisse_ : sfondo_celle_;
            const qint64 testo = f ? testo_fisse_ : testo_celle_;
            if (sfondo >= 0) it->setBackground(colore_vb(std::uint32_t(sfondo)));
            if (testo >= 0) it->setForeground(colore_vb(std::uint32_t(testo)));
        }
}

// The grid's own style sheet carries what item colours cannot: the area outside
// the cells, the lines and the selection. It sits above any skin of the window.
void Griglia::aggiorna_foglio() {
    // Turns a stored design number into the "#rrggbb" form the style sheet takes.
    auto nome = [](qint64 bgr) { return colore_vb(std::uint32_t(bgr)).name(); };
    QString regole;
    if (esterno_ >= 0) regole += QStringLiteral("background-color: %1; ").arg(nome(esterno_));
    if (testo_celle_ >= 0) regole += QStringLiteral("color: %1; ").arg(nome(testo_celle_));
    if (linee_ >= 0) regole += QStringLiteral("gridline-color: %1; ").arg(nome(linee_));
    if (sfondo_selezione_ >= 0)
        regole += QStringLiteral("selection-background-color: %1; ").arg(nome(sfondo_selezione_));
    if (testo_selezione_ >= 0)
        regole += QStringLiteral("selection-color: %1; ").arg(nome(testo_selezione_));
    // With no rules set, the sheet is cleared, and the grid takes whatever style it inherits.
    setStyleSheet(regole.isEmpty() ? QString() : QStringLiteral("QTableWidget { %1}").arg(regole));
}

void Griglia::imposta_larghezza_colonna(int colonna, int twip) {
    if (colonna < 0 || colonna >= columnCount()) return;
    // The twips are kept so that larghezza_colonna returns the value given: 1000 twips set the
    // column to 66 px yet still read back as 1000.
    larghezze_[colonna] = twip;
    setColumnWidth(colonna, px(twip));
}

int Griglia::larghezza_colonna(int colonna) const {
    // Columns outside the list read as 0.
    return colonna >= 0 && colonna < larghezze_.size() ? larghezze_[colonna] : 0;
}

void Griglia::imposta_allineamento_colonna(int colonna, Qt::Alignment a) {
    if (colonna < 0 || colonna >= columnCount()) return;
    allineamenti_[colonna] = a;
    for (int r = 0; r < rowCount(); ++r)
        if (auto *it = item(r, colonna)) it->setTextAlignment(a);
}

// Row heights are not stored in twips; the value is converted to pixels once and set.
void Griglia::imposta_altezza_riga(int riga, int twip) { setRowHeight(riga, px(twip)); }

// Steps the font down by 0.25 pt from punti_massimi until every sample in campioni[c] fits column
// c's width less the margin. It stops at 6 pt even if some sample still does not fit, and samples
// for columns past columnCount are ignored.
void Griglia::adatta_carattere(const QList<QStringList> &campioni, double punti_massimi) {
    constexpr double kMinimo = 6, kPasso = 0.25;
    // A cell's text is drawn one pixel in from each side, beside a grid line.
    constexpr int kMargine = 3;
    // Polishing first makes font() the one the style sheet and style settle on before any
    // measuring.
    ensurePolished();
    QFont f = font();
    auto entra = [&] {
        const QFontMetrics m(f);
        for (int c = 0; c < campioni.size() && c < columnCount(); ++c)
            for (const QString &t : campioni[c])
                if (m.horizontalAdvance(t) > columnWidth(c) - kMargine) return false;
        return true;
    };
    double punti = punti_massimi;
    f.setPointSizeF(punti);
    while (punti > kMinimo && !entra()) {
        punti -= kPasso;
        f.setPointSizeF(punti);
    }
    imposta_dimensione_griglia(punti);
}

// Only the text is cleared; the items and their colours, fonts and alignment stay.
void Griglia::svuota_testi() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (auto *it = item(r, c)) it->setText(QString());
}

}  // namespace dq::piattaforma
