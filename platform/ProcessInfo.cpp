#include "platform/ProcessInfo.h"

#include <windows.h>

#include "platform/CommandLine.h"
#include "platform/text/Utf8.h"
#include "platform/text/WindowsCodePage.h"

namespace Platform {

// Both are read wide: their ANSI forms (GetCommandLineA, GetModuleFileNameA) are converted with
// best fit, where a character that the code page lacks becomes one that looks like it.
std::vector<TArgument> ProgramArguments() {
  const std::vector<std::u16string> pieces =
      SplitCommandLine(reinterpret_cast<const char16_t*>(::GetCommandLineW()));
  std::vector<TArgument> arguments;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    TArgument& argument = arguments.emplace_back();
    WideToAnsiCodePage(pieces[i], argument.Ansi);
    AppendUtf8(pieces[i], argument.Utf8);
  }
  return arguments;
}

std::u16string ProgramFilePath() {
  // GetModuleFileNameW truncates silently when the buffer is too small; grow until it fits.
  // https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-getmodulefilenamew
  std::u16string path(MAX_PATH, u'\0');
  while (true) {
    const DWORD length = ::GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()),
                                              static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace Platform
