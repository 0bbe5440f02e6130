#include "ProcessInfo.h"

#include <windows.h>

#include "CommandLine.h"

namespace Frame {

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> pieces = SplitCommandLine(::GetCommandLineA());
  if (!pieces.empty()) pieces.erase(pieces.begin());
  return pieces;
}

std::string ProgramFilePath() {
  // GetModuleFileNameA truncates silently when the buffer is too small; grow until it fits.
  // https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-getmodulefilenamea
  std::string path(MAX_PATH, '\0');
  while (true) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace Frame
