// What the entries show beyond the options' values, source by source: a key of the program's
// written another way, shutdown.exe's switches beside a word, entries that look meant but that
// nobody reads (and the neighbours that stay accepted or ignored), Strict, where WhatIf came from,
// and a parameter file that should have been read and was not, with what the run then decides.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/EntryFindings.h"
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
  for (const Marrowdene::TUnreadEntry& unread : findings.Unread) {
    parts.push_back("unread " + std::to_string(unread.Index) + " [" + unread.Entry.Head +
                    "]: " + unread.Why);
  }
  if (findings.Strict) parts.emplace_back("strict");
  if (findings.WhatIfFile) parts.push_back("whatif from " + std::to_string(*findings.WhatIfFile));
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
    {"MinUptimesIsAnotherKey",
     {"Restart", "MinUptimes=5"},
     {},
     {},
     "unread 1 [MinUptimes=5]: not a key of this program's (MinUptime=?)"},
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
    {"DelayedIsAnotherKey",
     {"Restart", "Delayed=5"},
     {},
     {},
     "unread 1 [Delayed=5]: not a key of this program's (Delay=?)"},
    {"FamilyKeysInTheCommonFile", {"Restart"}, {}, {"Relay=1", "Timeout=60", "/x"}, "nothing"},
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
     {"Restart", "/force"},
     {},
     {},
     "unread 1 [/force]: a switch this program does not take"},
    // Entries that look meant but nobody reads, from the command line and the program's own file.
    {"UnknownKeys",
     {"Restart", "Dely=600"},
     {"Timeout=60", "delay:"},
     {},
     "invalid 3 [delay:]: write it as Delay=: the key, then = at once; unread 1 [Dely=600]: not a "
     "key of this program's (Delay=?); unread 2 [Timeout=60]: not a key of this program's"},
    {"NearMissesOfTheWords",
     {"Restart", "Froce"},
     {"Restrat", "WhatIff", "Force "},
     {"Froce"},
     "unread 1 [Froce]: not a word of this program's (Force?); unread 2 [Restrat]: not a word of "
     "this program's (Restart?); unread 3 [WhatIff]: not a word of this program's (WhatIf?); "
     "unread 4 [Force ]: not a word of this program's (Force?)"},
    // Strict: an unread entry refuses the run; only from the command line or the own file.
    {"StrictRefusesAnUnreadEntry",
     {"Restart", "Strict", "Dely=600"},
     {},
     {},
     "invalid 2 [Dely=600]: Strict, and this program does not read it: not a key of this "
     "program's (Delay=?); unread 2 [Dely=600]: not a key of this program's (Delay=?); strict"},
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
     {"Restart", "Strict", "Delay=5m", "Dely=1"},
     {},
     {},
     "invalid 2 [Delay=5m]: the delay must be whole seconds from 0 to 315360000, in decimal digits "
     "only; unread 3 [Dely=1]: not a key of this program's (Delay=?); strict"},
    {"StrictWithNothingUnread", {"Restart", "Strict", "Delay=5"}, {}, {}, "delay 5; strict"},
    // Where WhatIf came from: named only where the command line holds none.
    {"WhatIfOnTheCommandLine", {"Restart", "WhatIf"}, {}, {"WhatIf"}, "nothing"},
    {"WhatIfInTheCommonFile", {"Restart"}, {}, {"whatif"}, "whatif from 2"},
    {"WhatIfInTheOwnFile", {"Restart"}, {"WhatIf"}, {"WhatIf"}, "whatif from 1"},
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
  std::string expected;  // the decision's kind and exit code
};

class StrictFileFates : public testing::TestWithParam<FileFateCase> {};

TEST_P(StrictFileFates, DecideTheRun) {
  const FileFateCase& row = GetParam();
  TStore store(row.strict ? std::vector<std::string>{"Restart", "Strict"}
                          : std::vector<std::string>{"Restart"},
               {}, {});
  store.sources[2].Fate = row.fate;
  store.sources[2].SystemError = row.error;
  for (std::size_t file = 1; file < 3; ++file)
    store.sources[file].FolderFromPath = row.folderFromPath;
  const Marrowdene::TEntryFindings findings = Marrowdene::FindInEntries(store.list, store.sources);
  class TNoSessions final : public Frame::TSessionListSystem {
    Frame::TSessionListing ListSessions() override { return {}; }
  } sessions;
  class TNoUptime final : public Frame::TUptimeSystem {
    unsigned long long UptimeMilliseconds() override { return 0; }
  } uptime;
  class TNoRegistry final : public Frame::TMachineRegistrySystem {
    Frame::TRegistryRead ReadKey(std::string_view /*path*/) override { return {}; }
    Frame::TRegistryRead ReadValue(const Frame::TRegistryValueName& /*value*/) override {
      return {};
    }
  } registry;
  const Marrowdene::TRunDecision decision = Marrowdene::DecideRun(
      Marrowdene::ChooseAction(store.list), {}, findings, {true, true}, sessions, uptime, registry);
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
    {"PathFolderNotThereWithoutStrict", TFileFate::NotFound, 3, true, false, "request 0 missed"},
    {"OwnFolderNeverMissesAFile", TFileFate::NotFound, 3, false, true, "request 0"},
    {"ShareUnreachable", TFileFate::NotLookedAt, 53, true, true, "stopped 53 missed"},
    {"ExistsButUnreadable", TFileFate::NotReadToItsEnd, 5, false, true, "stopped 5 missed"},
    {"CutAtItsLimit", TFileFate::NotReadToItsEnd, 223, false, true, "stopped 223 missed"},
    {"DirectoryInItsPlace", TFileFate::IsADirectory, 0, false, true, "stopped 5 missed"},
};

INSTANTIATE_TEST_SUITE_P(Fates, StrictFileFates, testing::ValuesIn(fileFateCases), RowName{});

}  // namespace
