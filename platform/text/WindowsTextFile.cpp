#include "platform/text/WindowsTextFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/SystemErrors.h"
#include "platform/WindowsFileSecurity.h"
#include "platform/text/WindowsCodePage.h"

namespace Platform {

unsigned long TWindowsTextFile::Open(const std::u16string& fileName, bool reparsePointItself) {
  // Read-only, and others may go on reading, writing, renaming and deleting the file meanwhile: an
  // editor, a sync client or a virus scanner that holds it open, even with delete access, does
  // not keep it from being read.
  constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // A name that leads to a named pipe (a "Path=", or a reparse point in a folder others can write)
  // would otherwise let the pipe's server act as this process's account, SYSTEM where it runs as
  // that: it may only learn who is calling.
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-createfilew#security-quality-of-service
  constexpr DWORD identifyOnly = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
  // A directory opens too, so that the handle, not a second look-up by name, tells it apart.
  constexpr DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS | identifyOnly;
  // A symbolic link or junction opened as itself shows FILE_ATTRIBUTE_REPARSE_POINT on its handle.
  const DWORD links = reparsePointItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
  // On Windows wchar_t is the UTF-16 code unit.
  file_ = TUniqueFileHandle(::CreateFileW(reinterpret_cast<const wchar_t*>(fileName.c_str()),
                                          GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                          flags | links, nullptr));
  return file_ ? NoError : LastErrorOrUnexplained();
}

THandleKindAnswer TWindowsTextFile::Kind() {
  // A pipe, a console or a serial port is no disk file, whatever its name.
  // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-getfiletype
  const DWORD type = ::GetFileType(file_.get());
  if (type != FILE_TYPE_DISK) {
    // FILE_TYPE_UNKNOWN with no error is a handle of a kind the system cannot name, no failure:
    // its 0 stays, unlike the other calls' LastErrorOrUnexplained.
    const DWORD error = type == FILE_TYPE_UNKNOWN ? ::GetLastError() : ERROR_SUCCESS;
    return {.Kind = THandleKind::Other, .Error = error};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file_.get(), &information)) {
    return {.Kind = THandleKind::Other, .Error = LastErrorOrUnexplained()};
  }
  const bool directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return {.Kind = directory ? THandleKind::Directory : THandleKind::DiskFile,
          .Links = information.nNumberOfLinks,
          .ReparsePoint = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0};
}

TFileSecurityAnswer TWindowsTextFile::Security() { return FileSecurityOf(file_.get()); }

TReadAnswer TWindowsTextFile::Read(std::span<char> buffer) {
  DWORD read = 0;
  const auto size = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  if (!::ReadFile(file_.get(), buffer.data(), size, &read, nullptr)) {
    return {.Error = LastErrorOrUnexplained()};
  }
  return {.Read = read};
}

TWideToAnsiConverter TWindowsTextFile::ToAnsi() { return WideToAnsiCodePage; }

}  // namespace Platform
