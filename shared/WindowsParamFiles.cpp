#include "shared/WindowsParamFiles.h"

#include "platform/ProcessInfo.h"
#include "platform/WindowsRunSetting.h"
#include "platform/text/WindowsCodePage.h"
#include "platform/text/WindowsTextFile.h"

namespace Quennick {

std::u16string TWindowsParamFiles::ProgramFilePath() { return Platform::ProgramFilePath(); }

std::u16string TWindowsParamFiles::FromAnsi(std::string_view ansi) {
  return Platform::AnsiToWide(ansi);
}

TParamFilesSystem::TReading TWindowsParamFiles::ReadLines(
    const std::u16string& fileName, const std::function<void(const Platform::TTextLine&)>& onLine) {
  // A missing or unreadable file is passed over without a word: the entries gathered so far still
  // decide what the program does. The run's record tells of it, with the system's code.
  // The run's setting says whether it is elevated, and so how strictly each file is judged.
  const Platform::TRunSetting& setting = Platform::ProcessSetting();
  Platform::TWindowsTextFile file;
  return ReadParamFileLines(file, fileName,
                            {.Elevated = setting.Elevated, .UserSid = setting.UserSid}, onLine);
}

}  // namespace Quennick
