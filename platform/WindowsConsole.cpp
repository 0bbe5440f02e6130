#include "platform/WindowsConsole.h"

#include "platform/ParentConsole.h"

namespace Frame {

void TWindowsConsole::WriteLines(const std::vector<std::string>& utf8Lines) {
  const TParentConsole console;
  for (const std::string& line : utf8Lines) console.WriteLine(line);
}

}  // namespace Frame
