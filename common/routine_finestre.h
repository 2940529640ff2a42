// Small routines every window uses: centring, border shapes, the frame's bars,
// the progression editor.
#pragma once

#include <QString>

class QWidget;

namespace dq::piattaforma {
class ListaReport;
}

namespace dq {

class Finestra;

// Sets a flag for the time of a call and clears it at the end, whatever the way out.
class Occupato {
public:
    explicit Occupato(bool &flag) : flag_(flag) { flag_ = true; }
    ~Occupato() { flag_ = false; }

private:
    bool &flag_;
};

// Shows the frame's toolbar and picture again, as a window that hid them goes.
void mostra_barre_cornice();
// Hides the frame's toolbar and picture, for a window that takes the whole area.
void nascondi_barre_cornice();
// Shows the frame's toolbar alone, as the operating menu does when it comes back.
void mostra_barra_strumenti_cornice();

// The one way back to the operating menu for every window that took its place
// (ServiziCornice::mostra_menu_operativo); nothing without a frame.
void torna_al_menu_operativo();

// Hides the window (the frame's drawing frozen meanwhile), then opens the
// progression editor, which brings the window back when it closes.
void apri_progressioni_da(Finestra *finestra);

// Places a window in the middle of the frame's client area (or of the screen
// when there is no frame).
void centra_form(Finestra *finestra);

// Width of a list's first column after a filling: `molte` twips above `soglia`
// rows, else `poche`.
struct LarghezzaNome {
    int soglia = 6;
    int molte = 1500;
    int poche = 1750;
};

// Fills a report list (its four columns made by the caller: name, casino, date,
// table) with the files of the archive ending in `estensione`, sorted by name:
// the permanences (".prm") or the saved games (".sml"). Each row shows the
// casino, date and table of the permanence of the same name, empty when that
// cannot be read.
void carica_lista_perm(piattaforma::ListaReport *lista, LarghezzaNome larghezza = {},
                       const QString &estensione = QStringLiteral(".prm"));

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
