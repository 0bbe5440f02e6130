#pragma once

#include "platform/MachineRegistry.h"

namespace Platform {

// HKEY_LOCAL_MACHINE in its 64-bit view, whatever the program's own build: a 32-bit build would
// otherwise read SOFTWARE from WOW6432Node, where Windows keeps none of what is asked here.
class TWindowsMachineRegistry final : public TMachineRegistrySystem {
 public:
  TRegistryRead ReadKey(std::string_view path) override;
  TRegistryRead ReadValue(const TRegistryValueName& value) override;
};

}  // namespace Platform
