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

// The replacement character U+FFFD, in UTF-8: what stands for text that is no character.
inline constexpr std::string_view Utf8Replacement = "\xEF\xBF\xBD";

// Appends the UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view wide, std::string& utf8);
std::string Utf8Of(std::u16string_view wide);

// Appends the UTF-8 text as UTF-16; each broken sequence becomes one U+FFFD.
void AppendUtf16(std::string_view utf8, std::u16string& wide);
std::u16string Utf16Of(std::string_view utf8);

// The number of UTF-16 units the UTF-8 text takes: the length Windows counts in its wide calls.
std::size_t Utf16Length(std::string_view utf8);

// Whether every byte is below 0x80: such text reads the same in UTF-8 and in every ANSI code page.
bool IsAscii(std::string_view text);

}  // namespace Platform
