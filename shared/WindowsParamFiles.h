#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/ParamFiles.h"

namespace Quennick {

// The program's path, the ANSI code page and the parameter files, as Windows gives them.
class TWindowsParamFiles final : public TParamFilesSystem {
 public:
  std::u16string ProgramFilePath() override;
  std::u16string FromAnsi(std::string_view ansi) override;
  TReading ReadLines(const std::u16string& fileName,
                     const std::function<void(const Platform::TTextLine&)>& onLine) override;
};

}  // namespace Quennick
