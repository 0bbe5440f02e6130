#pragma once

// Numbers as the event spells them. Written by hand: the C library's formatting would bring its
// whole printf into the program.

#include <cstddef>
#include <string>
#include <string_view>

namespace Marrowdene {

// The number in hexadecimal, upper case, with at least Digits digits.
template <int Digits>
std::string Hex(unsigned long value) {
  std::string text;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const unsigned long digit = (value >> shift) & 0xFU;
    if (text.empty() && digit == 0 && shift >= Digits * 4) continue;
    text += "0123456789ABCDEF"[digit];
  }
  return text;
}

// "1 entry", "2 entries".
inline std::string CountText(std::size_t count, std::string_view one, std::string_view many) {
  std::string text = std::to_string(count);
  return text.append(" ").append(count == 1 ? one : many);
}

}  // namespace Marrowdene
