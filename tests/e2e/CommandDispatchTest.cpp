// The real program under Wine: which request each command line makes the system receive, or the
// parameter error box, and the exit code a calling script sees.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

constexpr unsigned long ErrorInvalidParameter = 87;
constexpr unsigned long ErrorInvalidFunction = 1;
constexpr unsigned long PlannedOtherReason = 0x80000000;

struct DispatchCase {
  const char* name;
  const char* arguments;              // the raw command line after the program
  std::optional<unsigned> exitFlags;  // ExitWindowsEx flags, or none: the parameter error box
};

const DispatchCase dispatchCases[] = {
    {"NoArgumentsShowTheBox", "", std::nullopt},
    {"LogoutInAnyCase", "logout", 0},
    {"LogoutForced", "Logout Force", 4},
    {"ShutDown", "ShutDown", 1},
    {"ShutDownForced", "ShutDown Force", 5},
    {"Restart", "Restart", 2},
    {"RestartForcedInAnyCase", "FORCE rEsTaRt", 6},
    {"ShutDownIsTestedBeforeRestart", "ShutDown Restart", 1},
    {"LogoutIsTestedFirst", "Restart Logout", 0},
    {"ForceAloneIsNoAction", "Force", std::nullopt},
    {"SlashPrefixIsNotTheSwitch", "/Logout", std::nullopt},
    {"DashPrefixIsNotTheSwitch", "-logout", std::nullopt},
    {"KeyValueIsNotTheSwitch", "Logout=1", std::nullopt},
    {"TrailingBlankInQuotesIsNotTheSwitch", "\"Logout \"", std::nullopt},
    {"QuotedRunsJoinTheirPiece", "Shut\"Down\"", 1},
    {"EmptyQuotePairBeforeAPieceIsSkipped", "\"\"Restart \"\"", 2},
    {"TabsAndControlBytesSeparate",
     "\tLogout\x01"
     "Force\x1f",
     4},
    {"ArgumentHoldingTheSeparatorActsAsSeveral", "\"x # Force\" Logout", 4},
    {"UnknownWordsAreIgnoredBesideAnAction", "please ShutDown now", 1},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const DispatchCase& row, std::ostream* out) { *out << row.name; }

class CommandDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(CommandDispatch, MakesTheRequestOrShowsTheBox) {
  const DispatchCase& testCase = GetParam();
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(testCase.arguments)});

  // The work is done before any window exists: a run makes no top-level window at all, hidden
  // ones included, except the box. The system's own helper windows, and windows gone before the
  // launcher could see what they were (the box's buttons), come only with the box.
  EXPECT_TRUE(run.windows.empty()) << "the program made a window: " << run.windows.front();
  if (!testCase.exitFlags) {
    ASSERT_EQ(run.calls.size(), 2u) << "expected the setting, the box, no privilege or request";
    ExpectSettingAsked(run.calls);
    const RelayCall& box = run.calls[1];
    EXPECT_EQ(box.function, "user32.MessageBoxW");
    EXPECT_EQ(box.Text(1), "Wrong parameters given (Logout, ShutDown, Restart, [Force])");
    EXPECT_EQ(box.Text(2), "Parameter error");
    EXPECT_EQ(box.arguments.at(3), "00000000") << "MB_OK, no icon, modal to the application";
    EXPECT_EQ(run.boxes, std::vector<std::string>{"Parameter error"});
    EXPECT_EQ(run.exitCode, ErrorInvalidParameter);
    return;
  }

  EXPECT_TRUE(run.systemWindows.empty()) << "the program made a window";
  EXPECT_EQ(run.windowsGone, 0) << "the program made a window";

  // The setting is asked, the privilege is enabled in its four steps, in order, then the request
  // is made.
  ASSERT_EQ(run.calls.size(), 5u);
  ExpectSettingThenPrivilegeSteps(run.calls);
  EXPECT_EQ(run.calls[4].function, "user32.ExitWindowsEx");
  EXPECT_EQ(Dword(run.calls[4].arguments.at(0)), *testCase.exitFlags);
  EXPECT_EQ(Dword(run.calls[4].arguments.at(1)), PlannedOtherReason) << "reason: other, planned";
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.exitCode, 0u) << "the system accepted the request";

  // Wine hands the request on to its session-ending program: kill when forced, shut the session
  // down unless restarting.
  ASSERT_EQ(run.sessionRequests.size(), 1u);
  const std::string& request = run.sessionRequests[0];
  const bool forced = (*testCase.exitFlags & 4) != 0;
  const bool restart = (*testCase.exitFlags & 2) != 0;
  EXPECT_EQ(request.find("--kill") != std::string::npos, forced) << request;
  EXPECT_EQ(request.find("--shutdown") != std::string::npos, !restart) << request;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CommandDispatch, testing::ValuesIn(dispatchCases),
                         RowName{});

TEST(RefusedRequest, IsMadeSilentlyAndEndsWithTheSystemsErrorCode) {
  // Without its session-ending program Wine cannot end the session and refuses the request.
  const RunResult run = RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine("ShutDown"), .sessionHelperDisabled = true});
  ASSERT_EQ(run.calls.size(), 5u) << "the setting, the privilege steps and the request, still";
  EXPECT_EQ(run.calls[4].function, "user32.ExitWindowsEx");
  EXPECT_EQ(run.calls[4].result, "00000000") << "refused";
  EXPECT_TRUE(run.boxes.empty()) << "a refusal is not reported on screen";
  EXPECT_TRUE(run.windows.empty());
  // Exactly what Wine's refusal leaves to report: ERROR_INVALID_FUNCTION, never 0 or 87.
  EXPECT_EQ(run.exitCode, ErrorInvalidFunction);
}

}  // namespace
}  // namespace EndToEnd
