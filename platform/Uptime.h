#pragma once

// How long the machine has been up, read through TUptimeSystem so that the rules that use it can
// be tried without Windows.

namespace Platform {

class TUptimeSystem {
 public:
  virtual ~TUptimeSystem() = default;
  // Milliseconds since the system last started.
  virtual unsigned long long UptimeMilliseconds() = 0;
};

}  // namespace Platform
