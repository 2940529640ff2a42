// Colours that code gives a control (a blinking label, a panel that takes
// another's colour). They go into the control's own style sheet, under a
// selector that matches that control alone: a skin's style sheet, on the window
// or on the control itself, can neither hide nor drop them.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace dq::piattaforma {

// The system colours the design names: window backgrounds (white) and the
// text drawn on them (black), as numbers of the design (BGR).
inline constexpr std::uint32_t kSfondoFinestra = 0xFFFFFF;
inline constexpr std::uint32_t kTestoFinestra = 0x000000;

// Back and text colour of the control; an empty one is left to the skin.
void imposta_colori(QWidget *w, std::optional<QColor> sfondo, std::optional<QColor> testo = std::nullopt);
// The control takes its skin's colours again.
void togli_colori(QWidget *w);
// The colours code gave the control (invalid when none).
QColor sfondo_impostato(const QWidget *w);
QColor testo_impostato(const QWidget *w);

// The skin's own sheet for the control (what Skin gives it); the code colours
// stay on top of it.
void imposta_foglio_skin(QWidget *w, const QString &foglio);

// The background the control shows once its style (and skin) is applied.
QColor sfondo_effettivo(QWidget *w);

}  // namespace dq::piattaforma
