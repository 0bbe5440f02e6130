#include "app/EntryFindings.h"

#include <algorithm>

#include "app/NearMiss.h"

namespace Marrowdene {
namespace {

using Quennick::StartsWithIgnoringCase;
using Quennick::TParamList;
using Quennick::TParamSource;
using Quennick::TParamSources;

// shutdown.exe's switches, and what this program takes in their place.
struct TForeignSwitch {
  char Letter;
  std::string_view Instead;  // a word, or a key with Placeholder where no value follows
  std::string_view Placeholder;
};

constexpr std::string_view RestartWord = ActionWord(Quennick::TSessionEnd::Restart);
constexpr std::string_view ShutDownWord = ActionWord(Quennick::TSessionEnd::ShutDown);
constexpr std::string_view LogoutWord = ActionWord(Quennick::TSessionEnd::LogOff);

// "/?" asks for help: the hint names the program's own words (OwnWordsHint).
constexpr char HelpLetter = '?';

constexpr std::array<TForeignSwitch, 16> ShutdownExeSwitches = {{
    {'t', DelayKey, "<seconds>"},
    {'c', MessageKey, "<text>"},
    {'d', ReasonKey, "<P:major:minor>"},
    {'e', ReasonKey, "<P:major:minor>"},
    {'f', ForceWord, ""},
    {'a', AbortWord, ""},
    {'r', RestartWord, ""},
    {'g', RestartWord, ""},
    {'s', ShutDownWord, ""},
    {'p', ShutDownWord, ""},
    {'l', LogoutWord, ""},
    {'h', "", "it does not hibernate"},
    {'m', "", "it acts on this machine only"},
    {'i', "", "it shows no dialog"},
    {'o', "", "it has no boot options"},
    {HelpLetter, "", ""},
}};

// "its words are Logout, ShutDown, Restart, Force, Abort, WhatIf and Strict".
std::string OwnWordsHint() {
  std::string hint = "its words are ";
  for (std::size_t i = 0; i < OwnWords.size(); ++i) {
    if (i > 0) hint.append(i + 1 == OwnWords.size() ? " and " : ", ");
    hint.append(OwnWords[i]);
  }
  return hint;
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
  const TWrittenKey written = ReadWrittenKey(entry);
  const std::optional<std::string_view> key = OwnKeyNamed(written.Key);
  if (!key || StartsWithIgnoringCase(entry, *key)) return std::nullopt;
  std::string why = "write it as ";
  return why.append(*key)
      .append(written.Value.value_or("<value>"))
      .append(": the key, then = at once");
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
std::string ForeignSwitchHint(const TForeignSwitch& foreign, std::optional<std::string_view> next) {
  if (foreign.Letter == HelpLetter) return OwnWordsHint();
  if (foreign.Instead.empty()) return std::string(foreign.Placeholder);
  std::string hint = "it takes ";
  hint.append(foreign.Instead);
  if (foreign.Instead.ends_with('=')) {
    const bool valueFollows =
        next && !next->empty() && next->front() != '/' && next->front() != '-';
    hint.append(valueFollows ? *next : foreign.Placeholder);
  }
  return hint.append(" instead");
}

// Why nobody reads an entry that looks meant; nullopt for one that is the program's, or plain text.
std::optional<std::string> UnreadWhy(std::string_view entry) {
  if (entry.empty() || IsOwnEntry(entry)) return std::nullopt;
  if (const std::optional<std::string> looksLike = NearMissOf(entry)) {
    return "it looks like " + *looksLike;
  }
  if (entry.front() == '/' || entry.front() == '-') return "a switch this program does not take";
  if (const TWrittenKey written = ReadWrittenKey(entry);
      written.Value && LooksLikeKey(written.Key)) {
    return "not a key of this program's";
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

namespace {

// An argument or a line that begins with one of the program's keys and that " # " cut into several
// entries: the key's value ends at the cut, and the rest is read as entries of their own
// ("Message=Save your work # Force" forces the restart). The entries it spans, or 1.
std::size_t KeyedItemCut(const TParamList& list, std::size_t index) {
  if (list.ContinuesItem(index)) return 1;
  const std::string_view entry = list.Entry(index);
  if (std::none_of(OwnKeys.begin(), OwnKeys.end(),
                   [&](std::string_view key) { return StartsWithIgnoringCase(entry, key); })) {
    return 1;
  }
  std::size_t count = 1;
  while (index + count < list.EntryCount() && list.ContinuesItem(index + count)) ++count;
  return count;
}

std::string JoinedEntries(const TParamList& list, std::size_t index, std::size_t count,
                          std::string_view (TParamList::*entryOf)(std::size_t) const) {
  std::string text((list.*entryOf)(index));
  for (std::size_t next = index + 1; next < index + count; ++next) {
    text.append(Quennick::EntrySeparator).append((list.*entryOf)(next));
  }
  return text;
}

constexpr std::string_view CutWhy =
    "\" # \" separates entries, so the value ends before it and the rest is read as entries of "
    "their own";

// Where only this program reads (the command line, its own file), the first entry it cannot take
// as written: a key written another way, a keyed argument or line cut at " # ", or beside a word
// a near miss. In the common file the first two only, as the family reads its other entries.
std::optional<TInvalidEntry> FirstMisread(const TParamList& list, const TParamSources& sources,
                                          bool wordOrAbort) {
  for (const TParamSource& source : sources) {
    for (std::size_t index = source.FirstEntry; index < SourceEnd(source); ++index) {
      const std::string_view entry = list.Entry(index);
      if (std::optional<std::string> why = MalformedKeyWhy(entry)) {
        return TInvalidEntry{index, std::string(entry), std::move(*why),
                             MalformedKeyWhy(list.AsWritten(index))};
      }
      if (const std::size_t count = KeyedItemCut(list, index); count > 1) {
        return TInvalidEntry{index, JoinedEntries(list, index, count, &TParamList::Entry),
                             std::string(CutWhy), std::nullopt, count};
      }
      if (!wordOrAbort || !IsOwnSource(source) || IsOwnEntry(entry)) continue;
      if (const std::optional<std::string> looksLike = NearMissOf(entry)) {
        std::string why = "it looks like ";
        why.append(*looksLike);
        const std::optional<std::string> asWritten = NearMissOf(list.AsWritten(index));
        return TInvalidEntry{
            index, std::string(entry), std::move(why),
            asWritten ? std::optional("it looks like " + *asWritten) : std::nullopt};
      }
    }
  }
  return std::nullopt;
}

// shutdown.exe's switches on the command line, each with what this program takes in its place.
std::optional<TInvalidEntry> ForeignSwitches(const TParamList& list, const TParamSource& source) {
  std::optional<TInvalidEntry> refused;
  for (std::size_t index = source.FirstEntry; index < SourceEnd(source); ++index) {
    const TForeignSwitch* foreign = ShutdownExeSwitch(list.Entry(index));
    if (foreign == nullptr) continue;
    const bool nextThere = index + 1 < SourceEnd(source);
    const std::string hint = ForeignSwitchHint(
        *foreign, nextThere ? std::optional(list.Entry(index + 1)) : std::nullopt);
    const std::string hintAsWritten = ForeignSwitchHint(
        *foreign, nextThere ? std::optional(list.AsWritten(index + 1)) : std::nullopt);
    if (!refused) {
      const std::string why = "a switch of shutdown.exe's, which this program does not read: ";
      refused =
          TInvalidEntry{index, std::string(list.Entry(index)), why + hint, why + hintAsWritten};
      continue;
    }
    const std::string named = "; and " + std::string(list.Entry(index)) + ": ";
    refused->Why += named + hint;
    *refused->WhyAsWritten += named + hintAsWritten;
  }
  return refused;
}

bool IsPathEntry(std::string_view entry) {
  return StartsWithIgnoringCase(entry, Quennick::PathKey);
}

// The folder that the command line's "Path=" names holds neither file: each was looked for there
// and not found, while the folder itself was (a folder not there is missed file by file).
bool PathFolderEmpty(const TParamSources& sources) {
  bool lookedInPathFolder = false;
  for (const TParamSource& source : sources) {
    if (IsCommandLine(source)) continue;
    if (!source.FolderFromPath || source.Fate != Quennick::TFileFate::NotFound ||
        source.SystemError != NoFileInPathFolder) {
      return false;
    }
    lookedInPathFolder = true;
  }
  return lookedInPathFolder;
}

TInvalidEntry StrictEntry(const TParamList& list, std::size_t index, std::string why) {
  return TInvalidEntry{index, std::string(list.Entry(index)), "Strict, and " + std::move(why)};
}

// With Strict, the first thing that refuses the run besides an unread entry.
std::optional<TInvalidEntry> StrictRefusalOf(const TParamList& list,
                                             const TEntryFindings& findings) {
  if (!findings.Unread.empty()) {
    const TUnreadEntry& first = findings.Unread.front();
    return StrictEntry(list, first.Index, "this program does not read it: " + first.Why);
  }
  if (!findings.CommonNearMisses.empty()) {
    const TUnreadEntry& first = findings.CommonNearMisses.front();
    return StrictEntry(list, first.Index, first.Why);
  }
  if (findings.WhatIfFile) {
    for (std::size_t index = 0; index < list.EntryCount(); ++index) {
      if (Quennick::EqualIgnoringCase(list.Entry(index), WhatIfWord)) {
        return StrictEntry(list, index,
                           "a parameter file holds WhatIf: only the command line makes a dry run");
      }
    }
  }
  if (findings.FilePathEntry) {
    return StrictEntry(list, *findings.FilePathEntry,
                       "a parameter file holds it: the files are looked for only where the "
                       "command line's Path= says");
  }
  if (findings.ActionWordEntries.size() > 1) {
    return StrictEntry(list, findings.ActionWordEntries[1],
                       "another action word wins over it: only the first of Logout, "
                       "ShutDown and Restart counts");
  }
  return std::nullopt;
}

}  // namespace

TEntryFindings FindInEntries(const TParamList& list, const TParamSources& sources) {
  TEntryFindings findings;
  const bool wordOrAbort =
      ChooseAction(list).Action != nullptr || Quennick::HasSwitch(list, AbortWord);
  findings.Misread = FirstMisread(list, sources, wordOrAbort);
  if (!findings.Misread && wordOrAbort && !sources.empty() && IsCommandLine(sources.front())) {
    findings.Misread = ForeignSwitches(list, sources.front());
  }
  for (std::size_t sourceIndex = 0; sourceIndex < sources.size(); ++sourceIndex) {
    const TParamSource& source = sources[sourceIndex];
    for (std::size_t index = source.FirstEntry; index < SourceEnd(source); ++index) {
      const std::string_view entry = list.Entry(index);
      if (!IsCommandLine(source) && !findings.FilePathEntry && IsPathEntry(entry)) {
        findings.FilePathEntry = index;
      }
      // Refused already, so not named once more.
      if (MalformedKeyWhy(entry) || KeyedItemCut(list, index) > 1) continue;
      if (findings.Misread && findings.Misread->Index == index) continue;
      if (IsCommandLine(source) && wordOrAbort && ShutdownExeSwitch(entry) != nullptr) continue;
      if (!IsOwnSource(source)) {
        if (const std::optional<std::string> looksLike =
                IsOwnEntry(entry) ? std::nullopt : NearMissOf(entry)) {
          findings.CommonNearMisses.push_back(
              {index, Quennick::HeadOf(list.AsWritten(index)), "it looks like " + *looksLike});
        }
        continue;
      }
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
  findings.EmptyPathFolder = PathFolderEmpty(sources);
  if (!findings.MissedFile && findings.EmptyPathFolder) {
    findings.MissedFile = TMissedFile{1, NoFileInPathFolder};
  }
  for (const TActionWord& action : ActionWords) {
    for (std::size_t index = 0; index < list.EntryCount(); ++index) {
      if (Quennick::EqualIgnoringCase(list.Entry(index), action.Word)) {
        findings.ActionWordEntries.push_back(index);
        break;
      }
    }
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
  if (findings.Strict) findings.StrictRefusal = StrictRefusalOf(list, findings);
  return findings;
}

TRunOptionsRead WithFindings(TRunOptionsRead read, const TEntryFindings& findings) {
  const std::optional<TInvalidEntry>& invalid = findings.Misread ? findings.Misread
                                                : read.Invalid   ? read.Invalid
                                                                 : findings.StrictRefusal;
  if (!invalid) return read;
  TRunOptionsRead refused;
  refused.Options.Abort = read.Options.Abort;
  // Strict trusts no dry run from a file: the run is refused for real, so a scheduler sees it.
  refused.Options.WhatIf = read.Options.WhatIf && !(findings.Strict && findings.WhatIfFile);
  refused.Invalid = invalid;
  return refused;
}

std::string InvalidEntryAsWritten(const TParamList& list, const TInvalidEntry& invalid) {
  return JoinedEntries(list, invalid.Index, invalid.Count, &TParamList::AsWritten);
}

}  // namespace Marrowdene
