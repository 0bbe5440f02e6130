#include "platform/startup/StackProtector.h"

#include <windows.h>

#include <cstdint>

#include "platform/startup/StackCanary.h"

#if defined(__GNUC__)
#include "platform/startup/WindowsFailFast.h"

// GCC's canary and the handler that its checks call, defined here so that GCC's support library
// (libssp) stays out of the link: it would seed the canary through the CryptoAPI, and its imports
// of advapi32 are forwarded by Windows to DLLs outside the KnownDLLs, which the loader would look
// for beside the program before any of our code has set the search order.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier,cppcoreguidelines-avoid-non-const-global-variables)
std::uintptr_t __stack_chk_guard = Platform::UnseededCanary;
}

// A canary was overwritten: the stack can no longer be trusted, so the process ends at once,
// without unwinding, exception handlers or the run-time library's clean-up, as MSVC's /GS does.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[noreturn]] FRAME_NO_STACK_PROTECTOR void __stack_chk_fail() {
  Platform::TWindowsFailFast system;
  Platform::FailFast(system);
  __builtin_unreachable();  // neither way returns to the process
}
#endif

namespace Platform {

#if defined(__GNUC__)
FRAME_NO_STACK_PROTECTOR void SeedStackProtector() {
  // RtlGenRandom, exported by advapi32 as SystemFunction036; Windows forwards it to cryptbase.dll.
  // https://learn.microsoft.com/windows/win32/api/ntsecapi/nf-ntsecapi-rtlgenrandom
  using RtlGenRandomFunction = BOOLEAN(WINAPI*)(PVOID, ULONG);
  const HMODULE advapi32 = ::GetModuleHandleW(L"advapi32.dll");
  if (advapi32 == nullptr) return;
  const auto rtlGenRandom = reinterpret_cast<RtlGenRandomFunction>(
      reinterpret_cast<void*>(::GetProcAddress(advapi32, "SystemFunction036")));
  std::uintptr_t random = 0;
  if (rtlGenRandom != nullptr && rtlGenRandom(&random, sizeof random)) {
    __stack_chk_guard = SeededCanary(random);
  }
}
#else
// MSVC's /GS cookie is seeded by the loader and its run-time library's own start-up.
void SeedStackProtector() {}
#endif

}  // namespace Platform
