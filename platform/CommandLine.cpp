#include "CommandLine.h"

namespace Frame {
namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  const std::size_t end = commandLine.size();
  while (true) {
    // Separators and empty quote pairs in front of a piece are skipped alike, in any mix.
    while (pos < end) {
      if (IsSeparator(commandLine[pos])) {
        ++pos;
      } else if (commandLine.substr(pos, 2) == "\"\"") {
        pos += 2;
      } else {
        break;
      }
    }
    if (pos == end) return pieces;

    std::string piece;
    while (pos < end && !IsSeparator(commandLine[pos])) {
      if (commandLine[pos] == '"') {
        const std::size_t closing = commandLine.find('"', pos + 1);
        const std::size_t runEnd = closing == std::string_view::npos ? end : closing;
        piece.append(commandLine.substr(pos + 1, runEnd - pos - 1));
        pos = closing == std::string_view::npos ? end : closing + 1;
      } else {
        const std::size_t runStart = pos;
        while (pos < end && !IsSeparator(commandLine[pos]) && commandLine[pos] != '"') ++pos;
        piece.append(commandLine.substr(runStart, pos - runStart));
      }
    }
    // A lone quote at the very end opens a run with nothing in it; that is no argument.
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
}

}  // namespace Frame
