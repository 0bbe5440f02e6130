// The event each run writes to the Application log: for each outcome its type, ID, user and
// strings as Wine's relay trace and eventlog channel show them, written after the request where
// there is one and before the box where one is shown (a second one only where the box then fails);
// and the text of every ID in the program's message table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {
namespace fs = std::filesystem;

constexpr unsigned ErrorType = 1, WarningType = 2, InformationType = 4;

namespace Insertion = Marrowdene::Insertion;

struct EventCase {
  const char* name;
  const char* arguments;
  std::vector<std::pair<const char*, std::string>> filesBeside;  // beside a copy of the program
  bool hidden = false;                                           // on a window station no one sees
  bool sessionHelperDisabled = false;                            // Wine then refuses the request
  bool noScreen = false;                                         // the box cannot be shown
  std::vector<const char*> directoriesBeside;                    // empty directories
  std::vector<unsigned long> earlierIds;  // events written before the one checked, in order
  unsigned type;
  unsigned long id;
  std::vector<std::pair<Insertion::TInsertion, std::string>> strings;  // exact strings
  const char* request = nullptr;                                       // the call made, if any
  const char* box = nullptr;  // the box shown, if any: the first event comes before it
};

// Wine's text for "not found".
constexpr const char* NotFound = "not found (error 2: File not found.)";

const EventCase eventCases[] = {
    {.name = "ShutdownAcceptedWithSomeoneAtTheScreen",
     .arguments = "ShutDown Force",
     .type = InformationType,
     .id = Marrowdene::ShutdownAcceptedEvent,
     .strings =
         {{Insertion::Action, "ShutDown"},
          {Insertion::Force, "Force"},
          {Insertion::Call,
           "ExitWindowsEx with EWX_SHUTDOWN | EWX_FORCE (5), reason Other (Planned)"},
          {Insertion::Setting,
           "someone can see the screen (session 1); caller: unknown (the window "
           "station names no user)"},
          {Insertion::Words, "\"ShutDown\" from the command line; \"Force\" from the command line"},
          {Insertion::Files,
           std::string("{dir}\\Marrowdene.PAR: ") + NotFound + "; {dir}\\AllProg.PAR: " + NotFound},
          {Insertion::ExitCode, "0"},
          {Insertion::Box, "not needed"},
          {Insertion::Version, MARROWDENE_VERSION},
          {Insertion::ProgramPath, "{dir}\\Marrowdene.exe"},
          // One fact a field: what a collector reads by position.
          {Insertion::Delay, "0"},
          {Insertion::Reason, "0x80000000"},
          {Insertion::Message, ""},
          {Insertion::SomeoneCanSee, "yes"},
          {Insertion::CallerIsInteractiveUser, "unknown"},
          {Insertion::Session, "1"},
          {Insertion::Strict, "no"},
          {Insertion::DryRun, "no"},
          {Insertion::DryRunFrom, ""},
          {Insertion::FileList, "not found:2:{dir}\\Marrowdene.PAR|not found:2:{dir}\\AllProg.PAR"},
          {Insertion::SessionList, ""},
          {Insertion::Parent, "Launch.exe"}},
     .request = "user32.ExitWindowsEx"},
    {.name = "LogoffAccepted",
     .arguments = "Logout",
     .type = InformationType,
     .id = Marrowdene::LogoffAcceptedEvent,
     .strings = {{Insertion::Action, "Logout"}, {Insertion::Force, "no Force"}},
     .request = "user32.ExitWindowsEx"},
    {.name = "RestartAcceptedUnattended",
     .arguments = "Restart Force",
     .hidden = true,
     .type = InformationType,
     .id = Marrowdene::RestartAcceptedEvent,
     .strings = {{Insertion::Action, "Restart"},
                 {Insertion::Force, "Force"},
                 {Insertion::Call,
                  "InitiateSystemShutdownEx for this machine, no message, no delay, restart, "
                  "programs closed by force, reason Other (Planned)"},
                 {Insertion::Setting,
                  "no one can see the screen (the window station is not visible); caller: "
                  "unknown (the window station names no user)"}},
     .request = "advapi32.InitiateSystemShutdownExW"},
    {.name = "RefusedByWindows",
     .arguments = "Logout",
     .sessionHelperDisabled = true,
     .type = ErrorType,
     .id = Marrowdene::RequestRefusedEvent,
     .strings = {{Insertion::Action, "Logout"},
                 {Insertion::Force, "no Force"},
                 {Insertion::Call, "ExitWindowsEx with EWX_LOGOFF (0), reason Other (Planned)"}},
     .request = "user32.ExitWindowsEx"},
    {.name = "LogoutRefusedWithNobodyAtTheScreen",
     .arguments = "Logout Force",
     .hidden = true,
     .type = ErrorType,
     .id = Marrowdene::LogoffRefusedEvent,
     .strings = {{Insertion::Action, "Logout"},
                 {Insertion::Call, "none"},
                 {Insertion::Setting,
                  "no one can see the screen (the window station is not visible); caller: "
                  "unknown (the window station names no user)"},
                 {Insertion::ExitCode, "50"}}},
    {.name = "NoWordBeforeTheBox",
     .arguments = "/ShutDown \"x \" \"a\tb\"",
     .type = ErrorType,
     .id = Marrowdene::NoWordEvent,
     .strings = {{Insertion::Action, "none"},
                 {Insertion::Words, "no word"},
                 {Insertion::ExitCode, "87"},
                 {Insertion::Entries, "the command line: \"/ShutDown\", \"x<blank>\", \"a<tab>b\""},
                 {Insertion::Box, "shown, and it waits for an answer"}},
     .box = "user32.MessageBoxW"},
    {.name = "NoWordAndNoBoxWithNobodyAtTheScreen",
     .arguments = "",
     .filesBeside = {{"AllProg.PAR", "Restart \r\n"}},
     .hidden = true,
     .type = ErrorType,
     .id = Marrowdene::NoWordEvent,
     .strings = {{Insertion::ExitCode, "87"},
                 {Insertion::Entries, "{dir}\\AllProg.PAR: \"Restart<blank>\""},
                 {Insertion::Files, std::string("{dir}\\Marrowdene.PAR: ") + NotFound +
                                        "; {dir}\\AllProg.PAR: read, 1 entry"},
                 {Insertion::Box, "not shown, as nobody can see the screen"}}},
    // The first event says the box waits; the second that it was never shown after all.
    {.name = "BoxTheSystemFailedToShow",
     .arguments = "",
     .noScreen = true,
     .earlierIds = {Marrowdene::NoWordEvent},
     .type = ErrorType,
     .id = Marrowdene::BoxNotShownEvent,
     .strings = {{Insertion::Action, "none"}, {Insertion::Box, "the system failed to show it"}},
     .box = "user32.MessageBoxW"},
    {.name = "WordsFromEachFile",
     .arguments = "Bogus",
     .filesBeside = {{"Marrowdene.PAR", "Restart\r\n"}, {"AllProg.PAR", "# x\r\nForce\r\n"}},
     .type = InformationType,
     .id = Marrowdene::RestartAcceptedEvent,
     .strings = {{Insertion::Action, "Restart"},
                 {Insertion::Force, "Force"},
                 {Insertion::Words,
                  "\"Restart\" from {dir}\\Marrowdene.PAR; \"Force\" from {dir}\\AllProg.PAR"},
                 {Insertion::Files,
                  "{dir}\\Marrowdene.PAR: read, 1 entry; {dir}\\AllProg.PAR: read, 2 entries"},
                 {Insertion::Entries,
                  "the command line: \"Bogus\"; {dir}\\Marrowdene.PAR: \"Restart\"; "
                  "{dir}\\AllProg.PAR: \"# x\", \"Force\""}},
     .request = "user32.ExitWindowsEx"},
    // Done, but a file meant for the run was not read: a warning, not the information of a run
    // that went as asked.
    {.name = "AcceptedWithADirectoryForAFile",
     .arguments = "ShutDown",
     .directoriesBeside = {"AllProg.PAR"},
     .type = WarningType,
     .id = Marrowdene::ShutdownAcceptedEvent,
     .strings = {{Insertion::Files, std::string("{dir}\\Marrowdene.PAR: ") + NotFound +
                                        "; {dir}\\AllProg.PAR: a directory, not a file"}},
     .request = "user32.ExitWindowsEx"},
    // A folder that Path= names is meant to hold the files: one that is not there is a warning.
    {.name = "AFolderThatIsNotThere",
     .arguments = "ShutDown Path=C:\\nosuchfolder",
     .type = WarningType,
     .id = Marrowdene::ShutdownAcceptedEvent,
     .strings = {{Insertion::Files,
                  "C:\\nosuchfolder\\Marrowdene.PAR: not found (error 3: Path not found.); "
                  "C:\\nosuchfolder\\AllProg.PAR: not found (error 3: Path not found.)"}},
     .request = "user32.ExitWindowsEx"},
    // A folder name from the command line that would read as new lines and a parameter message;
    // no file can have such a name, and the system says so.
    {.name = "AFolderSpelledOut",
     .arguments = "ShutDown \"Path=C:\\no\r\n%%5\"",
     .type = WarningType,
     .id = Marrowdene::ShutdownAcceptedEvent,
     .strings =
         {{Insertion::Files,
           "C:\\no<0x0D><0x0A><percent><percent>5\\Marrowdene.PAR: could not be looked at (error "
           "123: Invalid name.); C:\\no<0x0D><0x0A><percent><percent>5\\AllProg.PAR: could not "
           "be looked at (error 123: Invalid name.)"},
          {Insertion::Entries,
           "the command line: \"ShutDown\", \"Path=C:\\no<0x0D><0x0A><percent><percent>5\""}},
     .request = "user32.ExitWindowsEx"},
};

void PrintTo(const EventCase& row, std::ostream* out) { *out << row.name; }

class Event : public testing::TestWithParam<EventCase> {};

// The positions of the calls to `function` in the trace.
std::vector<std::size_t> CallsTo(const std::vector<RelayCall>& all, std::string_view function) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].function == function) at.push_back(i);
  }
  return at;
}

TEST_P(Event, AfterTheRequestBeforeTheBoxWithItsTypeIdUserAndStrings) {
  const EventCase& testCase = GetParam();
  // A copy of the program in a folder of its own, with the row's parameter files beside it.
  ProgramFolder folder;
  folder.PutProgram();
  for (const auto& [name, bytes] : testCase.filesBeside) {
    folder.PutFile("{dir}\\" + std::string(name), bytes);
  }
  for (const char* name : testCase.directoriesBeside) {
    fs::create_directory(folder.Directory() / name);
  }
  const RunResult run = RunMarrowdene({.commandLine = folder.CommandLine(testCase.arguments),
                                       .sessionHelperDisabled = testCase.sessionHelperDisabled,
                                       .hiddenWindowStation = testCase.hidden,
                                       .noScreen = testCase.noScreen});

  ASSERT_EQ(run.events.size(), testCase.earlierIds.size() + 1) << run.debugOutput;
  for (std::size_t i = 0; i < testCase.earlierIds.size(); ++i) {
    EXPECT_EQ(run.events[i].id, testCase.earlierIds[i]);
  }
  const ReportedEvent& event = run.events.back();
  EXPECT_EQ(event.type, testCase.type);
  EXPECT_EQ(event.id, testCase.id);
  EXPECT_TRUE(event.userSid) << "Event Viewer's User stays empty without the caller's SID";
  ASSERT_EQ(event.strings.size(), Marrowdene::EventStringCount);
  EXPECT_EQ(event.strings[Insertion::ExitCode], std::to_string(run.exitCode))
      << "the exit code it ended with";
  for (const auto& [insertion, expected] : testCase.strings) {
    EXPECT_EQ(event.strings[insertion], folder.Resolved(expected)) << "%" << insertion + 1;
  }
  if (testCase.type == ErrorType && testCase.id != Marrowdene::NoWordEvent &&
      testCase.id != Marrowdene::LogoffRefusedEvent) {
    EXPECT_FALSE(event.strings[Insertion::SystemText].empty()) << "the system's text for the error";
  }

  // After the request where one was made: the request is never held up by it. Before the box
  // where one is shown: the box may wait for ever.
  const std::vector<RelayCall> all = ParseRelayTrace(run.debugOutput);
  const std::vector<std::size_t> reports = CallsTo(all, "advapi32.ReportEventW");
  ASSERT_EQ(reports.size(), run.events.size());
  if (testCase.request != nullptr) {
    const std::vector<std::size_t> requests = CallsTo(all, testCase.request);
    ASSERT_FALSE(requests.empty()) << "no " << testCase.request;
    EXPECT_GT(reports.front(), requests.back());
  }
  if (testCase.box != nullptr) {
    const std::vector<std::size_t> boxes = CallsTo(all, testCase.box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LT(reports.front(), boxes.front());
    if (reports.size() > 1) {
      EXPECT_GT(reports.back(), boxes.front()) << "only once it failed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Event, testing::ValuesIn(eventCases), RowName{});

// A run whose box nobody answers (a logon script, a task that runs only while the user is logged
// on) has already written its event by the time the box is up, whenever it is ended.
TEST(EventBeforeTheBox, ARunEndedWhileItsBoxWaitsHasWrittenItsEvent) {
  const RunResult run = RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine("Bogus"), .dismissBoxes = false, .endAtBox = true});
  EXPECT_EQ(run.boxes, std::vector<std::string>{"Parameter error"});
  EXPECT_EQ(run.exitCode, 1223u) << "ended by the launcher while the box waited";
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::NoWordEvent);
  EXPECT_EQ(run.events[0].type, ErrorType);
  ASSERT_EQ(run.events[0].strings.size(), Marrowdene::EventStringCount);
  EXPECT_EQ(run.events[0].strings[Insertion::Box], "shown, and it waits for an answer");
  EXPECT_EQ(run.events[0].strings[Insertion::ExitCode], "87")
      << "the exit code once the box is answered";
}

// A "Path=" to a share that cannot be reached: the run still acts on its command line, and its
// event is a warning that names the files with the system's code. Windows' open says 53 (no such
// server) or 67 (no such share): the files were not looked at (the unit tests hold those codes to
// that fate). Wine, whose prefix maps no network, says 3 for the open, as for a folder that is not
// there: under Wine the files are not found, in a Path= folder that is not there.
TEST(EventFileFates, AnUnreachableShareLeavesTheRunToItsCommandLine) {
  const RunResult run = RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine("ShutDown Path=\\\\nosuchserver\\share")});
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::ShutdownAcceptedEvent);
  ASSERT_EQ(run.events[0].strings.size(), Marrowdene::EventStringCount);
  const std::string& files = run.events[0].strings[Insertion::Files];
  const std::string name = "\\\\nosuchserver\\share\\Marrowdene.PAR: ";
  EXPECT_TRUE(files.starts_with(name + "not found (error 3: ") ||
              files.starts_with(name + "could not be looked at (error 53: ") ||
              files.starts_with(name + "could not be looked at (error 67: "))
      << files;
  EXPECT_EQ(run.events[0].type, WarningType);
}

// The IDs the message table defines; the program takes each ID it reports from the header the
// message compiler makes of this table.
std::vector<unsigned long> MessageTableIds() {
  std::ifstream file(fs::path(MARROWDENE_SOURCE) / "app/event/MarrowdeneEvents.mc");
  std::vector<unsigned long> ids;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("MessageId=")) ids.push_back(std::stoul(line.substr(10)));
  }
  return ids;
}

// Event Viewer shows an event's message from the source's EventMessageFile, the program: each ID
// the program reports must have its text there, with the insertions it names.
TEST(EventMessages, EveryIdHasItsTextInTheProgramsMessageTable) {
  const std::vector<unsigned long> tableIds = MessageTableIds();
  ASSERT_NE(std::find(tableIds.begin(), tableIds.end(), Marrowdene::NothingToAbortEvent),
            tableIds.end());
  std::string ids;
  for (const unsigned long id : tableIds) ids += " " + std::to_string(id);
  const std::string output = Capture(
      "wine " +
      ShellQuoted((fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/EventMessage.exe").string()) +
      " " + ShellQuoted(WindowsPath(MarrowdeneExe())) + ids + " 2>/dev/null");
  for (const unsigned long id : tableIds) {
    const std::string prefix = "message " + std::to_string(id) + ": Marrowdene ";
    const std::size_t at = output.find(prefix);
    ASSERT_NE(at, std::string::npos) << output;
    const std::string message = output.substr(at, output.find('\n', at) - at);
    EXPECT_NE(message.find("<6>"), std::string::npos) << "the parameter files: " << message;
    const bool accepted = id == Marrowdene::LogoffAcceptedEvent ||
                          id == Marrowdene::ShutdownAcceptedEvent ||
                          id == Marrowdene::RestartAcceptedEvent;
    EXPECT_NE(message.find(accepted ? "accepted" : "<7>"), std::string::npos) << message;
    EXPECT_NE(message.find("Program: <12>, version <11>"), std::string::npos) << message;
  }
  EXPECT_EQ(output.find("missing"), std::string::npos) << output;
}

}  // namespace
}  // namespace EndToEnd
