// The whole run with every system faked: what it asks of each, in what order, and the exit code.
// Each fake writes its calls to one journal, so a table row reads as the run's story.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramRun.h"
#include "app/event/RunEvent.h"
#include "tests/support/RowName.h"

namespace {

using TJournal = std::vector<std::string>;

// Like the other fakes, it holds a reference to the journal, which must therefore outlive it.
class FakeMessageBox final : public Platform::TMessageBoxSystem {
 public:
  FakeMessageBox(TJournal& journal, int answer) : journal_(journal), answer_(answer) {}
  Platform::TMessageBoxAnswer Show(const char* text, const char* caption,
                                   unsigned /*flags*/) override {
    // The call is journalled before the answer is chosen, so a box that fails to show still
    // appears in the story.
    journal_.push_back(std::string("box ") + caption + ": " + text);
    // A positive answer is the button pressed. With 0 the error goes along, and the run is
    // expected to end with it: ABoxTheSystemFailedToShowIsRecordedTwice exits with 1400 rather
    // than 87.
    if (answer_ > 0) return {.Button = answer_};
    return {.Button = answer_, .Error = 1400};  // ERROR_INVALID_WINDOW_HANDLE
  }

 private:
  TJournal& journal_;
  int answer_;
};

// All three requests give the same answer, 0 or 5, while the privilege call reports nothing back.
// A row can thus refuse a request but not make the privilege step fail visibly.
class FakeShutdown final : public Quennick::TShutdownSystem {
 public:
  FakeShutdown(TJournal& journal, bool accepts) : journal_(journal), accepts_(accepts) {}
  void EnableShutdownPrivilege() override { journal_.emplace_back("privilege"); }
  unsigned long RequestExitWindows(unsigned flags, unsigned long /*reason*/) override {
    // The flags tell the requests apart: 0 is a logoff and 2 a reboot. The reason is not
    // journalled, so these rows would not notice a change of it.
    journal_.push_back("ExitWindowsEx " + std::to_string(flags));
    return Answer();
  }
  unsigned long RequestSystemShutdown(const Quennick::TRequest& request) override {
    // The timeout stands in seconds, and a request without a reboot leaves the last word out:
    // Restart with Delay=60 gives "InitiateSystemShutdownEx 60 reboot".
    journal_.push_back("InitiateSystemShutdownEx " + std::to_string(request.Timeout) +
                       (request.Reboot ? " reboot" : ""));
    return Answer();
  }
  unsigned long AbortSystemShutdown() override {
    journal_.emplace_back("AbortSystemShutdown");
    return Answer();
  }

 private:
  unsigned long Answer() const { return accepts_ ? 0 : 5; }  // ERROR_ACCESS_DENIED

  TJournal& journal_;
  bool accepts_;
};

class FakeSessions final : public Platform::TSessionListSystem {
 public:
  explicit FakeSessions(TJournal& journal) : journal_(journal) {}
  // The listing is the same at each call, so the second one, after a wait, still finds both
  // sessions. Neither is session 1, which RunWithFakes gives as the run's own.
  Platform::TSessionListing ListSessions() override {
    journal_.emplace_back("list sessions");
    return {true,
            0,
            {{2, Platform::TSessionState::Disconnected, "bob", 0},
             {3, Platform::TSessionState::Active, "carol", 0}}};
  }

 private:
  TJournal& journal_;
};

class FakeLogoffs final : public Platform::TSessionLogoffSystem {
 public:
  explicit FakeLogoffs(TJournal& journal) : journal_(journal) {}
  Platform::TSession ReadSession(unsigned long sessionId) override {
    journal_.push_back("look at session " + std::to_string(sessionId));
    // This must agree with what FakeSessions lists, or the look before a logoff would find another
    // user or state than the listing did. An id other than 2 gets carol's session.
    return sessionId == 2 ? Platform::TSession{2, Platform::TSessionState::Disconnected, "bob", 0}
                          : Platform::TSession{3, Platform::TSessionState::Active, "carol", 0};
  }
  unsigned long LogOffSession(unsigned long sessionId) override {
    journal_.push_back("log off session " + std::to_string(sessionId));
    // A logoff succeeds here whatever the row says: systemAccepts does not reach this fake.
    return 0;
  }

 private:
  TJournal& journal_;
};

class FakeWarnings final : public Platform::TSessionWarningSystem {
 public:
  explicit FakeWarnings(TJournal& journal) : journal_(journal) {}
  unsigned long SendWarning(unsigned long sessionId, const std::string& /*title*/,
                            const std::string& text, unsigned long timeoutSeconds) override {
    // The title is left out of the journal. The time and the text are kept, so a row can check
    // that the user is told the right delay: 90 seconds read as "1 minute" in the message.
    journal_.push_back("warn session " + std::to_string(sessionId) + " for " +
                       std::to_string(timeoutSeconds) + " s: " + text);
    return 0;
  }
  void Wait(unsigned long seconds) override {
    // Returns at once, so a row with Delay=90 takes no real time; the journal entry is the only
    // proof that the run waited.
    journal_.push_back("wait " + std::to_string(seconds) + " s");
  }

 private:
  TJournal& journal_;
};

class FakeUptime final : public Platform::TUptimeSystem {
 public:
  explicit FakeUptime(TJournal& journal) : journal_(journal) {}
  unsigned long long UptimeMilliseconds() override {
    journal_.emplace_back("uptime");
    // Above the minimum of 3600 seconds that the restart check applies when the command line gives
    // none, so the run gets past the uptime guard and on to the registry.
    return 7200000;  // two hours
  }

 private:
  TJournal& journal_;
};

class FakeRegistry final : public Platform::TMachineRegistrySystem {
 public:
  explicit FakeRegistry(TJournal& journal) : journal_(journal) {}
  Platform::TRegistryRead ReadKey(std::string_view /*path*/) override {
    // Reads of keys and of values leave the same word, so a story shows how many reads there were
    // but not which. The six in NoRestartPendingAsksNothing are two keys, two computer names and
    // two join values.
    journal_.emplace_back("registry");
    // A default answer means not there, so no sign is pending in these runs.
    return {};
  }
  Platform::TRegistryRead ReadValue(const Platform::TRegistryValueName& /*value*/) override {
    journal_.emplace_back("registry");
    return {};
  }

 private:
  TJournal& journal_;
};

class FakeEventLog final : public Marrowdene::TEventLogSystem {
 public:
  explicit FakeEventLog(TJournal& journal) : journal_(journal) {}
  bool Write(const Marrowdene::TRunEvent& event) override {
    // The story holds only the number, which is enough for the order. The whole event is kept in
    // the list beside it, where the tests look up its strings.
    journal_.push_back("event " + std::to_string(event.Id));
    written.push_back(event);
    return true;
  }
  // Public because RunWithFakes takes the events out once the run is over.
  std::vector<Marrowdene::TRunEvent> written;

 private:
  TJournal& journal_;
};

class FakeConsole final : public Platform::TConsoleSystem {
 public:
  explicit FakeConsole(TJournal& journal) : journal_(journal) {}
  void WriteLines(const std::vector<std::string>& lines) override {
    // Only the number of lines is kept: new wording leaves the rows alone, but a line more or less
    // in the dry run's printout breaks those that expect 8.
    journal_.push_back("console " + std::to_string(lines.size()) + " lines");
  }

 private:
  TJournal& journal_;
};

struct TRunCase {
  std::string name;
  std::vector<std::string> commandLine;
  // Three states: true, false, or empty when it could not be told. The box is held back only for
  // false; with an empty value it is still tried, as ABoxTheSystemFailedToShowIsRecordedTwice
  // shows.
  std::optional<bool> someoneCanSee;
  int boxAnswer;  // IDOK (1), or 0: the system did not show it
  // Decides the answer of the shutdown fake alone.
  bool systemAccepts;
  // Compared as a whole, so an extra call, a lost one or a changed order fails the row.
  TJournal story;
  unsigned long exitCode;
};

// The stories share some rules. A request to the shutdown system comes after the privilege and
// before its event, so that the event can hold the outcome. An event comes before the box, since a
// box may wait for ever, and a second event follows only if the box failed. A dry run may list
// sessions, but it warns, waits for and logs off nobody, and it prints after its event. A
// signed-in user stops the run before the privilege is even asked for, with exit code 1191.
const std::vector<TRunCase> runCases = {
    {.name = "LogoutIsAskedThenRecorded",
     .commandLine = {"Logout"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"privilege", "ExitWindowsEx 0", "event 1000"},
     .exitCode = 0},
    {.name = "ARefusalIsRecordedWithItsCode",
     .commandLine = {"Restart"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = false,
     .story = {"privilege", "ExitWindowsEx 2", "event 1001"},
     .exitCode = 5},
    {.name = "ACountdownGoesToTheSystemShutdown",
     .commandLine = {"Restart", "Delay=60"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"privilege", "InitiateSystemShutdownEx 60 reboot", "event 1007"},
     .exitCode = 0},
    {.name = "NoWordRecordsBeforeTheBoxThatMayWait",
     .commandLine = {"Lgout"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"event 1003",
               "box Parameter error: Wrong parameters given (Logout, ShutDown, Restart, [Force])"},
     .exitCode = 87},
    {.name = "ABoxTheSystemFailedToShowIsRecordedTwice",
     .commandLine = {},
     .someoneCanSee = std::nullopt,
     .boxAnswer = 0,
     .systemAccepts = true,
     .story = {"event 1003",
               "box Parameter error: Wrong parameters given (Logout, ShutDown, Restart, [Force])",
               "event 1004"},
     .exitCode = 1400},
    {.name = "NoBoxWhereNoOneCanSeeIt",
     .commandLine = {},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"event 1003"},
     .exitCode = 87},
    {.name = "AnInvalidValueAsksNothingAndShowsTheBox",
     .commandLine = {"Restart", "Delay=soon"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"event 1011",
               "box Parameter error: Wrong parameter given (Delay=soon): the delay must be whole "
               "seconds from 0 to 315360000, in decimal digits only"},
     .exitCode = 87},
    {.name = "AnAbortIsAskedThenRecorded",
     .commandLine = {"Abort"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"privilege", "AbortSystemShutdown", "event 1008"},
     .exitCode = 0},
    {.name = "SessionsAreListedLoggedOffThenRecorded",
     .commandLine = {"Logout", "Sessions=Disconnected"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"list sessions", "look at session 2", "log off session 2", "event 1014"},
     .exitCode = 0},
    // The warning goes to the active session only, the wait comes before the second listing, and
    // each logoff follows its own look.
    {.name = "AWarningThenTheWaitThenTheLogoffs",
     .commandLine = {"Logout", "Sessions=All", "Delay=90"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"list sessions",
               "warn session 3 for 90 s: You will be signed out in 1 minute. Save your work.",
               "wait 90 s", "list sessions", "look at session 2", "log off session 2",
               "look at session 3", "log off session 3", "event 1014"},
     .exitCode = 0},
    {.name = "ADryRunWarnsNoOneAndWaitsNot",
     .commandLine = {"WhatIf", "Logout", "Sessions=All", "Delay=90", "Message=Bye"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"list sessions", "event 1010", "console 8 lines"},
     .exitCode = 0},
    {.name = "ASignedInUserIsSparedWithoutARequest",
     .commandLine = {"ShutDown", "IfSignedIn=Skip"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"list sessions", "event 1009"},
     .exitCode = 1191},
    {.name = "NoRestartPendingAsksNothing",
     .commandLine = {"Restart", "IfNotPending=Skip"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"uptime", "registry", "registry", "registry", "registry", "registry", "registry",
               "event 1016"},
     .exitCode = 0},
    {.name = "ADryRunAsksNothingAndPrintsItsEvent",
     .commandLine = {"Restart", "WhatIf"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"event 1010", "console 8 lines"},
     .exitCode = 0},
    {.name = "ADryRunWithoutAWordShowsNoBox",
     .commandLine = {"WhatIf"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .systemAccepts = true,
     .story = {"event 1010", "console 8 lines"},
     .exitCode = 87},
};

// A run of the program with every system faked, as a row describes it.
struct TFakedRun {
  // The fakes write here by reference while the run goes on.
  TJournal journal;
  std::vector<Marrowdene::TRunEvent> events;  // each event written, in order
  // Kept beside the events so that a test can compare what the run returned with what it wrote.
  Marrowdene::TRunResult result;
};

// Both tables go through this one function, so a row of either differs only in its command line,
// in who can see the screen and in the answers of the box and the shutdown system. The rest of the
// setting is fixed, and the event rows rely on it: the description "test", the version "1.0" and
// the program path come back as insertions.
TFakedRun RunWithFakes(const std::vector<std::string>& commandLine,
                       std::optional<bool> someoneCanSee, int boxAnswer, bool systemAccepts) {
  Quennick::TParamList list;
  for (const std::string& item : commandLine) list.AppendItem(item);
  Quennick::TParamSources sources;
  Quennick::RecordSource(sources, list, 0, {});

  // Declared before the fakes, as they keep references to its journal and must be destroyed first.
  TFakedRun run;
  FakeMessageBox messageBox(run.journal, boxAnswer);
  FakeShutdown shutdown(run.journal, systemAccepts);
  FakeSessions sessions(run.journal);
  FakeLogoffs logoffs(run.journal);
  FakeWarnings warnings(run.journal);
  FakeUptime uptime(run.journal);
  FakeRegistry registry(run.journal);
  FakeEventLog eventLog(run.journal);
  FakeConsole console(run.journal);
  // The system text comes from a small function instead of Windows, so 87 reads "text of 87" on a
  // machine of any language.
  run.result = Marrowdene::RunProgram(
      {.List = list,
       .Sources = sources,
       .Setting = {.SomeoneCanSee = someoneCanSee,
                   .CallerIsInteractiveUser = true,
                   .SessionId = 1,
                   .Description = "test"},
       .Version = "1.0",
       .ProgramPath = "C:\\Marrowdene.exe"},
      {.MessageBox = messageBox,
       .Shutdown = shutdown,
       .Sessions = sessions,
       .Logoffs = logoffs,
       .Warnings = warnings,
       .Uptime = uptime,
       .Registry = registry,
       .EventLog = eventLog,
       .Spelling = {.SystemText =
                        [](unsigned long code) { return "text of " + std::to_string(code); }},
       .Console = console});
  // Taken only after the run has ended, when the log fake is written to no more; the fake itself
  // goes away with this function.
  run.events = std::move(eventLog.written);
  return run;
}

class ProgramRun : public testing::TestWithParam<TRunCase> {};

TEST_P(ProgramRun, AsksRecordsAndEndsInOrder) {
  const TRunCase& row = GetParam();
  const TFakedRun run =
      RunWithFakes(row.commandLine, row.someoneCanSee, row.boxAnswer, row.systemAccepts);

  // The journal is checked first: when a run goes wrong, the difference in the story usually tells
  // more than the exit code.
  EXPECT_EQ(run.journal, row.story);
  EXPECT_EQ(run.result.Outcome.ExitCode, row.exitCode);
  // Stops the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.result.Event.Id, run.events.back().Id)
      << "the event returned is the last one written";
  EXPECT_EQ(run.result.Event.Strings, run.events.back().Strings);
  // The exit code is held twice, as a number in the outcome and as text in the event. For the box
  // that failed both must say 1400, although the first event of that run said 87.
  EXPECT_EQ(run.result.Event.Strings.at(Marrowdene::Insertion::ExitCode),
            std::to_string(row.exitCode))
      << "the event records the code the run ends with";
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramRun, testing::ValuesIn(runCases), RowName{});

// What the run carries into each event it writes, beside the order above: the facts it starts
// from, what the entries showed, the box's fate, the exit code with the system's text for it, the
// uptime and the signs it read, the sessions signed in, and what a dry run would ask. A table of
// runs, each with the insertions that hold its facts, event by event.
struct TEventFactsCase {
  std::string name;
  std::vector<std::string> commandLine;
  std::optional<bool> someoneCanSee;
  int boxAnswer;
  // One map for each event, in the order written. A map names only the insertions its row is
  // about; the others are not checked, so a new insertion breaks no row unless it shifts those
  // named.
  std::vector<std::map<Marrowdene::Insertion::TInsertion, std::string>> events;

  // GoogleTest finds this through the type of its argument and prints the row's name. Without it,
  // a failure would show the row as raw bytes.
  friend void PrintTo(const TEventFactsCase& row, std::ostream* out) { *out << row.name; }
};

// The row with the failed box shows that an event tells what was known when it was written: the
// first says 87 and a box that waits, the second 1400 and a box that failed. The restart check
// turns the fake's 7200000 milliseconds into 7200 seconds. The call in a dry run names the same
// flag, 2, that a real restart leaves in the journal, and exit code 0 has an empty system text.
const std::vector<TEventFactsCase> eventFactsCases = {
    {.name = "WhatTheRunStartsFromAndTheFindingsBeforeABoxThatMayWait",
     .commandLine = {"Lgout"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .events = {{{Marrowdene::Insertion::Setting, "test"},
                 {Marrowdene::Insertion::Version, "1.0"},
                 {Marrowdene::Insertion::ProgramPath, "C:\\Marrowdene.exe"},
                 {Marrowdene::Insertion::ExitCode, "87"},
                 {Marrowdene::Insertion::SystemText, "text of 87"},
                 {Marrowdene::Insertion::Box, "shown, and it waits for an answer"},
                 {Marrowdene::Insertion::Warnings,
                  "\"Lgout\" from the command line is read by nobody: it looks like Logout"}}}},
    {.name = "ABoxNoOneCanSee",
     .commandLine = {},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .events = {{{Marrowdene::Insertion::Box, "not shown, as nobody can see the screen"}}}},
    {.name = "ABoxTheSystemFailedToShow",
     .commandLine = {},
     .someoneCanSee = std::nullopt,
     .boxAnswer = 0,
     .events = {{{Marrowdene::Insertion::ExitCode, "87"},
                 {Marrowdene::Insertion::Box, "shown, and it waits for an answer"}},
                {{Marrowdene::Insertion::ExitCode, "1400"},
                 {Marrowdene::Insertion::SystemText, "text of 1400"},
                 {Marrowdene::Insertion::Box, "the system failed to show it"}}}},
    {.name = "TheSignsReadAndNoSystemTextForExitCode0",
     .commandLine = {"Restart", "IfNotPending=Skip"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .events = {{{Marrowdene::Insertion::ExitCode, "0"},
                 {Marrowdene::Insertion::SystemText, ""},
                 {Marrowdene::Insertion::RestartCheck,
                  "uptime 7200 s, minimum 3600 s; signs: servicing: not pending; Windows Update: "
                  "not pending; new computer name: not pending; domain join: not pending"}}}},
    {.name = "TheSessionsSignedIn",
     .commandLine = {"ShutDown", "IfSignedIn=Skip"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .events = {{{Marrowdene::Insertion::Sessions,
                  "signed in: 2 Disconnected bob; 3 Active carol"}}}},
    {.name = "TheRequestADryRunWouldMake",
     .commandLine = {"Restart", "WhatIf"},
     .someoneCanSee = true,
     .boxAnswer = 1,
     .events = {{{Marrowdene::Insertion::Call,
                  "ExitWindowsEx with EWX_REBOOT (2), reason Other (Planned)"}}}},
    {.name = "TheLogoffsADryRunWouldMake",
     .commandLine = {"WhatIf", "Logout", "Sessions=All"},
     .someoneCanSee = false,
     .boxAnswer = 1,
     .events = {{{Marrowdene::Insertion::Sessions,
                  "2 Disconnected bob: to be logged off; 3 Active carol: to be logged off"}}}},
};

class ProgramRunEvent : public testing::TestWithParam<TEventFactsCase> {};

TEST_P(ProgramRunEvent, HoldsTheFactsOfTheRun) {
  const TEventFactsCase& row = GetParam();
  const TFakedRun run =
      RunWithFakes(row.commandLine, row.someoneCanSee, row.boxAnswer, /*systemAccepts=*/true);
  // Must stop the test on a difference, since the loop uses the row's positions to index the
  // events of the run.
  ASSERT_EQ(run.events.size(), row.events.size());
  for (std::size_t i = 0; i < row.events.size(); ++i) {
    // Each expected text is looked up by its insertion, so the order inside a map has no meaning.
    for (const auto& [insertion, text] : row.events[i]) {
      // Insertions are numbered from 0 in the code but from %1 in an event message, hence the 1
      // added for the failure text; the event number is shifted in the same way.
      EXPECT_EQ(run.events[i].Strings.at(insertion), text)
          << "event " << i + 1 << ", %" << insertion + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramRunEvent, testing::ValuesIn(eventFactsCases), RowName{});

}  // namespace
