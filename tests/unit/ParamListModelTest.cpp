// The list's searches are built for long lists: memchr jumps, one pass to find the "Path=" entries.
// Here they must agree, on many random lists, with the plain way of doing the same: upper-case the
// whole list and search it, and for KeepLastPathEntry cut one entry and search again from the
// start. The lists are made of pieces that collide on purpose: separators that overlap, "#" and
// blanks inside entries, keys in mixed case and in the middle of entries.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "ParamList.h"

namespace Quennick {
namespace {

bool PlainHasSwitch(std::string_view list, std::string_view name) {
  return UpperCaseAscii(list).find(" # " + UpperCaseAscii(name) + " # ") != std::string::npos;
}

std::string PlainGetParamValue(std::string_view list, std::string_view key) {
  const std::size_t at = UpperCaseAscii(list).find(" # " + UpperCaseAscii(key));
  if (at == std::string::npos) return {};
  const std::string_view value = list.substr(at + 3 + key.size());
  return std::string(value.substr(0, value.find(" # ")));
}

// Every list here begins with a separator, so each entry has one in front of it.
void PlainKeepLastPathEntry(std::string& list) {
  while (true) {
    const std::string upper = UpperCaseAscii(list);
    const std::size_t at = upper.find("PATH=");
    if (at == std::string::npos) return;
    const std::size_t separatorBefore = list.rfind(" # ", at - 3);
    std::size_t separatorAfter = list.find(" # ", at);
    if (separatorAfter == std::string::npos) separatorAfter = list.size();
    if (upper.find("PATH=", separatorAfter) == std::string::npos) return;
    list.erase(separatorBefore, separatorAfter - separatorBefore);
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
