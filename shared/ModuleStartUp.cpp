// The module's start-up, a static constructor that runs before the program's own code: it fills
// the process-wide parameter store, which is read-only afterwards. Its clean-up is the release of
// the list when the process ends.

#include <string>

#include "platform/ProcessInfo.h"
#include "platform/SystemCodePage.h"
#include "platform/WindowsTextFile.h"
#include "shared/ParamStartUp.h"
#include "shared/Quennick.h"

namespace Quennick {
namespace {

class TWindowsParamFiles final : public TParamFileSystem {
 public:
  std::u16string ProgramFilePath() override { return Frame::ProgramFilePath(); }

  std::u16string FromAnsi(std::string_view ansi) override { return Frame::AnsiToWide(ansi); }

  std::string ToAnsi(std::u16string_view wide) override {
    std::string ansi;
    Frame::WideToAnsiCodePage(wide, ansi);
    return ansi;
  }

  TReading ReadLines(const std::u16string& fileName,
                     const std::function<void(std::string_view)>& onLine) override {
    // A missing or unreadable file is passed over without a word: the entries gathered so far
    // still decide what the program does. The run's record tells of it, with the system's code.
    Frame::TWindowsTextFile file;
    return ReadParamFileLines(file, fileName, onLine);
  }
};

TParamStore FillFromThisProcess() {
  TWindowsParamFiles files;
  return FillParamStore(Frame::ProgramArguments(), files, Frame::IsAnsiLeadByte);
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
