// How each request reaches the system, by whether anyone can see the screen and whether the caller
// is the interactive user: the calls made, in order, with their arguments, and the exit code a
// calling script then sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemErrors.h"
#include "shared/Shutdown.h"
#include "tests/support/RowName.h"

namespace {

using Quennick::TSessionEnd;

// Whether someone can see the screen.
constexpr std::optional<bool> Visible = true;
constexpr std::optional<bool> NotVisible = false;
// Whether the caller is the interactive user.
constexpr std::optional<bool> TheUser = true;
constexpr std::optional<bool> AnotherAccount = false;
// Either, where the system cannot say.
constexpr std::optional<bool> Unknown = std::nullopt;

constexpr unsigned long ErrorPrivilegeNotHeld = 1314;
constexpr unsigned long ErrorShutdownInProgress = 1115;

struct RuleCase {
  const char* name;
  std::optional<bool> someoneCanSee;
  std::optional<bool> interactiveUser;
  TSessionEnd end;
  bool force;
  bool accepted;            // what the system answers to the request, if one is made
  unsigned long lastError;  // and its error code when it refuses
  std::vector<std::string> calls;
  unsigned long exitCode;
  Quennick::TRequestOptions options = {};
};

std::string Hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%lx", value);
  return text;
}

std::string ExitWindowsText(unsigned flags, unsigned long reason) {
  return "ExitWindowsEx " + std::to_string(flags) + " " + Hex(reason);
}

std::string SystemShutdownText(const std::optional<std::string>& message, unsigned long timeout,
                               bool forceAppsClosed, bool rebootAfterShutdown,
                               unsigned long reason) {
  std::string text = "InitiateSystemShutdownEx";
  if (message) text += " \"" + *message + "\"";
  if (timeout > 0) text += " in " + std::to_string(timeout);
  return text + (forceAppsClosed ? " force" : "") + (rebootAfterShutdown ? " reboot" : "") + " " +
         Hex(reason);
}

std::string CallText(const Quennick::TRequest& request) {
  switch (request.Call) {
    case Quennick::TRequestCall::ExitWindows:
      return ExitWindowsText(request.ExitWindowsFlags, request.Reason);
    case Quennick::TRequestCall::SystemShutdown:
      return SystemShutdownText(request.Message, request.Timeout, request.ForceAppsClosed,
                                request.Reboot, request.Reason);
    case Quennick::TRequestCall::None:
      break;
  }
  return "none";
}

// Records the calls as text and answers as the row says the system would.
class TFakeSystem final : public Quennick::TShutdownSystem {
 public:
  explicit TFakeSystem(const RuleCase& row) : row_(row) {}

  void EnableShutdownPrivilege() override { calls.emplace_back("privilege"); }
  unsigned long RequestExitWindows(unsigned flags, unsigned long reason) override {
    calls.push_back(ExitWindowsText(flags, reason));
    return Answer();
  }
  unsigned long RequestSystemShutdown(const Quennick::TRequest& request) override {
    calls.push_back(CallText(request));
    return Answer();
  }
  unsigned long AbortSystemShutdown() override {
    calls.emplace_back("AbortSystemShutdown");
    return Answer();
  }

  std::vector<std::string> calls;

 private:
  unsigned long Answer() const { return row_.accepted ? 0 : row_.lastError; }

  const RuleCase& row_;
};

const RuleCase ruleCases[] = {
    // The interactive user at a screen someone sees: ExitWindowsEx ends the interactive session,
    // with the planned reason.
    {"VisibleLogout",
     Visible,
     TheUser,
     TSessionEnd::LogOff,
     false,
     true,
     0,
     {"privilege", "ExitWindowsEx 0 80000000"},
     0},
    {"VisibleLogoutForced",
     Visible,
     TheUser,
     TSessionEnd::LogOff,
     true,
     true,
     0,
     {"privilege", "ExitWindowsEx 4 80000000"},
     0},
    {"VisibleShutDown",
     Visible,
     TheUser,
     TSessionEnd::ShutDown,
     false,
     true,
     0,
     {"privilege", "ExitWindowsEx 1 80000000"},
     0},
    {"VisibleShutDownForced",
     Visible,
     TheUser,
     TSessionEnd::ShutDown,
     true,
     true,
     0,
     {"privilege", "ExitWindowsEx 5 80000000"},
     0},
    {"VisibleRestart",
     Visible,
     TheUser,
     TSessionEnd::Restart,
     false,
     true,
     0,
     {"privilege", "ExitWindowsEx 2 80000000"},
     0},
    {"VisibleRestartForced",
     Visible,
     TheUser,
     TSessionEnd::Restart,
     true,
     true,
     0,
     {"privilege", "ExitWindowsEx 6 80000000"},
     0},
    {"VisibleRefusalGivesTheSystemsError",
     Visible,
     TheUser,
     TSessionEnd::ShutDown,
     false,
     false,
     ErrorPrivilegeNotHeld,
     {"privilege", "ExitWindowsEx 1 80000000"},
     ErrorPrivilegeNotHeld},

    // The system cannot say whether anyone sees it: as if someone may be there.
    {"UnknownLogout",
     Unknown,
     Unknown,
     TSessionEnd::LogOff,
     false,
     true,
     0,
     {"privilege", "ExitWindowsEx 0 80000000"},
     0},
    {"UnknownShutDownForced",
     Unknown,
     Unknown,
     TSessionEnd::ShutDown,
     true,
     true,
     0,
     {"privilege", "ExitWindowsEx 5 80000000"},
     0},
    {"UnknownRestart",
     Unknown,
     Unknown,
     TSessionEnd::Restart,
     false,
     true,
     0,
     {"privilege", "ExitWindowsEx 2 80000000"},
     0},

    // No one can see it: the machine is asked directly; a logout is refused without a call.
    {"NotVisibleLogoutIsNotSupported",
     NotVisible,
     TheUser,
     TSessionEnd::LogOff,
     false,
     true,
     0,
     {},
     50},
    {"NotVisibleLogoutForcedIsNotSupported",
     NotVisible,
     TheUser,
     TSessionEnd::LogOff,
     true,
     true,
     0,
     {},
     50},
    {"NotVisibleShutDown",
     NotVisible,
     TheUser,
     TSessionEnd::ShutDown,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx 80000000"},
     0},
    {"NotVisibleShutDownForced",
     NotVisible,
     TheUser,
     TSessionEnd::ShutDown,
     true,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx force 80000000"},
     0},
    {"NotVisibleRestart",
     NotVisible,
     TheUser,
     TSessionEnd::Restart,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx reboot 80000000"},
     0},
    {"NotVisibleRestartForced",
     NotVisible,
     TheUser,
     TSessionEnd::Restart,
     true,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx force reboot 80000000"},
     0},
    {"NotVisibleRefusalGivesTheSystemsError",
     NotVisible,
     TheUser,
     TSessionEnd::Restart,
     true,
     false,
     ErrorShutdownInProgress,
     {"privilege", "InitiateSystemShutdownEx force reboot 80000000"},
     ErrorShutdownInProgress},
    // Someone sees the screen, but the caller is another account (runas, SYSTEM on the user's
    // desktop): ExitWindowsEx would end only the caller's own session, so the machine is asked.
    {"AnotherAccountLogoutIsNotSupported",
     Visible,
     AnotherAccount,
     TSessionEnd::LogOff,
     true,
     true,
     0,
     {},
     50},
    {"AnotherAccountShutDown",
     Visible,
     AnotherAccount,
     TSessionEnd::ShutDown,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx 80000000"},
     0},
    {"AnotherAccountRestartForced",
     Visible,
     AnotherAccount,
     TSessionEnd::Restart,
     true,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx force reboot 80000000"},
     0},
    {"AnotherAccountRefusalGivesTheSystemsError",
     Visible,
     AnotherAccount,
     TSessionEnd::ShutDown,
     false,
     false,
     ErrorPrivilegeNotHeld,
     {"privilege", "InitiateSystemShutdownEx 80000000"},
     ErrorPrivilegeNotHeld},

    // Someone sees it and the caller may be the user (Wine names no user of the station): as for
    // the interactive user.
    {"UnknownCallerLogout",
     Visible,
     Unknown,
     TSessionEnd::LogOff,
     false,
     true,
     0,
     {"privilege", "ExitWindowsEx 0 80000000"},
     0},
    {"UnknownCallerRestartForced",
     Visible,
     Unknown,
     TSessionEnd::Restart,
     true,
     true,
     0,
     {"privilege", "ExitWindowsEx 6 80000000"},
     0},

    // Whether anyone sees it is unknown: as for the interactive user, unless the caller is known
    // to be another account, for whom ExitWindowsEx would end only its own session.
    {"UnknownSightAnotherAccountLogoutIsNotSupported",
     Unknown,
     AnotherAccount,
     TSessionEnd::LogOff,
     false,
     true,
     0,
     {},
     50},
    {"UnknownSightAnotherAccountShutDown",
     Unknown,
     AnotherAccount,
     TSessionEnd::ShutDown,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx 80000000"},
     0},

    // No one sees it, whoever calls (session 0 with the user's own account, a hidden station with
    // the user unknown).
    {"NotVisibleUnknownCallerLogoutIsNotSupported",
     NotVisible,
     Unknown,
     TSessionEnd::LogOff,
     false,
     true,
     0,
     {},
     50},
    {"NotVisibleAnotherAccountRestart",
     NotVisible,
     AnotherAccount,
     TSessionEnd::Restart,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx reboot 80000000"},
     0},

    // A message or a countdown: InitiateSystemShutdownEx for every caller, the only call that
    // shows the people at the screen a countdown they can call off; Force closes programs only
    // with Force, and the reason given is the reason of every call.
    {"CountdownForTheInteractiveUser",
     Visible,
     TheUser,
     TSessionEnd::Restart,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx in 600 reboot 80040001"},
     0,
     {.Timeout = 600, .Reason = 0x80040001}},
    {"CountdownWithMessageForced",
     NotVisible,
     Unknown,
     TSessionEnd::ShutDown,
     true,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx \"Saving first\" in 30 force 80000000"},
     0,
     {.Message = "Saving first", .Timeout = 30}},
    {"MessageWithoutDelayStillReachesTheRecord",
     Unknown,
     Unknown,
     TSessionEnd::ShutDown,
     false,
     true,
     0,
     {"privilege", "InitiateSystemShutdownEx \"Patch night\" 80000000"},
     0,
     {.Message = "Patch night"}},
    {"ReasonReachesExitWindowsToo",
     Visible,
     TheUser,
     TSessionEnd::LogOff,
     true,
     true,
     0,
     {"privilege", "ExitWindowsEx 4 40020003"},
     0,
     {.Reason = 0x40020003}},
    {"ScheduledShutdownRefused",
     Visible,
     TheUser,
     TSessionEnd::Restart,
     true,
     false,
     1190,
     {"privilege", "InitiateSystemShutdownEx in 60 force reboot 80000000"},
     1190,
     {.Timeout = 60}},
};

class ShutdownRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ShutdownRule, AsksTheSystemTheRightWayAndReportsItsAnswer) {
  const RuleCase& row = GetParam();
  TFakeSystem system(row);

  const Quennick::TSessionEndResult result =
      Quennick::EndSession(system, {row.someoneCanSee, row.interactiveUser},
                           {.End = row.end, .Force = row.force, .Options = row.options});

  EXPECT_EQ(system.calls, row.calls);
  EXPECT_EQ(result.ExitCode, row.exitCode);
  // The request returned is the one that reached the system, argument for argument.
  const auto request = std::find_if(system.calls.begin(), system.calls.end(),
                                    [](const auto& call) { return call != "privilege"; });
  EXPECT_EQ(CallText(result.Request), request != system.calls.end() ? *request : "none");
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutdownRule, testing::ValuesIn(ruleCases), RowName());

// A plan asks nothing of the system: a dry run sees the very request a real run would make.
TEST(ShutdownRulePlan, AsksNothingAndIsTheRequestARealRunMakes) {
  for (const RuleCase& row : ruleCases) {
    const Quennick::TSessionEndResult plan =
        Quennick::PlanSessionEnd({row.someoneCanSee, row.interactiveUser},
                                 {.End = row.end, .Force = row.force, .Options = row.options});
    TFakeSystem system(row);
    const Quennick::TSessionEndResult made = Quennick::MakeRequest(system, plan);
    EXPECT_EQ(plan.Request, made.Request) << row.name;
    if (plan.Request.Call == Quennick::TRequestCall::None) {
      EXPECT_EQ(plan.ExitCode, row.exitCode) << row.name;
      EXPECT_TRUE(system.calls.empty()) << row.name;
    }
  }
}

struct AbortCase {
  const char* name;
  bool accepted;
  unsigned long lastError;
  std::vector<std::string> calls;
  unsigned long exitCode;
};

const AbortCase abortCases[] = {
    {"CalledOff", true, 0, {"privilege", "AbortSystemShutdown"}, 0},
    {"NonePending", false, 1116, {"privilege", "AbortSystemShutdown"}, 1116},
};

class ShutdownAbort : public testing::TestWithParam<AbortCase> {};

TEST_P(ShutdownAbort, EnablesThePrivilegeThenCallsOffAndReportsTheAnswer) {
  const AbortCase& row = GetParam();
  RuleCase answer = {.accepted = row.accepted, .lastError = row.lastError};
  TFakeSystem system(answer);
  EXPECT_EQ(Quennick::AbortShutdown(system), row.exitCode);
  EXPECT_EQ(system.calls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutdownAbort, testing::ValuesIn(abortCases), RowName());

// A request the system refuses without a reason still ends the run with an error, never with 0:
// each adapter hands its failure on through ErrorOrUnexplained.
TEST(ShutdownRefusal, WithoutAReasonIsStillAnError) {
  EXPECT_EQ(Platform::ErrorOrUnexplained(0), Platform::UnexplainedFailure);
  EXPECT_NE(Platform::ErrorOrUnexplained(0), 0u);
  EXPECT_EQ(Platform::ErrorOrUnexplained(ErrorPrivilegeNotHeld), ErrorPrivilegeNotHeld);
}

}  // namespace
