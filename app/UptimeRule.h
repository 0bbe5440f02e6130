#pragma once

// MinUptime= (and IfNotPending=Skip's default hour): nothing is asked of a machine that started
// less than the minimum ago, so that a sign that never clears cannot restart it in a loop.

namespace Marrowdene {

struct TUptimeDecision {
  unsigned long long UptimeMilliseconds = 0;
  unsigned long MinimumSeconds = 0;
  bool TooSoon = false;  // up for less than the minimum: nothing is asked, and the run ends with 0
};

TUptimeDecision CheckUptime(unsigned long long uptimeMilliseconds, unsigned long minimumSeconds);

}  // namespace Marrowdene
