#pragma once

#include "platform/SessionLogoff.h"

namespace Platform {

// WTSQuerySessionInformationW and WTSLogoffSession on this machine, from wtsapi32.dll as
// LoadWtsApi loads it.
class TWindowsSessionLogoff final : public TSessionLogoffSystem {
 public:
  TSession ReadSession(unsigned long sessionId) override;
  unsigned long LogOffSession(unsigned long sessionId) override;
};

}  // namespace Platform
