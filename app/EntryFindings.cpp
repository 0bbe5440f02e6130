#include "app/EntryFindings.h"

#include <algorithm>

namespace Marrowdene {
namespace {

using Quennick::TParamList;
using Quennick::TParamSource;
using Quennick::TParamSources;

// shutdown.exe's switches, and what this program takes in their place.
struct TForeignSwitch {
  char Letter;
  std::string_view Instead;  // a word, or a key with Placeholder where no value follows
  std::string_view Placeholder;
};

constexpr std::array<TForeignSwitch, 16> ShutdownExeSwitches = {{
    {'t', "Delay=", "<seconds>"},
    {'c', "Message=", "<text>"},
    {'d', "Reason=", "<P:major:minor>"},
    {'e', "Reason=", "<P:major:minor>"},
    {'f', "Force", ""},
    {'a', "Abort", ""},
    {'r', "Restart", ""},
    {'g', "Restart", ""},
    {'s', "ShutDown", ""},
    {'p', "ShutDown", ""},
    {'l', "Logout", ""},
    {'h', "", "it does not hibernate"},
    {'m', "", "it acts on this machine only"},
    {'i', "", "it shows no dialog"},
    {'o', "", "it has no boot options"},
    {'?', "", "its words are Logout, ShutDown, Restart, Force, Abort, WhatIf and Strict"},
}};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         Quennick::EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The key as written, "Delay" for "Delay = 600" or "delay:600": the text before the first "=" or
// ":", its blanks taken out; nullopt for an entry with neither.
std::optional<std::string> WrittenKey(std::string_view entry) {
  const std::size_t end = entry.find_first_of("=:");
  if (end == std::string_view::npos) return std::nullopt;
  std::string key;
  for (const char c : entry.substr(0, end)) {
    if (!IsBlank(c)) key += c;
  }
  return key;
}

std::string_view KeyName(std::string_view key) { return key.substr(0, key.size() - 1); }

// Letters, digits and "_-." only: "Dely" or "Timeout", not a sentence with a colon in it.
bool LooksLikeKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// The fewest letters to add, drop or change to make one text the other, ignoring case; stops
// counting past limit.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > limit) return limit + 1;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = Quennick::UpperCaseAscii(a[i - 1]) == Quennick::UpperCaseAscii(b[j - 1]);
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0U : 1U)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The own key the written key means, if it is one.
std::optional<std::string_view> OwnKeyNamed(std::string_view written) {
  for (const std::string_view key : OwnKeys) {
    if (Quennick::EqualIgnoringCase(written, KeyName(key))) return key;
  }
  return std::nullopt;
}

bool IsOwnEntry(std::string_view entry) {
  return std::any_of(
             OwnWords.begin(), OwnWords.end(),
             [&](std::string_view word) { return Quennick::EqualIgnoringCase(entry, word); }) ||
         std::any_of(OwnKeys.begin(), OwnKeys.end(),
                     [&](std::string_view key) { return StartsWithIgnoringCase(entry, key); });
}

// A key of the program's, written with blanks or ":" in place of the key and "=" at once, or with
// no "=" at all ("Delay = 600" on a command line is the three entries "Delay", "=" and "600").
std::optional<std::string> MalformedKeyWhy(std::string_view entry) {
  const std::size_t end = entry.find_first_of("=:");
  std::string written;
  for (const char c : entry.substr(0, end)) {
    if (!IsBlank(c)) written += c;
  }
  const std::optional<std::string_view> key = OwnKeyNamed(written);
  if (!key || StartsWithIgnoringCase(entry, *key)) return std::nullopt;
  std::string_view value = end == std::string_view::npos ? "<value>" : entry.substr(end + 1);
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  std::string why = "write it as ";
  return why.append(*key).append(value).append(": the key, then = at once");
}

const TForeignSwitch* ShutdownExeSwitch(std::string_view entry) {
  if (entry.size() != 2 || (entry[0] != '/' && entry[0] != '-')) return nullptr;
  for (const TForeignSwitch& foreign : ShutdownExeSwitches) {
    if (Quennick::UpperCaseAscii(foreign.Letter) == Quennick::UpperCaseAscii(entry[1])) {
      return &foreign;
    }
  }
  return nullptr;
}

// What this program takes in place of the switch; next is the command line's entry after it.
std::string ForeignSwitchWhy(const TForeignSwitch& foreign, std::optional<std::string_view> next) {
  std::string why = "a switch of shutdown.exe's, which this program does not read: ";
  if (foreign.Instead.empty()) return why.append(foreign.Placeholder);
  why += "it takes ";
  why.append(foreign.Instead);
  if (foreign.Instead.ends_with('=')) {
    const bool valueFollows =
        next && !next->empty() && next->front() != '/' && next->front() != '-';
    why.append(valueFollows ? *next : foreign.Placeholder);
  }
  return why.append(" instead");
}

// Why nobody reads an entry that looks meant; nullopt for one that is the program's, or plain text.
std::optional<std::string> UnreadWhy(std::string_view entry) {
  if (entry.empty() || IsOwnEntry(entry)) return std::nullopt;
  if (entry.front() == '/' || entry.front() == '-') return "a switch this program does not take";
  if (const std::optional<std::string> written = WrittenKey(entry);
      written && LooksLikeKey(*written)) {
    std::string why = "not a key of this program's";
    for (const std::string_view key : OwnKeys) {
      if (EditDistance(*written, KeyName(key), 2) <= 2) {
        why.append(" (").append(key).append("?)");
        break;
      }
    }
    return why;
  }
  for (const std::string_view word : OwnWords) {
    if (EditDistance(entry, word, 2) <= 2) {
      std::string why = "not a word of this program's (";
      return why.append(word).append("?)");
    }
  }
  return std::nullopt;
}

std::size_t SourceEnd(const TParamSource& source) { return source.FirstEntry + source.EntryCount; }

bool IsCommandLine(const TParamSource& source) { return source.Name.empty(); }

// Whose unknown entries are named: the command line's and the program's own file's. The common
// file's other keys belong to the family's other programs.
bool IsOwnSource(const TParamSource& source) { return !source.Common; }

}  // namespace

bool SourceHolds(const TParamList& list, const TParamSource& source, std::string_view word) {
  for (std::size_t index = source.FirstEntry; index < SourceEnd(source); ++index) {
    if (Quennick::EqualIgnoringCase(list.Entry(index), word)) return true;
  }
  return false;
}

TEntryFindings FindInEntries(const TParamList& list, const TParamSources& sources) {
  TEntryFindings findings;
  const bool wordOrAbort =
      ChooseAction(list).Action != nullptr || Quennick::HasSwitch(list, AbortWord);
  for (std::size_t index = 0; index < list.EntryCount() && !findings.Misread; ++index) {
    if (std::optional<std::string> why = MalformedKeyWhy(list.Entry(index))) {
      findings.Misread = TInvalidEntry{index, std::string(list.Entry(index)), std::move(*why),
                                       MalformedKeyWhy(list.AsWritten(index))};
    }
  }
  for (std::size_t sourceIndex = 0; sourceIndex < sources.size(); ++sourceIndex) {
    const TParamSource& source = sources[sourceIndex];
    for (std::size_t index = source.FirstEntry; index < SourceEnd(source); ++index) {
      const std::string_view entry = list.Entry(index);
      const TForeignSwitch* foreign = IsCommandLine(source) ? ShutdownExeSwitch(entry) : nullptr;
      if (foreign != nullptr && wordOrAbort && !findings.Misread) {
        const bool nextThere = index + 1 < SourceEnd(source);
        const std::optional<std::string_view> next =
            nextThere ? std::optional(list.Entry(index + 1)) : std::nullopt;
        const std::optional<std::string_view> nextAsWritten =
            nextThere ? std::optional(list.AsWritten(index + 1)) : std::nullopt;
        findings.Misread =
            TInvalidEntry{index, std::string(entry), ForeignSwitchWhy(*foreign, next),
                          ForeignSwitchWhy(*foreign, nextAsWritten)};
        continue;  // refused, so not named once more
      }
      if (!IsOwnSource(source) || MalformedKeyWhy(entry)) continue;
      std::optional<std::string> why = UnreadWhy(entry);
      if (!why) continue;
      if (findings.UnreadCount++ < NamedUnreadEntries) {
        findings.Unread.push_back(
            {index, Quennick::HeadOf(list.AsWritten(index)), std::move(*why)});
      }
    }
    if (IsOwnSource(source) && SourceHolds(list, source, StrictWord)) findings.Strict = true;
    if (!findings.RefusedFile && source.Fate == Quennick::TFileFate::Refused) {
      findings.RefusedFile = sourceIndex;
    }
    if (!findings.MissedFile && Quennick::MissedFile(source)) {
      findings.MissedFile = TMissedFile{
          sourceIndex, source.SystemError != 0 ? source.SystemError : DirectoryInPlaceOfFile};
    }
  }
  if (findings.Strict && !findings.Unread.empty()) {
    const TUnreadEntry& first = findings.Unread.front();
    findings.StrictRefusal =
        TInvalidEntry{first.Index, std::string(list.Entry(first.Index)),
                      "Strict, and this program does not read it: " + first.Why};
  }
  const bool whatIfOnCommandLine = !sources.empty() && IsCommandLine(sources.front()) &&
                                   SourceHolds(list, sources.front(), WhatIfWord);
  for (std::size_t sourceIndex = 0; sourceIndex < sources.size() && !whatIfOnCommandLine;
       ++sourceIndex) {
    if (SourceHolds(list, sources[sourceIndex], WhatIfWord)) {
      findings.WhatIfFile = sourceIndex;
      break;
    }
  }
  return findings;
}

TRunOptionsRead WithFindings(TRunOptionsRead read, const TEntryFindings& findings) {
  const std::optional<TInvalidEntry>& invalid = findings.Misread ? findings.Misread
                                                : read.Invalid   ? read.Invalid
                                                                 : findings.StrictRefusal;
  if (!invalid) return read;
  TRunOptionsRead refused;
  refused.Options.Abort = read.Options.Abort;
  refused.Options.WhatIf = read.Options.WhatIf;
  refused.Invalid = invalid;
  return refused;
}

}  // namespace Marrowdene
