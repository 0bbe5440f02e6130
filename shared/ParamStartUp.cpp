/*
 * Fills a new store from the arguments, then from the parameter files.
 */
#include "shared/ParamStartUp.h"

namespace Quennick {

TParamStore FillParamStore(const std::vector<Platform::TArgument>& arguments,
                           TParamFilesSystem& files, LeadByteTest isLeadByte) {
  TParamStore store;
  for (const Platform::TArgument& argument : arguments) {
    store.List.AppendItem(argument.Ansi, argument.Utf8);
  }
  // Has to precede ResolveParamDir: the range reaches to the list's present end, and file entries
  // would be counted in.
  RecordSource(store.Sources, store.List, 0, {});
  // The directory itself is not needed afterwards.
  ResolveParamDir(store, "", files, isLeadByte);
  return store;
}

}  // namespace Quennick
