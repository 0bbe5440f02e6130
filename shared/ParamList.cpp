#include "ParamList.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quennick {
namespace {

bool EqualIgnoringCase(char a, char b) { return UpperCaseAscii(a) == UpperCaseAscii(b); }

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

std::string Framed(std::string_view name, bool closed) {
  std::string framed(EntrySeparator);
  framed.append(name);
  if (closed) framed.append(EntrySeparator);
  return framed;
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
  return FindIgnoringCase(list, Framed(name, true)) != std::string_view::npos;
}

std::string GetParamValue(std::string_view list, std::string_view key) {
  const std::size_t keyAt = FindIgnoringCase(list, Framed(key, false));
  if (keyAt == std::string_view::npos) return {};
  std::string_view value = list.substr(keyAt + EntrySeparator.size() + key.size());
  return std::string(value.substr(0, value.find(EntrySeparator)));
}

void AddTrailingBackslash(std::string& dir) {
  const bool bareDrive = dir.size() == 2 && UpperCaseAscii(dir[0]) >= 'A' &&
                         UpperCaseAscii(dir[0]) <= 'Z' && dir[1] == ':';
  if (!bareDrive && !dir.empty() && dir.back() != '\\') dir.push_back('\\');
}

// The entries that hold "Path=" are found in one pass, and the list is rebuilt in a second, so the
// work grows with the list's length however many such entries there are. An entry here is the
// text between the last separator before an occurrence and the first separator after it; as
// "Path=" holds neither a blank nor "#", no occurrence can overlap a separator.
void KeepLastPathEntry(std::string& list) {
  static constexpr std::string_view key = "Path=";
  struct Span {
    std::size_t
        begin;        // the separator in front of the entry (the entry itself if none stands there)
    std::size_t end;  // the separator after the entry (or the list's end)
  };
  std::vector<Span> holders;
  std::size_t searchFrom = 0;
  std::size_t lowestSeparator = 0;  // no separator before an entry lies in front of this point
  while (true) {
    const std::size_t at = FindIgnoringCase(list, key, searchFrom);
    if (at == std::string::npos) break;
    std::size_t begin = at;
    bool separatorFound = false;
    while (begin >= lowestSeparator + EntrySeparator.size()) {
      if (std::string_view(list).substr(begin - EntrySeparator.size(), EntrySeparator.size()) ==
          EntrySeparator) {
        begin -= EntrySeparator.size();
        separatorFound = true;
        break;
      }
      --begin;
    }
    if (!separatorFound) begin = lowestSeparator;
    std::size_t end = list.find(EntrySeparator, at + key.size());
    if (end == std::string::npos) end = list.size();
    holders.push_back({begin, end});
    searchFrom = end == list.size() ? end : end + EntrySeparator.size();
    lowestSeparator = end;
  }
  if (holders.size() < 2) return;

  // The kept text moves left over the removed entries, in place: no second copy of a long list.
  std::size_t keptEnd = holders.front().begin;
  for (std::size_t i = 0; i + 1 < holders.size(); ++i) {
    const std::size_t from = holders[i].end;
    const std::size_t to = i + 2 < holders.size() ? holders[i + 1].begin : list.size();
    std::copy(list.begin() + static_cast<std::ptrdiff_t>(from),
              list.begin() + static_cast<std::ptrdiff_t>(to),
              list.begin() + static_cast<std::ptrdiff_t>(keptEnd));
    keptEnd += to - from;
  }
  list.resize(keptEnd);
}

}  // namespace Quennick
