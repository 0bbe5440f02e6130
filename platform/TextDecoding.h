#pragma once

#include <string>
#include <string_view>

namespace Frame {

// Appends well-formed UTF-16 text (no lone surrogates) to ansi, in the system's 8-bit ANSI code
// page. A character that the code page cannot hold must become "?", never a look-alike: "?" is no
// letter, no "=", no line end and no lead byte, so it can neither complete a word or a key nor
// change where a line or a double-byte character ends.
using TWideToAnsiConverter = void (*)(std::u16string_view wide, std::string& ansi);

// Turns the raw bytes of a text file into 8-bit text, fed in pieces of any size:
// - a file that begins with the UTF-8 byte-order mark (EF BB BF) is the rest of its bytes;
// - a file that begins with the UTF-16LE byte-order mark (FF FE) is UTF-16LE, converted by
//   toAnsi; a unit that is no character (a lone surrogate, or a lone last byte) is read as U+FFFD,
//   which toAnsi spells as a character that matches nothing;
// - every other file, one shorter than a mark included, is its bytes unchanged.
class TTextDecoder {
 public:
  explicit TTextDecoder(TWideToAnsiConverter toAnsi) : toAnsi_(toAnsi) {}

  // The text that these bytes complete. Valid until the next call.
  std::string_view Feed(std::string_view bytes);

  // The physical end of the file: the text that was held back waiting for further bytes.
  std::string_view Finish();

 private:
  enum class Encoding { Undecided, Bytes, Utf16Le };

  void Decide();
  std::string_view DecodeUtf16Le(std::string_view bytes);
  void PutUnit(char16_t unit);

  TWideToAnsiConverter toAnsi_;
  Encoding encoding_ = Encoding::Undecided;
  std::string head_;  // the first bytes, while they may still turn out to be a mark
  bool lowByteWaiting_ = false;
  char lowByte_ = 0;            // the first byte of a unit whose second is still to come
  char16_t highSurrogate_ = 0;  // a high surrogate whose partner is still to come; 0: none
  std::u16string wide_;         // the characters of the bytes fed last
  std::string text_;            // the text handed out last, where it is not the bytes fed
};

}  // namespace Frame
