// Report-style list: columns with a key, heading, width in twips and alignment
// (width 0 hides a column), rows with a text, sub-item texts and a Tag, a Tag on
// each column header, and sorting by one column's plain text. A row that looks
// chosen is chosen: while no row is selected, no row carries the keyboard's
// mark either (the style draws a marked row much as a selected one).
#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace dq::piattaforma {

class ListaReport : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListaReport(QWidget *padre = nullptr);

    void aggiungi_colonna(const QString &chiave, const QString &intestazione, int larghezza_twip,
                          Qt::Alignment allineamento = Qt::AlignLeft);
    int colonne() const { return chiavi_.size(); }
    void imposta_larghezza(int colonna, int larghezza_twip);
    int larghezza(int colonna) const;  // twips
    QString &tag_colonna(int colonna) { return tag_[colonna]; }

    QTreeWidgetItem *aggiungi_riga(const QString &testo, const QStringList &sotto = {},
                                   const QString &tag = {});
    int righe() const { return topLevelItemCount(); }
    QTreeWidgetItem *riga(int i) const { return topLevelItem(i); }
    QString testo(int riga, int colonna) const;
    QString tag_riga(int riga) const;
    // Empties the list; the rows added next are in the order they come, not
    // in a sort given before.
    void svuota() {
        clear();
        ordinata_ = false;
    }
    // Fills the list again through `riempi` (which empties it and adds the
    // rows) as the player left it: the sort it showed is given again, and the
    // chosen row stays chosen (found by its first column). A chosen row that is
    // gone leaves its neighbour chosen, the row that took its place (the one
    // before when it was the last), in view.
    void ricarica(const std::function<void()> &riempi);
    // Sizes the list (pixels) to whole rows, as many as fit in `altezza_max`,
    // and to its columns with the vertical scroll bar, at most `larghezza_max`
    // wide: no row is cut and, when the columns fit, no horizontal scroll bar.
    void adatta_a_righe_e_colonne(int larghezza_max, int altezza_max);
    // Sizes the list's height (pixels) to whole rows, as many as fit in
    // `altezza_max`; the width stays.
    void adatta_a_righe(int altezza_max);
    QTreeWidgetItem *selezionata() const;

    // Sort settings: key (column), order (0 ascending, 1 descending), sorted flag.
    void imposta_ordinamento(int chiave, int ordine);
    int chiave_ordinamento() const { return chiave_; }
    int ordine() const { return ordine_; }
    bool ordinata() const { return ordinata_; }
    // A click on a column heading: ascending first, then the other way at each
    // click; the column's Tag keeps the direction ("asc"/"desc"). A column out of
    // range does nothing.
    void alterna_ordinamento(int colonna);
    // The same toggle on the clicked column's Tag, sorting by the text of the
    // column `chiave` (a hidden sort key that stands for the clicked one).
    void alterna_ordinamento(int colonna, int chiave);

signals:
    void colonna_cliccata(int colonna);  // 0-based
    void pulsante_premuto(int pulsante, QPoint posizione);  // 1 left, 2 right
    // The context menu asked from the keyboard (the Menu key, Shift+F10): where
    // it goes on the screen, under the current row (the first when none is).
    void menu_da_tastiera(QPoint posizione);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    // The second press of a double click is a press as well.
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // A focused list with no row marked still shows that it has the focus: a
    // dotted outline round the first row (where the first arrow key goes), or
    // round the empty list.
    void paintEvent(QPaintEvent *e) override;
    // The view repaints only the rows that change: the outline, drawn past the
    // last column as well, is painted again or wiped whole.
    void currentChanged(const QModelIndex &corrente, const QModelIndex &precedente) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    // Shift+F10 asks for the context menu as the Menu key does.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void togli_segno_senza_selezione();
    // The height of `n` whole rows with the heading and the frame.
    int altezza_righe(int n) const;
    int righe_che_entrano(int altezza_max) const;
    int pressioni_ = 0;  // presses reported, to report a double click's press once
    QStringList chiavi_;
    QStringList tag_;
    int chiave_ = 0;
    int ordine_ = 0;
    bool ordinata_ = false;
};

}  // namespace dq::piattaforma
