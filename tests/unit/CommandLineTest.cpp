#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/RowName.h"

namespace Platform {
namespace {

struct SplitCase {
  const char* name;
  std::u16string commandLine;
  std::vector<std::u16string> pieces;

  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesThePiecesAsTyped) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitCommandLine(c.commandLine), c.pieces);
}

// The system's command line ends in a NUL, a view of it need not: what follows the view, here
// characters of a piece and a quote, must not be read.
TEST_P(SplitCommandLineTest, ReadsNothingBeyondTheEndOfAView) {
  const SplitCase& c = GetParam();
  const std::u16string longer = c.commandLine + u"x\"y\" z";
  EXPECT_EQ(SplitCommandLine(std::u16string_view(longer).substr(0, c.commandLine.size())),
            c.pieces);
}

// Literals are cut after a hex escape where the next character is a hex digit, so that digit
// does not become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    testing::Values(
        SplitCase{"PlainWords", u"prog Logout Force", {u"prog", u"Logout", u"Force"}},
        SplitCase{"RunsOfBlanksAtBothEnds", u"   prog    Restart   ", {u"prog", u"Restart"}},
        SplitCase{"EmptyCommandLine", u"", {}}, SplitCase{"OnlySeparators", u" \t\r\n ", {}},
        SplitCase{"ControlCharactersSeparate",
                  u"a\x01"
                  u"b\tc\nd\x1f"
                  u"e\x7f",
                  {u"a", u"b", u"c", u"d", u"e\x7f"}},
        SplitCase{"BlankSeparatesButBangDoesNot", u"a b!c", {u"a", u"b!c"}},
        SplitCase{"NonAsciiCharactersAreOrdinary",
                  u"\u00E9t\u00E9 \u00FFx \u0080 \U0001D411estart",
                  {u"\u00E9t\u00E9", u"\u00FFx", u"\u0080", u"\U0001D411estart"}},
        SplitCase{"QuotesDroppedInsideWord", u"Shut\"Down\"", {u"ShutDown"}},
        SplitCase{"QuotedBlankJoinsPiece", u"\"a b\"c d", {u"a bc", u"d"}},
        SplitCase{"QuotedControlCharactersJoinPiece", u"x\"a\tb\nc\"y z", {u"xa\tb\ncy", u"z"}},
        SplitCase{"SeveralQuotedRunsInOnePiece", u"\"a\"b\"c\"", {u"abc"}},
        SplitCase{"QuotedProgramPath",
                  u"\"C:\\Program Files\\Marrowdene.exe\" ShutDown",
                  {u"C:\\Program Files\\Marrowdene.exe", u"ShutDown"}},
        SplitCase{"UnclosedQuoteRunsToEnd", u"a \"b  c", {u"a", u"b  c"}},
        SplitCase{"QuotedOnlyBlankIsAPiece", u"a \" \" b", {u"a", u" ", u"b"}},
        SplitCase{"EmptyPairBetweenPieces", u"a \"\" b", {u"a", u"b"}},
        SplitCase{"EmptyPairAtStartOfPiece", u"\"\"x", {u"x"}},
        SplitCase{"EmptyPairsMixedWithSeparators", u"a \"\"\"\" \t\"\"  \"\"b", {u"a", u"b"}},
        SplitCase{"EmptyPairAtEndOfLine", u"a \"\"", {u"a"}},
        SplitCase{"EmptyPairInsidePiece", u"a\"\"b", {u"ab"}},
        SplitCase{"EmptyPairAfterPiece", u"a\"\" b", {u"a", u"b"}},
        SplitCase{"EmptyPairThenQuotedRun", u"\"\"\"a b\"", {u"a b"}},
        SplitCase{"LoneQuoteAtEnd", u"a \"", {u"a"}}, SplitCase{"OnlyALoneQuote", u"\"", {}},
        SplitCase{"EmptyPairThenLoneQuote", u"\"\"\"", {}},

        // Look-alikes: only U+0022 quotes, only units 1 to 32 separate.
        SplitCase{"FullwidthQuotesInsideAQuotedArgumentStayInIt",
                  u"\"Path=C:\\cfg\uFF02 Restart \uFF02\"",
                  {u"Path=C:\\cfg\uFF02 Restart \uFF02"}},
        SplitCase{"FullwidthQuotesJoinNoBlank", u"\uFF02a b\uFF02", {u"\uFF02a", u"b\uFF02"}},
        SplitCase{"CurlyQuotesJoinNoBlank",
                  u"\u201Ca b\u201D \u201Ec d\u201F",
                  {u"\u201Ca", u"b\u201D", u"\u201Ec", u"d\u201F"}},
        SplitCase{"OtherLookAlikeQuotesJoinNoBlank",
                  u"\u02BAa b\u02BA \u2033c d\u2033 \u301De f\u301E",
                  {u"\u02BAa", u"b\u02BA", u"\u2033c", u"d\u2033", u"\u301De", u"f\u301E"}},
        SplitCase{"LookAlikeBlanksSeparateNothing",
                  u"Restart\u3000Force a\u00A0b\u2002c\u2028d\u0085e\u200Bf\uFEFFg",
                  {u"Restart\u3000Force", u"a\u00A0b\u2002c\u2028d\u0085e\u200Bf\uFEFFg"}},
        // A unit whose low byte is that of a blank, a tab or a quote is none of them.
        SplitCase{"LowByteOfAUnitIsNoCharacterOfItsOwn",
                  u"a\u0120b \u2022c d\u2022 e\u0109f \uFF02g",
                  {u"a\u0120b", u"\u2022c", u"d\u2022", u"e\u0109f", u"\uFF02g"}}),
    RowName{});

}  // namespace
}  // namespace Platform
