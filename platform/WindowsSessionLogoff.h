#pragma once

#include "platform/SessionLogoff.h"

namespace Platform {

// WTSLogoffSession on this machine, from wtsapi32.dll as LoadWtsApi loads it.
class TWindowsSessionLogoff final : public TSessionLogoffSystem {
 public:
  unsigned long LogOffSession(unsigned long sessionId) override;
};

}  // namespace Platform
