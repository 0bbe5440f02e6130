#pragma once

// Ending the process at once, when its stack can no longer be trusted: no unwinding, no exception
// handler and no clean-up may run. Windows 8 and later do that for the processor's fast-fail
// instruction; Windows 7 turns the instruction into an access violation, which runs the vectored
// and unhandled-exception handlers first, so there the process is terminated instead.

namespace Platform {

// STATUS_STACK_BUFFER_OVERRUN, the code a process ended by a fast fail has.
inline constexpr unsigned long StackBufferOverrun = 0xC0000409UL;

// What ending the process needs from the system. The handler that calls FailFast runs on a stack
// that cannot be trusted, so it passes its adapter by its own final type: the calls are then
// direct, and FailFast is compiled into the handler.
class TFailFastSystem {
 public:
  virtual ~TFailFastSystem() = default;
  // IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE).
  virtual bool FastFailAvailable() = 0;
  // The fast-fail instruction (int 29h) with FAST_FAIL_STACK_COOKIE_CHECK_FAILURE.
  virtual void RaiseFastFail() = 0;
  // TerminateProcess(GetCurrentProcess(), exitCode).
  virtual void TerminateThisProcess(unsigned long exitCode) = 0;
};

// Ends the process by a fast fail where the system has it, else by terminating it with the code a
// fast fail would have given it.
// https://learn.microsoft.com/cpp/intrinsics/fastfail
template <class System>
void FailFast(System& system) {
  if (system.FastFailAvailable()) {
    system.RaiseFastFail();
  } else {
    system.TerminateThisProcess(StackBufferOverrun);
  }
}

}  // namespace Platform
