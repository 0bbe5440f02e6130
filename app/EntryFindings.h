#pragma once

// What the entries show beyond the options' values, so that no entry an admin meant is lost in
// silence: a key of the program's written another way or a letter or two off, a value of the
// program's cut at " # ", switches of shutdown.exe's beside a word, entries that look meant but
// that nobody reads, the word Strict, where WhatIf came from, a "Path=" that no file lookup
// follows, more than one action word, and a parameter file that should have been read and was
// not.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionWords.h"
#include "app/RunOptions.h"
#include "platform/SystemErrors.h"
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
inline constexpr unsigned long DirectoryInPlaceOfFile = Platform::AccessDenied;

// ERROR_FILE_NOT_FOUND: the code a run with Strict ends with where the folder that "Path=" names
// is there but holds neither parameter file.
inline constexpr unsigned long NoFileInPathFolder = Platform::FileNotFound;

// An entry that looks like an instruction but is none of the program's, from the command line or
// the program's own parameter file; or one in the common file a letter or two off the program's.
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
  // The run asks nothing on the first of these: a key of the program's written another way, or an
  // argument or a line that begins with one of its keys and holds " # " (anywhere); beside an
  // action word or Abort, a near miss of its keys or words from the command line or its own file;
  // or shutdown.exe's switches on the command line, all of them named.
  std::optional<TInvalidEntry> Misread;
  std::vector<TUnreadEntry> Unread;  // the first NamedUnreadEntries
  std::size_t UnreadCount = 0;       // all of them
  // The common file's near misses of the program's keys and words: the family's other programs
  // read that file, so they are named, and refused only with Strict.
  std::vector<TUnreadEntry> CommonNearMisses;
  bool Strict = false;  // from the command line or the program's own file
  // With Strict, the first of these, whole: an unread entry, a near miss in the common file, a
  // WhatIf from a parameter file, a "Path=" in one, a second action word. The run asks nothing.
  std::optional<TInvalidEntry> StrictRefusal;
  // The parameter file whose WhatIf made the run a dry run, where the command line holds none.
  std::optional<std::size_t> WhatIfFile;
  // A "Path=" entry in a parameter file: the files are looked for only where the command line's
  // "Path=" says, so it moves nothing.
  std::optional<std::size_t> FilePathEntry;
  // The first entry of each action word present, in the order they are tested: more than one, and
  // only the first counts.
  std::vector<std::size_t> ActionWordEntries;
  // The folder that the command line's "Path=" names is there and holds neither parameter file.
  bool EmptyPathFolder = false;
  std::optional<TMissedFile> MissedFile;  // the first that should have been read and was not
  std::optional<std::size_t>
      RefusedFile;  // the first an elevated run refused: the run asks nothing
};

TEntryFindings FindInEntries(const Quennick::TParamList& list,
                             const Quennick::TParamSources& sources);

// The options with what the entries show: a misread entry comes before any value's fault, and a
// refusal for Strict after it. Where the run is refused, only Abort and WhatIf stay read, and a
// WhatIf only from the command line where Strict refused one from a file.
TRunOptionsRead WithFindings(TRunOptionsRead read, const TEntryFindings& findings);

// The invalid entry as its source wrote it, in UTF-8: an argument or a line whole where its " # "
// cut it into several entries.
std::string InvalidEntryAsWritten(const Quennick::TParamList& list, const TInvalidEntry& invalid);

// Whether an entry of the source equals the word, ignoring case.
bool SourceHolds(const Quennick::TParamList& list, const Quennick::TParamSource& source,
                 std::string_view word);

}  // namespace Marrowdene
