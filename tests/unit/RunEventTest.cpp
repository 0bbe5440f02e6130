// The run's event as composed from its outcome and the parameter store's record: which ID and
// level each outcome gets, where each word came from, what became of each file, that names and
// entries are spelled out and every string capped wherever they stand, and the dry run's lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/event/RunEvent.h"
#include "tests/support/RowName.h"

namespace {

namespace Insertion = Marrowdene::Insertion;
using Marrowdene::TBoxStep;
using Marrowdene::TEventLevel;
using Marrowdene::TRunKind;
using Quennick::TFileFate;
using Quennick::TRequestCall;

// A parameter store filled source by source, as the module's start-up fills it.
struct TStore {
  // Entries of all sources stand here one after another, and findings and invalid entries name an
  // entry by its position in this whole list. With two items on the command line, the first entry
  // of the next source is therefore number 2.
  Quennick::TParamList list;
  // One record per source, in the order of the Add calls. Tests refer to a file by its index here
  // (WhatIfFile = 1, RefusedFile = 2), so adding a source before another shifts those numbers.
  Quennick::TParamSources sources;

  // The command line (an empty name) or a parameter file, with its items.
  void Add(std::string name, const std::vector<std::string>& items,
           TFileFate fate = TFileFate::Read, unsigned long error = 0) {
    // Taken before the items go in, because RecordSource is told where this source's entries
    // begin. The number of items would not do as a count: "f1 # f2" is one item but makes two
    // entries.
    const std::size_t first = list.EntryCount();
    for (const std::string& item : items) list.AppendItem(item);
    // Common, FolderFromPath and Trust keep their defaults here. A test that needs them sets them
    // on the stored record afterwards, and has to do so before it calls FindInEntries, which works
    // from these records.
    Quennick::RecordSource(sources, list, first,
                           {.Name = std::move(name), .Fate = fate, .SystemError = error});
  }
};

// The choice the list makes, by the action's word ("" for none).
Marrowdene::TActionChoice Choice(std::string_view word, bool force = false) {
  // The loop must go by reference: the choice keeps a pointer into the ActionWords table, and the
  // address of a copy would dangle as soon as the loop moved on.
  for (const Marrowdene::TActionWord& action : Marrowdene::ActionWords) {
    if (action.Word == word) return {.Action = &action, .Force = force};
  }
  // A word that is not in the table ends here too, so a misspelt word in a test gives a choice
  // without an action rather than an error.
  return {.Action = nullptr, .Force = force};
}

// Stands in for the system's own message texts, which differ with the language of Windows. The
// expected strings can then name the text exactly: code 2 gives "text of 2".
std::string FakeSystemText(unsigned long code) { return "text of " + std::to_string(code); }

// Takes the list and the sources from one store, so that the positions in the records fit the
// list. Tests that look only at the outcome pass a fresh TStore(), whose event then reports no
// parameter file and no entry.
Marrowdene::TRunEvent Compose(const TStore& store, const Marrowdene::TRunOutcome& outcome) {
  return Marrowdene::ComposeRunEvent(store.list, store.sources, outcome,
                                     {.SystemText = FakeSystemText});
}

// One row of the ID and level table. Members with a default may be left out of a row; level and id
// have none, yet a row without them still compiles and would hold zero, so each row must name
// both. Designated initializers follow the order of declaration, so moving a member here means
// reordering the rows that name it.
struct OutcomeCase {
  const char* name;
  const char* action = "";  // "" for none
  TRunKind kind = TRunKind::NoWord;
  unsigned long exitCode = 0;
  TRequestCall call = TRequestCall::None;
  TBoxStep box = TBoxStep::NotNeeded;
  // The default is the everyday case: a file that is simply not there leaves an accepted request
  // at Information. NotLookedAt, IsADirectory and NotReadToItsEnd raise the same request to
  // Warning.
  TFileFate fileFate = TFileFate::NotFound;  // of the one parameter file looked for
  // What the options beside the words add to the outcome.
  unsigned long timeout = 0;
  // Copied whole into the outcome before dryRun is put into its WhatIf, so a WhatIf set here would
  // be overwritten.
  Marrowdene::TRunOptions options = {};
  bool dryRun = false;
  // Empty means that the sessions were not checked. A default TSkipDecision means something else:
  // they were checked and nobody was signed in, as in NobodySignedInGoesOn.
  std::optional<Marrowdene::TSkipDecision> sessions = std::nullopt;
  // Makes the test put an invalid entry into the outcome. The kind does not do it, so an
  // InvalidValue row sets both.
  bool invalid = false;
  TEventLevel level;
  unsigned long id;
};

// Used by the rows without an action word. Abort beside an action word is another case, which the
// RunEventAbort test covers.
const Marrowdene::TRunOptions AbortOption = {.Abort = true};
// Differs from SessionsUnread in nothing but the exit code, and the user list is empty in both.
// That shows the code alone separates a skip as asked, at Information, from sessions that could
// not be read, at Error.
const Marrowdene::TSkipDecision SomeoneSignedIn = {.ExitCode = 1191, .SignedIn = {}};
const Marrowdene::TSkipDecision SessionsUnread = {.ExitCode = 5, .SignedIn = {}};
constexpr TEventLevel Information = TEventLevel::Information, Warning = TEventLevel::Warning,
                      Error = TEventLevel::Error;

// An ID hangs on several members together. A Request with exit code 0 gets the ID of its action,
// or the countdown's where the timeout is not 0; with another code it is RequestRefused if a call
// was made, and LogoffRefused for the Logout with call None. A dry run puts DryRunEvent in place
// of all these, and then only the level tells whether the real run would have gone through: exit
// code 0 gives Information, 1191 gives Warning.
const OutcomeCase outcomeCases[] = {
    {.name = "LogoffAccepted",
     .action = "Logout",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .level = Information,
     .id = Marrowdene::LogoffAcceptedEvent},
    {.name = "ShutdownAccepted",
     .action = "ShutDown",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .level = Information,
     .id = Marrowdene::ShutdownAcceptedEvent},
    {.name = "RestartAcceptedUnattended",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::SystemShutdown,
     .level = Information,
     .id = Marrowdene::RestartAcceptedEvent},
    {.name = "AcceptedWithAFileRead",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::SystemShutdown,
     .fileFate = TFileFate::Read,
     .level = Information,
     .id = Marrowdene::RestartAcceptedEvent},
    // Done, but entries someone wrote for the run may be missing from it.
    {.name = "AcceptedWithAFileNotLookedAt",
     .action = "ShutDown",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .fileFate = TFileFate::NotLookedAt,
     .level = Warning,
     .id = Marrowdene::ShutdownAcceptedEvent},
    {.name = "AcceptedWithADirectoryForAFile",
     .action = "Logout",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .fileFate = TFileFate::IsADirectory,
     .level = Warning,
     .id = Marrowdene::LogoffAcceptedEvent},
    {.name = "AcceptedWithAFileNotReadToItsEnd",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .fileFate = TFileFate::NotReadToItsEnd,
     .level = Warning,
     .id = Marrowdene::RestartAcceptedEvent},
    // Nothing was done: an unread file does not make an error any milder.
    {.name = "RefusedWithAFileNotLookedAt",
     .action = "ShutDown",
     .kind = TRunKind::Request,
     .exitCode = 1314,
     .call = TRequestCall::ExitWindows,
     .fileFate = TFileFate::NotLookedAt,
     .level = Error,
     .id = Marrowdene::RequestRefusedEvent},
    {.name = "RefusedWithoutPrivilege",
     .action = "ShutDown",
     .kind = TRunKind::Request,
     .exitCode = 1314,
     .call = TRequestCall::ExitWindows,
     .level = Error,
     .id = Marrowdene::RequestRefusedEvent},
    // Windows itself may answer 50 to a request made: that is a refusal, not the program's.
    {.name = "RefusedBySystemWithFifty",
     .action = "Logout",
     .kind = TRunKind::Request,
     .exitCode = 50,
     .call = TRequestCall::ExitWindows,
     .level = Error,
     .id = Marrowdene::RequestRefusedEvent},
    {.name = "LogoutNotAsked",
     .action = "Logout",
     .kind = TRunKind::Request,
     .exitCode = 50,
     .level = Error,
     .id = Marrowdene::LogoffRefusedEvent},
    {.name = "NoWordBoxWaits",
     .kind = TRunKind::NoWord,
     .exitCode = 87,
     .box = TBoxStep::ShownAndWaits,
     .level = Error,
     .id = Marrowdene::NoWordEvent},
    {.name = "NoWordNoOneToSee",
     .kind = TRunKind::NoWord,
     .exitCode = 87,
     .box = TBoxStep::NoOneToSee,
     .level = Error,
     .id = Marrowdene::NoWordEvent},
    {.name = "BoxNotShown",
     .kind = TRunKind::NoWord,
     .exitCode = 1400,
     .box = TBoxStep::NotShown,
     .level = Error,
     .id = Marrowdene::BoxNotShownEvent},
    // Only a countdown accepted is a countdown started; a message alone is an immediate request.
    {.name = "CountdownStarted",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::SystemShutdown,
     .timeout = 600,
     .level = Information,
     .id = Marrowdene::CountdownStartedEvent},
    {.name = "CountdownRefused",
     .action = "Restart",
     .kind = TRunKind::Request,
     .exitCode = 1190,
     .call = TRequestCall::SystemShutdown,
     .timeout = 600,
     .level = Error,
     .id = Marrowdene::RequestRefusedEvent},
    {.name = "Aborted",
     .kind = TRunKind::Abort,
     .options = AbortOption,
     .level = Information,
     .id = Marrowdene::ShutdownAbortedEvent},
    {.name = "AbortWithNonePending",
     .kind = TRunKind::Abort,
     .exitCode = 1116,
     .options = AbortOption,
     .level = Information,
     .id = Marrowdene::NothingToAbortEvent},
    {.name = "SkippedForASignedInUser",
     .action = "Restart",
     .kind = TRunKind::Skip,
     .exitCode = 1191,
     .sessions = SomeoneSignedIn,
     .level = Information,
     .id = Marrowdene::SkippedEvent},
    {.name = "SkippedAsTheSessionsWereUnread",
     .action = "Restart",
     .kind = TRunKind::Skip,
     .exitCode = 5,
     .sessions = SessionsUnread,
     .level = Error,
     .id = Marrowdene::SessionsUnreadEvent},
    {.name = "NobodySignedInGoesOn",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .sessions = Marrowdene::TSkipDecision{},
     .level = Information,
     .id = Marrowdene::RestartAcceptedEvent},
    {.name = "DryRunOfARequest",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .dryRun = true,
     .level = Information,
     .id = Marrowdene::DryRunEvent},
    {.name = "DryRunOfASkip",
     .action = "Restart",
     .kind = TRunKind::Skip,
     .exitCode = 1191,
     .dryRun = true,
     .sessions = SomeoneSignedIn,
     .level = Warning,
     .id = Marrowdene::DryRunEvent},
    {.name = "DryRunWithoutAWord",
     .kind = TRunKind::NoWord,
     .exitCode = 87,
     .dryRun = true,
     .level = Warning,
     .id = Marrowdene::DryRunEvent},
    // A dry run warns where the real run would refuse, or where a file should have been read.
    {.name = "DryRunOfARefusedLogout",
     .action = "Logout",
     .kind = TRunKind::Request,
     .exitCode = 50,
     .dryRun = true,
     .level = Warning,
     .id = Marrowdene::DryRunEvent},
    {.name = "DryRunWithAFileNotReadToItsEnd",
     .action = "Restart",
     .kind = TRunKind::Request,
     .call = TRequestCall::ExitWindows,
     .fileFate = TFileFate::NotReadToItsEnd,
     .dryRun = true,
     .level = Warning,
     .id = Marrowdene::DryRunEvent},
    {.name = "InvalidValue",
     .action = "Restart",
     .kind = TRunKind::InvalidValue,
     .exitCode = 87,
     .box = TBoxStep::ShownAndWaits,
     .invalid = true,
     .level = Error,
     .id = Marrowdene::InvalidValueEvent},
    {.name = "InvalidValueInADryRun",
     .action = "Restart",
     .kind = TRunKind::InvalidValue,
     .exitCode = 87,
     .dryRun = true,
     .invalid = true,
     .level = Warning,
     .id = Marrowdene::DryRunEvent},
};

// Empty on purpose: it only ties the row type to the suite, and the TEST_P and INSTANTIATE lines
// find each other by its name.
class RunEventOutcome : public testing::TestWithParam<OutcomeCase> {};

// Builds the same three sources for each row, varies only the fate of the last, and lets the row
// fill the outcome. The outcome is written by hand and not decided by DecideRun, so a failure here
// points at the composing and not at the decision.
TEST_P(RunEventOutcome, GetsItsIdAndLevel) {
  const OutcomeCase& row = GetParam();
  TStore store;
  // This is entry 0, the one the invalid entry below points at. It stands in the list for valid
  // rows as well: the composer takes the verdict from the outcome and does not judge entries
  // itself, so LogoffAccepted stays at Information in spite of it.
  store.Add("", {"Delay=5m"});
  // A second file that is plainly absent, in each row, so that a level above Information cannot
  // come from it.
  store.Add("C:\\T\\Tool.PAR", {}, TFileFate::NotFound, 2);
  // The error is 0 just for a file read in full; the other fates get 5. NotFound gets 5 as well
  // and still leaves an accepted request at Information, so it is the fate and not the code that
  // sets the level.
  store.Add("C:\\T\\AllProg.PAR", {}, row.fileFate, row.fileFate == TFileFate::Read ? 0 : 5);
  Marrowdene::TRunOutcome outcome = {.Choice = Choice(row.action),
                                     .Request = {.Call = row.call, .Timeout = row.timeout},
                                     .Box = row.box,
                                     .ExitCode = row.exitCode,
                                     .Kind = row.kind};
  // Must come before the WhatIf line: it replaces the whole options, and in the other order the
  // dry run would be lost and DryRunOfARequest would get the ID of an accepted restart.
  outcome.Options = row.options;
  outcome.Options.WhatIf = row.dryRun;
  outcome.Sessions = row.sessions;
  // Position 0 has to match "Delay=5m" in the store above, since the composer looks up the entry's
  // source by position.
  if (row.invalid) outcome.Invalid = Marrowdene::TInvalidEntry{0, "Delay=5m", "not digits"};
  const Marrowdene::TRunEvent event = Compose(store, outcome);
  EXPECT_EQ(event.Id, row.id);
  EXPECT_EQ(event.Level, row.level);
  // An ASSERT and not an EXPECT, because the next line indexes the strings: with fewer of them it
  // would read past the end.
  ASSERT_EQ(event.Strings.size(), Marrowdene::EventStringCount);
  // The code goes into the event as plain decimal text, also in a dry run: InvalidValueInADryRun
  // still shows 87.
  EXPECT_EQ(event.Strings[Insertion::ExitCode], std::to_string(row.exitCode));
}

// Each row becomes a test of its own, so one failing outcome does not hide the others. googletest
// wants the generated names unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, RunEventOutcome, testing::ValuesIn(outcomeCases), RowName());

// Names come from outside as well: a "Path=" folder of a command line, a program's folder.
TEST(RunEventNames, AFolderIsSpelledOutWhereverItIsNamed) {
  // Each odd character here would change how the event reads: the line break would split a line,
  // "%%" before a digit is a parameter message to Event Viewer, and the quote would seem to end a
  // quoted entry.
  const std::string folder = "C:\\a\r\n%%5 \"x\"";
  // Spelled out character by character: CR gives <0x0D>, LF gives <0x0A>, each of the two percent
  // signs gives <percent> and each quote <quote>. The blank between 5 and the quote stays, since
  // it stands inside the text.
  const std::string shown = "C:\\a<0x0D><0x0A><percent><percent>5 <quote>x<quote>";
  TStore store;
  store.Add("", {"Path=" + folder});
  store.Add(folder + "\\AllProg.PAR", {"Restart"});
  const Marrowdene::TRunEvent event =
      Compose(store, {.Choice = Choice("Restart"), .ProgramPath = folder + "\\Marrowdene.exe "});
  // The folder reaches this string through the name of the source that holds the word, not through
  // the Path= entry. Names of sources therefore need the same spelling out as entries.
  EXPECT_EQ(event.Strings[Insertion::Words], "\"Restart\" from " + shown + "\\AllProg.PAR");
  EXPECT_EQ(event.Strings[Insertion::Files], shown + "\\AllProg.PAR: read, 1 entry");
  EXPECT_EQ(event.Strings[Insertion::Entries],
            "the command line: \"Path=" + shown + "\"; " + shown + "\\AllProg.PAR: \"Restart\"");
  // The path ends in a blank, which no reader could see at the end of a string, so that one is
  // spelled out as <blank>.
  EXPECT_EQ(event.Strings[Insertion::ProgramPath], shown + "\\Marrowdene.exe<blank>");
}

// "表" in UTF-8: three bytes.
const std::string Hyou = "\xE8\xA1\xA8";

// A 16,000-character folder named in several strings: each is cut on a character boundary, says
// how much it left out, and the whole event stays below what Windows takes.
struct CapCase {
  const char* name;
  // Whole characters only: one to three bytes here. The percent sign is one byte in the folder but
  // nine in the event, as <percent>, so the cut has to respect the spelled-out form and not just
  // UTF-8.
  std::string unit;  // the folder is this, repeated
};

// The widths differ so that the cap does not happen to fall on a character boundary for all of
// them. With single bytes alone, a cut in the middle of a character would go unnoticed.
const CapCase capCases[] = {
    {"SingleByte", "a"},
    {"SpelledOutCharacters", "%"},
    {"Utf8TwoBytes", "\xC3\x84"},
    {"Utf8ThreeBytes", Hyou},
};

class RunEventCap : public testing::TestWithParam<CapCase> {};

TEST_P(RunEventCap, EveryStringAndTheWholeEventStayBelowTheLimits) {
  const CapCase& row = GetParam();
  // Grows by whole units until it holds at least 16,000 bytes, so the folder itself has no broken
  // character. With the three-byte unit it goes from 15,999 to 16,002.
  std::string folder = "C:\\";
  while (folder.size() < 16'000) folder += row.unit;
  TStore store;
  // ShutDown stands on the command line and Force in a file of the long folder. Without that file
  // the string with the words would name only the command line, stay short, and fail the search
  // for the cut below.
  store.Add("", {"Path=" + folder, "ShutDown"});
  store.Add(folder + "\\Marrowdene.PAR", {"Force"});
  // Gives the string with the files a second long path, so it overflows even though this file has
  // no entries.
  store.Add(folder + "\\AllProg.PAR", {}, TFileFate::NotFound, 2);
  const Marrowdene::TRunEvent event = Compose(
      store, {.Choice = Choice("ShutDown", true), .ProgramPath = folder + "\\Marrowdene.exe"});
  // The strings are capped one by one, but together they could still be too much for one event, so
  // the sum is checked against a limit of its own.
  std::size_t total = 0;
  for (const std::string& text : event.Strings) {
    EXPECT_LE(text.size(), Marrowdene::EventStringCap);
    total += text.size();
  }
  EXPECT_LE(total, Marrowdene::EventCap);
  // Checks the caps themselves at compile time: raising one beyond these bounds breaks the build
  // here, before an oversized event could be turned down at run time.
  static_assert(Marrowdene::EventStringCap < 31'839 && Marrowdene::EventCap <= 65'536);

  // Just the strings that name the long folder. The others are short and carry no note, so the
  // search below would fail for them.
  for (const Insertion::TInsertion cut :
       {Insertion::Words, Insertion::Files, Insertion::Entries, Insertion::ProgramPath}) {
    const std::string& text = event.Strings[cut];
    // Searched from the end, because the note is the last thing in a cut string and the kept text
    // before it comes from outside.
    const std::size_t note = text.rfind("... (");
    // Stops the test at the first string without a note. Going on would call substr with npos,
    // which throws and would hide the real message.
    ASSERT_NE(note, std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" more bytes left out)")) << text.substr(note);
    // What is kept ends on a whole character of the folder: a whole spelled-out "%" or character.
    const std::string kept = text.substr(0, note);
    // The kept text is the event's form of the folder, so for the percent sign it has to end on a
    // complete <percent>; ending on "<perc" would be a cut in the wrong place.
    const std::string unit = row.unit == "%" ? "<percent>" : row.unit;
    EXPECT_TRUE(kept.ends_with(unit))
        << "%" << cut + 1 << " ends in " << kept.substr(kept.size() - 12);
    // The count is what the whole string would have held beyond the cut.
    const std::size_t left = std::stoul(text.substr(note + 5));
    // Kept and left out together must be more than the folder alone, as the string holds the
    // folder and text around it. A count of only part of the rest would fall short of this.
    EXPECT_GT(kept.size() + left, 16'000u);
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, RunEventCap, testing::ValuesIn(capCases), RowName());

// The cap applies across sources and not for each one: the command line uses up 18 places and
// leaves 2 to the file.
TEST(RunEventEntries, ListsAtMostTheCapAndCountsTheRest) {
  TStore store;
  std::vector<std::string> arguments;
  arguments.reserve(18);
  for (int i = 0; i < 18; ++i) arguments.push_back("c" + std::to_string(i));
  store.Add("", arguments);
  // Seven items, but eight entries, since the second is cut in two. With the 18 above that makes
  // 26; 20 are listed and 6 counted as the rest.
  store.Add("C:\\T\\AllProg.PAR", {"f0", "f1 # f2", "f3", "f4", "f5", "f6", "f7"});
  const Marrowdene::TRunEvent event = Compose(store, {.ExitCode = 87});
  // 18 from the command line, then 2 of the file's 8 entries: an item cut at " # " is two, and
  // the cap falls between them.
  std::string expected = "the command line: ";
  // Builds "c0", "c1" and so on to "c17", with the comma in front of each but the first, so no
  // separator is left over at the end.
  for (int i = 0; i < 18; ++i) expected += (i > 0 ? ", \"c" : "\"c") + std::to_string(i) + "\"";
  expected += "; C:\\T\\AllProg.PAR: \"f0\", \"f1\"";
  expected += "; and 6 more entries not listed";
  EXPECT_EQ(event.Strings[Insertion::Entries], expected);
  // The list of files still gives the full 8: the cap shortens what is listed, not what is
  // counted.
  EXPECT_EQ(event.Strings[Insertion::Files], "C:\\T\\AllProg.PAR: read, 8 entries");
}

// A parameter file may be huge; the record keeps of it, besides the list, no more than the event
// can show.
TEST(RunEventEntries, TheRecordKeepsOnlyWhatTheEventShows) {
  TStore store;
  const std::string line(1000, 'x');
  // A thousand entries of a thousand bytes, about a megabyte in the list. A record that copied
  // them would hold the same amount a second time.
  store.Add("C:\\T\\AllProg.PAR", std::vector<std::string>(1000, line));
  const Quennick::TParamSource& file = store.sources.back();
  // The full count is kept although most heads are dropped; without it the event could not say how
  // many entries it leaves unlisted.
  EXPECT_EQ(file.EntriesRead, 1000u);
  // Also guards the loop below, which would pass without checking anything if no heads had been
  // kept.
  ASSERT_EQ(file.Heads.size(), Quennick::KeptHeads);
  for (const Quennick::TEntryHead& entry : file.Heads) {
    // Head holds the beginning and Size the length of the whole entry, so a shortened entry can
    // still be told from one that was really this short.
    EXPECT_EQ(entry.Head, line.substr(0, Quennick::KeptHeadBytes));
    EXPECT_EQ(entry.Size, line.size());
  }
}

// The chosen action comes first, although Restart stands before it in the file; the other action
// word follows, and Force comes last. Each is printed in its standard spelling: the command line's
// "force" counts as the first source of "Force", ahead of the file that spells it properly.
TEST(RunEventWords, NameTheFirstSourceOfEachWord) {
  TStore store;
  store.Add("", {"force"});
  store.Add("C:\\T\\Tool.PAR", {}, TFileFate::NotFound, 2);
  // ShutDown is only the second half of its item. It is found because the cut at " # " has made it
  // an entry of its own.
  store.Add("C:\\T\\AllProg.PAR", {"Restart", "Force", "x # ShutDown"});
  const Marrowdene::TRunEvent event =
      Compose(store, {.Choice = Choice("ShutDown", true), .ExitCode = 0});
  EXPECT_EQ(event.Strings[Insertion::Words],
            "\"ShutDown\" from C:\\T\\AllProg.PAR; \"Restart\" from C:\\T\\AllProg.PAR; "
            "\"Force\" from the command line");
}

// A file's fate and error code, and the words that must follow its name. An entry count belongs in
// those words only where something was read.
struct FileCase {
  const char* name;
  TFileFate fate;
  unsigned long error;
  const char* shown;
};

// The two codes under NotFound, and the two under NotLookedAt, share the wording of their fate and
// differ just in the code and its text. A directory carries error 0 and shows no error part at
// all.
const FileCase fileCases[] = {
    {"NotFound", TFileFate::NotFound, 2, "not found (error 2: text of 2)"},
    {"NoSuchFolder", TFileFate::NotFound, 3, "not found (error 3: text of 3)"},
    {"AccessDenied", TFileFate::NotReadToItsEnd, 5,
     "found, but not read to its end (error 5: text of 5), 2 entries"},
    {"NoNetworkPath", TFileFate::NotLookedAt, 53, "could not be looked at (error 53: text of 53)"},
    {"NoSuchShare", TFileFate::NotLookedAt, 67, "could not be looked at (error 67: text of 67)"},
    {"ADirectory", TFileFate::IsADirectory, 0, "a directory, not a file"},
    {"OutOfMemory", TFileFate::NotReadToItsEnd, 14,
     "found, but not read to its end (error 14: text of 14), 2 entries"},
    {"Read", TFileFate::Read, 0, "read, 2 entries"},
};

class RunEventFile : public testing::TestWithParam<FileCase> {};

TEST_P(RunEventFile, SaysWhatBecameOfItWithTheSystemsCode) {
  const FileCase& row = GetParam();
  TStore store;
  // Only a file read in full or in part can have entries, so the other fates get an empty list.
  // Both branches spell out the vector type because a bare braced list cannot stand in a
  // conditional expression.
  store.Add("C:\\T\\AllProg.PAR",
            row.fate == TFileFate::Read || row.fate == TFileFate::NotReadToItsEnd
                ? std::vector<std::string>{"a", "b"}
                : std::vector<std::string>{},
            row.fate, row.error);
  EXPECT_EQ(Compose(store, {.ExitCode = 87}).Strings[Insertion::Files],
            std::string("C:\\T\\AllProg.PAR: ") + row.shown);
}

INSTANTIATE_TEST_SUITE_P(Fates, RunEventFile, testing::ValuesIn(fileCases), RowName());

// The call string is built from the request and the setting string from the outcome's setting. The
// store is empty throughout, so nothing in these texts can come from entries.
TEST(RunEventCall, SaysWhichCallWithWhichFlagsAndSetting) {
  // The flags 0x6 are 0x2 and 0x4, which the event has to take apart into EWX_REBOOT and EWX_FORCE
  // while still giving the number, in decimal.
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"),
                                     .Request = {.Call = TRequestCall::ExitWindows,
                                                 .ExitWindowsFlags = 0x6,
                                                 .Reason = Quennick::PlannedOtherReason}};
  Marrowdene::TRunEvent event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Strings[Insertion::Call],
            "ExitWindowsEx with EWX_REBOOT | EWX_FORCE (6), reason Other (Planned)");
  // An empty description means that the run never got as far as deciding its setting, and the
  // event says so instead of leaving the string blank.
  EXPECT_EQ(event.Strings[Insertion::Setting], "unknown") << "no setting was decided";

  // Assigning the whole outcome also clears the ExitWindowsFlags of the first half, which would
  // otherwise linger in a request that does not use them.
  outcome = {.Choice = Choice("ShutDown"),
             .Request = {.Call = TRequestCall::SystemShutdown,
                         .ForceAppsClosed = true,
                         .Reboot = false,
                         .Reason = Quennick::PlannedOtherReason},
             .Setting = {.Description = "no one can see the screen (session 0); caller: unknown"}};
  event = Compose(TStore(), outcome);
  // What was not asked for is written out too: no message, no delay, no restart. A reader of the
  // event need not know what a missing part would mean.
  EXPECT_EQ(event.Strings[Insertion::Call],
            "InitiateSystemShutdownEx for this machine, no message, no delay, no restart, programs "
            "closed by force, reason Other (Planned)");
  EXPECT_EQ(event.Strings[Insertion::Setting], outcome.Setting.Description);
}

// Abort beside an action word calls nothing off: the event names the action and its request, and
// among the options the Abort that was given.
TEST(RunEventAbort, BesideAnActionWordIsNoAbort) {
  // The action pointer is set as well as Abort, and the action wins. The same option with
  // Choice("") is a real abort, which the countdown test below checks.
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"),
                                     .Request = {.Call = TRequestCall::ExitWindows,
                                                 .ExitWindowsFlags = 0x2,
                                                 .Reason = Quennick::PlannedOtherReason}};
  outcome.Options.Abort = true;
  const Marrowdene::TRunEvent event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Strings[Insertion::Action], "Restart");
  EXPECT_EQ(event.Strings[Insertion::Call],
            "ExitWindowsEx with EWX_REBOOT (2), reason Other (Planned)");
  EXPECT_EQ(event.Strings[Insertion::Options], "Abort");
}

// What the options add: the message, delay and reason in the call (the reason as number and words),
// the options in effect, the signed-in sessions, and the invalid entry with where it came from.
TEST(RunEventCall, SaysTheCountdownTheReasonAndTheOptions) {
  // The reason takes apart as 0x80000000 for planned, 0x00040000 for major 4 and 0x0001 for minor
  // 1, which is why the text reads "planned, 4:1". The message holds a percent sign and quotes, so
  // its spelling out is tested inside a longer string.
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"),
                                     .Request = {.Call = TRequestCall::SystemShutdown,
                                                 .Reboot = true,
                                                 .Message = "Update 100% \"done\"",
                                                 .Timeout = 600,
                                                 .Reason = 0x80040001}};
  // The same values as in the request, given a second time on purpose: the call string reads the
  // request and the options string reads these. Changing one of the two changes only its own
  // string.
  outcome.Options = {.Delay = 600,
                     .Message = "Update 100% \"done\"",
                     .Reason = 0x80040001,
                     .SkipIfSignedIn = true};
  // A default decision has exit code 0 and no users, which must read as "nobody signed in" and not
  // as "not checked".
  outcome.Sessions = Marrowdene::TSkipDecision{};
  Marrowdene::TRunEvent event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Strings[Insertion::Call],
            "InitiateSystemShutdownEx for this machine, message \"Update 100<percent> "
            "<quote>done<quote>\", delay 600 s, restart, programs asked to close, reason "
            "0x80040001 (planned, 4:1)");
  EXPECT_EQ(event.Strings[Insertion::Options],
            "delay 600 s; message \"Update 100<percent> <quote>done<quote>\"; reason 0x80040001 "
            "(planned, 4:1); IfSignedIn=Skip");
  EXPECT_EQ(event.Strings[Insertion::Sessions], "nobody signed in");
  EXPECT_EQ(event.Strings[Insertion::Invalid], "none");

  // 0x40FF0102 splits into 0x40000000 for user defined, 0xFF for major 255 and 0x0102 for minor
  // 258. Both parts are large, so a mask one byte too narrow for the minor would show here as 2.
  outcome = {.Choice = Choice("Logout"),
             .Request = {.Call = TRequestCall::ExitWindows, .Reason = 0x40FF0102}};
  outcome.Options.Reason = 0x40FF0102;
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Call],
            "ExitWindowsEx with EWX_LOGOFF (0), reason 0x40FF0102 (user defined, 255:258)");
  // Neither flag bit is set, which reads as unplanned, with major 2 and minor 3. The request and
  // the options change together to keep the outcome consistent.
  outcome.Request.Reason = outcome.Options.Reason = 0x00020003;
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Call],
            "ExitWindowsEx with EWX_LOGOFF (0), reason 0x00020003 (unplanned, 2:3)");
  // The default reason is not an option someone gave, so the options string stays at "none".
  EXPECT_EQ(Compose(TStore(), {.Choice = Choice("")}).Strings[Insertion::Options], "none");

  // Without an action word the Abort option becomes the action, and the call string names the
  // abort although the request itself holds no call.
  outcome = {.Choice = Choice(""), .ExitCode = 0};
  outcome.Options.Abort = true;
  event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Strings[Insertion::Action], "Abort");
  EXPECT_EQ(event.Strings[Insertion::Call], "AbortSystemShutdown for this machine");

  Platform::TSession alice{1, Platform::TSessionState::Active, "alice", 0};
  Platform::TSession bob{2, Platform::TSessionState::Disconnected, "bob", 0};
  // Each session shows as its ID, state and user, in the order given, with a semicolon between
  // them.
  outcome = {.Choice = Choice("ShutDown"), .ExitCode = 1191};
  outcome.Sessions = Marrowdene::TSkipDecision{.ExitCode = 1191, .SignedIn = {alice, bob}};
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Sessions],
            "signed in: 1 Active alice; 2 Disconnected bob");
  // An empty user list alone would look like nobody being signed in; the exit code other than 0 is
  // what turns it into "could not be read".
  outcome.Sessions = Marrowdene::TSkipDecision{.ExitCode = 5, .SignedIn = {}};
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Sessions], "could not be read");
}

// Logout with Sessions=: its own IDs (accepted every one, or not), the call, the option, and each
// session with what became of it, in order, its user as DOMAIN\user and how long it was
// disconnected; where any was not logged off, how many were and which were not, first; the dry
// run's event says what it would do.
TEST(RunEventLogoffs, NamesEachSessionAndItsLogoff) {
  using Marrowdene::TLogoffStep;
  using Marrowdene::TSessionLogoff;
  // The rows run in a loop and not as tests of their own, so each check prints the row's name.
  struct Row {
    const char* name;
    // In order: the exit code, the error of a failed listing, and the sessions. In these rows a
    // listing error with no sessions means the first listing failed, and one with sessions means
    // the listing after the wait failed.
    Marrowdene::TSessionLogoffs logoffs;
    bool dryRun;
    unsigned long id;
    TEventLevel level;
    std::string call, sessions;
    // Last and with a default, so that only the rows with a warning need to give it.
    unsigned long delay = 0;
  };
  const Platform::TSession alice{1, Platform::TSessionState::Active, "alice", 0, "CONTOSO"};
  // No domain, so he shows without a backslash in front, and a percent sign in the name to check
  // that user names are spelled out like entries.
  Platform::TSession bob{2, Platform::TSessionState::Disconnected, "b%b", 0};
  // The times count 10,000,000 to the second, so the difference is 7260 s. The LL suffix matters:
  // 7260 times 10,000,000 does not fit into a 32-bit int.
  bob.Times = {.DisconnectTime = 1'000'000'000, .CurrentTime = 1'000'000'000 + 7260 * 10'000'000LL};
  // An empty user together with an error code means that the name could not be read, and the event
  // gives the code where the name would stand.
  const Platform::TSession odd{3, Platform::TSessionState::Active, "", 5};
  // Has alice's session ID but is someone else. This is the case where an ID is taken over during
  // the wait, so the user has to be compared and not just the number.
  const Platform::TSession mallory{1, Platform::TSessionState::Active, "mallory", 0, "CONTOSO"};
  const std::string wts =
      "WTSLogoffSession on this machine for each session named, without waiting";
  // Three steps in one string, in the order they happen. The people are told 1 minute while the
  // real wait is 90 s.
  const std::string warnThenWts =
      "WTSSendMessageW to each active session named (title \"Marrowdene\", MB_OK | "
      "MB_ICONWARNING, timeout 90 s, without waiting, text \"You will be signed out in 1 minute. "
      "Save your work.\"), a wait of 90 s and the sessions listed again, then " +
      wts;
  // The leading count appears only where a session was not logged off, and the numbers after "not
  // logged off" are session IDs, not a tally: "not logged off: 2" is bob's session. In
  // WarnedThenSparedAndGone the session that signed out by itself is neither counted nor named
  // there, and the exit code 0 keeps the event at Information. A session without a Result and with
  // the default step is one still to be logged off, as in the dry runs.
  const Row rows[] = {
      {"EveryOneAccepted",
       {0, 0, {{.Session = bob, .Result = 0}, {.Session = alice, .Result = 0}}},
       false,
       Marrowdene::SessionsLoggedOffEvent,
       TEventLevel::Information,
       wts,
       "2 Disconnected b<percent>b, disconnected 7260 s: logged off; 1 Active CONTOSO\\alice: "
       "logged off"},
      {"OneRefused",
       {5, 0, {{.Session = bob, .Result = 5}, {.Session = alice, .Result = 0}}},
       false,
       Marrowdene::SessionLogoffFailedEvent,
       TEventLevel::Error,
       wts,
       "1 session logged off; not logged off: 2. 2 Disconnected b<percent>b, disconnected 7260 s: "
       "refused (error 5); 1 Active CONTOSO\\alice: logged off"},
      // The unreadable user is the error; the others are logged off and counted.
      {"AnUnreadableUserSpared",
       {5,
        0,
        {{.Session = bob, .Result = 0},
         {.Session = odd, .Step = TLogoffStep::UserUnreadable},
         {.Session = alice, .Result = 0}}},
       false,
       Marrowdene::SessionLogoffFailedEvent,
       TEventLevel::Error,
       wts,
       "2 sessions logged off; not logged off: 3. 2 Disconnected b<percent>b, disconnected 7260 s: "
       "logged off; 3 Active user unreadable (5): spared, as its user could not be read; 1 Active "
       "CONTOSO\\alice: logged off"},
      {"WarnedThenSparedAndGone",
       {0,
        0,
        {{.Session = alice,
          .Step = TLogoffStep::OtherUserAfterWait,
          .Found = mallory,
          .Warning = 0},
         {.Session = odd, .Step = TLogoffStep::SignedOutInWait, .Warning = 1722},
         {.Session = bob, .Result = 0}}},
       false,
       Marrowdene::SessionsLoggedOffEvent,
       TEventLevel::Information,
       warnThenWts,
       "1 session logged off; not logged off: 1. 1 Active CONTOSO\\alice: warned, spared, as "
       "after the wait its ID holds 1 Active CONTOSO\\mallory; 3 Active user unreadable (5): the "
       "warning refused (error 1722), signed out during the wait; 2 Disconnected b<percent>b, "
       "disconnected 7260 s: logged off",
       90},
      {"ListedAgainFails",
       {8, 8, {{.Session = alice, .Warning = 0}}},
       false,
       Marrowdene::SessionsUnreadEvent,
       TEventLevel::Error,
       warnThenWts,
       "the sessions could not be listed again after the wait (error 8), so none was logged off: "
       "1 Active CONTOSO\\alice: warned, to be logged off",
       90},
      {"NoneToLogOff",
       {0, 0, {}},
       false,
       Marrowdene::SessionsLoggedOffEvent,
       TEventLevel::Information,
       "none",
       "none to log off"},
      {"SessionsUnread",
       {8, 8, {}},
       false,
       Marrowdene::SessionsUnreadEvent,
       TEventLevel::Error,
       "none",
       "could not be read, so none was logged off"},
      {"DryRun",
       {0, 0, {{.Session = bob}}},
       true,
       Marrowdene::DryRunEvent,
       TEventLevel::Information,
       wts,
       "2 Disconnected b<percent>b, disconnected 7260 s: to be logged off"},
      {"DryRunWithAWarning",
       {0, 0, {{.Session = bob}, {.Session = alice}}},
       true,
       Marrowdene::DryRunEvent,
       TEventLevel::Information,
       warnThenWts,
       "2 Disconnected b<percent>b, disconnected 7260 s: to be logged off; 1 Active "
       "CONTOSO\\alice: to get the warning, then be logged off",
       90},
  };
  for (const Row& row : rows) {
    // Force is set for each row and appears in none of the expected calls.
    Marrowdene::TRunOutcome outcome = {.Choice = Choice("Logout", true),
                                       .ExitCode = row.logoffs.ExitCode,
                                       .Kind = TRunKind::LogOffSessions};
    outcome.Options.Sessions = Marrowdene::TSessionsToLogOff::All;
    outcome.Options.WhatIf = row.dryRun;
    // The delay alone does not bring the warning into the call: it also takes an active session,
    // or one that was warned. DryRun and DryRunWithAWarning differ in both.
    outcome.Options.Delay = row.delay;
    outcome.Logoffs = row.logoffs;
    const Marrowdene::TRunEvent event = Compose(TStore(), outcome);
    EXPECT_EQ(event.Id, row.id) << row.name;
    EXPECT_EQ(event.Level, row.level) << row.name;
    EXPECT_EQ(event.Strings[Insertion::Call], row.call) << row.name;
    EXPECT_EQ(event.Strings[Insertion::Sessions], row.sessions) << row.name;
  }
  // A run that chose Disconnected and found no sessions, enough for checking the options string.
  // The rows above all ran with All.
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Logout")};
  outcome.Options.Sessions = Marrowdene::TSessionsToLogOff::Disconnected;
  outcome.Logoffs = Marrowdene::TSessionLogoffs{};
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Options], "Sessions=Disconnected");
  // Adds a second part to the same option, given in seconds.
  outcome.Options.DisconnectedFor = 7200;
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Options],
            "Sessions=Disconnected; disconnected for at least 7200 s");
  // A session left, not chosen: no call for it, and why it was left.
  Platform::TSession carol{4, Platform::TSessionState::Disconnected, "carol", 0};
  // An error in the times only: the user can be read, but not since when the session is
  // disconnected, so its age is unknown and no "disconnected ... s" is printed.
  carol.Times.Error = 5;
  // With a delay but no one active, no warning and no wait.
  outcome.Options.Delay = 90;
  // Bob is disconnected and could not see a warning, so the call string is the plain logoff in
  // spite of the 90 s.
  outcome.Logoffs = Marrowdene::TSessionLogoffs{0, 0, {{.Session = bob}}};
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Call], wts);
  // Put back to 0 so that the last case depends on the steps alone.
  outcome.Options.Delay = 0;
  // The event reports the step it is handed and does not compare the times again: bob's 7260 s are
  // more than 7200, and the text still says less because the step says so.
  outcome.Logoffs =
      Marrowdene::TSessionLogoffs{0,
                                  0,
                                  {{.Session = bob, .Step = TLogoffStep::NotLongEnough},
                                   {.Session = carol, .Step = TLogoffStep::TimeUnreadable}}};
  const Marrowdene::TRunEvent left = Compose(TStore(), outcome);
  // Sessions are named, but none is to be logged off, so no call may be claimed.
  EXPECT_EQ(left.Strings[Insertion::Call], "none");
  EXPECT_EQ(left.Strings[Insertion::Sessions],
            "2 Disconnected b<percent>b, disconnected 7260 s: left, disconnected for less than "
            "7200 s; 4 Disconnected carol: left, as since when it is disconnected could not be "
            "read (error 5)");
}

// The source is found by the entry's position and not by its text. Both sources hold a Reason=
// entry, so a search by key would name the wrong one for one of the two.
TEST(RunEventInvalid, NamesTheEntryAsWrittenWhereItCameFromAndWhy) {
  TStore store;
  store.Add("", {"Reason=7", "Restart"});
  store.Add("C:\\T\\AllProg.PAR", {"Delay=5m", "Reason=9"});
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"), .ExitCode = 87};
  // Counted over both sources: 0 and 1 are the command line's, 2 is Delay=5m and 3 is the file's
  // Reason=9.
  outcome.Invalid = Marrowdene::TInvalidEntry{3, "Reason=9", "not of the form"};
  EXPECT_EQ(Compose(store, outcome).Strings[Insertion::Invalid],
            "\"Reason=9\" from C:\\T\\AllProg.PAR: not of the form");
  outcome.Invalid = Marrowdene::TInvalidEntry{0, "Reason=7", "not of the form"};
  EXPECT_EQ(Compose(store, outcome).Strings[Insertion::Invalid],
            "\"Reason=7\" from the command line: not of the form");

  // A message too long, in letters the ANSI code page spells as "?": the record holds them.
  const std::size_t first = store.list.EntryCount();
  // The first text is what the list works with, the second what the source really held. The event
  // has to show the second, as "?" would not tell the reader which entry to correct.
  store.list.AppendItem("Message=?%", "Message=\xE3\x81\x93%");
  Quennick::RecordSource(store.sources, store.list, first, {.Name = "C:\\T\\Tool.PAR"});
  // The value first serves twice: it is where the new source begins and also the position of its
  // only entry, here 4.
  outcome.Invalid = Marrowdene::TInvalidEntry{first, "Message=?%", "too long"};
  EXPECT_EQ(Compose(store, outcome).Strings[Insertion::Invalid],
            "\"Message=\xE3\x81\x93<percent>\" from C:\\T\\Tool.PAR: too long");
}

// Where the real run would ask nothing, the dry run says so and why, in the event and on the
// console; never "none".
TEST(RunEventDryRun, SaysWhyARealRunWouldAskNothing) {
  struct Row {
    const char* name;
    TRunKind kind;
    unsigned long exitCode;
    std::string expected;
  };
  // The kind alone does not settle the words. NotPending with code 0 means nothing is pending,
  // with 5 that a sign was unreadable; Skip with 1191 means someone is signed in, with 8 that the
  // sessions could not be read.
  const Row rows[] = {
      {"TooSoon", TRunKind::TooSoon, 0, "nothing: up 290 s, less than MinUptime=3600"},
      {"NotPending", TRunKind::NotPending, 0, "nothing: no restart is pending"},
      {"SignUnread", TRunKind::NotPending, 5,
       "nothing: a pending-restart sign could not be read (error 5)"},
      {"SignedIn", TRunKind::Skip, 1191, "nothing: someone is signed in (IfSignedIn=Skip)"},
      {"SessionsUnread", TRunKind::Skip, 8, "nothing: the sessions could not be read (error 8)"},
      {"Invalid", TRunKind::InvalidValue, 87, "nothing: an entry cannot be used as written"},
      {"NoWord", TRunKind::NoWord, 87, "nothing: no action word"},
      {"FileMissed", TRunKind::FileMissed, 53,
       "nothing: Strict, and a parameter file that should have been read was not (error 53)"},
      {"FileRefused", TRunKind::FileRefused, 1307,
       "nothing: a parameter file could have been written by someone other than an administrator "
       "(error 1307)"},
  };
  for (const Row& row : rows) {
    Marrowdene::TRunOutcome outcome = {
        .Choice = Choice("Restart", true), .ExitCode = row.exitCode, .Kind = row.kind};
    outcome.Options.WhatIf = true;
    // Set for each row, though only TooSoon speaks of it. The 290500 ms are cut to 290 s, and the
    // minimum comes from this decision, not from the options, where it is not set.
    outcome.Uptime = Marrowdene::TUptimeDecision{290500, 3600, true};
    const Marrowdene::TRunEvent event = Compose(TStore(), outcome);
    EXPECT_EQ(event.Strings[Insertion::Call], row.expected) << row.name;
    EXPECT_EQ(Marrowdene::DryRunLines(event)[2], "Would ask " + row.expected) << row.name;
    // The same outcome without WhatIf. Only the dry run explains itself in the call string; a real
    // run that asked nothing says "none" there.
    outcome.Options.WhatIf = false;
    EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::Call], "none")
        << row.name << ": a real run's event names the call it made";
  }
}

// Compares the complete output first, then a fuller case line by line. Lines for an invalid entry,
// warnings and the restart check are missing from the first because that outcome has none of them.
TEST(RunEventDryRun, PrintsTheGistInAFewLines) {
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart", true),
                                     .Request = {.Call = TRequestCall::ExitWindows,
                                                 .ExitWindowsFlags = 6,
                                                 .Reason = Quennick::PlannedOtherReason},
                                     .ExitCode = 0,
                                     .Kind = TRunKind::Request};
  outcome.Options.WhatIf = true;
  EXPECT_EQ(Marrowdene::DryRunLines(Compose(TStore(), outcome)),
            (std::vector<std::string>{
                "Marrowdene WhatIf: nothing was changed or asked.", "Action: Restart (Force)",
                "Would ask: ExitWindowsEx with EWX_REBOOT | EWX_FORCE (6), reason Other (Planned)",
                "Options: WhatIf", "Sessions: not checked", "Parameter files: none looked for",
                "Setting: unknown", "Exit code: 0"}));
  outcome.Invalid = Marrowdene::TInvalidEntry{0, "Delay=-1", "not digits"};
  outcome.ExitCode = 87;
  outcome.Kind = TRunKind::InvalidValue;
  // An invalid value stops the run before a request is planned, so the one from the first half has
  // to go; the outcome would otherwise contradict itself.
  outcome.Request = {};
  TStore store;
  store.Add("", {"Delay=-1", "Restart"});
  store.Add("C:\\T\\AllProg.PAR", {"WhatIf"});
  // Marks the file as the common one. It is set by hand, as Add does not know which file is shared
  // between programs.
  store.sources.back().Common = true;
  // An index into the sources, where 0 is the command line and 1 the file just added.
  // FindInEntries is not called here, so the finding is entered directly.
  outcome.Findings.WhatIfFile = 1;
  outcome.Setting.Description = "someone can see the screen";
  const std::vector<std::string> lines = Marrowdene::DryRunLines(Compose(store, outcome));
  // The eight lines from above plus one for the invalid entry and one for the warnings. The check
  // has to stop the test, since the lines are indexed up to 9 below.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[2], "Would ask nothing: an entry cannot be used as written");
  EXPECT_EQ(lines[5], "Invalid entry: \"Delay=-1\" from the command line: not digits");
  EXPECT_EQ(lines[6], "Warnings: no request was made because C:\\T\\AllProg.PAR holds WhatIf");
  EXPECT_EQ(lines[7], "Parameter files: C:\\T\\AllProg.PAR: read, 1 entry");
  EXPECT_EQ(lines[8], "Setting: someone can see the screen");
  EXPECT_EQ(lines[9], "Exit code: 87");
}

// %16: a file missed in a Path= folder and each entry nobody reads, which make an accepted restart
// a warning; with Strict the missed file stops the run, in an event of its own.
TEST(RunEventWarnings, NameMissedFilesAndUnreadEntries) {
  TStore store;
  store.Add("", {"Restart", "Timeout=600"});
  // Error 3 says that the folder itself is missing. A file not found is usually no cause for a
  // warning; together with the flag on the next line it is, because someone named that folder.
  store.Add("C:\\T\\Tool.PAR", {}, TFileFate::NotFound, 3);
  store.sources.back().FolderFromPath = true;
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"),
                                     .Request = {.Call = TRequestCall::ExitWindows},
                                     .ExitCode = 0,
                                     .Kind = TRunKind::Request};
  // Has to come after FolderFromPath is set: the findings are worked out from the records as they
  // are at this moment and do not follow later changes.
  outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
  const Marrowdene::TRunEvent accepted = Compose(store, outcome);
  EXPECT_EQ(accepted.Id, Marrowdene::RestartAcceptedEvent);
  EXPECT_EQ(accepted.Level, TEventLevel::Warning);
  EXPECT_EQ(accepted.Strings[Insertion::Warnings],
            "C:\\T\\Tool.PAR should have been read and was not: the folder that Path= names is "
            "not there (error 3: text of 3); \"Timeout=600\" from the command line is read by "
            "nobody: not a key of this program's");

  // Only the outcome changes from here on; the store and the missed file stay as they were, so the
  // new ID and level come from Strict and the kind.
  outcome.Findings.Strict = true;
  outcome.Kind = TRunKind::FileMissed;
  outcome.Request = {};
  // The exit code is that of the missed file, 3, so a caller learns the same reason as the event
  // gives.
  outcome.ExitCode = 3;
  const Marrowdene::TRunEvent stopped = Compose(store, outcome);
  EXPECT_EQ(stopped.Id, Marrowdene::ParamFileMissedEvent);
  EXPECT_EQ(stopped.Level, TEventLevel::Error);

  // One of the 25 is named in the text, the Timeout=600 from above, and so 24 remain for the
  // closing count.
  outcome.Findings.UnreadCount = 25;
  EXPECT_TRUE(Compose(store, outcome)
                  .Strings[Insertion::Warnings]
                  .ends_with("; and 24 more entries that nobody reads"));
}

// %16 names what the run could take for another meaning: the common file's near misses, a
// "Path=" in a file, two action words, and a "Path=" folder that held neither file. Any of them
// makes an accepted restart a warning.
TEST(RunEventWarnings, NameWhatCouldHaveMeantSomethingElse) {
  TStore store;
  store.Add("", {"Restart", "Path=D:\\cfg"});
  store.Add("D:\\cfg\\Tool.PAR", {}, TFileFate::NotFound, 2);
  store.Add("D:\\cfg\\AllProg.PAR", {"IfSigndIn=Skip", "Path=E:\\x", "ShutDown"});
  // Source 2 is AllProg.PAR; 0 is the command line and 1 the file not found. Its misspelt key is
  // reported as a near miss, unlike the Timeout=600 above, which is said to be read by nobody.
  store.sources[2].Common = true;
  // Flags both files and leaves out the command line at 0. Tool.PAR is missing but gives no
  // warning yet, since the other file was found in the same folder.
  for (std::size_t file = 1; file < 3; ++file) store.sources[file].FolderFromPath = true;
  // ShutDown is chosen although Restart stands on the command line: the fixed order of the action
  // words decides, not where they were written.
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("ShutDown"),
                                     .Request = {.Call = TRequestCall::ExitWindows},
                                     .ExitCode = 0,
                                     .Kind = TRunKind::Request};
  outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
  const Marrowdene::TRunEvent event = Compose(store, outcome);
  EXPECT_EQ(event.Level, TEventLevel::Warning);
  EXPECT_EQ(event.Strings[Insertion::Warnings],
            "D:\\cfg\\AllProg.PAR holds a Path= entry, which moves no file: the parameter files "
            "are looked for only where the command line's Path= says; more than one action word "
            "(\"ShutDown\" from D:\\cfg\\AllProg.PAR, \"Restart\" from the command line): only "
            "the first of Logout, ShutDown and Restart counts; \"IfSigndIn=Skip\" from "
            "D:\\cfg\\AllProg.PAR: it looks like IfSignedIn=Skip, and this program does not read "
            "it as written");

  // Turns the file that was read into one not found, so that the folder now holds neither. The
  // count of entries goes to 0 with it, as a file that is not there cannot have any.
  store.sources[2].Fate = TFileFate::NotFound;
  store.sources[2].SystemError = 2;
  store.sources[2].EntryCount = 0;
  // Worked out anew, since the earlier findings still describe the file as read.
  outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
  // Only the beginning is compared, so the test does not depend on which other warnings follow.
  EXPECT_TRUE(Compose(store, outcome)
                  .Strings[Insertion::Warnings]
                  .starts_with("the folder that Path= names holds neither parameter file"));
}

// A file that others could have written, as the admin who must fix it reads it: refused by an
// elevated run, which asks nothing and writes an error event of its own (a dry run says the same,
// as a warning); read by a run that is not elevated, whose event becomes a warning that names it.
// Each names the file, and the owner's or the entry's SID with its access mask.
TEST(RunEventTrust, NamesTheFileTheSidAndTheMask) {
  using Platform::TTrustFault;
  // Each row is a fault and the reason it must be given. Owner appears twice: with a SID the text
  // names the owner, with an empty one it says there is none. The mask 0x2 is printed with eight
  // hex digits.
  const struct {
    const char* name;
    Platform::TFileTrust trust;
    const char* why;
  } faults[] = {
      {"OthersMayWrite",
       {.Fault = TTrustFault::OthersMayWrite, .Sid = "S-1-1-0", .Mask = 0x2},
       "S-1-1-0 may write it (access mask 0x00000002)"},
      {"Owner",
       {.Fault = TTrustFault::Owner, .Sid = "S-1-5-32-545"},
       "its owner S-1-5-32-545 is not SYSTEM, Administrators, TrustedInstaller or the caller"},
      {"NoOwner", {.Fault = TTrustFault::Owner}, "it has no owner"},
      {"NullDacl",
       {.Fault = TTrustFault::NullDacl},
       "its DACL is NULL, which lets anyone write it"},
      {"HardLinks", {.Fault = TTrustFault::HardLinks, .Links = 3}, "it has 3 hard links"},
      {"ReparsePoint",
       {.Fault = TTrustFault::ReparsePoint},
       "it is a reparse point (a symbolic link or junction)"},
      {"Unreadable",
       {.Fault = TTrustFault::Unreadable, .Error = 5},
       "its owner and DACL could not be read (error 5: text of 5)"},
  };
  for (const auto& fault : faults) {
    TStore store;
    store.Add("", {"Restart"});
    store.Add("C:\\T\\Tool.PAR", {}, TFileFate::NotFound, 2);
    // The fate Refused with the matching system error, and no entries: what such a file holds must
    // not reach the list.
    store.Add("C:\\T\\AllProg.PAR", {}, TFileFate::Refused, Platform::InvalidOwner);
    store.sources.back().Trust = fault.trust;
    Marrowdene::TRunOutcome outcome = {
        .Choice = Choice("Restart"), .ExitCode = 1307, .Kind = TRunKind::FileRefused};
    outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
    // Found through the fate in the record. The number is the index among the sources, after the
    // command line and Tool.PAR.
    EXPECT_EQ(outcome.Findings.RefusedFile, 2U);
    const Marrowdene::TRunEvent refused = Compose(store, outcome);
    EXPECT_EQ(refused.Id, Marrowdene::ParamFileRefusedEvent) << fault.name;
    EXPECT_EQ(refused.Level, TEventLevel::Error) << fault.name;
    EXPECT_EQ(refused.Strings[Insertion::Box], "not needed") << fault.name;
    // The reason takes the place of the usual error text, so the file's own system code is not
    // printed beside it.
    EXPECT_EQ(refused.Strings[Insertion::Files],
              std::string("C:\\T\\Tool.PAR: not found (error 2: text of 2); C:\\T\\AllProg.PAR: "
                          "refused, not read: ") +
                  fault.why)
        << fault.name;
    EXPECT_EQ(refused.Strings[Insertion::Warnings],
              std::string("C:\\T\\AllProg.PAR was not read: ") + fault.why +
                  "; an elevated run reads only a file that an administrator, SYSTEM, "
                  "TrustedInstaller or the caller owns and nobody else may write")
        << fault.name;

    // Only WhatIf changes. The ID and the level become those of a dry run, while the warning has
    // to stay word for word the same.
    outcome.Options.WhatIf = true;
    const Marrowdene::TRunEvent dryRun = Compose(store, outcome);
    EXPECT_EQ(dryRun.Id, Marrowdene::DryRunEvent) << fault.name;
    EXPECT_EQ(dryRun.Level, TEventLevel::Warning) << fault.name;
    EXPECT_EQ(dryRun.Strings[Insertion::Warnings], refused.Strings[Insertion::Warnings]);
  }

  TStore store;
  store.Add("", {"Restart"});
  store.Add("C:\\T\\AllProg.PAR", {"Force"});
  // The same fault as in the first row, but on a file whose fate is Read. This pair shows that a
  // fault by itself refuses nothing: RefusedFile stays empty and the restart goes through.
  store.sources.back().Trust = faults[0].trust;
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart", true),
                                     .Request = {.Call = TRequestCall::ExitWindows},
                                     .ExitCode = 0,
                                     .Kind = TRunKind::Request};
  outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
  EXPECT_FALSE(outcome.Findings.RefusedFile);
  const Marrowdene::TRunEvent read = Compose(store, outcome);
  EXPECT_EQ(read.Id, Marrowdene::RestartAcceptedEvent);
  EXPECT_EQ(read.Level, TEventLevel::Warning);
  // The list of files says nothing about the fault; it appears in the warnings alone.
  EXPECT_EQ(read.Strings[Insertion::Files], "C:\\T\\AllProg.PAR: read, 1 entry");
  EXPECT_EQ(read.Strings[Insertion::Warnings],
            "C:\\T\\AllProg.PAR could have been written by someone other than an administrator: "
            "S-1-1-0 may write it (access mask 0x00000002); read, as the run is not elevated, but "
            "an elevated run would refuse it");
}

// The findings quote entries as their file wrote them, in UTF-8, spelled out as every entry is: an
// unread one in %16, and a misread key's value and a shutdown.exe switch's next entry in %15's why.
TEST(RunEventFindings, QuoteEntriesAsWritten) {
  TStore store;
  store.Add("", {"Restart"});
  // Taken before both entries, so that they belong to the file. Add is not used here because it
  // passes on a single form of each item, and these need the list's form and the written one.
  const std::size_t first = store.list.EntryCount();
  store.list.AppendItem("Nachricht=?%", "Nachricht=\xC3\xBC%");
  // A known key with a blank and a colon instead of "=". It counts as misread, not as unread, and
  // so lands in the invalid entry while the Nachricht line goes to the warnings.
  store.list.AppendItem("Message : ?\"", "Message : \xE3\x81\x93\"");
  Quennick::RecordSource(store.sources, store.list, first, {.Name = "C:\\T\\Tool.PAR"});
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Restart"), .ExitCode = 87};
  outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
  // The composer shows what the outcome calls invalid and does not look into the findings for it,
  // so the test hands the misread entry over.
  outcome.Invalid = outcome.Findings.Misread;
  const Marrowdene::TRunEvent event = Compose(store, outcome);
  EXPECT_EQ(event.Strings[Insertion::Invalid],
            "\"Message : \xE3\x81\x93<quote>\" from C:\\T\\Tool.PAR: write it as "
            "Message=\xE3\x81\x93<quote>: the key, then = at once");
  EXPECT_EQ(event.Strings[Insertion::Warnings],
            "\"Nachricht=\xC3\xBC<percent>\" from C:\\T\\Tool.PAR is read by nobody: not a key "
            "of this program's");

  store = TStore();
  store.Add("", {"ShutDown", "/c", "Gr\xFC\xDF"});
  // Gives entry 2 its UTF-8 form after the fact, since Add stored the ANSI bytes only. The advice
  // for "/c" quotes the entry that follows the switch, so it is this form that has to show up
  // there.
  store.list.SetAsWritten(2, "Gr\xC3\xBC\xC3\x9F");
  outcome.Findings = Marrowdene::FindInEntries(store.list, store.sources);
  outcome.Invalid = outcome.Findings.Misread;
  EXPECT_EQ(Compose(store, outcome).Strings[Insertion::Invalid],
            "\"/c\" from the command line: a switch of shutdown.exe's, which this program does "
            "not read: it takes Message=Gr\xC3\xBC\xC3\x9F instead");
}

// IfNotPending=Skip and the uptime guard: the check that stopped the run names the event, and %17
// gives the uptime and each sign with its answer, a pending one with the time it was written.
TEST(RunEventPending, NamesTheCheckThatDecidedAndEachSign) {
  using Marrowdene::TSignAnswer;
  // Each sign holds its name, its answer, an error code and the time it was written; the last two
  // are 0 where they do not apply.
  const std::vector<Marrowdene::TSignRead> quiet = {
      {"servicing", TSignAnswer::NotPending, 0, 0},
      {"Windows Update", TSignAnswer::NotPending, 0, 0}};
  Marrowdene::TRunOutcome outcome = {
      .Choice = Choice("Restart"), .ExitCode = 0, .Kind = TRunKind::NotPending};
  outcome.Options.SkipIfNotPending = true;
  // Uptime in milliseconds, minimum in seconds, and whether that is too soon. The 7200999 ms show
  // as 7200 s: the rest is cut off, not rounded.
  outcome.Uptime = Marrowdene::TUptimeDecision{7200999, 3600, false};
  outcome.Signs = Marrowdene::TPendingDecision{quiet, false, 0};
  Marrowdene::TRunEvent event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Id, Marrowdene::NotPendingEvent);
  EXPECT_EQ(event.Level, TEventLevel::Information) << "not needed, as asked";
  EXPECT_EQ(event.Strings[Insertion::RestartCheck],
            "uptime 7200 s, minimum 3600 s; signs: servicing: not pending; Windows Update: not "
            "pending");
  EXPECT_EQ(event.Strings[Insertion::Options], "IfNotPending=Skip");

  // One sign that cannot be read is enough to make this an error, even though the other one
  // answered.
  outcome.Signs = Marrowdene::TPendingDecision{
      {{"servicing", TSignAnswer::Unreadable, 5, 0}, quiet[1]}, false, 5};
  // The kind is still NotPending; the exit code is what moves the event from NotPendingEvent to
  // PendingSignUnreadEvent.
  outcome.ExitCode = 5;
  event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Id, Marrowdene::PendingSignUnreadEvent);
  EXPECT_EQ(event.Level, TEventLevel::Error) << "a sign unread: nothing done, on no guess";
  EXPECT_EQ(event.Strings[Insertion::RestartCheck],
            "uptime 7200 s, minimum 3600 s; signs: servicing: could not be read (error 5); "
            "Windows Update: not pending");

  // The uptime decided first: the signs were not read.
  outcome.Kind = TRunKind::TooSoon;
  outcome.Uptime = Marrowdene::TUptimeDecision{1800000, 3600, true};
  // Removed and not merely emptied: a missing decision is what makes the text say that the signs
  // were not read.
  outcome.Signs.reset();
  outcome.ExitCode = 0;
  event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Id, Marrowdene::UptimeTooShortEvent);
  EXPECT_EQ(event.Level, TEventLevel::Information);
  EXPECT_EQ(event.Strings[Insertion::RestartCheck],
            "uptime 1800 s, minimum 3600 s; signs not read, as the uptime decided");

  // A sign pending, and the restart asked: the accepted restart, with the sign and since when.
  outcome = {.Choice = Choice("Restart"),
             .Request = {.Call = TRequestCall::ExitWindows},
             .ExitCode = 0,
             .Kind = TRunKind::Request};
  outcome.Options.SkipIfNotPending = true;
  // A minimum of 0 that was given is listed among the options. The 3600 s above came from no
  // option, so there the options string did not mention them.
  outcome.Options.MinUptime = 0;
  outcome.Uptime = Marrowdene::TUptimeDecision{5000, 0, false};
  // The time is in Windows file time, counted in steps of 100 ns, and is printed in UTC down to
  // the second.
  outcome.Signs = Marrowdene::TPendingDecision{
      {quiet[0], {"Windows Update", TSignAnswer::Pending, 0, 134420115030000000ULL}}, true, 0};
  event = Compose(TStore(), outcome);
  EXPECT_EQ(event.Id, Marrowdene::RestartAcceptedEvent);
  EXPECT_EQ(event.Strings[Insertion::RestartCheck],
            "uptime 5 s, minimum 0 s; signs: servicing: not pending; Windows Update: pending since "
            "2026-12-17 20:05:03 UTC");
  EXPECT_EQ(event.Strings[Insertion::Options], "IfNotPending=Skip; minimum uptime 0 s");

  // Then the sessions: someone signed in spares the machine after all.
  outcome.Kind = TRunKind::Skip;
  // The signs and the uptime stay in the outcome, and the kind decides the ID: a pending restart
  // does not outweigh someone signed in.
  outcome.Sessions = SomeoneSignedIn;
  outcome.ExitCode = 1191;
  EXPECT_EQ(Compose(TStore(), outcome).Id, Marrowdene::SkippedEvent);

  // A dry run says what it read, in a line of its own.
  outcome.Options.WhatIf = true;
  // Nine lines: the usual eight and the one for the restart check, which stands between the
  // options and the sessions.
  const std::vector<std::string> lines = Marrowdene::DryRunLines(Compose(TStore(), outcome));
  ASSERT_EQ(lines.size(), 9u);
  // Compared with the event composed before the skip. The check's text depends on the uptime and
  // the signs alone, so the later changes must not have altered it.
  EXPECT_EQ(lines[4], "Uptime and pending restart: " + event.Strings[Insertion::RestartCheck]);
  EXPECT_EQ(lines[5].substr(0, 10), "Sessions: ");

  // Without the options: not checked.
  EXPECT_EQ(Compose(TStore(), {.Choice = Choice("Restart")}).Strings[Insertion::RestartCheck],
            "not checked");
}

// From %18 on, each field holds one fact, as a collector reads it by position: numbers in decimal,
// the reason as its code, the message as the people at the screen were shown it (only "%%" before
// a digit spelled out, which Event Viewer would take for a parameter message), yes or no, and the
// lists as items split by "|", their fields by ":".
TEST(RunEventFields, HoldOneFactEach) {
  TStore store;
  store.Add("", {"Restart"});
  store.Add("C:\\T\\Marrowdene.PAR", {}, TFileFate::NotFound, 2);
  // A path with the very character that separates the items of a list, so the file list and the
  // dry-run source can be seen to treat it differently.
  store.Add("\\\\srv\\share|x\\AllProg.PAR", {"WhatIf"}, TFileFate::NotReadToItsEnd, 32);
  using Marrowdene::TSignAnswer;
  Marrowdene::TRunOutcome outcome = {
      .Choice = Choice("Restart"),
      .ExitCode = 0,
      .Setting = {.SomeoneCanSee = false, .CallerIsInteractiveUser = std::nullopt, .SessionId = 0},
      .ParentImage = "svchost.exe",
      .Kind = TRunKind::Request};
  // The message has a lone percent sign, "%%" before a digit, quotes and blanks at its end. Only
  // the first sign of the "%%" is spelled out here; everything else must come through untouched,
  // unlike in the call string.
  outcome.Options = {.Delay = 600,
                     .Message = "50% done, %%5 \"soon\"  ",
                     .Reason = 0x80040001,
                     .SkipIfNotPending = true,
                     .WhatIf = true};
  outcome.Findings.Strict = true;
  // Index 2 among the sources, the file on the share. The field gives its name, not the number.
  outcome.Findings.WhatIfFile = 2;
  outcome.Uptime = Marrowdene::TUptimeDecision{93784999, 3600, false};
  // The three possible answers once each, so that the list shows an item with a time, one with an
  // error code and one with neither.
  outcome.Signs =
      Marrowdene::TPendingDecision{{{"servicing", TSignAnswer::NotPending, 0, 0},
                                    {"Windows Update", TSignAnswer::Pending, 0, 134419344670000000},
                                    {"domain join", TSignAnswer::Unreadable, 5, 0}},
                                   true,
                                   0};
  const Marrowdene::TRunEvent event = Compose(store, outcome);
  // An item keeps its separators when a field is empty: "domain join:unreadable:5:" ends in a
  // colon because it has no time. In the file list the path comes last, so its own colon after the
  // drive letter does no harm and stays, whereas "|" becomes <0x7C>. In DryRunFrom, a single
  // value, the "|" remains. The command line is not a file and is left out of the file list.
  const std::pair<Insertion::TInsertion, std::string> expected[] = {
      {Insertion::Delay, "600"},
      {Insertion::Reason, "0x80040001"},
      {Insertion::Message, "50% done, <percent>%5 \"soon\"  "},
      {Insertion::SomeoneCanSee, "no"},
      {Insertion::CallerIsInteractiveUser, "unknown"},
      {Insertion::Session, "0"},
      {Insertion::Strict, "yes"},
      {Insertion::DryRun, "yes"},
      {Insertion::DryRunFrom, "\\\\srv\\share|x\\AllProg.PAR"},
      {Insertion::Uptime, "93784"},
      {Insertion::MinimumUptime, "3600"},
      {Insertion::SignList,
       "servicing:not pending:0:|Windows Update:pending:0:2026-12-16 22:41:07 UTC|domain "
       "join:unreadable:5:"},
      {Insertion::FileList,
       "not found:2:C:\\T\\Marrowdene.PAR|not read to its "
       "end:32:\\\\srv\\share<0x7C>x\\AllProg.PAR"},
      {Insertion::SessionList, ""},
      {Insertion::Parent, "svchost.exe"},
  };
  for (const auto& [insertion, text] : expected) {
    EXPECT_EQ(event.Strings[insertion], text) << Insertion::Names[insertion];
  }

  // A run without those options: the facts it has none of are empty, the others say so.
  const Marrowdene::TRunEvent plain =
      Compose(TStore(), {.Choice = Choice("Logout"), .Setting = {.SomeoneCanSee = true}});
  // Three ways to have nothing: a number or a yes-or-no keeps its default, a setting that was
  // never determined says "unknown", and a fact that does not exist stays empty. The reason is
  // given even without the option, since a request would carry it anyway.
  const std::pair<Insertion::TInsertion, std::string> none[] = {
      {Insertion::Delay, "0"},           {Insertion::Reason, "0x80000000"},
      {Insertion::Message, ""},          {Insertion::CallerIsInteractiveUser, "unknown"},
      {Insertion::SomeoneCanSee, "yes"}, {Insertion::Session, "unknown"},
      {Insertion::Strict, "no"},         {Insertion::DryRun, "no"},
      {Insertion::DryRunFrom, ""},       {Insertion::Uptime, ""},
      {Insertion::MinimumUptime, ""},    {Insertion::SignList, ""},
      {Insertion::FileList, ""},         {Insertion::Parent, ""},
  };
  for (const auto& [insertion, text] : none) {
    EXPECT_EQ(plain.Strings[insertion], text) << Insertion::Names[insertion];
  }
}

// Each session named, as id:DOMAIN\user:state:answer: a user's name cannot split its item or the
// list, whatever it holds.
TEST(RunEventFields, ListEachSessionWithItsAnswer) {
  using Marrowdene::TLogoffStep;
  const Platform::TSession alice{1, Platform::TSessionState::Active, "alice", 0, "CONTOSO"};
  // Both separators in the user name and a colon in the domain. As the name stands in the middle
  // of its item, each of them has to be spelled out, or the fields after it would shift.
  const Platform::TSession odd{2, Platform::TSessionState::Disconnected, "a|b:c", 0, "D:1"};
  const Platform::TSession unread{3, Platform::TSessionState::Active, "", 5};
  Marrowdene::TRunOutcome outcome = {.Choice = Choice("Logout"), .Kind = TRunKind::LogOffSessions};
  // The last field is the result of the call where one was made, 0 or 5 here. Without a result it
  // is a word for the step: "spared", "left", or "to log off" for a session not yet dealt with.
  // Alice stands in three times to cover three of these answers.
  outcome.Logoffs =
      Marrowdene::TSessionLogoffs{5,
                                  0,
                                  {{.Session = alice, .Result = 0},
                                   {.Session = odd, .Result = 5},
                                   {.Session = unread, .Step = TLogoffStep::UserUnreadable},
                                   {.Session = alice, .Step = TLogoffStep::NotLongEnough},
                                   {.Session = alice}}};
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::SessionList],
            "1:CONTOSO\\alice:Active:0|2:D<0x3A>1\\a<0x7C>b<0x3A>c:Disconnected:5|3::Active:spared|"
            "1:CONTOSO\\alice:Active:left|1:CONTOSO\\alice:Active:to log off");

  outcome = {.Choice = Choice("ShutDown"), .ExitCode = 1191, .Kind = TRunKind::Skip};
  // In a skip the sessions come from the sessions decision and not from the logoffs, and the last
  // field says why each is listed.
  outcome.Sessions = Marrowdene::TSkipDecision{.ExitCode = 1191, .SignedIn = {alice}};
  EXPECT_EQ(Compose(TStore(), outcome).Strings[Insertion::SessionList],
            "1:CONTOSO\\alice:Active:signed in");
}

// A list too long for its field keeps whole items only, and ends with how many it left out.
TEST(RunEventFields, CutAListBetweenItems) {
  TStore store;
  store.Add("", {"Restart"});
  const std::string folder = "C:\\" + std::string(200, 'f');
  // Twenty files in a long folder, more than the field can take. The number in each name shows
  // which of them were kept.
  for (int i = 0; i < 20; ++i) {
    store.Add(folder + "\\" + std::to_string(i) + ".PAR", {}, TFileFate::NotFound, 2);
  }
  const std::string files =
      Compose(store, {.Choice = Choice("Restart")}).Strings[Insertion::FileList];
  EXPECT_LE(files.size(), Marrowdene::EventStringCap);
  const std::string item = "not found:2:" + folder + "\\";
  // Each item takes 217 or 218 bytes with its separator: 8 fit within the cap and its note.
  std::string kept;
  for (int i = 0; i < 8; ++i) kept += item + std::to_string(i) + ".PAR|";
  // The note is an item of its own after the last separator: "+12" is what remains of the 20 files
  // after 8. A collector that splits the list at "|" therefore never gets half a path.
  EXPECT_EQ(files, kept + "+12");
}

}  // namespace
