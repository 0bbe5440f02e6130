#pragma once

// Unicode text from the system (the command line, a UTF-16 file) in the system's 8-bit ANSI code
// page, spelt exactly or not at all. Left to itself, WideCharToMultiByte maps a character that the
// code page lacks to one that merely looks like it ("best fit"): the fullwidth Ｒ becomes R, the
// fullwidth quotation mark a real one. Such a look-alike must never become a word, a key, a quote
// or another folder.

#include <string>
#include <string_view>

namespace Platform {

// A code page as WideCharToMultiByte converts into it.
class TCodePageSystem {
 public:
  virtual ~TCodePageSystem() = default;

  // UTF-8 spells every character, and WideCharToMultiByte then refuses both the no-best-fit flag
  // and a default character.
  virtual bool IsUtf8() const = 0;

  // As WideCharToMultiByte: the number of bytes the text takes, written to out unless outSize is
  // 0; 0 on failure. With exactOnly (WC_NO_BEST_FIT_CHARS), each character without a spelling of
  // its own becomes defaultChar; without it, it may become a look-alike.
  virtual int FromWide(std::u16string_view wide, bool exactOnly, const char* defaultChar, char* out,
                       int outSize) const = 0;
};

// Appends the text to ansi in the code page, each character that it cannot spell exactly as "?":
// "?" is no letter, no "=", no quote, no line end and no lead byte, and no Windows file name holds
// it, so it completes no word or key and names no folder. Should the conversion fail, each UTF-16
// unit stands as one "?".
void AppendStrictAnsi(std::u16string_view wide, const TCodePageSystem& codePage, std::string& ansi);

}  // namespace Platform
