#pragma once

#include "platform/SessionWarning.h"

namespace Platform {

// WTSSendMessageW on this machine, from wtsapi32.dll as LoadWtsApi loads it, and Sleep.
class TWindowsSessionWarning final : public TSessionWarningSystem {
 public:
  unsigned long SendWarning(unsigned long sessionId, const std::string& title,
                            const std::string& text, unsigned long timeoutSeconds) override;
  void Wait(unsigned long seconds) override;
};

}  // namespace Platform
