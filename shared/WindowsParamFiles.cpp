#include "shared/WindowsParamFiles.h"

#include "platform/ProcessInfo.h"
#include "platform/SystemCodePage.h"
#include "platform/WindowsTextFile.h"

namespace Quennick {

std::u16string TWindowsParamFiles::ProgramFilePath() { return Frame::ProgramFilePath(); }

std::u16string TWindowsParamFiles::FromAnsi(std::string_view ansi) {
  return Frame::AnsiToWide(ansi);
}

TParamFileSystem::TReading TWindowsParamFiles::ReadLines(
    const std::u16string& fileName, const std::function<void(const Frame::TTextLine&)>& onLine) {
  // A missing or unreadable file is passed over without a word: the entries gathered so far still
  // decide what the program does. The run's record tells of it, with the system's code.
  Frame::TWindowsTextFile file;
  return ReadParamFileLines(file, fileName, onLine);
}

}  // namespace Quennick
