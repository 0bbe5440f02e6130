#pragma once

// The shared module: the process-wide parameter list, filled from the command line before the
// program's own code runs, and the requests to log off, shut down or restart.

#include <windows.h>

#include <string>
#include <string_view>

#include "shared/ParamList.h"

namespace Quennick {

// Queries on the process-wide parameter list.
bool HasSwitch(std::string_view name);
std::string GetParamValue(std::string_view key);

// Appends the program's command-line arguments to the process-wide list.
void CollectCommandLine();

// Enables "SeShutDownPrivilege" in the access token of this process; any failure is left for
// the request that follows to meet.
void EnableShutdownPrivilege();

// Each asks the system to end the session in its way, forced or not, after enabling the shutdown
// privilege, and returns at once: 0 if the system accepted the request, else the system's error
// code for its refusal (never 0). Where no one can see the screen, or the caller is not the
// interactive user, a shutdown or restart is asked of the whole machine, and a logout is not
// asked for at all (ERROR_NOT_SUPPORTED): see EndSession.
DWORD LogOffUser(bool force);
DWORD ShutDownPC(bool force);
DWORD RestartPC(bool force);

// Writes the run's one event to the Application log: the action word found (empty: none), Force,
// and the exit code the run ends with. Called after the request, or where none is made, after the
// parameter error; a failure to write changes nothing.
void ReportRun(std::string_view action, bool force, DWORD exitCode);

}  // namespace Quennick
