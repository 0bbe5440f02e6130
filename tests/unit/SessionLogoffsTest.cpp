// Logout with Sessions=: which sessions are chosen from the list (a fake one), in which order, by
// how long they have been disconnected, the warning and the wait before the logoffs, the second
// look before each, and the exit code from each mix of logoffs accepted, refused and spared (fake
// systems that record each call).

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

// The sessions named, in the order of their logoffs: the ID of each chosen, "ID(what)" of the
// others.
std::string Ids(const Marrowdene::TSessionLogoffs& logoffs) {
  using Marrowdene::TLogoffStep;
  std::string ids;
  for (const Marrowdene::TSessionLogoff& logoff : logoffs.Sessions) {
    ids += (ids.empty() ? "" : " ") + std::to_string(logoff.Session.Id);
    switch (logoff.Step) {
      case TLogoffStep::Chosen:
        break;
      case TLogoffStep::UserUnreadable:
        ids += "(unreadable)";
        break;
      case TLogoffStep::NotLongEnough:
        ids += "(too soon)";
        break;
      case TLogoffStep::TimeUnreadable:
        ids += "(no time)";
        break;
      case TLogoffStep::TimeInFuture:
        ids += "(future)";
        break;
      case TLogoffStep::SignedOutInWait:
        ids += "(signed out)";
        break;
      case TLogoffStep::OtherUserAfterWait:
        ids += "(other user)";
        break;
      case TLogoffStep::ChangedAtSecondLook:
        ids += "(changed)";
        break;
      case TLogoffStep::SecondLookUnreadable:
        ids += "(look failed)";
        break;
    }
  }
  return ids;
}

Marrowdene::TRunOptions Options(TSessionsToLogOff which,
                                std::optional<unsigned long> disconnectedFor = std::nullopt) {
  Marrowdene::TRunOptions options;
  options.Sessions = which;
  options.DisconnectedFor = disconnectedFor;
  return options;
}

// The system's clock as WTSSessionInfo gives it: 100 ns units since 1601.
constexpr long long Now = 133'000'000'000'000'000LL;
constexpr long long Second = 10'000'000LL;

// A disconnected session that the system says was left that many seconds ago.
TSession LeftFor(unsigned long id, const char* user, long long seconds) {
  TSession session{id, TSessionState::Disconnected, user, 0};
  session.Times = {.DisconnectTime = Now - seconds * Second, .CurrentTime = Now};
  return session;
}

struct ChoiceCase {
  const char* name;
  TSessionListing listing;
  TSessionsToLogOff which;
  std::optional<unsigned long> callerSession;
  unsigned long exitCode;
  std::string chosen;  // the sessions named in the order of their logoffs, as Ids() spells them
  std::optional<unsigned long> disconnectedFor = std::nullopt;
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class SessionChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SessionChoice, ChoosesTheSignedInUsersSessions) {
  const ChoiceCase& row = GetParam();
  const Marrowdene::TSessionLogoffs chosen = Marrowdene::ChooseSessionLogoffs(
      row.listing, Options(row.which, row.disconnectedFor), row.callerSession);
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
    // One user that cannot be read spares only its own session, and gives the exit code.
    {"NameUnreadableSparesOnlyItself",
     Listed({Bob, {4, TSessionState::Disconnected, "", ErrorNotEnoughMemory}, Carol}),
     TSessionsToLogOff::Disconnected, 1, ErrorNotEnoughMemory, "2 4(unreadable) 3"},
    {"FirstUnreadableNameGivesTheCode",
     Listed({{1, TSessionState::Active, "", ErrorNotEnoughMemory},
             {3, TSessionState::Disconnected, "", ErrorAccessDenied}}),
     TSessionsToLogOff::All, std::nullopt, ErrorNotEnoughMemory, "1(unreadable) 3(unreadable)"},
    // A name that is not to be ended anyway does not matter: an active session's with
    // Disconnected, a listener's, session 0's.
    {"UnreadableNameOfASessionNotChosen",
     Listed({{0, TSessionState::Disconnected, "", ErrorAccessDenied},
             {1, TSessionState::Active, "", ErrorNotEnoughMemory},
             {65536, TSessionState::Listen, "", ErrorNotEnoughMemory},
             Bob}),
     TSessionsToLogOff::Disconnected, std::nullopt, 0, "2"},
    // DisconnectedFor=: at the minimum is long enough, a second less is not.
    {"DisconnectedForAtBelowAndAbove",
     Listed({LeftFor(2, "bob", 7200), LeftFor(3, "carol", 7199), LeftFor(4, "dave", 7201)}),
     TSessionsToLogOff::Disconnected, std::nullopt, 0, "2 3(too soon) 4", 7200},
    {"DisconnectedForZeroTakesEveryDisconnected",
     Listed({LeftFor(2, "bob", 0), LeftFor(3, "carol", 1)}), TSessionsToLogOff::Disconnected,
     std::nullopt, 0, "2 3", 0},
    // A time Windows did not give, or a disconnect later than its own clock, is never long enough.
    {"DisconnectTimeUnreadableOrAhead",
     Listed({Bob,
             {3, TSessionState::Disconnected, "carol", 0, "", {.Error = ErrorAccessDenied}},
             LeftFor(4, "dave", -1)}),
     TSessionsToLogOff::Disconnected, std::nullopt, 0, "2(no time) 3(no time) 4(future)", 60},
    // Active sessions have no disconnect time to go by; a session left too briefly is left as
    // such, not failed for a user that would not be logged off anyway.
    {"DisconnectedForLeavesActiveSessionsAlone",
     Listed({Alice,
             LeftFor(2, "bob", 59),
             {3,
              TSessionState::Disconnected,
              "",
              ErrorAccessDenied,
              "",
              {.DisconnectTime = Now - 30 * Second, .CurrentTime = Now}}}),
     TSessionsToLogOff::All, std::nullopt, 0, "1 2(too soon) 3(too soon)", 60},
};

INSTANTIATE_TEST_SUITE_P(Table, SessionChoice, testing::ValuesIn(choiceCases), RowName());

// Records each look and logoff asked for; a session looks as the test says it now is (as chosen
// otherwise), and a logoff is answered with the code set for its session (0 otherwise).
class FakeLogoffs final : public Platform::TSessionLogoffSystem {
 public:
  FakeLogoffs(std::map<unsigned long, unsigned long> refusals,
              std::map<unsigned long, TSession> now, const std::vector<TSession>& listed)
      : refusals_(std::move(refusals)), now_(std::move(now)), listed_(listed) {}
  TSession ReadSession(unsigned long sessionId) override {
    asked += (asked.empty() ? "look " : " look ") + std::to_string(sessionId);
    if (const auto changed = now_.find(sessionId); changed != now_.end()) return changed->second;
    for (const TSession& session : listed_) {
      if (session.Id == sessionId) return session;
    }
    return {sessionId, TSessionState::Down, "", ErrorNoSuchSession};
  }
  unsigned long LogOffSession(unsigned long sessionId) override {
    asked += " logoff " + std::to_string(sessionId);
    const auto refusal = refusals_.find(sessionId);
    return refusal != refusals_.end() ? refusal->second : 0;
  }
  std::string asked;

 private:
  std::map<unsigned long, unsigned long> refusals_;
  std::map<unsigned long, TSession> now_;
  const std::vector<TSession>& listed_;
};

Marrowdene::TSessionLogoffs Chosen(std::vector<TSession> sessions) {
  Marrowdene::TSessionLogoffs chosen;
  for (TSession& session : sessions) chosen.Sessions.push_back({.Session = std::move(session)});
  return chosen;
}

struct LogoffCase {
  const char* name;
  std::vector<TSession> chosen;
  std::map<unsigned long, unsigned long> refusals;  // session ID: the system's error code
  std::map<unsigned long, TSession> now;            // session ID: as the second look finds it
  std::string asked;
  unsigned long exitCode;
  std::string named;                   // as Ids() spells them
  std::vector<unsigned long> results;  // each logoff's answer, in order
};

void PrintTo(const LogoffCase& row, std::ostream* out) { *out << row.name; }

class SessionLogoffs : public testing::TestWithParam<LogoffCase> {};

TEST_P(SessionLogoffs, LooksAtEachThenAsksAndEndsWithTheFirstFailure) {
  const LogoffCase& row = GetParam();
  FakeLogoffs system(row.refusals, row.now, row.chosen);
  const Marrowdene::TSessionLogoffs done = Marrowdene::LogOffSessions(Chosen(row.chosen), system);
  EXPECT_EQ(system.asked, row.asked);
  EXPECT_EQ(done.ExitCode, row.exitCode);
  EXPECT_EQ(Ids(done), row.named);
  std::vector<unsigned long> results;
  for (const Marrowdene::TSessionLogoff& logoff : done.Sessions) {
    if (logoff.Result) results.push_back(*logoff.Result);
  }
  EXPECT_EQ(results, row.results);
}

const TSession Dave{4, TSessionState::Disconnected, "dave", 0};

const LogoffCase logoffCases[] = {
    {"NoneToLogOff", {}, {}, {}, "", 0, "", {}},
    {"EveryOneAccepted",
     {Bob, Carol, Alice},
     {},
     {},
     "look 2 logoff 2 look 3 logoff 3 look 1 logoff 1",
     0,
     "2 3 1",
     {0, 0, 0}},
    {"OneRefusedTheRestStillAsked",
     {Bob, Carol, Alice},
     {{2, ErrorAccessDenied}},
     {},
     "look 2 logoff 2 look 3 logoff 3 look 1 logoff 1",
     ErrorAccessDenied,
     "2 3 1",
     {ErrorAccessDenied, 0, 0}},
    {"TheFirstRefusalGivesTheCode",
     {Bob, Carol, Alice},
     {{3, ErrorNoSuchSession}, {1, ErrorAccessDenied}},
     {},
     "look 2 logoff 2 look 3 logoff 3 look 1 logoff 1",
     ErrorNoSuchSession,
     "2 3 1",
     {0, ErrorNoSuchSession, ErrorAccessDenied}},
    // A reused ID holds a new logon; a disconnected session was reconnected; the same user
    // spelled the same way in another domain is another user.
    {"ChangedSinceTheListingSpared",
     {Bob, Carol, Dave},
     {},
     {{2, {2, TSessionState::Disconnected, "eve", 0}},
      {3, {3, TSessionState::Active, "carol", 0}},
      {4, {4, TSessionState::Disconnected, "dave", 0, "OTHER"}}},
     "look 2 look 3 look 4",
     0,
     "2(changed) 3(changed) 4(changed)",
     {}},
    // A look that fails spares that session alone and is the first failure.
    {"LookFailsSparesOnlyThatSession",
     {Bob, Carol},
     {{3, ErrorAccessDenied}},
     {{2, {2, TSessionState::Down, "", ErrorNoSuchSession}}},
     "look 2 look 3 logoff 3",
     ErrorNoSuchSession,
     "2(look failed) 3",
     {ErrorAccessDenied}},
};

INSTANTIATE_TEST_SUITE_P(Table, SessionLogoffs, testing::ValuesIn(logoffCases), RowName());

// An unreadable user found at the listing is not looked at or asked, and is the exit code even
// where a later logoff is refused; the others are still logged off.
TEST(SessionLogoffsUnreadable, SparesOnlyItselfAndGivesTheFirstCode) {
  const std::vector<TSession> listed = {
      Bob, {3, TSessionState::Active, "", ErrorNotEnoughMemory}, Dave};
  FakeLogoffs system({{4, ErrorAccessDenied}}, {}, listed);
  const Marrowdene::TSessionLogoffs done = Marrowdene::LogOffSessions(
      Marrowdene::ChooseSessionLogoffs(Listed(listed), Options(TSessionsToLogOff::All), 1), system);
  EXPECT_EQ(system.asked, "look 2 logoff 2 look 4 logoff 4");
  EXPECT_EQ(Ids(done), "2 3(unreadable) 4");
  EXPECT_EQ(done.ExitCode, ErrorNotEnoughMemory);
}

TEST(SessionLogoffsUnlisted, AsksNothing) {
  const std::vector<TSession> none;
  FakeLogoffs system({}, {}, none);
  const Marrowdene::TSessionLogoffs done = Marrowdene::LogOffSessions(
      Marrowdene::ChooseSessionLogoffs({false, ErrorAccessDenied, {}},
                                       Options(TSessionsToLogOff::All), 1),
      system);
  EXPECT_EQ(system.asked, "");
  EXPECT_EQ(done.ExitCode, ErrorAccessDenied);
}

// Records each warning and the wait, and lists the sessions the test says are there after it.
class FakeWarnings final : public Platform::TSessionWarningSystem,
                           public Platform::TSessionListSystem {
 public:
  FakeWarnings(TSessionListing after, std::map<unsigned long, unsigned long> refusals)
      : after_(std::move(after)), refusals_(std::move(refusals)) {}
  unsigned long SendWarning(unsigned long sessionId, const std::string& title,
                            const std::string& text, unsigned long timeoutSeconds) override {
    calls.push_back("warn " + std::to_string(sessionId) + " \"" + title + "\" \"" + text + "\" " +
                    std::to_string(timeoutSeconds));
    const auto refusal = refusals_.find(sessionId);
    return refusal != refusals_.end() ? refusal->second : 0;
  }
  void Wait(unsigned long seconds) override { calls.push_back("wait " + std::to_string(seconds)); }
  TSessionListing ListSessions() override {
    calls.emplace_back("list");
    return after_;
  }
  std::vector<std::string> calls;

 private:
  TSessionListing after_;
  std::map<unsigned long, unsigned long> refusals_;
};

struct WarningCase {
  const char* name;
  std::vector<TSession> chosen;
  TSessionListing after;
  std::vector<std::string> calls;
  unsigned long exitCode;
  std::string named;  // as Ids() spells them
};

void PrintTo(const WarningCase& row, std::ostream* out) { *out << row.name; }

class SessionWarning : public testing::TestWithParam<WarningCase> {};

TEST_P(SessionWarning, WarnsTheActiveWaitsAndKeepsTheSameUsers) {
  const WarningCase& row = GetParam();
  FakeWarnings system(row.after, {{5, ErrorAccessDenied}});
  const Marrowdene::TSessionLogoffs warned =
      Marrowdene::WarnAndWait(Chosen(row.chosen), "Bye", 30, system, system);
  EXPECT_EQ(system.calls, row.calls);
  EXPECT_EQ(warned.ExitCode, row.exitCode);
  EXPECT_EQ(Ids(warned), row.named);
}

const TSession Erin{5, TSessionState::Active, "erin", 0};

const WarningCase warningCases[] = {
    // Only active sessions are warned; a user who disconnects during the wait is still the same
    // user, and is logged off.
    {"ActiveOnlyThenTheSameUsers",
     {Bob, Alice},
     Listed({Bob, {1, TSessionState::Disconnected, "alice", 0}}),
     {"warn 1 \"Marrowdene\" \"Bye\" 30", "wait 30", "list"},
     0,
     "2 1"},
    // Gone meanwhile is no failure; a new user in the reused ID is spared.
    {"SignedOutOrReused",
     {Alice, Carol, {4, TSessionState::Active, "dave", 0}},
     Listed({{1, TSessionState::Active, "mallory", 0}, {4, TSessionState::Connected, "", 0}}),
     {"warn 1 \"Marrowdene\" \"Bye\" 30", "warn 4 \"Marrowdene\" \"Bye\" 30", "wait 30", "list"},
     0,
     "1(other user) 3(signed out) 4(signed out)"},
    // A warning refused does not stop the others or the logoff.
    {"AWarningRefused",
     {Erin, Alice},
     Listed({Erin, Alice}),
     {"warn 5 \"Marrowdene\" \"Bye\" 30", "warn 1 \"Marrowdene\" \"Bye\" 30", "wait 30", "list"},
     0,
     "5 1"},
    // No one at work: no wait, and the sessions as first listed.
    {"NobodyActiveNoWait", {Bob, Carol}, Listed({}), {}, 0, "2 3"},
    {"ListedAgainFails",
     {Alice},
     {false, ErrorAccessDenied, {}},
     {"warn 1 \"Marrowdene\" \"Bye\" 30", "wait 30", "list"},
     ErrorAccessDenied,
     "1"},
};

INSTANTIATE_TEST_SUITE_P(Table, SessionWarning, testing::ValuesIn(warningCases), RowName());

// After a failed second listing nothing is logged off, not even a second look.
TEST(SessionWarningListedAgainFails, LogsNothingOff) {
  FakeWarnings warnings({false, ErrorAccessDenied, {}}, {});
  FakeLogoffs logoffs({}, {}, {});
  Marrowdene::TSessionLogoffs done = Marrowdene::LogOffSessions(
      Marrowdene::WarnAndWait(Chosen({Alice, Bob}), "Bye", 30, warnings, warnings), logoffs);
  EXPECT_EQ(logoffs.asked, "");
  EXPECT_EQ(done.ExitCode, ErrorAccessDenied);
}

// The second look goes by the session as listed after the wait: a warned user who saved their
// work and disconnected meanwhile is logged off, not spared as changed.
TEST(SessionWarningThenLogoffs, GoByTheSecondListing) {
  const std::vector<TSession> after = {{1, TSessionState::Disconnected, "alice", 0}, Bob};
  FakeWarnings warnings(Listed(after), {});
  FakeLogoffs logoffs({}, {}, after);
  const Marrowdene::TSessionLogoffs done = Marrowdene::LogOffSessions(
      Marrowdene::WarnAndWait(Chosen({Alice, Bob}), "Bye", 30, warnings, warnings), logoffs);
  EXPECT_EQ(logoffs.asked, "look 1 logoff 1 look 2 logoff 2");
  EXPECT_EQ(Ids(done), "1 2");
  EXPECT_EQ(done.ExitCode, 0u);
}

TEST(WarningText, SaysTheTimeLeftRoundedDown) {
  const struct {
    unsigned long delay;
    const char* message;
    const char* text;
  } rows[] = {
      {1, "", "You will be signed out in 1 second. Save your work."},
      {59, "", "You will be signed out in 59 seconds. Save your work."},
      {60, "", "You will be signed out in 1 minute. Save your work."},
      {119, "", "You will be signed out in 1 minute. Save your work."},
      {3600, "", "You will be signed out in 60 minutes. Save your work."},
      {600, "Wartung um 22 Uhr", "Wartung um 22 Uhr"},
  };
  for (const auto& row : rows) {
    Marrowdene::TRunOptions options;
    options.Delay = row.delay;
    options.Message = row.message;
    EXPECT_EQ(Marrowdene::WarningText(options), row.text) << row.delay;
  }
}

}  // namespace
