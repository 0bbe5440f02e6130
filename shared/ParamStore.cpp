// The process-wide parameter list and the module's start-up, which fills it before the program's
// own code runs. Its clean-up is the release of the list when the process ends.

#include <string>

#include "platform/ProcessInfo.h"
#include "platform/SystemCodePage.h"
#include "platform/TextFile.h"
#include "shared/ParamFiles.h"
#include "shared/Quennick.h"
#include "shared/RunReport.h"

namespace Quennick {
namespace {

TParamList ParamList;

}  // namespace

bool HasSwitch(std::string_view name) { return HasSwitch(ParamList, name); }

std::string GetParamValue(std::string_view key) { return GetParamValue(ParamList, key); }

void CollectCommandLine() {
  for (const std::string& argument : Frame::ProgramArguments()) {
    ParamList.AppendItem(argument);
    RunReport().AddItem(RunReport().CommandLine, argument);
  }
}

namespace {

class TSystemParamFiles final : public TParamFileAccess {
 public:
  std::u16string ProgramFilePath() override { return Frame::ProgramFilePath(); }

  std::u16string FromAnsi(std::string_view ansi) override { return Frame::AnsiToWide(ansi); }

  void ReadLines(const std::u16string& fileName,
                 const std::function<void(std::string_view)>& onLine) override {
    // A missing or unreadable file is passed over without a word: the entries gathered so far
    // still decide what the program does. The run's event tells of it.
    TParamFileReport& file = RunReport().ParamFiles.emplace_back();
    Frame::WideToAnsiCodePage(fileName, file.Name);
    file.Found = Frame::IsExistingFile(fileName);
    if (!file.Found) return;
    file.Read = Frame::ReadTextFileLines(fileName, [&](std::string_view line) {
      RunReport().AddItem(file.Entries, line);
      onLine(line);
    });
  }
};

// Defined after ParamList in this file, so the list exists when it runs. Anything that queries
// the list links this file, and with it the start-up, also from a static library.
const struct ModuleStartUp {
  ModuleStartUp() {
    CollectCommandLine();
    // Parameter files beside the program; a build of our own reads them from the current
    // directory. The directory itself is not needed afterwards.
    TSystemParamFiles files;
    ResolveParamDir(ParamList, "", files, Frame::IsAnsiLeadByte);
  }
} startUp;

}  // namespace
}  // namespace Quennick
