// Fuzzes the parameter list: appending entries, the two queries and the reduction to the last
// entry that holds "Path=", against what each promises about whole entries.
//
// Input, split at LF: a name to look up as a switch, a key to look up, then one entry per line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ParamList.h"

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

std::string ListOf(const std::vector<std::string_view>& entries) {
  std::string list(Quennick::EmptyParamList);
  for (std::string_view entry : entries) Quennick::AppendEntry(list, entry);
  return list;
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

// The text alone tells where each entry ends only when no entry holds a separator of its own or
// ends with " #": the entries "a #", "b" and the entries "a", "# b" make the same list.
bool ReadsBackWhole(const std::vector<std::string_view>& entries) {
  return std::none_of(entries.begin(), entries.end(), [](std::string_view entry) {
    return entry.find(EntrySeparator) != std::string_view::npos || entry.ends_with(" #");
  });
}

void CheckForm(const std::string& list) {
  Fuzz::Check(list.starts_with(EntrySeparator), "the list begins with a separator");
  Fuzz::Check(list.ends_with(EntrySeparator), "the list ends with a separator");
}

void CheckAppendedForm(const std::string& list, const std::vector<std::string_view>& entries) {
  CheckForm(list);
  std::size_t at = EntrySeparator.size();
  for (std::string_view entry : entries) {
    Fuzz::Check(std::string_view(list).substr(at, entry.size()) == entry, "entries stay unchanged");
    at += entry.size();
    Fuzz::Check(std::string_view(list).substr(at, EntrySeparator.size()) == EntrySeparator,
                "every entry is followed by a separator");
    at += EntrySeparator.size();
  }
  Fuzz::Check(at == list.size(), "the list holds nothing else");
}

// The upper-cased entries are made once per input: the checks compare many names with them.
void CheckHasSwitch(const std::string& list, const std::vector<std::string>& upperEntries,
                    std::string_view name) {
  const bool someEntryEquals =
      std::find(upperEntries.begin(), upperEntries.end(), Upper(name)) != upperEntries.end();
  Fuzz::Check(Quennick::HasSwitch(list, name) == someEntryEquals,
              "HasSwitch is true exactly when some entry equals the name, ignoring case");
}

void CheckGetParamValue(const std::string& list, const std::vector<std::string_view>& entries,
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

void CheckKeepLastPathEntry(const std::string& list, const std::vector<std::string_view>& entries,
                            bool readsBackWhole) {
  std::string reduced = list;
  Quennick::KeepLastPathEntry(reduced);
  CheckForm(reduced);
  Fuzz::Check(reduced.size() <= list.size(), "entries are only ever removed");
  std::string again = reduced;
  Quennick::KeepLastPathEntry(again);
  Fuzz::Check(again == reduced, "a reduced list stays as it is");
  if (!readsBackWhole) return;

  const auto lastHolder = std::find_if(entries.rbegin(), entries.rend(), HoldsPathKey);
  const auto keptHolder =
      lastHolder == entries.rend() ? entries.end() : std::prev(lastHolder.base());
  std::vector<std::string_view> kept;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (!HoldsPathKey(*entry) || entry == keptHolder) kept.push_back(*entry);
  }
  Fuzz::Check(reduced == ListOf(kept),
              "only the last entry that holds Path= is kept; all others stay, in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> lines =
      SplitAtLineFeeds(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.size() < 2) return 0;
  const std::string_view name = lines[0];
  const std::string_view key = lines[1];
  const std::vector<std::string_view> entries(lines.begin() + 2, lines.end());

  const std::string list = ListOf(entries);
  CheckAppendedForm(list, entries);
  const bool readsBackWhole = ReadsBackWhole(entries);
  if (readsBackWhole) {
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
  }
  CheckKeepLastPathEntry(list, entries, readsBackWhole);
  return 0;
}
