// Fuzzes the splitting of a raw command line into arguments.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "FuzzCheck.h"

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

// Without quotes, the pieces are simply the runs of bytes between separators.
std::vector<std::string> RunsBetweenSeparators(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  for (char c : text) {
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
  const std::string_view commandLine(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> pieces = Frame::SplitCommandLine(commandLine);

  std::size_t total = 0;
  for (const std::string& piece : pieces) {
    Fuzz::Check(!piece.empty(), "no piece is empty");
    Fuzz::Check(piece.find('"') == std::string::npos, "quotes never reach a piece");
    total += piece.size();
  }
  Fuzz::Check(total <= commandLine.size(), "pieces hold no byte that the line did not");

  if (commandLine.find('"') == std::string_view::npos) {
    Fuzz::Check(pieces == RunsBetweenSeparators(commandLine),
                "without quotes, pieces are the runs between separators");
  }

  // Each piece, quoted whole, splits back into itself, whatever bytes it holds.
  std::string requoted;
  for (const std::string& piece : pieces) requoted += "\"" + piece + "\" ";
  Fuzz::Check(Frame::SplitCommandLine(requoted) == pieces, "quoted pieces split back unchanged");
  return 0;
}
