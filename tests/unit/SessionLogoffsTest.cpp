// Logout with Sessions=: which sessions are chosen from the list (a fake one), in which order, and
// the exit code from each mix of logoffs accepted and refused (a fake system that records each).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SessionLogoffs.h"
#include "tests/support/RowName.h"

namespace {

using Marrowdene::TSessionsToLogOff;
using Platform::TSession;
using Platform::TSessionListing;
using Platform::TSessionState;

constexpr unsigned long ErrorAccessDenied = 5;
constexpr unsigned long ErrorNotEnoughMemory = 8;
constexpr unsigned long ErrorNoSuchSession = 7022;

TSessionListing Listed(std::vector<TSession> sessions) {
  return TSessionListing{true, 0, std::move(sessions)};
}

const TSession Services{0, TSessionState::Disconnected, "", 0};
const TSession Listener{65536, TSessionState::Listen, "", 0};
const TSession Alice{1, TSessionState::Active, "alice", 0};
const TSession Bob{2, TSessionState::Disconnected, "bob", 0};
const TSession Carol{3, TSessionState::Disconnected, "carol", 0};

// The IDs chosen, in the order of their logoffs.
std::string Ids(const Marrowdene::TSessionLogoffs& logoffs) {
  std::string ids;
  for (const Marrowdene::TSessionLogoff& logoff : logoffs.Sessions) {
    ids += (ids.empty() ? "" : " ") + std::to_string(logoff.Session.Id);
  }
  return ids;
}

struct ChoiceCase {
  const char* name;
  TSessionListing listing;
  TSessionsToLogOff which;
  std::optional<unsigned long> callerSession;
  unsigned long exitCode;
  std::string chosen;  // the IDs in the order of their logoffs
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class SessionChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SessionChoice, ChoosesTheSignedInUsersSessions) {
  const ChoiceCase& row = GetParam();
  const Marrowdene::TSessionLogoffs chosen =
      Marrowdene::ChooseSessionLogoffs(row.listing, row.which, row.callerSession);
  EXPECT_EQ(chosen.ExitCode, row.exitCode);
  EXPECT_EQ(Ids(chosen), row.chosen);
  for (const Marrowdene::TSessionLogoff& logoff : chosen.Sessions) {
    EXPECT_FALSE(logoff.Result) << "nothing is asked while choosing";
  }
}

const ChoiceCase choiceCases[] = {
    {"NoSessions", Listed({}), TSessionsToLogOff::All, 1, 0, ""},
    {"OnlySessionZero", Listed({Services}), TSessionsToLogOff::Disconnected, 1, 0, ""},
    // Services' session is never a user's, whatever the list says of it.
    {"SessionZeroEvenWithAName",
     Listed({{0, TSessionState::Disconnected, "SYSTEM", 0}, {0, TSessionState::Active, "x", 0}}),
     TSessionsToLogOff::All, std::nullopt, 0, ""},
    {"Listener", Listed({Services, Listener}), TSessionsToLogOff::All, 1, 0, ""},
    // The logon screen's session names no user, whatever its state.
    {"LogonScreenWithoutAUser",
     Listed({{1, TSessionState::Connected, "", 0}, {2, TSessionState::Active, "", 0}}),
     TSessionsToLogOff::All, 1, 0, ""},
    {"ConnectedIsNotSignedIn", Listed({{3, TSessionState::Connected, "carol", 0}}),
     TSessionsToLogOff::All, 1, 0, ""},
    {"OneActiveSparedByDisconnected", Listed({Services, Alice}), TSessionsToLogOff::Disconnected,
     std::nullopt, 0, ""},
    {"OneActiveByAll", Listed({Services, Alice}), TSessionsToLogOff::All, std::nullopt, 0, "1"},
    {"OneDisconnected", Listed({Services, Bob}), TSessionsToLogOff::Disconnected, std::nullopt, 0,
     "2"},
    {"OneDisconnectedByAll", Listed({Services, Bob}), TSessionsToLogOff::All, std::nullopt, 0, "2"},
    {"IdleAndDownAreNotSignedIn",
     Listed({{4, TSessionState::Idle, "dave", 0}, {5, TSessionState::Down, "erin", 0}}),
     TSessionsToLogOff::All, std::nullopt, 0, ""},
    // The caller's own session comes last; the others keep the list's order.
    {"CallersOwnLast", Listed({Services, Alice, Bob, Carol, Listener}), TSessionsToLogOff::All, 1,
     0, "2 3 1"},
    {"CallersOwnDisconnectedLast", Listed({Bob, Carol, Alice}), TSessionsToLogOff::Disconnected, 2,
     0, "3 2"},
    {"CallersOwnNotChosen", Listed({Alice, Carol, Bob}), TSessionsToLogOff::Disconnected, 1, 0,
     "3 2"},
    {"CallersSessionUnknownKeepsTheListsOrder", Listed({Carol, Alice, Bob}), TSessionsToLogOff::All,
     std::nullopt, 0, "3 1 2"},
    // Never on a guess.
    {"ListingFails",
     {false, ErrorAccessDenied, {}},
     TSessionsToLogOff::All,
     1,
     ErrorAccessDenied,
     ""},
    {"ListingFailsWithoutACode", {false, 0, {}}, TSessionsToLogOff::All, 1, 1, ""},
    {"NameUnreadableStopsEveryLogoff",
     Listed({Bob, {3, TSessionState::Disconnected, "", ErrorNotEnoughMemory}, Carol}),
     TSessionsToLogOff::Disconnected, 1, ErrorNotEnoughMemory, ""},
    {"FirstUnreadableNameGivesTheCode",
     Listed({{1, TSessionState::Active, "", ErrorNotEnoughMemory},
             {3, TSessionState::Disconnected, "", ErrorAccessDenied}}),
     TSessionsToLogOff::All, std::nullopt, ErrorNotEnoughMemory, ""},
    // A name that is not to be ended anyway does not matter: an active session's with
    // Disconnected, a listener's, session 0's.
    {"UnreadableNameOfASessionNotChosen",
     Listed({{0, TSessionState::Disconnected, "", ErrorAccessDenied},
             {1, TSessionState::Active, "", ErrorNotEnoughMemory},
             {65536, TSessionState::Listen, "", ErrorNotEnoughMemory},
             Bob}),
     TSessionsToLogOff::Disconnected, std::nullopt, 0, "2"},
};

INSTANTIATE_TEST_SUITE_P(Table, SessionChoice, testing::ValuesIn(choiceCases), RowName());

// Records each logoff asked for and answers with the code set for its session (0 otherwise).
class FakeLogoffs final : public Platform::TSessionLogoffSystem {
 public:
  explicit FakeLogoffs(std::map<unsigned long, unsigned long> refusals)
      : refusals_(std::move(refusals)) {}
  unsigned long LogOffSession(unsigned long sessionId) override {
    asked += (asked.empty() ? "" : " ") + std::to_string(sessionId);
    const auto refusal = refusals_.find(sessionId);
    return refusal != refusals_.end() ? refusal->second : 0;
  }
  std::string asked;

 private:
  std::map<unsigned long, unsigned long> refusals_;
};

struct LogoffCase {
  const char* name;
  Marrowdene::TSessionLogoffs chosen;
  std::map<unsigned long, unsigned long> refusals;  // session ID: the system's error code
  std::string asked;
  unsigned long exitCode;
  std::vector<unsigned long> results;  // each session's, in order
};

Marrowdene::TSessionLogoffs Chosen(std::vector<TSession> sessions) {
  Marrowdene::TSessionLogoffs chosen;
  for (TSession& session : sessions) chosen.Sessions.push_back({std::move(session), std::nullopt});
  return chosen;
}

void PrintTo(const LogoffCase& row, std::ostream* out) { *out << row.name; }

class SessionLogoffs : public testing::TestWithParam<LogoffCase> {};

TEST_P(SessionLogoffs, AsksEachAndEndsWithTheFirstRefusal) {
  const LogoffCase& row = GetParam();
  FakeLogoffs system(row.refusals);
  const Marrowdene::TSessionLogoffs done = Marrowdene::LogOffSessions(row.chosen, system);
  EXPECT_EQ(system.asked, row.asked);
  EXPECT_EQ(done.ExitCode, row.exitCode);
  std::vector<unsigned long> results;
  for (const Marrowdene::TSessionLogoff& logoff : done.Sessions) {
    ASSERT_TRUE(logoff.Result) << "each session's answer is kept";
    results.push_back(*logoff.Result);
  }
  EXPECT_EQ(results, row.results);
}

const LogoffCase logoffCases[] = {
    {"NoneToLogOff", Chosen({}), {}, "", 0, {}},
    {"EveryOneAccepted", Chosen({Bob, Carol, Alice}), {}, "2 3 1", 0, {0, 0, 0}},
    {"OneRefusedTheRestStillAsked",
     Chosen({Bob, Carol, Alice}),
     {{2, ErrorAccessDenied}},
     "2 3 1",
     ErrorAccessDenied,
     {ErrorAccessDenied, 0, 0}},
    {"TheFirstRefusalGivesTheCode",
     Chosen({Bob, Carol, Alice}),
     {{3, ErrorNoSuchSession}, {1, ErrorAccessDenied}},
     "2 3 1",
     ErrorNoSuchSession,
     {0, ErrorNoSuchSession, ErrorAccessDenied}},
    {"EveryOneRefused",
     Chosen({Bob, Carol}),
     {{2, ErrorAccessDenied}, {3, ErrorAccessDenied}},
     "2 3",
     ErrorAccessDenied,
     {ErrorAccessDenied, ErrorAccessDenied}},
    {"SessionsUnreadAsksNothing", {ErrorNotEnoughMemory, {}}, {}, "", ErrorNotEnoughMemory, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, SessionLogoffs, testing::ValuesIn(logoffCases), RowName());

}  // namespace
