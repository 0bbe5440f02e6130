// The run's event as composed from its report: which ID and level each outcome gets, how entries
// are shown (control characters and trailing blanks spelled out, caps with a count of what was
// left out), and that a writer that refuses is tried once and changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/RunEvent.h"
#include "tests/support/RowName.h"

namespace {

using Quennick::TEventLevel;
using Quennick::TParameterBox;
using Quennick::TRequestCall;
using Quennick::TRunReport;

bool NoLeadBytes(unsigned char /*byte*/) { return false; }
// Shift-JIS: 0x81-0x9F and 0xE0-0xFC begin a two-byte character.
bool ShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr std::size_t Code = 6, Entries = 8;

struct OutcomeCase {
  const char* name;
  const char* action;
  unsigned long exitCode;
  TRequestCall call;
  TParameterBox box;
  TEventLevel level;
  unsigned long id;
};

const OutcomeCase outcomeCases[] = {
    {"Accepted", "ShutDown", 0, TRequestCall::ExitWindows, TParameterBox::NotNeeded,
     TEventLevel::Information, Quennick::RequestAcceptedEvent},
    {"AcceptedUnattended", "Restart", 0, TRequestCall::SystemShutdown, TParameterBox::NotNeeded,
     TEventLevel::Information, Quennick::RequestAcceptedEvent},
    {"RefusedWithoutPrivilege", "ShutDown", 1314, TRequestCall::ExitWindows,
     TParameterBox::NotNeeded, TEventLevel::Error, Quennick::RequestRefusedEvent},
    // Windows itself may answer 50 to a request made: that is a refusal, not the program's.
    {"RefusedBySystemWithFifty", "Logout", 50, TRequestCall::ExitWindows, TParameterBox::NotNeeded,
     TEventLevel::Error, Quennick::RequestRefusedEvent},
    {"LogoutNotAsked", "Logout", 50, TRequestCall::None, TParameterBox::NotNeeded,
     TEventLevel::Error, Quennick::LogoffRefusedEvent},
    {"NoWordBoxAnswered", "", 87, TRequestCall::None, TParameterBox::Answered, TEventLevel::Error,
     Quennick::NoWordEvent},
    {"NoWordNoOneToSee", "", 87, TRequestCall::None, TParameterBox::NoOneToSee, TEventLevel::Error,
     Quennick::NoWordEvent},
    {"BoxNotShown", "", 1400, TRequestCall::None, TParameterBox::NotShown, TEventLevel::Error,
     Quennick::BoxNotShownEvent},
};

class RunEventOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(RunEventOutcome, GetsItsIdAndLevel) {
  const OutcomeCase& row = GetParam();
  TRunReport report;
  report.Call = row.call;
  report.Box = row.box;
  const Quennick::TRunEvent event = Quennick::ComposeRunEvent(
      report, {.Action = row.action, .Force = false, .ExitCode = row.exitCode, .SystemText = ""},
      NoLeadBytes);
  EXPECT_EQ(event.Id, row.id);
  EXPECT_EQ(event.Level, row.level);
  ASSERT_EQ(event.Strings.size(), 10u);
  EXPECT_EQ(event.Strings[Code], std::to_string(row.exitCode));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RunEventOutcome, testing::ValuesIn(outcomeCases), RowName());

struct VisibleCase {
  const char* name;
  std::string entry;
  std::string shown;
  bool shiftJis = false;
};

const VisibleCase visibleCases[] = {
    {"PlainStaysAsItIs", "Restart", "\"Restart\""},
    {"TrailingBlanksSpelledOut", "Restart  ", "\"Restart<blank><blank>\""},
    {"InnerBlankStays", "a b", "\"a b\""},
    {"OnlyBlanks", "  ", "\"<blank><blank>\""},
    {"TabAndControlBytes", std::string("a\tb\x01\x7F", 5), "\"a<tab>b<0x01><0x7F>\""},
    {"NulByte", std::string("x\0y", 3), "\"x<0x00>y\""},
    {"Empty", "", "\"\""},
    {"CutAfterTheCapWithTheBytesLeft", std::string(70, 'x'),
     "\"" + std::string(64, 'x') + "\"... (6 more bytes)"},
    {"OneByteOverTheCap", std::string(64, 'x') + " ",
     "\"" + std::string(64, 'x') + "\"... (1 more byte)"},
    // A two-byte character across the cap is left out whole; its second byte is not a control.
    {"NeverCutsATwoByteCharacter", std::string(63, 'x') + "\x95\x5C",
     "\"" + std::string(63, 'x') + "\"... (2 more bytes)", true},
    {"SecondByteIsNoControl", "\x81\x09", "\"\x81\x09\"", true},
};

class RunEventVisibleEntry : public testing::TestWithParam<VisibleCase> {};

TEST_P(RunEventVisibleEntry, ShowsWhatTheEntryHolds) {
  const VisibleCase& row = GetParam();
  EXPECT_EQ(Quennick::VisibleEntry(Quennick::ListedEntry(row.entry),
                                   row.shiftJis ? ShiftJisLeadByte : NoLeadBytes),
            row.shown);
}

INSTANTIATE_TEST_SUITE_P(Entries, RunEventVisibleEntry, testing::ValuesIn(visibleCases), RowName());

TEST(RunEventEntries, ListsAtMostTheCapAndCountsTheRest) {
  TRunReport report;
  for (int i = 0; i < 18; ++i) report.AddItem(report.CommandLine, "c" + std::to_string(i));
  report.ParamFiles.push_back({.Name = "C:\\T\\AllProg.PAR", .Found = true, .Read = true});
  for (const char* line : {"f0", "f1 # f2", "f3", "f4", "f5", "f6", "f7"}) {
    report.AddItem(report.ParamFiles.back().Entries, line);
  }
  const Quennick::TRunEvent event =
      Quennick::ComposeRunEvent(report, {.ExitCode = 87}, NoLeadBytes);
  // 18 from the command line, then 2 of the file's 8 entries: an item cut at " # " is two, and
  // the cap falls between them.
  std::string expected = "the command line: ";
  for (int i = 0; i < 18; ++i) expected += (i > 0 ? ", \"c" : "\"c") + std::to_string(i) + "\"";
  expected += "; C:\\T\\AllProg.PAR: \"f0\", \"f1\"";
  expected += "; and 6 more entries not listed";
  EXPECT_EQ(event.Strings[Entries], expected);
  EXPECT_EQ(event.Strings[5], "C:\\T\\AllProg.PAR: read, 8 entries");
}

// A parameter file may be huge; the report keeps of it no more than the event can show.
TEST(RunEventEntries, TheReportKeepsOnlyWhatTheEventShows) {
  TRunReport report;
  report.ParamFiles.push_back({.Name = "C:\\T\\AllProg.PAR", .Found = true, .Read = true});
  const std::string line(1000, 'x');
  for (int i = 0; i < 1000; ++i) report.AddItem(report.ParamFiles.back().Entries, line);
  const Quennick::TEntrySummary& entries = report.ParamFiles.back().Entries;
  EXPECT_EQ(entries.Count, 1000u);
  ASSERT_EQ(entries.Listed.size(), Quennick::ListedEntries);
  for (const Quennick::TListedEntry& entry : entries.Listed) {
    EXPECT_EQ(entry.Head, line.substr(0, Quennick::ListedEntryBytes));
    EXPECT_EQ(entry.Size, line.size());
  }
}

TEST(RunEventWords, NameTheFirstSourceOfEachWordAndTheFilesAsFound) {
  TRunReport report;
  report.AddItem(report.CommandLine, "force");
  report.ParamFiles = {{.Name = "C:\\T\\Tool.PAR", .Found = false, .Read = false},
                       {.Name = "C:\\T\\AllProg.PAR", .Found = true, .Read = false}};
  for (const char* line : {"Restart", "Force", "x # ShutDown"}) {
    report.AddItem(report.ParamFiles.back().Entries, line);
  }
  const Quennick::TRunEvent event = Quennick::ComposeRunEvent(
      report, {.Action = "ShutDown", .Force = true, .ExitCode = 0, .SystemText = ""}, NoLeadBytes);
  EXPECT_EQ(event.Strings[4],
            "\"ShutDown\" from C:\\T\\AllProg.PAR; \"Restart\" from C:\\T\\AllProg.PAR; "
            "\"Force\" from the command line");
  EXPECT_EQ(event.Strings[5],
            "C:\\T\\Tool.PAR: not found; C:\\T\\AllProg.PAR: found, but not read to its end, 4 "
            "entries");
}

TEST(RunEventCall, SaysWhichCallWithWhichFlagsAndSetting) {
  TRunReport report;
  report.Call = TRequestCall::ExitWindows;
  report.ExitWindowsFlags = 0x6;
  Quennick::TRunEvent event = Quennick::ComposeRunEvent(report, {.Action = "Restart"}, NoLeadBytes);
  EXPECT_EQ(event.Strings[2],
            "ExitWindowsEx with EWX_REBOOT | EWX_FORCE (6), reason Other (Planned)");
  EXPECT_EQ(event.Strings[3], "unknown") << "no setting was decided";

  report.Call = TRequestCall::SystemShutdown;
  report.ForceAppsClosed = true;
  report.Reboot = false;
  report.Setting = "setting: no one can see the screen (session 0); caller: unknown";
  event = Quennick::ComposeRunEvent(report, {.Action = "ShutDown"}, NoLeadBytes);
  EXPECT_EQ(event.Strings[2],
            "InitiateSystemShutdownEx for this machine, no message, no delay, no restart, programs "
            "closed by force, reason Other (Planned)");
  EXPECT_EQ(event.Strings[3], report.Setting);
}

// A log that refuses every event, and counts the tries.
class TRefusingLog final : public Quennick::TEventWriter {
 public:
  bool Write(const Quennick::TRunEvent& /*event*/) override {
    ++tries;
    return false;
  }
  int tries = 0;
};

TEST(RunEventWriting, ARefusedEventIsTriedOnceAndNothingFollows) {
  TRefusingLog log;
  Quennick::WriteRunEvent(
      log, Quennick::TRunEvent{.Level = TEventLevel::Error, .Id = 1003, .Strings = {}});
  EXPECT_EQ(log.tries, 1);
}

}  // namespace
