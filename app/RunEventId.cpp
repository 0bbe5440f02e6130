#include "app/RunEventId.h"

#include "app/RunEvent.h"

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

// Strict, and a parameter file that should have been read was not: the run asked nothing.
bool StoppedForMissedFile(const TRunOutcome& outcome) {
  return outcome.Findings.Strict && outcome.Findings.MissedFile;
}

bool IsInformation(const TRunOutcome& outcome, unsigned long id) {
  switch (id) {
    case LogoffAcceptedEvent:
    case ShutdownAcceptedEvent:
    case RestartAcceptedEvent:
    case CountdownStartedEvent:
    case ShutdownAbortedEvent:
    case SessionsLoggedOffEvent:
    case DryRunEvent:
    case UptimeTooShortEvent:
      return true;
    case NotPendingEvent:
      return outcome.ExitCode == 0;  // not needed; a sign unread is an error
    case SkippedEvent:
      return outcome.ExitCode == UsersSignedIn;  // spared as asked; a list unread is an error
    default:
      return false;
  }
}

}  // namespace

unsigned long RunEventIdOf(const TRunOutcome& outcome) {
  if (outcome.Options.WhatIf) return DryRunEvent;  // whatever the real run would do
  if (StoppedForMissedFile(outcome)) return ParamFileMissedEvent;
  if (outcome.Invalid) return InvalidValueEvent;
  // The checks in their order: a real run reads none after the one that stopped it.
  if (outcome.Uptime && outcome.Uptime->TooSoon) return UptimeTooShortEvent;
  if (outcome.Signs && !outcome.Signs->Pending) return NotPendingEvent;
  if (outcome.Logoffs) {
    return outcome.ExitCode == 0 ? SessionsLoggedOffEvent : SessionLogoffFailedEvent;
  }
  if (outcome.Sessions && outcome.Sessions->ExitCode != 0) return SkippedEvent;
  if (AbortsShutdown(outcome)) {
    return outcome.ExitCode == 0 ? ShutdownAbortedEvent : RequestRefusedEvent;
  }
  if (outcome.Choice.Action != nullptr) {
    if (outcome.ExitCode == 0) return AcceptedEventOf(outcome);
    if (outcome.Request.Call == Quennick::TRequestCall::None &&
        outcome.ExitCode == Quennick::LogoffNotSupported) {
      return LogoffRefusedEvent;
    }
    return RequestRefusedEvent;
  }
  return outcome.Box == TBoxStep::NotShown ? BoxNotShownEvent : NoWordEvent;
}

// A dry run warns where the real run would refuse or fail, as well as of what any run warns of.
TEventLevel RunEventLevelOf(const TRunOutcome& outcome, unsigned long id, bool warned) {
  if (outcome.Options.WhatIf) {
    return outcome.ExitCode != 0 || outcome.Invalid || warned ? TEventLevel::Warning
                                                              : TEventLevel::Information;
  }
  if (!IsInformation(outcome, id)) return TEventLevel::Error;
  return warned ? TEventLevel::Warning : TEventLevel::Information;
}

}  // namespace Marrowdene
