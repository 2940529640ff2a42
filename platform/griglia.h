// Cell grid: rows and columns (the first ones fixed, shown as headers), per-cell
// text, back colour, text colour and font size, column widths (twips) and
// alignment, row heights, the current row and column, clearing the texts.
// Colours are the design's BGR numbers.
#pragma once

#include <QTableWidget>
#include <cstdint>

namespace dq::piattaforma {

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
    double dimensione_carattere(int riga, int colonna) const;
    void imposta_larghezza_colonna(int colonna, int twip);
    int larghezza_colonna(int colonna) const;  // twips as set
    void imposta_allineamento_colonna(int colonna, Qt::Alignment a);
    void imposta_altezza_riga(int riga, int twip);
    // Empties every cell text (colours stay).
    void svuota_testi();

    int riga_corrente() const { return currentRow(); }
    int colonna_corrente() const { return currentColumn(); }

signals:
    // A click on a cell; the current column is then the clicked one.
    void cella_cliccata(int riga, int colonna);

private:
    QTableWidgetItem *cella(int riga, int colonna);
    int righe_fisse_ = 0;
    int colonne_fisse_ = 0;
    QVector<int> larghezze_;
    QVector<Qt::Alignment> allineamenti_;
};

}  // namespace dq::piattaforma
