// Fuzzes the cutting of parameter-file bytes into lines. The file is read in pieces whose size the
// system decides, so the lines must not depend on where the pieces begin and end.
//
// Input: the text, followed at its end by the fuzzer's choice of where to cut it.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "TextLines.h"

namespace {

struct Reading {
  std::vector<std::string> lines;
  bool stoppedAtEndMark = false;

  bool operator==(const Reading&) const = default;
};

// Feeds the text in pieces that end at the cuts, the way the file reader does: once the end mark
// is seen nothing more is fed, and only a text read to its physical end is finished.
Reading ReadInPieces(std::string_view text, const std::vector<std::size_t>& cuts) {
  Reading reading;
  const auto onLine = [&reading](std::string_view line) { reading.lines.emplace_back(line); };
  Frame::TextLineSplitter splitter;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    if (!splitter.Feed(text.substr(from, cut - from), onLine)) {
      reading.stoppedAtEndMark = true;
      return reading;
    }
    from = cut;
  }
  if (!splitter.Feed(text.substr(from), onLine)) {
    reading.stoppedAtEndMark = true;
    return reading;
  }
  splitter.Finish(onLine);
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::size_t> cuts(input.ConsumeIntegralInRange<std::size_t>(0, 4));
  for (std::size_t& cut : cuts) cut = input.ConsumeIntegral<std::size_t>();
  const std::string text = input.ConsumeRemainingBytesAsString();
  for (std::size_t& cut : cuts) cut %= text.size() + 1;
  std::sort(cuts.begin(), cuts.end());

  const Reading whole = ReadInPieces(text, {});
  Fuzz::Check(ReadInPieces(text, cuts) == whole, "cut pieces give the lines of the whole text");
  std::vector<std::size_t> everyByte(text.size());
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = i;
  Fuzz::Check(ReadInPieces(text, everyByte) == whole, "single bytes give the same lines");

  std::size_t total = 0;
  for (const std::string& line : whole.lines) {
    Fuzz::Check(line.find('\r') == std::string::npos, "no line holds a CR");
    Fuzz::Check(line.find('\x1a') == std::string::npos, "no line holds the end mark");
    total += line.size();
  }
  Fuzz::Check(total <= text.size(), "lines hold no byte that the text did not");
  Fuzz::Check(whole.stoppedAtEndMark == (text.find('\x1a') != std::string::npos),
              "reading stops exactly when there is an end mark");

  // The lines written back with CR LF line ends read as the same lines.
  std::string rewritten;
  for (const std::string& line : whole.lines) rewritten += line + "\r\n";
  Fuzz::Check(ReadInPieces(rewritten, {}).lines == whole.lines, "rewritten lines read back");
  return 0;
}
