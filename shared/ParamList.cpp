#include "ParamList.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace Quennick {
namespace {

bool EqualIgnoringCase(char a, char b) { return UpperCaseAscii(a) == UpperCaseAscii(b); }

bool EqualTextsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), EqualIgnoringCase);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualTextsIgnoringCase(text.substr(0, start.size()), start);
}

bool IsAsciiLetterOrBlank(char c) {
  return c == ' ' || (UpperCaseAscii(c) >= 'A' && UpperCaseAscii(c) <= 'Z');
}

// The first position at or after from where needle stands in text, ignoring case; npos if none.
// Lists can run to many megabytes, so the search jumps with memchr between the occurrences of one
// byte of the needle that has no case and is not a blank, as blanks are common in entries (the
// separator's "#", a key's "="), and compares the whole needle only there.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
  const auto anchorAt = std::find_if_not(needle.begin(), needle.end(), IsAsciiLetterOrBlank);
  const std::size_t anchor = static_cast<std::size_t>(anchorAt - needle.begin());
  for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
    if (anchorAt != needle.end()) {
      const std::size_t candidates = text.size() - needle.size() + 1 - at;
      const void* hit = std::memchr(text.data() + at + anchor, *anchorAt, candidates);
      if (hit == nullptr) return std::string_view::npos;
      at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) - anchor;
    }
    if (std::equal(needle.begin(), needle.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                   EqualIgnoringCase)) {
      return at;
    }
  }
  return std::string_view::npos;
}

// Calls visit(entry, begin) for each entry of the list, in order, until it returns true; begin is
// where the entry starts in the list. The list is read from the left: after the leading
// separator, each entry runs to the next separator. So an entry that holds " # " reads as
// several, and one that begins with "# " (a line someone commented out) reads as itself and
// cannot lend its words to the entry before it. Text after the last separator is no entry. The
// separators are found with the memchr search, jumping from one "#" to the next.
template <class Visit>
void VisitEntries(std::string_view list, Visit&& visit) {
  std::size_t begin = list.starts_with(EntrySeparator) ? EntrySeparator.size() : 0;
  while (begin <= list.size()) {
    const std::size_t end = FindIgnoringCase(list, EntrySeparator, begin);
    if (end == std::string_view::npos) return;
    if (visit(list.substr(begin, end - begin), begin)) return;
    begin = end + EntrySeparator.size();
  }
}

// The first entry for which matches(entry, text) holds.
std::optional<std::string_view> FirstEntry(std::string_view list,
                                           bool (*matches)(std::string_view, std::string_view),
                                           std::string_view text) {
  std::optional<std::string_view> found;
  VisitEntries(list, [&](std::string_view entry, std::size_t) {
    if (matches(entry, text)) found = entry;
    return found.has_value();
  });
  return found;
}

constexpr std::string_view PathKey = "Path=";

bool HoldsPathKey(std::string_view entry) {
  return FindIgnoringCase(entry, PathKey) != std::string_view::npos;
}

}  // namespace

char UpperCaseAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCaseAscii(c);
  return upper;
}

void AppendEntry(std::string& list, std::string_view entry) {
  list.append(entry);
  list.append(EntrySeparator);
}

bool HasSwitch(std::string_view list, std::string_view name) {
  return FirstEntry(list, EqualTextsIgnoringCase, name).has_value();
}

std::string GetParamValue(std::string_view list, std::string_view key) {
  const std::optional<std::string_view> entry = FirstEntry(list, StartsWithIgnoringCase, key);
  return entry ? std::string(entry->substr(key.size())) : std::string();
}

void AddTrailingBackslash(std::string& dir) {
  const bool bareDrive = dir.size() == 2 && UpperCaseAscii(dir[0]) >= 'A' &&
                         UpperCaseAscii(dir[0]) <= 'Z' && dir[1] == ':';
  if (!bareDrive && !dir.empty() && dir.back() != '\\') dir.push_back('\\');
}

// Two passes over the entries, whatever their number: one finds the last entry that holds
// "Path=", the other removes the earlier ones, each with the separator in front. The kept text
// moves left over the removed entries, in place: no second copy of a long list. The second pass
// only ever writes over text it has already passed.
void KeepLastPathEntry(std::string& list) {
  std::size_t holders = 0;
  std::size_t lastHolder = 0;
  VisitEntries(list, [&](std::string_view entry, std::size_t begin) {
    if (HoldsPathKey(entry)) {
      ++holders;
      lastHolder = begin;
    }
    return false;
  });
  if (holders < 2) return;

  std::size_t keptEnd = 0;
  std::size_t keepFrom = 0;
  const auto keepUpTo = [&](std::size_t keepTo) {
    std::copy(list.begin() + static_cast<std::ptrdiff_t>(keepFrom),
              list.begin() + static_cast<std::ptrdiff_t>(keepTo),
              list.begin() + static_cast<std::ptrdiff_t>(keptEnd));
    keptEnd += keepTo - keepFrom;
  };
  VisitEntries(list, [&](std::string_view entry, std::size_t begin) {
    if (begin == lastHolder) return true;
    if (HoldsPathKey(entry)) {
      // The separator in front goes with the entry; a first entry may have none.
      keepUpTo(begin >= EntrySeparator.size() ? begin - EntrySeparator.size() : begin);
      keepFrom = begin + entry.size();
    }
    return false;
  });
  keepUpTo(list.size());
  list.resize(keptEnd);
}

}  // namespace Quennick
