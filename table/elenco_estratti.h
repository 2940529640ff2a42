// The grid of the numbers drawn beside the wheel (`MSFlexGrid1`): one number a
// row in its colour, the newest kept in view.
#pragma once

#include <vector>

#include "griglia.h"

namespace dq {

// The whole game's numbers, as when a game starts or is continued: the last
// one is the current row, and from the 17th on the grid is scrolled down to
// show it, its top row the current row less 16.
void mostra_elenco_estratti(piattaforma::Griglia *griglia, const std::vector<int> &boule);
// Scrolls the grid to the latest of `numero_boules` numbers as a continued
// game shows them. A grid scrolls only once it is laid out on screen: the
// window calls this again when it shows.
void mostra_ultimo_estratto(piattaforma::Griglia *griglia, int numero_boules);
// The number just drawn, spin `numero_boules` of the game.
void aggiungi_estratto(piattaforma::Griglia *griglia, int numero, int numero_boules);

}  // namespace dq
