// The list's searches are built for long lists: memchr jumps, one pass to find the "Path=" entries,
// compaction in place. Here they must agree, on many random lists, with the plain way of doing the
// same: cut each item into its entries with a plain search, compare each entry, and for
// KeepLastPathEntry remove one entry and start again; which entries continue their item, too. The
// items are made of pieces that collide on purpose: separators that overlap, "#" and blanks at
// either end, keys in mixed case and in the middle of entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ParamList.h"
#include "tests/support/ParamListEntries.h"

namespace Quennick {
namespace {

using TestSupport::EntriesOf;

// Each " # " in the item, found from the left, ends one entry; the rest of the item is the last.
// Every entry but the first continues the item.
void AppendPlainEntries(std::vector<std::string>& entries, std::vector<bool>& continues,
                        std::string_view item) {
  continues.push_back(false);
  for (std::size_t cut; (cut = item.find(" # ")) != std::string_view::npos;
       item.remove_prefix(cut + 3)) {
    entries.emplace_back(item.substr(0, cut));
    continues.push_back(true);
  }
  entries.emplace_back(item);
}

std::vector<bool> ContinuedOf(const TParamList& list) {
  std::vector<bool> continues;
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    continues.push_back(list.ContinuesItem(index));
  }
  return continues;
}

bool PlainHasSwitch(const std::vector<std::string>& entries, std::string_view name) {
  return std::any_of(entries.begin(), entries.end(), [name](const std::string& entry) {
    return UpperCaseAscii(entry) == UpperCaseAscii(name);
  });
}

std::string PlainGetParamValue(const std::vector<std::string>& entries, std::string_view key) {
  for (const std::string& entry : entries) {
    if (UpperCaseAscii(entry).starts_with(UpperCaseAscii(key))) return entry.substr(key.size());
  }
  return {};
}

bool PlainHoldsPath(const std::string& entry) {
  return UpperCaseAscii(entry).find("PATH=") != std::string::npos;
}

// An entry removed from the front of its item leaves the next one to begin it.
void PlainKeepLastPathEntry(std::vector<std::string>& entries, std::vector<bool>& continues) {
  while (std::count_if(entries.begin(), entries.end(), PlainHoldsPath) > 1) {
    const auto at = std::find_if(entries.begin(), entries.end(), PlainHoldsPath) - entries.begin();
    const auto next = static_cast<std::size_t>(at) + 1;
    if (!continues[static_cast<std::size_t>(at)] && next < continues.size())
      continues[next] = false;
    entries.erase(entries.begin() + at);
    continues.erase(continues.begin() + at);
  }
}

std::string RandomItem(std::mt19937& random) {
  static constexpr std::string_view pieces[] = {" # ",   "#",     " ",     "Path=",   "pAtH=",
                                                "P",     "ath=",  "=",     "x",       "Force",
                                                "fORCE", "a # a", "#  # ", "MyPath=1"};
  std::string item;
  const std::size_t count = random() % 5;
  for (std::size_t i = 0; i < count; ++i) item += pieces[random() % std::size(pieces)];
  return item;
}

TEST(ParamListSearches, AgreeWithThePlainWayOnRandomLists) {
  std::mt19937 random(20240611);  // fixed, so a failure can be replayed
  for (int i = 0; i < 20000; ++i) {
    TParamList list;
    std::vector<std::string> entries;
    std::vector<bool> continues;
    const std::size_t itemCount = random() % 5;
    for (std::size_t item = 0; item < itemCount; ++item) {
      const std::string text = RandomItem(random);
      list.AppendItem(text);
      AppendPlainEntries(entries, continues, text);
    }
    SCOPED_TRACE("list '" + list.Text() + "'");
    ASSERT_EQ(EntriesOf(list), entries);
    ASSERT_EQ(ContinuedOf(list), continues);
    for (const std::string_view word : {"Force", "Path=", "x", "", "#", " # ", "a # a"}) {
      ASSERT_EQ(HasSwitch(list, word), PlainHasSwitch(entries, word))
          << "HasSwitch('" << word << "')";
      ASSERT_EQ(GetParamValue(list, word), PlainGetParamValue(entries, word))
          << "GetParamValue('" << word << "')";
    }
    KeepLastPathEntry(list);
    PlainKeepLastPathEntry(entries, continues);
    ASSERT_EQ(EntriesOf(list), entries);
    ASSERT_EQ(ContinuedOf(list), continues);
  }
}

}  // namespace
}  // namespace Quennick
