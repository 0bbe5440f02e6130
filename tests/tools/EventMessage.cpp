// Test helper: reads an event's message from a program's message table as Event Viewer does, with
// the program loaded as data and each insertion %N filled with "<N>".
//
//   EventMessage.exe PROGRAM ID...
//
// Prints "message ID: TEXT" for each ID (line ends as "|"), or "missing ID <error>".

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: EventMessage PROGRAM ID...\n");
    return 2;
  }
  const HMODULE module = ::LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    std::printf("cannot load %lu\n", ::GetLastError());
    return 1;
  }
  std::array<std::string, 99> names;
  std::array<DWORD_PTR, 99> insertions{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i].append("<").append(std::to_string(i + 1)).append(">");
    insertions[i] = reinterpret_cast<DWORD_PTR>(names[i].c_str());
  }
  for (int arg = 2; arg < argc; ++arg) {
    const auto id = static_cast<DWORD>(std::strtoul(argv[arg], nullptr, 10));
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
            FORMAT_MESSAGE_ARGUMENT_ARRAY,
        module, id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text), 0,
        reinterpret_cast<va_list*>(insertions.data()));
    if (length == 0) {
      std::printf("missing %lu %lu\n", id, ::GetLastError());
      continue;
    }
    std::string message(text, length);
    ::LocalFree(text);
    for (char& c : message) {
      if (c == '\r' || c == '\n') c = '|';
    }
    std::printf("message %lu: %s\n", id, message.c_str());
  }
  ::FreeLibrary(module);
  return 0;
}
