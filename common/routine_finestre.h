// Small routines every window uses: centring, border shapes.
#pragma once

class QWidget;

namespace dq::piattaforma {
class ListaReport;
}

namespace dq {

class Finestra;

// Places a window in the middle of the frame's client area (or of the screen
// when there is no frame).
void centra_form(Finestra *finestra);

// Fills a report list (its four columns made by the caller: name, casino, date,
// table) with the permanences of the archive, sorted by name; the first column
// is 1500 twips wide above 6 rows, else 1750.
void carica_lista_perm(piattaforma::ListaReport *lista);

// Lays a border shape just inside a frame control: 15, 15 twips from its corner,
// 15 twips narrower and lower than the frame.
void adatta_bordo(QWidget *forma, QWidget *cornice);

}  // namespace dq

namespace dq {
// The border rectangle in twips for a frame of the given size: 15, 15, w - 15, h - 15.
struct RettangoloTwip {
    int left, top, width, height;
    bool operator==(const RettangoloTwip &) const = default;
};
constexpr RettangoloTwip bordo_twip(int width, int height) { return {15, 15, width - 15, height - 15}; }
}  // namespace dq
