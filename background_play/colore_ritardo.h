// Colour classes of the current delays in the summary of background play: each
// group has fixed bands of delays ("turchese" short, "rosso" long, "verde"
// beyond), and the members of a complementary group that are all "turchese"
// are shown white together.
#pragma once

#include "tipologie.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace dq {

enum class ClasseRitardo { Bianco, Turchese, Rosso, Verde };

// "bianco", "turchese", "rosso", "verde".
QString nome_classe(ClasseRitardo c);

// The band rule: start from "bianco", then test the group's "turchese",
// "rosso" and "verde" bands in this order, each replacing the result when the
// delay lies inside it. A negative delay or a group outside 0..24 is "bianco".
ClasseRitardo colore_ritardo(int gruppo, int ritardo);

// Cell colours of the current delay (the design's BGR numbers).
std::uint32_t sfondo_classe(ClasseRitardo c);
inline constexpr std::uint32_t kTestoRitardoAttuale = 0xFF0000;  // blue, every class

// Complementary groups (R/N, P/D, Ps/M, the dozens, the columns, DX/SX).
std::span<const std::span<const int>> gruppi_complementari();

// The complement rule: every member of a complementary group "turchese" turns
// them all "bianco"; a group that is only partly "turchese" keeps its classes.
std::array<ClasseRitardo, kTipologie> controllo_colore_turchese(
    std::array<ClasseRitardo, kTipologie> classi);

// What the summary shows for the current delays of the 25 groups: the band rule
// on each, then the complement rule.
std::array<ClasseRitardo, kTipologie> classi_riepilogo(const std::array<int, kTipologie> &ritardi);

}  // namespace dq
