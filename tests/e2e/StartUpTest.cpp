// What every run does before its work: the DLL search order is set to System32 before any other
// traced call, the modules' start-up included, the stack protector is seeded without the
// CryptoAPI, and the setting the run acts in is asked once and said to the debugger's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

// Wine names kernel32's functions in capitals in its trace.
constexpr const char* SetDefaultDllDirectories = "KERNEL32.SetDefaultDllDirectories";
constexpr const char* OutputDebugString = "KERNEL32.OutputDebugStringA";
constexpr unsigned long LoadLibrarySearchSystem32 = 0x800;

// Wine's processes run in session 1, and Wine names no user of a window station.
constexpr const char* SeenSetting =
    "setting: someone can see the screen (session 1); caller: unknown (the window station names "
    "no user)";
constexpr const char* HiddenSetting =
    "setting: no one can see the screen (the window station is not visible); caller: unknown (the "
    "window station names no user)";

struct StartUpCase {
  const char* name;
  const char* arguments;
  const char* allProgPar;  // written to a folder that Path= names; nullptr: none
  bool hiddenWindowStation;
  const char* setting;
  unsigned long exitCode;
};

const StartUpCase startUpCases[] = {
    {"WordOnTheCommandLine", "ShutDown", nullptr, false, SeenSetting, 0},
    {"WordFromAParameterFile", "", "Restart\r\n", false, SeenSetting, 0},
    {"NoWordShowsTheBox", "Force", nullptr, false, SeenSetting, 87},
    {"HiddenStationLogout", "Logout", nullptr, true, HiddenSetting, 50},
    {"HiddenStationRestart", "Restart", nullptr, true, HiddenSetting, 0},
    {"HiddenStationNoWord", "", nullptr, true, HiddenSetting, 87},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const StartUpCase& row, std::ostream* out) { *out << row.name; }

class StartUp : public testing::TestWithParam<StartUpCase> {};

TEST_P(StartUp, SetsTheDllSearchOrderFirstAndSaysItsSettingOnce) {
  const StartUpCase& row = GetParam();
  std::string arguments = row.arguments;
  if (row.allProgPar != nullptr) {
    const auto directory = ScratchDirectory();
    std::ofstream(directory / "AllProg.PAR", std::ios::binary) << row.allProgPar;
    arguments += " \"Path=" + WindowsPath(directory) + "\"";
  }
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(arguments),
                                       .extraDebugChannels = "+loaddll",
                                       .hiddenWindowStation = row.hiddenWindowStation});
  EXPECT_EQ(run.exitCode, row.exitCode);

  // Every traced call of the program's thread, the file opens of the modules' start-up among
  // them. The launcher's own calls (it opens the file that holds the command line) are not the
  // program's: the thread that looks for Marrowdene.PAR is.
  const std::vector<RelayCall> all = ParseRelayTrace(run.debugOutput);
  const auto ownFileLookUp = std::find_if(all.begin(), all.end(), [](const RelayCall& call) {
    return call.function == "KERNEL32.CreateFileW" && call.Text(0).ends_with("Marrowdene.PAR");
  });
  ASSERT_NE(ownFileLookUp, all.end()) << run.debugOutput;
  std::vector<RelayCall> calls;
  std::copy_if(all.begin(), all.end(), std::back_inserter(calls),
               [&](const RelayCall& call) { return call.thread == ownFileLookUp->thread; });
  ASSERT_GE(calls.size(), 3u) << run.debugOutput;

  // The stack protector's canary is set before the run-time library would draw it through the
  // CryptoAPI, whose provider DLL would then be loaded into every run.
  std::istringstream lines(run.debugOutput);
  for (std::string line; std::getline(lines, line);) {
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_FALSE(line.starts_with(ownFileLookUp->thread + ":trace:loaddll:") &&
                 line.find("\\rsaenh.dll") != std::string::npos)
        << line;
  }
  EXPECT_EQ(calls[0].function, SetDefaultDllDirectories) << "first: " << calls[0].function;
  EXPECT_EQ(Dword(calls[0].arguments.at(0)), LoadLibrarySearchSystem32);
  EXPECT_EQ(calls[0].result, "00000001") << "the system took it";
  // Then the setting, which says how strictly the parameter files are judged (its token is read
  // first), and the parameter files.
  EXPECT_EQ(calls[1].function, "advapi32.OpenProcessToken") << "then the setting";
  const auto firstFile = std::find_if(calls.begin(), calls.end(), [](const RelayCall& call) {
    return call.function == "KERNEL32.CreateFileW";
  });
  ASSERT_NE(firstFile, calls.end());
  EXPECT_TRUE(std::none_of(calls.begin() + 2, firstFile, [](const RelayCall& call) {
    return call.function != OutputDebugString;
  })) << "nothing but the setting's line before the parameter files";

  int searchOrders = 0;
  std::vector<std::string> said;
  for (const RelayCall& call : calls) {
    if (call.function == SetDefaultDllDirectories) ++searchOrders;
    if (call.function == OutputDebugString) said.push_back(call.Text(0));
  }
  EXPECT_EQ(searchOrders, 1);
  EXPECT_EQ(said, std::vector<std::string>{row.setting}) << "asked once, said once";
  ExpectSettingAsked(run.calls);
}

INSTANTIATE_TEST_SUITE_P(Runs, StartUp, testing::ValuesIn(startUpCases), RowName{});

}  // namespace
}  // namespace EndToEnd
