#include "app/SessionLogoffs.h"

#include <algorithm>

#include "platform/SystemErrors.h"

namespace Marrowdene {
namespace {

using Platform::TSession;
using Platform::TSessionState;

bool InChosenState(const TSession& session, TSessionsToLogOff which) {
  if (session.Id == Platform::ServicesSession) return false;
  if (session.State == TSessionState::Disconnected) return which != TSessionsToLogOff::None;
  return session.State == TSessionState::Active && which == TSessionsToLogOff::All;
}

// Whether a disconnected session has been left long enough; Chosen where it has, or where no
// minimum applies.
TLogoffStep DisconnectedLongEnough(const TSession& session,
                                   std::optional<unsigned long> disconnectedFor) {
  if (!disconnectedFor || session.State != TSessionState::Disconnected) return TLogoffStep::Chosen;
  const std::optional<long long> seconds = Platform::DisconnectedSeconds(session.Times);
  if (!seconds) return TLogoffStep::TimeUnreadable;
  if (*seconds < 0) return TLogoffStep::TimeInFuture;
  return *seconds >= static_cast<long long>(*disconnectedFor) ? TLogoffStep::Chosen
                                                              : TLogoffStep::NotLongEnough;
}

bool SameUser(const TSession& a, const TSession& b) {
  return a.UserNameError == 0 && b.UserNameError == 0 && a.UserName == b.UserName &&
         a.Domain == b.Domain;
}

// The first failure in the order of the logoffs: a user that could not be read, then or just
// before its logoff, or a logoff refused.
unsigned long FirstFailure(const TSessionLogoffs& logoffs) {
  if (logoffs.ListError != 0) return logoffs.ListError;
  for (const TSessionLogoff& logoff : logoffs.Sessions) {
    switch (logoff.Step) {
      case TLogoffStep::UserUnreadable:
        return logoff.Session.UserNameError;
      case TLogoffStep::SecondLookUnreadable:
        return logoff.Found->UserNameError;
      case TLogoffStep::Chosen:
        if (logoff.Result.value_or(0) != 0) return *logoff.Result;
        break;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace

TSessionLogoffs ChooseSessionLogoffs(const Platform::TSessionListing& listing,
                                     const TRunOptions& options,
                                     std::optional<unsigned long> callerSession) {
  if (!listing.Listed) {
    const unsigned long error = Platform::ErrorOrUnexplained(listing.Error);
    return {error, error, {}};
  }
  TSessionLogoffs chosen;
  for (const TSession& session : listing.Sessions) {
    if (!InChosenState(session, options.Sessions)) continue;
    // No user and no doubt of it: a listener, a logon screen.
    if (session.UserNameError == 0 && session.UserName.empty()) continue;
    TLogoffStep step = DisconnectedLongEnough(session, options.DisconnectedFor);
    if (step == TLogoffStep::Chosen && session.UserNameError != 0) {
      step = TLogoffStep::UserUnreadable;
    }
    chosen.Sessions.push_back({.Session = session, .Step = step});
  }
  std::stable_partition(
      chosen.Sessions.begin(), chosen.Sessions.end(),
      [&](const TSessionLogoff& logoff) { return logoff.Session.Id != callerSession; });
  chosen.ExitCode = FirstFailure(chosen);
  return chosen;
}

std::string WarningText(const TRunOptions& options) {
  if (!options.Message.empty()) return options.Message;
  // Rounded down, so that the text never promises more time than there is.
  const unsigned long minutes = options.Delay / 60;
  const std::string left =
      minutes == 0 ? std::to_string(options.Delay) + (options.Delay == 1 ? " second" : " seconds")
                   : std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  return "You will be signed out in " + left + ". Save your work.";
}

TSessionLogoffs WarnAndWait(TSessionLogoffs chosen, const std::string& text,
                            unsigned long delaySeconds, Platform::TSessionListSystem& sessions,
                            Platform::TSessionWarningSystem& warnings) {
  if (chosen.ListError != 0) return chosen;
  bool warned = false;
  for (TSessionLogoff& logoff : chosen.Sessions) {
    if (logoff.Step != TLogoffStep::Chosen || logoff.Session.State != TSessionState::Active) {
      continue;
    }
    logoff.Warning = warnings.SendWarning(logoff.Session.Id, WarningTitle, text, delaySeconds);
    warned = true;
  }
  // Nobody at work to wait for: the disconnected sessions go as they would without a warning.
  if (!warned) return chosen;
  warnings.Wait(delaySeconds);
  const Platform::TSessionListing again = sessions.ListSessions();
  if (!again.Listed) {
    chosen.ListError = Platform::ErrorOrUnexplained(again.Error);
    chosen.ExitCode = chosen.ListError;
    return chosen;
  }
  for (TSessionLogoff& logoff : chosen.Sessions) {
    if (logoff.Step != TLogoffStep::Chosen) continue;
    const auto now = std::find_if(again.Sessions.begin(), again.Sessions.end(),
                                  [&](const TSession& s) { return s.Id == logoff.Session.Id; });
    if (now == again.Sessions.end() || (now->UserNameError == 0 && now->UserName.empty())) {
      logoff.Step = TLogoffStep::SignedOutInWait;
    } else if (!SameUser(*now, logoff.Session)) {
      logoff.Step = TLogoffStep::OtherUserAfterWait;
      logoff.Found = *now;
    } else {
      // The second look compares with the session as it is now: a warned user who disconnected
      // in the meantime is still logged off.
      logoff.Session = *now;
    }
  }
  chosen.ExitCode = FirstFailure(chosen);
  return chosen;
}

TSessionLogoffs LogOffSessions(TSessionLogoffs chosen, Platform::TSessionLogoffSystem& system) {
  if (chosen.ListError != 0) return chosen;
  for (TSessionLogoff& logoff : chosen.Sessions) {
    if (logoff.Step != TLogoffStep::Chosen) continue;
    // Session IDs are reused: a look just before the logoff narrows the time in which another
    // logon could take this one's place, though it cannot close it.
    const TSession now = system.ReadSession(logoff.Session.Id);
    if (now.UserNameError != 0) {
      logoff.Step = TLogoffStep::SecondLookUnreadable;
      logoff.Found = now;
      continue;
    }
    if (now.State != logoff.Session.State || !SameUser(now, logoff.Session)) {
      logoff.Step = TLogoffStep::ChangedAtSecondLook;
      logoff.Found = now;
      continue;
    }
    logoff.Result = system.LogOffSession(logoff.Session.Id);
  }
  chosen.ExitCode = FirstFailure(chosen);
  return chosen;
}

}  // namespace Marrowdene
