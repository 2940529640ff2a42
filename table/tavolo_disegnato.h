// The table picture ("Picture1"): the painted betting layout, its 157 bet
// areas and the marker of the number drawn. The rack, the table buttons and
// the chip detail lie on it too, placed by the window and its panels; the
// areas' pointer moves, clicks and right presses go to the window.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "aree_puntata.h"

namespace dq {

// One bet area over the drawing: transparent, it shows nothing, its highlight
// or the picture of the chip that lies on it.
class AreaTavolo : public QWidget {
    Q_OBJECT
public:
    enum class Stato { Vuota, Evidenziata, Giocata };
    AreaTavolo(int indice, QWidget *padre);
    int indice() const { return indice_; }
    Stato stato() const { return stato_; }
    int fiche_mostrata() const { return fiche_; }
    void vuota();
    void evidenzia();
    void mostra_fiche(int valore);

signals:
    void mosso(int indice);
    void clic(int indice);
    void premuto_destro(int indice);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int indice_;
    Stato stato_ = Stato::Vuota;
    int fiche_ = 0;
};

// The table picture: the painted layout and, on its right, the rack and the buttons.
class TavoloDisegnato : public QWidget {
    Q_OBJECT
public:
    explicit TavoloDisegnato(QWidget *padre);

    // Controls.
    QLabel *imagedado = nullptr;  // the marker on the winning number
    std::array<AreaTavolo *, kAree> Image2{};

    // The marker on the number's area, a little below its centre, behind the chips.
    void dado(int numero);
    // The highlighted areas go back to nothing.
    void togli_evidenziate();

signals:
    // The pointer moves over the picture itself, or over an area.
    void mosso();
    void mosso_area(int indice);
    void clic_area(int indice);
    void premuto_destro_area(int indice);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QPixmap disegno_;
};

}  // namespace dq
