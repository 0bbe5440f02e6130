#pragma once

// windows.h first: it renames AbortSystemShutdown to its ANSI form, here as in the definition.
#include <windows.h>

#include <optional>
#include <string>

#include "shared/Shutdown.h"

namespace Quennick {

class TWindowsShutdown final : public TShutdownSystem {
 public:
  void EnableShutdownPrivilege() override;
  bool RequestExitWindows(unsigned flags, unsigned long reason) override;
  bool RequestSystemShutdown(const std::optional<std::string>& message, unsigned long timeout,
                             bool forceAppsClosed, bool rebootAfterShutdown,
                             unsigned long reason) override;
  bool AbortSystemShutdown() override;
  unsigned long LastError() override;
};

}  // namespace Quennick
