#pragma once

#include <string_view>

#include "platform/Console.h"
#include "platform/UniqueHandle.h"

namespace Platform {

// Attaches to the parent's console only when there are lines to write, and lets go of it after.
class TWindowsConsole final : public TConsoleSystem {
 public:
  void WriteLines(const std::vector<std::string>& utf8Lines) override;
};

// Lines for the person who started the program from a console (a Command Prompt, PowerShell): the
// program has no console of its own, so it writes to its parent's, where the parent has one, and
// otherwise nowhere. The console stays attached while this object lives. A process that already
// has a console writes to that one: Wine hands a window program its parent's console at start.
class TParentConsole {
 public:
  TParentConsole();
  TParentConsole(const TParentConsole&) = delete;
  TParentConsole& operator=(const TParentConsole&) = delete;
  ~TParentConsole();

  // Whether the parent had a console to write to.
  bool Attached() const { return static_cast<bool>(output_); }

  // The text, in UTF-8, then a line end; nothing where no console is attached. A line that cannot
  // be written is lost: it only repeats what the run records.
  void WriteLine(std::string_view utf8Line) const;

 private:
  bool hasConsole_ = false;
  bool attachedHere_ = false;  // attached by this object, which frees the console again
  TUniqueFileHandle output_;
};

}  // namespace Platform
