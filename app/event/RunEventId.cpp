#include "app/event/RunEventId.h"

namespace Marrowdene {
namespace {

// An accepted request: a countdown that Windows now holds, or the action done.
unsigned long AcceptedEventOf(const TRunOutcome& outcome) {
  if (outcome.Request.Timeout > 0) return CountdownStartedEvent;
  switch (outcome.Choice.Action->End) {
    case Quennick::TSessionEnd::LogOff:
      return LogoffAcceptedEvent;
    case Quennick::TSessionEnd::ShutDown:
      return ShutdownAcceptedEvent;
    case Quennick::TSessionEnd::Restart:
      break;
  }
  return RestartAcceptedEvent;
}

// Done as asked, or left undone as asked; anything else left nothing done.
bool WentAsAsked(const TRunOutcome& outcome) {
  switch (outcome.Kind) {
    case TRunKind::Request:
    case TRunKind::LogOffSessions:
      return outcome.ExitCode == 0;
    case TRunKind::Abort:
      // Nothing pending: nothing was to be called off, and nothing is left undone.
      return outcome.ExitCode == 0 || outcome.ExitCode == NoShutdownInProgress;
    case TRunKind::TooSoon:
      return true;
    case TRunKind::NotPending:
      return outcome.ExitCode == 0;  // not needed; a sign unread is an error
    case TRunKind::Skip:
      // spared as asked; a list unread is an error
      return outcome.ExitCode == Platform::UsersSignedIn;
    case TRunKind::NoWord:
    case TRunKind::InvalidValue:
    case TRunKind::FileMissed:
    case TRunKind::FileRefused:
      break;
  }
  return false;
}

}  // namespace

unsigned long RunEventIdOf(const TRunOutcome& outcome) {
  if (outcome.Options.WhatIf) return DryRunEvent;  // whatever the real run would do
  const bool done = outcome.ExitCode == 0;
  switch (outcome.Kind) {
    case TRunKind::Request:
      if (done) return AcceptedEventOf(outcome);
      // Not asked at all: there is no user of its own to log off.
      if (outcome.Request.Call == Quennick::TRequestCall::None &&
          outcome.ExitCode == Quennick::LogoffNotSupported) {
        return LogoffRefusedEvent;
      }
      return RequestRefusedEvent;
    case TRunKind::Abort:
      if (done) return ShutdownAbortedEvent;
      return outcome.ExitCode == NoShutdownInProgress ? NothingToAbortEvent : RequestRefusedEvent;
    case TRunKind::NoWord:
      return outcome.Box == TBoxStep::NotShown ? BoxNotShownEvent : NoWordEvent;
    case TRunKind::InvalidValue:
      return InvalidValueEvent;
    case TRunKind::Skip:
      return outcome.ExitCode == Platform::UsersSignedIn ? SkippedEvent : SessionsUnreadEvent;
    case TRunKind::LogOffSessions:
      if (done) return SessionsLoggedOffEvent;
      // Listed neither at first nor after the warning's wait: none was logged off.
      return outcome.Logoffs && outcome.Logoffs->ListError != 0 ? SessionsUnreadEvent
                                                                : SessionLogoffFailedEvent;
    case TRunKind::FileMissed:
      return ParamFileMissedEvent;
    case TRunKind::FileRefused:
      return ParamFileRefusedEvent;
    case TRunKind::TooSoon:
      return UptimeTooShortEvent;
    case TRunKind::NotPending:
      return outcome.ExitCode == 0 ? NotPendingEvent : PendingSignUnreadEvent;
  }
  return NoWordEvent;
}

// A dry run warns where the real run would refuse or fail, as well as of what any run warns of.
TEventLevel RunEventLevelOf(const TRunOutcome& outcome, bool warned) {
  if (outcome.Options.WhatIf) {
    return outcome.ExitCode != 0 || outcome.Kind == TRunKind::InvalidValue || warned
               ? TEventLevel::Warning
               : TEventLevel::Information;
  }
  if (!WentAsAsked(outcome)) return TEventLevel::Error;
  return warned ? TEventLevel::Warning : TEventLevel::Information;
}

}  // namespace Marrowdene
