// The strict conversion into the ANSI code page, through code pages of the tests' own that behave
// as WideCharToMultiByte does: each knows look-alikes it would give for characters it lacks, so a
// conversion that lets best fit in is caught.

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/RowName.h"

namespace Platform {
namespace {

// A code page given by two tables: the exact spelling of each character it has, and the
// look-alike (best fit) of some that it has not. What neither table holds becomes its own default
// character, unless the caller names one.
class TFakeCodePage final : public TCodePageSystem {
 public:
  TFakeCodePage(std::map<char16_t, std::string> exact, std::map<char16_t, std::string> bestFit,
                std::string ownDefault)
      : exact_(std::move(exact)),
        bestFit_(std::move(bestFit)),
        ownDefault_(std::move(ownDefault)) {}

  bool IsUtf8() const override { return false; }

  int FromWide(std::u16string_view wide, bool exactOnly, const char* defaultChar, char* out,
               int outSize) const override {
    std::string bytes;
    for (const char16_t c : wide) {
      if (c < 0x80) {
        bytes.push_back(static_cast<char>(c));
      } else if (const auto spelt = exact_.find(c); spelt != exact_.end()) {
        bytes += spelt->second;
      } else if (const auto lookAlike = bestFit_.find(c);
                 !exactOnly && lookAlike != bestFit_.end()) {
        bytes += lookAlike->second;
      } else {
        bytes += defaultChar != nullptr ? defaultChar : ownDefault_;
      }
    }
    return Written(bytes, out, outSize);
  }

  static int Written(const std::string& bytes, char* out, int outSize) {
    if (outSize == 0) return static_cast<int>(bytes.size());
    if (static_cast<std::size_t>(outSize) < bytes.size()) return 0;
    std::copy(bytes.begin(), bytes.end(), out);
    return static_cast<int>(bytes.size());
  }

 private:
  std::map<char16_t, std::string> exact_;
  std::map<char16_t, std::string> bestFit_;
  std::string ownDefault_;
};

// Look-alikes that Windows' own tables give: fullwidth letters and quotes, an accented R, curly
// quotes.
const std::map<char16_t, std::string> lookAlikes = {
    {u'\uFF32', "R"}, {u'\uFF45', "e"},  {u'\uFF53', "s"}, {u'\uFF54', "t"},  {u'\uFF41', "a"},
    {u'\uFF52', "r"}, {u'\uFF02', "\""}, {u'\u0154', "R"}, {u'\u201C', "\""}, {u'\u201D', "\""}};

// Like 1252: Latin-1's letters, one byte each. Its own default is not "?", so a conversion that
// leaves the default to the code page is seen.
const TFakeCodePage westernEuropean({{u'\u00E9', "\xE9"}, {u'\u00A0', "\xA0"}}, lookAlikes, "_");

// Like 932 (Shift-JIS): two bytes for a Japanese character, whose second may be that of "\", and
// for the fullwidth letters, which it has; its own default is the fullwidth question mark.
const TFakeCodePage shiftJis({{u'\u8868', "\x95\x5C"},
                              {u'\u8A2D', "\x90\xDD"},
                              {u'\u5B9A', "\x92\xE8"},
                              {u'\uFF32', "\x82\x71"}},
                             lookAlikes, "\x81\x48");

// UTF-8 spells everything; like the system, it refuses the no-best-fit flag and a default.
class TFakeUtf8 final : public TCodePageSystem {
 public:
  bool IsUtf8() const override { return true; }

  int FromWide(std::u16string_view wide, bool exactOnly, const char* defaultChar, char* out,
               int outSize) const override {
    if (exactOnly || defaultChar != nullptr) return 0;
    std::string bytes;
    for (const char16_t c : wide) {  // the rows hold no surrogates
      if (c < 0x80) {
        bytes.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return TFakeCodePage::Written(bytes, out, outSize);
  }
};

const TFakeUtf8 utf8;

// A code page whose conversion fails; with sizeFirst, only once it has told the size.
class TFailingCodePage final : public TCodePageSystem {
 public:
  explicit TFailingCodePage(bool sizeFirst) : sizeFirst_(sizeFirst) {}
  bool IsUtf8() const override { return false; }
  int FromWide(std::u16string_view wide, bool, const char*, char*, int outSize) const override {
    return sizeFirst_ && outSize == 0 ? static_cast<int>(wide.size()) : 0;
  }

 private:
  bool sizeFirst_;
};

const TFailingCodePage failing(false);
const TFailingCodePage failingAfterTheSize(true);

struct ConversionCase {
  const char* name;
  const TCodePageSystem* codePage;
  std::u16string wide;
  std::string ansi;

  friend void PrintTo(const ConversionCase& row, std::ostream* out) { *out << row.name; }
};

class StrictAnsiTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(StrictAnsiTest, SpellsEachCharacterExactlyOrAsAQuestionMark) {
  const ConversionCase& row = GetParam();
  std::string ansi = "before:";
  AppendStrictAnsi(row.wide, *row.codePage, ansi);
  EXPECT_EQ(ansi, "before:" + row.ansi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrictAnsiTest,
    testing::Values(
        ConversionCase{"AsciiAsItIs", &westernEuropean, u"Restart Force", "Restart Force"},
        ConversionCase{"Empty", &westernEuropean, u"", ""},
        ConversionCase{"CharactersOfTheCodePage", &westernEuropean, u"\u00E9t\u00E9\u00A0",
                       "\xE9t\xE9\xA0"},
        ConversionCase{"FullwidthWordIsNoWord", &westernEuropean,
                       u"\uFF32\uFF45\uFF53\uFF54\uFF41\uFF52\uFF54", "???????"},
        ConversionCase{"AccentedLookAlikeIsNoLetter", &westernEuropean, u"\u0154estart", "?estart"},
        ConversionCase{"LookAlikeQuotesAreNoQuotes", &westernEuropean,
                       u"Path=C:\\cfg\uFF02 Restart \u201C\u201D", "Path=C:\\cfg? Restart ??"},
        ConversionCase{"CharacterOutsideTheCodePageInAFolderName", &westernEuropean,
                       u"Path=C:\\\u8868", "Path=C:\\?"},
        ConversionCase{"DoubleByteCharacters", &shiftJis, u"C:\\\u8A2D\u5B9A\\\u8868",
                       "C:\\\x90\xDD\x92\xE8\\\x95\x5C"},
        // Shift-JIS has the fullwidth R, as a character of its own that is no R.
        ConversionCase{"FullwidthLetterSpeltInADoubleByteCodePage", &shiftJis, u"\uFF32estart",
                       "\x82\x71"
                       "estart"},
        ConversionCase{"LookAlikeOutsideADoubleByteCodePage", &shiftJis, u"\u0154\uFF02\u8868",
                       "??\x95\x5C"},
        ConversionCase{"Utf8SpellsEverything", &utf8, u"\u0154\uFF32\u8868",
                       "\xC5\x94\xEF\xBC\xB2\xE8\xA1\xA8"},
        ConversionCase{"FailedConversionLeavesAQuestionMarkPerUnit", &failing, u"Restart",
                       "???????"},
        ConversionCase{"ConversionFailingAfterTheSizeLeavesAQuestionMarkPerUnit",
                       &failingAfterTheSize, u"Restart", "???????"}),
    RowName{});

}  // namespace
}  // namespace Platform
