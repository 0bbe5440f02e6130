// SelfTest.cmd, the script in the release that an admin runs on a pilot machine: under Wine's cmd
// against the real program from the zip, and its verdicts against a stand-in that gives the exit
// codes and events a test chooses.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/RelayTrace.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  int exitCode = -1;
  std::vector<std::string> output;  // the lines it printed
  std::string report;               // the report file it named
  std::string trace;                // Wine's relay trace of every process it started
};

// The report's Windows path, named on the last line, as a Linux path in the prefix's drive C.
fs::path ReportFile(const std::vector<std::string>& output) {
  const std::string prefix = "The report: \"C:\\";
  if (output.empty() || !output.back().starts_with(prefix)) return {};
  std::string path = output.back().substr(prefix.size());
  path.pop_back();  // the closing quote
  for (char& c : path) c = c == '\\' ? '/' : c;
  return DriveDirectory('C') / path;
}

// Runs the folder's SelfTest.cmd with Wine's cmd; with a stand-in %SystemRoot% where one is given.
ScriptRun RunSelfTest(const fs::path& folder, const fs::path& systemRoot = {}) {
  std::string script = WindowsPath(folder / "SelfTest.cmd");
  if (!systemRoot.empty()) {
    WriteFile(folder / "run.cmd", "@set \"SystemRoot=" + WindowsPath(systemRoot) +
                                      "\"\r\n@call \"" + script +
                                      "\"\r\n@exit /b %ERRORLEVEL%\r\n");
    script = WindowsPath(folder / "run.cmd");
  }
  const fs::path scratch = ScratchDirectory();
  const std::string status = Capture("cd " + ShellQuoted(scratch.string()) +
                                     " && WINEDEBUG=-all,+relay timeout 120 wine cmd /c " +
                                     ShellQuoted(script) + " >output.txt 2>relay.txt; echo $?");
  ScriptRun run;
  run.exitCode = std::stoi(status);
  run.output = Lines(ReadFile(scratch / "output.txt"));
  run.report = ReadFile(ReportFile(run.output));
  run.trace = ReadFile(scratch / "relay.txt");
  return run;
}

// A row as check | expected | seen | verdict, without the blanks that align the columns.
std::string Cells(const std::string& line) {
  const std::string cells = std::regex_replace(line, std::regex("(\\S) {2,}"), "$1 | ");
  return std::regex_replace(cells, std::regex(" +$"), "");
}

// The rows of the table, below its head and up to the empty line after it.
std::vector<std::string> TableRows(const std::vector<std::string>& output) {
  std::vector<std::string> rows;
  bool inTable = false;
  for (const std::string& line : output) {
    if (line.starts_with("check ")) {
      inTable = true;
    } else if (line.empty()) {
      inTable = false;
    } else if (inTable) {
      rows.push_back(Cells(line));
    }
  }
  return rows;
}

// Under Wine, against the program the zip holds: the script runs to its end, and every countdown
// it started is called off. Wine answers the second countdown and the second abort with 0, where
// Windows gives 1190 and 1116, and its wevtutil reads no event; so those rows differ here.
TEST(SelfTestScript, UnderWineRunsToItsEndAndCallsOffEveryCountdownItStarted) {
  const fs::path folder = ScratchDirectory();
  Capture("cd " + ShellQuoted(folder.string()) + " && " + ShellQuoted(MARROWDENE_CMAKE) +
          " -E tar xf " +
          ShellQuoted((fs::path(MARROWDENE_WINDOWS_BUILD) /
                       (std::string("Marrowdene-") + MARROWDENE_VERSION + "-win64.zip"))
                          .string()));
  const ScriptRun run =
      RunSelfTest(folder / (std::string("Marrowdene-") + MARROWDENE_VERSION + "-win64"));

  // Each countdown is followed by an abort, and the last request is one more.
  std::vector<std::string> requests;
  for (const RelayCall& call : ParseRelayTrace(run.trace)) {
    if (call.function == "advapi32.InitiateSystemShutdownExW") {
      requests.push_back("countdown " +
                         std::to_string(std::stoul(call.arguments.at(2), nullptr, 16)) +
                         (call.arguments.at(1) == "00000000" ? "" : " with message"));
    } else if (call.function == "advapi32.AbortSystemShutdownA") {
      requests.push_back("abort");
    }
  }
  EXPECT_EQ(requests, (std::vector<std::string>{"countdown 315360000 with message",
                                                "countdown 315360000", "abort", "abort", "abort"}));

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(
      TableRows(run.output),
      (std::vector<std::string>{
          "WhatIf Restart | exit 0 | exit 0 | pass",
          "  its event in the Application log | 1010 Information, exit 0 | no event | differs",
          "  its setting | someone can see the screen, the interactive user | no event | differs",
          "WhatIf Restart Delay=5m, no box | exit 87 | exit 87 | pass",
          "  its event in the Application log | 1010 Warning, exit 87 | no event | differs",
          "WhatIf Restart IfNotPending=Skip MinUptime=0 | exit 0 | exit 0 | pass",
          "  its event in the Application log | 1010 Information, exit 0 | no event | differs",
          "WhatIf Logout Sessions=All | exit 0 | exit 0 | pass",
          "  its event in the Application log | 1010 Information, exit 0 | no event | differs",
          "Restart Delay=315360000 Message=... | exit 0 | exit 0 | pass",
          "  its event in the Application log | 1007 Information, exit 0 | no event | differs",
          "  its event 1074 in the System log | comment: the message | no event | differs",
          "Restart Delay=315360000, a second time | exit 1190 | exit 0 | differs",
          "  its event in the Application log | 1001 Error, exit 1190 | no event | differs",
          "Abort | exit 0 | exit 0 | pass",
          "  its event in the Application log | 1008 Information, exit 0 | no event | differs",
          "Abort, a second time | exit 1116 | exit 0 | differs",
          "  its event in the Application log | 1021 Information, exit 1116 | no event | differs",
      }));
  ASSERT_FALSE(run.output.empty());
  EXPECT_EQ(run.output.end()[-2], "6 passed, 12 differ, 0 not checked.");

  // The report holds the table and every command with its exit code, the last abort's as well.
  for (const std::string& line : run.output) {
    if (!line.starts_with("The report: ")) {
      EXPECT_NE(run.report.find(line + "\r\n"), std::string::npos) << line;
    }
  }
  const std::regex command(
      "command: \"[^\"]*Marrowdene\\.exe\" [^\r]* \"Path=[^\r]*\r\n  exit code ");
  EXPECT_EQ(std::distance(std::sregex_iterator(run.report.begin(), run.report.end(), command),
                          std::sregex_iterator()),
            9);
  EXPECT_NE(run.report.find(" Abort \"Path="), std::string::npos);
  EXPECT_NE(run.report.find("exit code 0, only recorded"), std::string::npos);
  EXPECT_NE(run.report.find("wevtutil.exe\" qe Application"), std::string::npos);
}

// Against a stand-in for the program and for wevtutil.exe: what the script makes of the exit codes
// and events it is given.
struct VerdictCase {
  const char* name;
  std::string runs;  // scripted-runs.txt: EXIT EVENT LEVEL ARGUMENTS, one run a line
  bool wevtutil;     // whether %SystemRoot%\System32 holds wevtutil.exe
  int exitCode;      // the script's
  std::vector<std::string> differing;  // the rows that do not pass, with their verdicts
  std::string summary;
};

// As Windows answers every run.
const std::string AsExpected =
    "0 1010 4 WhatIf Restart\r\n"
    "87 1010 3 WhatIf Restart Delay=5m\r\n"
    "0 1010 4 WhatIf Restart IfNotPending=Skip MinUptime=0\r\n"
    "0 1010 4 WhatIf Logout Sessions=All\r\n"
    "0 1007 4 Restart Delay=315360000 \"Message=\r\n"
    "1190 1001 2 Restart Delay=315360000\r\n"
    "0 1008 4 Abort\r\n"
    "1116 1021 4 Abort\r\n"
    "0 1001 2 Abort\r\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// A row of the logs where there is no wevtutil.exe.
std::string Unchecked(const std::string& check, const std::string& expected) {
  return check + " | " + expected + " | not checked: no wevtutil.exe";
}

const VerdictCase verdictCases[] = {
    {"EverythingAsExpected", AsExpected, true, 0, {}, "18 passed, 0 differ, 0 not checked."},
    {"OneWrongExitCode",
     Replaced(AsExpected, "1190 1001 2", "0 1001 2"),
     true,
     1,
     {"Restart Delay=315360000, a second time | exit 1190 | exit 0 | differs",
      "  its event in the Application log | 1001 Error, exit 1190 | 1001 Error, exit 0 | differs"},
     "16 passed, 2 differ, 0 not checked."},
    {"AnotherEventAndLevel",
     Replaced(AsExpected, "87 1010 3", "87 1011 2"),
     true,
     1,
     {"  its event in the Application log | 1010 Warning, exit 87 | 1011 Error, exit 87 | differs"},
     "17 passed, 1 differ, 0 not checked."},
    {"NoWevtutil",
     AsExpected,
     false,
     0,
     {
         Unchecked("  its event in the Application log", "1010 Information, exit 0"),
         Unchecked("  its setting", "someone can see the screen, the interactive user"),
         Unchecked("  its event in the Application log", "1010 Warning, exit 87"),
         Unchecked("  its event in the Application log", "1010 Information, exit 0"),
         Unchecked("  its event in the Application log", "1010 Information, exit 0"),
         Unchecked("  its event in the Application log", "1007 Information, exit 0"),
         Unchecked("  its event 1074 in the System log", "comment: the message"),
         Unchecked("  its event in the Application log", "1001 Error, exit 1190"),
         Unchecked("  its event in the Application log", "1008 Information, exit 0"),
         Unchecked("  its event in the Application log", "1021 Information, exit 1116"),
     },
     "8 passed, 0 differ, 10 not checked."},
};

void PrintTo(const VerdictCase& row, std::ostream* out) { *out << row.name; }

class SelfTestVerdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(SelfTestVerdicts, FollowTheExitCodesAndEventsSeen) {
  const VerdictCase& row = GetParam();
  const fs::path folder = ScratchDirectory();
  const fs::path tools = fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools";
  const fs::path system32 = DriveDirectory('C') / "windows/system32";
  fs::copy_file(fs::path(MARROWDENE_SOURCE) / "SelfTest.cmd", folder / "SelfTest.cmd");
  fs::copy_file(tools / "ScriptedProgram.exe", folder / "Marrowdene.exe");
  WriteFile(folder / "scripted-runs.txt", row.runs);
  fs::create_directory(folder / "System32");
  for (const char* tool : {"find.exe", "icacls.exe"}) {
    fs::copy_file(system32 / tool, folder / "System32" / tool);
  }
  if (row.wevtutil) fs::copy_file(tools / "ScriptedProgram.exe", folder / "System32/wevtutil.exe");

  const ScriptRun run = RunSelfTest(folder, folder);

  EXPECT_EQ(run.exitCode, row.exitCode);
  std::vector<std::string> differing;
  for (const std::string& cells : TableRows(run.output)) {
    if (!cells.ends_with(" | pass")) differing.push_back(cells);
  }
  EXPECT_EQ(differing, row.differing);
  ASSERT_GE(run.output.size(), 2u);
  EXPECT_EQ(run.output.end()[-2], row.summary);
  // The countdown carried the self-test's message, which its row of the System log looks for.
  EXPECT_NE(ReadFile(folder / "runs.log").find("\"Message=Marrowdene self-test "),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Scripted, SelfTestVerdicts, testing::ValuesIn(verdictCases), RowName{});

}  // namespace
}  // namespace EndToEnd
