// Fuzzes the parameter list: appending items, the two queries and the reduction to the last entry
// that holds "Path=", against a model that keeps the items apart: each item cut at every " # " in
// it, from the left, and nothing else.
//
// Input, split at LF: a name to look up as a switch, a key to look up, then one item per line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ParamList.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using Quennick::EntrySeparator;

std::vector<std::string_view> SplitAtLineFeeds(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t lf = text.find('\n');
    parts.push_back(text.substr(0, lf));
    if (lf == std::string_view::npos) return parts;
    text.remove_prefix(lf + 1);
  }
}

// The entries of the model: each " # " in an item, found from the left, ends one entry.
std::vector<std::string_view> ModelEntries(const std::vector<std::string_view>& items) {
  std::vector<std::string_view> entries;
  for (std::string_view item : items) {
    for (std::size_t cut; (cut = item.find(EntrySeparator)) != std::string_view::npos;
         item.remove_prefix(cut + EntrySeparator.size())) {
      entries.push_back(item.substr(0, cut));
    }
    entries.push_back(item);
  }
  return entries;
}

std::string TextOf(const std::vector<std::string_view>& entries) {
  std::string text(EntrySeparator);
  for (std::string_view entry : entries) text.append(entry).append(EntrySeparator);
  return text;
}

void CheckEntries(const Quennick::TParamList& list, const std::vector<std::string_view>& entries,
                  const char* promise) {
  Fuzz::Check(list.EntryCount() == entries.size(), promise);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    Fuzz::Check(list.Entry(index) == entries[index], promise);
  }
  Fuzz::Check(list.Text() == TextOf(entries), "the text shows the entries, each with a separator");
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool HoldsPathKey(std::string_view entry) {
  return Upper(entry).find("PATH=") != std::string::npos;
}

// The upper-cased entries are made once per input: the checks compare many names with them.
void CheckHasSwitch(const Quennick::TParamList& list, const std::vector<std::string>& upperEntries,
                    std::string_view name) {
  const bool someEntryEquals =
      std::find(upperEntries.begin(), upperEntries.end(), Upper(name)) != upperEntries.end();
  Fuzz::Check(Quennick::HasSwitch(list, name) == someEntryEquals,
              "HasSwitch is true exactly when some entry equals the name, ignoring case");
}

void CheckGetParamValue(const Quennick::TParamList& list,
                        const std::vector<std::string_view>& entries,
                        const std::vector<std::string>& upperEntries, std::string_view key) {
  const std::string upperKey = Upper(key);
  std::string expected;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (upperEntries[i].starts_with(upperKey)) {
      expected = entries[i].substr(key.size());
      break;
    }
  }
  Fuzz::Check(Quennick::GetParamValue(list, key) == expected,
              "GetParamValue is the rest of the first entry that begins with the key");
}

void CheckKeepLastPathEntry(const Quennick::TParamList& list,
                            const std::vector<std::string_view>& entries) {
  Quennick::TParamList reduced = list;
  Quennick::KeepLastPathEntry(reduced);

  const auto lastHolder = std::find_if(entries.rbegin(), entries.rend(), HoldsPathKey);
  const auto keptHolder =
      lastHolder == entries.rend() ? entries.end() : std::prev(lastHolder.base());
  std::vector<std::string_view> kept;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (!HoldsPathKey(*entry) || entry == keptHolder) kept.push_back(*entry);
  }
  CheckEntries(reduced, kept,
               "only the last entry that holds Path= is kept; all others stay, in order");
  Quennick::KeepLastPathEntry(reduced);
  CheckEntries(reduced, kept, "a reduced list stays as it is");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> lines =
      SplitAtLineFeeds(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.size() < 2) return 0;
  const std::string_view name = lines[0];
  const std::string_view key = lines[1];
  const std::vector<std::string_view> items(lines.begin() + 2, lines.end());

  Quennick::TParamList list;
  for (std::string_view item : items) list.AppendItem(item);
  Fuzz::Check(list.Text() == TextOf(items),
              "the items stand in the text unchanged, each with a separator, after a leading one");
  const std::vector<std::string_view> entries = ModelEntries(items);
  CheckEntries(list, entries, "each item is cut at every separator in it, and nowhere else");

  std::vector<std::string> upperEntries;
  upperEntries.reserve(entries.size());
  for (std::string_view entry : entries) upperEntries.push_back(Upper(entry));
  // Every entry is found as a switch, in any case; longer or shorter names only if present.
  CheckHasSwitch(list, upperEntries, name);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    CheckHasSwitch(list, upperEntries, entries[i]);
    CheckHasSwitch(list, upperEntries, upperEntries[i]);
    CheckHasSwitch(list, upperEntries, std::string(entries[i]) + "x");
    if (!entries[i].empty()) CheckHasSwitch(list, upperEntries, entries[i].substr(1));
  }
  CheckGetParamValue(list, entries, upperEntries, key);
  CheckGetParamValue(list, entries, upperEntries, "Path=");
  for (std::string_view entry : entries) {
    CheckGetParamValue(list, entries, upperEntries, entry.substr(0, 5));
  }
  CheckKeepLastPathEntry(list, entries);
  return 0;
}
