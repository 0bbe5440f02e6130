/*
 * Loads a DLL by a first call, and by full path only when that call returns
 * SearchFlagsRefusedError; other results go straight back.
 */
#include "platform/SystemDllLoad.h"

#include "platform/SystemErrors.h"

namespace Frame {

unsigned long LoadSystemDll(TSystemDllLoadSystem& system, std::u16string_view name) {
  const unsigned long error = system.LoadFromSystem32(name);
  if (error != SearchFlagsRefusedError) return error;
  TSystemDirectory directory = system.SystemDirectory();
  if (directory.Path.empty()) {
    // Keeps a failure without a code from returning 0, which means loaded.
    return ErrorOrUnexplained(directory.Error);
  }
  // Only a drive's root ends with its "\".
  if (!directory.Path.ends_with(u'\\')) directory.Path += u'\\';
  return system.LoadFromFullPath(directory.Path + std::u16string(name));
}

}  // namespace Frame
