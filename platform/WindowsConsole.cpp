#include "platform/WindowsConsole.h"

#include <windows.h>

#include <string>

#include "platform/text/Utf8.h"

namespace Platform {
namespace {

// Attaches to the parent's console; true if this call attached it. ERROR_ACCESS_DENIED says the
// process has a console already. https://learn.microsoft.com/windows/console/attachconsole
bool AttachParentConsole(bool& hasConsole) {
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    hasConsole = true;
    return true;
  }
  hasConsole = ::GetLastError() == ERROR_ACCESS_DENIED;
  return false;
}

// The console's output, opened by name: a window program's standard handles are not set up by
// attaching.
HANDLE OpenConsoleOutput(bool hasConsole) {
  if (!hasConsole) return INVALID_HANDLE_VALUE;
  return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TParentConsole::TParentConsole()
    : attachedHere_(AttachParentConsole(hasConsole_)), output_(OpenConsoleOutput(hasConsole_)) {}

TParentConsole::~TParentConsole() {
  output_ = TUniqueFileHandle(INVALID_HANDLE_VALUE);  // closed before the console goes
  if (attachedHere_) ::FreeConsole();
}

void TParentConsole::WriteLine(std::string_view utf8Line) const {
  if (!Attached()) return;
  // Wide, so that the console shows the characters whatever its own code page.
  const std::u16string line = Utf16Of(utf8Line) + u"\r\n";
  DWORD written = 0;
  ::WriteConsoleW(output_.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void TWindowsConsole::WriteLines(const std::vector<std::string>& utf8Lines) {
  const TParentConsole console;
  for (const std::string& line : utf8Lines) console.WriteLine(line);
}

}  // namespace Platform
