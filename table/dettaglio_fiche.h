// The chip detail of a played area: its chip zoomed over the table picture
// (click: one chip more; right press: the bet back to the cash), the frame of
// the chips lying on it and their total, the betting limit met, and the
// "Cassa non Sufficente" notice beside an area. The window says what to show.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <array>

#include "controlli.h"
#include "scheda_puntata.h"

namespace dq {

// A picture that reports the left click and the right press.
class FicheZoom : public QLabel {
    Q_OBJECT
public:
    explicit FicheZoom(QWidget *padre) : QLabel(padre) {}

signals:
    void clic();
    void premuto_destro();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class DettaglioFiche : public QObject {
    Q_OBJECT
public:
    // The zoom and the notice lie on `tavolo`, the frame on `finestra`, which
    // the detail belongs to.
    DettaglioFiche(QWidget *tavolo, QWidget *finestra);

    // Controls.
    FicheZoom *imgzoom = nullptr;
    QLabel *lblmsg = nullptr;  // "Cassa non Sufficente"
    QFrame *Frm_dett = nullptr;
    Forma *Shapedett = nullptr;
    std::array<QLabel *, 4> Image5{};
    std::array<QLabel *, 4> lblpunt{};
    QLabel *lbltotale = nullptr;
    QLabel *lblmax = nullptr;

    // The area whose chip is zoomed.
    int area() const;
    // The zoomed chip `fiche` over area `indice`, the frame beside it.
    void piazza(int indice, int fiche);
    void mostra_testi(const TestiDettaglio &testi);
    // Zoom and frame in sight, placed and filled for the area.
    void apri(int indice, int fiche, const TestiDettaglio &testi);
    void mostra_limite(const QString &messaggio);
    void credito_insufficente(int indice);
    // Zoom, frame, limit and notice out of sight.
    void nascondi();

signals:
    void clic_zoom();
    void destro_zoom();
    // The pointer moves over the frame.
    void mosso();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void crea_cornice(QWidget *finestra);
};

}  // namespace dq
