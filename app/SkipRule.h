#pragma once

// IfSignedIn=Skip: a shutdown or restart is asked only where nobody is signed in. Never on a
// guess: where the sessions cannot be listed, or a user's name cannot be read, nothing is asked.

#include <vector>

#include "platform/SessionList.h"
#include "platform/SystemErrors.h"

namespace Marrowdene {

struct TSkipDecision {
  // 0: nobody is signed in, the request goes on; Platform::UsersSignedIn: someone is, nothing is
  // asked; any
  // other: the system's error code for what could not be read, and nothing is asked.
  unsigned long ExitCode = 0;
  std::vector<Platform::TSession>
      SignedIn;  // the sessions that hold a signed-in user, for the record
};

// A session holds a signed-in user when it is active or disconnected and names a user. Session 0
// (the services') names none. A user whose name cannot be read may be signed in: then, unless
// another is known to be, the run ends with the error code. Whoever runs the program at their own
// screen is signed in too, so such a run is always skipped.
TSkipDecision DecideSkip(const Platform::TSessionListing& listing);

}  // namespace Marrowdene
