// Test helper that stands in for Wine's session-ending program (wineboot.exe) in the test prefix.
// Wine's ExitWindowsEx starts that program to end the session; this one only appends its command
// line to the file that MARROWDENE_SESSION_LOG names, so a test sees the request arrive and
// nothing is ended.

#include <windows.h>

#include <string>

#include "platform/UniqueHandle.h"

int main() {
  char logFile[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableA("MARROWDENE_SESSION_LOG", logFile, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  // Appends only: each write goes to the end, whoever else writes to the log.
  const Platform::TUniqueFileHandle log(::CreateFileA(logFile, FILE_APPEND_DATA,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!log) return 0;
  const std::string line = std::string(::GetCommandLineA()) + "\n";
  DWORD written = 0;
  ::WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  return 0;
}
