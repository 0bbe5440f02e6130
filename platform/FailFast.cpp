#include "platform/FailFast.h"

#include "platform/StackProtector.h"

namespace Frame {

// Called with a stack that cannot be trusted: no canary of its own to check.
FRAME_NO_STACK_PROTECTOR void FailFast(TFailFastSystem& system, unsigned code) {
  if (system.FastFailAvailable()) {
    system.RaiseFastFail(code);
  } else {
    // https://learn.microsoft.com/cpp/intrinsics/fastfail
    system.TerminateThisProcess(StackBufferOverrun);
  }
}

}  // namespace Frame
