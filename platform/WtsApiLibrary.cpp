#include "platform/WtsApiLibrary.h"

namespace Frame {

TWtsApiLibrary LoadWtsApi() {
  // https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-loadlibraryexw
  const HMODULE module = ::LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  const DWORD error = module == nullptr ? ::GetLastError() : 0;
  return {TUniqueModule(module), error};
}

}  // namespace Frame
