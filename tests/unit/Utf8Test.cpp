#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/RowName.h"

namespace Platform {
namespace {

// UTF-16 as Windows hands it over, and the UTF-8 the program keeps of it: each row at the edges
// of a length of UTF-8 sequence, and of the surrogates, where a wrong bit or bound shows.
struct Utf8Case {
  const char* name;
  std::u16string wide;
  std::string utf8;

  friend void PrintTo(const Utf8Case& row, std::ostream* out) { *out << row.name; }
};

class Utf8OfTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8OfTest, SpellsEachCharacterInUtf8) {
  EXPECT_EQ(Utf8Of(GetParam().wide), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8OfTest,
    testing::Values(
        Utf8Case{"Ascii", u"Restart", "Restart"},
        Utf8Case{"TwoBytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
        // Three bytes: U+0800 the first, a CJK character, and U+FFFF the last.
        Utf8Case{"ThreeBytesFirst", u"\u0800", "\xE0\xA0\x80"},
        Utf8Case{"ThreeBytesCjk", u"\u8868", "\xE8\xA1\xA8"},
        Utf8Case{"ThreeBytesLast", u"\uFFFF", "\xEF\xBF\xBF"},
        // A pair of surrogates is one character of four bytes: the lowest and the highest pair.
        Utf8Case{"LowestPair", u"\xD800\xDC00", "\xF0\x90\x80\x80"},
        Utf8Case{"HighestPair", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        // A lone surrogate, of either half, is U+FFFD; so is each of two low ones.
        Utf8Case{"LoneHighAtTheEnd", u"a\xDBFF", "a\xEF\xBF\xBD"},
        Utf8Case{"TwoLowHalves", u"\xDC00\xDC00z", "\xEF\xBF\xBD\xEF\xBF\xBDz"}),
    RowName{});

}  // namespace
}  // namespace Platform
