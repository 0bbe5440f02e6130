// Test helper: keeps the session's desktop in use until the Wine session ends.
//
// Wine closes a desktop a moment after its last program has gone, and the next program to start
// opens it again with the screen that program sees. A run started without a screen, to show that
// a box the system cannot show is never taken as answered, would then leave the desktop without
// one, and every box after it would fail too. Held open from the start, the desktop keeps the
// screen it was opened with.

//
// Prints "held" once the desktop is open.

#include <windows.h>

#include <cstdio>

int main() {
  if (::GetDesktopWindow() == nullptr) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  ::Sleep(INFINITE);
  return 0;
}
