#pragma once

// UTF-8, the form in which the program keeps text as it was written (a message, a name) from where
// it is read to the wide call that shows or records it. Nothing here touches the system.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Checks UTF-8 byte by byte as well formed: no overlong form, no surrogate, nothing above
// U+10FFFF, no stray continuation byte.
class TUtf8Check {
 public:
  // Takes the next byte; false where it cannot stand here, and the check then stands as before it.
  bool Step(unsigned char byte);

  // Whether the bytes taken end inside a character, which further bytes must complete.
  bool InCharacter() const { return needed_ > 0; }

  // Forgets a character begun, so that the next byte is taken as the start of one.
  void Reset() { *this = TUtf8Check(); }

 private:
  unsigned needed_ = 0;                     // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next one
};

// The replacement character U+FFFD, in UTF-8 and in UTF-16: what stands for text that is no
// character.
inline constexpr std::string_view Utf8Replacement = "\xEF\xBF\xBD";
inline constexpr char16_t Utf16Replacement = u'\uFFFD';

// The two halves of a UTF-16 surrogate pair, which stands for one character beyond U+FFFF.
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends the UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view wide, std::string& utf8);
std::string Utf8Of(std::u16string_view wide);

// Appends the UTF-8 text as UTF-16; each broken sequence becomes one U+FFFD.
void AppendUtf16(std::string_view utf8, std::u16string& wide);
std::u16string Utf16Of(std::string_view utf8);

// The number of UTF-16 units the UTF-8 text takes: the length Windows counts in its wide calls.
std::size_t Utf16Length(std::string_view utf8);

// How many bytes the character at the start of a UTF-8 text takes. A byte that does not begin a
// well-formed character is a character of its own, so that no control byte, blank or quote is
// ever taken for part of a character.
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

// Whether every byte is below 0x80: such text reads the same in UTF-8 and in every ANSI code page.
bool IsAscii(std::string_view text);

}  // namespace Platform
