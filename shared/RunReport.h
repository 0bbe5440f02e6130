#pragma once

// What a run found and did, gathered as it goes, for the one event the run writes to the
// Application log: where the words came from, which parameter files were looked for, which call
// reached the system and how the parameter error box fared. The places that do each step fill in
// their part; nothing here decides what the run does.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quennick {

// The words the event says the source of.
inline constexpr std::array<std::string_view, 4> ReportedWords = {"Logout", "ShutDown", "Restart",
                                                                  "Force"};

// Of the entries read, at most this many are listed, each cut to at most this many bytes; the
// event says how many entries and bytes were left out.
inline constexpr std::size_t ListedEntries = 20;
inline constexpr std::size_t ListedEntryBytes = 64;

// An entry as the report keeps it for the list: no more of it than can be shown, and its length.
struct TListedEntry {
  std::string Head;  // its first ListedEntryBytes bytes, or all of it
  std::size_t Size = 0;
};

TListedEntry ListedEntry(std::string_view entry);

// The entries of one source (the command line, or one parameter file), summed up as they are read:
// a parameter file may run to millions of lines, and the parameter list already holds them once.
struct TEntrySummary {
  std::size_t Count = 0;
  std::vector<TListedEntry> Listed;  // the first of the run's entries, ListedEntries in all
  std::array<bool, ReportedWords.size()> HasWord{};  // some entry equals the word, ignoring case
};

struct TParamFileReport {
  std::string Name;  // the full name looked for
  bool Found = false;
  bool Read = false;  // the whole file was read
  TEntrySummary Entries;
};

enum class TRequestCall { None, ExitWindows, SystemShutdown };

enum class TParameterBox { NotNeeded, Answered, NoOneToSee, NotShown };

struct TRunReport {
  TEntrySummary CommandLine;
  std::vector<TParamFileReport> ParamFiles;
  // The setting the run went by (can anyone see the screen, is the caller the interactive user)
  // and why, in words.
  std::string Setting;
  TRequestCall Call = TRequestCall::None;
  unsigned ExitWindowsFlags = 0;                 // ExitWindows
  bool ForceAppsClosed = false, Reboot = false;  // SystemShutdown
  TParameterBox Box = TParameterBox::NotNeeded;

  // Adds an item of `source` (the command line or one of ParamFiles), cut into entries as the
  // parameter list cuts it.
  void AddItem(TEntrySummary& source, std::string_view item);
};

// The process-wide report of this run.
inline TRunReport& RunReport() {
  static TRunReport report;
  return report;
}

}  // namespace Quennick
