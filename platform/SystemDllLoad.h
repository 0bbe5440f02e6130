#pragma once

// Loading a DLL of the system's own, by name, from System32 and from nowhere else, through
// TSystemDllLoadSystem so that the steps can be tried without Windows.

#include <string>
#include <string_view>

#include "platform/SystemErrors.h"

namespace Frame {

// ERROR_INVALID_PARAMETER: how LoadLibraryExW refuses LOAD_LIBRARY_SEARCH_SYSTEM32 on a Windows 7
// without KB2533623, which brought the flag.
inline constexpr unsigned long SearchFlagsRefusedError = InvalidParameter;

struct TSystemDirectory {
  std::u16string Path;      // as GetSystemDirectoryW gives it; empty where it failed
  unsigned long Error = 0;  // why it failed
};

class TSystemDllLoadSystem {
 public:
  virtual ~TSystemDllLoadSystem() = default;
  // LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32): 0, or the system's error code.
  virtual unsigned long LoadFromSystem32(std::u16string_view name) = 0;
  // GetSystemDirectoryW.
  virtual TSystemDirectory SystemDirectory() = 0;
  // LoadLibraryExW(fullPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), so that the DLL's own
  // dependencies are looked for in its folder first: 0, or the system's error code.
  virtual unsigned long LoadFromFullPath(const std::u16string& fullPath) = 0;
};

// Loads the system DLL of that name from System32: with the search flag, or where the system
// refuses the flag, by the full path of System32; never by its bare name, which the system would
// look for in the program's folder and the current directory too. 0, or the system's error code.
unsigned long LoadSystemDll(TSystemDllLoadSystem& system, std::u16string_view name);

}  // namespace Frame
