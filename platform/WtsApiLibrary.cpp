/*
 * Loads wtsapi32.dll and passes the module from the loader to the caller, who then keeps it
 * loaded.
 */
#include "platform/WtsApiLibrary.h"

#include "platform/WindowsSystemDllLoad.h"

namespace Platform {

TWtsApiLibrary LoadWtsApi() {
  TWindowsSystemDllLoad loader;
  const unsigned long error = LoadSystemDll(loader, u"wtsapi32.dll");
  if (error != 0) return {TUniqueModule(), error};
  return {loader.TakeModule(), 0};
}

}  // namespace Platform
