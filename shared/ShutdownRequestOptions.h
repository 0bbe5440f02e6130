#pragma once

// What a shutdown or restart request carries beyond its action and Force: a countdown, a message
// and a reason. Defaults are the request made without any of them.

#include <optional>
#include <string>

#include "shared/ShutdownRule.h"

namespace Quennick {

struct TShutdownRequestOptions {
  // Only InitiateSystemShutdownEx holds a countdown that signed-in users see and can call off, and
  // records a message: where this is set, it is the call, whoever the caller is.
  bool SystemShutdownRequired = false;
  std::optional<std::string> Message;         // InitiateSystemShutdownEx's lpMessage; nullopt: NULL
  unsigned long Timeout = 0;                  // its dwTimeout, in seconds
  unsigned long Reason = PlannedOtherReason;  // the reason of either call
};

}  // namespace Quennick
