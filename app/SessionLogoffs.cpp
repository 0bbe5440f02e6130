#include "app/SessionLogoffs.h"

#include <algorithm>

#include "platform/SystemErrors.h"

namespace Marrowdene {
namespace {

using Frame::TSessionState;

// Services run in session 0, which holds no one's desktop since Windows Vista, though the system
// lists it as disconnected.
constexpr unsigned long ServicesSession = 0;

bool InChosenState(const Frame::TSession& session, TSessionsToLogOff which) {
  if (session.Id == ServicesSession) return false;
  if (session.State == TSessionState::Disconnected) return which != TSessionsToLogOff::None;
  return session.State == TSessionState::Active && which == TSessionsToLogOff::All;
}

}  // namespace

TSessionLogoffs ChooseSessionLogoffs(const Frame::TSessionListing& listing, TSessionsToLogOff which,
                                     std::optional<unsigned long> callerSession) {
  if (!listing.Listed) return {Frame::ErrorOrUnexplained(listing.Error), {}};
  TSessionLogoffs chosen;
  for (const Frame::TSession& session : listing.Sessions) {
    if (!InChosenState(session, which)) continue;
    if (session.UserNameError != 0) return {session.UserNameError, {}};
    if (!session.UserName.empty()) chosen.Sessions.push_back({session, std::nullopt});
  }
  std::stable_partition(
      chosen.Sessions.begin(), chosen.Sessions.end(),
      [&](const TSessionLogoff& logoff) { return logoff.Session.Id != callerSession; });
  return chosen;
}

TSessionLogoffs LogOffSessions(TSessionLogoffs chosen, Frame::TSessionLogoffSystem& system) {
  if (chosen.ExitCode != 0) return chosen;
  for (TSessionLogoff& logoff : chosen.Sessions) {
    logoff.Result = system.LogOffSession(logoff.Session.Id);
    if (*logoff.Result != 0 && chosen.ExitCode == 0) chosen.ExitCode = *logoff.Result;
  }
  return chosen;
}

}  // namespace Marrowdene
