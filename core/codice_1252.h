// The 8-bit code page of the program's text files (the saved game's texts):
// Windows-1252 whole. 0x00-0x7F and 0xA0-0xFF are the characters of the same
// value; 0x80-0x9F hold the euro sign, the typographic quotes and dashes, the
// ellipsis and the rest; the five bytes the page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same value, so
// that every byte read is written back unchanged.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dq {

// The byte of one character, nothing when the page cannot hold it.
std::optional<char> byte_1252(char16_t carattere);
// The character of one byte.
char16_t carattere_1252(unsigned char byte);

// A whole text; nothing when any of its characters has no byte.
std::optional<QByteArray> codifica_1252(const QString &testo);
QString decodifica_1252(QByteArrayView byte);

}  // namespace dq
