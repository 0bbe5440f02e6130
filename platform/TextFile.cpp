#include "TextFile.h"

#include <windows.h>

#include <vector>

#include "TextLines.h"
#include "UniqueHandle.h"

namespace Frame {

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

  TextLineSplitter splitter;
  std::vector<char> buffer(std::size_t{64} * 1024);
  while (true) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      return false;  // the lines already handed on stay; the unfinished one is dropped
    }
    if (read == 0) break;
    if (!splitter.Feed(std::string_view(buffer.data(), read), onLine)) return true;
  }
  splitter.Finish(onLine);
  return true;
}

}  // namespace Frame
