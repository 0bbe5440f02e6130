#pragma once

#include <cstdint>

namespace Platform {

// The canary before it is seeded. Like every canary this program uses, its low byte is zero: a
// string copy that runs over a buffer ends at a zero byte, so it cannot write the canary back.
inline constexpr std::uintptr_t UnseededCanary = 0x2b992ddfa2320000U;

// The canary made from a random number: the number with its low byte zero, or the unseeded one
// where nothing is left of it.
constexpr std::uintptr_t SeededCanary(std::uintptr_t random) {
  const std::uintptr_t canary = random & ~std::uintptr_t{0xFF};
  return canary != 0 ? canary : UnseededCanary;
}

}  // namespace Platform
