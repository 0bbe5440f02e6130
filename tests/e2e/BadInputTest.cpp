// The real program under Wine, given what people and other programs get wrong: parameter files
// that are garbage, huge, locked or not files at all, command lines at the system's limit, "Path="
// entries that lead nowhere, bytes above 127. Each run must end with a clear outcome: the request
// that the good entries ask for, or the parameter error box.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
namespace Insertion = Marrowdene::Insertion;

// ExitWindowsEx flags of the one request expected, or none: the parameter error box.
using Outcome = std::optional<unsigned>;
constexpr unsigned LogOff = 0, ShutDown = 1, Restart = 2;

std::string PathArgument(const fs::path& dir) { return "Path=" + WindowsPath(dir); }

// The request or the box, and besides: nothing else was asked of the system. With a box the
// setting is asked, then the box shown, and no privilege enabled; a request is the last call.
void ExpectOutcome(const RunResult& run, Outcome expected) {
  ExpectRequestOrBox(run, expected);
  if (!expected) {
    ASSERT_EQ(run.calls.size(), 2u) << "expected the setting, the box and no request";
    ExpectSettingAsked(run.calls);
    EXPECT_EQ(run.calls[1].function, "user32.MessageBoxW");
    return;
  }
  ASSERT_FALSE(run.calls.empty()) << "no request was made";
  EXPECT_EQ(run.calls.back().function, "user32.ExitWindowsEx");
}

// One mebibyte of every byte value but the end mark 26, the same in every run.
std::string BinaryGarbage() {
  std::minstd_rand random(5);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() & 0xff);
    if (c == '\x1a') c = '\x1b';
  }
  return bytes;
}

std::string AMillionLines() {
  std::string lines;
  for (int i = 1; i < 1000000; ++i) {
    lines += (i % 2 ? "Path=C:\\Nowhere\\" : "line ") + std::to_string(i) + "\r\n";
  }
  return lines + "Restart\r\n";
}

struct ParamFileCase {
  const char* name;
  std::string (*bytes)();  // of AllProg.PAR in the parameter directory
  Outcome outcome;
};

const ParamFileCase paramFileCases[] = {
    // Entries after the garbage still count.
    {"BinaryGarbage", [] { return BinaryGarbage() + "\r\nShutDown\r\n"; }, ShutDown},
    // A NUL is a byte of its line: it neither ends the line nor the file.
    {"NulBytes", [] { return "\0\0\r\nShut\0Down\r\nLogout\0\r\n\0Restart\r\nRestart\r\n"s; },
     Restart},
    {"OneLineOfEightMegabytes", [] { return std::string(8 << 20, 'x') + "\r\nLogout\r\n"; },
     LogOff},
    // Half of them hold "Path=", which the start-up reduces to the last.
    {"AMillionLines", AMillionLines, Restart},
    // No comments in parameter files, but a line commented out as "# ShutDown" is no ShutDown.
    {"CommentedOutWords", [] { return std::string("# ShutDown\r\n# Logout\r\n#Restart\r\n"); },
     std::nullopt},
    {"BytesAbove127",
     [] { return std::string("\xC4\xD6\xDC\r\nLogout\xA0\r\n\xFFShutDown\r\nrestart\r\n"); },
     Restart},
};

void PrintTo(const ParamFileCase& row, std::ostream* out) { *out << row.name; }

class BadParamFile : public testing::TestWithParam<ParamFileCase> {};

TEST_P(BadParamFile, EndsWithTheOutcomeOfItsGoodEntries) {
  const fs::path dir = ScratchDirectory();
  WriteFile(dir / "AllProg.PAR", GetParam().bytes());
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(PathArgument(dir))});
  ExpectOutcome(run, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Files, BadParamFile, testing::ValuesIn(paramFileCases), RowName{});

// A file is read up to 64 MiB and no further (platform/text/FileBytesToLines.h): a file that goes
// on past that, here with "ShutDown" beyond it, gives the request of the entries before, and its
// event says that it was not read to its end, as too large (ERROR_FILE_TOO_LARGE), in a warning.
TEST(ParamFileLimit, AFileLongerThanTheLimitGivesTheEntriesBeforeIt) {
  const fs::path dir = ScratchDirectory();
  {
    std::ofstream file(dir / "AllProg.PAR", std::ios::binary);
    file << "Restart\r\n";
    const std::string line = std::string(std::size_t{1} << 20, 'x') + "\r\n";
    for (int i = 0; i < 64; ++i) file << line;
    file << "ShutDown\r\n";
  }
  ASSERT_GT(fs::file_size(dir / "AllProg.PAR"), std::size_t{64} << 20);
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(PathArgument(dir))});
  ExpectOutcome(run, Restart);
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput.substr(0, 4000);
  const std::vector<std::string>& strings = run.events[0].strings;
  ASSERT_GE(strings.size(), 6u);
  EXPECT_EQ(run.events[0].type, 2u) << "EVENTLOG_WARNING_TYPE";
  const std::string expected =
      WindowsPath(dir) + "\\AllProg.PAR: found, but not read to its end (error 223";
  EXPECT_NE(strings[Insertion::Files].find(expected), std::string::npos)
      << strings[Insertion::Files];
  EXPECT_TRUE(strings[Insertion::Files].ends_with(", 64 entries")) << strings[Insertion::Files];
}

// 1,999 arguments and then the word, close to the 32,767 characters that a command line may hold.
TEST(CommandLine, TwoThousandArgumentsAllCount) {
  std::string arguments;
  for (int i = 1; i < 2000; ++i) {
    char argument[32];
    std::snprintf(argument, sizeof argument, "argument-%06d ", i);
    arguments += argument;
  }
  arguments += "ShutDown";
  const std::string commandLine = MarrowdeneCommandLine(arguments);
  ASSERT_GT(commandLine.size(), 32000u);
  ASSERT_LT(commandLine.size(), 32767u);
  ExpectOutcome(RunMarrowdene({.commandLine = commandLine}), ShutDown);
}

TEST(CommandLine, BytesAbove127AreOrdinaryBytesOfTheirArgument) {
  const RunResult run = RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine("\xC4\xD6\xDC Logout\xA0 \xFFShutDown \"\xE9t\xE9\" "
                                            "rEsTaRt")});
  // "Logout" and a no-break space (0xA0 in code page 1252) is no word of its own, but one letter
  // off the word: refused, and named whole.
  ExpectOutcome(run, std::nullopt);
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].strings.at(Insertion::Invalid),
            "\"Logout\xC2\xA0\" from the command line: it looks like Logout");

  const RunResult acted =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("\xC4\xD6\xDC \"\xE9t\xE9\" rEsTaRt")});
  ExpectOutcome(acted, Restart);
}

// Path= that leads nowhere: no parameter file is read, and the command line's word still counts.
struct PathCase {
  const char* name;
  std::string (*target)(const fs::path& scratch);
};

const PathCase pathCases[] = {
    {"NamesAFile",
     [](const fs::path& scratch) {
       WriteFile(scratch / "Notes.txt", "Logout\r\n");
       return WindowsPath(scratch / "Notes.txt");
     }},
    {"NamesAMissingDirectory",
     [](const fs::path& scratch) { return WindowsPath(scratch / "missing" / "directory"); }},
    {"NamesAMissingUncShare",
     [](const fs::path&) { return std::string("\\\\nosuchserver\\noshare"); }},
};

void PrintTo(const PathCase& row, std::ostream* out) { *out << row.name; }

class PathLeadingNowhere : public testing::TestWithParam<PathCase> {};

TEST_P(PathLeadingNowhere, ReadsNoFileAndActsOnTheCommandLine) {
  const std::string target = GetParam().target(ScratchDirectory());
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("\"Path=" + target + "\" Restart")});
  ExpectOutcome(run, Restart);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathLeadingNowhere, testing::ValuesIn(pathCases), RowName{});

TEST(ParamFile, ADirectoryOfThatNameIsNoFileAndTheOtherFileIsStillRead) {
  const fs::path dir = ScratchDirectory();
  fs::create_directory(dir / "Marrowdene.PAR");
  WriteFile(dir / "AllProg.PAR", "Logout\r\n");
  ExpectOutcome(RunMarrowdene({.commandLine = MarrowdeneCommandLine(PathArgument(dir))}), LogOff);
}

// Starts HoldFile.exe on the file with access ("read", "write", "delete", or empty: unshared) and
// waits until it holds the file; nullptr if it cannot. The holder lets the file go when its
// standard input ends, at pclose.
std::FILE* HoldFile(const fs::path& file, const std::string& access) {
  const fs::path holderOutput = file.string() + ".holder.txt";
  const fs::path holder = MarrowdeneExe().parent_path() / "tests/tools/HoldFile.exe";
  std::FILE* holding = ::popen(
      ("WINEDEBUG=-all timeout 300 wine " + ShellQuoted(holder.string()) + " " +
       ShellQuoted(WindowsPath(file)) + " " + access + " >" + ShellQuoted(holderOutput.string()))
          .c_str(),
      "w");
  if (holding == nullptr) return nullptr;
  std::string said;
  for (int i = 0; i < 600 && said.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    said = Capture("cat " + ShellQuoted(holderOutput.string()));
  }
  if (said.substr(0, 4) != "held") {
    ADD_FAILURE() << "the holder did not hold the file: " << said;
    ::pclose(holding);
    return nullptr;
  }
  return holding;
}

// The program's own file is held open, unshared, by another program for the whole run: it gives
// no entries, and AllProg.PAR is still read. Unlocked, its Logout would win over Restart. The
// restart is done, but its event is a warning that names the file and Windows' code.
TEST(ParamFile, OneThatCannotBeOpenedIsPassedOver) {
  const fs::path dir = ScratchDirectory();
  WriteFile(dir / "Marrowdene.PAR", "Logout\r\n");
  WriteFile(dir / "AllProg.PAR", "Restart\r\n");
  std::FILE* holding = HoldFile(dir / "Marrowdene.PAR", "");
  ASSERT_NE(holding, nullptr);
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(PathArgument(dir))});
  ::pclose(holding);
  ExpectOutcome(run, Restart);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].type, 2u) << "EVENTLOG_WARNING_TYPE";
  ASSERT_GT(run.events[0].strings.size(), 5u);
  EXPECT_NE(
      run.events[0].strings[Insertion::Files].find(WindowsPath(dir / "Marrowdene.PAR") +
                                                   ": found, but not read to its end (error 32: "),
      std::string::npos)
      << run.events[0].strings[Insertion::Files];
}

// A "Path=" that names named pipes: the program's own file is no pipe, and AllProg.PAR is served
// by a program that never sends a byte. Read, it would hold the run for as long as the server
// likes (here until the test's timeout); the program opens it once, sees a pipe, reads nothing and
// restarts as the command line says, with a warning that names it and its code.
TEST(ParamFile, APipeIsOpenedButNeverRead) {
  const std::string folder = "marrowdene-" + std::to_string(std::random_device()());
  const fs::path serverOutput = ScratchDirectory() / "server.txt";
  const fs::path server = MarrowdeneExe().parent_path() / "tests/tools/ServePipe.exe";
  std::FILE* serving =
      ::popen(("WINEDEBUG=-all timeout 300 wine " + ShellQuoted(server.string()) + " " +
               ShellQuoted(folder + "\\AllProg.PAR") + " >" + ShellQuoted(serverOutput.string()))
                  .c_str(),
              "w");
  ASSERT_NE(serving, nullptr);
  // What the server has said, once it has said `line`; all of it if it never does.
  const auto saidUpTo = [&serverOutput](const std::string& line) {
    std::vector<std::string> said;
    for (int i = 0; i < 600 && std::find(said.begin(), said.end(), line) == said.end(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      said = Lines(ReadFile(serverOutput));
    }
    return said;
  };
  if (saidUpTo("serving") != std::vector<std::string>{"serving"}) {
    ::pclose(serving);
    FAIL() << "the pipe is not served: " << ReadFile(serverOutput);
  }
  const std::string dir = "\\\\.\\pipe\\" + folder;
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Restart \"Path=" + dir + "\"")});
  const std::vector<std::string> said = saidUpTo("connected");
  ::pclose(serving);

  EXPECT_EQ(said, (std::vector<std::string>{"serving", "connected"})) << "the program opened it";
  ExpectOutcome(run, Restart);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].type, 2u) << "EVENTLOG_WARNING_TYPE";
  ASSERT_GT(run.events[0].strings.size(), 5u);
  EXPECT_NE(run.events[0].strings[Insertion::Files].find(
                dir + "\\AllProg.PAR: found, but not read to its end "
                      "(error 50: "),
            std::string::npos)
      << run.events[0].strings[Insertion::Files];
}

// A file that another program has open, reading it or writing to it, or holding it with delete
// access as an editor, a sync client or a virus scanner may, is read all the same: the program
// shares reading, writing and deleting with others. Its Logout wins over AllProg.PAR's Restart.
class ParamFileHeldOpen : public testing::TestWithParam<const char*> {};

TEST_P(ParamFileHeldOpen, IsStillRead) {
  const fs::path dir = ScratchDirectory();
  WriteFile(dir / "Marrowdene.PAR", "Logout\r\n");
  WriteFile(dir / "AllProg.PAR", "Restart\r\n");

  std::FILE* holding = HoldFile(dir / "Marrowdene.PAR", GetParam());
  ASSERT_NE(holding, nullptr);
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(PathArgument(dir))});
  ::pclose(holding);
  ExpectOutcome(run, LogOff);
}

INSTANTIATE_TEST_SUITE_P(ByAnotherProgram, ParamFileHeldOpen,
                         testing::Values("read", "write", "delete"), RowName{});

// A program file deeper than 260 characters. Wine's CreateProcess refuses such a path
// (ERROR_INVALID_NAME), so the launcher cannot start it; wine itself starts a program from a Unix
// path of any length. Wine's ANSI file calls stop at 259 characters (ERROR_FILENAME_EXCED_RANGE),
// and so do Windows' wide ones where long paths are not enabled, so down there the program may
// read no parameter file at all. Cut
// to 260 characters, though, its path would end inside the last, long directory name and name
// the one above, where an AllProg.PAR with Logout would win over the command line's Restart.
TEST(ProgramPath, LongerThan260CharactersIsReadWhole) {
  const fs::path scratch = ScratchDirectory();
  const fs::path above = scratch / std::string(100, 'a');
  const fs::path dir = above / std::string(200, 'b');
  fs::create_directories(dir);
  WriteFile(above / "AllProg.PAR", "Logout\r\n");
  fs::copy_file(MarrowdeneExe(), dir / "Marrowdene.exe");
  ASSERT_GT(WindowsPath(dir / "Marrowdene.exe").size(), 300u);
  ASSERT_LT(WindowsPath(above / "AllProg.PAR").size(), 200u);

  const fs::path relay = scratch / "relay.txt";
  const std::string exitCode = Capture("cd " + ShellQuoted(scratch.string()) +
                                       " && WINEDEBUG=-all,+relay timeout 300 wine " +
                                       ShellQuoted((dir / "Marrowdene.exe").string()) +
                                       " Restart 2>" + ShellQuoted(relay.string()) + "; echo $?");
  // The run's event follows the request; the request is the last call before it.
  const std::vector<RelayCall> calls = RequestCalls(Capture("cat " + ShellQuoted(relay.string())));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().function, "user32.ExitWindowsEx");
  EXPECT_EQ(calls.back().arguments.at(0), "00000002") << "Restart, and no Logout from further up";
  EXPECT_EQ(exitCode, "0\n");
}

}  // namespace
}  // namespace EndToEnd
