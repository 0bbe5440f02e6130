// Test helper: holds a file open without sharing it, so that no other program can open it, until
// its standard input ends; then lets it go.
//
//   HoldFile.exe FILE
//
// Prints "held" once the file is open, or "failed <error>" if it could not be opened.

#include <windows.h>

#include <cstdio>

#include "UniqueHandle.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: HoldFile FILE\n");
    return 2;
  }
  const Frame::UniqueFileHandle file(::CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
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
