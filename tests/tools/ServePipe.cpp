// Test helper: serves a named pipe that never sends a byte, until its standard input ends.
//
//   ServePipe.exe NAME        serves \\.\pipe\NAME
//
// Prints "serving" once the pipe exists, or "failed <error>"; then "connected" when a client
// opens it.

#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/UniqueHandle.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ServePipe NAME\n");
    return 2;
  }
  const std::string name = std::string("\\\\.\\pipe\\") + argv[1];
  const Platform::TUniqueFileHandle pipe(::CreateNamedPipeA(
      name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr));
  if (!pipe) {
    std::printf("failed %lu\n", ::GetLastError());
    return 1;
  }
  std::printf("serving\n");
  std::fflush(stdout);
  // Waits for a client beside the main thread, which waits for the end of standard input.
  std::thread([&pipe] {
    if (::ConnectNamedPipe(pipe.get(), nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED) {
      std::printf("connected\n");
      std::fflush(stdout);
    }
  }).detach();
  while (std::fgetc(stdin) != EOF) {
  }
  return 0;
}
