#include "platform/text/Utf8.h"

#include <algorithm>

namespace Platform {
namespace {

void AppendCodePoint(char32_t c, std::string& utf8) {
  if (c < 0x80) {
    utf8.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The code point of one well-formed UTF-8 character.
char32_t CodePointOf(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  char32_t c = lead & (0x7FU >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) {
    c = (c << 6) | (static_cast<unsigned char>(character[i]) & 0x3FU);
  }
  return c;
}

void AppendUtf16CodePoint(char32_t c, std::u16string& wide) {
  if (c < 0x10000) {
    wide.push_back(static_cast<char16_t>(c));
  } else {
    wide.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    wide.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

// Calls onCharacter with each character of the UTF-8 text, and with U+FFFD's bytes for each
// broken sequence (the longest start of a character that the next byte does not continue).
template <class OnCharacter>
void ForEachCharacter(std::string_view utf8, OnCharacter&& onCharacter) {
  TUtf8Check check;
  std::size_t begin = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (check.Step(static_cast<unsigned char>(utf8[at]))) {
      ++at;
      if (!check.InCharacter()) {
        onCharacter(utf8.substr(begin, at - begin));
        begin = at;
      }
    } else {
      onCharacter(Utf8Replacement);
      // A byte that broke a character begun may begin one of its own; one that begins none is
      // the broken sequence itself.
      if (begin == at) ++at;
      begin = at;
      check.Reset();
    }
  }
  if (begin < utf8.size()) onCharacter(Utf8Replacement);  // cut at the end
}

}  // namespace

bool TUtf8Check::Step(unsigned char byte) {
  if (needed_ > 0) {
    if (byte < low_ || byte > high_) return false;
    --needed_;
    low_ = 0x80;
    high_ = 0xBF;
    return true;
  }
  if (byte < 0x80) return true;
  if (byte >= 0xC2 && byte <= 0xDF) {
    needed_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    needed_ = 2;
    if (byte == 0xE0) low_ = 0xA0;   // below: an overlong form
    if (byte == 0xED) high_ = 0x9F;  // above: a surrogate
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    needed_ = 3;
    if (byte == 0xF0) low_ = 0x90;   // below: an overlong form
    if (byte == 0xF4) high_ = 0x8F;  // above: past U+10FFFF
  } else {
    return false;  // a continuation byte, an overlong lead (C0, C1), or a lead past U+10FFFF
  }
  return true;
}

void AppendUtf8(std::u16string_view wide, std::string& utf8) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t unit = wide[i];
    if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      AppendCodePoint(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (wide[i + 1] - 0xDC00), utf8);
      ++i;
    } else {
      AppendCodePoint(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? Utf16Replacement : unit,
                      utf8);
    }
  }
}

std::string Utf8Of(std::u16string_view wide) {
  std::string utf8;
  AppendUtf8(wide, utf8);
  return utf8;
}

void AppendUtf16(std::string_view utf8, std::u16string& wide) {
  ForEachCharacter(utf8, [&wide](std::string_view character) {
    AppendUtf16CodePoint(CodePointOf(character), wide);
  });
}

std::u16string Utf16Of(std::string_view utf8) {
  std::u16string wide;
  AppendUtf16(utf8, wide);
  return wide;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  // A character of four bytes lies beyond U+FFFF: a pair of surrogates.
  ForEachCharacter(
      utf8, [&units](std::string_view character) { units += character.size() == 4 ? 2U : 1U; });
  return units;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace Platform
