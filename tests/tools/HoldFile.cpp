// Test helper: holds a file open without sharing it, so that no other program can open it, until
// its standard input ends; then lets it go.
//
//   HoldFile.exe FILE [--shared-with-delete-access]
//
// With --shared-with-delete-access it holds the file as an editor, a sync client or a virus
// scanner may: with delete access, sharing reading, writing and deleting with everyone. A program
// can then open it only if it shares deleting in turn.
//
// Prints "held" once the file is open, or "failed <error>" if it could not be opened.

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "UniqueHandle.h"

int main(int argc, char** argv) {
  const bool sharedWithDeleteAccess =
      argc == 3 && std::strcmp(argv[2], "--shared-with-delete-access") == 0;
  if (argc != 2 && !sharedWithDeleteAccess) {
    std::fprintf(stderr, "usage: HoldFile FILE [--shared-with-delete-access]\n");
    return 2;
  }
  const DWORD access = sharedWithDeleteAccess ? GENERIC_READ | DELETE : GENERIC_READ;
  const DWORD share =
      sharedWithDeleteAccess ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0;
  const Frame::UniqueFileHandle file(::CreateFileA(argv[1], access, share, nullptr, OPEN_EXISTING,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    std::printf("failed %lu\n", ::GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
  return 0;
}
