#pragma once

// Logout with Sessions=: the signed-in users' sessions that the run logs off, chosen from the
// machine's sessions as IfSignedIn=Skip lists them, the warning to the people at work in them, and
// their logoffs. Never on a guess: where the sessions cannot be listed nothing is asked, and a
// session whose user cannot be read, or has changed since it was chosen, is not logged off.

#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "platform/SessionList.h"
#include "platform/SessionWarning.h"

namespace Marrowdene {

// The title of the warning box in a user's session.
inline constexpr const char* WarningTitle = "Marrowdene";

// What became of a session that the run named.
enum class TLogoffStep {
  Chosen,                // to be logged off; Result holds the answer once asked
  UserUnreadable,        // spared: who is signed in could not be read (a failure, its code)
  NotLongEnough,         // left: disconnected for less than DisconnectedFor=
  TimeUnreadable,        // left: since when it is disconnected could not be read
  TimeInFuture,          // left: its disconnect is later than the system's current time
  SignedOutInWait,       // gone: no one holds its ID after the warning's wait; no failure
  OtherUserAfterWait,    // spared: another user holds its ID after the warning's wait
  ChangedAtSecondLook,   // spared: its state or user changed just before its logoff
  SecondLookUnreadable,  // spared: just before its logoff, it could not be read (a failure)
};

struct TSessionLogoff {
  Platform::TSession Session;  // as listed (after the wait, as listed again)
  TLogoffStep Step = TLogoffStep::Chosen;
  // OtherUserAfterWait, ChangedAtSecondLook, SecondLookUnreadable: what was found in its place.
  std::optional<Platform::TSession> Found;
  // The warning's answer: 0 where the system took it, otherwise its error code; nullopt: none sent.
  std::optional<unsigned long> Warning;
  // The system's answer: 0 where it accepted the logoff, otherwise its error code; nullopt: not
  // asked (yet, or in a dry run).
  std::optional<unsigned long> Result;
};

struct TSessionLogoffs {
  // ListError where there is one, otherwise the first failure's error code (an unreadable user, a
  // refusal) in the order below; 0 where none failed.
  unsigned long ExitCode = 0;
  // The system's error code where the sessions could not be listed (at first, or again after the
  // warning's wait), and nothing was logged off; 0 where they were.
  unsigned long ListError = 0;
  std::vector<TSessionLogoff> Sessions;  // in the order they are logged off
};

// The sessions that name a user and are disconnected (Sessions=Disconnected) or active or
// disconnected (Sessions=All); never session 0, which only services run in, nor a session without a
// user (a listener, a logon screen). With DisconnectedFor=, a disconnected session only where the
// system says it has been disconnected for at least that many seconds; where its times cannot be
// read or its disconnect lies ahead of the current time, it is left and named. A session whose user
// cannot be read is named and spared: a failure, with its code, that spares no other. The caller's
// own session comes last, so that its logoff cannot end the run before the others are asked.
TSessionLogoffs ChooseSessionLogoffs(const Platform::TSessionListing& listing,
                                     const TRunOptions& options,
                                     std::optional<unsigned long> callerSession);

// The warning's text: the message as written, or the program's own, which says how long is left
// in whole minutes, rounded down, or in seconds under a minute.
std::string WarningText(const TRunOptions& options);

// Sends the warning to each chosen active session (the text, timeout delaySeconds, without waiting
// for an answer), waits delaySeconds, lists the sessions again and keeps for the logoff only those
// chosen whose ID still holds the same user; one that signed out meanwhile is no failure. Where the
// list cannot be read again, nothing is logged off and the exit code is the system's. Nothing where
// the choice already failed to list the sessions, and no wait where no session was active.
TSessionLogoffs WarnAndWait(TSessionLogoffs chosen, const std::string& text,
                            unsigned long delaySeconds, Platform::TSessionListSystem& sessions,
                            Platform::TSessionWarningSystem& warnings);

// Logs each chosen session off, in order, asking for every one whatever the earlier ones' answer,
// after a second look just before each: a session whose state or user is no longer as listed (a
// new logon in a reused ID, a reconnected session) is spared. Nothing where the listing failed.
// The exit code is then 0 where no chosen session failed (none to log off included), otherwise
// the first failure's code: an unreadable user, a second look that could not be made, a refusal.
TSessionLogoffs LogOffSessions(TSessionLogoffs chosen, Platform::TSessionLogoffSystem& system);

}  // namespace Marrowdene
