#pragma once

// Lines for the person who started the program from a console, through TConsoleSystem, so that
// what a run prints can be tried without one.

#include <string>
#include <vector>

namespace Frame {

class TConsoleSystem {
 public:
  virtual ~TConsoleSystem() = default;
  // Writes each line, in UTF-8, to the console the program was started from; nothing where there
  // is none.
  virtual void WriteLines(const std::vector<std::string>& utf8Lines) = 0;
};

}  // namespace Frame
