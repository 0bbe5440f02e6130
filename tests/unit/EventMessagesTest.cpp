// The message table against the insertion strings: each %N of a message stands where the words
// before it name the string that Insertion::TInsertion puts N-th, so that reordering the strings
// without the messages (or the reverse) shows here.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/event/RunEvent.h"

namespace {

namespace Insertion = Marrowdene::Insertion;

std::string Placeholder(Insertion::TInsertion insertion) {
  return "%" + std::to_string(insertion + 1);
}

struct LeadIn {
  std::string words;  // what the message says just before the insertion
  Insertion::TInsertion insertion;
};

const std::vector<LeadIn> leadIns = {
    {"ask for ", Insertion::Action},
    {"run for ", Insertion::Action},
    {"Windows for ", Insertion::Action},
    {"Action: ", Insertion::Action},
    {Placeholder(Insertion::Action) + " (", Insertion::Force},
    {"Call: ", Insertion::Call},
    {"this call: ", Insertion::Call},
    {"would ask ", Insertion::Call},
    {"Setting: ", Insertion::Setting},
    {"Words: ", Insertion::Words},
    {"Parameter files: ", Insertion::Files},
    {"exit code ", Insertion::ExitCode},
    {"Exit code ", Insertion::ExitCode},
    {"Exit code: ", Insertion::ExitCode},
    {"error ", Insertion::ExitCode},
    {Placeholder(Insertion::ExitCode) + ", ", Insertion::SystemText},
    {Placeholder(Insertion::ExitCode) + " ", Insertion::SystemText},
    {"spelled out): ", Insertion::Entries},
    {"parameter error box: ", Insertion::Box},
    {", version ", Insertion::Version},
    {"Program: ", Insertion::ProgramPath},
    {"Options: ", Insertion::Options},
    {"options chose (", Insertion::Options},
    {"Sessions: ", Insertion::Sessions},
    {"Invalid entry: ", Insertion::Invalid},
    {"The entry: ", Insertion::Invalid},
    {"Warnings: ", Insertion::Warnings},
    {"Uptime and pending restart: ", Insertion::RestartCheck},
    {"Started by: ", Insertion::Parent},
};

TEST(EventMessages, EachInsertionStandsWhereItsWordsNameIt) {
  std::ifstream file(MARROWDENE_SOURCE_DIR "/app/event/MarrowdeneEvents.mc");
  ASSERT_TRUE(file.is_open());
  std::size_t seen = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (line.starts_with(";")) continue;  // a comment
    for (std::size_t at = line.find('%'); at != std::string::npos; at = line.find('%', at + 1)) {
      const std::string before = line.substr(0, at);
      const std::size_t number = std::stoul(line.substr(at + 1));
      const LeadIn* found = nullptr;
      for (const LeadIn& leadIn : leadIns) {
        if (before.ends_with(leadIn.words)) found = &leadIn;
      }
      ASSERT_NE(found, nullptr) << "no words known before %" << number << " in: " << line;
      EXPECT_EQ(number, found->insertion + 1) << "after \"" << found->words << "\" in: " << line;
      ++seen;
    }
  }
  EXPECT_GT(seen, Marrowdene::EventStringCount) << "the messages hold their insertions";
}

// ./dev run labels each insertion string it prints; the labels stand in the order of the strings.
TEST(EventMessages, DevRunLabelsEachStringForWhatItHolds) {
  std::ifstream file(MARROWDENE_SOURCE_DIR "/tools/run-in-wine.sh");
  ASSERT_TRUE(file.is_open());
  std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t begin = script.find("event_labels=(");
  ASSERT_NE(begin, std::string::npos);
  std::istringstream words(script.substr(begin + 14, script.find(')', begin) - begin - 14));
  std::vector<std::string> labels{std::istream_iterator<std::string>(words),
                                  std::istream_iterator<std::string>()};
  EXPECT_EQ(labels, std::vector<std::string>(Insertion::Names.begin(), Insertion::Names.end()));
}

// The documentation's table of fields is the promise a collector reads the event by: each row's
// position and name, in order, as Insertion::TInsertion and Insertion::Names hold them.
TEST(EventMessages, TheDocumentedFieldsAreTheEventsFields) {
  std::ifstream file(MARROWDENE_SOURCE_DIR "/docs/what-it-records.md");
  ASSERT_TRUE(file.is_open());
  const std::regex row(R"(^\| %([0-9]+) \| `([a-z-]+)` \|)");
  std::vector<std::string> documented;
  std::smatch match;
  for (std::string line; std::getline(file, line);) {
    if (!std::regex_search(line, match, row)) continue;
    EXPECT_EQ(match[1].str(), std::to_string(documented.size() + 1)) << line;
    documented.push_back(match[2].str());
  }
  EXPECT_EQ(documented, std::vector<std::string>(Insertion::Names.begin(), Insertion::Names.end()));
}

}  // namespace
