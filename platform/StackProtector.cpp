#include "platform/StackProtector.h"

#include <windows.h>

#include <cstdint>

#if defined(__GNUC__)
// GCC's canary and the handler that its checks call, defined here so that GCC's support library
// (libssp) stays out of the link: it would seed the canary through the CryptoAPI, and its imports
// of advapi32 are forwarded by Windows to DLLs outside the KnownDLLs, which the loader would look
// for beside the program before any of our code has set the search order. Until it is seeded the
// canary holds this value; its zero low byte stops a string copy from reproducing it.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier,cppcoreguidelines-avoid-non-const-global-variables)
std::uintptr_t __stack_chk_guard = 0x2b992ddfa2320000U;
}

// A canary was overwritten: the stack can no longer be trusted, so the process ends at once,
// without unwinding, exception handlers or the run-time library's clean-up, as MSVC's /GS does.
// https://learn.microsoft.com/cpp/intrinsics/fastfail
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[noreturn]] FRAME_NO_STACK_PROTECTOR void __stack_chk_fail() {
  __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE) : "memory");
  __builtin_unreachable();
}
#endif

namespace Frame {

#if defined(__GNUC__)
FRAME_NO_STACK_PROTECTOR void SeedStackProtector() {
  // RtlGenRandom, exported by advapi32 as SystemFunction036; Windows forwards it to cryptbase.dll.
  // https://learn.microsoft.com/windows/win32/api/ntsecapi/nf-ntsecapi-rtlgenrandom
  using RtlGenRandomFunction = BOOLEAN(WINAPI*)(PVOID, ULONG);
  const HMODULE advapi32 = ::GetModuleHandleW(L"advapi32.dll");
  if (advapi32 == nullptr) return;
  const auto rtlGenRandom = reinterpret_cast<RtlGenRandomFunction>(
      reinterpret_cast<void*>(::GetProcAddress(advapi32, "SystemFunction036")));
  std::uintptr_t canary = 0;
  if (rtlGenRandom != nullptr && rtlGenRandom(&canary, sizeof canary) && canary != 0) {
    __stack_chk_guard = canary;
  }
}
#else
// MSVC's /GS cookie is seeded by the loader and its run-time library's own start-up.
void SeedStackProtector() {}
#endif

}  // namespace Frame
