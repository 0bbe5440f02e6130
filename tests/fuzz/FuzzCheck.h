#pragma once

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

// Ends the run like a crash when a promise is broken, so libFuzzer keeps the input that broke it.
inline void Check(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

}  // namespace Fuzz
