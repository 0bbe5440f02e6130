// Reading and checking the options beside the action word: each value's forms, valid and not,
// which entry wins, and how the action found changes what is read.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "platform/text/Utf8.h"
#include "tests/support/RowName.h"

namespace {

using Quennick::TSessionEnd;

// Runs lists of entries through Marrowdene::ReadRunOptions and checks what comes back: the options
// read, or the entry refused and the reason given. Most cases are rows of one table, where Summary
// folds a result into a single line to be compared with the expected text. The message tests build
// their lists by hand, since they need an entry whose ANSI and UTF-8 forms differ. Further tests
// look for key phrases in the refusal's wording and check how WordOptionShown names an option from
// the values read. The action is passed beside the list throughout, so a row has to keep the two
// in step itself.
constexpr std::optional<TSessionEnd> NoAction = std::nullopt;
constexpr std::optional<TSessionEnd> Logout = TSessionEnd::LogOff;
constexpr std::optional<TSessionEnd> ShutDown = TSessionEnd::ShutDown;
constexpr std::optional<TSessionEnd> Restart = TSessionEnd::Restart;

// The result in one line: the values that differ from a run without options, or the invalid entry
// with its place in the list.
std::string Summary(const Marrowdene::TRunOptionsRead& read) {
  // The options are printed for a refused list as well, so a row can check what survives a
  // refusal: {"WhatIf", "Restart", "Delay=y"} gives "invalid 2 [Delay=y] whatif".
  const Marrowdene::TRunOptions& options = read.Options;
  std::string text;
  if (read.Invalid) {
    // Index counts from 0 over the whole list, action word included: in {"Restart", "Delay=5m"}
    // the refused entry is 1.
    text = "invalid " + std::to_string(read.Invalid->Index) + " [" + read.Invalid->Entry + "]";
  }
  // Delay is a plain number with 0 as its resting value, so "Delay=0" and no Delay= at all both
  // print nothing.
  if (options.Delay != 0) text += " delay " + std::to_string(options.Delay);
  if (!options.Message.empty()) text += " message [" + options.Message + "]";
  // The resting value here is PlannedOtherReason and not zero. "Reason=P:0:0" yields that same
  // value and prints nothing, while "Reason=0:0" differs from it and prints "reason 00000000".
  if (options.Reason != Quennick::PlannedOtherReason) {
    char reason[16];
    // Eight padded hex digits keep the parts readable: the top bits hold the prefix, then comes
    // the major, then the minor in the low 16 bits. "P:4:1" is 0x80000000 + (4 << 16) + 1, shown
    // as 80040001; "U:1:2" is 0x40000000 + (1 << 16) + 2, shown as 40010002.
    std::snprintf(reason, sizeof reason, "%08lx", options.Reason);
    text += std::string(" reason ") + reason;
  }
  if (options.SkipIfSignedIn) text += " skip";
  if (options.SkipIfNotPending) text += " ifnotpending";
  // Tests whether a value is present, not whether it is zero: "MinUptime=0" prints "minuptime 0",
  // unlike a delay of 0. DisconnectedFor below works the same way.
  if (options.MinUptime) text += " minuptime " + std::to_string(*options.MinUptime);
  if (options.DisconnectedFor) {
    text += " disconnectedfor " + std::to_string(*options.DisconnectedFor);
  }
  // The parts come out in the fixed order of these lines, not in the order of the list. That is
  // why "Sessions=Disconnected" followed by "disconnectedfor=7200" is expected as "disconnectedfor
  // 7200 disconnected". Moving a line here means rewriting the expected texts that hold both
  // parts.
  if (options.Sessions == Marrowdene::TSessionsToLogOff::Disconnected) text += " disconnected";
  if (options.Sessions == Marrowdene::TSessionsToLogOff::All) text += " all";
  if (options.Abort) text += " abort";
  if (options.WhatIf) text += " whatif";
  // Each option part starts with a blank, but "invalid" does not, so only a leading blank is
  // dropped. The test for empty text comes first and gives "as today", the result for a list that
  // changes nothing.
  return text.empty() ? "as today" : text.substr(text[0] == ' ' ? 1 : 0);
}

// Entries are appended one at a time in the order given, since places in the list and the first of
// two equal keys both matter to the rows. An item holding " # " does not stay whole: "Message=Save
// your work # Reason=P:4:1" is read as a message and a reason.
Quennick::TParamList ListOf(const std::vector<std::string>& items) {
  Quennick::TParamList list;
  for (const std::string& item : items) list.AppendItem(item);
  return list;
}

// One row of the table: the entries, the action handed over beside them, and the line Summary must
// give. The action is not worked out from the items, so a row with "Logout" in its items must also
// say Logout in its action, or it tests another case than it seems to.
struct OptionsCase {
  const char* name;
  std::vector<std::string> items;
  std::optional<TSessionEnd> action;
  std::string expected;
};

class RunOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(RunOptions, ReadsAndChecksTheEntries) {
  const OptionsCase& row = GetParam();
  // Comparing the whole line also checks what must not happen: an option set by mistake adds a
  // part to the text and fails the row, even if the row is about another key.
  EXPECT_EQ(Summary(Marrowdene::ReadRunOptions(ListOf(row.items), row.action)), row.expected);
}

// Has to stand above the table. Objects in one source file are built in the order they are
// defined, and the message rows join this string into their own while the table is being built.
const std::string Chars512(512, 'm');

// Some rows rest on their numbers. 315360000 is 3650 days of 86400 seconds. 18446744073709551621
// is 2^64 + 5, so a 64-bit sum that wrapped would read it as a valid delay of 5. Other rows rest
// on the order of checking: with several wrong entries the key decides, not the place, so
// {"Reason=x", "Delay=y", "Restart"} names entry 1, and "Sessions=Everyone" before "Delay=60"
// still names the delay at 2.
const OptionsCase optionsCases[] = {
    // Nothing new: every value as today.
    {"NoOptions", {"Restart", "Force"}, Restart, "as today"},
    {"NoOptionsNoAction", {"Hello"}, NoAction, "as today"},

    // Delay=: whole seconds, decimal digits only, 0 to ten years.
    {"Delay", {"Restart", "Delay=5990"}, Restart, "delay 5990"},
    {"DelayZeroIsNoDelay", {"Restart", "Delay=0"}, Restart, "as today"},
    {"DelayAtTheLimit", {"ShutDown", "Delay=315360000"}, ShutDown, "delay 315360000"},
    {"DelayLeadingZerosAreDigits", {"ShutDown", "Delay=0030"}, ShutDown, "delay 30"},
    {"DelayKeyInAnyCase", {"ShutDown", "dELAY=5"}, ShutDown, "delay 5"},
    {"DelayOverTheLimit", {"Restart", "Delay=315360001"}, Restart, "invalid 1 [Delay=315360001]"},
    {"DelayWouldOverflow",
     {"Restart", "Delay=18446744073709551621"},
     Restart,
     "invalid 1 [Delay=18446744073709551621]"},
    {"DelayWithUnit", {"Restart", "Delay=5m"}, Restart, "invalid 1 [Delay=5m]"},
    {"DelayNegative", {"Restart", "Delay=-1"}, Restart, "invalid 1 [Delay=-1]"},
    {"DelayWithPlus", {"Restart", "Delay=+5"}, Restart, "invalid 1 [Delay=+5]"},
    {"DelayEmpty", {"Restart", "Delay="}, Restart, "invalid 1 [Delay=]"},
    {"DelayTrailingBlank", {"Restart", "Delay=5 "}, Restart, "invalid 1 [Delay=5 ]"},
    {"DelayLeadingBlank", {"Restart", "Delay= 5"}, Restart, "invalid 1 [Delay= 5]"},
    {"DelayHex", {"Restart", "Delay=0x10"}, Restart, "invalid 1 [Delay=0x10]"},
    {"DelayFraction", {"Restart", "Delay=1.5"}, Restart, "invalid 1 [Delay=1.5]"},
    // The first entry found wins, valid or not, as GetParamValue reads it.
    {"DelayFirstEntryWins", {"Restart", "Delay=10", "Delay=x"}, Restart, "delay 10"},
    {"DelayFirstEntryWinsEvenIfWrong",
     {"Restart", "Delay=x", "Delay=10"},
     Restart,
     "invalid 1 [Delay=x]"},
    {"DelayAKeyOnlyAtTheStart", {"Restart", "NoDelay=x"}, Restart, "as today"},

    // Message=: up to 512 characters; empty is no message.
    {"Message", {"Restart", "Message=Updates tonight"}, Restart, "message [Updates tonight]"},
    {"MessageKeyInAnyCase", {"Restart", "MESSAGE=Hi"}, Restart, "message [Hi]"},
    {"MessageEmptyIsNone", {"Restart", "Message="}, Restart, "as today"},
    {"MessageAtTheLimit",
     {"Restart", "Message=" + Chars512},
     Restart,
     "message [" + Chars512 + "]"},
    {"MessageOverTheLimit",
     {"Restart", "Message=" + Chars512 + "m"},
     Restart,
     "invalid 1 [Message=" + Chars512 + "m]"},
    // " # " cuts a message as it cuts any item.
    {"MessageCutAtTheSeparator", {"Restart", "Message=a # b"}, Restart, "message [a]"},

    // Reason=[P:|U:]major:minor.
    {"ReasonPlanned", {"Restart", "Reason=P:4:1"}, Restart, "reason 80040001"},
    {"ReasonPlannedLowerCase", {"Restart", "reason=p:4:1"}, Restart, "reason 80040001"},
    {"ReasonUserDefined", {"Restart", "Reason=U:1:2"}, Restart, "reason 40010002"},
    {"ReasonUserDefinedLowerCase", {"Restart", "Reason=u:1:2"}, Restart, "reason 40010002"},
    {"ReasonUnplanned", {"Restart", "Reason=2:17"}, Restart, "reason 00020011"},
    {"ReasonUnplannedZero", {"Restart", "Reason=0:0"}, Restart, "reason 00000000"},
    {"ReasonPlannedOtherIsToday", {"Restart", "Reason=P:0:0"}, Restart, "as today"},
    {"ReasonAtTheLimits", {"Restart", "Reason=P:255:65535"}, Restart, "reason 80ffffff"},
    {"ReasonMajorOverTheLimit",
     {"Restart", "Reason=P:256:0"},
     Restart,
     "invalid 1 [Reason=P:256:0]"},
    {"ReasonMinorOverTheLimit",
     {"Restart", "Reason=4:65536"},
     Restart,
     "invalid 1 [Reason=4:65536]"},
    {"ReasonEmpty", {"Restart", "Reason="}, Restart, "invalid 1 [Reason=]"},
    {"ReasonPrefixOnly", {"Restart", "Reason=P:"}, Restart, "invalid 1 [Reason=P:]"},
    {"ReasonMajorOnly", {"Restart", "Reason=P:4"}, Restart, "invalid 1 [Reason=P:4]"},
    {"ReasonNoMinor", {"Restart", "Reason=4:"}, Restart, "invalid 1 [Reason=4:]"},
    {"ReasonNoMajor", {"Restart", "Reason=:1"}, Restart, "invalid 1 [Reason=:1]"},
    {"ReasonUnknownPrefix", {"Restart", "Reason=X:4:1"}, Restart, "invalid 1 [Reason=X:4:1]"},
    {"ReasonPrefixWithoutColon", {"Restart", "Reason=PX4:1"}, Restart, "invalid 1 [Reason=PX4:1]"},
    {"ReasonTwoPrefixes", {"Restart", "Reason=P:U:4:1"}, Restart, "invalid 1 [Reason=P:U:4:1]"},
    {"ReasonThreeNumbers", {"Restart", "Reason=4:1:2"}, Restart, "invalid 1 [Reason=4:1:2]"},
    {"ReasonBlank", {"Restart", "Reason=P:4: 1"}, Restart, "invalid 1 [Reason=P:4: 1]"},
    {"ReasonTrailingBlank", {"Restart", "Reason=P:4:1 "}, Restart, "invalid 1 [Reason=P:4:1 ]"},
    {"ReasonSign", {"Restart", "Reason=P:-4:1"}, Restart, "invalid 1 [Reason=P:-4:1]"},
    {"ReasonWithLogout", {"Logout", "Reason=P:4:1"}, Logout, "reason 80040001"},

    // IfSignedIn=Skip, and nothing else.
    {"IfSignedInSkip", {"ShutDown", "IfSignedIn=Skip"}, ShutDown, "skip"},
    {"IfSignedInSkipInAnyCase", {"ShutDown", "ifsignedin=SKIP"}, ShutDown, "skip"},
    {"IfSignedInUnknown", {"ShutDown", "IfSignedIn=Wait"}, ShutDown, "invalid 1 [IfSignedIn=Wait]"},
    {"IfSignedInEmpty", {"ShutDown", "IfSignedIn="}, ShutDown, "invalid 1 [IfSignedIn=]"},
    {"IfSignedInTrailingBlank",
     {"ShutDown", "IfSignedIn=Skip "},
     ShutDown,
     "invalid 1 [IfSignedIn=Skip ]"},

    // IfNotPending=Skip and MinUptime=: Skip alone, and whole seconds up to ten years.
    {"IfNotPendingSkipInAnyCase", {"Restart", "ifnotpending=SKIP"}, Restart, "ifnotpending"},
    {"IfNotPendingUnknown",
     {"Restart", "IfNotPending=Restart"},
     Restart,
     "invalid 1 [IfNotPending=Restart]"},
    {"IfNotPendingEmpty", {"ShutDown", "IfNotPending="}, ShutDown, "invalid 1 [IfNotPending=]"},
    {"MinUptime", {"Restart", "minuptime=7200"}, Restart, "minuptime 7200"},
    {"MinUptimeZero", {"Restart", "MinUptime=0"}, Restart, "minuptime 0"},
    {"MinUptimeLongest", {"ShutDown", "MinUptime=315360000"}, ShutDown, "minuptime 315360000"},
    {"MinUptimeTooLong",
     {"ShutDown", "MinUptime=315360001"},
     ShutDown,
     "invalid 1 [MinUptime=315360001]"},
    {"MinUptimeUnit", {"Restart", "MinUptime=1h"}, Restart, "invalid 1 [MinUptime=1h]"},
    {"MinUptimeNegative", {"Restart", "MinUptime=-1"}, Restart, "invalid 1 [MinUptime=-1]"},
    {"MinUptimeEmpty", {"Restart", "MinUptime="}, Restart, "invalid 1 [MinUptime=]"},

    // Sessions=Disconnected or Sessions=All, with Logout only.
    {"SessionsDisconnected", {"Logout", "Sessions=Disconnected"}, Logout, "disconnected"},
    {"SessionsAll", {"Logout", "Sessions=All"}, Logout, "all"},
    {"SessionsInAnyCase", {"Logout", "sESSIONS=aLL"}, Logout, "all"},
    {"SessionsFirstEntryWins", {"Logout", "Sessions=All", "Sessions=Disconnected"}, Logout, "all"},
    {"SessionsUnknown", {"Logout", "Sessions=Active"}, Logout, "invalid 1 [Sessions=Active]"},
    {"SessionsEmpty", {"Logout", "Sessions="}, Logout, "invalid 1 [Sessions=]"},
    {"SessionsTrailingBlank", {"Logout", "Sessions=All "}, Logout, "invalid 1 [Sessions=All ]"},
    {"SessionsWithShutDown", {"ShutDown", "Sessions=All"}, ShutDown, "invalid 1 [Sessions=All]"},
    {"SessionsWithRestart",
     {"Restart", "Sessions=Disconnected"},
     Restart,
     "invalid 1 [Sessions=Disconnected]"},
    {"SessionsKeepTheLogoutRules",
     {"Logout", "Sessions=All", "IfSignedIn=Skip"},
     Logout,
     "invalid 2 [IfSignedIn=Skip]"},

    // DisconnectedFor=: with Logout and Sessions= only.
    {"DisconnectedFor",
     {"Logout", "Sessions=Disconnected", "disconnectedfor=7200"},
     Logout,
     "disconnectedfor 7200 disconnected"},
    {"DisconnectedForZeroWithAll",
     {"Logout", "Sessions=All", "DisconnectedFor=0"},
     Logout,
     "disconnectedfor 0 all"},
    {"DisconnectedForWithoutSessions",
     {"Logout", "DisconnectedFor=60"},
     Logout,
     "invalid 1 [DisconnectedFor=60]"},
    {"DisconnectedForWithRestart",
     {"Restart", "DisconnectedFor=60"},
     Restart,
     "invalid 1 [DisconnectedFor=60]"},
    {"DisconnectedForUnit",
     {"Logout", "Sessions=All", "DisconnectedFor=2h"},
     Logout,
     "invalid 2 [DisconnectedFor=2h]"},
    {"DisconnectedForNegative",
     {"Logout", "Sessions=All", "DisconnectedFor=-1"},
     Logout,
     "invalid 2 [DisconnectedFor=-1]"},
    // A Sessions= that cannot be used is named before DisconnectedFor=, which then has none.
    {"DisconnectedForBesideAWrongSessions",
     {"Logout", "Sessions=Idle", "DisconnectedFor=60"},
     Logout,
     "invalid 1 [Sessions=Idle]"},

    // The warning before a logoff: Delay=, and Message= beside it, with Sessions=All only.
    {"WarningDelay", {"Logout", "Sessions=All", "Delay=600"}, Logout, "delay 600 all"},
    {"WarningDelayAndMessage",
     {"Logout", "Sessions=All", "Delay=60", "Message=Bye now"},
     Logout,
     "delay 60 message [Bye now] all"},
    {"WarningDelayZero", {"Logout", "Sessions=All", "Delay=0"}, Logout, "invalid 2 [Delay=0]"},
    {"WarningDelayOverAnHour",
     {"Logout", "Sessions=All", "Delay=3601"},
     Logout,
     "invalid 2 [Delay=3601]"},
    {"WarningDelayAnHour", {"Logout", "Sessions=All", "Delay=3600"}, Logout, "delay 3600 all"},
    {"WarningWithDisconnected",
     {"Logout", "Sessions=Disconnected", "Delay=60"},
     Logout,
     "invalid 2 [Delay=60]"},
    {"WarningMessageWithoutDelay",
     {"Logout", "Sessions=All", "Message=Bye"},
     Logout,
     "invalid 2 [Message=Bye]"},
    {"WarningDelayWithAWrongSessions",
     {"Logout", "Sessions=Everyone", "Delay=60"},
     Logout,
     "invalid 2 [Delay=60]"},

    // With Logout: Windows holds no countdown for a logoff, whatever the value.
    {"DelayWithLogout", {"Logout", "Delay=60"}, Logout, "invalid 1 [Delay=60]"},
    {"DelayZeroWithLogout", {"Logout", "Delay=0"}, Logout, "invalid 1 [Delay=0]"},
    {"MessageWithLogout", {"Logout", "Message=Bye"}, Logout, "invalid 1 [Message=Bye]"},
    {"EmptyMessageWithLogout", {"Logout", "Message="}, Logout, "invalid 1 [Message=]"},
    {"IfSignedInWithLogout", {"Logout", "IfSignedIn=Skip"}, Logout, "invalid 1 [IfSignedIn=Skip]"},
    {"IfNotPendingWithLogout",
     {"Logout", "IfNotPending=Skip"},
     Logout,
     "invalid 1 [IfNotPending=Skip]"},
    {"MinUptimeWithLogout", {"Logout", "MinUptime=0"}, Logout, "invalid 1 [MinUptime=0]"},

    // All at once, from any place in the list; the first wrong entry in the order of the keys is
    // the one named.
    {"AllTogether",
     {"Restart", "Delay=600", "Message=Save your work # Reason=P:4:1", "IfSignedIn=Skip", "WhatIf"},
     Restart,
     "delay 600 message [Save your work] reason 80040001 skip whatif"},
    {"FirstWrongKeyNamed", {"Reason=x", "Delay=y", "Restart"}, Restart, "invalid 1 [Delay=y]"},
    {"InvalidKeepsWhatIf", {"WhatIf", "Restart", "Delay=y"}, Restart, "invalid 2 [Delay=y] whatif"},

    // Abort counts only where no action word is; the values matter to neither.
    {"Abort", {"Abort"}, NoAction, "abort"},
    {"AbortInAnyCase", {"aBORT"}, NoAction, "abort"},
    {"AbortIgnoresValues", {"Abort", "Delay=x", "Force"}, NoAction, "abort"},
    {"AbortWithAnActionDoesNotCount", {"Restart", "Abort"}, Restart, "as today"},
    {"AbortWholeEntryOnly", {"Abort=1", "Aborted"}, NoAction, "as today"},
    {"NoActionValuesUnchecked", {"Delay=x", "IfSignedIn=Never"}, NoAction, "as today"},

    // WhatIf is a whole entry, with or without an action word.
    {"WhatIf", {"ShutDown", "whatif"}, ShutDown, "whatif"},
    {"WhatIfWithoutAction", {"WhatIf"}, NoAction, "whatif"},
    {"WhatIfWithAbort", {"WhatIf", "Abort"}, NoAction, "abort whatif"},
    {"WhatIfWholeEntryOnly", {"ShutDown", "WhatIf=1"}, ShutDown, "as today"},
};

// Turns each row into a test of its own, so one failing row does not hide the next. GoogleTest
// wants these names unique within the suite and made of letters, digits and underscores, which
// binds the name given to a new row.
INSTANTIATE_TEST_SUITE_P(Table, RunOptions, testing::ValuesIn(optionsCases), RowName());

// Counts copies, not bytes: Times(512, umlaut) is 1024 bytes long. A count of 0 gives an empty
// string.
std::string Times(std::size_t count, std::string_view text) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// The message is taken as written, and its limit counts UTF-16 units, as the wide call does: the
// same whatever the ANSI code page spells of it (here every character beyond ASCII is "?").
TEST(RunOptionsMessage, KeepsTheTextAsWrittenAndCountsUtf16Units) {
  // Written as bytes, so the strings do not depend on the encoding the compiler assumes for this
  // source.
  const std::string hyou = "\xE8\xA1\xA8";      // U+8868, three bytes, one unit
  const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, four bytes, two units
  const std::string umlaut = "\xC3\x84";        // U+00C4, two bytes, one unit
  // The rows tell the possible ways of counting apart. 512 three-byte characters are 1536 bytes
  // and must pass, so bytes are not the measure. 256 surrogate pairs and one "m" are only 257
  // characters but 513 units and must be refused, so characters are not the measure either.
  const struct {
    const char* name;
    std::string message;
    std::size_t units;
  } rows[] = {
      {"Ascii", std::string(512, 'm'), 512},
      {"TwoByteCharacters", Times(512, umlaut), 512},
      {"ThreeByteCharacters", Times(512, hyou), 512},
      {"PairsOfSurrogates", Times(256, grin), 512},
      {"PairsOfSurrogatesAndOneMore", Times(256, grin) + "m", 513},
      {"ThreeByteCharactersAndOneMore", Times(513, hyou), 513},
      {"AsciiOneMore", std::string(513, 'm'), 513},
  };
  for (const auto& row : rows) {
    // The ANSI form gets one "?" for each UTF-16 unit, so a pair of surrogates becomes two. It
    // never contains the real text, except that its key is the same.
    std::string ansi = "Message=";
    for (std::size_t i = 0; i < row.units; ++i) ansi += '?';
    Quennick::TParamList list;
    list.AppendItem("Restart");
    // The second argument carries the UTF-8 form of the same entry. Since the accepted message
    // must equal row.message, a reader that took the first form would return question marks and
    // fail.
    list.AppendItem(ansi, "Message=" + row.message);
    const Marrowdene::TRunOptionsRead read = Marrowdene::ReadRunOptions(list, Restart);
    // Checks the row's own hand-written count first, because the next expectation relies on it.
    EXPECT_EQ(Platform::Utf16Length(row.message), row.units) << row.name;
    // The limit comes from the constant, but the rows are sized around 512. If the constant
    // changes, the rows have to move with it, or they no longer stand at the limit and one past
    // it.
    EXPECT_EQ(read.Invalid.has_value(), row.units > Marrowdene::MaxMessageUnits) << row.name;
    if (!read.Invalid) {
      EXPECT_EQ(read.Options.Message, row.message) << row.name;
    }
  }
}

// A message that would show otherwise than written is refused, naming the character; the
// characters that real text needs beside it are kept. Each row is the message's one odd character.
TEST(RunOptionsMessage, RefusesHiddenControlsAndKeepsJoinersMarksAndIsolates) {
  // The rows sit at the edges of the refused ranges. U+009F is refused and its neighbour U+00A0 is
  // kept; U+202E is refused and U+202F is kept; U+200F is kept although U+2028 is refused. The
  // Emoji row has the joiner U+200D between two four-byte characters, so refusing the joiner would
  // break it.
  const struct {
    const char* name;
    // A std::string and not a plain pointer, because the Nul row must hold one zero byte. Built
    // from the literal "\0" it would be empty, and the row would test an ordinary message.
    std::string character;  // UTF-8
    const char* refusedAs;  // nullptr: kept
  } rows[] = {
      {"Nul", std::string(1, '\0'), "U+0000"},
      {"Tab", "\t", "U+0009"},
      {"LineFeed", "\n", "U+000A"},
      {"CarriageReturn", "\r", "U+000D"},
      {"UnitSeparator", "\x1F", "U+001F"},
      {"Delete", "\x7F", "U+007F"},
      {"NextLine", "\xC2\x85", "U+0085"},
      {"LastC1", "\xC2\x9F", "U+009F"},
      {"LineSeparator", "\xE2\x80\xA8", "U+2028"},
      {"ParagraphSeparator", "\xE2\x80\xA9", "U+2029"},
      {"LeftToRightEmbedding", "\xE2\x80\xAA", "U+202A"},
      {"RightToLeftOverride", "\xE2\x80\xAE", "U+202E"},
      {"NoBreakSpaceAfterC1", "\xC2\xA0", nullptr},
      {"ZeroWidthNonJoiner", "\xE2\x80\x8C", nullptr},
      {"ZeroWidthJoiner", "\xE2\x80\x8D", nullptr},
      {"LeftToRightMark", "\xE2\x80\x8E", nullptr},
      {"RightToLeftMark", "\xE2\x80\x8F", nullptr},
      {"NarrowNoBreakSpaceAfterOverrides", "\xE2\x80\xAF", nullptr},
      {"FirstStrongIsolate", "\xE2\x81\xA8", nullptr},
      {"PopDirectionalIsolate", "\xE2\x81\xA9", nullptr},
      {"Emoji", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", nullptr},
  };
  for (const auto& row : rows) {
    // The character stands between other text, so trimming at either end cannot remove it, and a
    // message cut short at a zero byte would lose " now".
    const std::string message = "Save " + row.character + " now";
    Quennick::TParamList list;
    list.AppendItem("Restart");
    // The ANSI form shows a harmless "?", so a refusal can only come from looking at the UTF-8
    // form.
    list.AppendItem("Message=?", "Message=" + message);
    const Marrowdene::TRunOptionsRead read = Marrowdene::ReadRunOptions(list, Restart);
    if (row.refusedAs == nullptr) {
      EXPECT_FALSE(read.Invalid) << row.name;
      // Kept means unchanged to the byte: dropping or replacing the character would fail here even
      // though the entry was accepted.
      EXPECT_EQ(read.Options.Message, message) << row.name;
      continue;
    }
    // ASSERT and not EXPECT, since the lines below read through the optional. A failure ends the
    // test, so the rows after it are not tried.
    ASSERT_TRUE(read.Invalid) << row.name;
    EXPECT_EQ(read.Invalid->Index, 1U) << row.name;
    // Looks only for the code point within the reason, which leaves the rest of the sentence free
    // to be reworded.
    EXPECT_NE(read.Invalid->Why.find(row.refusedAs), std::string::npos)
        << row.name << ": " << read.Invalid->Why;
    // A refused message must not stay behind in the options, where a caller could still show it.
    EXPECT_TRUE(read.Options.Message.empty()) << row.name;
  }
}

// Each invalid entry says why in words that name what is wrong.
TEST(RunOptionsInvalid, SaysWhy) {
  // The items leave out the action word, as the action argument alone decides. Pairs of rows fix
  // the order of the checks: with Logout, "Delay=5" is refused for the logoff, but "Delay=5m" for
  // not being whole seconds, so the value is judged before the action. The allowed range also
  // follows the other entries: beside "Sessions=All" a delay of 0 is told "from 1 to 3600".
  const struct {
    std::vector<std::string> items;
    std::optional<TSessionEnd> action;
    std::string said;
  } rows[] = {
      {{"Delay=5m"}, Restart, "315360000"},
      {{"Message=" + Chars512 + "m"}, Restart, "512 characters"},
      {{"Reason=P:4"}, Restart, "major:minor"},
      {{"IfSignedIn=Wait"}, Restart, "Skip"},
      {{"Delay=5"}, Logout, "logoff"},
      {{"Message=Bye"}, Logout, "logoff"},
      {{"IfSignedIn=Skip"}, Logout, "logoff"},
      {{"Sessions=Active"}, Logout, "Disconnected and All"},
      {{"Sessions=All"}, Restart, "shutdown or restart"},
      // A value that cannot be used is named for its value, whatever the action.
      {{"Delay=5m"}, Logout, "whole seconds"},
      {{"Sessions=Active"}, Restart, "Disconnected and All"},
      {{"DisconnectedFor=60"}, Logout, "with Sessions="},
      {{"Sessions=All", "DisconnectedFor=1d"}, Logout, "whole seconds from 0 to 315360000"},
      {{"Sessions=All", "Delay=0"}, Logout, "from 1 to 3600"},
      {{"Sessions=Disconnected", "Delay=60"}, Logout, "Sessions=All"},
      {{"Sessions=All", "Message=Bye"}, Logout, "Delay="},
  };
  for (const auto& row : rows) {
    const auto read = Marrowdene::ReadRunOptions(ListOf(row.items), row.action);
    // The wrong entry is the last one in each row, so back() labels the failure with it. A new row
    // should keep to that.
    ASSERT_TRUE(read.Invalid) << row.items.back();
    EXPECT_NE(read.Invalid->Why.find(row.said), std::string::npos) << read.Invalid->Why;
  }
}

// Each limit is told as it is checked: the value at the limit is taken, one past it is refused,
// and the refusal names the limit.
TEST(RunOptionsInvalid, NamesTheLimitItChecks) {
  using Marrowdene::MaxDelaySeconds;
  using Marrowdene::MaxMessageUnits;
  using Marrowdene::MaxReasonMajor;
  using Marrowdene::MaxReasonMinor;
  // Generic, so that std::to_string picks the overload for each constant's own type.
  const auto text = [](auto number) { return std::to_string(number); };
  // Both entries and the phrase are built from the constants, so the rows follow a changed limit.
  // The phrases for ranges include the character after the number: "from 0 to 315360000," cannot
  // match a text that says 3153600000. The two reason rows hold the other half at 0, so only the
  // half under test can cause the refusal.
  const struct {
    std::string atTheLimit;
    std::string pastTheLimit;
    std::string said;
  } rows[] = {
      {"Delay=" + text(MaxDelaySeconds), "Delay=" + text(MaxDelaySeconds + 1),
       "from 0 to " + text(MaxDelaySeconds) + ","},
      {"Message=" + std::string(MaxMessageUnits, 'm'),
       "Message=" + std::string(MaxMessageUnits + 1, 'm'), text(MaxMessageUnits) + " characters"},
      {"Reason=P:" + text(MaxReasonMajor) + ":0", "Reason=P:" + text(MaxReasonMajor + 1) + ":0",
       "major from 0 to " + text(MaxReasonMajor) + " "},
      {"Reason=P:0:" + text(MaxReasonMinor), "Reason=P:0:" + text(MaxReasonMinor + 1),
       "minor from 0 to " + text(MaxReasonMinor) + ","},
      {"MinUptime=" + text(MaxDelaySeconds), "MinUptime=" + text(MaxDelaySeconds + 1),
       "from 0 to " + text(MaxDelaySeconds) + ","},
  };
  for (const auto& row : rows) {
    // The accepted side matters as much as the refused one: a check that was one too strict would
    // still refuse the entry past the limit and would show only here.
    EXPECT_FALSE(Marrowdene::ReadRunOptions(ListOf({row.atTheLimit}), Restart).Invalid)
        << row.atTheLimit;
    const auto read = Marrowdene::ReadRunOptions(ListOf({row.pastTheLimit}), Restart);
    ASSERT_TRUE(read.Invalid) << row.pastTheLimit;
    EXPECT_NE(read.Invalid->Why.find(row.said), std::string::npos) << read.Invalid->Why;
  }
}

}  // namespace

namespace {

// An option whose value is a word is named with the word as the program spells it, whatever the
// case it was written in; an option without one, or one whose value is no word, is not named.
TEST(WordOptionShown, NamesTheWordTheOptionsHoldAsTheProgramSpellsIt) {
  using Marrowdene::WordOptionShown;
  // The last four rows are the ones without a name: nothing set, for two keys; an IfNotPending=
  // that must not answer for IfSignedIn=; and Delay=60, which is set but holds a number.
  const struct {
    std::vector<std::string> items;
    std::optional<TSessionEnd> action;
    const char* key;
    std::optional<std::string> shown;
  } rows[] = {
      {{"IfSignedIn=skip"}, Restart, Marrowdene::IfSignedInKey, "IfSignedIn=Skip"},
      {{"IFNOTPENDING=SKIP"}, Restart, Marrowdene::IfNotPendingKey, "IfNotPending=Skip"},
      {{"Sessions=disconnected"}, Logout, Marrowdene::SessionsKey, "Sessions=Disconnected"},
      {{"sessions=ALL"}, Logout, Marrowdene::SessionsKey, "Sessions=All"},
      {{}, Restart, Marrowdene::IfSignedInKey, std::nullopt},
      {{}, Logout, Marrowdene::SessionsKey, std::nullopt},
      {{"IfNotPending=Skip"}, Restart, Marrowdene::IfSignedInKey, std::nullopt},
      {{"Delay=60"}, Restart, Marrowdene::DelayKey, std::nullopt},
  };
  for (const auto& row : rows) {
    const Marrowdene::TRunOptionsRead read =
        Marrowdene::ReadRunOptions(ListOf(row.items), row.action);
    // Makes sure the list was accepted before its options are used, so a mistake in a row is not
    // taken for a fault in the naming.
    ASSERT_FALSE(read.Invalid) << row.key;
    // WordOptionShown is given the options and a key, not the list, so the spelling has to come
    // from the value held: "sessions=ALL" is read as All and named "Sessions=All". Comparing the
    // optionals covers both outcomes, as two empty ones are equal and an empty one never equals a
    // text.
    EXPECT_EQ(WordOptionShown(read.Options, row.key), row.shown) << row.key;
  }
}

}  // namespace
