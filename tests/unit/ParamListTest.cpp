/*
 * Exercises the parameter list from the adding of items to reading and thinning it, together with
 * the helpers for ASCII case and for backslashes in paths. The list tests build fresh lists
 * through AppendItem or ListOf and run the operation under test on them; where cuts or removals
 * matter, the entries and the joined text are compared separately, because the text alone does not
 * show where one item ended. Tables of cases feed the parameterised tests, whose fixtures hold no
 * state, so the order of the tests does not matter. For the removal of repeated "Path=" entries, a
 * slow reference is first held against hand-written cases and then judges generated lists.
 */
#include "shared/ParamList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/CodePages.h"
#include "tests/support/ParamListEntries.h"
#include "tests/support/RowName.h"

namespace Quennick {
namespace {

using TestSupport::EntriesOf;
using TestSupport::ListOf;

using namespace std::string_literals;

// Shift-JIS bytes of 設定 and 表.
const std::string Settei = "\x90\xDD\x92\xE8";
const std::string Hyou = "\x95\x5C";

// Each entry keeps its text as written beside its ANSI text, cut at the same " # ", and in step
// with it when repeated "Path=" entries are removed.
TEST(ParamListAsWrittenTest, KeepsEachEntrysTextInStep) {
  const std::string ko = "\xE3\x81\x93";  // U+3053, "?" in the list
  TParamList list;
  list.AppendItem("Path=C:\\?", "Path=C:\\" + ko);
  // One item, two entries: "Message=?" becomes entry 1 and "Force" entry 2. Both texts hold one "
  // # ", so the cuts pair up and each entry gets its own piece of the second text.
  list.AppendItem("Message=? # Force", "Message=" + ko + " # Force");
  list.AppendItem("Restart");
  list.AppendItem("Path=D:\\?", "Path=D:\\" + ko + ko);
  // Cuts that do not agree (a conversion that failed): the entries keep their ANSI text.
  list.AppendItem("???", "a # b");
  // The item before this has no cut in its ANSI text, so it added the single entry 5, after 0 for
  // the first path, 1 and 2 for the message item, 3 for "Restart" and 4 for the second path. The
  // entry can still be given a text as written afterwards.
  list.SetAsWritten(5, "x" + ko);
  // An entry between two others: its text as written ends where the next one's separator begins.
  list.AppendItem("Force # Message=? # Logout", "Force # Message=" + ko + ko + " # Logout");
  // The six items give 1 + 2 + 1 + 1 + 1 + 3 entries. The assertion stops the test here if the
  // count is off, because the indices below would then point at other entries or past the end.
  ASSERT_EQ(list.EntryCount(), 9u);
  EXPECT_EQ(list.AsWritten(0), "Path=C:\\" + ko);
  EXPECT_EQ(list.AsWritten(1), "Message=" + ko);
  EXPECT_EQ(list.AsWritten(2), "Force");
  EXPECT_EQ(list.AsWritten(4), "Path=D:\\" + ko + ko);
  EXPECT_EQ(list.AsWritten(7), "Message=" + ko + ko);

  // The result lists the places of the removed entries, so a caller can keep data of its own in
  // step. Only entry 0 goes: the other holder of "Path=", entry 4, is the last one.
  EXPECT_EQ(KeepLastPathEntry(list), std::vector<std::size_t>{0});
  EXPECT_EQ(EntriesOf(list),
            (std::vector<std::string>{"Message=?", "Force", "Restart", "Path=D:\\?", "???", "Force",
                                      "Message=?", "Logout"}));
  // Every entry has moved down by one, and its text as written must have moved with it: the text
  // set on entry 5 is now expected at 4, and that of the old entry 7 at 6. A text left at its old
  // place would show up here beside the wrong entry.
  const std::vector<std::string> written = {"Message=" + ko,       "Force",  "Restart",
                                            "Path=D:\\" + ko + ko, "x" + ko, "Force",
                                            "Message=" + ko + ko,  "Logout"};
  for (std::size_t index = 0; index < written.size(); ++index) {
    EXPECT_EQ(list.AsWritten(index), written[index]) << index;
  }
}

// The first text as written that the list holds, moved whole when an entry before it goes.
TEST(ParamListAsWrittenTest, TheFirstTextAsWrittenMovesWhole) {
  const std::string ko = "\xE3\x81\x93";  // U+3053, "?" in the list
  TParamList list;
  list.AppendItem("Path=C:\\");
  list.AppendItem("Message=?", "Message=" + ko);
  list.AppendItem("Path=D:\\");
  // "Message=?" moves from place 1 to place 0. The entry removed before it was added without a
  // second text, so the places of the entries and of the texts held for them do not run in
  // parallel here.
  EXPECT_EQ(KeepLastPathEntry(list), std::vector<std::size_t>{0});
  EXPECT_EQ(list.AsWritten(0), "Message=" + ko);
}

TEST(UpperCaseAsciiTest, OnlyLowerCaseLettersChange) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end. The range test below also uses it rather than c, since a plain char may be signed and
  // bytes from 128 up would then compare as negative.
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    // In ASCII a capital stands 32 below its small letter: 'a' is 97 and 'A' is 65.
    const char expected = value >= 'a' && value <= 'z' ? static_cast<char>(value - 32) : c;
    EXPECT_EQ(UpperCaseAscii(c), expected) << "byte " << value;
  }
}

TEST(UpperCaseAsciiTest, TextKeepsLengthAndOtherBytes) {
  // The literals are split after \xE9 because the next letter, "e", is a hex digit and would be
  // read as part of the escape. The s suffix keeps the length of the literal; without it the
  // string would end at the \0 and the rest would go unchecked. The characters ` and { are the
  // neighbours of 'a' and 'z', so a range that is one too wide fails here.
  EXPECT_EQ(UpperCaseAscii("path=c:\\Donn\xE9"
                           "es\0\xFF`{z"s),
            "PATH=C:\\DONN\xE9"
            "ES\0\xFF`{Z"s);
  EXPECT_EQ(UpperCaseAscii(""), "");
}

TEST(ParamListFormTest, ItemsAreAppendedUnchangedEachWithASeparator) {
  TParamList list;
  // A list without items already reads as one separator. Each item then adds only itself and a
  // separator after it, so that every item has one on both sides.
  EXPECT_EQ(list.Text(), " # ");
  list.AppendItem("Logout");
  EXPECT_EQ(list.Text(), " # Logout # ");
  list.AppendItem("");
  // An empty item still adds its separator, which leaves two blanks side by side: the end of one
  // separator and the start of the next.
  EXPECT_EQ(list.Text(), " # Logout #  # ");
  list.AppendItem(" path=c:\\x ");
  EXPECT_EQ(list.Text(), " # Logout #  #  path=c:\\x  # ");
  list.AppendItem("x # y");
  // The text looks just as it would after appending "x" and "y" as two items. What belongs to one
  // item cannot be read back from it.
  EXPECT_EQ(list.Text(), " # Logout #  #  path=c:\\x  # x # y # ");
}

// The items are views, which is sound here because they point at string literals that live as long
// as the program.
struct EntryCase {
  const char* name;
  std::vector<std::string_view> items;
  std::vector<std::string> entries;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
  // failing case would be shown as raw bytes. The other case types below do the same.
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class EntryRuleTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryRuleTest, ItemsAreCutAtEverySeparatorInsideThemAndNowhereElse) {
  const EntryCase& c = GetParam();
  TParamList list;
  // The expected text is built from the items alone, without asking the list for its entries, so a
  // wrong cut and a wrong text are reported separately.
  std::string text(EntrySeparator);
  for (std::string_view item : c.items) {
    list.AppendItem(item);
    text.append(item).append(EntrySeparator);
  }
  EXPECT_EQ(EntriesOf(list), c.entries);
  EXPECT_EQ(list.Text(), text);
}

// Cuts are made inside one item at a time, not in the joined text. "X #" followed by "Restart"
// joins to " # X # # Restart # ", and a search of that from the left would give "X" and "#
// Restart"; the entries must be "X #" and "Restart". Inside an item a cut needs all three
// characters: "# ShutDown" has no blank in front and stays whole, while "  # Force" has a second
// blank to spare and gives " " and "Force".
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryRuleTest,
    testing::Values(
        EntryCase{"NoItems", {}, {}},
        EntryCase{"PlainItems", {"Restart", "Force"}, {"Restart", "Force"}},
        EntryCase{"EmptyItem", {""}, {""}},
        EntryCase{"SeparatorInsideItem", {"x # Force"}, {"x", "Force"}},
        EntryCase{"SeparatorsInARow", {"a #  # b"}, {"a", "", "b"}},
        // Read from the left: the blank after the first "#" is taken, so the second is no cut.
        EntryCase{"SeparatorsSharingABlank", {"a # # b"}, {"a", "# b"}},
        EntryCase{"ItemThatIsASeparator", {" # "}, {"", ""}},
        EntryCase{"ItemThatIsANumberSign", {"#", "Force"}, {"#", "Force"}},
        EntryCase{"ItemBeginningWithNumberSign", {"# ShutDown"}, {"# ShutDown"}},
        EntryCase{"ItemEndingInBlankAndNumberSign", {"X #", "Restart"}, {"X #", "Restart"}},
        EntryCase{"ItemEndingInSeparator", {"Force # ", "x"}, {"Force", "", "x"}},
        EntryCase{"HeaderLine",
                  {"# === Marrowdene actions === #", "Restart", "Force"},
                  {"# === Marrowdene actions === #", "Restart", "Force"}},
        EntryCase{"IndentedNumberSign", {"Restart", "  # Force"}, {"Restart", " ", "Force"}},
        EntryCase{"SeparatorAtTheStart", {" # Force"}, {"", "Force"}},
        EntryCase{"HashesWithoutBlanks", {"a#b", "#a#"}, {"a#b", "#a#"}}),
    RowName{});

struct SwitchCase {
  const char* name;
  TParamList list;
  std::string switchName;
  bool present;

  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class HasSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(HasSwitchTest, MatchesWholeEntriesIgnoringCase) {
  const SwitchCase& c = GetParam();
  EXPECT_EQ(HasSwitch(c.list, c.switchName), c.present)
      << "list '" << c.list.Text() << "', name '" << c.switchName << "'";
}

// A name matches only an entry of the same length, so "Forceful", "NoForce", "Force=1" and "Force
// " all miss, and neither side has a slash or a blank trimmed. The high bytes guard the folding:
// \xC9 and \xE9 lie 32 apart just as a letter's two cases do, yet they must stay different,
// because only ASCII letters are folded.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasSwitchTest,
    testing::Values(
        SwitchCase{"SameCase", ListOf({"Logout", "Force"}), "Force", true},
        SwitchCase{"FirstEntry", ListOf({"Logout", "Force"}), "Logout", true},
        SwitchCase{"LowerCaseName", ListOf({"Logout", "Force"}), "force", true},
        SwitchCase{"UpperCaseName", ListOf({"Logout", "Force"}), "FORCE", true},
        SwitchCase{"MixedCaseEntry", ListOf({"fOrCe"}), "Force", true},
        SwitchCase{"Absent", ListOf({"Logout"}), "Force", false},
        SwitchCase{"EmptyList", ListOf({}), "Force", false},
        SwitchCase{"SlashBeforeName", ListOf({"Force"}), "/Force", false},
        SwitchCase{"EntryWithSlash", ListOf({"/Force"}), "Force", false},
        SwitchCase{"EntryWithValue", ListOf({"Force=1"}), "Force", false},
        SwitchCase{"EntryLongerThanName", ListOf({"Forceful"}), "Force", false},
        SwitchCase{"EntryEndsWithName", ListOf({"NoForce"}), "Force", false},
        SwitchCase{"NameWithTrailingBlank", ListOf({"Force"}), "Force ", false},
        SwitchCase{"EntryWithTrailingBlank", ListOf({"Force "}), "Force", false},
        SwitchCase{"SeparatorInsideEntry", ListOf({"x # Force"}), "Force", true},
        // A line commented out: its "#" and blank do not make a separator.
        SwitchCase{"CommentedOutEntry", ListOf({"Logout", "# Force"}), "Force", false},
        // An item that ends in " #" keeps the next one whole.
        SwitchCase{"AfterHeaderLine",
                   ListOf({"# === Marrowdene actions === #", "Restart", "Force"}), "Restart", true},
        SwitchCase{"AfterItemEndingInNumberSign", ListOf({"X #", "Force"}), "Force", true},
        SwitchCase{"IndentedNumberSignStillCuts", ListOf({"Restart", "  # Force"}), "Force", true},
        SwitchCase{"NumberSignEntryBeforeName", ListOf({"#", "Force"}), "Force", true},
        SwitchCase{"HighBytesNotCaseFolded", ListOf({"\xC9t\xC9"}), "\xE9t\xE9", false},
        SwitchCase{"HighBytesMatchThemselves", ListOf({"\xE9t\xE9"}), "\xE9t\xE9", true}),
    RowName{});

struct ValueCase {
  const char* name;
  TParamList list;
  std::string key;
  std::string value;

  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class GetParamValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(GetParamValueTest, GivesTextAfterKeyInFirstEntryStartingWithIt) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(GetParamValue(c.list, c.key), c.value)
      << "list '" << c.list.Text() << "', key '" << c.key << "'";
}

// The key must begin the entry: "MyPath=1" and "# Path=C:\Old" hold "Path=" but are passed over.
// Case is ignored in the key only, and the value comes back byte for byte, with its trailing
// blanks and any "#" that is not part of a separator. The first matching entry decides even if its
// value is empty; the search does not go on to a later one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetParamValueTest,
    testing::Values(
        ValueCase{"KeyCaseIgnoredValueCaseKept", ListOf({"Logout", "PATH=c:\\Data"}),
                  "Path=", "c:\\Data"},
        ValueCase{"LowerCaseKey", ListOf({"Path=C:\\X"}), "path=", "C:\\X"},
        ValueCase{"FirstOfTwoWins", ListOf({"Path=A", "Path=B"}), "Path=", "A"},
        ValueCase{"EmptyValue", ListOf({"Path=", "Path=B"}), "Path=", ""},
        ValueCase{"NoSuchKey", ListOf({"Logout", "Force"}), "Path=", ""},
        ValueCase{"EmptyList", ListOf({}), "Path=", ""},
        ValueCase{"SwitchNameAsKey", ListOf({"Logout=1"}), "Logout=", "1"},
        ValueCase{"KeyInsideEntryIgnored", ListOf({"MyPath=1"}), "Path=", ""},
        ValueCase{"KeyInsideEarlierEntrySkipped", ListOf({"MyPath=1", "Path=2"}), "Path=", "2"},
        ValueCase{"ValueWithBlanks", ListOf({"Path=C:\\My Data ", "x"}), "Path=", "C:\\My Data "},
        ValueCase{"ValueWithNumberSign", ListOf({"Path=a#b"}), "Path=", "a#b"},
        ValueCase{"ValueEndsAtSeparatorInEntry", ListOf({"Path=a # b"}), "Path=", "a"},
        ValueCase{"CommentedOutKey", ListOf({"# Path=C:\\Old"}), "Path=", ""},
        ValueCase{"AfterItemEndingInNumberSign", ListOf({"X #", "Path=C:\\Cfg", "Force"}),
                  "Path=", "C:\\Cfg"},
        ValueCase{"ValueEndingInNumberSignKeepsIt", ListOf({"Path=C:\\Cfg #", "Force"}),
                  "Path=", "C:\\Cfg #"}),
    RowName{});

struct BackslashCase {
  const char* name;
  std::string dir;
  std::string expected;
  // Rows that leave this out are read as text of a single-byte code page, where each byte is a
  // character of its own. The Shift-JIS rows name their own test.
  LeadByteTest isLeadByte = TestSupport::IsSingleByteLeadByte;

  friend void PrintTo(const BackslashCase& c, std::ostream* os) { *os << c.name; }
};

class AddTrailingBackslashTest : public testing::TestWithParam<BackslashCase> {};

TEST_P(AddTrailingBackslashTest, EndsDirectoryWithBackslash) {
  const BackslashCase& c = GetParam();
  // AddTrailingBackslash changes the string it is given, and the case itself is const, so the test
  // works on a copy.
  std::string dir = c.dir;
  AddTrailingBackslash(dir, c.isLeadByte);
  EXPECT_EQ(dir, c.expected) << "from '" << c.dir << "'";
}

// A bare drive stays as it is because a backslash would change its meaning: "C:" is the current
// directory on that drive, "C:\" its root. Only one ASCII letter and a colon count as a drive,
// hence the bytes just outside both letter ranges: @, [, ` and {. Whether the last byte is a
// backslash depends on the code page: 95 5C is one Shift-JIS character, so a backslash is added
// after it, but in a single-byte code page the 5C already is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddTrailingBackslashTest,
    testing::Values(
        BackslashCase{"EmptyStaysCurrentDirectory", "", ""},
        BackslashCase{"UpperDriveStays", "C:", "C:"}, BackslashCase{"LowerDriveStays", "c:", "c:"},
        BackslashCase{"FirstLetterDriveStays", "A:", "A:"},
        BackslashCase{"LastLetterDriveStays", "z:", "z:"},
        BackslashCase{"DriveRootStays", "C:\\", "C:\\"},
        BackslashCase{"EndingBackslashStays", "C:\\Data\\", "C:\\Data\\"},
        BackslashCase{"LoneBackslashStays", "\\", "\\"},
        BackslashCase{"DirectoryGetsOne", "C:\\Data", "C:\\Data\\"},
        BackslashCase{"DigitIsNoDrive", "1:", "1:\\"},
        BackslashCase{"ByteBeforeUpperAIsNoDrive", "@:", "@:\\"},
        BackslashCase{"ByteAfterUpperZIsNoDrive", "[:", "[:\\"},
        BackslashCase{"ByteBeforeLowerAIsNoDrive", "`:", "`:\\"},
        BackslashCase{"ByteAfterLowerZIsNoDrive", "{:", "{:\\"},
        BackslashCase{"HighByteIsNoDrive", "\xC9:", "\xC9:\\"},
        BackslashCase{"LetterAloneIsNoDrive", "C", "C\\"},
        BackslashCase{"ColonAloneGetsOne", ":", ":\\"},
        BackslashCase{"DriveRelativePath", "C:x", "C:x\\"},
        BackslashCase{"UncShare", "\\\\server\\share", "\\\\server\\share\\"},
        // In Shift-JIS the second byte of 表 is that of "\".
        BackslashCase{"ShiftJisCharacterEndingInBackslashByteGetsOne",
                      "C:\\" + Settei + "\\" + Hyou, "C:\\" + Settei + "\\" + Hyou + "\\",
                      TestSupport::IsShiftJisLeadByte},
        BackslashCase{"ShiftJisBackslashAfterSuchACharacterStays", "C:\\" + Hyou + "\\",
                      "C:\\" + Hyou + "\\", TestSupport::IsShiftJisLeadByte},
        BackslashCase{"ShiftJisLeadByteWithoutSecondByte", "C:\\x\x95", "C:\\x\x95\\",
                      TestSupport::IsShiftJisLeadByte},
        BackslashCase{"ShiftJisBareDriveStays", "c:", "c:", TestSupport::IsShiftJisLeadByte},
        // The same bytes in a single-byte code page: two characters, the last a "\".
        BackslashCase{"SingleByteCodePageTakesTheSameByteForABackslash",
                      "C:\\" + Settei + "\\" + Hyou, "C:\\" + Settei + "\\" + Hyou}),
    RowName{});

// A view cut out of a longer text ends where it says: a "\\" just past its end is none of its own.
TEST(FindLastBackslashTest, ReadsNoBytePastTheView) {
  // The backslashes stand at 2, 7 and 9. Each view below is cut right before one of them: 9
  // characters must give 7, 7 characters must give 2, and 2 characters hold none. A search that
  // reads one byte too far would answer 9, 7 and 2.
  const std::string_view text = "C:\\Data\\x\\";
  EXPECT_EQ(FindLastBackslash(text.substr(0, 9), TestSupport::IsSingleByteLeadByte), 7u);
  EXPECT_EQ(FindLastBackslash(text.substr(0, 7), TestSupport::IsSingleByteLeadByte), 2u);
  EXPECT_EQ(FindLastBackslash(text.substr(0, 2), TestSupport::IsSingleByteLeadByte),
            std::string_view::npos);
}

// Slow but plainly right: while the first entry that holds "Path=" has a later one after it,
// remove the first.
std::vector<std::string> ReferenceKeepLastPathEntry(std::vector<std::string> entries) {
  // "Path=" counts anywhere in the entry, not just at its start. The folding is written out here
  // so that the reference does not lean on UpperCaseAscii, whose mistakes it would otherwise share
  // with the code it checks.
  const auto holdsPath = [](const std::string& entry) {
    std::string upper(entry);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper.find("PATH=") != std::string::npos;
  };
  // Each round either returns or removes one entry, so the loop ends. With "Path=1", "b", "Path=2"
  // the first round removes "Path=1"; the second finds no holder after "Path=2" and returns "b"
  // and "Path=2".
  while (true) {
    const auto first = std::find_if(entries.begin(), entries.end(), holdsPath);
    // The test for the end must come first: first + 1 is not a valid iterator when no entry holds
    // a path.
    if (first == entries.end() ||
        std::find_if(first + 1, entries.end(), holdsPath) == entries.end()) {
      return entries;
    }
    // The erase invalidates the iterator, which is why the next round searches again from the
    // beginning.
    entries.erase(first);
  }
}

// The list's text for these entries: a separator in front and one after each.
std::string TextOf(const std::vector<std::string>& entries) {
  // For "a" and "b" this gives " # a # b # ", and for no entries a lone " # ". It holds for
  // entries cut from one item as well, because the separator inside an item is the same as the one
  // between items.
  std::string text(EntrySeparator);
  for (const std::string& entry : entries) text.append(entry).append(EntrySeparator);
  return text;
}

// The list holds exactly these entries, and its text shows them.
void ExpectEntries(const TParamList& list, const std::vector<std::string>& entries) {
  // Both checks are needed. Entries alone would not show stray bytes left in the text by a
  // removal, and the text alone would not show entries cut at the wrong place.
  EXPECT_EQ(EntriesOf(list), entries);
  EXPECT_EQ(list.Text(), TextOf(entries));
}

struct PathCase {
  const char* name;
  std::vector<std::string_view> items;
  // These are entries, not items: "a # Path=1" followed by "Path=2" leaves "a" and "Path=2", the
  // rest of a cut item and a whole one.
  std::vector<std::string> kept;

  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class KeepLastPathEntryTest : public testing::TestWithParam<PathCase> {};

TEST_P(KeepLastPathEntryTest, KeepsOnlyTheLastPathEntry) {
  const PathCase& c = GetParam();
  TParamList list;
  for (std::string_view item : c.items) list.AppendItem(item);
  // Taken before the call, because KeepLastPathEntry changes the list in place and the reference
  // needs the entries as they were.
  const std::vector<std::string> entries = EntriesOf(list);
  KeepLastPathEntry(list);
  ExpectEntries(list, c.kept);
  // The reference must agree on these hand-written cases before it is trusted on generated ones.
  EXPECT_EQ(ReferenceKeepLastPathEntry(entries), c.kept);
}

// What counts as a holder here is wider than what GetParamValue reads. "Path=A", "x", "MyPath=1"
// keeps "MyPath=1" and loses "Path=A", although the key "Path=" finds nothing in the entry that
// stays. A commented-out "# Path=A" counts too, but "Path =" does not. Removal goes by entry, not
// by item: of "Path=1 # x # Path=2" only the first part goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepLastPathEntryTest,
    testing::Values(
        PathCase{"EmptyList", {}, {}}, PathCase{"NoPathEntry", {"a", "b"}, {"a", "b"}},
        PathCase{"SinglePathEntry",
                 {"Logout", "Path=C:\\x", "Force"},
                 {"Logout", "Path=C:\\x", "Force"}},
        PathCase{"TwoPathsInOneEntry", {"Path=Path="}, {"Path=Path="}},
        PathCase{"TwoPathEntries", {"Path=E:\\Cfg", "Path=F:\\Other"}, {"Path=F:\\Other"}},
        PathCase{"LastHolderInMiddleOfEntry", {"Path=A", "x", "MyPath=1"}, {"x", "MyPath=1"}},
        PathCase{"FirstHolderInMiddleOfEntry",
                 {"Logout", "MyPath=1", "Force", "Path=2"},
                 {"Logout", "Force", "Path=2"}},
        PathCase{"ThreeAdjacentHolders", {"Path=1", "Path=2", "Path=3"}, {"Path=3"}},
        PathCase{"OthersKeepTheirOrder",
                 {"a", "Path=1", "b", "pAtH=2", "c", "PATH=3", "d"},
                 {"a", "b", "c", "PATH=3", "d"}},
        PathCase{"HolderWithDoublePathThenAnother", {"Path=Path=", "Path=B"}, {"Path=B"}},
        PathCase{"EmptyEntriesKept", {"", "Path=A", "", "Path=B", ""}, {"", "", "Path=B", ""}},
        PathCase{"SeparatorInsideItem", {"a # Path=1", "Path=2"}, {"a", "Path=2"}},
        PathCase{"LastOfTheEntriesOfOneItemIsKept", {"Path=1 # x # Path=2"}, {"x", "Path=2"}},
        PathCase{"NearMissesAreNoHolders",
                 {"Path", "Path=A", "Path =", "ath=", "Path=B"},
                 {"Path", "Path =", "ath=", "Path=B"}},
        PathCase{"NumberSignInsideHolder", {"Path=a#b", "x", "Path=c"}, {"x", "Path=c"}},
        PathCase{"LastEntryEmptyValue", {"Path=A", "Path="}, {"Path="}},
        PathCase{"CommentedOutHolder", {"# Path=A", "Path=B"}, {"Path=B"}},
        // The items before and after one that ends in " #" stay whole, whichever goes.
        PathCase{
            "HolderEndingInNumberSign", {"Path=A #", "Restart", "Path=B"}, {"Restart", "Path=B"}},
        PathCase{"ItemEndingInNumberSignBeforeHolders",
                 {"X #", "Path=A", "Restart", "Path=B"},
                 {"X #", "Restart", "Path=B"}}),
    RowName{});

// Nothing in the list's length limits where the entries may stand.
TEST(KeepLastPathEntryLongTest, FirstPathBeyondCharacter255) {
  const std::string filler(300, 'f');
  const std::string longPath = "Path=" + std::string(270, 'v');
  const std::string midPath = std::string(280, 'q') + "MyPath=1";
  // In the joined text longPath starts at 315: 3 for the leading separator, 6 for "Logout", 3, 300
  // for the filler and 3 again. In midPath "Path=" starts only 282 characters into the entry, so a
  // search limited to the first 255 of either the text or the entry would miss it.
  TParamList list = ListOf({"Logout", filler, longPath, "Force", midPath, "Restart", "Path=Z"});
  KeepLastPathEntry(list);
  ExpectEntries(list, {"Logout", filler, "Force", "Restart", "Path=Z"});
}

TEST(KeepLastPathEntryLongTest, TenThousandPathEntries) {
  // The first list loses one unbroken run of entries. In the second, kept and removed entries take
  // turns, so each kept one has to move further than the one before it.
  TParamList adjacent;
  TParamList interleaved;
  std::vector<std::string> interleavedKept;
  for (int i = 0; i < 10'000; ++i) {
    const std::string path = (i % 2 == 0 ? "Path=" : "myPATH=") + std::to_string(i);
    const std::string other = "k" + std::to_string(i);
    adjacent.AppendItem(path);
    interleaved.AppendItem(path);
    interleaved.AppendItem(other);
    // The last path goes in before its neighbour "k9999", as in the list. The result has 10,001
    // entries: all 10,000 others and this one path, which is "myPATH=9999" because 9,999 is odd.
    if (i == 9'999) interleavedKept.push_back(path);
    interleavedKept.push_back(other);
  }
  KeepLastPathEntry(adjacent);
  ExpectEntries(adjacent, {"myPATH=9999"});
  KeepLastPathEntry(interleaved);
  // Compared inside EXPECT_TRUE so that a failure prints the two counts and not thousands of
  // entries.
  EXPECT_TRUE(EntriesOf(interleaved) == interleavedKept)
      << "entries " << interleaved.EntryCount() << " and " << interleavedKept.size();
  EXPECT_TRUE(interleaved.Text() == TextOf(interleavedKept));
}

// Lists of items drawn from a pool that mixes holders, near misses and items that hold
// separators or parts of them, checked against the reference.
TEST(KeepLastPathEntryGeneratedTest, AgreesWithReference) {
  // Several items form separators only together with their neighbours, such as "#" or "Path=z #",
  // and those must not become cuts. "P" and "ath=" may land side by side but remain two entries
  // and hold no path. " # Path=w # " gives three entries, the path between two empty ones.
  const std::vector<std::string> pool = {"Path=x",
                                         "pAtH=",
                                         "MyPath=1",
                                         "#",
                                         "",
                                         "a # b",
                                         "Logout",
                                         "Path=Path=",
                                         "PATH=C:\\Data",
                                         "# Path=y",
                                         "Path=z #",
                                         " ",
                                         "a#Path=b",
                                         "Path=a#b",
                                         "P",
                                         "ath=",
                                         "Path",
                                         "x # ",
                                         " # ",
                                         " # Path=w # ",
                                         std::string(300, 'w'),
                                         std::string(260, 'w') + "Path=far"};
  std::uint32_t state = 12345;  // a fixed start: every run checks the same lists
  // Gives a number from 0 to bound - 1; bound must not be 0. The unsigned product wraps modulo
  // 2^32, which is well defined. The shift matters: multiplier and increment are both odd, so the
  // lowest bit of state flips at each step, and state % 10 would simply alternate between odd and
  // even.
  const auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int round = 0; round < 2'000; ++round) {
    TParamList list;
    // From 0 to 9 items, so empty lists come up as well, and the same item may be drawn more than
    // once.
    const std::uint32_t count = next(10);
    for (std::uint32_t i = 0; i < count; ++i) {
      list.AppendItem(pool[next(static_cast<std::uint32_t>(pool.size()))]);
    }
    // The text and the expected entries are both taken before the call, which changes the list.
    // The assertions below end the test at the first round that differs and show the list it
    // started from.
    const std::string before = list.Text();
    const std::vector<std::string> expected = ReferenceKeepLastPathEntry(EntriesOf(list));
    KeepLastPathEntry(list);
    ASSERT_EQ(EntriesOf(list), expected) << "from '" << before << "'";
    ASSERT_EQ(list.Text(), TextOf(expected)) << "from '" << before << "'";
  }
}

}  // namespace
}  // namespace Quennick

namespace Quennick {
namespace {

// FindEntry finds what GetParamValue reads, and tells where: the entry's place among the entries
// (not the items), the whole entry, and its value; an empty value is found, a missing key is not.
TEST(FindEntryTest, GivesTheFirstEntryStartingWithTheKeyAndItsPlace) {
  struct Found {
    std::size_t index;
    std::string entry;
    std::string value;
  };
  // In the row that counts entries, "Restart" is 0, "Force" 1, "x" 2 and "Delay=7" 3, although it
  // stands in the second item. The row without a match gathers near misses: the key inside an
  // entry, behind a "#", without its "=", and with a blank before the "=".
  const struct {
    const char* name;
    TParamList list;
    std::optional<Found> found;
  } rows[] = {
      {"KeyInAnyCaseValueAsWritten", TestSupport::ListOf({"Restart", "dELAY=5m"}),
       Found{1, "dELAY=5m", "5m"}},
      {"FirstOfTwo", TestSupport::ListOf({"Delay=1", "Delay=2"}), Found{0, "Delay=1", "1"}},
      {"EmptyValueIsFound", TestSupport::ListOf({"Delay=", "Delay=2"}), Found{0, "Delay=", ""}},
      {"PlaceCountsEntriesNotItems", TestSupport::ListOf({"Restart # Force", "x # Delay=7"}),
       Found{3, "Delay=7", "7"}},
      {"KeyInsideAnEarlierEntrySkipped", TestSupport::ListOf({"NoDelay=1", "Delay=2"}),
       Found{1, "Delay=2", "2"}},
      {"NoEntryStartsWithTheKey",
       TestSupport::ListOf({"Restart", "NoDelay=1", "# Delay=5", "Delay", "Delay =5"}),
       std::nullopt},
      {"EmptyList", TestSupport::ListOf({}), std::nullopt},
  };
  for (const auto& row : rows) {
    const std::optional<TKeyedEntry> found = FindEntry(row.list, "Delay=");
    // Must stop the test on a mismatch: the lines below read row.found, which has a value only if
    // this agreement holds.
    ASSERT_EQ(found.has_value(), row.found.has_value()) << row.name;
    if (!found) continue;
    EXPECT_EQ(found->Index, row.found->index) << row.name;
    EXPECT_EQ(found->Entry, row.found->entry) << row.name;
    EXPECT_EQ(found->Value, row.found->value) << row.name;
    // The two searches must agree on the value, so a change to the matching rule of one has to be
    // made in the other as well.
    EXPECT_EQ(GetParamValue(row.list, "Delay="), row.found->value) << row.name;
  }
}

}  // namespace
}  // namespace Quennick
