#pragma once

// Logout with Sessions=: the signed-in users' sessions that the run logs off, chosen from the
// machine's sessions as IfSignedIn=Skip lists them, and their logoffs. Never on a guess: where the
// sessions cannot be listed, or a user's name cannot be read, nothing is asked.

#include <optional>
#include <vector>

#include "app/RunOptions.h"
#include "platform/SessionList.h"
#include "platform/SessionLogoff.h"

namespace Marrowdene {

struct TSessionLogoff {
  Platform::TSession Session;
  // The system's answer: 0 where it accepted the logoff, otherwise its error code; nullopt: not
  // asked (yet, or in a dry run).
  std::optional<unsigned long> Result;
};

struct TSessionLogoffs {
  // 0, or the system's error code where the sessions could not be read and nothing is asked; once
  // logged off, the first refusal's error code.
  unsigned long ExitCode = 0;
  std::vector<TSessionLogoff> Sessions;  // in the order they are logged off
};

// The sessions that name a user and are disconnected (Disconnected) or active or disconnected
// (All); never session 0, which only services run in, nor a session without a user (a listener, a
// logon screen). The caller's own session comes last, so that its logoff cannot end the run
// before the others are asked. A chosen session's name that cannot be read stops it all with that
// error code: it may hold a user.
TSessionLogoffs ChooseSessionLogoffs(const Platform::TSessionListing& listing,
                                     TSessionsToLogOff which,
                                     std::optional<unsigned long> callerSession);

// Logs each chosen session off, in order, asking for every one whatever the earlier ones' answer;
// nothing where the choice already failed. The exit code is then 0 where every logoff was accepted
// (none to log off included), otherwise the first refusal's code.
TSessionLogoffs LogOffSessions(TSessionLogoffs chosen, Platform::TSessionLogoffSystem& system);

}  // namespace Marrowdene
