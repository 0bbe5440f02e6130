#include "app/SkipRule.h"

#include "platform/SystemErrors.h"

namespace Marrowdene {
namespace {

bool MayHoldUser(const Platform::TSession& session) {
  return session.State == Platform::TSessionState::Active ||
         session.State == Platform::TSessionState::Disconnected;
}

}  // namespace

TSkipDecision DecideSkip(const Platform::TSessionListing& listing) {
  TSkipDecision decision;
  if (!listing.Listed) {
    decision.ExitCode = Platform::ErrorOrUnexplained(listing.Error);
    return decision;
  }
  unsigned long unreadable = 0;
  for (const Platform::TSession& session : listing.Sessions) {
    if (!MayHoldUser(session)) continue;
    if (session.UserNameError != 0 && unreadable == 0) unreadable = session.UserNameError;
    if (!session.UserName.empty()) decision.SignedIn.push_back(session);
  }
  // One user known to be signed in settles it; only without one does a name unread leave a doubt.
  if (!decision.SignedIn.empty()) {
    decision.ExitCode = Platform::UsersSignedIn;
  } else if (unreadable != 0) {
    decision.ExitCode = unreadable;
  }
  return decision;
}

}  // namespace Marrowdene
