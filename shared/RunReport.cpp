#include "shared/RunReport.h"

#include <algorithm>

#include "shared/ParamList.h"

namespace Quennick {

TListedEntry ListedEntry(std::string_view entry) {
  return {.Head = std::string(entry.substr(0, ListedEntryBytes)), .Size = entry.size()};
}

void TRunReport::AddItem(TEntrySummary& source, std::string_view item) {
  // The item on its own: the same cuts and the same comparison as the program's own list.
  TParamList entries;
  entries.AppendItem(item);
  source.Count += entries.EntryCount();
  for (std::size_t word = 0; word < ReportedWords.size(); ++word) {
    if (HasSwitch(entries, ReportedWords[word])) source.HasWord[word] = true;
  }

  std::size_t listed = CommandLine.Listed.size();
  for (const TParamFileReport& file : ParamFiles) listed += file.Entries.Listed.size();
  const std::size_t room = ListedEntries - std::min(listed, ListedEntries);
  for (std::size_t i = 0; i < std::min(room, entries.EntryCount()); ++i) {
    source.Listed.push_back(ListedEntry(entries.Entry(i)));
  }
}

}  // namespace Quennick
