// Cell grid: rows and columns (the first ones fixed, shown as headers), per-cell
// text, back colour, text colour and font size, column widths (twips) and
// alignment, row heights, the current row and column, clearing the texts, and
// the grid's own colours (cells, fixed cells, selection, lines, the area
// outside the cells) and font size. Colours are the design's BGR numbers. The
// grid paints its cells itself, so that a skin's style sheet cannot change
// their colours.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdint>

namespace dq::piattaforma {

class PittoreCelle;

class Griglia : public QTableWidget {
    Q_OBJECT
public:
    explicit Griglia(QWidget *padre = nullptr);

    void imposta_righe(int righe);
    void imposta_colonne(int colonne);
    int righe() const { return rowCount(); }
    int colonne() const { return columnCount(); }
    void imposta_fisse(int righe_fisse, int colonne_fisse);
    int righe_fisse() const { return righe_fisse_; }
    int colonne_fisse() const { return colonne_fisse_; }

    QString testo(int riga, int colonna) const;
    void imposta_testo(int riga, int colonna, const QString &t);
    void imposta_colore_sfondo(int riga, int colonna, std::uint32_t bgr);
    void imposta_colore_testo(int riga, int colonna, std::uint32_t bgr);
    std::uint32_t colore_sfondo(int riga, int colonna) const;
    std::uint32_t colore_testo(int riga, int colonna) const;
    void imposta_dimensione_carattere(int riga, int colonna, double punti);
    // A cell's own size, or the grid's when the cell has none of its own.
    double dimensione_carattere(int riga, int colonna) const;
    // Font size of the whole grid (cells without a size of their own).
    void imposta_dimensione_griglia(double punti);
    double dimensione_griglia() const { return font().pointSizeF(); }

    // The grid's colours: ordinary cells (back, text), fixed cells (back, text),
    // the selected cell (back, text), the area outside the cells, the lines.
    // Cells made from then on take them; existing cells take the cell colours
    // too, losing any colour of their own.
    void imposta_colori_celle(std::uint32_t sfondo, std::uint32_t testo);
    void imposta_colori_fisse(std::uint32_t sfondo, std::uint32_t testo);
    void imposta_colori_selezione(std::uint32_t sfondo, std::uint32_t testo);
    void imposta_colore_esterno(std::uint32_t bgr);
    void imposta_colore_linee(std::uint32_t bgr);
    void imposta_larghezza_colonna(int colonna, int twip);
    int larghezza_colonna(int colonna) const;  // twips as set
    void imposta_allineamento_colonna(int colonna, Qt::Alignment a);
    void imposta_altezza_riga(int riga, int twip);
    // The grid's font size for texts that must show whole: the largest, not
    // above `punti_massimi` and in quarter points, at which the widest sample of
    // each column fits its width as the font draws it (6 points at the least).
    // `campioni[c]` are the texts column c may hold.
    void adatta_carattere(const QList<QStringList> &campioni, double punti_massimi);
    // Empties every cell text (colours stay).
    void svuota_testi();

    int riga_corrente() const { return currentRow(); }
    int colonna_corrente() const { return currentColumn(); }

    // A grid that shows one page of rows held elsewhere: `barra` chooses the
    // page. The wheel over the grid moves the bar, and so do the keys while the
    // grid has the focus: Up and Down by its single step (a row), Page Up and
    // Page Down by its page step, Home and End to its first and last value.
    // A bar out of use takes neither.
    void pagina_con(QScrollBar *barra) { barra_ = barra; }

signals:
    // A click on a cell; the current column is then the clicked one.
    void cella_cliccata(int riga, int colonna);

protected:
    // A focused grid shows it with the focus ring along the inside of its
    // edge, three pixels over the outer cells' borders: the figures and the
    // colours of the cells stay as they are. A scroll that moves the drawn
    // pixels would carry the ring along with them: the view is drawn afresh.
    void paintEvent(QPaintEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    friend class PittoreCelle;
    QTableWidgetItem *cella(int riga, int colonna);
    bool fissa(int riga, int colonna) const { return riga < righe_fisse_ || colonna < colonne_fisse_; }
    void applica_colori_base();
    void aggiorna_foglio();
    int righe_fisse_ = 0;
    int colonne_fisse_ = 0;
    QVector<int> larghezze_;
    QVector<Qt::Alignment> allineamenti_;
    // Grid colours (BGR); -1 leaves the style's own.
    qint64 sfondo_celle_ = -1, testo_celle_ = -1, sfondo_fisse_ = -1, testo_fisse_ = -1;
    qint64 sfondo_selezione_ = -1, testo_selezione_ = -1, esterno_ = -1, linee_ = -1;
    QPointer<QScrollBar> barra_;
};

}  // namespace dq::piattaforma
