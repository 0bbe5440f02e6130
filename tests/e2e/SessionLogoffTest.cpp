// Logout with Sessions=, under Wine with the tests' stand-in wtsapi32.dll, which lists the
// sessions a test chooses and records each WTSSendMessageW and WTSLogoffSession asked of it: which
// sessions are logged off and in what order, that nothing else is asked (no privilege, no
// ExitWindowsEx), a list that cannot be read asking nothing, an unreadable user sparing only its
// own session, DisconnectedFor=, the warning, its wait and the second listing, the dry run,
// today's refusal without Sessions=, and the values that cannot be used.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace Insertion = Marrowdene::Insertion;

// Under Wine every program runs in session 1, the caller's own here.
constexpr const char* Machine =
    "0:Disconnected:;1:Active:alice;2:Disconnected:bob;3:Active:carol;4:Disconnected:dave;"
    "5:Connected:;65536:Listen:";

// The stand-in's record of one logoff: this machine (WTS_CURRENT_SERVER_HANDLE), not waiting.
std::string Logoff(unsigned long session) {
  return "logoff server 0 session " + std::to_string(session) + " wait 0";
}

struct LogoffCase {
  const char* name;
  std::string arguments;
  std::string sessions;
  bool hidden;
  std::vector<std::string> logoffs;
  unsigned long exitCode;
  unsigned long eventId;
  std::string sessionsString;
};

const LogoffCase logoffCases[] = {
    {"DisconnectedAsSystemWould",
     "Logout Sessions=Disconnected",
     Machine,
     true,
     {Logoff(2), Logoff(4)},
     0,
     Marrowdene::SessionsLoggedOffEvent,
     "2 Disconnected bob: logged off; 4 Disconnected dave: logged off"},
    {"AllOnTheScreenTheCallersOwnLast",
     "Logout Force Sessions=All",
     Machine,
     false,
     {Logoff(2), Logoff(3), Logoff(4), Logoff(1)},
     0,
     Marrowdene::SessionsLoggedOffEvent,
     "2 Disconnected bob: logged off; 3 Active carol: logged off; 4 Disconnected dave: logged off; "
     "1 Active alice: logged off"},
    {"ARefusalIsTheExitCodeAndTheRestAreAsked",
     "Logout sessions=all",
     "0:Disconnected:;2:Disconnected:bob:5;3:Active:carol:1722;4:Disconnected:dave",
     true,
     {Logoff(2), Logoff(3), Logoff(4)},
     5,
     Marrowdene::SessionLogoffFailedEvent,
     "1 session logged off; not logged off: 2, 3. 2 Disconnected bob: refused (error 5); 3 Active "
     "carol: refused (error 1722); 4 Disconnected dave: logged off"},
    {"NoneToLogOff",
     "Logout Sessions=Disconnected",
     "0:Disconnected:;1:Active:alice;65536:Listen:",
     true,
     {},
     0,
     Marrowdene::SessionsLoggedOffEvent,
     "none to log off"},
    {"ListingFailsAsksNothing",
     "Logout Sessions=All",
     "fail:5",
     true,
     {},
     5,
     Marrowdene::SessionsUnreadEvent,
     "could not be read, so none was logged off"},
    {"NameUnreadableSparesOnlyItself",
     "Logout Sessions=Disconnected",
     "2:Disconnected:bob;4:Disconnected:!8;6:Disconnected:CONTOSO\\erin",
     true,
     {Logoff(2), Logoff(6)},
     8,
     Marrowdene::SessionLogoffFailedEvent,
     "2 sessions logged off; not logged off: 4. 2 Disconnected bob: logged off; 4 Disconnected "
     "user unreadable (8): spared, as its user could not be read; 6 Disconnected CONTOSO\\erin: "
     "logged off"},
    // Only where Windows says the session has been left long enough: at the minimum, not a second
    // less, never where its time is unreadable or ahead of the clock.
    {"DisconnectedForAsANightlyTask",
     "Logout Sessions=Disconnected DisconnectedFor=7200 Strict",
     "1:Active:alice;2:Disconnected:CONTOSO\\bob::7200;3:Disconnected:carol::7199",
     true,
     {Logoff(2)},
     0,
     Marrowdene::SessionsLoggedOffEvent,
     "2 Disconnected CONTOSO\\bob, disconnected 7200 s: logged off; 3 Disconnected carol, "
     "disconnected 7199 s: left, disconnected for less than 7200 s"},
    {"DisconnectTimeUnreadableOrAhead",
     "Logout Sessions=All DisconnectedFor=0",
     "4:Disconnected:dave::!5;6:Disconnected:erin::-10",
     true,
     {},
     0,
     Marrowdene::SessionsLoggedOffEvent,
     "4 Disconnected dave: left, as since when it is disconnected could not be read (error 5); 6 "
     "Disconnected erin, disconnected -10 s: left, as its disconnect time is later than the "
     "system's current time"},
    // Without Sessions= a logout is what it was: refused with 50 where nobody sees the screen.
    {"WithoutSessionsRefusedAsToday",
     "Logout Force",
     Machine,
     true,
     {},
     50,
     Marrowdene::LogoffRefusedEvent,
     "not checked"},
};

void PrintTo(const LogoffCase& row, std::ostream* out) { *out << row.name; }

class SessionLogoff : public testing::TestWithParam<LogoffCase> {
 protected:
  static void SetUpTestSuite() { InstallWtsapiStandIn(); }
};

TEST_P(SessionLogoff, LogsTheChosenSessionsOffAndAsksNothingElse) {
  const LogoffCase& row = GetParam();
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(row.arguments),
                                       .hiddenWindowStation = row.hidden,
                                       .testSessions = row.sessions});
  EXPECT_EQ(run.logoffs, row.logoffs);
  EXPECT_EQ(run.exitCode, row.exitCode);
  ASSERT_EQ(run.calls.size(), 1u) << "the setting; no privilege, no request, no box; then: "
                                  << run.calls.back().function;
  ExpectSettingAsked(run.calls);
  EXPECT_EQ(RequestOrBox(run), NeitherRequestNorBox);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, row.eventId);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Sessions), row.sessionsString);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionLogoff, testing::ValuesIn(logoffCases), RowName{});

// A dry run lists the sessions, says which it would log off, and asks nothing.
TEST(SessionLogoffDryRun, ListsWhatItWouldLogOffAndAsksNothing) {
  InstallWtsapiStandIn();
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("WhatIf Logout Sessions=Disconnected"),
                     .hiddenWindowStation = true,
                     .testSessions = Machine});
  EXPECT_TRUE(run.logoffs.empty());
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.calls.size(), 1u) << "the setting only";
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::DryRunEvent);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Call),
            "WTSLogoffSession on this machine for each session named, without waiting");
  EXPECT_EQ(run.events[0].strings.at(Insertion::Sessions),
            "2 Disconnected bob: to be logged off; 4 Disconnected dave: to be logged off");
}

// The warning: a message to each active session, not waited for, then the wait, the sessions
// listed again, and the logoffs of those that still hold the same user.
TEST(SessionLogoffWarning, WarnsWaitsListsAgainThenLogsOff) {
  InstallWtsapiStandIn();
  const auto started = std::chrono::steady_clock::now();
  // Meanwhile carol signed out and mallory signed in to her ID; dave signed out.
  const RunResult run = RunMarrowdene(
      {.commandLine = MarrowdeneCommandLine("Logout Sessions=All Delay=2"),
       .hiddenWindowStation = true,
       .testSessions = "1:Active:alice;2:Disconnected:bob;3:Active:carol;4:Active:dave",
       .testSessionsAfterWarning = "1:Active:alice;2:Disconnected:bob;3:Active:mallory"});
  const auto waited = std::chrono::steady_clock::now() - started;
  // MB_OK | MB_ICONWARNING is 0x30; timeout the delay; bWait FALSE.
  const std::string warning =
      " title Marrowdene style 48 timeout 2 wait 0 text You will be signed out in 2 seconds. Save "
      "your work.";
  const std::vector<std::string> expected = {
      "message server 0 session 3" + warning, "message server 0 session 4" + warning,
      "message server 0 session 1" + warning, Logoff(2), Logoff(1)};
  EXPECT_EQ(run.logoffs, expected);
  EXPECT_GE(waited, std::chrono::seconds(2)) << "the run waits out the delay";
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::SessionsLoggedOffEvent);
  EXPECT_EQ(
      run.events[0].strings.at(Insertion::Sessions),
      "2 sessions logged off; not logged off: 3. 2 Disconnected bob: logged off; 3 Active "
      "carol: warned, spared, as after the wait its ID holds 3 Active mallory; 4 Active dave: "
      "warned, signed out during the wait; 1 Active alice: warned, logged off");
}

// The message as written, and a dry run that names who would get it and sends nothing.
TEST(SessionLogoffWarning, DryRunNamesWhoWouldGetTheMessage) {
  InstallWtsapiStandIn();
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(
                                           "WhatIf Logout Sessions=All Delay=600 \"Message=Wartung "
                                           "um 22 Uhr\""),
                                       .hiddenWindowStation = true,
                                       .testSessions = "1:Active:alice;2:Disconnected:bob"});
  EXPECT_TRUE(run.logoffs.empty()) << "no message, no logoff";
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::DryRunEvent);
  EXPECT_TRUE(run.events[0]
                  .strings.at(Insertion::Call)
                  .find("timeout 600 s, without waiting, text \"Wartung um 22 Uhr\"") !=
              std::string::npos)
      << run.events[0].strings.at(Insertion::Call);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Sessions),
            "2 Disconnected bob: to be logged off; 1 Active alice: to get the warning, then be "
            "logged off");
}

// Sessions= other than Disconnected or All, or beside ShutDown or Restart, and the entries that
// stay invalid with Logout: nothing is asked, 87, the box where someone sees the screen.
TEST(SessionLogoffInvalid, AsksNothingAndNamesTheEntry) {
  InstallWtsapiStandIn();
  const struct {
    const char* arguments;
    const char* entry;
    bool alsoWithTheBox = true;  // each box costs seconds: the first rows try the box
  } rows[] = {
      {"Logout Sessions=Active", "Sessions=Active"},
      {"Restart Sessions=All", "Sessions=All"},
      {"ShutDown Force Sessions=Disconnected", "Sessions=Disconnected"},
      {"Logout Sessions=All IfSignedIn=Skip", "IfSignedIn=Skip"},
      {"Logout DisconnectedFor=60", "DisconnectedFor=60", false},
      {"Logout Sessions=Disconnected Delay=60", "Delay=60", false},
      {"Logout Sessions=All Delay=3601", "Delay=3601", false},
  };
  for (const auto& row : rows) {
    for (const bool hidden : {false, true}) {
      if (!hidden && !row.alsoWithTheBox) continue;
      const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine(row.arguments),
                                           .hiddenWindowStation = hidden,
                                           .testSessions = Machine});
      EXPECT_TRUE(run.logoffs.empty()) << row.arguments;
      EXPECT_EQ(run.exitCode, 87u) << row.arguments;
      EXPECT_EQ(RequestOrBox(run), hidden ? NeitherRequestNorBox : ParameterErrorBox)
          << row.arguments;
      ASSERT_EQ(run.events.size(), 1u) << row.arguments;
      EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent) << row.arguments;
      EXPECT_TRUE(run.events[0]
                      .strings.at(Insertion::Invalid)
                      .starts_with("\"" + std::string(row.entry) + "\" from the command line: "))
          << run.events[0].strings.at(Insertion::Invalid);
    }
  }
}

}  // namespace
}  // namespace EndToEnd
