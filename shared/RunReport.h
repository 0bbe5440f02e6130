#pragma once

// What a run found and did, gathered as it goes, for the one event the run writes to the
// Application log: where the words came from, which parameter files were looked for, which call
// reached the system and how the parameter error box fared. The places that do each step fill in
// their part; nothing here decides anything.

#include <string>
#include <vector>

namespace Quennick {

struct TParamFileReport {
  std::string Name;  // the full name looked for
  bool Found = false;
  bool Read = false;  // the whole file was read
  std::vector<std::string> Entries;
};

enum class TRequestCall { None, ExitWindows, SystemShutdown };

enum class TParameterBox { NotNeeded, Answered, NoOneToSee, NotShown };

struct TRunReport {
  std::vector<std::string> CommandLineEntries;
  std::vector<TParamFileReport> ParamFiles;
  // The setting the run went by (can anyone see the screen, is the caller the interactive user)
  // and why, in words.
  std::string Setting;
  TRequestCall Call = TRequestCall::None;
  unsigned ExitWindowsFlags = 0;                 // ExitWindows
  bool ForceAppsClosed = false, Reboot = false;  // SystemShutdown
  TParameterBox Box = TParameterBox::NotNeeded;
};

// The process-wide report of this run.
inline TRunReport& RunReport() {
  static TRunReport report;
  return report;
}

}  // namespace Quennick
