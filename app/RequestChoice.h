#pragma once

// Which request the run's options ask for, beside the rule of who gets which call.

#include "app/RunOptions.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

// A shutdown or restart with a delay above 0 or a message must be InitiateSystemShutdownEx, with
// the message (or NULL) and the delay as its timeout; every other request is made as the rule of
// who gets which call says. The reason goes with every call. A logoff takes the reason only:
// options checked by ReadRunOptions hold no delay or message with it. Force is passed as it is,
// whichever the call.
Quennick::TRequestOptions RequestOptionsFor(Quennick::TSessionEnd end, const TRunOptions& options);

}  // namespace Marrowdene
