#pragma once

#include <string>
#include <string_view>

#include "platform/text/Utf8.h"

namespace Platform {

// Appends well-formed UTF-16 text (no lone surrogates) to ansi, in the system's 8-bit ANSI code
// page. A character that the code page cannot hold must become "?", never a look-alike: "?" is no
// letter, no "=", no line end and no lead byte, so it can neither complete a word or a key nor
// change where a line or a double-byte character ends.
using TWideToAnsiConverter = void (*)(std::u16string_view wide, std::string& ansi);

// The form of a file's decoded text: 8-bit text in the ANSI code page, or UTF-8.
enum class TTextForm { Ansi, Utf8 };

// Turns the raw bytes of a text file into its text, fed in pieces of any size:
// - a file that begins with the UTF-8 byte-order mark (EF BB BF) is UTF-8: the rest of its bytes,
//   each broken sequence read as U+FFFD;
// - a file that begins with the UTF-16LE byte-order mark (FF FE) is UTF-16LE, turned into UTF-8; a
//   unit that is no character (a lone surrogate, or a lone last byte) is read as U+FFFD;
// - a file without a mark whose text is well-formed UTF-8 and holds a byte from 0x80 up is UTF-8
//   (Notepad's and PowerShell 7's default): the text is whole, as it stands;
// - every other file, one shorter than a mark included, is 8-bit text, its bytes unchanged.
// The text of a file without a mark ends at its end-of-file mark (byte 26), and only the bytes
// before it decide its form. Until a byte from 0x80 up is met, its bytes read the same either way
// and come out as they are fed; from there on they are held until the form is known.
class TTextDecoder {
 public:
  // The text that these bytes complete. Valid until the next call; Form says its form.
  std::string_view Feed(std::string_view bytes);

  // The physical end of the file: the text that was held back waiting for further bytes.
  std::string_view Finish();

  // The end of what is read of a file that goes on: the text held back, whatever the bytes not read
  // would have made of it. A character that the cut falls in says nothing of the file's form.
  std::string_view StopAtLimit();

  // The form of the text handed out last; text that reads the same in both is given as Ansi.
  TTextForm Form() const {
    return encoding_ == Encoding::Utf8 || encoding_ == Encoding::Utf16Le ? TTextForm::Utf8
                                                                         : TTextForm::Ansi;
  }

 private:
  enum class Encoding { Undecided, Sniffing, Bytes, Utf8, Utf16Le };

  void Decide();
  std::string_view Sniff(std::string_view bytes);
  std::string_view Release(std::string_view bytes, Encoding decided);
  std::string_view DecodeUtf8(std::string_view bytes);
  std::string_view DecodeUtf16Le(std::string_view bytes);
  void PutUnit(char16_t unit);

  Encoding encoding_ = Encoding::Undecided;
  std::string head_;  // the first bytes, while they may still turn out to be a mark
  TUtf8Check check_;
  bool beyondAscii_ = false;  // a file without a mark: a byte from 0x80 up was met
  std::string held_;          // its bytes from that byte on, until its form is known
  std::string character_;     // UTF-8: the start of a character still to be completed
  bool lowByteWaiting_ = false;
  char lowByte_ = 0;            // the first byte of a unit whose second is still to come
  char16_t highSurrogate_ = 0;  // a high surrogate whose partner is still to come; 0: none
  std::u16string wide_;         // the characters of the bytes fed last
  std::string text_;            // the text handed out last, where it is not the bytes fed
};

}  // namespace Platform
