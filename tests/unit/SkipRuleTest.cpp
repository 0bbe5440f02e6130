// IfSignedIn=Skip: from the sessions listed (a fake list), whether the request goes on, is skipped
// for a signed-in user, or stops because the sessions could not be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SkipRule.h"
#include "tests/support/RowName.h"

namespace {

using Platform::TSession;
using Platform::TSessionListing;
using Platform::TSessionState;

// The two codes differ so that a row with two unreadable sessions shows which one's code came
// back.
constexpr unsigned long ErrorAccessDenied = 5;
constexpr unsigned long ErrorNotEnoughMemory = 8;

// One listing and the decision expected from it. An exitCode of 0 lets the request go on, 1191
// skips it for a signed-in user, and other values are the code of a failed read, or 1 where the
// failure carried no code. signedIn is filled only in the 1191 rows.
struct SkipCase {
  const char* name;
  TSessionListing listing;
  unsigned long exitCode;
  std::vector<std::string> signedIn;  // as DescribeSession gives them
};

// Wraps the sessions as a listing that succeeded; rows for a failed listing spell out the false
// flag and its code themselves.
TSessionListing Listed(std::vector<TSession> sessions) {
  return TSessionListing{true, 0, std::move(sessions)};
}

class SkipRule : public testing::TestWithParam<SkipCase> {};

TEST_P(SkipRule, DecidesFromTheSessions) {
  const SkipCase& row = GetParam();
  const Marrowdene::TSkipDecision decision = Marrowdene::DecideSkip(row.listing);
  EXPECT_EQ(decision.ExitCode, row.exitCode);
  std::vector<std::string> signedIn;
  for (const TSession& session : decision.SignedIn) {
    signedIn.push_back(Platform::DescribeSession(session));
  }
  // Vector equality also checks the order, so sessions must come back as they were listed: 1 alice
  // before 3 bob.
  EXPECT_EQ(signedIn, row.signedIn);
}

// Must stay above skipCases, which copies both sessions while the file's globals are initialised
// in order of definition.
const TSession Services{0, TSessionState::Disconnected, "", 0};
const TSession Listener{65536, TSessionState::Listen, "", 0};

// A known user outweighs a read error: code 8 on session 1 and alice on session 2 give 1191, not
// 8. With no known user, the first unreadable session decides, so 8 then 5 gives 8.
const SkipCase skipCases[] = {
    {"NoSessions", Listed({}), 0, {}},
    {"OnlySessionZero", Listed({Services}), 0, {}},
    {"ServicesAndListener", Listed({Services, Listener}), 0, {}},
    {"OneActive",
     Listed({Services, {1, TSessionState::Active, "alice", 0}}),
     1191,
     {"1 Active alice"}},
    {"OneDisconnected",
     Listed({Services, {2, TSessionState::Disconnected, "bob", 0}}),
     1191,
     {"2 Disconnected bob"}},
    {"ActiveWithoutAUser", Listed({Services, {1, TSessionState::Active, "", 0}}), 0, {}},
    // A logon screen waiting, a session being set up: no one is signed in there.
    {"ConnectedIsNotSignedIn", Listed({{3, TSessionState::Connected, "carol", 0}}), 0, {}},
    {"EveryoneSignedInIsNamed",
     Listed({{1, TSessionState::Active, "alice", 0},
             {2, TSessionState::Idle, "", 0},
             {3, TSessionState::Disconnected, "bob", 0}}),
     1191,
     {"1 Active alice", "3 Disconnected bob"}},
    // Never on a guess.
    {"ListingFails", {false, ErrorAccessDenied, {}}, ErrorAccessDenied, {}},
    {"ListingFailsWithoutACode", {false, 0, {}}, 1, {}},
    {"UnreadableUserStops",
     Listed({{1, TSessionState::Active, "", ErrorNotEnoughMemory}}),
     ErrorNotEnoughMemory,
     {}},
    {"FirstUnreadableUserNamed",
     Listed({{1, TSessionState::Active, "", ErrorNotEnoughMemory},
             {2, TSessionState::Disconnected, "", ErrorAccessDenied}}),
     ErrorNotEnoughMemory,
     {}},
    {"UnreadableUserOfAListenerDoesNotMatter",
     Listed({{65536, TSessionState::Listen, "", ErrorNotEnoughMemory}}),
     0,
     {}},
    {"AKnownUserSettlesAnUnreadableOne",
     Listed({{1, TSessionState::Disconnected, "", ErrorNotEnoughMemory},
             {2, TSessionState::Active, "alice", 0}}),
     1191,
     {"2 Active alice"}},
};

INSTANTIATE_TEST_SUITE_P(Table, SkipRule, testing::ValuesIn(skipCases), RowName());

TEST(SessionDescription, NamesIdStateAndUser) {
  EXPECT_EQ(Platform::DescribeSession({7, TSessionState::Active, "CORP\\alice", 0}),
            "7 Active CORP\\alice");
  // With neither a user nor an error, the text ends at the state, without a trailing space.
  EXPECT_EQ(Platform::DescribeSession({0, TSessionState::Disconnected, "", 0}), "0 Disconnected");
  // A nonzero code is what tells a user who could not be read from a session without one.
  EXPECT_EQ(Platform::DescribeSession({1, TSessionState::Active, "", 5}),
            "1 Active user unreadable (5)");
}

}  // namespace
