#pragma once

// What the machine's registry holds under HKEY_LOCAL_MACHINE, as a 64-bit program sees it, read
// through TMachineRegistrySystem so that the rules that read it can be tried without Windows.

#include <string>
#include <string_view>

namespace Platform {

enum class TRegistryAnswer {
  Found,
  NotFound,  // the key, or the value, is not there
  Failed,    // it may be there, but could not be read
};

struct TRegistryRead {
  TRegistryAnswer Answer = TRegistryAnswer::NotFound;
  unsigned long Error = 0;  // Failed: the system's error code, never 0
  // Found: the key's last write time (that of the key holding the value), in 100-nanosecond
  // intervals since 1601-01-01 UTC, as a FILETIME holds it.
  unsigned long long LastWrite = 0;
  std::u16string Text;  // a value of type REG_SZ: its text, without the closing null
};

// A value: the key that holds it, and its name.
struct TRegistryValueName {
  std::string_view Key;
  std::string_view Name;
};

class TMachineRegistrySystem {
 public:
  virtual ~TMachineRegistrySystem() = default;
  // The key under HKEY_LOCAL_MACHINE ("SOFTWARE\\...").
  virtual TRegistryRead ReadKey(std::string_view path) = 0;
  // The value; not found where its key is not there either.
  virtual TRegistryRead ReadValue(const TRegistryValueName& value) = 0;
};

}  // namespace Platform
