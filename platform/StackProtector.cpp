#include "platform/StackProtector.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <ntsecapi.h>

#include <cstdint>

#if defined(__GNUC__)
// GCC's canary. Its support library seeds it in a start-up constructor through the CryptoAPI,
// which loads the cryptographic provider and its DLLs into every run (about 3.5 MB and a few
// milliseconds under Wine) for eight random bytes; a canary that is already set it leaves alone.
extern "C" std::uintptr_t __stack_chk_guard;  // NOLINT(bugprone-reserved-identifier)
#endif

namespace Frame {

#if defined(__GNUC__)
// Not protected itself: it changes the very value that a check on its own return would compare.
__attribute__((no_stack_protector)) void SeedStackProtector() {
  std::uintptr_t canary = 0;
  // RtlGenRandom, from advapi32, which the program imports anyway.
  // https://learn.microsoft.com/windows/win32/api/ntsecapi/nf-ntsecapi-rtlgenrandom
  if (RtlGenRandom(&canary, sizeof canary) && canary != 0) __stack_chk_guard = canary;
}
#else
// MSVC's /GS cookie is seeded by the loader and its run-time library's own start-up.
void SeedStackProtector() {}
#endif

}  // namespace Frame
