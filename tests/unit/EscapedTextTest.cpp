// Text from outside the program as the event shows it: control characters (beyond ASCII too),
// trailing blanks, "%" and '"' spelled out; an entry cut after its head, and a string after the
// cap, each on a character boundary (never inside a spelled-out one) with a count of what was left
// out.

#include <gtest/gtest.h>

#include <string>

#include "app/event/EscapedText.h"
#include "tests/support/RowName.h"

namespace {

// "表" in UTF-8: three bytes.
const std::string Hyou = "\xE8\xA1\xA8";

struct VisibleCase {
  const char* name;
  std::string entry;
  std::string shown;
};

const VisibleCase visibleCases[] = {
    {"PlainStaysAsItIs", "Restart", "\"Restart\""},
    {"TrailingBlanksSpelledOut", "Restart  ", "\"Restart<blank><blank>\""},
    {"InnerBlankStays", "a b", "\"a b\""},
    {"OnlyBlanks", "  ", "\"<blank><blank>\""},
    {"TabAndControlBytes", std::string("a\tb\x01\x7F", 5), "\"a<tab>b<0x01><0x7F>\""},
    {"NulByte", std::string("x\0y", 3), "\"x<0x00>y\""},
    {"LineEnds", "a\r\nb", "\"a<0x0D><0x0A>b\""},
    // Neither reads as two entries, an insertion or a parameter message.
    {"QuotesCannotSplitAnEntry", "a\", \"b", "\"a<quote>, <quote>b\""},
    {"PercentIsNoInsertion", "%1 %%5", "\"<percent>1 <percent><percent>5\""},
    {"Empty", "", "\"\""},
    {"CutAfterTheCapWithTheBytesLeft", std::string(70, 'x'),
     "\"" + std::string(64, 'x') + "\"... (6 more bytes)"},
    {"OneByteOverTheCap", std::string(64, 'x') + " ",
     "\"" + std::string(64, 'x') + "\"... (1 more byte)"},
    // A blank that the cut leaves last is followed by more: it trails nothing.
    {"BlankBeforeTheCut", std::string(63, 'x') + "  ",
     "\"" + std::string(63, 'x') + " \"... (1 more byte)"},
    // A character of several bytes across the cap is left out whole.
    {"NeverCutsAThreeByteUtf8Character", std::string(62, 'x') + Hyou,
     "\"" + std::string(62, 'x') + "\"... (3 more bytes)"},
    {"KeepsAThreeByteUtf8CharacterThatFits", std::string(61, 'x') + Hyou,
     "\"" + std::string(61, 'x') + Hyou + "\""},
    {"NeverCutsATwoByteUtf8Character", std::string(63, 'x') + "\xC3\x84",
     "\"" + std::string(63, 'x') + "\"... (2 more bytes)"},
    {"BrokenUtf8HidesNoControl", "\xE8\x0D\x0A", "\"\xE8<0x0D><0x0A>\""},
    // The control characters beyond ASCII: U+0085 may read as a line end. U+00A0 is none.
    {"ControlsBeyondAscii",
     "a\xC2\x85"
     "b\xC2\x80\xC2\x9F\xC2\xA0",
     "\"a<0x85>b<0x80><0x9F>\xC2\xA0\""},
    // A viewer may break a line at U+2028 or U+2029, and U+202A to U+202E reorder what follows;
    // the mark, the joiner, the isolates and U+202F beside them are plain text.
    {"LineBreaksAndOverrides",
     "a\xE2\x80\xA8"
     "b\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\x8E\xE2\x80\x8D\xE2\x81\xA6\xE2\x80\xAF",
     "\"a<U+2028>b<U+2029><U+202A><U+202E>\xE2\x80\x8E\xE2\x80\x8D\xE2\x81\xA6\xE2\x80\xAF\""},
};

class EventEscapedEntry : public testing::TestWithParam<VisibleCase> {};

TEST_P(EventEscapedEntry, ShowsWhatTheEntryHolds) {
  const VisibleCase& row = GetParam();
  EXPECT_EQ(Marrowdene::VisibleEntry(Quennick::HeadOf(row.entry)), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Entries, EventEscapedEntry, testing::ValuesIn(visibleCases), RowName());

// A text as a long name or message makes it, escaped already, and where the cut must fall: the
// note of what was left out needs 48 bytes of the 1920, so at most 1872 are kept.
struct CapCase {
  const char* name;
  std::string text;
  std::size_t kept;
};

std::string Repeated(const std::string& unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

const CapCase capCases[] = {
    {"AtTheCapStaysWhole", std::string(1920, 'x'), 1920},
    {"OneByteOverIsCut", std::string(1921, 'x'), 1872},
    {"NeverInsideASpelledOutPercent", "x" + Repeated("<percent>", 300), 1864},
    {"NeverInsideASpelledOutControl", "x" + Repeated("<0x0D>", 400), 1867},
    {"NeverInsideASpelledOutOverride", "x" + Repeated("<U+202E>", 300), 1865},
    {"NeverInsideAThreeByteUtf8Character", "x" + Repeated(Hyou, 700), 1870},
    // A spelled-out control's two hex digits, at the edges of their ranges; and text that only
    // looks like one, which is cut like any text.
    {"NeverInsideASpelledOutControlWithA", "x" + Repeated("<0x1A>", 400), 1867},
    {"NeverInsideASpelledOutControlWith9AndF", "x" + Repeated("<0x9F>", 400), 1867},
    {"TextLikeASpelledOutControlWithoutItsFirstDigit", "x" + Repeated("<0xG1>", 400), 1872},
    {"TextLikeASpelledOutControlWithoutItsSecondDigit", "x" + Repeated("<0x1G>", 400), 1872},
};

class EventCappedString : public testing::TestWithParam<CapCase> {};

TEST_P(EventCappedString, CutsOnABoundaryAndCountsWhatItLeftOut) {
  const CapCase& row = GetParam();
  const std::string capped = Marrowdene::CappedEventString(row.text);
  EXPECT_LE(capped.size(), Marrowdene::EventStringCap);
  if (row.kept == row.text.size()) {
    EXPECT_EQ(capped, row.text);
    return;
  }
  EXPECT_EQ(capped, row.text.substr(0, row.kept) + "... (" +
                        std::to_string(row.text.size() - row.kept) + " more bytes left out)");
}

INSTANTIATE_TEST_SUITE_P(Texts, EventCappedString, testing::ValuesIn(capCases), RowName());

}  // namespace
