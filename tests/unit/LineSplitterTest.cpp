#include "platform/text/LineSplitter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Chunkings.h"
#include "tests/support/RowName.h"

namespace Platform {
namespace {

using namespace std::string_literals;

constexpr char EndMark = '\x1a';

struct Outcome {
  std::vector<std::string> lines;
  // Feed must report the end mark in exactly the chunk that holds the first one, and not before.
  bool feedResultsRight = true;
};

// Feeds text the way the file reader does: chunk by chunk, cut at the given positions; it stops
// feeding once Feed reports the end mark and only calls Finish if that never happened. With
// emptyFeeds, an empty chunk is fed before every real one, as a short read may give.
Outcome FeedInChunks(std::string_view text, const std::vector<std::size_t>& cuts,
                     bool emptyFeeds = false) {
  Outcome outcome;
  // The views are only valid during the call, so each line is copied at once.
  const auto onLine = [&outcome](std::string_view line) { outcome.lines.emplace_back(line); };
  const std::size_t endMarkAt = text.find(EndMark);
  TTextLineSplitter splitter;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const std::size_t end = i < cuts.size() ? cuts[i] : text.size();
    if (emptyFeeds && !splitter.Feed(std::string_view(), onLine)) outcome.feedResultsRight = false;
    const bool holdsEndMark = endMarkAt >= begin && endMarkAt < end;
    if (splitter.Feed(text.substr(begin, end - begin), onLine) == holdsEndMark) {
      outcome.feedResultsRight = false;
    }
    if (holdsEndMark) return outcome;
    begin = end;
  }
  splitter.Finish(onLine);
  return outcome;
}

struct LinesCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;

  friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class TextLineSplitterTest : public testing::TestWithParam<LinesCase> {};

TEST_P(TextLineSplitterTest, WholeText) {
  const LinesCase& c = GetParam();
  const Outcome outcome = FeedInChunks(c.text, {});
  EXPECT_EQ(outcome.lines, c.lines);
  EXPECT_TRUE(outcome.feedResultsRight);
}

// A CR at the end of one chunk and its LF at the start of the next, or a line spread over many
// chunks, must give what the whole text gives. Short texts are tried with every chunking, longer
// ones with every chunking into up to three pieces.
TEST_P(TextLineSplitterTest, SameLinesWhateverTheChunking) {
  const LinesCase& c = GetParam();
  Chunkings::ForEachChunking(c.text.size(), [&c](const Chunkings::Cuts& cuts) {
    const Outcome outcome = FeedInChunks(c.text, cuts);
    EXPECT_EQ(outcome.lines, c.lines) << Chunkings::Describe(cuts);
    EXPECT_TRUE(outcome.feedResultsRight) << Chunkings::Describe(cuts);
  });
}

TEST_P(TextLineSplitterTest, OneByteAtATimeWithEmptyFeedsBetween) {
  const LinesCase& c = GetParam();
  const Outcome outcome = FeedInChunks(c.text, Chunkings::EvenCuts(c.text, 1), true);
  EXPECT_EQ(outcome.lines, c.lines);
  EXPECT_TRUE(outcome.feedResultsRight);
}

// Literals are cut after a hex escape where the next character is a hex digit, so that digit
// does not become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineSplitterTest,
    testing::Values(LinesCase{"CrLfLines", "A\r\nB\r\n", {"A", "B"}},
                    LinesCase{"CrOnlyLines", "One\rTwo\r", {"One", "Two"}},
                    LinesCase{"LastLineWithoutLineEnd", "A\r\nBc", {"A", "Bc"}},
                    LinesCase{"EmptyFile", "", {}}, LinesCase{"LoneCrIsOneEmptyLine", "\r", {""}},
                    LinesCase{"LoneCrLfIsOneEmptyLine", "\r\n", {""}},
                    LinesCase{"EmptyLinesBetweenCrLf", "A\r\n\r\n\r\nB", {"A", "", "", "B"}},
                    LinesCase{"CrCrIsEmptyLine", "A\r\rB", {"A", "", "B"}},
                    LinesCase{"LfOnlyFileIsOneLine", "A\nB\n", {"A\nB\n"}},
                    LinesCase{"LfBeforeCrIsOrdinary", "A\n\r\nB", {"A\n", "B"}},
                    LinesCase{"SecondLfAfterCrIsOrdinary", "A\r\n\nB\r\n", {"A", "\nB"}},
                    LinesCase{"LfAfterFinalLineEndStartsLine", "A\r\n\n", {"A", "\n"}},
                    LinesCase{"LfCrLfCr", "\n\r\n\r", {"\n", ""}},
                    LinesCase{"EndMarkStopsReading",
                              "A\rB\x1a"
                              "C",
                              {"A", "B"}},
                    LinesCase{"EndMarkAfterCr", "A\r\x1a", {"A"}},
                    LinesCase{"EndMarkAfterCrLf", "A\r\n\x1a\r\nB", {"A"}},
                    LinesCase{"EndMarkBetweenCrAndLf", "A\r\x1a\nB", {"A"}},
                    LinesCase{"EndMarkMidLine",
                              "AB\x1a"
                              "CD\rE",
                              {"AB"}},
                    LinesCase{"EndMarkFirst",
                              "\x1a"
                              "A\rB",
                              {}},
                    LinesCase{"OnlyEndMark", "\x1a", {}},
                    LinesCase{"SecondEndMarkIgnored",
                              "A\x1a\x1a"
                              "B",
                              {"A"}},
                    LinesCase{"NulBytesKept", "A\0B\r\0\r\n\0"s, {"A\0B"s, "\0"s, "\0"s}},
                    LinesCase{"HighAndControlBytesKept",
                              "\xE9\xFF\x80\t\x01\r\x7f",
                              {"\xE9\xFF\x80\t\x01", "\x7f"}},
                    LinesCase{"LongerTextWithEveryRule",
                              "Logout\r\n\r\nForce\nx\r\r\n\n\0\xE9\rend\x1a"
                              "after\r"s,
                              {"Logout", "", "Force\nx", "", "\n\0\xE9"s, "end"}}),
    RowName{});

// A caller that goes on feeding, or calls Finish, after the end mark still gets nothing more.
TEST(TextLineSplitterEndMarkTest, NothingFollowsTheEndMark) {
  std::vector<std::string> lines;
  const auto onLine = [&lines](std::string_view line) { lines.emplace_back(line); };
  TTextLineSplitter splitter;
  EXPECT_FALSE(
      splitter.Feed("A\rB\x1a"
                    "C",
                    onLine));
  EXPECT_FALSE(splitter.Feed("D\rE\r\n", onLine));
  EXPECT_FALSE(splitter.Feed("", onLine));
  splitter.Finish(onLine);
  EXPECT_EQ(lines, (std::vector<std::string>{"A", "B"}));
}

// The physical end ends the text just as the mark does.
TEST(TextLineSplitterEndMarkTest, NothingFollowsFinish) {
  std::vector<std::string> lines;
  const auto onLine = [&lines](std::string_view line) { lines.emplace_back(line); };
  TTextLineSplitter splitter;
  EXPECT_TRUE(splitter.Feed("A\rB", onLine));
  splitter.Finish(onLine);
  EXPECT_FALSE(splitter.Feed("C\rD", onLine));
  splitter.Finish(onLine);
  EXPECT_EQ(lines, (std::vector<std::string>{"A", "B"}));
}

// A line may be much longer than any chunk the reader uses.
TEST(TextLineSplitterLongLineTest, LinesLongerThanAnyChunk) {
  std::string first;
  for (std::size_t i = 0; first.size() < 100'000; ++i) {
    const char c = static_cast<char>((i * 7 + 'S') % 256);
    if (c != '\r' && c != EndMark && !(first.empty() && c == '\n')) first.push_back(c);
  }
  const std::string second(70'001, 'q');
  const std::string text = first + "\r\n" + second + "\r";
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{7}, std::size_t{4096}, first.size() + 1, text.size()}) {
    const Outcome outcome = FeedInChunks(text, Chunkings::EvenCuts(text, chunk));
    ASSERT_EQ(outcome.lines.size(), 2u) << "chunk size " << chunk;
    EXPECT_TRUE(outcome.lines[0] == first) << "chunk size " << chunk;
    EXPECT_TRUE(outcome.lines[1] == second) << "chunk size " << chunk;
    EXPECT_TRUE(outcome.feedResultsRight) << "chunk size " << chunk;
  }
}

}  // namespace
}  // namespace Platform
