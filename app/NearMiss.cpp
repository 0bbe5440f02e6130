#include "app/NearMiss.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/EntryFindings.h"
#include "app/RunOptions.h"

namespace Marrowdene {
namespace {

constexpr std::size_t ShortNameLetters = 5;  // up to this many letters, one edit is a near miss
constexpr std::size_t PrefixLetters = 4;     // "begins with the other" needs this many in common

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameLetter(char a, char b) {
  return Quennick::UpperCaseAscii(a) == Quennick::UpperCaseAscii(b);
}

bool OneBeginsWithTheOther(std::string_view written, std::string_view own) {
  const std::size_t common = std::min(written.size(), own.size());
  return common >= PrefixLetters &&
         std::equal(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(common),
                    own.begin(), SameLetter);
}

}  // namespace

TWrittenKey ReadWrittenKey(std::string_view entry) {
  const std::size_t end = entry.find_first_of("=:");
  std::string_view written = entry.substr(0, end);
  TWrittenKey read;
  for (const char c : written) {
    if (!IsBlank(c)) read.Key += c;
  }
  while (!written.empty() && IsBlank(written.front())) written.remove_prefix(1);
  while (!written.empty() && IsBlank(written.back())) written.remove_suffix(1);
  read.OneWord = std::none_of(written.begin(), written.end(), IsBlank);
  if (end != std::string_view::npos) {
    std::string_view value = entry.substr(end + 1);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    read.Value = value;
  }
  return read;
}

bool LooksLikeKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

std::size_t NearMissDistance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > limit) return limit + 1;
  // Three rows of the table: two back for a swap of neighbours, one back, and this one.
  std::vector<std::size_t> twoBack(b.size() + 1);
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t rowLeast = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = SameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && SameLetter(a[i - 1], b[j - 2]) && SameLetter(a[i - 2], b[j - 1])) {
        row[j] = std::min(row[j], twoBack[j - 2] + 1);
      }
      rowLeast = std::min(rowLeast, row[j]);
    }
    if (rowLeast > limit) return limit + 1;
    std::swap(twoBack, previous);
    std::swap(previous, row);
  }
  return std::min(previous[b.size()], limit + 1);
}

bool IsNearMiss(std::string_view written, std::string_view own, bool oneWord) {
  const std::size_t limit = own.size() <= ShortNameLetters ? 1 : 2;
  return NearMissDistance(written, own, limit) <= limit ||
         (oneWord && OneBeginsWithTheOther(written, own));
}

std::optional<std::string> NearMissOf(std::string_view entry) {
  if (entry.empty()) return std::nullopt;
  const TWrittenKey written = ReadWrittenKey(entry);
  if (!written.Value) {
    // Compared whole, its blanks kept: "Force " is a letter off "Force".
    for (const std::string_view word : OwnWords) {
      if (!Quennick::EqualIgnoringCase(entry, word) && IsNearMiss(entry, word, written.OneWord)) {
        return std::string(word);
      }
    }
    for (const std::string_view key : OwnKeys) {
      // The key's own name alone is a key written without "=", refused as such.
      if (!Quennick::EqualIgnoringCase(written.Key, KeyName(key)) &&
          IsNearMiss(entry, KeyName(key), written.OneWord)) {
        return std::string(key) + "<value>";
      }
    }
    return std::nullopt;
  }
  if (!LooksLikeKey(written.Key)) return std::nullopt;
  for (const std::string_view key : OwnKeys) {
    // The key itself, however written, is the key's or a key written another way.
    if (!Quennick::EqualIgnoringCase(written.Key, KeyName(key)) &&
        IsNearMiss(written.Key, KeyName(key), written.OneWord)) {
      return std::string(key).append(*written.Value);
    }
  }
  // A word with a value, "Force=1", is as much a guess as a word a letter off.
  for (const std::string_view word : OwnWords) {
    if (IsNearMiss(written.Key, word, written.OneWord)) return std::string(word);
  }
  return std::nullopt;
}

}  // namespace Marrowdene
