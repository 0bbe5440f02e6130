// Test helper that stands in for Wine's session-ending program (wineboot.exe) in the test prefix.
// Wine's ExitWindowsEx starts that program to end the session; this one only appends its command
// line to the file that MARROWDENE_SESSION_LOG names, so a test sees the request arrive and
// nothing is ended.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
  const char* logFile = std::getenv("MARROWDENE_SESSION_LOG");
  if (logFile == nullptr) return 0;
  if (std::FILE* log = std::fopen(logFile, "ab")) {
    std::fprintf(log, "%s\n", ::GetCommandLineA());
    std::fclose(log);
  }
  return 0;
}
