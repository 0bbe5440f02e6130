// The session list that IfSignedIn=Skip decides by, read by the real Windows adapter under Wine.
// Wine's own wtsapi32.dll lists no session, so these tests put a stand-in of their own into the
// prefix's system32 that lists the sessions a test chooses, and read them with a helper that links
// the adapter as the program does.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

const fs::path Tools = fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools";

struct QueryRun {
  std::string sessions;       // MARROWDENE_TEST_SESSIONS
  bool standIn = true;        // load the stand-in (else Wine's own)
  std::string debugChannels;  // more WINEDEBUG channels
  fs::path directory;         // where the helper is copied to and run from; empty: a fresh one
};

std::string RunSessionQuery(const QueryRun& run) {
  const fs::path directory = run.directory.empty() ? ScratchDirectory() : run.directory;
  const fs::path helper = directory / "SessionQuery.exe";
  fs::copy_file(Tools / "SessionQuery.exe", helper, fs::copy_options::overwrite_existing);
  std::string command = "cd " + ShellQuoted(directory.string()) + " && ";
  command += "MARROWDENE_TEST_SESSIONS=" + ShellQuoted(run.sessions) + " ";
  if (run.standIn) command += "WINEDLLOVERRIDES=\"$WINEDLLOVERRIDES;wtsapi32=n\" ";
  command += "WINEDEBUG=-all" + run.debugChannels + " wine " + ShellQuoted(WindowsPath(helper));
  return Capture(command + " 2>&1");
}

class SessionList : public testing::Test {
 protected:
  void SetUp() override { InstallWtsapiStandIn(); }
};

// Each session as listed: its ID, state and user, where the state names one.
TEST_F(SessionList, ListsEachSessionWithItsStateAndUser) {
  const std::string output = RunSessionQuery(
      {.sessions = "0:Disconnected:;1:Active:alice;2:Disconnected:bob;65536:Listen:"});
  EXPECT_EQ(Lines(output), (std::vector<std::string>{"listed 4", "0 Disconnected", "1 Active alice",
                                                     "2 Disconnected bob", "65536 Listen"}))
      << output;
}

// Never a guess: a list that cannot be made and a name that cannot be read each carry the system's
// error code, not an empty list or an empty name.
TEST_F(SessionList, FailuresCarryTheSystemsErrorCode) {
  EXPECT_EQ(Lines(RunSessionQuery({.sessions = "fail:5"})), (std::vector<std::string>{"error 5"}));
  EXPECT_EQ(Lines(RunSessionQuery({.sessions = "1:Active:!8"})),
            (std::vector<std::string>{"listed 1", "1 Active user unreadable (8)"}));
}

// Wine's own wtsapi32.dll, as every other program of the session loads it: no session at all.
TEST_F(SessionList, WinesOwnListsNoSession) {
  EXPECT_EQ(Lines(RunSessionQuery({.sessions = "1:Active:alice", .standIn = false})),
            (std::vector<std::string>{"listed 0"}));
}

// A wtsapi32.dll beside the program, where anyone who can write that folder could put one, is
// never loaded: only the one in system32.
TEST_F(SessionList, LoadsWtsapiFromSystem32Only) {
  const fs::path directory = ScratchDirectory();
  fs::copy_file(Tools / "wtsapi32.dll", directory / "wtsapi32.dll");
  const std::string output = RunSessionQuery(
      {.sessions = "1:Active:alice", .debugChannels = ",+loaddll", .directory = directory});

  std::vector<std::string> loaded;
  for (const std::string& line : Lines(output)) {
    if (line.find("Loaded") != std::string::npos && line.find("wtsapi32") != std::string::npos) {
      loaded.push_back(line.substr(line.find("L\"")));
    }
  }
  ASSERT_EQ(loaded.size(), 1U) << output;
  EXPECT_NE(loaded[0].find(R"(L"C:\\windows\\system32\\wtsapi32.dll")"), std::string::npos)
      << loaded[0];
  EXPECT_NE(output.find("1 Active alice"), std::string::npos) << output;
}

// Loaded when the sessions are listed, never imported: a missing or planted wtsapi32.dll cannot
// stop the program from starting, and the program imports only DLLs the system loads itself.
TEST(SessionListImage, ImportsNoWtsapi) {
  const std::string imports =
      Capture("x86_64-w64-mingw32-objdump -p " +
              ShellQuoted((Tools / "SessionQuery.exe").string()) + " | grep 'DLL Name'");
  ASSERT_NE(imports.find("KERNEL32.dll"), std::string::npos) << imports;
  EXPECT_EQ(imports.find("wtsapi32"), std::string::npos) << imports;
  EXPECT_EQ(imports.find("WTSAPI32"), std::string::npos) << imports;
}

}  // namespace
}  // namespace EndToEnd
