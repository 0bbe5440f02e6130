#pragma once

// wtsapi32.dll, loaded when a run needs the machine's sessions, from System32 alone, and never
// imported: the program imports only DLLs that the system always loads from its own folder, so
// none can be planted beside it. The session list and the logoffs load it the same way.

#include <windows.h>

#include "platform/WindowsSystemDllLoad.h"

namespace Platform {

struct TWtsApiLibrary {
  TUniqueModule Module;     // empty where it could not be loaded
  unsigned long Error = 0;  // then the system's error code
};

TWtsApiLibrary LoadWtsApi();

// The library's function of that name, as its pointer type; nullptr where it has none.
template <class Function>
Function WtsApiFunction(const TWtsApiLibrary& library, const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(library.Module.get(), name)));
}

}  // namespace Platform
