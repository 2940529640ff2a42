// Window-change helpers: the drawing freeze, the hourglass pointer, letting pending
// events run without re-entering, twips and the BGR colour numbers of the design.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace dq::piattaforma {

// One lock for the whole program: freezing another window or releasing ends the
// previous freeze. While frozen the window draws nothing; releasing has what
// changed meanwhile (controls shown, hidden or changed) drawn at the next pass
// of the event loop.
void blocca_aggiornamento(QWidget *finestra);
void sblocca_aggiornamento();
QWidget *finestra_bloccata();

// Freeze for a scope.
class Blocco {
public:
    explicit Blocco(QWidget *finestra) { blocca_aggiornamento(finestra); }
    ~Blocco() { sblocca_aggiornamento(); }
    Blocco(const Blocco &) = delete;
    Blocco &operator=(const Blocco &) = delete;
};

// Hourglass pointer for a scope.
class Clessidra {
public:
    Clessidra();
    ~Clessidra();
    Clessidra(const Clessidra &) = delete;
    Clessidra &operator=(const Clessidra &) = delete;
};

// Lets pending events run so that windows repaint and timers tick, without letting
// mouse clicks or keys re-enter the running loop.
void lascia_eventi();

// Whether the events now delivered run inside the handling of another one: a
// lascia_eventi() or an event loop of its own (a modal box, a wait) under way.
// What closes windows, as the program's end does, waits until it is not, so
// that no handler still on the stack finds its window gone.
bool eventi_annidati();

// 15 twips to a pixel.
constexpr int px(int twip) { return twip / 15; }
constexpr int twip(int pixel) { return pixel * 15; }

// Design colours are 24-bit numbers with red in the lowest byte (&HFF is red).
inline QColor colore_vb(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace dq::piattaforma
