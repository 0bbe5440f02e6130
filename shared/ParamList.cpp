#include "ParamList.h"

#include <algorithm>

namespace Quennick {
namespace {

bool EqualIgnoringCase(char a, char b) { return UpperCaseAscii(a) == UpperCaseAscii(b); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return EqualIgnoringCase(x, y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualIgnoringCase(text.substr(0, start.size()), start);
}

bool HoldsIgnoringCase(std::string_view text, std::string_view needle) {
  return needle.empty() ||
         std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                     [](char x, char y) { return EqualIgnoringCase(x, y); }) != text.end();
}

// Calls visit(entry, begin) for each entry of the list, in order, until it returns true; begin is
// where the entry starts in the list. The list is read from the left: after the leading
// separator, each entry runs to the next separator. So an entry that holds " # " reads as
// several, and one that begins with "# " (a line someone commented out) reads as itself and
// cannot lend its words to the entry before it. Text after the last separator is no entry.
template <class Visit>
void VisitEntries(std::string_view list, Visit&& visit) {
  std::size_t begin = EntrySeparator.size();
  while (begin <= list.size()) {
    const std::size_t end = list.find(EntrySeparator, begin);
    if (end == std::string_view::npos) return;
    if (visit(list.substr(begin, end - begin), begin)) return;
    begin = end + EntrySeparator.size();
  }
}

constexpr std::string_view PathKey = "Path=";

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
  bool found = false;
  VisitEntries(list, [&](std::string_view entry, std::size_t) {
    found = EqualIgnoringCase(entry, name);
    return found;
  });
  return found;
}

std::string GetParamValue(std::string_view list, std::string_view key) {
  std::string value;
  VisitEntries(list, [&](std::string_view entry, std::size_t) {
    if (!StartsWithIgnoringCase(entry, key)) return false;
    value = entry.substr(key.size());
    return true;
  });
  return value;
}

void AddTrailingBackslash(std::string& dir) {
  const bool bareDrive = dir.size() == 2 && UpperCaseAscii(dir[0]) >= 'A' &&
                         UpperCaseAscii(dir[0]) <= 'Z' && dir[1] == ':';
  if (!bareDrive && !dir.empty() && dir.back() != '\\') dir.push_back('\\');
}

// Two passes over the entries, whatever their number: one finds the last entry that holds
// "Path=", the other copies the list without the earlier ones, each with the separator in front.
void KeepLastPathEntry(std::string& list) {
  std::size_t holders = 0;
  std::size_t lastHolder = 0;
  VisitEntries(list, [&](std::string_view entry, std::size_t begin) {
    if (HoldsIgnoringCase(entry, PathKey)) {
      ++holders;
      lastHolder = begin;
    }
    return false;
  });
  if (holders < 2) return;

  std::string kept;
  kept.reserve(list.size());
  std::size_t copyFrom = 0;
  VisitEntries(list, [&](std::string_view entry, std::size_t begin) {
    if (begin == lastHolder) return true;
    if (HoldsIgnoringCase(entry, PathKey)) {
      const std::size_t separatorBefore = begin - EntrySeparator.size();
      kept.append(list, copyFrom, separatorBefore - copyFrom);
      copyFrom = begin + entry.size();
    }
    return false;
  });
  kept.append(list, copyFrom, std::string::npos);
  list = std::move(kept);
}

}  // namespace Quennick
