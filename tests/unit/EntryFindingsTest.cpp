// What the entries show beyond the options' values, source by source: a key of the program's
// written another way, shutdown.exe's switches beside a word, entries that look meant but that
// nobody reads (and the neighbours that stay accepted or ignored), Strict, where WhatIf came from,
// and a parameter file that should have been read and was not, with what the run then decides.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/EntryFindings.h"
#include "app/NearMiss.h"
#include "app/RunDecision.h"
#include "tests/support/RowName.h"

namespace {

using Quennick::TFileFate;

// The command line, the program's own parameter file and the common one, as the start-up records
// them.
struct TStore {
  Quennick::TParamList list;
  Quennick::TParamSources sources;

  TStore(const std::vector<std::string>& commandLine, const std::vector<std::string>& ownFile,
         const std::vector<std::string>& commonFile) {
    Add({}, commandLine);
    Add({.Name = "C:\\T\\Tool.PAR"}, ownFile);
    Add({.Name = "C:\\T\\AllProg.PAR", .Common = true}, commonFile);
  }

  void Add(Quennick::TParamSource source, const std::vector<std::string>& items) {
    const std::size_t first = list.EntryCount();
    for (const std::string& item : items) list.AppendItem(item);
    Quennick::RecordSource(sources, list, first, std::move(source));
  }
};

// The findings and the options they leave in one line.
std::string Summary(const TStore& store) {
  const Marrowdene::TEntryFindings findings = Marrowdene::FindInEntries(store.list, store.sources);
  const Marrowdene::TActionChoice choice = Marrowdene::ChooseAction(store.list);
  const std::optional<Quennick::TSessionEnd> action =
      choice.Action != nullptr ? std::optional(choice.Action->End) : std::nullopt;
  const Marrowdene::TRunOptionsRead read =
      Marrowdene::WithFindings(Marrowdene::ReadRunOptions(store.list, action), findings);
  std::vector<std::string> parts;
  if (read.Invalid) {
    parts.push_back("invalid " + std::to_string(read.Invalid->Index) + " [" + read.Invalid->Entry +
                    "]: " + read.Invalid->Why);
  } else if (read.Options.Delay != 0) {
    parts.push_back("delay " + std::to_string(read.Options.Delay));
  }
  if (read.Options.WhatIf) parts.emplace_back("dry run");
  for (const Marrowdene::TUnreadEntry& unread : findings.Unread) {
    parts.push_back("unread " + std::to_string(unread.Index) + " [" + unread.Entry.Head +
                    "]: " + unread.Why);
  }
  for (const Marrowdene::TUnreadEntry& nearMiss : findings.CommonNearMisses) {
    parts.push_back("common " + std::to_string(nearMiss.Index) + " [" + nearMiss.Entry.Head +
                    "]: " + nearMiss.Why);
  }
  if (findings.Strict) parts.emplace_back("strict");
  if (findings.WhatIfFile) parts.push_back("whatif from " + std::to_string(*findings.WhatIfFile));
  if (findings.FilePathEntry)
    parts.push_back("path in a file " + std::to_string(*findings.FilePathEntry));
  if (findings.ActionWordEntries.size() > 1) {
    std::string words = "action words";
    for (const std::size_t index : findings.ActionWordEntries) words += " " + std::to_string(index);
    parts.push_back(words);
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text.empty() ? "nothing" : text;
}

struct FindingsCase {
  const char* name;
  std::vector<std::string> commandLine;
  std::vector<std::string> ownFile;
  std::vector<std::string> commonFile;
  std::string expected;
};

class EntryFindings : public testing::TestWithParam<FindingsCase> {};

TEST_P(EntryFindings, NamesWhatNobodyReadsAndRefusesWhatIsMeantButMisread) {
  const FindingsCase& row = GetParam();
  EXPECT_EQ(Summary(TStore(row.commandLine, row.ownFile, row.commonFile)), row.expected);
}

const FindingsCase findingsCases[] = {
    {"AsToday", {"Restart", "Force", "Delay=600"}, {}, {}, "delay 600"},
    // A key of the program's written another way: refused wherever it stands, with the right form.
    {"BlanksAroundEquals",
     {"Restart", "Delay = 600"},
     {},
     {},
     "invalid 1 [Delay = 600]: write it as Delay=600: the key, then = at once"},
    {"BlankBeforeEquals",
     {"Restart", "Delay =600"},
     {},
     {},
     "invalid 1 [Delay =600]: write it as Delay=600: the key, then = at once"},
    {"ColonInAFile",
     {"Restart"},
     {"delay:600"},
     {},
     "invalid 1 [delay:600]: write it as Delay=600: the key, then = at once"},
    {"MessageWithBlankAndColon",
     {"Restart"},
     {},
     {"Message :x"},
     "invalid 1 [Message :x]: write it as Message=x: the key, then = at once"},
    {"PathWithBlanks",
     {"Path = D:\\cfg", "Restart"},
     {},
     {},
     "invalid 0 [Path = D:\\cfg]: write it as Path=D:\\cfg: the key, then = at once"},
    {"IfSignedInWithColon",
     {"Restart", "IfSignedIn: Skip"},
     {},
     {},
     "invalid 1 [IfSignedIn: Skip]: write it as IfSignedIn=Skip: the key, then = at once"},
    {"IfNotPendingWithColon",
     {"Restart", "IfNotPending: Skip"},
     {},
     {},
     "invalid 1 [IfNotPending: Skip]: write it as IfNotPending=Skip: the key, then = at once"},
    {"MinUptimeWithBlanks",
     {"Restart", "MinUptime = 3600"},
     {},
     {},
     "invalid 1 [MinUptime = 3600]: write it as MinUptime=3600: the key, then = at once"},
    {"MinUptimesLooksLikeMinUptime",
     {"Restart", "MinUptimes=5"},
     {},
     {},
     "invalid 1 [MinUptimes=5]: it looks like MinUptime=5"},
    {"ReasonWithALeadingBlank",
     {"Restart", " Reason=P:4:1"},
     {},
     {},
     "invalid 1 [ Reason=P:4:1]: write it as Reason=P:4:1: the key, then = at once"},
    {"BlanksAroundEqualsOnTheCommandLine",
     {"Restart", "Delay", "=", "600"},
     {},
     {},
     "invalid 1 [Delay]: write it as Delay=<value>: the key, then = at once"},
    {"KeyWithoutEquals",
     {"Restart", "message", "Bye"},
     {},
     {},
     "invalid 1 [message]: write it as Message=<value>: the key, then = at once"},
    {"MisreadKeyWithoutAWord",
     {"Delay = 600"},
     {},
     {},
     "invalid 0 [Delay = 600]: write it as Delay=600: the key, then = at once"},
    {"MisreadKeyBeforeABadValue",
     {"Restart", "Delay=5m", "Message : x"},
     {},
     {},
     "invalid 2 [Message : x]: write it as Message=x: the key, then = at once"},
    // Neighbours that stay accepted or ignored.
    {"PathValueWithEqualsAndColon", {"Path=\\\\srv\\a=b:c", "ShutDown"}, {}, {}, "nothing"},
    {"MessageValueWithColon", {"Restart", "Message=Note: a=b", "Delay=5"}, {}, {}, "delay 5"},
    {"LowerCaseKeyAsToday", {"restart", "delay=5"}, {}, {}, "delay 5"},
    {"FamilyKeysInTheCommonFile", {"Restart"}, {}, {"Timeout=60", "/x", "MyPath=1"}, "nothing"},
    {"EveryKeyAndWordInAnyCase",
     {"restart", "DELAY=5", "message=x", "REASON=P:4:1", "ifsignedin=skip", "IFNOTPENDING=skip",
      "minuptime=0", "path=C:\\x", "FORCE", "strict", "whatif"},
     {},
     {},
     "delay 5; dry run; strict"},
    {"PlainNotesAreNoInstruction",
     {"Restart"},
     {"restart the lab machines on friday", ""},
     {},
     "nothing"},
    // shutdown.exe's switches beside a word or Abort: refused, saying what this program takes.
    {"ShutdownExeTimeout",
     {"Restart", "/t", "600"},
     {},
     {},
     "invalid 1 [/t]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Delay=600 instead"},
    {"ShutdownExeComment",
     {"Restart", "-C", "Save your work"},
     {},
     {},
     "invalid 1 [-C]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Message=Save your work instead"},
    {"ShutdownExeReason",
     {"Restart", "/d", "p:4:1"},
     {},
     {},
     "invalid 1 [/d]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Reason=p:4:1 instead; unread 2 [p:4:1]: not a key of this program's"},
    {"ShutdownExeTimeoutWithoutValue",
     {"Restart", "/t"},
     {},
     {},
     "invalid 1 [/t]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Delay=<seconds> instead"},
    {"ShutdownExeForce",
     {"ShutDown", "/F"},
     {},
     {},
     "invalid 1 [/F]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Force instead"},
    {"ShutdownExeAbortBesideAbort",
     {"Abort", "/a"},
     {},
     {},
     "invalid 1 [/a]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Abort instead"},
    {"ShutdownExeRemote",
     {"Restart", "/m", "\\\\pc7"},
     {},
     {},
     "invalid 1 [/m]: a switch of shutdown.exe's, which this program does not read: it acts on "
     "this machine only"},
    {"ShutdownExeHelp",
     {"Logout", "/?"},
     {},
     {},
     "invalid 1 [/?]: a switch of shutdown.exe's, which this program does not read: its words "
     "are Logout, ShutDown, Restart, Force, Abort, WhatIf and Strict"},
    {"ShutdownExeSwitchWithoutAWordIsOnlyNamed",
     {"/r", "/t", "600"},
     {},
     {},
     "unread 0 [/r]: a switch this program does not take; unread 1 [/t]: a switch this program "
     "does not take"},
    {"ShutdownExeSwitchInAFileIsOnlyNamed",
     {"Restart"},
     {"/t"},
     {},
     "unread 1 [/t]: a switch this program does not take"},
    {"OtherSwitchIsOnlyNamed",
     {"Restart", "/x", "-quiet"},
     {},
     {},
     "unread 1 [/x]: a switch this program does not take; unread 2 [-quiet]: a switch this "
     "program does not take"},
    {"EveryShutdownExeSwitchGetsItsHint",
     {"Restart", "/r", "/t", "600", "/c", "Hello", "/f"},
     {},
     {},
     "invalid 1 [/r]: a switch of shutdown.exe's, which this program does not read: it takes "
     "Restart instead; and /t: it takes Delay=600 instead; and /c: it takes Message=Hello "
     "instead; and /f: it takes Force instead"},
    // Entries that look meant but nobody reads, from the command line and the program's own file.
    {"UnknownKeys",
     {"Restart", "Timeout=60"},
     {"MyPath=1", "delay:"},
     {},
     "invalid 3 [delay:]: write it as Delay=: the key, then = at once; unread 1 [Timeout=60]: not "
     "a key of this program's; unread 2 [MyPath=1]: not a key of this program's"},
    // A near miss of a key or a word, beside a word, where only this program reads: refused, the
    // first one named with what it looks like, the later ones named too.
    {"GuardTypo",
     {"Restart", "Force", "IfSigndIn=Skip"},
     {},
     {},
     "invalid 2 [IfSigndIn=Skip]: it looks like IfSignedIn=Skip"},
    {"PendingGuardTypo",
     {"Restart", "Force", "IfNotPendng=Skip"},
     {},
     {},
     "invalid 2 [IfNotPendng=Skip]: it looks like IfNotPending=Skip"},
    {"DelayTypo", {"Restart", "Dely=600"}, {}, {}, "invalid 1 [Dely=600]: it looks like Delay=600"},
    {"DryRunTypo", {"Restart", "WhatIff"}, {}, {}, "invalid 1 [WhatIff]: it looks like WhatIf"},
    {"TyposInTheOwnFile",
     {},
     {"Restart", "Dely=600", "Mesage=Save your work", "Forc"},
     {},
     "invalid 1 [Dely=600]: it looks like Delay=600; unread 2 [Mesage=Save your work]: it looks "
     "like Message=Save your work; unread 3 [Forc]: it looks like Force"},
    {"NeighboursSwapped", {"Restart", "Froce"}, {}, {}, "invalid 1 [Froce]: it looks like Force"},
    {"TrailingBlank", {}, {"Restart", "Force "}, {}, "invalid 1 [Force ]: it looks like Force"},
    {"LeadingBlank",
     {"ShutDown", " Restart"},
     {},
     {},
     "invalid 1 [ Restart]: it looks like Restart"},
    {"BeginsWithAKey",
     {"Restart", "Delayed=600"},
     {},
     {},
     "invalid 1 [Delayed=600]: it looks like Delay=600"},
    {"KeyCutShort",
     {"Restart", "Mess=Hi"},
     {},
     {},
     "invalid 1 [Mess=Hi]: it looks like Message=Hi"},
    {"WordWithAValue",
     {"Restart", "Force=yes"},
     {},
     {},
     "invalid 1 [Force=yes]: it looks like Force"},
    {"TwoEditsOffASixLetterKey",
     {"Restart", "Rezsan=P:4:1"},
     {},
     {},
     "invalid 1 [Rezsan=P:4:1]: it looks like Reason=P:4:1"},
    {"KeyWithAnEmptyValueIsTheKey",
     {"Restart", "Delay="},
     {},
     {},
     "invalid 1 [Delay=]: the delay must be whole seconds from 0 to 315360000, in decimal digits "
     "only"},
    {"NoteWithBracketsAndAColonStaysQuiet",
     {"Restart"},
     {"Note (see the wiki): restart at night"},
     {},
     "nothing"},
    {"RemoteDesktopKeyTwoLettersOff",
     {"Logout", "Sessions=Disconnected", "DisconectedFor=7200"},
     {},
     {},
     "invalid 2 [DisconectedFor=7200]: it looks like DisconnectedFor=7200"},
    {"KeyNameAloneALetterOff",
     {"Restart", "Mesage"},
     {},
     {},
     "invalid 1 [Mesage]: it looks like Message=<value>"},
    {"TwoEditsOffALongKey",
     {"Restart", "IfSgndIn=Skip"},
     {},
     {},
     "invalid 1 [IfSgndIn=Skip]: it looks like IfSignedIn=Skip"},
    {"ThreeEditsOffALongKeyIsAnotherKey",
     {"Restart", "IfSgnIn=Skip"},
     {},
     {},
     "unread 1 [IfSgnIn=Skip]: not a key of this program's"},
    {"TwoEditsOffAShortKeyIsAnotherKey",
     {"Restart", "Dly=5"},
     {},
     {},
     "unread 1 [Dly=5]: not a key of this program's"},
    {"NearMissWithoutAWordIsOnlyNamed",
     {"Dely=600", "Restat"},
     {},
     {},
     "unread 0 [Dely=600]: it looks like Delay=600; unread 1 [Restat]: it looks like Restart"},
    {"PlainTextBeginningWithAWordStaysQuiet",
     {"Restart"},
     {"Restart the lab machines at night", "Forcing nothing, see the wiki"},
     {},
     "nothing"},
    // The common file: its near misses are named, and refuse the run only with Strict.
    {"NearMissesInTheCommonFile",
     {"Restart", "Force"},
     {},
     {"IfSigndIn=Skip", "Relay=1", "Timeout=60", "Forc"},
     "common 2 [IfSigndIn=Skip]: it looks like IfSignedIn=Skip; common 3 [Relay=1]: it looks "
     "like Delay=1; common 5 [Forc]: it looks like Force"},
    {"NearMissInTheCommonFileWithStrict",
     {"Restart", "Strict"},
     {},
     {"Mesage=Save your work"},
     "invalid 2 [Mesage=Save your work]: Strict, and it looks like Message=Save your work; common "
     "2 [Mesage=Save your work]: it looks like Message=Save your work; strict"},
    // An argument or a line that begins with a key and holds " # ": refused whole, anywhere.
    {"MessageCutAtASeparator",
     {"Restart", "Delay=600", "Message=Save your work # Force"},
     {},
     {},
     "invalid 2 [Message=Save your work # Force]: \" # \" separates entries, so the value ends "
     "before it and the rest is read as entries of their own"},
    {"MessageCutInTheCommonFile",
     {"Restart"},
     {},
     {"message=Ticket # 4711 tonight"},
     "invalid 1 [message=Ticket # 4711 tonight]: \" # \" separates entries, so the value ends "
     "before it and the rest is read as entries of their own"},
    {"PackedWordsStayAsToday", {}, {"Restart # Force", "Note # see the wiki"}, {}, "nothing"},
    {"KeyAfterAnotherEntryOfTheLine", {"Restart", "x # Delay=5 # Force"}, {}, {}, "delay 5"},
    // Strict: an unread entry refuses the run; only from the command line or the own file.
    {"StrictRefusesAnUnreadEntry",
     {"Restart", "Strict", "Timeout=600"},
     {},
     {},
     "invalid 2 [Timeout=600]: Strict, and this program does not read it: not a key of this "
     "program's; unread 2 [Timeout=600]: not a key of this program's; strict"},
    {"StrictFromTheOwnFile",
     {"Restart", "Timeout=60"},
     {"strict"},
     {},
     "invalid 1 [Timeout=60]: Strict, and this program does not read it: not a key of this "
     "program's; unread 1 [Timeout=60]: not a key of this program's; strict"},
    {"StrictInTheCommonFileIsNotRead",
     {"Restart", "Timeout=60"},
     {},
     {"Strict"},
     "unread 1 [Timeout=60]: not a key of this program's"},
    {"StrictAfterABadValue",
     {"Restart", "Strict", "Delay=5m", "Timeout=1"},
     {},
     {},
     "invalid 2 [Delay=5m]: the delay must be whole seconds from 0 to 315360000, in decimal digits "
     "only; unread 3 [Timeout=1]: not a key of this program's; strict"},
    {"StrictWithNothingUnread", {"Restart", "Strict", "Delay=5"}, {}, {}, "delay 5; strict"},
    // Where WhatIf came from: named only where the command line holds none.
    {"WhatIfOnTheCommandLine", {"Restart", "WhatIf"}, {}, {"WhatIf"}, "dry run"},
    {"WhatIfInTheCommonFile", {"Restart"}, {}, {"whatif"}, "dry run; whatif from 2"},
    {"WhatIfInTheOwnFile", {"Restart"}, {"WhatIf"}, {"WhatIf"}, "dry run; whatif from 1"},
    // Strict closes the rest: a dry run from a file (refused for real), a Path= in a file, a
    // second action word. Without Strict each is only found.
    {"StrictWithWhatIfInTheCommonFile",
     {"Strict", "Restart", "Force"},
     {},
     {"WhatIf"},
     "invalid 3 [WhatIf]: Strict, and a parameter file holds WhatIf: only the command line makes a "
     "dry run; strict; whatif from 2"},
    {"StrictWithWhatIfOnTheCommandLineAsToday",
     {"Strict", "Restart", "WhatIf"},
     {},
     {"WhatIf"},
     "dry run; strict"},
    {"PathInAFile", {"Restart"}, {"Path=\\\\srv\\cfg"}, {}, "path in a file 1"},
    {"PathInAFileWithStrict",
     {"Restart", "Strict"},
     {},
     {"Path=D:\\cfg"},
     "invalid 2 [Path=D:\\cfg]: Strict, and a parameter file holds it: the files are looked for "
     "only where the command line's Path= says; strict; path in a file 2"},
    {"TwoActionWords", {"Restart"}, {}, {"ShutDown"}, "action words 1 0"},
    {"TwoActionWordsWithStrict",
     {"Restart", "Strict", "Logout"},
     {},
     {},
     "invalid 0 [Restart]: Strict, and another action word wins over it: only the first of "
     "Logout, ShutDown and Restart counts; strict; action words 2 0"},
    {"OneActionWordTwiceIsOne", {"Restart", "Strict"}, {"restart"}, {}, "strict"},
};

INSTANTIATE_TEST_SUITE_P(Entries, EntryFindings, testing::ValuesIn(findingsCases), RowName{});

TEST(EntryFindings, NamesTheFirstTwentyAndCountsTheRest) {
  std::vector<std::string> commandLine = {"Restart"};
  for (int n = 0; n < 25; ++n) commandLine.push_back("Key" + std::to_string(n) + "=1");
  const TStore store(commandLine, {}, {});
  const Marrowdene::TEntryFindings findings = Marrowdene::FindInEntries(store.list, store.sources);
  EXPECT_EQ(findings.UnreadCount, 25u);
  ASSERT_EQ(findings.Unread.size(), Marrowdene::NamedUnreadEntries);
  EXPECT_EQ(findings.Unread.back().Entry.Head, "Key19=1");
}

// A parameter file that should have been read and was not, by its fate and where its folder came
// from: what the run decides with Strict, and whether it is missed at all.
struct FileFateCase {
  const char* name;
  TFileFate fate;
  unsigned long error;
  bool folderFromPath;
  bool strict;
  std::string expected;     // the decision's kind and exit code
  bool ownFileToo = false;  // the program's own file has the same fate, not only the common one
};

class StrictFileFates : public testing::TestWithParam<FileFateCase> {};

TEST_P(StrictFileFates, DecideTheRun) {
  const FileFateCase& row = GetParam();
  TStore store(row.strict ? std::vector<std::string>{"Restart", "Strict"}
                          : std::vector<std::string>{"Restart"},
               {}, {});
  for (std::size_t file = row.ownFileToo ? 1 : 2; file < 3; ++file) {
    store.sources[file].Fate = row.fate;
    store.sources[file].SystemError = row.error;
  }
  for (std::size_t file = 1; file < 3; ++file)
    store.sources[file].FolderFromPath = row.folderFromPath;
  const Marrowdene::TEntryFindings findings = Marrowdene::FindInEntries(store.list, store.sources);
  class TNoSessions final : public Platform::TSessionListSystem {
    Platform::TSessionListing ListSessions() override { return {}; }
  } sessions;
  class TNoUptime final : public Platform::TUptimeSystem {
    unsigned long long UptimeMilliseconds() override { return 0; }
  } uptime;
  class TNoRegistry final : public Platform::TMachineRegistrySystem {
    Platform::TRegistryRead ReadKey(std::string_view /*path*/) override { return {}; }
    Platform::TRegistryRead ReadValue(const Platform::TRegistryValueName& /*value*/) override {
      return {};
    }
  } registry;
  const Marrowdene::TRunOutcome decision =
      Marrowdene::DecideRun({Marrowdene::ChooseAction(store.list), {}, findings}, {true, true},
                            {sessions, uptime, registry});
  const std::string kind = decision.Kind == Marrowdene::TRunKind::FileMissed ? "stopped"
                           : decision.Kind == Marrowdene::TRunKind::Request  ? "request"
                                                                             : "other";
  EXPECT_EQ(kind + " " + std::to_string(decision.ExitCode) + (findings.MissedFile ? " missed" : ""),
            row.expected);
}

const FileFateCase fileFateCases[] = {
    {"ReadAsToday", TFileFate::Read, 0, true, true, "request 0"},
    {"FileNotInThePathFolder", TFileFate::NotFound, 2, true, true, "request 0"},
    {"PathFolderNotThere", TFileFate::NotFound, 3, true, true, "stopped 3 missed"},
    {"PathFolderHoldsNeitherFile", TFileFate::NotFound, 2, true, true, "stopped 2 missed", true},
    {"PathFolderHoldsNeitherFileWithoutStrict", TFileFate::NotFound, 2, true, false,
     "request 0 missed", true},
    {"OwnFolderHoldsNeitherFile", TFileFate::NotFound, 2, false, true, "request 0", true},
    {"PathFolderNotThereWithoutStrict", TFileFate::NotFound, 3, true, false, "request 0 missed"},
    {"OwnFolderNeverMissesAFile", TFileFate::NotFound, 3, false, true, "request 0"},
    {"ShareUnreachable", TFileFate::NotLookedAt, 53, true, true, "stopped 53 missed"},
    {"ExistsButUnreadable", TFileFate::NotReadToItsEnd, 5, false, true, "stopped 5 missed"},
    {"CutAtItsLimit", TFileFate::NotReadToItsEnd, 223, false, true, "stopped 223 missed"},
    {"DirectoryInItsPlace", TFileFate::IsADirectory, 0, false, true, "stopped 5 missed"},
};

INSTANTIATE_TEST_SUITE_P(Fates, StrictFileFates, testing::ValuesIn(fileFateCases), RowName{});

// The distance itself, where the rules above would hide a fault behind the prefix rule or the
// length check: swaps at either end, the limit, texts of one length.
TEST(NearMissDistance, CountsEditsAndSwapsUpToTheLimit) {
  struct Row {
    const char* a;
    const char* b;
    std::size_t limit;
    std::size_t expected;
  };
  const Row rows[] = {
      {"oFrce", "Force", 2, 1},  // neighbours swapped at the start
      {"Forec", "Force", 2, 1},  // and at the end
      {"fORCE", "Force", 2, 0},  // case does not count
      {"Xorce", "Force", 2, 1},  // one letter changed
      {"Fxrxe", "Force", 2, 2},  // two
      {"Fxxxe", "Force", 2, 3},  // past the limit: the limit and one
      {"abcde", "Force", 1, 2},  // far, of one length
      {"Forc", "Force", 1, 1},   // one letter dropped
      {"Fo", "Force", 2, 3},     // lengths too far apart
      {"rce", "Force", 2, 2},    // letters dropped at the start count
      {"xForc", "Forcx", 1, 2},  // past the limit only in the last letter
      {"", "", 1, 0},            // nothing from nothing
      {"", "ab", 2, 2},          // every letter added to nothing
      {"ab", "", 2, 2},          // every letter dropped
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Marrowdene::NearMissDistance(row.a, row.b, row.limit), row.expected)
        << row.a << " / " << row.b;
  }
}

// The README lists the keys and words that a near miss or a key written another way is measured
// against: the program's whole list, in the order the program keeps it.
TEST(EntryFindingsDocs, TheReadmeListsEveryKeyAndWord) {
  std::ifstream file(MARROWDENE_SOURCE_DIR "/README.md");
  ASSERT_TRUE(file.is_open());
  const std::string readme((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  // The backquoted names between the two lead-ins, with the README's line breaks in between.
  const auto namesAfter = [&readme](std::string_view leadIn, char end) {
    std::vector<std::string> names;
    std::size_t at = readme.find(leadIn);
    if (at == std::string::npos) return names;
    const std::size_t stop = readme.find(end, at + leadIn.size());
    for (at = readme.find('`', at); at < stop; at = readme.find('`', at)) {
      const std::size_t close = readme.find('`', at + 1);
      names.push_back(readme.substr(at + 1, close - at - 1));
      at = close + 1;
    }
    return names;
  };
  std::vector<std::string> keys;
  keys.reserve(Marrowdene::OwnKeys.size());
  for (const std::string_view key : Marrowdene::OwnKeys)
    keys.emplace_back(key.substr(0, key.size() - 1));
  EXPECT_EQ(namesAfter("The program's own keys are ", ';'), keys);
  const std::vector<std::string> words(Marrowdene::OwnWords.begin(), Marrowdene::OwnWords.end());
  EXPECT_EQ(namesAfter("its words are ", '.'), words);
}

}  // namespace
