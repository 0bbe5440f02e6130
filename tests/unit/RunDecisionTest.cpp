// What a run decides to do from its words, its options, its setting and a fake session list:
// which of request, abort, box, skip or sessions' logoffs, whether the sessions are listed at all,
// and the exit code a dry run reports without asking Windows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/RunDecision.h"
#include "tests/support/CodePages.h"
#include "tests/support/RowName.h"

namespace {

using Marrowdene::TRunKind;
using Platform::TSessionListing;
using Platform::TSessionState;
using Quennick::TRequestCall;

class FakeSessions final : public Platform::TSessionListSystem {
 public:
  explicit FakeSessions(TSessionListing listing) : listing_(std::move(listing)) {}
  TSessionListing ListSessions() override {
    ++listed;
    return listing_;
  }
  int listed = 0;

 private:
  TSessionListing listing_;
};

class FakeUptime final : public Platform::TUptimeSystem {
 public:
  explicit FakeUptime(unsigned long long milliseconds) : milliseconds_(milliseconds) {}
  unsigned long long UptimeMilliseconds() override {
    ++read;
    return milliseconds_;
  }
  int read = 0;

 private:
  unsigned long long milliseconds_;
};

// Every key and value answers alike: found (a restart is pending), not there, or unreadable.
class FakeRegistry final : public Platform::TMachineRegistrySystem {
 public:
  explicit FakeRegistry(Platform::TRegistryRead answer) : answer_(std::move(answer)) {}
  Platform::TRegistryRead ReadKey(std::string_view /*path*/) override {
    ++read;
    return answer_;
  }
  Platform::TRegistryRead ReadValue(const Platform::TRegistryValueName& /*value*/) override {
    ++read;
    return answer_;
  }
  int read = 0;

 private:
  Platform::TRegistryRead answer_;
};

const Platform::TRegistryRead Pending{Platform::TRegistryAnswer::Found, 0, 1, {}};
const Platform::TRegistryRead NoSign{};
const Platform::TRegistryRead SignUnreadable{Platform::TRegistryAnswer::Failed, 5, 0, {}};

constexpr unsigned long long TwoHours = 7200000;
constexpr unsigned long long HalfAnHour = 1800000;

const TSessionListing Nobody{true, 0, {{0, TSessionState::Disconnected, "", 0}}};
const TSessionListing Alice{true, 0, {{1, TSessionState::Active, "alice", 0}}};
const TSessionListing ListingFails{false, 5, {}};
const TSessionListing AliceAndBob{true,
                                  0,
                                  {{0, TSessionState::Disconnected, "", 0},
                                   {1, TSessionState::Active, "alice", 0},
                                   {2, TSessionState::Disconnected, "bob", 0}}};

const Platform::TRunSetting AtTheScreen{true, true};
const Platform::TRunSetting NoOneSees{false, std::nullopt};
// Alice's own run at her screen, in session 1.
const Platform::TRunSetting AliceAtHerScreen{true, true, 1};

// The decision in one line: its kind, the call planned and its arguments, whether the sessions
// were listed, the exit code.
std::string Summary(const Marrowdene::TRunOutcome& decision, int listed) {
  std::string text;
  switch (decision.Kind) {
    case TRunKind::Request: {
      const Quennick::TRequest& request = decision.Request;
      if (request.Call == TRequestCall::None) text = "no request";
      if (request.Call == TRequestCall::ExitWindows) {
        text = "ExitWindowsEx " + std::to_string(request.ExitWindowsFlags);
      }
      if (request.Call == TRequestCall::SystemShutdown) {
        text = "InitiateSystemShutdownEx [" + request.Message.value_or("NULL") + "] " +
               std::to_string(request.Timeout) + " force " +
               std::to_string(request.ForceAppsClosed) + " reboot " +
               std::to_string(request.Reboot);
      }
      if (request.Call != TRequestCall::None) text += " reason " + std::to_string(request.Reason);
      break;
    }
    case TRunKind::Abort:
      text = "abort";
      break;
    case TRunKind::NoWord:
      text = "no word";
      break;
    case TRunKind::InvalidValue:
      text = "invalid";
      break;
    case TRunKind::Skip:
      text = "skip";
      break;
    case TRunKind::TooSoon:
      text = "too soon";
      break;
    case TRunKind::NotPending:
      text = "not pending";
      break;
    case TRunKind::LogOffSessions:
      text = "log off";
      for (const Marrowdene::TSessionLogoff& logoff : decision.Logoffs->Sessions) {
        text += " " + std::to_string(logoff.Session.Id);
      }
      break;
    case TRunKind::FileMissed:
      text = "file missed";
      break;
    case TRunKind::FileRefused:
      text = "file refused";
      break;
  }
  if (listed > 0) text += ", listed " + std::to_string(listed);
  return text + ", exit " + std::to_string(decision.ExitCode);
}

struct DecisionCase {
  const char* name;
  std::vector<std::string> items;
  Platform::TRunSetting setting;
  TSessionListing sessions;
  std::string expected;
};

class RunDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(RunDecision, DecidesBeforeAnythingIsAsked) {
  const DecisionCase& row = GetParam();
  Quennick::TParamList list;
  for (const std::string& item : row.items) list.AppendItem(item);
  const Marrowdene::TActionChoice choice = Marrowdene::ChooseAction(list);
  const std::optional<Quennick::TSessionEnd> action =
      choice.Action != nullptr ? std::optional(choice.Action->End) : std::nullopt;
  FakeSessions sessions(row.sessions);
  FakeUptime uptime(TwoHours);
  FakeRegistry registry(NoSign);
  const Marrowdene::TRunOutcome decision =
      Marrowdene::DecideRun({choice, Marrowdene::ReadRunOptions(list, action), {}}, row.setting,
                            {sessions, uptime, registry});
  EXPECT_EQ(Summary(decision, sessions.listed), row.expected);
  EXPECT_EQ(uptime.read, 0) << "no minimum uptime asked for";
  EXPECT_EQ(registry.read, 0) << "no IfNotPending=Skip";
}

const DecisionCase decisionCases[] = {
    // Without the new entries: exactly today's requests.
    {"RestartAsToday",
     {"Restart"},
     AtTheScreen,
     Nobody,
     "ExitWindowsEx 2 reason 2147483648, exit 0"},
    {"RestartUnattendedAsToday",
     {"Restart", "Force"},
     NoOneSees,
     Nobody,
     "InitiateSystemShutdownEx [NULL] 0 force 1 reboot 1 reason 2147483648, exit 0"},
    {"LogoutUnattendedRefused", {"Logout"}, NoOneSees, Nobody, "no request, exit 50"},
    {"NoWord", {"please"}, AtTheScreen, Nobody, "no word, exit 87"},
    // The countdown, the message and the reason.
    {"DelayOnTheScreen",
     {"Restart", "Delay=600"},
     AtTheScreen,
     Nobody,
     "InitiateSystemShutdownEx [NULL] 600 force 0 reboot 1 reason 2147483648, exit 0"},
    {"MessageWithoutDelay",
     {"ShutDown", "Force", "Message=Bye"},
     AtTheScreen,
     Nobody,
     "InitiateSystemShutdownEx [Bye] 0 force 1 reboot 0 reason 2147483648, exit 0"},
    {"DelayZeroIsNoDelay",
     {"ShutDown", "Delay=0"},
     AtTheScreen,
     Nobody,
     "ExitWindowsEx 1 reason 2147483648, exit 0"},
    {"ReasonInExitWindows",
     {"Logout", "Reason=P:4:1"},
     AtTheScreen,
     Nobody,
     "ExitWindowsEx 0 reason 2147745793, exit 0"},
    // Invalid values decide before any listing.
    {"InvalidDelay",
     {"Restart", "Delay=5m", "IfSignedIn=Skip"},
     AtTheScreen,
     Alice,
     "invalid, exit 87"},
    {"DelayWithLogout", {"Logout", "Delay=60"}, AtTheScreen, Nobody, "invalid, exit 87"},
    // Abort only without an action word; Force and the values do not matter to it.
    {"Abort", {"Abort", "Force", "Delay=x"}, NoOneSees, Nobody, "abort, exit 0"},
    {"AbortBesideAnActionIsNoAbort",
     {"Abort", "Restart"},
     AtTheScreen,
     Nobody,
     "ExitWindowsEx 2 reason 2147483648, exit 0"},
    // IfSignedIn=Skip: listed once, before any request; only for a shutdown or restart.
    {"SkipSomeoneSignedIn",
     {"Restart", "IfSignedIn=Skip"},
     NoOneSees,
     Alice,
     "skip, listed 1, exit 1191"},
    {"SkipNobodySignedIn",
     {"Restart", "IfSignedIn=skip", "Delay=30"},
     NoOneSees,
     Nobody,
     "InitiateSystemShutdownEx [NULL] 30 force 0 reboot 1 reason 2147483648, listed 1, exit 0"},
    {"SkipListingFails",
     {"ShutDown", "IfSignedIn=Skip"},
     AtTheScreen,
     ListingFails,
     "skip, listed 1, exit 5"},
    {"NoSkipNoListing",
     {"Restart"},
     AtTheScreen,
     Alice,
     "ExitWindowsEx 2 reason 2147483648, exit 0"},
    // A dry run decides exactly as a real one.
    {"WhatIfDecidesAsARealRun",
     {"WhatIf", "Restart", "IfSignedIn=Skip"},
     AtTheScreen,
     Alice,
     "skip, listed 1, exit 1191"},
    {"WhatIfWithoutAWord", {"WhatIf"}, AtTheScreen, Nobody, "no word, exit 87"},
    // Logout with Sessions=: the sessions chosen, for every caller, and never the caller's own
    // logoff in their place; Force changes nothing.
    {"SessionsUnattended",
     {"Logout", "Sessions=Disconnected"},
     NoOneSees,
     AliceAndBob,
     "log off 2, listed 1, exit 0"},
    {"SessionsAllAtTheScreenOwnLast",
     {"Logout", "Force", "Sessions=All"},
     AliceAtHerScreen,
     AliceAndBob,
     "log off 2 1, listed 1, exit 0"},
    {"SessionsListingFails",
     {"Logout", "Sessions=All"},
     NoOneSees,
     ListingFails,
     "log off, listed 1, exit 5"},
    {"SessionsNoneToLogOff",
     {"Logout", "Sessions=All"},
     NoOneSees,
     Nobody,
     "log off, listed 1, exit 0"},
    {"SessionsWhatIfDecidesAsARealRun",
     {"WhatIf", "Logout", "Sessions=All"},
     NoOneSees,
     AliceAndBob,
     "log off 1 2, listed 1, exit 0"},
    {"SessionsWithRestartIsInvalidBeforeAnyListing",
     {"Restart", "Sessions=All"},
     NoOneSees,
     AliceAndBob,
     "invalid, exit 87"},
};

INSTANTIATE_TEST_SUITE_P(Table, RunDecision, testing::ValuesIn(decisionCases), RowName());

// The checks before a request, in their fixed order: values, uptime, signs, sessions. The first
// that stops the run decides it and the later ones are not read; a dry run reads them all.
struct OrderCase {
  const char* name;
  std::vector<std::string> items;
  unsigned long long uptime;
  Platform::TRegistryRead signs;
  TSessionListing sessions;
  std::string expected;  // the decision, then what was read: "uptime", "signs", "sessions"
  std::string minimum;   // the minimum uptime checked, where one was
};

class RunDecisionOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(RunDecisionOrder, ChecksInAFixedOrder) {
  const OrderCase& row = GetParam();
  Quennick::TParamList list;
  for (const std::string& item : row.items) list.AppendItem(item);
  const Marrowdene::TActionChoice choice = Marrowdene::ChooseAction(list);
  FakeSessions sessions(row.sessions);
  FakeUptime uptime(row.uptime);
  FakeRegistry registry(row.signs);
  const Marrowdene::TRunOutcome decision =
      Marrowdene::DecideRun({choice, Marrowdene::ReadRunOptions(list, choice.Action->End), {}},
                            NoOneSees, {sessions, uptime, registry});
  std::string read;
  if (uptime.read > 0) read += " uptime";
  if (registry.read > 0) read += " signs";
  if (sessions.listed > 0) read += " sessions";
  EXPECT_EQ(Summary(decision, 0) + ";" + read, row.expected);
  EXPECT_EQ(decision.Uptime.has_value(), uptime.read > 0);
  EXPECT_EQ(decision.Signs.has_value(), registry.read > 0);
  EXPECT_EQ(uptime.read, decision.Uptime ? 1 : 0) << "read once";
  EXPECT_EQ(decision.Uptime ? std::to_string(decision.Uptime->MinimumSeconds) : "", row.minimum);
}

const std::string Restart = "InitiateSystemShutdownEx [NULL] 0 force 0 reboot 1 reason 2147483648";

const OrderCase orderCases[] = {
    {"PendingGoesOn",
     {"Restart", "IfNotPending=Skip"},
     TwoHours,
     Pending,
     Nobody,
     Restart + ", exit 0; uptime signs",
     "3600"},
    {"NothingPendingAsksNothing",
     {"Restart", "IfNotPending=Skip"},
     TwoHours,
     NoSign,
     Nobody,
     "not pending, exit 0; uptime signs",
     "3600"},
    {"UnreadableSignEndsWithItsCode",
     {"Restart", "IfNotPending=Skip"},
     TwoHours,
     SignUnreadable,
     Nobody,
     "not pending, exit 5; uptime signs",
     "3600"},
    // The default hour: a sign that never clears restarts the machine at most once an hour.
    {"DefaultHourStopsBeforeTheSigns",
     {"Restart", "IfNotPending=Skip"},
     HalfAnHour,
     Pending,
     Nobody,
     "too soon, exit 0; uptime",
     "3600"},
    {"MinUptimeZeroTurnsTheHourOff",
     {"Restart", "IfNotPending=Skip", "MinUptime=0"},
     0,
     Pending,
     Nobody,
     Restart + ", exit 0; uptime signs",
     "0"},
    {"MinUptimeReplacesTheHour",
     {"Restart", "IfNotPending=Skip", "MinUptime=1000"},
     HalfAnHour,
     Pending,
     Nobody,
     Restart + ", exit 0; uptime signs",
     "1000"},
    {"MinUptimeAlone",
     {"ShutDown", "MinUptime=7200"},
     HalfAnHour,
     Pending,
     Nobody,
     "too soon, exit 0; uptime",
     "7200"},
    {"MinUptimeAloneLongUp",
     {"ShutDown", "MinUptime=7200"},
     TwoHours,
     Pending,
     Nobody,
     "InitiateSystemShutdownEx [NULL] 0 force 0 reboot 0 reason 2147483648, exit 0; uptime",
     "7200"},
    // The signs before the sessions.
    {"SignsBeforeSessions",
     {"Restart", "IfSignedIn=Skip", "IfNotPending=Skip"},
     TwoHours,
     NoSign,
     Alice,
     "not pending, exit 0; uptime signs",
     "3600"},
    {"SessionsAfterAPendingSign",
     {"Restart", "IfSignedIn=Skip", "IfNotPending=Skip"},
     TwoHours,
     Pending,
     Alice,
     "skip, exit 1191; uptime signs sessions",
     "3600"},
    {"UptimeBeforeSessions",
     {"Restart", "IfSignedIn=Skip", "MinUptime=7200"},
     HalfAnHour,
     Pending,
     ListingFails,
     "too soon, exit 0; uptime",
     "7200"},
    // Values first: nothing is read for an invalid one.
    {"InvalidValueReadsNothing",
     {"Restart", "IfNotPending=Skip", "MinUptime=1h", "IfSignedIn=Skip"},
     HalfAnHour,
     Pending,
     Alice,
     "invalid, exit 87;"},
    // A dry run reads and reports all; the first that stops decides.
    {"WhatIfReadsAll",
     {"WhatIf", "Restart", "IfSignedIn=Skip", "IfNotPending=Skip"},
     HalfAnHour,
     NoSign,
     Alice,
     "too soon, exit 0; uptime signs sessions",
     "3600"},
    {"WhatIfSignDecides",
     {"WhatIf", "Restart", "IfSignedIn=Skip", "IfNotPending=Skip"},
     TwoHours,
     SignUnreadable,
     Alice,
     "not pending, exit 5; uptime signs sessions",
     "3600"},
};

INSTANTIATE_TEST_SUITE_P(Table, RunDecisionOrder, testing::ValuesIn(orderCases), RowName());

// With Strict, a missed parameter file stops the run before the uptime or a sign is read, even in
// a dry run.
TEST(RunDecisionOrder, StrictMissedFileComesBeforeTheUptimeAndTheSigns) {
  Quennick::TParamList list;
  for (const char* item : {"Restart", "IfNotPending=Skip", "WhatIf"}) list.AppendItem(item);
  const Marrowdene::TActionChoice choice = Marrowdene::ChooseAction(list);
  Marrowdene::TEntryFindings findings;
  findings.Strict = true;
  findings.MissedFile = Marrowdene::TMissedFile{2, 53};
  FakeSessions sessions(Nobody);
  FakeUptime uptime(HalfAnHour);
  FakeRegistry registry(NoSign);
  const Marrowdene::TRunOutcome decision = Marrowdene::DecideRun(
      {choice, Marrowdene::ReadRunOptions(list, choice.Action->End), findings}, NoOneSees,
      {sessions, uptime, registry});
  EXPECT_EQ(Summary(decision, 0), "file missed, exit 53");
  EXPECT_EQ(uptime.read + registry.read + sessions.listed, 0);
}

// A file an elevated run refused stops it before anything else is looked at: with or without
// Strict, an invalid value or no word at all, and before the sessions, the uptime or a sign. The
// entries read may be only half of what an admin wrote, so none of them is acted on.
TEST(RunDecisionOrder, RefusedFileComesFirstOfAll) {
  const struct {
    const char* name;
    std::vector<const char*> items;
    bool strict;
  } rows[] = {
      {"Request", {"Restart", "IfNotPending=Skip", "IfSignedIn=Skip", "MinUptime=60"}, false},
      {"DryRun", {"Restart", "IfNotPending=Skip", "WhatIf"}, false},
      {"LogoffOfSessions", {"Logout", "Sessions=All"}, false},
      {"InvalidValue", {"Restart", "Delay=soon"}, false},
      {"NoWord", {"Restrat"}, false},
      {"AbortAlone", {"Abort"}, false},
      {"StrictWithAMissedFile", {"Restart"}, true},
  };
  for (const auto& row : rows) {
    Quennick::TParamList list;
    for (const char* item : row.items) list.AppendItem(item);
    const Marrowdene::TActionChoice choice = Marrowdene::ChooseAction(list);
    const std::optional<Quennick::TSessionEnd> action =
        choice.Action != nullptr ? std::optional(choice.Action->End) : std::nullopt;
    Marrowdene::TEntryFindings findings;
    findings.Strict = row.strict;
    findings.MissedFile = Marrowdene::TMissedFile{1, 53};
    findings.RefusedFile = 2;
    FakeSessions sessions(Alice);
    FakeUptime uptime(HalfAnHour);
    FakeRegistry registry(NoSign);
    const Marrowdene::TRunOutcome decision =
        Marrowdene::DecideRun({choice, Marrowdene::ReadRunOptions(list, action), findings},
                              AtTheScreen, {sessions, uptime, registry});
    EXPECT_EQ(Summary(decision, 0), "file refused, exit 1307") << row.name;
    EXPECT_EQ(uptime.read + registry.read + sessions.listed, 0) << row.name;
  }
}

// The box names the entry as its source wrote it, in UTF-8 where the list holds its ANSI form,
// and an argument cut at " # " whole.
TEST(RunDecisionText, NamesTheEntryAsWrittenAndWhy) {
  Quennick::TParamList list;
  list.AppendItem("Restart");
  list.AppendItem("Delay=5m");
  list.AppendItem("Mesage=?", "Mesage=\xCE\xB1");
  list.AppendItem("Message=Save # Force");
  EXPECT_EQ(Marrowdene::InvalidValueText(list, {1, "Delay=5m", "the delay must be whole seconds"}),
            "Wrong parameter given (Delay=5m): the delay must be whole seconds");
  EXPECT_EQ(Marrowdene::InvalidValueText(
                list, {2, "Mesage=?", "it looks like Message=?", "it looks like Message=\xCE\xB1"}),
            "Wrong parameter given (Mesage=\xCE\xB1): it looks like Message=\xCE\xB1");
  EXPECT_EQ(Marrowdene::InvalidValueText(list, {3, "Message=Save # Force", "cut", std::nullopt, 2}),
            "Wrong parameter given (Message=Save # Force): cut");
}

}  // namespace
