// The process-wide parameter list and the module's start-up, which fills it before the program's
// own code runs. Its clean-up is the release of the list when the process ends.

#include <string>

#include "ProcessInfo.h"
#include "Quennick.h"

namespace Quennick {
namespace {

std::string ParamList(EmptyParamList);

}  // namespace

bool HasSwitch(std::string_view name) { return HasSwitch(ParamList, name); }

std::string GetParamValue(std::string_view key) { return GetParamValue(ParamList, key); }

void CollectCommandLine() {
  for (const std::string& argument : Frame::ProgramArguments()) AppendEntry(ParamList, argument);
}

namespace {

// Defined after ParamList in this file, so the list exists when it runs. Anything that queries
// the list links this file, and with it the start-up, also from a static library.
const struct ModuleStartUp {
  ModuleStartUp() { CollectCommandLine(); }
} startUp;

}  // namespace
}  // namespace Quennick
