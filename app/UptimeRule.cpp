#include "app/UptimeRule.h"

namespace Marrowdene {

TUptimeDecision CheckUptime(unsigned long long uptimeMilliseconds, unsigned long minimumSeconds) {
  // Compared in milliseconds: a machine up 3599.9 s has not been up an hour.
  const unsigned long long minimumMilliseconds = 1000ULL * minimumSeconds;
  return {uptimeMilliseconds, minimumSeconds, uptimeMilliseconds < minimumMilliseconds};
}

}  // namespace Marrowdene
