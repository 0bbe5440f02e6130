#pragma once

// windows.h first: it renames AbortSystemShutdown to its ANSI form, here as in the definition.
#include <windows.h>

#include "shared/Shutdown.h"

namespace Quennick {

class TWindowsShutdown final : public TShutdownSystem {
 public:
  void EnableShutdownPrivilege() override;
  unsigned long RequestExitWindows(unsigned flags, unsigned long reason) override;
  unsigned long RequestSystemShutdown(const TRequest& request) override;
  unsigned long AbortSystemShutdown() override;
};

}  // namespace Quennick
