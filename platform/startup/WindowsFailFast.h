#pragma once

// The system's calls for FailFast, defined here in full and always inlined, so that the handler
// that ends the process holds them itself and calls no other function on a stack that can no
// longer be trusted. GCC's only: MSVC's /GS fails fast by itself.

#include <windows.h>

#include "platform/startup/FailFast.h"

namespace Platform {

class TWindowsFailFast final : public TFailFastSystem {
 public:
  [[gnu::always_inline]] bool FastFailAvailable() override {
    return ::IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE) != FALSE;
  }
  [[gnu::always_inline]] void RaiseFastFail() override {
    __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE) : "memory");
  }
  [[gnu::always_inline]] void TerminateThisProcess(unsigned long exitCode) override {
    ::TerminateProcess(::GetCurrentProcess(), exitCode);
  }
};

}  // namespace Platform
