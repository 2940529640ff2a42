// Places of the yellow circle on the wheel picture of background play: for each
// number 0..36, the top and left (twips) at which the circle covers its pocket.
// The pockets follow the wheel order along an oval track: the top from 7 (left)
// to 2 (right) through 0, down the right end, the bottom from 13 back to 31,
// and up the left end.
#pragma once

#include <array>

namespace dq {

struct PosizioneCilindro {
    int top = 0, left = 0;
};

// clang-format off
inline constexpr std::array<PosizioneCilindro, 37> posizioni_cilindro = {{
    {510, 3990},   // 0
    {1800, 2740},  // 1
    {375, 6280},   // 2
    {375, 3050},   // 3
    {375, 5610},   // 4
    {1800, 4070},  // 5
    {1410, 7060},  // 6
    {375, 1700},   // 7
    {1800, 5270},  // 8
    {1740, 1300},  // 9
    {1800, 4600},  // 10
    {1800, 5940},  // 11
    {375, 2370},   // 12
    {1800, 6610},  // 13
    {1800, 2050},  // 14
    {375, 4940},   // 15
    {1800, 3400},  // 16
    {430, 6970},   // 17
    {780, 1210},   // 18
    {375, 5280},   // 19
    {1800, 2390},  // 20
    {375, 5940},   // 21
    {1100, 1210},  // 22
    {1800, 4940},  // 23
    {1800, 3730},  // 24
    {370, 6620},   // 25
    {375, 3390},   // 26
    {1750, 6980},  // 27
    {375, 2040},   // 28
    {440, 1290},   // 29
    {1800, 5610},  // 30
    {1800, 1700},  // 31
    {375, 4620},   // 32
    {1800, 3060},  // 33
    {790, 7060},   // 34
    {375, 2720},   // 35
    {1800, 6300},  // 36
}};
// clang-format on

// Where the circle goes when there is no spin: out of sight.
inline constexpr int kCilindroFuori = 20000;

}  // namespace dq
