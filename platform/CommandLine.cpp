#include "platform/CommandLine.h"

#include <utility>

namespace Platform {
namespace {

// Only blanks and control characters: a look-alike such as U+3000 or U+00A0 is part of a piece.
bool IsSeparator(char16_t c) { return c <= 32; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
  std::vector<std::u16string> pieces;
  std::u16string piece;
  bool quoted = false;
  const auto endPiece = [&] {
    // So an empty quote pair, before a piece or alone, adds nothing. The next piece starts empty.
    if (!piece.empty()) pieces.push_back(std::exchange(piece, {}));
  };
  for (const char16_t c : commandLine) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && IsSeparator(c)) {
      endPiece();
    } else {
      piece.push_back(c);
    }
  }
  endPiece();
  return pieces;
}

}  // namespace Platform
