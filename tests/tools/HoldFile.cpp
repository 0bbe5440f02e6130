// Test helper: holds a file open until its standard input ends; then lets it go.
//
//   HoldFile.exe FILE [read|write|delete]
//
// Without a second argument the file is held without sharing it, so that no other program can
// open it. With "read" or "write" it is held as a program that reads it or writes to it does,
// sharing reading and writing with others. With "delete" it is held as an editor, a sync client
// or a virus scanner may: with delete access, sharing reading, writing and deleting with everyone;
// a program can then open it only if it shares deleting in turn.
//
// Prints "held" once the file is open, or "failed <error>" if it could not be opened.

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/UniqueHandle.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: HoldFile FILE [read|write|delete]\n");
    return 2;
  }
  DWORD access = GENERIC_READ;
  DWORD sharing = 0;
  if (argc == 3) {
    const bool write = std::strcmp(argv[2], "write") == 0;
    const bool remove = std::strcmp(argv[2], "delete") == 0;
    access = write ? GENERIC_WRITE : remove ? GENERIC_READ | DELETE : GENERIC_READ;
    sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | (remove ? FILE_SHARE_DELETE : 0);
  }
  const Platform::TUniqueFileHandle file(::CreateFileA(
      argv[1], access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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
