// What the admin meant, or nothing, under Wine through the relay trace: shutdown.exe's switches
// beside a word, a key of the program's written another way or a letter off, a value cut at
// " # ", entries nobody reads, Strict with a Path= folder that is not there or WhatIf from a file,
// and WhatIf left in a shared AllProg.PAR.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RelayTrace.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

constexpr unsigned ErrorType = 1, WarningType = 2, InformationType = 4;
namespace Insertion = Marrowdene::Insertion;

TEST(ShutdownExeSwitch, BesideAWordAsksNothingAndSaysWhatThisProgramTakes) {
  for (const bool hidden : {false, true}) {
    const RunResult run = RunMarrowdene(
        {.commandLine = MarrowdeneCommandLine("Restart /t 600"), .hiddenWindowStation = hidden});
    EXPECT_EQ(run.exitCode, 87u);
    ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
    EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
    EXPECT_EQ(run.events[0].type, ErrorType);
    EXPECT_EQ(run.events[0].strings.at(Insertion::Invalid),
              "\"/t\" from the command line: a switch of shutdown.exe's, which this program does "
              "not read: it takes Delay=600 instead");
    if (hidden) {
      EXPECT_EQ(run.calls.size(), 1u) << "the setting; no privilege, no request, no box";
      EXPECT_TRUE(run.boxes.empty());
      continue;
    }
    ASSERT_EQ(run.calls.size(), 2u) << "the setting, then the box; no privilege, no request";
    ExpectSettingAsked(run.calls);
    EXPECT_EQ(run.calls[1].function, "user32.MessageBoxW");
    EXPECT_EQ(run.calls[1].Text(1),
              "Wrong parameter given (/t): a switch of shutdown.exe's, which this program does "
              "not read: it takes Delay=600 instead");
    EXPECT_EQ(run.boxes, std::vector<std::string>{"Parameter error"});
  }
}

TEST(ShutdownExeSwitch, WithoutAWordTheMissingWordBoxStaysAsItIs) {
  const RunResult run = RunMarrowdene({.commandLine = MarrowdeneCommandLine("/r /t 600")});
  EXPECT_EQ(run.exitCode, 87u);
  ASSERT_EQ(run.calls.size(), 2u);
  EXPECT_EQ(run.calls[1].Text(1), "Wrong parameters given (Logout, ShutDown, Restart, [Force])");
  ASSERT_EQ(run.events.size(), 1u);
  EXPECT_EQ(run.events[0].id, Marrowdene::NoWordEvent);
}

TEST(MalformedKey, InTheCommonFileAsksNothingAndSaysHowToWriteIt) {
  ProgramFolder folder;
  folder.PutProgram();
  folder.PutFile("{dir}\\AllProg.PAR", "Delay = 600\r\n");
  const RunResult run =
      RunMarrowdene({.commandLine = folder.CommandLine("Restart"), .hiddenWindowStation = true});
  EXPECT_EQ(run.exitCode, 87u);
  EXPECT_EQ(run.calls.size(), 1u) << "the setting; no privilege, no request, no box";
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Invalid),
            folder.Resolved("\"Delay = 600\" from {dir}\\AllProg.PAR: write it as Delay=600: "
                            "the key, then = at once"));
}

// A guard a letter off, with someone signed in: a forced restart where the admin meant to spare
// them, were it not refused. Nothing is asked, and the event names the entry and what it looks
// like.
TEST(NearMiss, AGuardALetterOffAsksNothing) {
  InstallWtsapiStandIn();
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Restart Force IfSigndIn=Skip"),
                     .hiddenWindowStation = true,
                     .testSessions = "1:Active:alice"});
  EXPECT_EQ(run.exitCode, 87u);
  EXPECT_EQ(run.calls.size(), 1u) << "the setting; no privilege, no request, no box";
  EXPECT_TRUE(run.sessionRequests.empty());
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
  EXPECT_EQ(run.events[0].type, ErrorType);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Invalid),
            "\"IfSigndIn=Skip\" from the command line: it looks like IfSignedIn=Skip");
}

// Acted on, as before, but the event is a warning that names each entry nobody reads, and the
// common file's near miss of a key; its other unknown keys belong to the family's other programs.
TEST(UnreadEntries, AnAcceptedRestartWarnsAndNamesEach) {
  ProgramFolder folder;
  folder.PutProgram();
  folder.PutFile("{dir}\\AllProg.PAR", "Relay=1\r\nTimeout=60\r\n");
  const RunResult run = RunMarrowdene({.commandLine = folder.CommandLine("Restart Dly=600")});
  EXPECT_EQ(RequestOrBox(run), "ExitWindowsEx flags 2");
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::RestartAcceptedEvent);
  EXPECT_EQ(run.events[0].type, WarningType);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Warnings),
            folder.Resolved("\"Relay=1\" from {dir}\\AllProg.PAR: it looks like Delay=1, and this "
                            "program does not read it as written; \"Dly=600\" from the command "
                            "line is read by nobody: not a key of this program's"));
}

// The box and the event name an entry as its source wrote it, in letters the ANSI code page lacks:
// Greek and Japanese where it is 1252, the umlaut and the sharp s where it is 932 (Shift-JIS).
TEST(NearMiss, TheBoxAndTheEventShowTheEntryInItsOwnLetters) {
  ASSERT_TRUE(JapaneseLocaleInstalled()) << JapaneseLocale << " is missing (Debian: locales-all)";
  const std::string text =
      "Gr\xC3\xBC\xC3\x9F \xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7 \xE3\x81\x93\xE3\x82\x93";
  const std::string box =
      "Wrong parameter given (Mesage=" + text + "): it looks like Message=" + text;
  const std::string invalid =
      "\"Mesage=" + text + "\" from the command line: it looks like Message=" + text;
  for (const std::string locale : {"", JapaneseLocale}) {
    const RunResult run =
        RunMarrowdene({.commandLine = MarrowdeneCommandLine("Restart \"Mesage=" + text + "\""),
                       .wideCommandLine = true,
                       .locale = locale});
    EXPECT_EQ(run.exitCode, 87u) << locale;
    ASSERT_EQ(run.calls.size(), 2u) << locale << ": the setting, then the box; nothing asked";
    EXPECT_EQ(FromWinePrinted(run.calls[1].Text(1)), box) << locale;
    ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
    EXPECT_EQ(run.events[0].strings.at(Insertion::Invalid), invalid) << locale;
  }
}

// A quoted argument that begins with a key and holds " # ": the list would cut the message and
// read "Force" as a word of its own. Refused whole, in the box and the event.
TEST(CutValue, AQuotedMessageHoldingASeparatorAsksNothing) {
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine(
                         "Restart Delay=600 \"Message=Save your work # Force\"")});
  EXPECT_EQ(run.exitCode, 87u);
  ASSERT_EQ(run.calls.size(), 2u) << "the setting, then the box; no privilege, no request";
  EXPECT_EQ(run.calls[1].function, "user32.MessageBoxW");
  EXPECT_EQ(FromWinePrinted(run.calls[1].Text(1)),
            "Wrong parameter given (Message=Save your work # Force): \" # \" separates "
            "entries, so the value ends before it and the rest is read as entries of their own");
  EXPECT_TRUE(run.sessionRequests.empty());
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
}

// A Path= folder that is not there: with Strict nothing is asked and the run ends with the
// folder's error code; without it the restart is made and its event is a warning.
TEST(Strict, APathFolderThatIsNotThereAsksNothing) {
  ProgramFolder folder;
  folder.PutProgram();
  const std::string missed = folder.Resolved(
      "{dir}\\gone\\Marrowdene.PAR should have been read and was not: the folder "
      "that Path= names is not there (error 3");

  const RunResult strict =
      RunMarrowdene({.commandLine = folder.CommandLine("Restart Strict \"Path={dir}\\gone\"")});
  EXPECT_EQ(strict.exitCode, 3u);
  EXPECT_EQ(strict.calls.size(), 1u) << "the setting; no privilege, no request, no box";
  EXPECT_TRUE(strict.boxes.empty());
  EXPECT_TRUE(strict.sessionRequests.empty());
  ASSERT_EQ(strict.events.size(), 1u) << strict.debugOutput;
  EXPECT_EQ(strict.events[0].id, Marrowdene::ParamFileMissedEvent);
  EXPECT_EQ(strict.events[0].type, ErrorType);
  EXPECT_TRUE(strict.events[0].strings.at(Insertion::Warnings).starts_with(missed))
      << strict.events[0].strings.at(Insertion::Warnings);

  const RunResult lenient =
      RunMarrowdene({.commandLine = folder.CommandLine("Restart \"Path={dir}\\gone\"")});
  EXPECT_EQ(RequestOrBox(lenient), "ExitWindowsEx flags 2");
  EXPECT_EQ(lenient.exitCode, 0u);
  ASSERT_EQ(lenient.events.size(), 1u) << lenient.debugOutput;
  EXPECT_EQ(lenient.events[0].id, Marrowdene::RestartAcceptedEvent);
  EXPECT_EQ(lenient.events[0].type, WarningType);
  EXPECT_TRUE(lenient.events[0].strings.at(Insertion::Warnings).starts_with(missed))
      << lenient.events[0].strings.at(Insertion::Warnings);
}

// WhatIf left in a shared file: every run that reads it asks nothing, and says so as a warning
// that names the file; with WhatIf on the command line as well, the dry run was meant.
TEST(DryRunFromAFile, WhatIfInAllProgParAsksNothingAndWarnsNamingTheFile) {
  ProgramFolder folder;
  folder.PutProgram();
  folder.PutFile("{dir}\\AllProg.PAR", "WhatIf\r\n");
  const RunResult run = RunMarrowdene({.commandLine = folder.CommandLine("Restart")});
  EXPECT_EQ(run.calls.size(), 1u) << "the setting only; then: " << run.calls.back().function;
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_TRUE(run.sessionRequests.empty());
  EXPECT_EQ(run.exitCode, 0u);
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::DryRunEvent);
  EXPECT_EQ(run.events[0].type, WarningType);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Warnings),
            folder.Resolved("no request was made because {dir}\\AllProg.PAR holds WhatIf"));

  const RunResult meant = RunMarrowdene({.commandLine = folder.CommandLine("Restart WhatIf")});
  ASSERT_EQ(meant.events.size(), 1u) << meant.debugOutput;
  EXPECT_EQ(meant.events[0].id, Marrowdene::DryRunEvent);
  EXPECT_EQ(meant.events[0].type, InformationType);
}

// Strict with WhatIf left in a shared file: refused for real (87), so that a scheduler sees every
// machine fail instead of every machine succeed while none restarts.
TEST(Strict, WhatIfFromAFileAsksNothingAndEndsWith87) {
  ProgramFolder folder;
  folder.PutProgram();
  folder.PutFile("{dir}\\AllProg.PAR", "WhatIf\r\n");
  const RunResult run = RunMarrowdene(
      {.commandLine = folder.CommandLine("Strict Restart Force"), .hiddenWindowStation = true});
  EXPECT_EQ(run.exitCode, 87u);
  EXPECT_EQ(run.calls.size(), 1u) << "the setting; no privilege, no request, no box";
  EXPECT_TRUE(run.sessionRequests.empty());
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::InvalidValueEvent);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Invalid),
            folder.Resolved("\"WhatIf\" from {dir}\\AllProg.PAR: Strict, and a parameter file "
                            "holds WhatIf: only the command line makes a dry run"));
}

// A dry run writes its own event whatever it finds: a warning where the real run would refuse.
TEST(DryRunLevel, AValueThatCannotBeUsedIsAWarningNeverAnError) {
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine("Restart Delay=5m WhatIf")});
  EXPECT_EQ(run.exitCode, 87u);
  EXPECT_TRUE(run.boxes.empty());
  ASSERT_EQ(run.events.size(), 1u) << run.debugOutput;
  EXPECT_EQ(run.events[0].id, Marrowdene::DryRunEvent);
  EXPECT_EQ(run.events[0].type, WarningType);
}

}  // namespace
}  // namespace EndToEnd
