/*
 * Maps bytes to UTF-16 units and back through one 32-entry table for 0x80-0x9F; every other byte
 * maps to the unit of the same value.
 */
#include "codice_1252.h"

#include <array>

namespace dq {

namespace {

// 0x80-0x9F. The unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kAlti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t carattere_1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kAlti[byte - 0x80];
    return char16_t(byte);
}

std::optional<char> byte_1252(char16_t c) {
    // Units below 0x80 or in 0xA0-0xFF map straight through. The rest are found by a linear search
    // of the table, and its index gives the byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (std::size_t i = 0; i < kAlti.size(); ++i)
        if (kAlti[i] == c) return char(0x80 + i);
    return std::nullopt;
}

std::optional<QByteArray> codifica_1252(const QString &testo) {
    QByteArray b;
    b.reserve(testo.size());
    for (QChar c : testo) {
        const auto v = byte_1252(c.unicode());
        // A single unmappable character makes the whole encoding fail, with no partial result.
        if (!v) return std::nullopt;
        b += *v;
    }
    return b;
}

QString decodifica_1252(QByteArrayView byte) {
    QString t;
    t.reserve(byte.size());
    for (char c : byte) t += QChar(carattere_1252(static_cast<unsigned char>(c)));
    return t;
}

}  // namespace dq
