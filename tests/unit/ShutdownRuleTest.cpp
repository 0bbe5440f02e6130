// How each request reaches the system, by whether anyone can see the screen and whether the caller
// is the interactive user: the calls made, in order, with their arguments, and the exit code a
// calling script then sees.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "shared/ShutdownRule.h"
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
};

// Records the calls as text and answers as the row says the system would.
class TFakeSystem final : public Quennick::TShutdownSystem {
 public:
  explicit TFakeSystem(const RuleCase& row) : row_(row) {}

  void EnableShutdownPrivilege() override { calls.emplace_back("privilege"); }
  bool RequestExitWindows(unsigned flags, unsigned long reason) override {
    calls.push_back("ExitWindowsEx " + std::to_string(flags) + " " + Hex(reason));
    return row_.accepted;
  }
  bool RequestSystemShutdown(bool forceAppsClosed, bool rebootAfterShutdown,
                             unsigned long reason) override {
    calls.push_back(std::string("InitiateSystemShutdownEx") + (forceAppsClosed ? " force" : "") +
                    (rebootAfterShutdown ? " reboot" : "") + " " + Hex(reason));
    return row_.accepted;
  }
  unsigned long LastError() override {
    calls.emplace_back("error");
    return row_.lastError;
  }

  std::vector<std::string> calls;

 private:
  static std::string Hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%lx", value);
    return text;
  }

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
     {"privilege", "ExitWindowsEx 1 80000000", "error"},
     ErrorPrivilegeNotHeld},
    {"VisibleRefusalWithoutAReasonIsStillAnError",
     Visible,
     TheUser,
     TSessionEnd::LogOff,
     false,
     false,
     0,
     {"privilege", "ExitWindowsEx 0 80000000", "error"},
     1},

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
     {"privilege", "InitiateSystemShutdownEx force reboot 80000000", "error"},
     ErrorShutdownInProgress},
    {"NotVisibleRefusalWithoutAReasonIsStillAnError",
     NotVisible,
     TheUser,
     TSessionEnd::ShutDown,
     false,
     false,
     0,
     {"privilege", "InitiateSystemShutdownEx 80000000", "error"},
     1},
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
     {"privilege", "InitiateSystemShutdownEx 80000000", "error"},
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
};

class ShutdownRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ShutdownRule, AsksTheSystemTheRightWayAndReportsItsAnswer) {
  const RuleCase& row = GetParam();
  TFakeSystem system(row);

  const unsigned long exitCode =
      Quennick::EndSession(system, row.someoneCanSee, row.interactiveUser, row.end, row.force);

  EXPECT_EQ(system.calls, row.calls);
  EXPECT_EQ(exitCode, row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutdownRule, testing::ValuesIn(ruleCases), RowName());

}  // namespace
