#pragma once

// The loader's calls for LoadSystemDll: the DLL loaded stays loaded as long as the object, or for
// as long as whoever takes it over.

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/SystemDllLoad.h"
#include "platform/UniqueHandle.h"

namespace Platform {

inline void UnloadModule(HMODULE module) { ::FreeLibrary(module); }
using TUniqueModule = TUniqueHandle<HMODULE, UnloadModule, nullptr>;

// https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-loadlibraryexw
class TWindowsSystemDllLoad final : public TSystemDllLoadSystem {
 public:
  unsigned long LoadFromSystem32(std::u16string_view name) override;
  TSystemDirectory SystemDirectory() override;
  unsigned long LoadFromFullPath(const std::u16string& fullPath) override;

  TUniqueModule TakeModule() { return std::move(module_); }

 private:
  unsigned long Load(const std::u16string& name, DWORD flags);

  TUniqueModule module_;
};

}  // namespace Platform
