// The grid of the numbers drawn beside the wheel (`MSFlexGrid1`): one number a
// row in its colour, the newest kept in view.
#pragma once

#include <vector>

#include "griglia.h"

namespace dq {

// The whole game's numbers, as when a game starts or is continued.
void mostra_elenco_estratti(piattaforma::Griglia *griglia, const std::vector<int> &boule);
// The number just drawn, spin `numero_boules` of the game.
void aggiungi_estratto(piattaforma::Griglia *griglia, int numero, int numero_boules);

}  // namespace dq
