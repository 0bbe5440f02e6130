// Fuzzes the splitting of a raw command line into arguments. The input's bytes, in pairs, are the
// UTF-16 units of the command line (little-endian); an odd last byte is left out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool IsSeparator(char16_t c) { return c <= 32; }

// Without quotes, the pieces are simply the runs of units between separators.
std::vector<std::u16string> RunsBetweenSeparators(std::u16string_view text) {
  std::vector<std::u16string> runs;
  std::u16string run;
  for (char16_t c : text) {
    if (!IsSeparator(c)) {
      run += c;
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Exactly as long as the input: a read past its end is a read past the buffer.
  std::vector<char16_t> units(size / 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  const std::u16string_view commandLine(units.data(), units.size());
  const std::vector<std::u16string> pieces = Platform::SplitCommandLine(commandLine);

  std::size_t total = 0;
  for (const std::u16string& piece : pieces) {
    Fuzz::Check(!piece.empty(), "no piece is empty");
    Fuzz::Check(piece.find(u'"') == std::u16string::npos, "quotes never reach a piece");
    total += piece.size();
  }
  Fuzz::Check(total <= commandLine.size(), "pieces hold no unit that the line did not");

  if (commandLine.find(u'"') == std::u16string_view::npos) {
    Fuzz::Check(pieces == RunsBetweenSeparators(commandLine),
                "without quotes, pieces are the runs between separators");
  }

  // Each piece, quoted whole, splits back into itself, whatever units it holds.
  std::u16string requoted;
  for (const std::u16string& piece : pieces) requoted += u"\"" + piece + u"\" ";
  Fuzz::Check(Platform::SplitCommandLine(requoted) == pieces, "quoted pieces split back unchanged");
  return 0;
}
