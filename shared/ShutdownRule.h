#pragma once

// How a logoff, shutdown or restart request reaches the system, and what the run's exit code then
// says. The system's part comes in through TShutdownSystem, so the rule can be tried without
// Windows.

#include <optional>

namespace Quennick {

enum class TSessionEnd { LogOff, ShutDown, Restart };

// SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED: the event log
// shows "Other (Planned)". Reason 0 would be logged as an unplanned shutdown with no title, and an
// unplanned one may first collect the system's state.
inline constexpr unsigned long PlannedOtherReason = 0x80000000UL;

// ERROR_NOT_SUPPORTED: a logout where no one sees the screen or by another account than the
// interactive user's: there is no user of the caller's to log off.
inline constexpr unsigned long LogoffNotSupported = 50;

class TShutdownSystem {
 public:
  virtual ~TShutdownSystem() = default;
  // Enables the shutdown privilege of this process; any failure is left for the request to meet.
  virtual void EnableShutdownPrivilege() = 0;
  // ExitWindowsEx: ends the caller's own logon session, or the machine from it. True if accepted.
  virtual bool RequestExitWindows(unsigned flags, unsigned long reason) = 0;
  // InitiateSystemShutdownEx on this machine, with no message and no delay. True if accepted.
  virtual bool RequestSystemShutdown(bool forceAppsClosed, bool rebootAfterShutdown,
                                     unsigned long reason) = 0;
  // The system's error code for the call that has just failed.
  virtual unsigned long LastError() = 0;
};

// Asks the system to end the session as `end` says, forced or not, and returns the exit code: 0
// if the system accepted, else its error code (never 0). `someoneCanSee` is whether a person can
// see this screen and `interactiveUser` whether the caller is the user signed in at it (nullopt:
// the system cannot say). ExitWindowsEx is meant for the interactive user: from anyone else it
// ends only the caller's own logon session and may still report success. So it is asked where the
// caller is, or may be, that user in front of a screen someone sees. Where no one sees the screen
// (a service, session 0, a task that runs whether or not the user is logged on), or the caller is
// another account on the user's screen (runas, SYSTEM brought onto the desktop), the machine is
// shut down or restarted with InitiateSystemShutdownEx, and a logout, with no user of the
// caller's to log off, is not asked for at all. Where it is unknown whether anyone sees the
// screen, ExitWindowsEx is asked as for the interactive user, unless the caller is known to be
// another account.
unsigned long EndSession(TShutdownSystem& system, std::optional<bool> someoneCanSee,
                         std::optional<bool> interactiveUser, TSessionEnd end, bool force);

}  // namespace Quennick
