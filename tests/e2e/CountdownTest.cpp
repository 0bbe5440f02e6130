// The options beside the words, under Wine through the relay trace: the countdown that Windows
// holds and every argument of its call, the reason in either call, calling a countdown off, a dry
// run that changes and asks nothing, a value that cannot be used, and the run that spares a
// signed-in user (with the tests' stand-in wtsapi32.dll listing the sessions).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long PlannedOtherReason = 0x80000000;
namespace Insertion = Marrowdene::Insertion;

// Where no one watches, the request goes to the machine whatever the options say; on the screen a
// delay or a message makes it the machine's too, so that Windows shows the countdown.
struct CountdownCase {
  const char* name;
  const char* arguments;
  const char* allProgPar;  // the content of an AllProg.PAR beside the program, or none
  bool hidden;
  std::optional<std::string> message;  // the text, or NULL
  unsigned long timeout;
  bool force, reboot;
  unsigned long reason;
};

const CountdownCase countdownCases[] = {
    {"RestartAfterTenMinutes", "Restart Delay=600", nullptr, false, std::nullopt, 600, false, true,
     PlannedOtherReason},
    {"RestartAfterTenMinutesUnattended", "Restart Delay=600", nullptr, true, std::nullopt, 600,
     false, true, PlannedOtherReason},
    {"ShutDownForcedWithAllOptions",
     "ShutDown Force Delay=30 \"Message=Save your work now\" Reason=P:4:1", nullptr, false,
     "Save your work now", 30, true, false, 0x80040001},
    {"ShutDownForcedWithAllOptionsUnattended",
     "ShutDown Force Delay=30 \"Message=Save your work now\" Reason=P:4:1", nullptr, true,
     "Save your work now", 30, true, false, 0x80040001},
    {"MessageWithoutDelayStillReachesTheRecord", "Restart Message=Bye", nullptr, false, "Bye", 0,
     false, true, PlannedOtherReason},
    {"UserDefinedReasonForced", "Restart Force Delay=5 Reason=u:1:2", nullptr, true, std::nullopt,
     5, true, true, 0x40010002},
    {"FromAParameterFileTheCommandLineFirst", "Restart Delay=60",
     "Delay=7\r\nMessage=From the file\r\n", false, "From the file", 60, false, true,
     PlannedOtherReason},
};

void PrintTo(const CountdownCase& row, std::ostream* out) { *out << row.name; }

class Countdown : public testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, IsInitiateSystemShutdownExWithEveryArgument) {
  const CountdownCase& row = GetParam();
  ProgramFolder folder;
  folder.PutProgram();
  if (row.allProgPar != nullptr) folder.PutFile("{dir}\\AllProg.PAR", row.allProgPar);
  const RunResult run = RunMarrowdene(
      {.commandLine = folder.CommandLine(row.arguments), .hiddenWindowStation = row.hidden});

  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.calls.size(), 5u) << "the setting, the privilege steps, then one request";
  ExpectSettingThenPrivilegeSteps(run.calls);
  const RelayCall& request = run.calls[4];
  EXPECT_EQ(request.function, "advapi32.InitiateSystemShutdownExW");
  EXPECT_EQ(request.arguments.at(0), "00000000") << "this machine";
  if (row.message) {
    EXPECT_EQ(request.Text(1), *row.message);
  } else {
    EXPECT_EQ(request.arguments.at(1), "00000000") << "no message";
  }
  EXPECT_EQ(Dword(request.arguments.at(2)), row.timeout);
  EXPECT_EQ(Dword(request.arguments.at(3)) != 0, row.force) << "programs closed by force";
  EXPECT_EQ(Dword(request.arguments.at(4)) != 0, row.reboot) << "restart";
  EXPECT_EQ(Dword(request.arguments.at(5)), row.reason);

  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, row.timeout > 0 ? Marrowdene::CountdownStartedEvent
                              : row.reboot    ? Marrowdene::RestartAcceptedEvent
                                              : Marrowdene::ShutdownAcceptedEvent);
}

INSTANTIATE_TEST_SUITE_P(Options, Countdown, testing::ValuesIn(countdownCases), RowName{});

// The reason goes with ExitWindowsEx too, which is asked as today where no delay or message is.
TEST(ReasonInExitWindows, GoesWithTheRequest) {
  struct Row {
    const char* arguments;
    unsigned long flags, reason;
  };
  for (const Row& row : {Row{"Restart Reason=P:4:1", 2, 0x80040001},
                         Row{"Logout Force reason=2:3", 4, 0x00020003}}) {
    const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(row.arguments)});
    ASSERT_EQ(run.calls.size(), 5u) << row.arguments;
    EXPECT_EQ(run.calls[4].function, "user32.ExitWindowsEx");
    EXPECT_EQ(Dword(run.calls[4].arguments.at(0)), row.flags) << row.arguments;
    EXPECT_EQ(Dword(run.calls[4].arguments.at(1)), row.reason) << row.arguments;
    EXPECT_EQ(run.exitCode, 0u);
  }
}

// Abort: the privilege, then AbortSystemShutdown for this machine; beside an action word it is
// no abort at all, and Force and the values do not matter to it.
TEST(Abort, CallsACountdownOffAfterThePrivilege) {
  for (const bool hidden : {false, true}) {
    const RunResult run =
        RunMarrowdene({.commandLine = MarrowdeneCommandLine("Abort Force Delay=x"),
                       .hiddenWindowStation = hidden});
    ASSERT_EQ(run.calls.size(), 5u) << "the setting, the privilege steps, then the abort";
    ExpectSettingThenPrivilegeSteps(run.calls);
    EXPECT_EQ(run.calls[4].function, "advapi32.AbortSystemShutdownA");
    EXPECT_EQ(run.calls[4].arguments.at(0), "00000000") << "this machine";
    EXPECT_TRUE(run.boxes.empty());
    // Wine holds no countdown: its answer is the exit code, whatever it is.
    const bool aborted = Dword(run.calls[4].result.value_or("0")) != 0;
    EXPECT_EQ(run.exitCode == 0, aborted);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].id,
              aborted ? Marrowdene::ShutdownAbortedEvent : Marrowdene::RequestRefusedEvent);
    EXPECT_EQ(run.events[0].strings.at(Insertion::Call), "AbortSystemShutdown for this machine");
  }
  const RunResult beside = RunMarrowdene({.commandLine = MarrowdeneCommandLine("Abort Restart")});
  EXPECT_EQ(RequestOrBox(beside), "ExitWindowsEx flags 2");
}

// A dry run: the setting is read, and then nothing at all: no privilege change, no request, no
// abort, no box; one event; the exit code the real run would give where it is known beforehand.
struct DryRunCase {
  const char* name;
  const char* arguments;
  bool hidden;
  std::string sessions;  // listed by the stand-in; empty: Wine's own
  unsigned long exitCode;
  unsigned long eventId;
  std::string wouldAsk;  // the event's call string: the call, or why there would be none
};

const DryRunCase dryRunCases[] = {
    {"Countdown", "WhatIf Restart Force Delay=600 Message=Hi", false, "", 0,
     Marrowdene::DryRunEvent,
     "InitiateSystemShutdownEx for this machine, message \"Hi\", delay 600 s, restart, programs "
     "closed by force, reason Other (Planned)"},
    {"AsToday", "whatif ShutDown", false, "", 0, Marrowdene::DryRunEvent,
     "ExitWindowsEx with EWX_SHUTDOWN (1), reason Other (Planned)"},
    {"LogoutRefusedUnattended", "WhatIf Logout", true, "", 50, Marrowdene::DryRunEvent,
     "nothing: the caller has no session of its own to log off (error 50)"},
    {"NoWordShowsNoBox", "WhatIf", false, "", 87, Marrowdene::DryRunEvent,
     "nothing: no action word"},
    {"Abort", "WhatIf Abort", false, "", 0, Marrowdene::DryRunEvent,
     "AbortSystemShutdown for this machine"},
    {"InvalidValueShowsNoBox", "WhatIf Restart Delay=5m", false, "", 87, Marrowdene::DryRunEvent,
     "nothing: an entry cannot be used as written"},
    {"SkipsForASignedInUser", "WhatIf Restart IfSignedIn=Skip", true, "1:Active:alice", 1191,
     Marrowdene::DryRunEvent, "nothing: someone is signed in (IfSignedIn=Skip)"},
};

void PrintTo(const DryRunCase& row, std::ostream* out) { *out << row.name; }

class DryRun : public testing::TestWithParam<DryRunCase> {
 protected:
  static void SetUpTestSuite() { InstallWtsapiStandIn(); }
};

TEST_P(DryRun, ChangesAndAsksNothingAndWritesOneEvent) {
  const DryRunCase& row = GetParam();
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(row.arguments),
                                       .hiddenWindowStation = row.hidden,
                                       .testSessions = row.sessions});
  ASSERT_EQ(run.calls.size(), 1u) << "the setting only; then: " << run.calls.back().function;
  ExpectSettingAsked(run.calls);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_TRUE(run.sessionRequests.empty());
  EXPECT_EQ(run.exitCode, row.exitCode);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, row.eventId);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Call), row.wouldAsk);
}

INSTANTIATE_TEST_SUITE_P(Runs, DryRun, testing::ValuesIn(dryRunCases), RowName{});

// Started from a console, a dry run says there what it would do, in a few plain lines.
TEST(DryRunConsole, PrintsWhatItWouldDo) {
  const fs::path dir = ScratchDirectory();
  WriteFile(dir / "command.txt", MarrowdeneCommandLine("WhatIf Restart Delay=600"));
  // A wide terminal, so that no line is wrapped.
  const std::string launch =
      "stty cols 500; wine " +
      ShellQuoted(WindowsPath(fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/Launch.exe")) +
      " " + ShellQuoted(WindowsPath(dir / "command.txt"));
  const std::string output = WithoutTerminalCodes(
      Capture("WINEDEBUG=-all script -qec " + ShellQuoted(launch) + " /dev/null </dev/null"));
  EXPECT_NE(output.find("Marrowdene WhatIf: nothing was changed or asked.\n"
                        "Action: Restart (no Force)\n"
                        "Would ask: InitiateSystemShutdownEx for this machine, no message, delay "
                        "600 s, restart, programs asked to close, reason Other (Planned)\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("Exit code: 0\n"), std::string::npos) << output;
}

// A value that cannot be used: nothing is changed or asked; the box names the entry and why where
// someone sees the screen, and nothing is shown where no one does; the event says where it came
// from.
struct InvalidCase {
  const char* name;
  std::string arguments;
  std::string entry;  // as the box names it
  // As the event names it, where that differs: spelled out, so that nothing in it is misread.
  std::string inEvent;
};

const InvalidCase invalidCases[] = {
    {"DelayNotDigits", "Restart Delay=5m", "Delay=5m"},
    {"DelayNegative", "ShutDown Delay=-1", "Delay=-1"},
    {"DelayOverTenYears", "Restart Delay=315360001", "Delay=315360001"},
    {"DelayWithATrailingBlank", "Restart \"Delay=600 \"", "Delay=600 ", "Delay=600<blank>"},
    {"ReasonOutOfRange", "Restart Reason=P:256:1", "Reason=P:256:1"},
    {"UnknownIfSignedIn", "ShutDown IfSignedIn=Never", "IfSignedIn=Never"},
    {"DelayWithLogout", "Logout Delay=60", "Delay=60"},
    {"MessageWithLogout", "Logout Message=Bye", "Message=Bye"},
    {"MessageOver512Characters", "Restart Message=" + std::string(513, 'x'),
     "Message=" + std::string(513, 'x')},
};

void PrintTo(const InvalidCase& row, std::ostream* out) { *out << row.name; }

class InvalidValue : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidValue, AsksNothingAndNamesTheEntry) {
  const InvalidCase& row = GetParam();
  const std::string& entry = row.entry;
  const std::string& inEvent = row.inEvent.empty() ? row.entry : row.inEvent;
  for (const bool hidden : {false, true}) {
    const RunResult run = RunMarrowdene(
        {.commandLine = MarrowdeneCommandLine(row.arguments), .hiddenWindowStation = hidden});
    EXPECT_EQ(run.exitCode, 87u);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
    // Wine's trace cuts a long text short: the first 100 characters are compared.
    EXPECT_TRUE(run.events[0]
                    .strings.at(Insertion::Invalid)
                    .starts_with(("\"" + inEvent + "\" from the command line: ").substr(0, 100)))
        << run.events[0].strings.at(Insertion::Invalid);
    if (hidden) {
      ASSERT_EQ(run.calls.size(), 1u) << "the setting; no privilege, no request, no box";
      EXPECT_TRUE(run.boxes.empty());
      continue;
    }
    ASSERT_EQ(run.calls.size(), 2u) << "the setting, then the box; no privilege, no request";
    ExpectSettingAsked(run.calls);
    const RelayCall& box = run.calls[1];
    EXPECT_EQ(box.function, "user32.MessageBoxW");
    EXPECT_TRUE(box.Text(1).starts_with(("Wrong parameter given (" + entry + "): ").substr(0, 100)))
        << box.Text(1);
    EXPECT_EQ(box.Text(2), "Parameter error");
    EXPECT_EQ(box.arguments.at(3), "00000000") << "MB_OK";
    EXPECT_EQ(run.boxes, std::vector<std::string>{"Parameter error"});
  }
}

INSTANTIATE_TEST_SUITE_P(Values, InvalidValue, testing::ValuesIn(invalidCases), RowName{});

// IfSignedIn=Skip, with the stand-in listing the sessions: a signed-in user, active or
// disconnected, spares the machine with 1191 before anything is asked; nobody signed in lets the
// request go on; a list that cannot be made ends with the system's error code.
struct SkipCase {
  const char* name;
  std::string sessions;
  bool hidden;
  unsigned long exitCode;
  std::string requestOrBox;
  std::string sessionsString;
  unsigned long id;
};

const SkipCase skipCases[] = {
    {"ActiveUser", "0:Disconnected:;1:Active:alice", false, 1191, NeitherRequestNorBox,
     "signed in: 1 Active alice", Marrowdene::SkippedEvent},
    {"DisconnectedUserUnattended", "0:Disconnected:;2:Disconnected:bob", true, 1191,
     NeitherRequestNorBox, "signed in: 2 Disconnected bob", Marrowdene::SkippedEvent},
    {"NobodyOnTheScreen", "0:Disconnected:;65536:Listen:", false, 0, "ExitWindowsEx flags 2",
     "nobody signed in", Marrowdene::RestartAcceptedEvent},
    {"NobodyUnattended", "0:Disconnected:", true, 0, "InitiateSystemShutdownExW force 0 reboot 1",
     "nobody signed in", Marrowdene::RestartAcceptedEvent},
    {"ListingFails", "fail:5", true, 5, NeitherRequestNorBox, "could not be read",
     Marrowdene::SessionsUnreadEvent},
};

void PrintTo(const SkipCase& row, std::ostream* out) { *out << row.name; }

class SkipIfSignedIn : public testing::TestWithParam<SkipCase> {
 protected:
  static void SetUpTestSuite() { InstallWtsapiStandIn(); }
};

TEST_P(SkipIfSignedIn, ListsTheSessionsBeforeAnyRequest) {
  const SkipCase& row = GetParam();
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Restart IfSignedIn=Skip"),
                     .hiddenWindowStation = row.hidden,
                     .testSessions = row.sessions});
  EXPECT_EQ(run.exitCode, row.exitCode);
  EXPECT_EQ(RequestOrBox(run), row.requestOrBox);
  if (row.exitCode != 0) {
    EXPECT_EQ(run.calls.size(), 1u) << "the setting; no privilege change, no request";
  }
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, row.id);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Sessions), row.sessionsString);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Options), "IfSignedIn=Skip");
}

INSTANTIATE_TEST_SUITE_P(Sessions, SkipIfSignedIn, testing::ValuesIn(skipCases), RowName{});

}  // namespace
}  // namespace EndToEnd
