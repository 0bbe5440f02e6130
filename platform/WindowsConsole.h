#pragma once

#include "platform/Console.h"

namespace Frame {

// Attaches to the parent's console only when there are lines to write, and lets go of it after.
class TWindowsConsole final : public TConsoleSystem {
 public:
  void WriteLines(const std::vector<std::string>& utf8Lines) override;
};

}  // namespace Frame
