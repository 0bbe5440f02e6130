#pragma once

// What the entries show beyond the options' values, so that no entry an admin meant is lost in
// silence: a key of the program's written another way, a switch of shutdown.exe's beside a word,
// entries that look meant but that nobody reads, the word Strict, where WhatIf came from, and a
// parameter file that should have been read and was not.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionWords.h"
#include "app/RunOptions.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"

namespace Marrowdene {

// For fleet tasks: an entry nobody reads, or a parameter file that should have been read and was
// not, stops the run before it asks anything.
inline constexpr std::string_view StrictWord = "Strict";

// Every word the program reads, each compared whole.
inline constexpr auto OwnWords = ActionWordsThen(ForceWord, AbortWord, WhatIfWord, StrictWord);

// Of the entries nobody reads, this many are named; the others are counted.
inline constexpr std::size_t NamedUnreadEntries = 20;

// ERROR_ACCESS_DENIED, what opening a directory as a file gives: the code a run with Strict ends
// with where a directory stands in a parameter file's place, which has no code of its own.
inline constexpr unsigned long DirectoryInPlaceOfFile = 5;

// An entry from the command line or the program's own parameter file that looks like an
// instruction but is none of the program's.
struct TUnreadEntry {
  std::size_t Index = 0;
  Quennick::TEntryHead Entry;  // as written
  std::string Why;
};

struct TMissedFile {
  std::size_t Source = 0;   // its place in the sources
  unsigned long Error = 0;  // the code a run with Strict ends with
};

struct TEntryFindings {
  // A key of the program's written another way (anywhere), or shutdown.exe's switch on the
  // command line beside an action word or Abort: the run asks nothing.
  std::optional<TInvalidEntry> Misread;
  std::vector<TUnreadEntry> Unread;  // the first NamedUnreadEntries
  std::size_t UnreadCount = 0;       // all of them
  bool Strict = false;               // from the command line or the program's own file
  // With Strict, the first unread entry, whole: the run asks nothing.
  std::optional<TInvalidEntry> StrictRefusal;
  // The parameter file whose WhatIf made the run a dry run, where the command line holds none.
  std::optional<std::size_t> WhatIfFile;
  std::optional<TMissedFile> MissedFile;  // the first that should have been read and was not
  std::optional<std::size_t>
      RefusedFile;  // the first an elevated run refused: the run asks nothing
};

TEntryFindings FindInEntries(const Quennick::TParamList& list,
                             const Quennick::TParamSources& sources);

// The options with what the entries show: a misread entry comes before any value's fault, and a
// refusal for Strict after it. Where the run is refused, only Abort and WhatIf stay read.
TRunOptionsRead WithFindings(TRunOptionsRead read, const TEntryFindings& findings);

// Whether an entry of the source equals the word, ignoring case.
bool SourceHolds(const Quennick::TParamList& list, const Quennick::TParamSource& source,
                 std::string_view word);

}  // namespace Marrowdene
