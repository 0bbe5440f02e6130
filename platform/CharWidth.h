#pragma once

// How many bytes the character at the start of a UTF-8 text takes. A byte that does not begin a
// well-formed character is a character of its own, so that no control byte, blank or quote is
// ever taken for part of a character.

#include <cstddef>
#include <string_view>

namespace Platform {

// A lead byte and its continuation bytes (0x80 to 0xBF).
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

}  // namespace Platform
