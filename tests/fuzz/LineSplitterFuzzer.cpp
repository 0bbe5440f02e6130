// Fuzzes the cutting of parameter-file bytes into lines. The file is read in pieces whose size the
// system decides, so the lines must not depend on where the pieces begin and end.
//
// Input: the text, followed at its end by the fuzzer's choice of where to cut it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LineSplitter.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzPieces.h"
#include "tests/support/ReadInPieces.h"

namespace {

TestSupport::Reading ReadInPieces(std::string_view text, const std::vector<std::size_t>& cuts) {
  return TestSupport::ReadInPieces(Platform::TTextLineSplitter(), text, cuts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto [text, cuts] = Fuzz::ConsumeCutText(input);

  const TestSupport::Reading whole = ReadInPieces(text, {});
  Fuzz::Check(ReadInPieces(text, cuts) == whole, "cut pieces give the lines of the whole text");
  Fuzz::Check(ReadInPieces(text, Fuzz::EveryByte(text.size())) == whole,
              "single bytes give the same lines");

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
