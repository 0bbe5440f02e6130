#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Frame {

// Splits a raw command line into its pieces: any byte from 1 to 32 separates pieces, a run in
// double quotes belongs to its piece and loses its quotes, and empty quote pairs at the start of a
// piece are skipped. No piece is ever empty. The first piece is the program as it was typed.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace Frame
