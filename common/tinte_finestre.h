// The design's colours (BGR numbers) that the statistics and method-analysis
// windows give their controls from code, and the row height of their grids.
#pragma once

#include <cstdint>

namespace dq::tinte {

inline constexpr std::uint32_t kBlu = 0x800000;           // titles, headings, captions
inline constexpr std::uint32_t kGiallo = 0x00FFFF;        // title boxes, a chooser blinking
inline constexpr std::uint32_t kGialloChiaro = 0xC0FFFF;  // a chooser and panels at rest
inline constexpr std::uint32_t kVerdePallido = 0xDDFFE1;  // the permanence block, the totals
inline constexpr std::uint32_t kGrigio = 0xC0C0C0;        // the grids' fixed cells
inline constexpr std::uint32_t kBianco = 0xFFFFFF;
inline constexpr std::uint32_t kTestoNero = 0x000000;

// Row height of the family and tabulation grids (twips): the heading and the
// rows fill the grid's height.
inline constexpr int kAltezzaRigaGriglia = 285;

}  // namespace dq::tinte
