#pragma once

// How many bytes the character at the start of a text takes in the ANSI code page. A byte that
// does not begin a well-formed character is a character of its own, so that no control byte,
// blank or quote is ever taken for part of a character.

#include <cstddef>
#include <string_view>

namespace Frame {

// UTF-8 (code page 65001): a lead byte and its continuation bytes (0x80 to 0xBF). Under it no
// byte is a lead byte of a double-byte code page, so it needs this rule of its own.
inline std::size_t Utf8CharWidth(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t width = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    width = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    width = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    width = 4;
  }
  if (width > text.size()) return 1;
  for (std::size_t i = 1; i < width; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if (next < 0x80 || next > 0xBF) return 1;
  }
  return width;
}

// A double-byte code page (Shift-JIS, GBK, Big5, UHC): a lead byte and a second byte, which in
// each of them is 0x40 or above.
inline std::size_t DoubleByteCharWidth(std::string_view text, bool (*isLeadByte)(unsigned char)) {
  if (text.empty()) return 0;
  if (text.size() >= 2 && isLeadByte(static_cast<unsigned char>(text[0])) &&
      static_cast<unsigned char>(text[1]) >= 0x40) {
    return 2;
  }
  return 1;
}

}  // namespace Frame
