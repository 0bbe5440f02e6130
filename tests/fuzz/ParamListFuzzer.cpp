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

void CheckHasSwitch(const std::string& list, const std::vector<std::string_view>& entries,
                    std::string_view name) {
  const bool someEntryEquals = std::any_of(entries.begin(), entries.end(),
                                           [&](auto entry) { return Upper(entry) == Upper(name); });
  Fuzz::Check(Quennick::HasSwitch(list, name) == someEntryEquals,
              "HasSwitch is true exactly when some entry equals the name, ignoring case");
}

void CheckGetParamValue(const std::string& list, const std::vector<std::string_view>& entries,
                        std::string_view key) {
  std::string expected;
  for (std::string_view entry : entries) {
    if (Upper(entry).starts_with(Upper(key))) {
      expected = entry.substr(key.size());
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
    // Every entry is found as a switch, in any case; longer or shorter names only if present.
    std::vector<std::string> names = {std::string(name)};
    for (std::string_view entry : entries) {
      names.emplace_back(entry);
      names.push_back(Upper(entry));
      names.push_back(std::string(entry) + "x");
      if (!entry.empty()) names.emplace_back(entry.substr(1));
    }
    for (const std::string& each : names) CheckHasSwitch(list, entries, each);
    std::vector<std::string_view> keys = {key, "Path="};
    for (std::string_view entry : entries) keys.push_back(entry.substr(0, 5));
    for (std::string_view each : keys) CheckGetParamValue(list, entries, each);
  }
  CheckKeepLastPathEntry(list, entries, readsBackWhole);
  return 0;
}
