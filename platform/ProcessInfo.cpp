#include "platform/ProcessInfo.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <vector>

#include "platform/CommandLine.h"
#include "platform/UniqueHandle.h"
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

std::u16string ParentImageName() {
  // One snapshot of the processes: this process's entry names its parent's ID, and the parent's
  // entry its image name. A parent that has ended is not in it, and its ID may by then be
  // another process's: the name is then that process's, as Windows reuses IDs.
  // https://learn.microsoft.com/windows/win32/api/tlhelp32/nf-tlhelp32-createtoolhelp32snapshot
  const TUniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {};
  std::vector<PROCESSENTRY32W> processes;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL found = ::Process32FirstW(snapshot.get(), &entry); found != FALSE;
       found = ::Process32NextW(snapshot.get(), &entry)) {
    processes.push_back(entry);
  }
  const DWORD self = ::GetCurrentProcessId();
  for (const PROCESSENTRY32W& process : processes) {
    if (process.th32ProcessID != self) continue;
    for (const PROCESSENTRY32W& parent : processes) {
      if (parent.th32ProcessID == process.th32ParentProcessID) {
        return reinterpret_cast<const char16_t*>(parent.szExeFile);
      }
    }
  }
  return {};
}

}  // namespace Platform
