// The list's searches are built for long lists: memchr jumps, one pass to find the "Path=" entries,
// compaction in place. Here they must agree, on many random lists, with the plain way of doing the
// same: cut the list into its entries from the left, compare each, and for KeepLastPathEntry cut
// one entry and start again. The lists are made of pieces that collide on purpose: separators that
// overlap, "#" and blanks inside entries, keys in mixed case and in the middle of entries.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ParamList.h"

namespace Quennick {
namespace {

// Where each entry begins and ends: after the leading separator, each runs to the next one.
std::vector<std::pair<std::size_t, std::size_t>> PlainEntries(std::string_view list) {
  std::vector<std::pair<std::size_t, std::size_t>> entries;
  std::size_t begin = 3;
  for (std::size_t end; (end = list.find(" # ", begin)) != std::string_view::npos;
       begin = end + 3) {
    entries.emplace_back(begin, end);
  }
  return entries;
}

bool PlainHasSwitch(std::string_view list, std::string_view name) {
  for (const auto& [begin, end] : PlainEntries(list)) {
    if (UpperCaseAscii(list.substr(begin, end - begin)) == UpperCaseAscii(name)) return true;
  }
  return false;
}

std::string PlainGetParamValue(std::string_view list, std::string_view key) {
  for (const auto& [begin, end] : PlainEntries(list)) {
    if (UpperCaseAscii(list.substr(begin, end - begin)).starts_with(UpperCaseAscii(key))) {
      return std::string(list.substr(begin + key.size(), end - begin - key.size()));
    }
  }
  return {};
}

// Every list here begins with a separator, so each entry has one in front of it.
void PlainKeepLastPathEntry(std::string& list) {
  while (true) {
    std::vector<std::pair<std::size_t, std::size_t>> holders;
    for (const auto& [begin, end] : PlainEntries(list)) {
      if (UpperCaseAscii(list.substr(begin, end - begin)).find("PATH=") != std::string::npos) {
        holders.emplace_back(begin, end);
      }
    }
    if (holders.size() < 2) return;
    list.erase(holders[0].first - 3, holders[0].second - holders[0].first + 3);
  }
}

std::string RandomList(std::mt19937& random) {
  static constexpr std::string_view pieces[] = {" # ",   "#",     " ",     "Path=",   "pAtH=",
                                                "P",     "ath=",  "=",     "x",       "Force",
                                                "fORCE", "a # a", "#  # ", "MyPath=1"};
  std::string list = " # ";
  const std::size_t count = random() % 12;
  for (std::size_t i = 0; i < count; ++i) list += pieces[random() % std::size(pieces)];
  if (random() % 2 == 0) list += " # ";
  return list;
}

TEST(ParamListSearches, AgreeWithThePlainWayOnRandomLists) {
  std::mt19937 random(20240611);  // fixed, so a failure can be replayed
  for (int i = 0; i < 20000; ++i) {
    const std::string list = RandomList(random);
    SCOPED_TRACE("list '" + list + "'");
    for (const std::string_view word : {"Force", "Path=", "x", "", "#", " # ", "a # a"}) {
      ASSERT_EQ(HasSwitch(list, word), PlainHasSwitch(list, word)) << "HasSwitch('" << word << "')";
      ASSERT_EQ(GetParamValue(list, word), PlainGetParamValue(list, word))
          << "GetParamValue('" << word << "')";
    }
    std::string kept = list;
    std::string plainKept = list;
    KeepLastPathEntry(kept);
    PlainKeepLastPathEntry(plainKept);
    ASSERT_EQ(kept, plainKept);
  }
}

}  // namespace
}  // namespace Quennick
