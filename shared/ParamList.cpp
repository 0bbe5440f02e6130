#include "shared/ParamList.h"

#include <algorithm>
#include <optional>

namespace Quennick {
namespace {

bool EqualCharsIgnoringCase(char a, char b) { return UpperCaseAscii(a) == UpperCaseAscii(b); }

// What a search looks for: a text, ignoring case, and its anchor, the one byte of it between whose
// occurrences the search jumps with memchr, comparing the whole text only there. Lists can run to
// many megabytes, so the anchor has no case (memchr would miss it in the other case) and is no
// blank, as blanks are common in entries: the separator's "#", a key's "=". These are the only two
// searches; a new one names its own anchor, and the check below holds it to that rule.
struct Needle {
  std::string_view text;
  std::size_t anchor;
};

// Compile time only: an anchor outside its text makes at() throw, which no constant expression may.
consteval bool HasCaselessAnchor(Needle needle) {
  const char c = needle.text.at(needle.anchor);
  return c != ' ' && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z');
}

constexpr Needle SeparatorNeedle{EntrySeparator, 1};
constexpr Needle PathKeyNeedle{PathKey, 4};
static_assert(HasCaselessAnchor(SeparatorNeedle) && HasCaselessAnchor(PathKeyNeedle));
// The rule itself, at its edges: the letters' first and last in both cases, the blank, and the
// bytes just outside the letters.
static_assert(!HasCaselessAnchor({"A", 0}) && !HasCaselessAnchor({"Z", 0}) &&
              !HasCaselessAnchor({"a", 0}) && !HasCaselessAnchor({"z", 0}) &&
              !HasCaselessAnchor({" ", 0}));
static_assert(HasCaselessAnchor({"@", 0}) && HasCaselessAnchor({"[", 0}) &&
              HasCaselessAnchor({"`", 0}) && HasCaselessAnchor({"{", 0}));

// The first position at or after from where needle stands in text, ignoring case; npos if none.
std::size_t FindIgnoringCase(std::string_view text, Needle needle, std::size_t from = 0) {
  const char anchor = needle.text[needle.anchor];
  for (std::size_t at = from; at + needle.text.size() <= text.size(); ++at) {
    const std::size_t candidates = text.size() - needle.text.size() + 1 - at;
    const void* hit = std::memchr(text.data() + at + needle.anchor, anchor, candidates);
    if (hit == nullptr) return std::string_view::npos;
    // No match begins before the next anchor.
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) - needle.anchor;
    if (std::equal(needle.text.begin(), needle.text.end(),
                   text.begin() + static_cast<std::ptrdiff_t>(at), EqualCharsIgnoringCase)) {
      return at;
    }
  }
  return std::string_view::npos;
}

// The index of the first entry for which matches(entry, text) holds.
std::optional<std::size_t> FirstEntry(const TParamList& list,
                                      bool (*matches)(std::string_view, std::string_view),
                                      std::string_view text) {
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    if (matches(list.Entry(index), text)) return index;
  }
  return std::nullopt;
}

bool HoldsPathKey(std::string_view entry) {
  return FindIgnoringCase(entry, PathKeyNeedle) != std::string_view::npos;
}

// Grows as push_back would, but before anything else changes.
void RoomForOneMore(std::vector<std::size_t>& items) {
  if (items.size() == items.capacity()) items.reserve(std::max<std::size_t>(16, items.size() * 2));
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), EqualCharsIgnoringCase);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualIgnoringCase(text.substr(0, start.size()), start);
}

// Where each entry of the item begins: at 0, and after each " # " inside it.
template <class OnBegin>
void ForEachEntryBegin(std::string_view item, OnBegin&& onBegin) {
  onBegin(std::size_t{0});
  for (std::size_t cut = FindIgnoringCase(item, SeparatorNeedle); cut != std::string_view::npos;
       cut = FindIgnoringCase(item, SeparatorNeedle, cut + EntrySeparator.size())) {
    onBegin(cut + EntrySeparator.size());
  }
}

void TParamList::AppendItem(std::string_view item, std::string_view asWritten) {
  const std::size_t itemBegin = text_.size();
  const std::size_t entriesBefore = entryBegins_.size();
  const std::size_t writtenBefore = writtenIndexes_.size();
  const std::size_t continuedBefore = continuedIndexes_.size();
  try {
    text_.append(item);
    text_.append(EntrySeparator);
    ForEachEntryBegin(item, [&](std::size_t begin) {
      if (begin != 0) continuedIndexes_.push_back(entryBegins_.size());
      entryBegins_.push_back(itemBegin + begin);
    });
    if (asWritten == item) return;
    std::vector<std::size_t> begins;
    ForEachEntryBegin(asWritten, [&begins](std::size_t begin) { begins.push_back(begin); });
    if (begins.size() != entryBegins_.size() - entriesBefore) return;
    begins.push_back(asWritten.size() + EntrySeparator.size());
    for (std::size_t i = 0; i + 1 < begins.size(); ++i) {
      SetAsWritten(entriesBefore + i,
                   asWritten.substr(begins[i], begins[i + 1] - EntrySeparator.size() - begins[i]));
    }
  } catch (...) {
    // Memory ran out part of the way: the list stays as it was before the item, whole.
    text_.resize(itemBegin);
    entryBegins_.resize(entriesBefore);
    writtenText_.resize(writtenBefore == 0 ? 0 : writtenEnds_[writtenBefore - 1]);
    writtenIndexes_.resize(writtenBefore);
    writtenEnds_.resize(writtenBefore);
    continuedIndexes_.resize(continuedBefore);
    throw;
  }
}

std::string_view TParamList::Entry(std::size_t index) const {
  const std::size_t begin = entryBegins_[index];
  const std::size_t next = index + 1 < entryBegins_.size() ? entryBegins_[index + 1] : text_.size();
  return std::string_view(text_).substr(begin, next - EntrySeparator.size() - begin);
}

std::string_view TParamList::AsWritten(std::size_t index) const {
  const auto found = std::lower_bound(writtenIndexes_.begin(), writtenIndexes_.end(), index);
  if (found == writtenIndexes_.end() || *found != index) return Entry(index);
  const auto at = static_cast<std::size_t>(found - writtenIndexes_.begin());
  const std::size_t begin = at == 0 ? 0 : writtenEnds_[at - 1];
  return std::string_view(writtenText_).substr(begin, writtenEnds_[at] - begin);
}

bool TParamList::ContinuesItem(std::size_t index) const {
  return std::binary_search(continuedIndexes_.begin(), continuedIndexes_.end(), index);
}

void TParamList::SetAsWritten(std::size_t index, std::string_view asWritten) {
  if (asWritten == Entry(index)) return;
  // Room first, so that running out of memory leaves the three as they were.
  RoomForOneMore(writtenIndexes_);
  RoomForOneMore(writtenEnds_);
  writtenText_.append(asWritten);
  writtenIndexes_.push_back(index);
  writtenEnds_.push_back(writtenText_.size());
}

char UpperCaseAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCaseAscii(c);
  return upper;
}

bool HasSwitch(const TParamList& list, std::string_view name) {
  return FirstEntry(list, EqualIgnoringCase, name).has_value();
}

std::optional<TKeyedEntry> FindEntry(const TParamList& list, std::string_view key) {
  const std::optional<std::size_t> index = FirstEntry(list, StartsWithIgnoringCase, key);
  if (!index) return std::nullopt;
  const std::string_view entry = list.Entry(*index);
  return TKeyedEntry{*index, entry, entry.substr(key.size())};
}

std::string GetParamValue(const TParamList& list, std::string_view key) {
  const std::optional<TKeyedEntry> found = FindEntry(list, key);
  return found ? std::string(found->Value) : std::string();
}

void AddTrailingBackslash(std::string& dir, LeadByteTest isLeadByte) {
  const bool bareDrive = dir.size() == 2 && UpperCaseAscii(dir[0]) >= 'A' &&
                         UpperCaseAscii(dir[0]) <= 'Z' && dir[1] == ':';
  if (dir.empty() || bareDrive) return;
  if (FindLastBackslash(dir, isLeadByte) != dir.size() - 1) dir.push_back('\\');
}

// Two passes over the entries, whatever their number: one counts the entries that hold "Path=",
// the other removes each of them while another is still to come. With fewer than two there is
// nothing to remove, and the list is not rewritten.
std::vector<std::size_t> KeepLastPathEntry(TParamList& list) {
  std::size_t holders = 0;
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    if (HoldsPathKey(list.Entry(index))) ++holders;
  }
  std::vector<std::size_t> removed;
  if (holders < 2) return removed;
  removed.reserve(holders - 1);
  list.RemoveEntriesIf([&holders, &removed](std::size_t index, std::string_view entry) {
    const bool remove = HoldsPathKey(entry) && holders-- > 1;
    if (remove) removed.push_back(index);
    return remove;
  });
  return removed;
}

}  // namespace Quennick
