// Fuzzes the reading of parameter files in the encodings they may have: byte-order marks, UTF-16LE
// with lone surrogates and a lone last byte, and the line rules on the decoded text. The file is
// read in pieces whose size the system decides, so a mark, a code unit or a pair of surrogates may
// be cut anywhere; the lines must not depend on it.
//
// Input: the file's bytes, followed at their end by the fuzzer's choice of where to cut them.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FileBytesToLines.h"
#include "platform/text/LineSplitter.h"
#include "platform/text/Utf8.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzPieces.h"
#include "tests/support/ReadInPieces.h"

namespace {

// A code page for the fuzzer: Latin-1, where every character from U+0100 up is one "?".
void ToLatin1(std::u16string_view wide, std::string& ansi) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t unit = wide[i];
    Fuzz::Check(unit < 0xDC00 || unit > 0xDFFF, "no lone low surrogate reaches the code page");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      ++i;
      Fuzz::Check(i < wide.size() && wide[i] >= 0xDC00 && wide[i] <= 0xDFFF,
                  "no lone high surrogate reaches the code page");
    }
    ansi.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
  }
}

// Unicode text in the fuzzer's code page.
std::string Latin1(std::string_view utf8) {
  std::string ansi;
  ToLatin1(Platform::Utf16Of(utf8), ansi);
  return ansi;
}

// Whether a file without a mark is UTF-8: its text up to the end mark well formed, and not ASCII.
bool IsUtf8Text(std::string_view text) {
  Platform::TUtf8Check check;
  for (const char c : text) {
    if (!check.Step(static_cast<unsigned char>(c))) return false;
  }
  return !check.InCharacter() && !Platform::IsAscii(text);
}

// What a file holds, decoded at once, the simplest way, in the fuzzer's code page.
std::string DecodedWhole(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return Latin1(bytes.substr(3));
  if (!bytes.starts_with("\xFF\xFE")) {
    const std::size_t endMark = bytes.find('\x1A');
    const std::string_view text =
        endMark == std::string_view::npos ? bytes : bytes.substr(0, endMark + 1);
    return IsUtf8Text(text) ? Latin1(bytes) : std::string(bytes);
  }
  bytes.remove_prefix(2);
  std::string text;
  bool highWaiting = false;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned unit = static_cast<unsigned char>(bytes[i]) |
                          (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highWaiting) {
      highWaiting = false;
      text += '?';  // a pair, or a lone high surrogate: either is one "?"
      if (low) continue;
    }
    if (high) {
      highWaiting = true;
    } else {
      text += unit < 0x100 ? static_cast<char>(unit) : '?';
    }
  }
  if (highWaiting) text += '?';
  if (bytes.size() % 2 != 0) text += '?';
  return text;
}

TestSupport::Reading ReadInPieces(std::string_view bytes, const std::vector<std::size_t>& cuts) {
  return TestSupport::ReadInPieces(Platform::TTextFileLines(ToLatin1), bytes, cuts);
}

// The lines of text that needs no decoding.
TestSupport::Reading SplitLines(std::string_view text) {
  return TestSupport::ReadInPieces(Platform::TTextLineSplitter(), text, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto [bytes, cuts] = Fuzz::ConsumeCutText(input);

  const TestSupport::Reading whole = ReadInPieces(bytes, {});
  Fuzz::Check(ReadInPieces(bytes, cuts) == whole, "cut pieces give the lines of the whole file");
  Fuzz::Check(ReadInPieces(bytes, Fuzz::EveryByte(bytes.size())) == whole,
              "single bytes give the same lines");

  Fuzz::Check(SplitLines(DecodedWhole(bytes)).lines == whole.lines,
              "the line rules apply to the decoded text");
  return 0;
}
