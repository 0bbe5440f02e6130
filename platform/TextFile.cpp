#include "platform/TextFile.h"

#include <windows.h>

#include <vector>

#include "platform/SystemCodePage.h"
#include "platform/SystemErrors.h"
#include "platform/TextFileLines.h"
#include "platform/UniqueHandle.h"

namespace Frame {
namespace {

// On Windows wchar_t is the UTF-16 code unit.
const wchar_t* WideName(const std::u16string& fileName) {
  return reinterpret_cast<const wchar_t*>(fileName.c_str());
}

// The error code of the call that has just failed, read before any other call can change it.
unsigned long FailureCode() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? error : UnexplainedFailure;
}

}  // namespace

TFileLookup LookUpFile(const std::u16string& fileName) {
  const DWORD attributes = ::GetFileAttributesW(WideName(fileName));
  if (attributes == INVALID_FILE_ATTRIBUTES) return {.Error = FailureCode()};
  const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return {.IsFile = !directory, .IsDirectory = directory};
}

unsigned long ReadTextFileLines(const std::u16string& fileName,
                                const std::function<void(const TTextLine&)>& onLine) {
  // Read-only, and others may go on reading, writing, renaming and deleting the file meanwhile: an
  // editor, a sync client or a virus scanner that holds it open, even with delete access, does
  // not keep it from being read.
  constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // A name that leads to a named pipe (a "Path=", or a reparse point in a folder others can write)
  // would otherwise let the pipe's server act as this process's account, SYSTEM where it runs as
  // that: it may only learn who is calling.
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-createfilew#security-quality-of-service
  constexpr DWORD identifyOnly = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
  const TUniqueFileHandle file(::CreateFileW(WideName(fileName), GENERIC_READ, shareAll, nullptr,
                                             OPEN_EXISTING,
                                             FILE_FLAG_SEQUENTIAL_SCAN | identifyOnly, nullptr));
  if (!file) return FailureCode();

  TTextFileLines lines(WideToAnsiCodePage);
  std::vector<char> buffer(TextFileReadSize);
  while (true) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      return FailureCode();  // the lines already handed on stay; the unfinished one is dropped
    }
    if (read == 0) break;
    // Stopped at the end mark the text has ended; stopped at the limit it has not.
    if (!lines.Feed(std::string_view(buffer.data(), read), onLine)) {
      return lines.CutShort() ? ERROR_FILE_TOO_LARGE : ERROR_SUCCESS;
    }
  }
  lines.Finish(onLine);
  return ERROR_SUCCESS;
}

}  // namespace Frame
