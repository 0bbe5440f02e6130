// Test helper: a window program, as Marrowdene is, that writes two lines to its parent's console
// through Platform::TParentConsole, and ends with exit code 1 if it found one to attach to, else 0.

#include <windows.h>

#include "platform/WindowsConsole.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  const Platform::TParentConsole console;
  console.WriteLine("would restart");
  console.WriteLine("exit code 0");
  return console.Attached() ? 1 : 0;
}
