#pragma once

// Which event a run writes, and at which level.

#include "app/RunDecision.h"
#include "app/event/MarrowdeneEvents.h"

namespace Marrowdene {

// One ID per outcome, so that a collector needs no string to tell them apart. Each is written once,
// with its message, in app/event/MarrowdeneEvents.mc; the message compiler's header holds them.
inline constexpr unsigned long LogoffAcceptedEvent = MARROWDENE_LOGOFF_ACCEPTED;
inline constexpr unsigned long RequestRefusedEvent = MARROWDENE_REQUEST_REFUSED;
inline constexpr unsigned long LogoffRefusedEvent = MARROWDENE_LOGOFF_REFUSED;
inline constexpr unsigned long NoWordEvent = MARROWDENE_NO_WORD;
inline constexpr unsigned long BoxNotShownEvent = MARROWDENE_BOX_NOT_SHOWN;
inline constexpr unsigned long ShutdownAcceptedEvent = MARROWDENE_SHUTDOWN_ACCEPTED;
inline constexpr unsigned long RestartAcceptedEvent = MARROWDENE_RESTART_ACCEPTED;
inline constexpr unsigned long CountdownStartedEvent = MARROWDENE_COUNTDOWN_STARTED;
inline constexpr unsigned long ShutdownAbortedEvent = MARROWDENE_SHUTDOWN_ABORTED;
inline constexpr unsigned long SkippedEvent = MARROWDENE_SKIPPED;
inline constexpr unsigned long DryRunEvent = MARROWDENE_DRY_RUN;
inline constexpr unsigned long InvalidValueEvent = MARROWDENE_INVALID_VALUE;
inline constexpr unsigned long ParamFileMissedEvent = MARROWDENE_PARAMETER_FILE_MISSED;
inline constexpr unsigned long SessionsLoggedOffEvent = MARROWDENE_SESSIONS_LOGGED_OFF;
inline constexpr unsigned long SessionLogoffFailedEvent = MARROWDENE_SESSION_LOGOFF_FAILED;
inline constexpr unsigned long NotPendingEvent = MARROWDENE_NOT_PENDING;
inline constexpr unsigned long UptimeTooShortEvent = MARROWDENE_UPTIME_TOO_SHORT;
inline constexpr unsigned long ParamFileRefusedEvent = MARROWDENE_PARAMETER_FILE_REFUSED;
inline constexpr unsigned long SessionsUnreadEvent = MARROWDENE_SESSIONS_UNREAD;
inline constexpr unsigned long PendingSignUnreadEvent = MARROWDENE_PENDING_SIGN_UNREAD;
inline constexpr unsigned long NothingToAbortEvent = MARROWDENE_NOTHING_TO_ABORT;

// ERROR_NO_SHUTDOWN_IN_PROGRESS: Windows' answer to an abort where no countdown was pending.
inline constexpr unsigned long NoShutdownInProgress = 1116;

// Information: done as asked. Warning: done, but a parameter file that should have been read was
// not, or an entry that looks meant is read by nobody; for a dry run, also where the real run
// would refuse or fail, or where WhatIf came from a parameter file; also where a file that others
// could have written was read by a run that is not elevated. Error: nothing was done.
enum class TEventLevel { Information, Warning, Error };

// From the kind of run decided, and what then happened: the request's answer, the box, the
// logoffs'.
unsigned long RunEventIdOf(const TRunOutcome& outcome);

// warned: the event has warnings to give (%16).
TEventLevel RunEventLevelOf(const TRunOutcome& outcome, bool warned);

}  // namespace Marrowdene
