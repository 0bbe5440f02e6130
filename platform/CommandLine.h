#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Splits a raw command line, as the system holds it (UTF-16), into its pieces: any unit from 1 to
// 32 separates pieces, a run in double quotes (U+0022, and no look-alike) belongs to its piece and
// loses its quotes, and a piece that ends empty (an empty quote pair, a lone quote at the end) is
// no piece. No piece is ever empty. The first piece is the program as it was typed.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

}  // namespace Platform
