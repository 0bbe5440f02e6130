#include "shared/ParamStartUp.h"

namespace Quennick {

TParamStore FillParamStore(const std::vector<std::string>& arguments, TParamFileSystem& files,
                           LeadByteTest isLeadByte) {
  TParamStore store;
  for (const std::string& argument : arguments) store.List.AppendItem(argument);
  RecordSource(store.Sources, store.List, 0, {});
  // The directory itself is not needed afterwards.
  ResolveParamDir(store.List, "", files, isLeadByte, store.Sources);
  return store;
}

}  // namespace Quennick
