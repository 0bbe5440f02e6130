// Fuzzes the reading of parameter files in the encodings they may have: byte-order marks, UTF-16LE
// with lone surrogates and a lone last byte, and the line rules on the decoded text. The file is
// read in pieces whose size the system decides, so a mark, a code unit or a pair of surrogates may
// be cut anywhere; the lines must not depend on it.
//
// Input: the file's bytes, followed at their end by the fuzzer's choice of where to cut them.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "TextFileLines.h"
#include "TextLines.h"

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

// What a file holds, decoded at once, the simplest way: one byte per character.
std::string DecodedWhole(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (!bytes.starts_with("\xFF\xFE")) return std::string(bytes);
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

struct Reading {
  std::vector<std::string> lines;
  bool stoppedAtEndMark = false;

  bool operator==(const Reading&) const = default;
};

// Feeds the bytes in pieces that end at the cuts, the way the file reader does.
Reading ReadInPieces(std::string_view bytes, const std::vector<std::size_t>& cuts) {
  Reading reading;
  const auto onLine = [&reading](std::string_view line) { reading.lines.emplace_back(line); };
  Frame::TextFileLines reader(ToLatin1);
  std::size_t from = 0;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const std::size_t to = i < cuts.size() ? cuts[i] : bytes.size();
    if (!reader.Feed(bytes.substr(from, to - from), onLine)) {
      reading.stoppedAtEndMark = true;
      return reading;
    }
    from = to;
  }
  reader.Finish(onLine);
  return reading;
}

// The lines of text that needs no decoding.
Reading SplitLines(std::string_view text) {
  Reading reading;
  const auto onLine = [&reading](std::string_view line) { reading.lines.emplace_back(line); };
  Frame::TextLineSplitter splitter;
  if (splitter.Feed(text, onLine)) {
    splitter.Finish(onLine);
  } else {
    reading.stoppedAtEndMark = true;
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::size_t> cuts(input.ConsumeIntegralInRange<std::size_t>(0, 4));
  for (std::size_t& cut : cuts) cut = input.ConsumeIntegral<std::size_t>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  for (std::size_t& cut : cuts) cut %= bytes.size() + 1;
  std::sort(cuts.begin(), cuts.end());

  const Reading whole = ReadInPieces(bytes, {});
  Fuzz::Check(ReadInPieces(bytes, cuts) == whole, "cut pieces give the lines of the whole file");
  std::vector<std::size_t> everyByte(bytes.size());
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = i;
  Fuzz::Check(ReadInPieces(bytes, everyByte) == whole, "single bytes give the same lines");

  Fuzz::Check(SplitLines(DecodedWhole(bytes)) == whole, "the line rules apply to the decoded text");
  return 0;
}
