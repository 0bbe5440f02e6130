#include "ParamList.h"

#include <algorithm>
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

// The first entry for which matches(entry, text) holds.
std::optional<std::string_view> FirstEntry(const TParamList& list,
                                           bool (*matches)(std::string_view, std::string_view),
                                           std::string_view text) {
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    if (matches(list.Entry(index), text)) return list.Entry(index);
  }
  return std::nullopt;
}

constexpr std::string_view PathKey = "Path=";

bool HoldsPathKey(std::string_view entry) {
  return FindIgnoringCase(entry, PathKey) != std::string_view::npos;
}

}  // namespace

void TParamList::AppendItem(std::string_view item) {
  const std::size_t itemBegin = text_.size();
  text_.append(item);
  text_.append(EntrySeparator);
  entryBegins_.push_back(itemBegin);
  // Each " # " inside the item ends one entry, and the next begins after it.
  for (std::size_t cut = FindIgnoringCase(item, EntrySeparator); cut != std::string_view::npos;
       cut = FindIgnoringCase(item, EntrySeparator, cut + EntrySeparator.size())) {
    entryBegins_.push_back(itemBegin + cut + EntrySeparator.size());
  }
}

std::string_view TParamList::Entry(std::size_t index) const {
  const std::size_t begin = entryBegins_[index];
  const std::size_t next = index + 1 < entryBegins_.size() ? entryBegins_[index + 1] : text_.size();
  return std::string_view(text_).substr(begin, next - EntrySeparator.size() - begin);
}

char UpperCaseAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCaseAscii(c);
  return upper;
}

bool HasSwitch(const TParamList& list, std::string_view name) {
  return FirstEntry(list, EqualTextsIgnoringCase, name).has_value();
}

std::string GetParamValue(const TParamList& list, std::string_view key) {
  const std::optional<std::string_view> entry = FirstEntry(list, StartsWithIgnoringCase, key);
  return entry ? std::string(entry->substr(key.size())) : std::string();
}

void AddTrailingBackslash(std::string& dir, LeadByteTest isLeadByte) {
  const bool bareDrive = dir.size() == 2 && UpperCaseAscii(dir[0]) >= 'A' &&
                         UpperCaseAscii(dir[0]) <= 'Z' && dir[1] == ':';
  if (dir.empty() || bareDrive) return;
  if (FindLastBackslash(dir, isLeadByte) != dir.size() - 1) dir.push_back('\\');
}

// Two passes over the entries, whatever their number: one finds the last entry that holds
// "Path=", the other removes the ones before it that hold it too.
void KeepLastPathEntry(TParamList& list) {
  std::size_t holders = 0;
  std::size_t lastHolder = 0;
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    if (HoldsPathKey(list.Entry(index))) {
      ++holders;
      lastHolder = index;
    }
  }
  if (holders < 2) return;
  list.RemoveEntriesIf([lastHolder](std::size_t index, std::string_view entry) {
    return index < lastHolder && HoldsPathKey(entry);
  });
}

}  // namespace Quennick
