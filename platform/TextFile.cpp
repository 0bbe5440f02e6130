#include "TextFile.h"

#include <windows.h>

#include <vector>

#include "TextFileLines.h"
#include "UniqueHandle.h"

namespace Frame {
namespace {

// No best-fit mapping: without WC_NO_BEST_FIT_CHARS the fullwidth R (U+FF32) followed by "estart"
// would read as the word Restart. Where the ANSI code page is UTF-8 every character has a spelling,
// and the call then takes neither flags nor a default character.
// https://learn.microsoft.com/windows/win32/api/stringapiset/nf-stringapiset-widechartomultibyte
void WideToAnsiCodePage(std::u16string_view wide, std::string& ansi) {
  if (wide.empty()) return;
  const bool utf8 = ::GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = utf8 ? nullptr : "?";
  // On Windows wchar_t is the UTF-16 code unit.
  const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
  const int count = static_cast<int>(wide.size());
  const int size =
      ::WideCharToMultiByte(CP_ACP, flags, units, count, nullptr, 0, defaultChar, nullptr);
  if (size <= 0) {
    // Should the system fail to convert, the characters still stand, as ones that match nothing.
    ansi.append(wide.size(), '?');
    return;
  }
  const std::size_t at = ansi.size();
  ansi.resize(at + static_cast<std::size_t>(size));
  ::WideCharToMultiByte(CP_ACP, flags, units, count, ansi.data() + at, size, defaultChar, nullptr);
}

}  // namespace

bool IsExistingFile(const std::string& fileName) {
  const DWORD attributes = ::GetFileAttributesA(fileName.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool ReadTextFileLines(const std::string& fileName,
                       const std::function<void(std::string_view)>& onLine) {
  // Read-only, and others may go on reading and writing the file meanwhile.
  const UniqueFileHandle file(::CreateFileA(fileName.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return false;

  TextFileLines lines(WideToAnsiCodePage);
  std::vector<char> buffer(TextFileReadSize);
  while (true) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      return false;  // the lines already handed on stay; the unfinished one is dropped
    }
    if (read == 0) break;
    if (!lines.Feed(std::string_view(buffer.data(), read), onLine)) return true;
  }
  lines.Finish(onLine);
  return true;
}

}  // namespace Frame
