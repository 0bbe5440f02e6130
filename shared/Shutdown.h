#pragma once

// How a logoff, shutdown or restart request reaches the system, and what the run's exit code then
// says. The system's part comes in through TShutdownSystem, so the rule can be tried without
// Windows.

#include <optional>
#include <string>

#include "platform/SystemErrors.h"

namespace Quennick {

enum class TSessionEnd { LogOff, ShutDown, Restart };

// SHTDN_REASON_FLAG_PLANNED: the event log shows the shutdown as planned.
inline constexpr unsigned long ReasonFlagPlanned = 0x80000000UL;
// SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED, the major and
// minor Other being 0: the event log shows "Other (Planned)". Reason 0 would be logged as an
// unplanned shutdown with no title, and an unplanned one may first collect the system's state.
inline constexpr unsigned long PlannedOtherReason = ReasonFlagPlanned;

// ERROR_NOT_SUPPORTED: a logout where no one sees the screen or by another account than the
// interactive user's: there is no user of the caller's to log off.
inline constexpr unsigned long LogoffNotSupported = Platform::NotSupported;

// The flags of ExitWindowsEx, as the SDK defines them (the Windows build checks each).
inline constexpr unsigned ExitWindowsLogoff = 0x0;    // EWX_LOGOFF
inline constexpr unsigned ExitWindowsShutdown = 0x1;  // EWX_SHUTDOWN
inline constexpr unsigned ExitWindowsReboot = 0x2;    // EWX_REBOOT
inline constexpr unsigned ExitWindowsForce = 0x4;     // EWX_FORCE

// The request a run makes of the system, with its arguments.
enum class TRequestCall { None, ExitWindows, SystemShutdown };

struct TRequest {
  TRequestCall Call = TRequestCall::None;
  unsigned ExitWindowsFlags = 0;                 // ExitWindows
  bool ForceAppsClosed = false, Reboot = false;  // SystemShutdown
  std::optional<std::string> Message;            // SystemShutdown: shown with the countdown, UTF-8
  unsigned long Timeout = 0;                     // SystemShutdown: the countdown, in seconds
  unsigned long Reason = 0;                      // both

  friend bool operator==(const TRequest&, const TRequest&) = default;
};

// What a caller may add to a shutdown or restart: a message and a countdown that Windows shows and
// holds, which only InitiateSystemShutdownEx gives, whoever the caller is; and the reason the
// System event log records. The defaults ask exactly what a run without them asks.
struct TRequestOptions {
  std::optional<std::string> Message;  // UTF-8
  unsigned long Timeout = 0;
  unsigned long Reason = PlannedOtherReason;

  bool NeedsSystemShutdown() const { return Message.has_value() || Timeout > 0; }
};

// Where the request is asked from, which decides how it reaches Windows.
struct TRequestSetting {
  std::optional<bool> SomeoneCanSee;    // whether a person can see this screen; nullopt: unknown
  std::optional<bool> InteractiveUser;  // whether the caller is the user signed in at it; nullopt:
                                        // the system cannot say
};

// The session end asked for: how the session ends, forced or not, and what is added to it.
struct TSessionEndAsk {
  TSessionEnd End = TSessionEnd::LogOff;
  bool Force = false;
  TRequestOptions Options;
};

// What ending the session comes to: the request (None if none is made) and the exit code.
struct TSessionEndResult {
  TRequest Request;
  unsigned long ExitCode = 0;
};

class TShutdownSystem {
 public:
  virtual ~TShutdownSystem() = default;
  // Enables the shutdown privilege of this process; any failure is left for the request to meet.
  virtual void EnableShutdownPrivilege() = 0;
  // Each call gives 0 where the system did as asked, else its error code for the refusal (never 0).
  // ExitWindowsEx: ends the caller's own logon session, or the machine from it.
  virtual unsigned long RequestExitWindows(unsigned flags, unsigned long reason) = 0;
  // InitiateSystemShutdownEx on this machine, with the request's SystemShutdown arguments.
  virtual unsigned long RequestSystemShutdown(const TRequest& request) = 0;
  // AbortSystemShutdown on this machine: a pending shutdown called off.
  virtual unsigned long AbortSystemShutdown() = 0;
};

// How the session is to end as asked, without asking anything: the request to make, or (Call None)
// the exit code of a logout that is not asked for at all. ExitWindowsEx is meant for the
// interactive user: from anyone else it ends only the caller's own logon session and may still
// report success. So it is asked where the caller is, or may be, that user in front of a screen
// someone sees. Where no one sees the screen (a service, session 0, a task that runs whether or not
// the user is logged on), or the caller is another account on the user's screen (runas, SYSTEM
// brought onto the desktop), the machine is shut down or restarted with InitiateSystemShutdownEx,
// and a logout, with no user of the caller's to log off, is not asked for at all. Where it is
// unknown whether anyone sees the screen, ExitWindowsEx is asked as for the interactive user,
// unless the caller is known to be another account. A message or a countdown always goes to
// InitiateSystemShutdownEx; a logout takes neither.
TSessionEndResult PlanSessionEnd(const TRequestSetting& setting, const TSessionEndAsk& ask);

// Makes the planned request, after enabling the shutdown privilege, and returns it with the exit
// code: 0 if the system accepted, else its error code (never 0). A plan without a request is
// returned as it is, and nothing is asked.
TSessionEndResult MakeRequest(TShutdownSystem& system, const TSessionEndResult& plan);

// PlanSessionEnd, then MakeRequest.
TSessionEndResult EndSession(TShutdownSystem& system, const TRequestSetting& setting,
                             const TSessionEndAsk& ask);

// Calls off a pending shutdown or restart of this machine, after enabling the shutdown privilege
// that Windows requires for it: 0 if one was called off, else the system's error code (never 0;
// ERROR_NO_SHUTDOWN_IN_PROGRESS where none was pending).
unsigned long AbortShutdown(TShutdownSystem& system);

}  // namespace Quennick
