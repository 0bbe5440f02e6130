/*
 * Loads a DLL by bare name from System32 or by full path; either way Load puts the module into
 * module_ and turns the outcome into 0 or an error code.
 */
#include "platform/WindowsSystemDllLoad.h"

#include <array>

#include "platform/SystemErrors.h"

namespace Platform {

unsigned long TWindowsSystemDllLoad::LoadFromSystem32(std::u16string_view name) {
  return Load(std::u16string(name), LOAD_LIBRARY_SEARCH_SYSTEM32);
}

TSystemDirectory TWindowsSystemDllLoad::SystemDirectory() {
  // Windows is never installed deeper than MAX_PATH.
  std::array<wchar_t, MAX_PATH> path{};
  const UINT size = ::GetSystemDirectoryW(path.data(), path.size());
  if (size == 0) return {.Error = LastErrorOrUnexplained()};
  // A size that fits leaves out the terminating zero; 260 or more is the room needed.
  if (size >= path.size()) return {.Error = ERROR_INSUFFICIENT_BUFFER};
  return {.Path = std::u16string(reinterpret_cast<const char16_t*>(path.data()), size)};
}

unsigned long TWindowsSystemDllLoad::LoadFromFullPath(const std::u16string& fullPath) {
  // The DLL's own dependencies are then searched for from its folder, not the program's.
  return Load(fullPath, LOAD_WITH_ALTERED_SEARCH_PATH);
}

unsigned long TWindowsSystemDllLoad::Load(const std::u16string& name, DWORD flags) {
  // On Windows wchar_t is the UTF-16 code unit.
  module_.reset(::LoadLibraryExW(reinterpret_cast<const wchar_t*>(name.c_str()), nullptr, flags));
  return module_ ? NoError : LastErrorOrUnexplained();
}

}  // namespace Platform
