#pragma once

// Ending the process at once, when its stack can no longer be trusted: no unwinding, no exception
// handler and no clean-up may run. Windows 8 and later do that for the processor's fast-fail
// instruction; Windows 7 turns the instruction into an access violation, which runs the vectored
// and unhandled-exception handlers first, so there the process is terminated instead. The choice
// goes through TFailFastSystem, so that it can be tried without Windows.

namespace Frame {

// FAST_FAIL_STACK_COOKIE_CHECK_FAILURE: a canary was overwritten.
inline constexpr unsigned FastFailStackCookieCheckFailure = 2;
// STATUS_STACK_BUFFER_OVERRUN, the code a process ended by a fast fail has.
inline constexpr unsigned long StackBufferOverrun = 0xC0000409UL;

class TFailFastSystem {
 public:
  virtual ~TFailFastSystem() = default;
  // IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE).
  virtual bool FastFailAvailable() = 0;
  // The fast-fail instruction (int 29h) with this code.
  virtual void RaiseFastFail(unsigned code) = 0;
  // TerminateProcess(GetCurrentProcess(), exitCode).
  virtual void TerminateThisProcess(unsigned long exitCode) = 0;
};

// Ends the process with code, by a fast fail where the system has it, else by terminating it with
// the code a fast fail would have given it.
void FailFast(TFailFastSystem& system, unsigned code);

}  // namespace Frame
