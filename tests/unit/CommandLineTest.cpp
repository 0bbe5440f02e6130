#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RowName.h"

namespace Frame {
namespace {

using namespace std::string_literals;

struct SplitCase {
  const char* name;
  std::string commandLine;
  std::vector<std::string> pieces;

  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesThePiecesAsTyped) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitCommandLine(c.commandLine), c.pieces);
}

// Literals are cut after a hex escape where the next character is a hex digit, so that digit
// does not become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    testing::Values(
        SplitCase{"PlainWords", "prog Logout Force", {"prog", "Logout", "Force"}},
        SplitCase{"RunsOfBlanksAtBothEnds", "   prog    Restart   ", {"prog", "Restart"}},
        SplitCase{"EmptyCommandLine", "", {}}, SplitCase{"OnlySeparators", " \t\r\n ", {}},
        SplitCase{"ControlBytesSeparate",
                  "a\x01"
                  "b\tc\nd\x1f"
                  "e\x7f",
                  {"a", "b", "c", "d", "e\x7f"}},
        SplitCase{"BlankSeparatesButBangDoesNot", "a b!c", {"a", "b!c"}},
        SplitCase{
            "HighBytesAreOrdinary", "\xE9t\xE9 \xFF\xA0x \x80", {"\xE9t\xE9", "\xFF\xA0x", "\x80"}},
        SplitCase{"QuotesDroppedInsideWord", "Shut\"Down\"", {"ShutDown"}},
        SplitCase{"QuotedBlankJoinsPiece", "\"a b\"c d", {"a bc", "d"}},
        SplitCase{"QuotedControlBytesJoinPiece", "x\"a\tb\nc\"y z", {"xa\tb\ncy", "z"}},
        SplitCase{"SeveralQuotedRunsInOnePiece", "\"a\"b\"c\"", {"abc"}},
        SplitCase{"QuotedProgramPath",
                  "\"C:\\Program Files\\Marrowdene.exe\" ShutDown",
                  {"C:\\Program Files\\Marrowdene.exe", "ShutDown"}},
        SplitCase{"UnclosedQuoteRunsToEnd", "a \"b  c", {"a", "b  c"}},
        SplitCase{"QuotedOnlyBlankIsAPiece", "a \" \" b", {"a", " ", "b"}},
        SplitCase{"EmptyPairBetweenPieces", "a \"\" b", {"a", "b"}},
        SplitCase{"EmptyPairAtStartOfPiece", "\"\"x", {"x"}},
        SplitCase{"EmptyPairsMixedWithSeparators", "a \"\"\"\" \t\"\"  \"\"b", {"a", "b"}},
        SplitCase{"EmptyPairAtEndOfLine", "a \"\"", {"a"}},
        SplitCase{"EmptyPairInsidePiece", "a\"\"b", {"ab"}},
        SplitCase{"EmptyPairAfterPiece", "a\"\" b", {"a", "b"}},
        SplitCase{"EmptyPairThenQuotedRun", "\"\"\"a b\"", {"a b"}},
        SplitCase{"LoneQuoteAtEnd", "a \"", {"a"}}, SplitCase{"OnlyALoneQuote", "\"", {}},
        SplitCase{"EmptyPairThenLoneQuote", "\"\"\"", {}}),
    RowName{});

}  // namespace
}  // namespace Frame
