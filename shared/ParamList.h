#pragma once

// The parameter list and the queries on it. Nothing here touches the system, so the process-wide
// list and the tests share one implementation.
//
// Each command-line argument and each file line is an item. An item is cut into entries at every
// " # " (blank, number sign, blank) that it holds, reading from the left, and no entry ever takes
// text from the item before or after it: so "x # Force" is the entries "x" and "Force", while an
// item without " # " inside ("# ShutDown", "X #", "#", "") is one entry, just as it stands.

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/AnsiText.h"

namespace Quennick {

inline constexpr std::string_view EntrySeparator = " # ";

// The key that moves the parameter directory; of the entries that hold it, only the last is kept.
inline constexpr std::string_view PathKey = "Path=";

class TParamList {
 public:
  // Cuts the item into its entries and appends them, in order. The item is its own text as written.
  void AppendItem(std::string_view item) { AppendItem(item, item); }

  // The same, for an item whose text in the list (ANSI) is not the text its source wrote: asWritten
  // is that text in UTF-8, cut at the same " # " (no character but the blank and "#" themselves
  // spells either in any code page). Should the cuts not agree, as where the system failed to
  // convert the item and it stands as "?" only, its entries keep their text in the list.
  void AppendItem(std::string_view item, std::string_view asWritten);

  std::size_t EntryCount() const { return entryBegins_.size(); }
  std::string_view Entry(std::size_t index) const;

  // The entry as its source wrote it, in UTF-8 where it came from Unicode text (an argument, a
  // Unicode file's line, or an 8-bit file's line once converted by SetAsWritten); otherwise the
  // entry itself. A message or a name keeps here what the ANSI code page may not spell.
  std::string_view AsWritten(std::size_t index) const;

  // Gives the entry its text as written, where that is not the entry itself: for an 8-bit file's
  // entry, read in the code page. Entries are given theirs in ascending order.
  void SetAsWritten(std::size_t index, std::string_view asWritten);

  // Whether the entry was cut from the same item as the entry before it, at a " # " inside that
  // item: "x # Force" is one argument, whose "Force" continues it. Where an item's first entries
  // have been removed, the first one left begins the item.
  bool ContinuesItem(std::size_t index) const;

  // The list as one text, a separator in front and one after every entry: " # Restart # Force # ".
  // It only shows the list: which entry ends where is known from the cuts, since the entries "a #"
  // and "b" would read back from it as "a" and "# b".
  const std::string& Text() const { return text_; }

  // Removes every entry for which remove(index, entry) holds, each with one separator, so that the
  // text keeps its form; the others keep their order.
  template <class Predicate>
  void RemoveEntriesIf(Predicate remove);

 private:
  // The entries are kept in the list's own text; each one ends where the separator after it
  // begins, that is three bytes before the next entry begins, or before the text ends.
  std::string text_{EntrySeparator};
  std::vector<std::size_t> entryBegins_;
  // The entries whose text as written is not their text in the list, ascending, each with the end
  // of that text in writtenText_: only those, so that a list of ASCII costs nothing more.
  std::vector<std::size_t> writtenIndexes_;
  std::vector<std::size_t> writtenEnds_;
  std::string writtenText_;
  // The entries that continue their item, ascending: only those, as most items are one entry.
  std::vector<std::size_t> continuedIndexes_;
};

// Maps a to z onto A to Z and leaves every other byte as it is, so positions carry over.
char UpperCaseAscii(char c);
std::string UpperCaseAscii(std::string_view text);

// Whether the two texts are the same but for the case of a to z.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether text begins with start, but for the case of a to z.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start);

// True if some entry equals name, ignoring case.
bool HasSwitch(const TParamList& list, std::string_view name);

// An entry found by its key: its place in the list, the whole entry, and the text after the key.
struct TKeyedEntry {
  std::size_t Index = 0;
  std::string_view Entry;
  std::string_view Value;
};

// The first entry that begins with key, ignoring case; nullopt if none does. Unlike the value
// alone, it tells "Delay=" with nothing after it from no such entry at all.
std::optional<TKeyedEntry> FindEntry(const TParamList& list, std::string_view key);

// The text after key in the entry FindEntry finds; empty if there is none.
std::string GetParamValue(const TParamList& list, std::string_view key);

// Ends a directory text with "\" unless it is empty (the current directory), a bare drive such as
// "C:" (the current directory of that drive), or already ends with a "\" of its own.
void AddTrailingBackslash(std::string& dir, LeadByteTest isLeadByte);

// Of all entries that hold "Path=" anywhere, in any case, keeps only the last; all other entries
// keep their order. Returns the indexes of the entries removed, ascending, as the list stood.
std::vector<std::size_t> KeepLastPathEntry(TParamList& list);

template <class Predicate>
void TParamList::RemoveEntriesIf(Predicate remove) {
  std::size_t textEnd = EntrySeparator.size();  // the separator in front stays
  std::size_t kept = 0;
  std::size_t written = 0;        // the next of writtenIndexes_ to come
  std::size_t writtenKept = 0;    // how many of them are kept
  std::size_t writtenEnd = 0;     // where the text of those kept ends
  std::size_t continued = 0;      // the next of continuedIndexes_ to come
  std::size_t continuedKept = 0;  // how many of them are kept
  bool itemBegun = false;         // an entry of the current item is kept
  for (std::size_t index = 0; index < entryBegins_.size(); ++index) {
    const std::string_view entry = Entry(index);
    const bool removed = remove(index, entry);
    const bool continues =
        continued < continuedIndexes_.size() && continuedIndexes_[continued] == index;
    if (continues) ++continued;
    if (!continues) {
      itemBegun = !removed;
    } else if (!removed) {
      // The first entry left of an item begins it; `kept` is its index once the list is compact.
      if (itemBegun) continuedIndexes_[continuedKept++] = kept;
      itemBegun = true;
    }
    // The text as written goes, or moves with its entry, in the same way.
    if (written < writtenIndexes_.size() && writtenIndexes_[written] == index) {
      const std::size_t begin = written == 0 ? 0 : writtenEnds_[written - 1];
      const std::size_t length = writtenEnds_[written] - begin;
      ++written;
      if (!removed) {
        std::memmove(writtenText_.data() + writtenEnd, writtenText_.data() + begin, length);
        writtenEnd += length;
        writtenIndexes_[writtenKept] = kept;
        writtenEnds_[writtenKept++] = writtenEnd;
      }
    }
    if (removed) continue;
    // The kept text moves left over what was removed before it, in place, so that a long list
    // needs no second copy; memmove, as the two ranges may overlap.
    const std::size_t length = entry.size() + EntrySeparator.size();
    std::memmove(text_.data() + textEnd, text_.data() + entryBegins_[index], length);
    entryBegins_[kept++] = textEnd;
    textEnd += length;
  }
  text_.resize(textEnd);
  entryBegins_.resize(kept);
  writtenText_.resize(writtenEnd);
  writtenIndexes_.resize(writtenKept);
  writtenEnds_.resize(writtenKept);
  continuedIndexes_.resize(continuedKept);
}

}  // namespace Quennick
