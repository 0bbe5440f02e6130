/*
 * Keeps the record of which source gave which stretch of the parameter list. RecordSource takes
 * everything from firstEntry to the list's present end, so it has to run before the next source
 * appends. ForgetRemovedEntries then moves those ranges after entries were taken out.
 */
#include "shared/ParamSources.h"

#include <algorithm>

#include "platform/SystemErrors.h"

namespace Quennick {

bool CouldNotBeRead(TFileFate fate) {
  return fate != TFileFate::NotFound && fate != TFileFate::Read;
}

bool MissedFile(const TParamSource& source) {
  return CouldNotBeRead(source.Fate) ||
         (source.FolderFromPath && source.Fate == TFileFate::NotFound &&
          source.SystemError == Platform::PathNotFound);
}

TEntryHead HeadOf(std::string_view entry) {
  return {.Head = std::string(entry.substr(0, KeptHeadBytes)), .Size = entry.size()};
}

void RecordSource(TParamSources& sources, const TParamList& list, std::size_t firstEntry,
                  TParamSource source) {
  std::size_t heads = 0;
  for (const TParamSource& earlier : sources) heads += earlier.Heads.size();
  source.FirstEntry = firstEntry;
  source.EntryCount = list.EntryCount() - firstEntry;
  source.EntriesRead = source.EntryCount;
  // All sources share the KeptHeads places: with 18 heads kept earlier, a source of 5 entries gets
  // 2. The min keeps the unsigned subtraction from wrapping.
  const std::size_t room = KeptHeads - std::min(heads, KeptHeads);
  for (std::size_t index = firstEntry; index < firstEntry + std::min(room, source.EntryCount);
       ++index) {
    source.Heads.push_back(HeadOf(list.AsWritten(index)));
  }
  sources.push_back(std::move(source));
}

void ForgetRemovedEntries(TParamSources& sources, const std::vector<std::size_t>& removed) {
  for (TParamSource& source : sources) {
    // With removed {1, 4}, a source at [3, 6) has one removal before it and one inside, so it
    // becomes [2, 4). EntriesRead stays at 3.
    const auto first = std::lower_bound(removed.begin(), removed.end(), source.FirstEntry);
    const auto end = std::lower_bound(first, removed.end(), source.FirstEntry + source.EntryCount);
    source.FirstEntry -= static_cast<std::size_t>(first - removed.begin());
    source.EntryCount -= static_cast<std::size_t>(end - first);
  }
}

}  // namespace Quennick
