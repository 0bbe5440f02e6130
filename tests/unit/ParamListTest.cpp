#include "ParamList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "RowName.h"

namespace Quennick {
namespace {

using namespace std::string_literals;

std::string ListOf(std::initializer_list<std::string_view> entries) {
  std::string list(EmptyParamList);
  for (std::string_view entry : entries) AppendEntry(list, entry);
  return list;
}

TEST(UpperCaseAsciiTest, OnlyLowerCaseLettersChange) {
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    const char expected = value >= 'a' && value <= 'z' ? static_cast<char>(value - 32) : c;
    EXPECT_EQ(UpperCaseAscii(c), expected) << "byte " << value;
  }
}

TEST(UpperCaseAsciiTest, TextKeepsLengthAndOtherBytes) {
  EXPECT_EQ(UpperCaseAscii("path=c:\\Donn\xE9"
                           "es\0\xFF`{z"s),
            "PATH=C:\\DONN\xE9"
            "ES\0\xFF`{Z"s);
  EXPECT_EQ(UpperCaseAscii(""), "");
}

TEST(ParamListFormTest, EntriesAreAppendedUnchangedEachWithASeparator) {
  std::string list(EmptyParamList);
  EXPECT_EQ(list, " # ");
  AppendEntry(list, "Logout");
  EXPECT_EQ(list, " # Logout # ");
  AppendEntry(list, "");
  EXPECT_EQ(list, " # Logout #  # ");
  AppendEntry(list, " path=c:\\x ");
  EXPECT_EQ(list, " # Logout #  #  path=c:\\x  # ");
}

struct SwitchCase {
  const char* name;
  std::string list;
  std::string switchName;
  bool present;

  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class HasSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(HasSwitchTest, MatchesWholeEntriesIgnoringCase) {
  const SwitchCase& c = GetParam();
  EXPECT_EQ(HasSwitch(c.list, c.switchName), c.present)
      << "list '" << c.list << "', name '" << c.switchName << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasSwitchTest,
    testing::Values(SwitchCase{"SameCase", ListOf({"Logout", "Force"}), "Force", true},
                    SwitchCase{"FirstEntry", ListOf({"Logout", "Force"}), "Logout", true},
                    SwitchCase{"LowerCaseName", ListOf({"Logout", "Force"}), "force", true},
                    SwitchCase{"UpperCaseName", ListOf({"Logout", "Force"}), "FORCE", true},
                    SwitchCase{"MixedCaseEntry", ListOf({"fOrCe"}), "Force", true},
                    SwitchCase{"Absent", ListOf({"Logout"}), "Force", false},
                    SwitchCase{"EmptyList", std::string(EmptyParamList), "Force", false},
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
                    SwitchCase{"NumberSignEntryBeforeName", ListOf({"#", "Force"}), "Force", true},
                    SwitchCase{"HighBytesNotCaseFolded", ListOf({"\xC9t\xC9"}), "\xE9t\xE9", false},
                    SwitchCase{"HighBytesMatchThemselves", ListOf({"\xE9t\xE9"}), "\xE9t\xE9",
                               true}),
    RowName{});

struct ValueCase {
  const char* name;
  std::string list;
  std::string key;
  std::string value;

  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class GetParamValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(GetParamValueTest, GivesTextAfterKeyInFirstEntryStartingWithIt) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(GetParamValue(c.list, c.key), c.value)
      << "list '" << c.list << "', key '" << c.key << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetParamValueTest,
    testing::Values(
        ValueCase{"KeyCaseIgnoredValueCaseKept", ListOf({"Logout", "PATH=c:\\Data"}),
                  "Path=", "c:\\Data"},
        ValueCase{"LowerCaseKey", ListOf({"Path=C:\\X"}), "path=", "C:\\X"},
        ValueCase{"FirstOfTwoWins", ListOf({"Path=A", "Path=B"}), "Path=", "A"},
        ValueCase{"EmptyValue", ListOf({"Path=", "Path=B"}), "Path=", ""},
        ValueCase{"NoSuchKey", ListOf({"Logout", "Force"}), "Path=", ""},
        ValueCase{"EmptyList", std::string(EmptyParamList), "Path=", ""},
        ValueCase{"SwitchNameAsKey", ListOf({"Logout=1"}), "Logout=", "1"},
        ValueCase{"KeyInsideEntryIgnored", ListOf({"MyPath=1"}), "Path=", ""},
        ValueCase{"KeyInsideEarlierEntrySkipped", ListOf({"MyPath=1", "Path=2"}), "Path=", "2"},
        ValueCase{"ValueWithBlanks", ListOf({"Path=C:\\My Data ", "x"}), "Path=", "C:\\My Data "},
        ValueCase{"ValueWithNumberSign", ListOf({"Path=a#b"}), "Path=", "a#b"},
        ValueCase{"ValueEndsAtSeparatorInEntry", ListOf({"Path=a # b"}), "Path=", "a"},
        ValueCase{"CommentedOutKey", ListOf({"# Path=C:\\Old"}), "Path=", ""}),
    RowName{});

struct BackslashCase {
  const char* name;
  std::string dir;
  std::string expected;

  friend void PrintTo(const BackslashCase& c, std::ostream* os) { *os << c.name; }
};

class AddTrailingBackslashTest : public testing::TestWithParam<BackslashCase> {};

TEST_P(AddTrailingBackslashTest, EndsDirectoryWithBackslash) {
  const BackslashCase& c = GetParam();
  std::string dir = c.dir;
  AddTrailingBackslash(dir);
  EXPECT_EQ(dir, c.expected) << "from '" << c.dir << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddTrailingBackslashTest,
    testing::Values(BackslashCase{"EmptyStaysCurrentDirectory", "", ""},
                    BackslashCase{"UpperDriveStays", "C:", "C:"},
                    BackslashCase{"LowerDriveStays", "c:", "c:"},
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
                    BackslashCase{"UncShare", "\\\\server\\share", "\\\\server\\share\\"}),
    RowName{});

// Slow but plainly right: read the entries from the left (after the leading separator, each runs
// to the next separator); while the first entry that holds "Path=" has a later one after it,
// remove the first together with the separator in front of it.
std::string ReferenceKeepLastPathEntry(std::string list) {
  constexpr std::string_view separator = " # ";
  const auto holdsPath = [](std::string_view entry) {
    std::string upper(entry);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper.find("PATH=") != std::string::npos;
  };
  while (true) {
    std::vector<std::size_t> holderBegins;
    std::vector<std::size_t> holderEnds;
    std::size_t begin = list.starts_with(separator) ? separator.size() : 0;
    for (std::size_t end; (end = list.find(separator, begin)) != std::string::npos;
         begin = end + separator.size()) {
      if (holdsPath(std::string_view(list).substr(begin, end - begin))) {
        holderBegins.push_back(begin);
        holderEnds.push_back(end);
      }
    }
    if (holderBegins.size() < 2) return list;
    const std::size_t removeFrom =
        holderBegins[0] >= separator.size() ? holderBegins[0] - separator.size() : 0;
    list.erase(removeFrom, holderEnds[0] - removeFrom);
  }
}

struct PathCase {
  const char* name;
  std::string list;
  std::string expected;

  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class KeepLastPathEntryTest : public testing::TestWithParam<PathCase> {};

TEST_P(KeepLastPathEntryTest, KeepsOnlyTheLastPathEntry) {
  const PathCase& c = GetParam();
  std::string list = c.list;
  KeepLastPathEntry(list);
  EXPECT_EQ(list, c.expected) << "from '" << c.list << "'";
  // The reference must agree on these hand-written cases before it is trusted on generated ones.
  EXPECT_EQ(ReferenceKeepLastPathEntry(c.list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepLastPathEntryTest,
    testing::Values(
        PathCase{"EmptyList", " # ", " # "}, PathCase{"NoPathEntry", " # a # b # ", " # a # b # "},
        PathCase{"SinglePathEntry", " # Logout # Path=C:\\x # Force # ",
                 " # Logout # Path=C:\\x # Force # "},
        PathCase{"TwoPathsInOneEntry", " # Path=Path= # ", " # Path=Path= # "},
        PathCase{"TwoPathEntries", " # Path=E:\\Cfg # Path=F:\\Other # ", " # Path=F:\\Other # "},
        PathCase{"LastHolderInMiddleOfEntry", " # Path=A # x # MyPath=1 # ", " # x # MyPath=1 # "},
        PathCase{"FirstHolderInMiddleOfEntry", " # Logout # MyPath=1 # Force # Path=2 # ",
                 " # Logout # Force # Path=2 # "},
        PathCase{"ThreeAdjacentHolders", " # Path=1 # Path=2 # Path=3 # ", " # Path=3 # "},
        PathCase{"OthersKeepTheirOrder", " # a # Path=1 # b # pAtH=2 # c # PATH=3 # d # ",
                 " # a # b # c # PATH=3 # d # "},
        PathCase{"HolderWithDoublePathThenAnother", " # Path=Path= # Path=B # ", " # Path=B # "},
        PathCase{"EmptyEntriesKept", " #  # Path=A #  # Path=B #  # ", " #  #  # Path=B #  # "},
        PathCase{"SeparatorInsideEntry", " # a # Path=1 # Path=2 # ", " # a # Path=2 # "},
        PathCase{"NearMissesAreNoHolders", " # Path # Path=A # Path = # ath= # Path=B # ",
                 " # Path # Path = # ath= # Path=B # "},
        PathCase{"NumberSignInsideHolder", " # Path=a#b # x # Path=c # ", " # x # Path=c # "},
        PathCase{"LastEntryEmptyValue", " # Path=A # Path= # ", " # Path= # "},
        // Removed whole, not cut in two with its "#" left to join the next entry.
        PathCase{"CommentedOutHolder", " # # Path=A # Path=B # ", " # Path=B # "},
        // Not a list the store builds, but the removed entry must go whole all the same.
        PathCase{"NoLeadingSeparator", "xPath=A # Path=B # ", " # Path=B # "}),
    RowName{});

// Nothing in the list's length limits where the entries may stand.
TEST(KeepLastPathEntryLongTest, FirstPathBeyondCharacter255) {
  const std::string filler(300, 'f');
  const std::string longPath = "Path=" + std::string(270, 'v');
  const std::string midPath = std::string(280, 'q') + "MyPath=1";
  std::string list = ListOf({"Logout", filler, longPath, "Force", midPath, "Restart", "Path=Z"});
  KeepLastPathEntry(list);
  EXPECT_EQ(list, ListOf({"Logout", filler, "Force", "Restart", "Path=Z"}));
}

TEST(KeepLastPathEntryLongTest, TenThousandPathEntries) {
  std::string adjacent(EmptyParamList);
  std::string interleaved(EmptyParamList);
  std::string interleavedKept(EmptyParamList);
  for (int i = 0; i < 10'000; ++i) {
    const std::string path = (i % 2 == 0 ? "Path=" : "myPATH=") + std::to_string(i);
    const std::string other = "k" + std::to_string(i);
    AppendEntry(adjacent, path);
    AppendEntry(interleaved, path);
    AppendEntry(interleaved, other);
    if (i == 9'999) AppendEntry(interleavedKept, path);
    AppendEntry(interleavedKept, other);
  }
  KeepLastPathEntry(adjacent);
  EXPECT_EQ(adjacent, ListOf({"myPATH=9999"}));
  KeepLastPathEntry(interleaved);
  EXPECT_TRUE(interleaved == interleavedKept)
      << "lengths " << interleaved.size() << " and " << interleavedKept.size();
}

// Lists of entries drawn from a pool that mixes holders, near misses and entries that hold
// separators or parts of them, checked against the reference.
TEST(KeepLastPathEntryGeneratedTest, AgreesWithReference) {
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
                                         std::string(300, 'w'),
                                         std::string(260, 'w') + "Path=far"};
  std::uint32_t state = 12345;  // a fixed start: every run checks the same lists
  const auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int round = 0; round < 2'000; ++round) {
    std::string list(EmptyParamList);
    const std::uint32_t count = next(10);
    for (std::uint32_t i = 0; i < count; ++i) {
      AppendEntry(list, pool[next(static_cast<std::uint32_t>(pool.size()))]);
    }
    std::string kept = list;
    KeepLastPathEntry(kept);
    ASSERT_EQ(kept, ReferenceKeepLastPathEntry(list)) << "from '" << list << "'";
  }
}

}  // namespace
}  // namespace Quennick
