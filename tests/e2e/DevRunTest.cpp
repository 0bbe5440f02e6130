// ./dev run, the README's main command (tools/run-in-wine.sh), over a build directory of the
// test's own, so that the files in its folder for trying parameter files concern no other test. The
// script answers the box it finds by its caption on the shared screen, so no other test shows one
// meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

struct DevRun {
  std::vector<std::string> lines;
  std::string status;            // the script's exit status
  std::string programDirectory;  // where the script's program lies, as the program sees it
  fs::path tryDirectory;         // the same folder on Linux: where files to try go
};

// A build directory that holds just what the script runs, with the given files in the folder
// from which the script runs the program (a name that ends with "/" is made a directory).
DevRun RunInWine(const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& words) {
  const fs::path build = ScratchDirectory();
  const fs::path windows = build / "windows";
  fs::create_directories(windows / "tests/tools");
  fs::copy_file(MarrowdeneExe(), windows / "Marrowdene.exe");
  fs::copy_file(MarrowdeneExe().parent_path() / "tests/tools/Launch.exe",
                windows / "tests/tools/Launch.exe");
  DevRun run;
  run.tryDirectory = build / "try";
  fs::create_directories(run.tryDirectory);
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/')) {
      fs::create_directory(run.tryDirectory / name);
    } else {
      std::ofstream(run.tryDirectory / name, std::ios::binary) << bytes;
    }
  }

  std::istringstream output(Capture(ShellQuoted(MARROWDENE_SOURCE_DIR "/tools/run-in-wine.sh") +
                                    " " + ShellQuoted(build.string()) + " " + words +
                                    " 2>&1; echo \"status $?\""));
  for (std::string line; std::getline(output, line);) run.lines.push_back(line);
  if (!run.lines.empty() && run.lines.back().starts_with("status ")) {
    run.status = run.lines.back().substr(7);
    run.lines.pop_back();
  }
  // The script names the program by its Unix path on drive Z.
  run.programDirectory = "Z:" + run.tryDirectory.string();
  std::replace(run.programDirectory.begin(), run.programDirectory.end(), '/', '\\');
  return run;
}

bool Says(const DevRun& run, const std::string& line) {
  return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

// The index of the first line that begins with the text; the number of lines if none does.
std::size_t LineStartingWith(const DevRun& run, const std::string& start) {
  return static_cast<std::size_t>(
      std::find_if(run.lines.begin(), run.lines.end(),
                   [&](const std::string& line) { return line.starts_with(start); }) -
      run.lines.begin());
}

// Wine's processes run in session 1, and Wine names no user of a window station.
const std::string SeenSetting =
    "setting: someone can see the screen (session 1); caller: unknown (the window station names "
    "no user)";

std::string Output(const DevRun& run) {
  std::string text;
  for (const std::string& line : run.lines) text += line + "\n";
  return text;
}

TEST(DevRun, SaysWhichParameterFilesItReadAndEndsWithStatus0OnExitCode0) {
  const DevRun run = RunInWine({{"Marrowdene.PAR/", ""}, {"AllProg.PAR", "Restart\r\n"}}, "Force");
  EXPECT_TRUE(Says(run, "parameter files to try go in: " + run.tryDirectory.string() +
                            " (the program's own folder; ./dev run leaves them there)"))
      << Output(run);
  EXPECT_TRUE(Says(run, "looked for " + run.programDirectory +
                            "\\Marrowdene.PAR: a directory by that name, passed over"))
      << Output(run);
  EXPECT_TRUE(Says(run, "looked for " + run.programDirectory + "\\AllProg.PAR: found and read"))
      << Output(run);
  EXPECT_TRUE(Says(run,
                   "asked the system: restart, forced (ExitWindowsEx flags 6, reason: other, "
                   "planned): accepted"))
      << Output(run);
  // What the program decided of its setting, in one line before the request.
  EXPECT_TRUE(Says(run, SeenSetting)) << Output(run);
  EXPECT_LT(LineStartingWith(run, "setting: "), LineStartingWith(run, "asked the system: "))
      << Output(run);
  // The session recorder that the request starts opens its log as well; that is no parameter file.
  EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                          [](const std::string& line) { return line.starts_with("looked for "); }),
            2)
      << Output(run);
  // Restarted, but a directory stood where a parameter file was looked for: a warning.
  EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(),
                       "wrote to the Application log: event 1006 (warning), with the strings:"),
            1)
      << Output(run);
  EXPECT_TRUE(Says(run, "  %1 action: Restart")) << Output(run);
  EXPECT_TRUE(Says(run, "  %2 force: Force")) << Output(run);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "exit code: 0");
  EXPECT_EQ(run.status, "0");
  EXPECT_TRUE(fs::is_regular_file(run.tryDirectory / "AllProg.PAR")) << "a file to try stays";
}

// The words reach the program as the characters typed: a fullwidth look-alike of a word, and a
// folder whose name the ANSI code page cannot spell, as the trace shows it.
TEST(DevRun, PassesTheWordsAsTyped) {
  // U+FF32 (fullwidth R), then "estart"; U+8868, which code page 1252 lacks.
  const DevRun run = RunInWine({},
                               "\xEF\xBC\xB2"
                               "estart 'Path=C:\\\xE8\xA1\xA8'");
  EXPECT_TRUE(Says(run, "looked for C:\\?\\Marrowdene.PAR: not found")) << Output(run);
  EXPECT_TRUE(Says(run,
                   "showed a message box: caption \"Parameter error\", text \"Wrong parameters "
                   "given (Logout, ShutDown, Restart, [Force])\""))
      << Output(run);
}

TEST(DevRun, SaysWhatItAskedWhereNobodyCanSeeTheScreen) {
  const DevRun restart = RunInWine({}, "--unattended Restart Force");
  EXPECT_TRUE(Says(restart,
                   "asked the system: restart, forced (InitiateSystemShutdownExW: this machine, no "
                   "delay, reason: other, planned): accepted"))
      << Output(restart);
  EXPECT_EQ(restart.status, "0");

  EXPECT_TRUE(Says(restart,
                   "setting: no one can see the screen (the window station is not visible); "
                   "caller: unknown (the window station names no user)"))
      << Output(restart);

  const DevRun logout = RunInWine({}, "--unattended Logout");
  EXPECT_TRUE(Says(logout,
                   "asked the system nothing: no one can see this window station, so there is no "
                   "user to log off"))
      << Output(logout);
  ASSERT_FALSE(logout.lines.empty());
  EXPECT_EQ(logout.lines.back(), "exit code: 50");
  EXPECT_EQ(logout.status, "1");
}

TEST(DevRun, ShowsTheBoxInWordsAndEndsWithStatus1OnAnyOtherExitCode) {
  const DevRun run = RunInWine({}, "");
  EXPECT_TRUE(Says(run, "looked for " + run.programDirectory + "\\Marrowdene.PAR: not found"))
      << Output(run);
  EXPECT_TRUE(Says(run, "looked for " + run.programDirectory + "\\AllProg.PAR: not found"))
      << Output(run);
  EXPECT_TRUE(Says(run,
                   "showed a message box: caption \"Parameter error\", text \"Wrong parameters "
                   "given (Logout, ShutDown, Restart, [Force])\""))
      << Output(run);
  EXPECT_LT(LineStartingWith(run, "setting: "), LineStartingWith(run, "showed a message box: "))
      << Output(run);
  EXPECT_TRUE(Says(run, "wrote to the Application log: event 1003 (error), with the strings:"))
      << Output(run);
  EXPECT_TRUE(Says(run, "  %10 box: shown, and it waits for an answer")) << Output(run);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "exit code: 87");
  EXPECT_EQ(run.status, "1");
}

// A message with a comma of its own, a dry run's console, and the abort, each told in words.
TEST(DevRun, TellsAMessageWithACommaADryRunAndTheAbort) {
  const DevRun countdown = RunInWine({}, "Restart Delay=600 'Message=Save, then leave'");
  EXPECT_TRUE(Says(countdown,
                   "asked the system: restart (InitiateSystemShutdownExW: this machine, message "
                   "\"Save, then leave\", after 600 s, reason: other, planned): accepted"))
      << Output(countdown);
  ASSERT_FALSE(countdown.lines.empty());
  EXPECT_EQ(countdown.lines.back(), "exit code: 0");

  // The dry run opens its console, which is no parameter file.
  const DevRun dryRun = RunInWine({}, "WhatIf Restart");
  EXPECT_EQ(std::count_if(dryRun.lines.begin(), dryRun.lines.end(),
                          [](const std::string& line) { return line.starts_with("looked for "); }),
            2)
      << Output(dryRun);
  EXPECT_EQ(Output(dryRun).find("could not be opened"), std::string::npos) << Output(dryRun);
  ASSERT_FALSE(dryRun.lines.empty());
  EXPECT_EQ(dryRun.lines.back(), "exit code: 0");

  const DevRun abort = RunInWine({}, "Abort");
  EXPECT_LT(LineStartingWith(abort,
                             "asked the system to call a pending shutdown or restart off "
                             "(AbortSystemShutdownA: this machine): "),
            abort.lines.size())
      << Output(abort);
}

}  // namespace
}  // namespace EndToEnd
