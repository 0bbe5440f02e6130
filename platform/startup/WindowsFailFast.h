#pragma once

// The system's calls for FailFast, defined here in full so that the handler that ends the process
// calls them directly. GCC's inline assembly only: MSVC's /GS fails fast by itself.

#include <windows.h>

#include "platform/startup/FailFast.h"

namespace Platform {

class TWindowsFailFast final : public TFailFastSystem {
 public:
  bool FastFailAvailable() override {
    return ::IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE) != FALSE;
  }
  void RaiseFastFail() override {
    __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE) : "memory");
  }
  void TerminateThisProcess(unsigned long exitCode) override {
    ::TerminateProcess(::GetCurrentProcess(), exitCode);
  }
};

}  // namespace Platform
