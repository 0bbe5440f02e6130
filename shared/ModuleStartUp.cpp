// The module's start-up, a static constructor that runs before the program's own code: it fills
// the process-wide parameter store, which is read-only afterwards. Its clean-up is the release of
// the list when the process ends.

#include <string>

#include "platform/ProcessInfo.h"
#include "platform/text/WindowsCodePage.h"
#include "shared/ParamStartUp.h"
#include "shared/Quennick.h"
#include "shared/WindowsParamFiles.h"

namespace Quennick {
namespace {

TParamStore FillFromThisProcess() {
  TWindowsParamFiles files;
  return FillParamStore(Platform::ProgramArguments(), files, Platform::IsAnsiLeadByte);
}

// Filled when first asked for, and asked for by the start-up below, so it is complete before the
// program's own code runs, whatever order the linker gave the modules' start-up. Anything that
// queries the list links this file, and with it the start-up, also from a static library.
const TParamStore& Store() {
  static const TParamStore store = FillFromThisProcess();
  return store;
}

const struct ModuleStartUp {
  ModuleStartUp() { Store(); }
} startUp;

}  // namespace

const TParamList& ParamList() { return Store().List; }

const TParamSources& ParamSources() { return Store().Sources; }

bool HasSwitch(std::string_view name) { return HasSwitch(ParamList(), name); }

std::string GetParamValue(std::string_view key) { return GetParamValue(ParamList(), key); }

}  // namespace Quennick
