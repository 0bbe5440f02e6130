// The one event each run writes to the Application log: for each outcome its type, ID and strings
// as Wine's relay trace and eventlog channel show them, written after the request where there is
// one; and the text of every ID in the program's message table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/RunEvent.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {
namespace fs = std::filesystem;

constexpr unsigned ErrorType = 1, InformationType = 4;

// The insertion strings by their number in the messages (%1 is [0]).
enum Insertion : std::size_t {
  Action,
  Force,
  Call,
  Setting,
  Words,
  Files,
  Code,
  Text,
  Entries,
  Box
};

struct EventCase {
  const char* name;
  const char* arguments;
  std::vector<std::pair<const char*, std::string>> filesBeside;  // beside a copy of the program
  bool hidden = false;                                           // on a window station no one sees
  bool sessionHelperDisabled = false;                            // Wine then refuses the request
  bool noScreen = false;                                         // the box cannot be shown
  unsigned type;
  unsigned long id;
  std::vector<std::pair<Insertion, std::string>> strings;  // exact strings
  const char* request = nullptr;                           // the call made, if any
};

const EventCase eventCases[] = {
    {.name = "AcceptedWithSomeoneAtTheScreen",
     .arguments = "ShutDown Force",
     .type = InformationType,
     .id = Marrowdene::RequestAcceptedEvent,
     .strings = {{Action, "ShutDown"},
                 {Force, "Force"},
                 {Call, "ExitWindowsEx with EWX_SHUTDOWN | EWX_FORCE (5), reason Other (Planned)"},
                 {Setting,
                  "setting: someone can see the screen (session 1); caller: unknown (the window "
                  "station names no user)"},
                 {Words, "\"ShutDown\" from the command line; \"Force\" from the command line"},
                 {Code, "0"},
                 {Box, "not needed"}},
     .request = "user32.ExitWindowsEx"},
    {.name = "AcceptedUnattended",
     .arguments = "Restart Force",
     .hidden = true,
     .type = InformationType,
     .id = Marrowdene::RequestAcceptedEvent,
     .strings = {{Action, "Restart"},
                 {Force, "Force"},
                 {Call,
                  "InitiateSystemShutdownEx for this machine, no message, no delay, restart, "
                  "programs closed by force, reason Other (Planned)"},
                 {Setting,
                  "setting: no one can see the screen (the window station is not visible); caller: "
                  "unknown (the window station names no user)"}},
     .request = "advapi32.InitiateSystemShutdownExA"},
    {.name = "RefusedByWindows",
     .arguments = "Logout",
     .sessionHelperDisabled = true,
     .type = ErrorType,
     .id = Marrowdene::RequestRefusedEvent,
     .strings = {{Action, "Logout"},
                 {Force, "no Force"},
                 {Call, "ExitWindowsEx with EWX_LOGOFF (0), reason Other (Planned)"}},
     .request = "user32.ExitWindowsEx"},
    {.name = "LogoutRefusedWithNobodyAtTheScreen",
     .arguments = "Logout Force",
     .hidden = true,
     .type = ErrorType,
     .id = Marrowdene::LogoffRefusedEvent,
     .strings = {{Action, "Logout"},
                 {Call, "none"},
                 {Setting,
                  "setting: no one can see the screen (the window station is not visible); caller: "
                  "unknown (the window station names no user)"},
                 {Code, "50"}}},
    {.name = "NoWordAfterTheBox",
     .arguments = "/ShutDown \"x \" \"a\tb\"",
     .type = ErrorType,
     .id = Marrowdene::NoWordEvent,
     .strings = {{Action, "none"},
                 {Words, "no word"},
                 {Code, "87"},
                 {Entries, "the command line: \"/ShutDown\", \"x<blank>\", \"a<tab>b\""},
                 {Box, "shown and answered"}}},
    {.name = "NoWordAndNoBoxWithNobodyAtTheScreen",
     .arguments = "",
     .filesBeside = {{"AllProg.PAR", "Restart \r\n"}},
     .hidden = true,
     .type = ErrorType,
     .id = Marrowdene::NoWordEvent,
     .strings = {{Code, "87"},
                 {Entries, "{dir}\\AllProg.PAR: \"Restart<blank>\""},
                 {Files, "{dir}\\Marrowdene.PAR: not found; {dir}\\AllProg.PAR: read, 1 entry"},
                 {Box, "not shown, as nobody can see the screen"}}},
    {.name = "BoxTheSystemFailedToShow",
     .arguments = "",
     .noScreen = true,
     .type = ErrorType,
     .id = Marrowdene::BoxNotShownEvent,
     .strings = {{Action, "none"}, {Box, "the system failed to show it"}}},
    {.name = "WordsFromEachFile",
     .arguments = "Bogus",
     .filesBeside = {{"Marrowdene.PAR", "Restart\r\n"}, {"AllProg.PAR", "# x\r\nForce\r\n"}},
     .type = InformationType,
     .id = Marrowdene::RequestAcceptedEvent,
     .strings = {{Action, "Restart"},
                 {Force, "Force"},
                 {Words,
                  "\"Restart\" from {dir}\\Marrowdene.PAR; \"Force\" from {dir}\\AllProg.PAR"},
                 {Files,
                  "{dir}\\Marrowdene.PAR: read, 1 entry; {dir}\\AllProg.PAR: read, 2 entries"},
                 {Entries,
                  "the command line: \"Bogus\"; {dir}\\Marrowdene.PAR: \"Restart\"; "
                  "{dir}\\AllProg.PAR: \"# x\", \"Force\""}},
     .request = "user32.ExitWindowsEx"},
};

void PrintTo(const EventCase& row, std::ostream* out) { *out << row.name; }

class Event : public testing::TestWithParam<EventCase> {};

TEST_P(Event, OneAfterTheRequestWithItsTypeIdAndStrings) {
  const EventCase& testCase = GetParam();
  // A copy of the program in a folder of its own, with the row's parameter files beside it.
  ProgramFolder folder;
  folder.PutProgram();
  for (const auto& [name, bytes] : testCase.filesBeside) {
    folder.PutFile("{dir}\\" + std::string(name), bytes);
  }
  const RunResult run = RunMarrowdene({.commandLine = folder.CommandLine(testCase.arguments),
                                       .sessionHelperDisabled = testCase.sessionHelperDisabled,
                                       .hiddenWindowStation = testCase.hidden,
                                       .noScreen = testCase.noScreen});

  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  const ReportedEvent& event = run.events[0];
  EXPECT_EQ(event.type, testCase.type);
  EXPECT_EQ(event.id, testCase.id);
  ASSERT_EQ(event.strings.size(), 13u);
  EXPECT_EQ(event.strings[Code], std::to_string(run.exitCode)) << "the exit code it ended with";
  for (const auto& [insertion, expected] : testCase.strings) {
    EXPECT_EQ(event.strings[insertion], folder.Resolved(expected)) << "%" << insertion + 1;
  }
  if (testCase.type == ErrorType && testCase.id != Marrowdene::NoWordEvent &&
      testCase.id != Marrowdene::LogoffRefusedEvent) {
    EXPECT_FALSE(event.strings[Text].empty()) << "the system's text for the error";
  }

  // Written once, after the request where one was made: the request is never held up by it.
  const std::vector<RelayCall> all = ParseRelayTrace(run.debugOutput);
  std::size_t reports = 0, reportAt = 0, requestAt = all.size();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].function == "advapi32.ReportEventA") {
      ++reports;
      reportAt = i;
    }
    if (testCase.request != nullptr && all[i].function == testCase.request) requestAt = i;
  }
  EXPECT_EQ(reports, 1u);
  if (testCase.request != nullptr) {
    ASSERT_LT(requestAt, all.size()) << "no " << testCase.request;
    EXPECT_GT(reportAt, requestAt);
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Event, testing::ValuesIn(eventCases), RowName{});

// Event Viewer shows an event's message from the source's EventMessageFile, the program: each ID
// the program reports must have its text there, with the insertions it names.
TEST(EventMessages, EveryIdHasItsTextInTheProgramsMessageTable) {
  std::string ids;
  for (const unsigned long id : Marrowdene::RunEventIds) ids += " " + std::to_string(id);
  const std::string output = Capture(
      "wine " +
      ShellQuoted((fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/EventMessage.exe").string()) +
      " " + ShellQuoted(WindowsPath(MarrowdeneExe())) + ids + " 2>/dev/null");
  for (const unsigned long id : Marrowdene::RunEventIds) {
    const std::string prefix = "message " + std::to_string(id) + ": Marrowdene ";
    const std::size_t at = output.find(prefix);
    ASSERT_NE(at, std::string::npos) << output;
    const std::string message = output.substr(at, output.find('\n', at) - at);
    EXPECT_NE(message.find("<6>"), std::string::npos) << "the parameter files: " << message;
    EXPECT_NE(message.find(id == Marrowdene::RequestAcceptedEvent ? "accepted" : "<7>"),
              std::string::npos)
        << message;
  }
  EXPECT_EQ(output.find("missing"), std::string::npos) << output;
}

}  // namespace
}  // namespace EndToEnd
