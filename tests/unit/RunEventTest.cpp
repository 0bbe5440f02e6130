// The run's event as composed from its outcome and the parameter store's record: which ID and
// level each outcome gets, where each word came from, how entries are shown (control characters
// and trailing blanks spelled out, caps with a count of what was left out), and that a writer that
// refuses is tried once and changes nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/RunEvent.h"
#include "tests/support/RowName.h"

namespace {

using Frame::TMessageBoxFate;
using Marrowdene::TEventLevel;
using Quennick::TFileFate;
using Quennick::TRequestCall;

// A parameter store filled source by source, as the module's start-up fills it.
struct TStore {
  Quennick::TParamList list;
  Quennick::TParamSources sources;

  // The command line (an empty name) or a parameter file, with its items.
  void Add(std::string name, const std::vector<std::string>& items,
           TFileFate fate = TFileFate::Read) {
    const std::size_t first = list.EntryCount();
    for (const std::string& item : items) list.AppendItem(item);
    Quennick::RecordSource(sources, list, first, {.Name = std::move(name), .Fate = fate});
  }
};

// The choice the list makes, by the action's word ("" for none).
Marrowdene::TActionChoice Choice(std::string_view word, bool force = false) {
  for (const Marrowdene::TActionWord& action : Marrowdene::ActionWords) {
    if (action.Word == word) return {.Action = &action, .Force = force};
  }
  return {.Action = nullptr, .Force = force};
}

Marrowdene::TRunEvent Compose(const TStore& store, const Marrowdene::TRunOutcome& outcome,
                              Quennick::LeadByteTest isLeadByte) {
  return Marrowdene::ComposeRunEvent(store.list, store.sources, outcome, isLeadByte);
}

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
  std::optional<TMessageBoxFate> box;
  TEventLevel level;
  unsigned long id;
  // What the options beside the words add to the outcome.
  unsigned long timeout = 0;
  Marrowdene::TRunOptions options = {};
  bool dryRun = false;
  std::optional<Marrowdene::TSkipDecision> sessions = std::nullopt;
  bool invalid = false;
};

const Marrowdene::TRunOptions AbortOption = {.Abort = true};
const Marrowdene::TSkipDecision SomeoneSignedIn = {.ExitCode = 1191, .SignedIn = {}};

const OutcomeCase outcomeCases[] = {
    {"Accepted", "ShutDown", 0, TRequestCall::ExitWindows, std::nullopt, TEventLevel::Information,
     Marrowdene::RequestAcceptedEvent},
    {"AcceptedUnattended", "Restart", 0, TRequestCall::SystemShutdown, std::nullopt,
     TEventLevel::Information, Marrowdene::RequestAcceptedEvent},
    {"RefusedWithoutPrivilege", "ShutDown", 1314, TRequestCall::ExitWindows, std::nullopt,
     TEventLevel::Error, Marrowdene::RequestRefusedEvent},
    // Windows itself may answer 50 to a request made: that is a refusal, not the program's.
    {"RefusedBySystemWithFifty", "Logout", 50, TRequestCall::ExitWindows, std::nullopt,
     TEventLevel::Error, Marrowdene::RequestRefusedEvent},
    {"LogoutNotAsked", "Logout", 50, TRequestCall::None, std::nullopt, TEventLevel::Error,
     Marrowdene::LogoffRefusedEvent},
    {"NoWordBoxAnswered", "", 87, TRequestCall::None, TMessageBoxFate::Answered, TEventLevel::Error,
     Marrowdene::NoWordEvent},
    {"NoWordNoOneToSee", "", 87, TRequestCall::None, TMessageBoxFate::NoOneToSee,
     TEventLevel::Error, Marrowdene::NoWordEvent},
    {"BoxNotShown", "", 1400, TRequestCall::None, TMessageBoxFate::NotShown, TEventLevel::Error,
     Marrowdene::BoxNotShownEvent},
    // Only a countdown accepted is a countdown started; a message alone is an immediate request.
    {"CountdownStarted", "Restart", 0, TRequestCall::SystemShutdown, std::nullopt,
     TEventLevel::Information, Marrowdene::CountdownStartedEvent, 600},
    {"CountdownRefused", "Restart", 1190, TRequestCall::SystemShutdown, std::nullopt,
     TEventLevel::Error, Marrowdene::RequestRefusedEvent, 600},
    {"Aborted", "", 0, TRequestCall::None, std::nullopt, TEventLevel::Information,
     Marrowdene::ShutdownAbortedEvent, 0, AbortOption},
    {"AbortWithNonePending", "", 1116, TRequestCall::None, std::nullopt, TEventLevel::Error,
     Marrowdene::RequestRefusedEvent, 0, AbortOption},
    {"SkippedForASignedInUser",
     "Restart",
     1191,
     TRequestCall::None,
     std::nullopt,
     TEventLevel::Information,
     Marrowdene::SkippedEvent,
     0,
     {},
     false,
     SomeoneSignedIn},
    {"SkippedAsTheSessionsWereUnread",
     "Restart",
     5,
     TRequestCall::None,
     std::nullopt,
     TEventLevel::Error,
     Marrowdene::SkippedEvent,
     0,
     {},
     false,
     Marrowdene::TSkipDecision{.ExitCode = 5, .SignedIn = {}}},
    {"NobodySignedInGoesOn",
     "Restart",
     0,
     TRequestCall::ExitWindows,
     std::nullopt,
     TEventLevel::Information,
     Marrowdene::RequestAcceptedEvent,
     0,
     {},
     false,
     Marrowdene::TSkipDecision{}},
    {"DryRunOfARequest",
     "Restart",
     0,
     TRequestCall::ExitWindows,
     std::nullopt,
     TEventLevel::Information,
     Marrowdene::DryRunEvent,
     0,
     {},
     true},
    {"DryRunOfASkip",
     "Restart",
     1191,
     TRequestCall::None,
     std::nullopt,
     TEventLevel::Information,
     Marrowdene::DryRunEvent,
     0,
     {},
     true,
     SomeoneSignedIn},
    {"DryRunWithoutAWord",
     "",
     87,
     TRequestCall::None,
     std::nullopt,
     TEventLevel::Information,
     Marrowdene::DryRunEvent,
     0,
     {},
     true},
    {"InvalidValue",
     "Restart",
     87,
     TRequestCall::None,
     TMessageBoxFate::Answered,
     TEventLevel::Error,
     Marrowdene::InvalidValueEvent,
     0,
     {},
     false,
     std::nullopt,
     true},
    {"InvalidValueInADryRun",
     "Restart",
     87,
     TRequestCall::None,
     std::nullopt,
     TEventLevel::Error,
     Marrowdene::InvalidValueEvent,
     0,
     {},
     true,
     std::nullopt,
     true},
};

class RunEventOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(RunEventOutcome, GetsItsIdAndLevel) {
  const OutcomeCase& row = GetParam();
  Marrowdene::TRunOutcome outcome = {.Choice = Choice(row.action),
                                     .Request = {.Call = row.call, .Timeout = row.timeout},
                                     .Box = row.box,
                                     .ExitCode = row.exitCode};
  outcome.Options = row.options;
  outcome.DryRun = row.dryRun;
  outcome.Sessions = row.sessions;
  if (row.invalid) outcome.Invalid = Marrowdene::TInvalidEntry{0, "Delay=5m", "not digits"};
  const Marrowdene::TRunEvent event = Compose(TStore(), outcome, NoLeadBytes);
  EXPECT_EQ(event.Id, row.id);
  EXPECT_EQ(event.Level, row.level);
  ASSERT_EQ(event.Strings.size(), 13u);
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
  EXPECT_EQ(Marrowdene::VisibleEntry(Quennick::HeadOf(row.entry),
                                     row.shiftJis ? ShiftJisLeadByte : NoLeadBytes),
            row.shown);
}

INSTANTIATE_TEST_SUITE_P(Entries, RunEventVisibleEntry, testing::ValuesIn(visibleCases), RowName());

TEST(RunEventEntries, ListsAtMostTheCapAndCountsTheRest) {
  TStore store;
  std::vector<std::string> arguments;
  arguments.reserve(18);
  for (int i = 0; i < 18; ++i) arguments.push_back("c" + std::to_string(i));
  store.Add("", arguments);
  store.Add("C:\\T\\AllProg.PAR", {"f0", "f1 # f2", "f3", "f4", "f5", "f6", "f7"});
  const Marrowdene::TRunEvent event = Compose(store, {.ExitCode = 87}, NoLeadBytes);
  // 18 from the command line, then 2 of the file's 8 entries: an item cut at " # " is two, and
  // the cap falls between them.
  std::string expected = "the command line: ";
  for (int i = 0; i < 18; ++i) expected += (i > 0 ? ", \"c" : "\"c") + std::to_string(i) + "\"";
  expected += "; C:\\T\\AllProg.PAR: \"f0\", \"f1\"";
  expected += "; and 6 more entries not listed";
  EXPECT_EQ(event.Strings[Entries], expected);
  EXPECT_EQ(event.Strings[5], "C:\\T\\AllProg.PAR: read, 8 entries");
}

// A parameter file may be huge; the record keeps of it, besides the list, no more than the event
// can show.
TEST(RunEventEntries, TheRecordKeepsOnlyWhatTheEventShows) {
  TStore store;
  const std::string line(1000, 'x');
  store.Add("C:\\T\\AllProg.PAR", std::vector<std::string>(1000, line));
  const Quennick::TParamSource& file = store.sources.back();
  EXPECT_EQ(file.EntriesRead, 1000u);
  ASSERT_EQ(file.Heads.size(), Quennick::KeptHeads);
  for (const Quennick::TEntryHead& entry : file.Heads) {
    EXPECT_EQ(entry.Head, line.substr(0, Quennick::HeadBytes));
    EXPECT_EQ(entry.Size, line.size());
  }
}

TEST(RunEventWords, NameTheFirstSourceOfEachWordAndTheFilesAsFound) {
  TStore store;
  store.Add("", {"force"});
  store.Add("C:\\T\\Tool.PAR", {}, TFileFate::NotFound);
  store.Add("C:\\T\\AllProg.PAR", {"Restart", "Force", "x # ShutDown"}, TFileFate::NotReadToItsEnd);
  const Marrowdene::TRunEvent event =
      Compose(store, {.Choice = Choice("ShutDown", true), .ExitCode = 0}, NoLeadBytes);
  EXPECT_EQ(event.Strings[4],
            "\"ShutDown\" from C:\\T\\AllProg.PAR; \"Restart\" from C:\\T\\AllProg.PAR; "
            "\"Force\" from the command line");
  EXPECT_EQ(event.Strings[5],
            "C:\\T\\Tool.PAR: not found; C:\\T\\AllProg.PAR: found, but not read to its end, 4 "
            "entries");
}

TEST(RunEventCall, SaysWhichCallWithWhichFlagsAndSetting) {
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"),
                                     .Request = {.Call = TRequestCall::ExitWindows,
                                                 .ExitWindowsFlags = 0x6,
                                                 .Reason = Quennick::PlannedOtherReason}};
  Marrowdene::TRunEvent event = Compose(TStore(), outcome, NoLeadBytes);
  EXPECT_EQ(event.Strings[2],
            "ExitWindowsEx with EWX_REBOOT | EWX_FORCE (6), reason Other (Planned)");
  EXPECT_EQ(event.Strings[3], "unknown") << "no setting was decided";

  outcome = {.Choice = Choice("ShutDown"),
             .Request = {.Call = TRequestCall::SystemShutdown,
                         .ForceAppsClosed = true,
                         .Reboot = false,
                         .Reason = Quennick::PlannedOtherReason},
             .Setting = "setting: no one can see the screen (session 0); caller: unknown"};
  event = Compose(TStore(), outcome, NoLeadBytes);
  EXPECT_EQ(event.Strings[2],
            "InitiateSystemShutdownEx for this machine, no message, no delay, no restart, programs "
            "closed by force, reason Other (Planned)");
  EXPECT_EQ(event.Strings[3], outcome.Setting);
}

// What the options add: the message, delay and reason in the call (the reason as number and words),
// the options in effect, the signed-in sessions, and the invalid entry with where it came from.
TEST(RunEventCall, SaysTheCountdownTheReasonAndTheOptions) {
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"),
                                     .Request = {.Call = TRequestCall::SystemShutdown,
                                                 .Reboot = true,
                                                 .Message = "Save your work",
                                                 .Timeout = 600,
                                                 .Reason = 0x80040001}};
  outcome.Options = {
      .Delay = 600, .Message = "Save your work", .Reason = 0x80040001, .SkipIfSignedIn = true};
  outcome.Sessions = Marrowdene::TSkipDecision{};
  Marrowdene::TRunEvent event = Compose(TStore(), outcome, NoLeadBytes);
  EXPECT_EQ(event.Strings[2],
            "InitiateSystemShutdownEx for this machine, message \"Save your work\", delay 600 s, "
            "restart, programs asked to close, reason 0x80040001 (planned, 4:1)");
  EXPECT_EQ(event.Strings[10],
            "delay 600 s; message \"Save your work\"; reason 0x80040001 (planned, 4:1); "
            "IfSignedIn=Skip");
  EXPECT_EQ(event.Strings[11], "nobody signed in");
  EXPECT_EQ(event.Strings[12], "none");

  outcome = {.Choice = Choice("Logout"),
             .Request = {.Call = TRequestCall::ExitWindows, .Reason = 0x40FF0102}};
  outcome.Options.Reason = 0x40FF0102;
  EXPECT_EQ(Compose(TStore(), outcome, NoLeadBytes).Strings[2],
            "ExitWindowsEx with EWX_LOGOFF (0), reason 0x40FF0102 (user defined, 255:258)");
  outcome.Request.Reason = outcome.Options.Reason = 0x00020003;
  EXPECT_EQ(Compose(TStore(), outcome, NoLeadBytes).Strings[2],
            "ExitWindowsEx with EWX_LOGOFF (0), reason 0x00020003 (unplanned, 2:3)");
  EXPECT_EQ(Compose(TStore(), {.Choice = Choice("")}, NoLeadBytes).Strings[10], "none");

  outcome = {.Choice = Choice(""), .ExitCode = 0};
  outcome.Options.Abort = true;
  event = Compose(TStore(), outcome, NoLeadBytes);
  EXPECT_EQ(event.Strings[0], "Abort");
  EXPECT_EQ(event.Strings[2], "AbortSystemShutdown for this machine");

  Frame::TSession alice{1, Frame::TSessionState::Active, "alice", 0};
  Frame::TSession bob{2, Frame::TSessionState::Disconnected, "bob", 0};
  outcome = {.Choice = Choice("ShutDown"), .ExitCode = 1191};
  outcome.Sessions = Marrowdene::TSkipDecision{.ExitCode = 1191, .SignedIn = {alice, bob}};
  EXPECT_EQ(Compose(TStore(), outcome, NoLeadBytes).Strings[11],
            "signed in: 1 Active alice; 2 Disconnected bob");
  outcome.Sessions = Marrowdene::TSkipDecision{.ExitCode = 5, .SignedIn = {}};
  EXPECT_EQ(Compose(TStore(), outcome, NoLeadBytes).Strings[11], "could not be read");
}

TEST(RunEventInvalid, NamesTheEntryWhereItCameFromAndWhy) {
  TStore store;
  store.Add("", {"Restart"});
  store.Add("C:\\T\\AllProg.PAR", {"Delay=5m", "Reason=9"});
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"), .ExitCode = 87};
  outcome.Invalid = Marrowdene::TInvalidEntry{2, "Reason=9", "not of the form"};
  EXPECT_EQ(Compose(store, outcome, NoLeadBytes).Strings[12],
            "\"Reason=9\" from C:\\T\\AllProg.PAR: not of the form");
  outcome.Invalid->Index = 0;
  EXPECT_EQ(Compose(store, outcome, NoLeadBytes).Strings[12],
            "\"Reason=9\" from the command line: not of the form");
}

TEST(RunEventDryRun, PrintsTheGistInAFewLines) {
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart", true),
                                     .Request = {.Call = TRequestCall::ExitWindows,
                                                 .ExitWindowsFlags = 6,
                                                 .Reason = Quennick::PlannedOtherReason},
                                     .ExitCode = 0};
  outcome.DryRun = outcome.Options.WhatIf = true;
  EXPECT_EQ(Marrowdene::DryRunLines(Compose(TStore(), outcome, NoLeadBytes)),
            (std::vector<std::string>{
                "Marrowdene WhatIf: nothing was changed or asked.", "Action: Restart (Force)",
                "Would ask: ExitWindowsEx with EWX_REBOOT | EWX_FORCE (6), reason Other (Planned)",
                "Options: WhatIf", "Sessions: not checked", "Exit code: 0"}));
  outcome.Invalid = Marrowdene::TInvalidEntry{0, "Delay=-1", "not digits"};
  outcome.ExitCode = 87;
  const std::vector<std::string> lines =
      Marrowdene::DryRunLines(Compose(TStore(), outcome, NoLeadBytes));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "Invalid entry: \"Delay=-1\" from an unknown source: not digits");
  EXPECT_EQ(lines[6], "Exit code: 87");
}

// A log that refuses every event, and counts the tries.
class TRefusingLog final : public Marrowdene::TEventWriter {
 public:
  bool Write(const Marrowdene::TRunEvent& /*event*/) override {
    ++tries;
    return false;
  }
  int tries = 0;
};

TEST(RunEventWriting, ARefusedEventIsTriedOnceAndNothingFollows) {
  TRefusingLog log;
  Marrowdene::WriteRunEvent(
      log, Marrowdene::TRunEvent{.Level = TEventLevel::Error, .Id = 1003, .Strings = {}});
  EXPECT_EQ(log.tries, 1);
}

}  // namespace
