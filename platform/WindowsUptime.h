#pragma once

#include "platform/Uptime.h"

namespace Platform {

// GetTickCount64: it counts from the last real start. A shutdown with fast startup resumes the
// kernel from hibernation and so does not reset it; a restart does.
class TWindowsUptime final : public TUptimeSystem {
 public:
  unsigned long long UptimeMilliseconds() override;
};

}  // namespace Platform
