#include "platform/WtsApiLibrary.h"

#include <array>
#include <string>

#include "platform/SystemDllLoad.h"
#include "platform/SystemErrors.h"

namespace Platform {
namespace {

const wchar_t* WideName(const std::u16string& name) {
  return reinterpret_cast<const wchar_t*>(name.c_str());
}

// The loader's calls for LoadSystemDll; the DLL loaded stays loaded as long as the object, or
// for as long as whoever takes it over.
// https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-loadlibraryexw
class TWindowsSystemDllLoad final : public TSystemDllLoadSystem {
 public:
  unsigned long LoadFromSystem32(std::u16string_view name) override {
    return Load(std::u16string(name), LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  TSystemDirectory SystemDirectory() override {
    // Windows is never installed deeper than MAX_PATH.
    std::array<wchar_t, MAX_PATH> path{};
    const UINT size = ::GetSystemDirectoryW(path.data(), path.size());
    if (size == 0) return {.Error = LastErrorOrUnexplained()};
    if (size >= path.size()) return {.Error = ERROR_INSUFFICIENT_BUFFER};
    return {.Path = std::u16string(reinterpret_cast<const char16_t*>(path.data()), size)};
  }
  unsigned long LoadFromFullPath(const std::u16string& fullPath) override {
    return Load(fullPath, LOAD_WITH_ALTERED_SEARCH_PATH);
  }

  TUniqueModule TakeModule() { return std::move(module_); }

 private:
  unsigned long Load(const std::u16string& name, DWORD flags) {
    module_.reset(::LoadLibraryExW(WideName(name), nullptr, flags));
    return module_ ? NoError : LastErrorOrUnexplained();
  }

  TUniqueModule module_;
};

}  // namespace

TWtsApiLibrary LoadWtsApi() {
  TWindowsSystemDllLoad loader;
  const unsigned long error = LoadSystemDll(loader, u"wtsapi32.dll");
  if (error != 0) return {TUniqueModule(), error};
  return {loader.TakeModule(), 0};
}

}  // namespace Platform
