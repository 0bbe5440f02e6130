// Runs that no one watches, as from a service or from a task that runs whether or not the user is
// logged on: a shutdown or restart is asked of the machine, not of the program's own session; a
// logout, with no one to log off, is refused without a request; no box may wait for an answer that
// never comes, and a box the system could not show is never reported as an answered one.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

constexpr unsigned long ErrorInvalidParameter = 87;
constexpr unsigned long ErrorNotSupported = 50;
constexpr unsigned long ErrorInvalidWindowHandle = 1400;  // Wine's reason when it has no display
constexpr unsigned long PlannedOtherReason = 0x80000000;

struct ShutdownArguments {
  bool forceAppsClosed;
  bool rebootAfterShutdown;
};

struct UnattendedCase {
  const char* name;
  const char* arguments;   // the raw command line after the program
  const char* allProgPar;  // the content of an AllProg.PAR that Path= names, or none
  std::optional<ShutdownArguments> shutdown;  // InitiateSystemShutdownExW, or no call at all
  unsigned long exitCode;
};

const UnattendedCase unattendedCases[] = {
    {"ShutDown", "ShutDown", nullptr, ShutdownArguments{false, false}, 0},
    {"ShutDownForced", "ShutDown Force", nullptr, ShutdownArguments{true, false}, 0},
    {"Restart", "Restart", nullptr, ShutdownArguments{false, true}, 0},
    {"RestartForcedInAnyCase", "force RESTART", nullptr, ShutdownArguments{true, true}, 0},
    {"WordsFromAParameterFile", "", "Restart\r\nForce\r\n", ShutdownArguments{true, true}, 0},
    {"LogoutIsRefused", "Logout", nullptr, std::nullopt, ErrorNotSupported},
    {"LogoutForcedIsRefused", "Logout Force", nullptr, std::nullopt, ErrorNotSupported},
    {"LogoutBesideAnotherActionIsStillALogout", "Restart Logout", nullptr, std::nullopt,
     ErrorNotSupported},
    {"LogoutFromAFileBeatsShutDown", "ShutDown", "Logout\r\n", std::nullopt, ErrorNotSupported},
    {"NoKnownWordEndsAtOnceWithoutABox", "Force please", nullptr, std::nullopt,
     ErrorInvalidParameter},
};

void PrintTo(const UnattendedCase& row, std::ostream* out) { *out << row.name; }

class HiddenWindowStation : public testing::TestWithParam<UnattendedCase> {};

TEST_P(HiddenWindowStation, AsksTheMachineOrNothingAndNeverShowsABox) {
  const UnattendedCase& row = GetParam();
  std::string arguments = row.arguments;
  if (row.allProgPar != nullptr) {
    const auto directory = ScratchDirectory();
    std::ofstream(directory / "AllProg.PAR", std::ios::binary) << row.allProgPar;
    arguments += " \"Path=" + WindowsPath(directory) + "\"";
  }
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine(arguments), .hiddenWindowStation = true});

  EXPECT_TRUE(run.boxes.empty());
  EXPECT_TRUE(run.windows.empty());
  EXPECT_EQ(run.exitCode, row.exitCode);
  if (!row.shutdown) {
    ExpectSettingAsked(run.calls);
    EXPECT_EQ(run.calls.size(), 1u)
        << "the setting; no privilege, no request, no box; then: " << run.calls.back().function;
    return;
  }

  ASSERT_EQ(run.calls.size(), 5u)
      << "the setting, the privilege steps, then one request and nothing else";
  ExpectSettingThenPrivilegeSteps(run.calls);
  const RelayCall& request = run.calls[4];
  EXPECT_EQ(request.function, "advapi32.InitiateSystemShutdownExW");
  EXPECT_EQ(request.arguments.at(0), "00000000") << "this machine";
  EXPECT_EQ(request.arguments.at(1), "00000000") << "no message";
  EXPECT_EQ(Dword(request.arguments.at(2)), 0u) << "no delay";
  EXPECT_EQ(Dword(request.arguments.at(3)) != 0, row.shutdown->forceAppsClosed);
  EXPECT_EQ(Dword(request.arguments.at(4)) != 0, row.shutdown->rebootAfterShutdown);
  EXPECT_EQ(Dword(request.arguments.at(5)), PlannedOtherReason) << "reason: other, planned";
  EXPECT_EQ(request.result, "00000001") << "Wine accepts it and does nothing";
}

INSTANTIATE_TEST_SUITE_P(CommandLinesAndFiles, HiddenWindowStation,
                         testing::ValuesIn(unattendedCases), RowName{});

TEST(BoxTheSystemCannotShow, EndsWithTheSystemsErrorCodeNotAsAnswered) {
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Force"), .noScreen = true});
  ASSERT_EQ(run.calls.size(), 2u) << "the setting, then the box";
  EXPECT_EQ(run.calls[1].function, "user32.MessageBoxW");
  EXPECT_EQ(run.calls[1].result, "ffffffff") << "Wine's value for a box it could not show";
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.exitCode, ErrorInvalidWindowHandle);
}

}  // namespace
}  // namespace EndToEnd
