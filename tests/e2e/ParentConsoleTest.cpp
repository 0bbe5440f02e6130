// Lines for the console that a window program was started from, through Platform::TParentConsole,
// written by a helper that is a window program as Marrowdene is. Wine gives a console to a program
// started from a terminal, and through it to the programs that one starts; from a pipe, none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

const fs::path Tools = fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools";

// Started by a console program (the tests' launcher) in a terminal: the lines reach the terminal,
// and the helper says it found the console (exit code 1).
TEST(ParentConsole, WritesLinesToTheConsoleOfTheParent) {
  const fs::path dir = ScratchDirectory();
  std::ofstream(dir / "command.txt", std::ios::binary)
      << "\"" << WindowsPath(Tools / "ConsoleLines.exe") << "\"";
  const std::string launch = "wine " + ShellQuoted(WindowsPath(Tools / "Launch.exe")) + " " +
                             ShellQuoted(WindowsPath(dir / "command.txt"));
  const std::string output =
      WithoutTerminalCodes(Capture("script -qec " + ShellQuoted(launch) + " /dev/null </dev/null"));

  EXPECT_NE(output.find("would restart\nexit code 0\n"), std::string::npos) << output;
  EXPECT_TRUE(output.find("exit 1") != std::string::npos ||
              output.find("exit1") != std::string::npos)
      << output;
}

// Without a console anywhere above it, nothing is written, and nothing fails.
TEST(ParentConsole, WritesNothingWithoutOne) {
  const std::string output =
      Capture("wine " + ShellQuoted(WindowsPath(Tools / "ConsoleLines.exe")) +
              " </dev/null 2>&1; echo \"status $?\"");
  EXPECT_EQ(output, "status 0\n");
}

}  // namespace
}  // namespace EndToEnd
