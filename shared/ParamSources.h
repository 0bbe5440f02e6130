#pragma once

// Where the entries of the parameter list came from: the command line, then each parameter file
// looked for, in the order they were read, each with its place in the list. Recorded as the list
// is filled, from the list's own entries, so that nothing is cut into entries a second time.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileTrust.h"
#include "shared/ParamList.h"

namespace Quennick {

// What became of a parameter file that was looked for.
enum class TFileFate {
  NotFound,         // no file or directory of that name
  IsADirectory,     // a directory of that name, no file
  NotLookedAt,      // the system could not say whether it exists: access denied, no network path
  NotReadToItsEnd,  // found, but opening or reading it failed part of the way, or it was too long
  Read,             // read to its end
  // found, and never read: the run is elevated, and someone other than an administrator, SYSTEM,
  // TrustedInstaller or the caller could have written it (Trust says how)
  Refused,
};

// Whether the file was meant to be read and could not be: not found is a fate a file may well
// have, the others hide entries that someone wrote for the run.
bool CouldNotBeRead(TFileFate fate);

// Of the entries read, the first this many are kept as they were written, each cut to at most this
// many bytes of UTF-8, for a record of the run: the list itself later drops repeated "Path="
// entries.
inline constexpr std::size_t KeptHeads = 20;
inline constexpr std::size_t HeadBytes = 64;
inline constexpr std::size_t KeptHeadBytes = HeadBytes + 3;

// An entry as a record keeps it: its first HeadBytes bytes, and the rest of a character of up to
// four bytes that the cut falls in, so that the character can be told whole; and its length.
struct TEntryHead {
  std::string Head;
  std::size_t Size = 0;
};

TEntryHead HeadOf(std::string_view entry);

struct TParamSource {
  std::string Name;                  // a file's full name, in UTF-8; empty for the command line
  TFileFate Fate = TFileFate::Read;  // the command line is always read whole
  unsigned long SystemError = 0;     // the system's error code for a fate other than Read, or 0
  Platform::TFileTrust Trust;        // a file's: who else could have written it, where anyone
  std::size_t EntriesRead = 0;       // as read, also those that the list has dropped since
  std::size_t FirstEntry = 0;        // its entries as the list now holds them:
  std::size_t EntryCount = 0;        // [FirstEntry, FirstEntry + EntryCount)
  std::vector<TEntryHead> Heads;     // the run's first entries as read, KeptHeads in all sources
  bool Common = false;               // "AllProg.PAR", shared with the family's other programs
  bool FolderFromPath = false;       // looked for in the folder that a "Path=" entry named
};

// Whether a file that should have been read was not: one that could not be read, or one looked
// for in a "Path=" folder that is not there (a folder someone named is meant to hold the files).
bool MissedFile(const TParamSource& source);

// The command line first, then each parameter file in the order looked for.
using TParamSources = std::vector<TParamSource>;

// Records the entries that `list` has gained since it held `firstEntry` entries as one more source.
void RecordSource(TParamSources& sources, const TParamList& list, std::size_t firstEntry,
                  TParamSource source);

// Keeps each source's place in the list true after the entries at `removed` (ascending indexes,
// as the list stood before) were taken out of it.
void ForgetRemovedEntries(TParamSources& sources, const std::vector<std::size_t>& removed);

}  // namespace Quennick
