#pragma once

#include "platform/SessionLogoff.h"

namespace Frame {

// WTSLogoffSession on this machine, from wtsapi32.dll as LoadWtsApi loads it.
class TWindowsSessionLogoff final : public TSessionLogoffSystem {
 public:
  unsigned long LogOffSession(unsigned long sessionId) override;
};

}  // namespace Frame
