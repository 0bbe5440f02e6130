#include "platform/text/TextDecoding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ios>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FileBytesToLines.h"
#include "tests/support/Chunkings.h"
#include "tests/support/ReadInPieces.h"
#include "tests/support/RowName.h"

namespace Platform {
namespace {

using namespace std::string_literals;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A small code page for the tests: Latin-1, where every character from U+0100 up, a pair of
// surrogates included, is one "?", as the system's conversion spells a character it cannot hold.
// The decoder promises well-formed text: a lone surrogate handed over here fails the test.
void ToLatin1(std::u16string_view wide, std::string& ansi) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t unit = wide[i];
    if (IsHigh(unit) && i + 1 < wide.size() && IsLow(wide[i + 1])) {
      ++i;  // the pair is one character
    } else if (IsHigh(unit) || IsLow(unit)) {
      ADD_FAILURE() << "lone surrogate " << std::hex << static_cast<unsigned>(unit)
                    << " handed to the conversion";
    }
    ansi.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
  }
}

const std::string Utf8Mark = "\xEF\xBB\xBF";
const std::string Utf16Mark = "\xFF\xFE";

// UTF-16LE bytes, as Windows writes them.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The lines of the bytes read in pieces that end at the cuts, the way the file reader reads them.
std::vector<std::string> ReadLines(std::string_view bytes, const std::vector<std::size_t>& cuts) {
  return TestSupport::ReadInPieces(TTextFileLines(ToLatin1), bytes, cuts).lines;
}

struct DecodingCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;

  friend void PrintTo(const DecodingCase& c, std::ostream* os) { *os << c.name; }
};

class TextDecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(TextDecodingTest, WholeFile) {
  const DecodingCase& c = GetParam();
  EXPECT_EQ(ReadLines(c.bytes, {}), c.lines);
}

// A mark, a code unit or a pair of surrogates cut between two reads must give what the whole file
// gives. Short files are tried with every chunking, longer ones with every chunking into up to
// three pieces.
TEST_P(TextDecodingTest, SameLinesWhateverTheChunking) {
  const DecodingCase& c = GetParam();
  Chunkings::ForEachChunking(c.bytes.size(), [&c](const Chunkings::Cuts& cuts) {
    EXPECT_EQ(ReadLines(c.bytes, cuts), c.lines) << Chunkings::Describe(cuts);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextDecodingTest,
    testing::Values(
        // No mark: the bytes as they stand, whatever they look like.
        DecodingCase{"NoMarkIsReadByteForByte", "Restart\r\n\xE9\xFF", {"Restart", "\xE9\xFF"}},
        DecodingCase{
            "Utf16WithoutMarkIsReadByteForByte", Utf16Le(u"Restart"), {Utf16Le(u"Restart")}},
        DecodingCase{"Utf16BigEndianMarkIsReadByteForByte", "\xFE\xFF\0R"s, {"\xFE\xFF\0R"s}},
        DecodingCase{"ShorterThanTheUtf8Mark", "\xEF\xBB", {"\xEF\xBB"}},
        DecodingCase{"StartOfTheUtf8MarkThenText", "\xEF\xBBR\r\n", {"\xEF\xBBR"}},
        DecodingCase{"ShorterThanTheUtf16Mark", "\xFF", {"\xFF"}},
        DecodingCase{"StartOfTheUtf16MarkThenText", "\xFFR", {"\xFFR"}},
        // Well-formed UTF-8 without a mark: U+FEFF, which Latin-1 cannot spell.
        DecodingCase{"MarkNotAtTheStartIsText", "R\xEF\xBB\xBF", {"R?"}},

        // UTF-8 mark: dropped, and the rest decoded, then converted.
        DecodingCase{"Utf8MarkIsDropped", Utf8Mark + "Restart\r\nForce", {"Restart", "Force"}},
        DecodingCase{"Utf8MarkOnly", Utf8Mark, {}},
        DecodingCase{"Utf8MarkThenCrLf", Utf8Mark + "\r\n", {""}},
        DecodingCase{"OnlyTheFirstUtf8MarkIsDropped", Utf8Mark + Utf8Mark + "R", {"?R"}},
        DecodingCase{"Utf8TextIsDecoded", Utf8Mark + "caf\xC3\xA9", {"caf\xE9"}},
        // A broken sequence is one character that matches nothing, and breaks no line.
        DecodingCase{
            "Utf8BrokenSequences", Utf8Mark + "A\xC3\r\nB\xE8\xA1R\xFF\xC0\xAF", {"A?", "B?R???"}},
        DecodingCase{"Utf8CharacterCutAtTheEnd", Utf8Mark + "A\xE8\xA1", {"A?"}},

        // UTF-16LE mark: decoded, converted, then cut into lines.
        DecodingCase{"Utf16AsPowerShellWritesIt", Utf16Mark + Utf16Le(u"Restart\r\n"), {"Restart"}},
        DecodingCase{"Utf16MarkOnly", Utf16Mark, {}},
        DecodingCase{
            "Utf16LinesWithCrAndCrLf", Utf16Mark + Utf16Le(u"A\rB\r\n\r\nC"), {"A", "B", "", "C"}},
        DecodingCase{"Utf16LfOnlyStaysOneLine", Utf16Mark + Utf16Le(u"A\nB\n"), {"A\nB\n"}},
        DecodingCase{
            "Utf16EndMarkEndsTheFile", Utf16Mark + Utf16Le(u"A\r\nB\x1A\r\nC"), {"A", "B"}},
        DecodingCase{"Utf16NulIsKept", Utf16Mark + Utf16Le(u"A\0B"s), {"A\0B"s}},
        DecodingCase{"Utf16CharacterInTheCodePage", Utf16Mark + Utf16Le(u"caf\u00E9"), {"caf\xE9"}},
        // A look-alike is no letter: the fullwidth R does not become R.
        DecodingCase{
            "Utf16CharacterOutsideTheCodePage", Utf16Mark + Utf16Le(u"\uFF32estart"), {"?estart"}},
        // Units whose bytes hold a CR, an LF or byte 26 are characters like any other.
        DecodingCase{"Utf16UnitsHoldingLineEndBytes",
                     Utf16Mark + Utf16Le(u"A\u0D0A\u1A0D\u0D1AB"),
                     {"A???B"}},
        DecodingCase{
            "Utf16SurrogatePairIsOneCharacter", Utf16Mark + Utf16Le(u"A\U0001F600B"), {"A?B"}},
        DecodingCase{"Utf16LoneHighSurrogate",
                     Utf16Mark + Utf16Le(u"Restart\xD800\r\nForce"),
                     {"Restart?", "Force"}},
        DecodingCase{"Utf16LoneHighSurrogateBeforeAnother",
                     Utf16Mark + Utf16Le(u"\xD800\xD801\xDC00"),
                     {"??"}},
        DecodingCase{"Utf16LoneLowSurrogate", Utf16Mark + Utf16Le(u"A\xDC00"), {"A?"}},
        // The first low surrogate is no high one that the second completes.
        DecodingCase{"Utf16LoneLowSurrogateBeforeAnother",
                     Utf16Mark + Utf16Le(u"A\xDC00\xDC00"
                                         u"B"),
                     {"A??B"}},
        // The first code point beyond U+FFFF, U+10000: the lowest units of each range.
        DecodingCase{
            "Utf16PairAtTheBottomOfTheRange", Utf16Mark + Utf16Le(u"A\U00010000B"), {"A?B"}},
        // The last code point, U+10FFFF, and the top units of each range alone.
        DecodingCase{"Utf16PairAtTheTopOfTheRange", Utf16Mark + Utf16Le(u"A\U0010FFFFB"), {"A?B"}},
        DecodingCase{
            "Utf16LoneTopHighSurrogate", Utf16Mark + Utf16Le(u"A\xDBFF\r\nB"), {"A?", "B"}},
        DecodingCase{"Utf16LoneTopLowSurrogate", Utf16Mark + Utf16Le(u"A\xDFFF\r\nB"), {"A?", "B"}},
        DecodingCase{"Utf16HighSurrogateAtTheEnd", Utf16Mark + Utf16Le(u"Force\xD800"), {"Force?"}},
        DecodingCase{"Utf16LoneLastByte", Utf16Mark + Utf16Le(u"Restart") + "\r", {"Restart?"}},
        DecodingCase{"Utf16LoneLastByteAfterALineEnd",
                     Utf16Mark + Utf16Le(u"Restart\r\n") + "R",
                     {"Restart", "?"}},
        DecodingCase{
            "Utf16HighSurrogateThenLoneByte", Utf16Mark + Utf16Le(u"\xD800") + "R", {"??"}},
        DecodingCase{"Utf16MarkThenOneByte", Utf16Mark + "R", {"?"}},
        DecodingCase{"Utf16LoneByteAfterTheEndMark", Utf16Mark + Utf16Le(u"A\x1A") + "R", {"A"}},
        DecodingCase{
            "Utf16MarkTwiceKeepsTheSecond", Utf16Mark + Utf16Mark + Utf16Le(u"R"), {"?R"}}),
    RowName{});

// Plain files, the ones read most, are streamed: a byte comes out of the Feed that brings it, once
// no mark can begin there and as long as every byte so far is ASCII, so lines reach the line rules
// as they are read. From the first byte beyond ASCII the bytes are held until the file's form is
// known: at a byte that is no UTF-8, at the end mark, or at the end.
TEST(TextDecoderStreamingTest, MarklessBytesComeOutAsTheyAreFed) {
  struct Row {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> outputs;  // what each Feed gives
    std::string finish;                // what Finish gives
    TTextForm form;                    // the form of the text handed out last
  };
  const Row rows[] = {
      {"PlainText", {"R", "estart\r\n", "F"}, {"R", "estart\r\n", "F"}, "", TTextForm::Ansi},
      {"StartOfTheUtf8MarkIsHeldUntilItIsNone",
       {"\xEF", "\xBB", "R", "x"},
       {"", "", "\xEF\xBBR", "x"},
       "",
       TTextForm::Ansi},
      {"StartOfTheUtf16MarkIsHeldUntilItIsNone",
       {"\xFF", "R", "x"},
       {"", "\xFFR", "x"},
       "",
       TTextForm::Ansi},
      {"Utf8IsHeldToTheEnd",
       {"R\r\n\xC3", "\xA9\r\n", "x"},
       {"R\r\n", "", ""},
       "\xC3\xA9\r\nx",
       TTextForm::Utf8},
      {"NoUtf8EndsTheHolding",
       {"R\xC3", "\xA9\r\n", "\xE9x", "y"},
       {"R", "", "\xC3\xA9\r\n\xE9x", "y"},
       "",
       TTextForm::Ansi},
      {"TheEndMarkEndsTheHolding",
       {"\xC3\xA9", "\x1A\xFF"},
       {"", "\xC3\xA9\x1A"},
       "",
       TTextForm::Utf8},
  };
  for (const Row& row : rows) {
    TTextDecoder decoder;
    for (std::size_t i = 0; i < row.pieces.size(); ++i) {
      EXPECT_EQ(decoder.Feed(row.pieces[i]), row.outputs[i]) << row.name << ", piece " << i;
    }
    EXPECT_EQ(decoder.Finish(), row.finish) << row.name;
    EXPECT_EQ(decoder.Form(), row.form) << row.name;
  }
}

// Which files without a mark are UTF-8: each line in the ANSI code page (Latin-1 here) and as
// written, "=" for a line that is as written already (of an 8-bit file, or of ASCII only).
struct DetectionCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  std::vector<std::string> written;

  friend void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8DetectionTest : public testing::TestWithParam<DetectionCase> {};

TEST_P(Utf8DetectionTest, ReadsUtf8OnlyWhereTheWholeTextIsUtf8) {
  const DetectionCase& c = GetParam();
  Chunkings::ForEachChunking(c.bytes.size(), [&c](const Chunkings::Cuts& cuts) {
    const TestSupport::Reading reading =
        TestSupport::ReadInPieces(TTextFileLines(ToLatin1), c.bytes, cuts);
    EXPECT_EQ(reading.lines, c.lines) << Chunkings::Describe(cuts);
    EXPECT_EQ(reading.written, c.written) << Chunkings::Describe(cuts);
  });
}

const std::string Umlaut = "\xC3\x84";  // U+00C4, in Latin-1 too
const std::string Ko = "\xE3\x81\x93";  // U+3053, beyond Latin-1

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DetectionTest,
    testing::Values(
        DetectionCase{"MarkedUtf8",
                      Utf8Mark + "Message=" + Umlaut + Ko + "\r\nForce",
                      {"Message=\xC4?", "Force"},
                      {"Message=" + Umlaut + Ko, "="}},
        // A continuation byte that begins nothing is a broken sequence, also where it is 0x80.
        DetectionCase{"MarkedUtf8StrayContinuationByte",
                      Utf8Mark + "A\x80"
                                 "B",
                      {"A?B"},
                      {"A\xEF\xBF\xBD"
                       "B"}},
        DetectionCase{"UnmarkedValidUtf8",
                      "Restart\r\nMessage=Bitte " + Umlaut + "nderungen\r\n",
                      {"Restart", "Message=Bitte \xC4nderungen"},
                      {"=", "Message=Bitte " + Umlaut + "nderungen"}},
        DetectionCase{"UnmarkedInvalidIsAnsi",
                      "Message=" + Umlaut + "\r\n\xC4nderung",
                      {"Message=" + Umlaut, "\xC4nderung"},
                      {"=", "="}},
        // The same bytes either way: nothing to tell, and the lines are 8-bit text.
        DetectionCase{"AsciiOnly", "Restart\r\nForce", {"Restart", "Force"}, {"=", "="}},
        DetectionCase{"LoneContinuationByte", "A\r\n\xA9", {"A", "\xA9"}, {"=", "="}},
        // "/" as two bytes: no well-formed UTF-8 spells a character longer than it needs.
        DetectionCase{"OverlongForm", "A\xC0\xAF", {"A\xC0\xAF"}, {"="}},
        DetectionCase{"OverlongThreeByteForm", "A\xE0\x80\xAF", {"A\xE0\x80\xAF"}, {"="}},
        DetectionCase{"EncodedSurrogate", "A\xED\xA0\x80", {"A\xED\xA0\x80"}, {"="}},
        DetectionCase{"CharacterCutAtTheEndOfTheFile",
                      "Message=" + Umlaut + "\r\n\xE3\x81",
                      {"Message=" + Umlaut, "\xE3\x81"},
                      {"=", "="}},
        // The first line came out before the form was known: ASCII is the same either way.
        DetectionCase{"AsciiLinesBeforeTheFirstCharacterBeyondIt",
                      "Restart\r\nMessage=" + Ko,
                      {"Restart", "Message=?"},
                      {"=", "Message=" + Ko}},
        // The text ends at the end mark: what lies after it decides nothing.
        DetectionCase{"BytesAfterTheEndMarkDecideNothing",
                      "Message=" + Umlaut + "\x1A\xFF",
                      {"Message=\xC4"},
                      {"Message=" + Umlaut}},
        DetectionCase{
            "NoUtf8BeforeTheEndMark", "Message=\xC4\x1A" + Umlaut, {"Message=\xC4"}, {"="}}),
    RowName{});

// The file reader's pieces are 64 KiB: a pair of surrogates and a line may cross them.
TEST(TextDecodingLongFileTest, PairAndLineAcrossReadPieces) {
  constexpr std::size_t piece = std::size_t{64} * 1024;
  // After the 2-byte mark, unit k lies at bytes 2 + 2k: the pair's first unit ends the first piece.
  std::u16string text(piece / 2 - 2, u'a');
  text += u"\U0001F600b\r\nRestart\r\n";
  const std::string bytes = Utf16Mark + Utf16Le(text);
  const std::vector<std::string> expected = {std::string(piece / 2 - 2, 'a') + "?b", "Restart"};
  // Whole pieces, and pieces one byte short, which cut each unit in two.
  for (const std::size_t size : {piece, piece - 1}) {
    EXPECT_EQ(ReadLines(bytes, Chunkings::EvenCuts(bytes, size)), expected) << "pieces of " << size;
  }
}

// A file is taken up to a fixed number of bytes. What the reader does with a file as long as the
// limit, or longer, shown with small limits in every chunking.
struct LimitCase {
  const char* name;
  std::string bytes;
  std::size_t maxBytes;
  std::vector<std::string> lines;
  bool cutShort;
};

class TextFileLinesLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(TextFileLinesLimitTest, TakesTheLinesWithinTheLimit) {
  const LimitCase& row = GetParam();
  Chunkings::ForEachChunking(row.bytes.size(), [&](const Chunkings::Cuts& cuts) {
    std::vector<std::string> lines;
    const auto onLine = [&lines](const TTextLine& line) { lines.emplace_back(line.Ansi); };
    TTextFileLines reader(ToLatin1, row.maxBytes);
    // As the file reader does: stop at the first false, finish only a file read to its end.
    bool more = true;
    std::size_t begin = 0;
    for (std::size_t i = 0; more && i <= cuts.size(); ++i) {
      const std::size_t end = i < cuts.size() ? cuts[i] : row.bytes.size();
      more = reader.Feed(std::string_view(row.bytes).substr(begin, end - begin), onLine);
      begin = end;
    }
    if (more) reader.Finish(onLine);
    EXPECT_EQ(lines, row.lines) << testing::PrintToString(cuts);
    EXPECT_EQ(reader.CutShort(), row.cutShort) << testing::PrintToString(cuts);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileLinesLimitTest,
    testing::Values(
        LimitCase{"AsLongAsTheLimitIsReadToItsEnd", "A\rB\rC", 5, {"A", "B", "C"}, false},
        LimitCase{"ShorterThanTheLimit", "A\rB\r\n", 100, {"A", "B"}, false},
        LimitCase{"OneByteOverKeepsTheLinesEndedWithin", "A\rB\rC", 4, {"A", "B"}, true},
        // The line the limit cuts may be incomplete: "Restart" must not become "Rest".
        LimitCase{"TheLineTheLimitCutsIsDropped", "A\rRestart\r", 6, {"A"}, true},
        LimitCase{"AnUnendedLastLinePastTheLimitIsDropped", "A\rBC", 3, {"A"}, true},
        // The text ends at the end mark: what lies beyond it is no part of the file's text.
        LimitCase{"EndMarkWithinTheLimitEndsTheText",
                  "A\rB\x1a" + std::string(20, 'x'),
                  5,
                  {"A", "B"},
                  false},
        LimitCase{"TheLimitCountsTheFilesBytesNotItsText",
                  Utf16Mark + Utf16Le(u"A\rB\rC"),
                  8,
                  {"A"},
                  true},
        LimitCase{"NothingAllowed", "A\r", 0, {}, true},
        // Without a mark, a character that the limit cuts says nothing of the file's form.
        LimitCase{"Utf8CutInsideACharacter", "\xC3\xA9\r\xC3\xA9", 4, {"\xE9"}, true},
        LimitCase{"EmptyFileWithinAnyLimit", "", 0, {}, false}),
    RowName{});

// A caller that goes on feeding, or calls Finish, once the limit is passed gets nothing more.
TEST(TextFileLinesLimitTest, NothingFollowsTheLimit) {
  std::vector<std::string> lines;
  const auto onLine = [&lines](const TTextLine& line) { lines.emplace_back(line.Ansi); };
  TTextFileLines reader(ToLatin1, 3);
  EXPECT_FALSE(reader.Feed("A\rBC\r", onLine));
  EXPECT_FALSE(reader.Feed("", onLine));
  EXPECT_FALSE(reader.Feed("D\r", onLine));
  reader.Finish(onLine);
  EXPECT_EQ(lines, std::vector<std::string>{"A"});
  EXPECT_TRUE(reader.CutShort());
}

}  // namespace
}  // namespace Platform
