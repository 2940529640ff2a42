/*
 * ListaReport turns a QTreeWidget into a flat report list. Each column keeps its key and Tag in
 * two parallel string lists, and its alignment and twip width in the header item's data roles;
 * aggiungi_riga reads the alignment back for each row's sub-items. The sort key, order and flag
 * are remembered so that ricarica can sort again after a refill and choose the same row again. The
 * focus, paint, current-change, scroll and cursor overrides together keep a marked row from
 * existing without a selection, and draw the dotted outline in its place. A press counter makes
 * each press, a double click's second one included, reach pulsante_premuto once.
 */
#include "lista_report.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "disegno.h"

namespace dq::piattaforma {

namespace {
// Rows compare by the plain text of the sort column, ignoring case first.
class Riga : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &altra) const override {
        // With no tree widget the rows compare by column 0.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QString a = text(c), b = altra.text(c);
        const int r = QString::compare(a, b, Qt::CaseInsensitive);
        // A case-sensitive compare breaks ties of the case-insensitive one: "ABC" and "abc" tie,
        // then 'A' (65) before 'a' (97) puts "ABC" first.
        return r != 0 ? r < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    }
};
}  // namespace

ListaReport::ListaReport(QWidget *padre) : QTreeWidget(padre) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Columns are added one at a time by aggiungi_colonna, so the column count always equals
    // chiavi_.size().
    setColumnCount(0);
    header()->setSectionsClickable(true);
    // The direction is not shown on the header; the column Tag holds it instead.
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    // Header clicks are only reported here; sorting is left to whoever handles colonna_cliccata.
    connect(header(), &QHeaderView::sectionClicked, this, &ListaReport::colonna_cliccata);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ListaReport::togli_segno_senza_selezione);
}

// A selection taken away (Ctrl with a click on the selected row) takes the
// keyboard's mark with it.
void ListaReport::togli_segno_senza_selezione() {
    // NoUpdate clears only the current index, leaving the (already empty) selection alone.
    if (selectedItems().isEmpty() && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Taking the focus from the keyboard, a list with no row marked marks its first
// row without selecting it: it is left unmarked instead, and the first arrow
// key selects the first row.
void ListaReport::focusInEvent(QFocusEvent *e) {
    // Read before the base handler, which may mark the first row.
    const bool senza_segno = !currentIndex().isValid();
    QTreeWidget::focusInEvent(e);
    if (senza_segno) togli_segno_senza_selezione();
    viewport()->update();
}

void ListaReport::focusOutEvent(QFocusEvent *e) {
    QTreeWidget::focusOutEvent(e);
    viewport()->update();
}

void ListaReport::paintEvent(QPaintEvent *e) {
    QTreeWidget::paintEvent(e);
    if (!hasFocus() || currentIndex().isValid()) return;
    // The outline goes round the first row, or round the whole viewport when the list is empty. It
    // is stretched to the viewport's full width and inset one pixel so that the dotted line falls
    // inside.
    QRect r = righe() > 0 ? visualItemRect(riga(0)) : viewport()->rect();
    r.setLeft(0);
    r.setRight(viewport()->width() - 1);
    r.adjust(1, 1, -1, -1);
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void ListaReport::currentChanged(const QModelIndex &corrente, const QModelIndex &precedente) {
    QTreeWidget::currentChanged(corrente, precedente);
    // Only a change between no current row and some current row shows or hides the outline; moving
    // from row to row is left to the view.
    if (!corrente.isValid() || !precedente.isValid()) viewport()->update();
}

// A sideways scroll moves the outline's ends with the rows; it spans the view.
void ListaReport::scrollContentsBy(int dx, int dy) {
    QTreeWidget::scrollContentsBy(dx, dy);
    if (dx != 0 && hasFocus() && !currentIndex().isValid()) viewport()->update();
}

// From no marked row, End goes to the last row (the view's own step goes to the
// first whatever the key).
QModelIndex ListaReport::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) {
    if (!currentIndex().isValid() && azione == MoveEnd && righe() > 0) return indexFromItem(riga(righe() - 1));
    return QTreeWidget::moveCursor(azione, modificatori);
}

void ListaReport::contextMenuEvent(QContextMenuEvent *e) {
    // A menu asked with the mouse goes the base way; only a keyboard request emits
    // menu_da_tastiera.
    if (e->reason() != QContextMenuEvent::Keyboard) {
        QTreeWidget::contextMenuEvent(e);
        return;
    }
    e->accept();
    QRect r = viewport()->rect();
    if (auto *r0 = currentItem() ? currentItem() : riga(0)) {
        // Scrolled before the rect is read, so the point lies on screen.
        scrollToItem(r0);
        r = visualItemRect(r0);
    }
    // The point is half a row height in from the left, at the row's bottom: for a row with left 0,
    // height 20 and bottom 39, it is (10, 39) in viewport coordinates.
    emit menu_da_tastiera(viewport()->mapToGlobal(QPoint(r.left() + r.height() / 2, r.bottom())));
}

void ListaReport::keyPressEvent(QKeyEvent *e) {
    // The keypad flag is masked out; Shift must be the only other modifier.
    if (e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        e->accept();
        // A made-up keyboard context event sends Shift+F10 down the same path as the Menu key.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), e->modifiers());
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

void ListaReport::aggiungi_colonna(const QString &chiave, const QString &intestazione, int larghezza_twip,
                                   Qt::Alignment allineamento) {
    chiavi_ << chiave;
    // A new column's Tag starts empty, so its first toggle sorts ascending.
    tag_ << QString();
    const int c = chiavi_.size() - 1;
    setColumnCount(chiavi_.size());
    auto *h = headerItem();
    h->setText(c, intestazione);
    h->setTextAlignment(c, allineamento | Qt::AlignVCenter);
    // UserRole holds the alignment for aggiungi_riga; UserRole + 1 holds the width in twips, read
    // by larghezza.
    h->setData(c, Qt::UserRole, int(allineamento));
    imposta_larghezza(c, larghezza_twip);
}

void ListaReport::imposta_larghezza(int colonna, int larghezza_twip) {
    // A width of zero or less hides the column; the value is stored as given, so larghezza returns
    // it unchanged.
    setColumnHidden(colonna, larghezza_twip <= 0);
    if (larghezza_twip > 0) setColumnWidth(colonna, px(larghezza_twip));
    headerItem()->setData(colonna, Qt::UserRole + 1, larghezza_twip);
}

int ListaReport::larghezza(int colonna) const { return headerItem()->data(colonna, Qt::UserRole + 1).toInt(); }

QTreeWidgetItem *ListaReport::aggiungi_riga(const QString &testo, const QStringList &sotto, const QString &tag) {
    auto *r = new Riga;
    r->setText(0, testo);
    // Sub-texts past the last column are dropped: with 3 columns, only the first 2 of 4 sub-texts
    // are kept.
    for (int i = 0; i < sotto.size() && i + 1 < colonne(); ++i) {
        r->setText(i + 1, sotto[i]);
        r->setTextAlignment(i + 1, Qt::Alignment(headerItem()->data(i + 1, Qt::UserRole).toInt()) | Qt::AlignVCenter);
    }
    // The row Tag sits in column 0 under UserRole, where tag_riga reads it.
    r->setData(0, Qt::UserRole, tag);
    // A sorted list keeps new rows where the sort puts them.
    addTopLevelItem(r);
    return r;
}

int ListaReport::altezza_righe(int n) const {
    // An empty list falls back to the font height plus 4. The floor of 1 keeps righe_che_entrano
    // from dividing by zero.
    const int riga = std::max(1, righe() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 4);
    const int testata = header()->isHidden() ? 0 : header()->sizeHint().height();
    return 2 * frameWidth() + testata + n * riga;
}

int ListaReport::righe_che_entrano(int altezza_max) const {
    // For example, a frame of 1, a heading of 20 and rows of 18 give altezza_righe(0) = 22; with
    // altezza_max 100, (100 - 22) / 18 = 4 rows. At least one row is kept even when the maximum is
    // smaller.
    const int riga = altezza_righe(1) - altezza_righe(0);
    return std::max(1, (altezza_max - altezza_righe(0)) / riga);
}

void ListaReport::adatta_a_righe_e_colonne(int larghezza_max, int altezza_max) {
    ensurePolished();
    const int cornice = 2 * frameWidth();
    int colonne_px = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) colonne_px += columnWidth(c);
    // The vertical bar's width is always reserved, whether it shows or not.
    const int serve = colonne_px + verticalScrollBar()->sizeHint().width() + cornice;
    setHorizontalScrollBarPolicy(serve <= larghezza_max ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    resize(std::min(serve, larghezza_max), altezza_righe(righe_che_entrano(altezza_max)));
}

void ListaReport::adatta_a_righe(int altezza_max) {
    ensurePolished();
    resize(width(), altezza_righe(righe_che_entrano(altezza_max)));
}

QString ListaReport::testo(int riga, int colonna) const {
    auto *r = topLevelItem(riga);
    return r ? r->text(colonna) : QString();
}

QString ListaReport::tag_riga(int riga) const {
    auto *r = topLevelItem(riga);
    return r ? r->data(0, Qt::UserRole).toString() : QString();
}

QTreeWidgetItem *ListaReport::selezionata() const {
    const auto sel = selectedItems();
    return sel.isEmpty() ? nullptr : sel.first();
}

void ListaReport::ricarica(const std::function<void()> &riempi) {
    // Sort state is copied before riempi, because emptying through svuota clears ordinata_.
    const bool ordinata = ordinata_;
    const int chiave = chiave_, ordine = ordine_;
    auto *scelta = selezionata();
    const QString nome = scelta ? scelta->text(0) : QString();
    const int posto = scelta ? indexOfTopLevelItem(scelta) : -1;
    riempi();
    if (ordinata) imposta_ordinamento(chiave, ordine);
    // With no row chosen before, or an empty list after, nothing is chosen.
    if (posto < 0 || righe() == 0) return;
    QTreeWidgetItem *nuova = nullptr;
    // With duplicate first-column texts, the first match wins.
    for (int i = 0; i < righe() && !nuova; ++i)
        if (riga(i)->text(0) == nome) nuova = riga(i);
    // A vanished row at position 5 in a list now 4 long leaves row 3 chosen.
    if (!nuova) nuova = riga(std::min(posto, righe() - 1));
    setCurrentItem(nuova);  // current and selected
    scrollToItem(nuova);
}

void ListaReport::imposta_ordinamento(int chiave, int ordine) {
    chiave_ = chiave;
    ordine_ = ordine;
    ordinata_ = true;
    sortItems(chiave, ordine == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ListaReport::alterna_ordinamento(int colonna) { alterna_ordinamento(colonna, colonna); }

void ListaReport::alterna_ordinamento(int colonna, int chiave) {
    if (colonna < 0 || colonna >= colonne() || chiave < 0 || chiave >= colonne()) return;
    QString &tag = tag_[colonna];
    // An empty or "desc" Tag sorts ascending and a stored "asc" sorts descending, so the clicks go
    // "", asc, desc, asc.
    const int ordine = tag == QLatin1String("asc") ? 1 : 0;
    tag = ordine == 1 ? QStringLiteral("desc") : QStringLiteral("asc");
    imposta_ordinamento(chiave, ordine);
}

void ListaReport::mousePressEvent(QMouseEvent *e) {
    QTreeWidget::mousePressEvent(e);
    // The counter goes up after the base handler, so mouseDoubleClickEvent can see whether the
    // view routed a press here.
    ++pressioni_;
    // Buttons other than left and right are reported as 4.
    const int pulsante = e->button() == Qt::RightButton ? 2 : (e->button() == Qt::LeftButton ? 1 : 4);
    emit pulsante_premuto(pulsante, e->globalPosition().toPoint());
}

// The view turns some double clicks into a press of its own (off a row, on
// another row than the first press) and others into an activation: the press
// is reported once either way. The activation may close the list's window.
void ListaReport::mouseDoubleClickEvent(QMouseEvent *e) {
    const int prima = pressioni_;
    // The activation may delete the list; the guard keeps the code from touching it afterwards.
    const QPointer<ListaReport> viva(this);
    const int pulsante = e->button() == Qt::RightButton ? 2 : (e->button() == Qt::LeftButton ? 1 : 4);
    const QPoint dove = e->globalPosition().toPoint();
    QTreeWidget::mouseDoubleClickEvent(e);
    // An unchanged counter means the base handler made no press of its own, so the second press is
    // reported here.
    if (viva && pressioni_ == prima) {
        ++pressioni_;
        emit pulsante_premuto(pulsante, dove);
    }
}

}  // namespace dq::piattaforma
