#pragma once

// The shared module of the family's programs: the process-wide parameter list, filled from the
// command line and the parameter files before the program's own code runs and read-only after,
// with a record of where its entries came from; and the requests to log off, shut down or restart.

#include <string>
#include <string_view>

#include "shared/ParamList.h"
#include "shared/ParamSources.h"
#include "shared/Shutdown.h"

namespace Quennick {

// The process-wide parameter list, as the module's start-up filled it.
const TParamList& ParamList();
// Where its entries came from: the command line first, then each parameter file looked for.
const TParamSources& ParamSources();

// Queries on the process-wide parameter list.
bool HasSwitch(std::string_view name);
std::string GetParamValue(std::string_view key);

// Enables "SeShutDownPrivilege" in the access token of this process; any failure is left for
// the request that follows to meet.
void EnableShutdownPrivilege();

// Each asks the system to end the session in its way, forced or not, and returns at once with the
// request made and the exit code: 0 if the system accepted it, else the system's error code for
// its refusal (never 0). The shutdown privilege is enabled before any request. Where no one can
// see the screen, or the caller is not the interactive user, a shutdown or restart is asked of the
// whole machine, and a logout is not asked for at all (ERROR_NOT_SUPPORTED, no request, no
// privilege change): see EndSession.
TSessionEndResult LogOffUser(bool force);
TSessionEndResult ShutDownPC(bool force);
TSessionEndResult RestartPC(bool force);

}  // namespace Quennick
