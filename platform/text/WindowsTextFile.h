#pragma once

#include "platform/UniqueHandle.h"
#include "platform/text/TextFile.h"

namespace Platform {

// The system's file calls for ReadTextFileLines: CreateFileW once, then GetFileType,
// GetFileInformationByHandle, GetSecurityInfo and ReadFile on its handle, closed when the object
// goes.
class TWindowsTextFile final : public TTextFileSystem {
 public:
  unsigned long Open(const std::u16string& fileName, bool reparsePointItself) override;
  THandleKindAnswer Kind() override;
  TFileSecurityAnswer Security() override;
  TReadAnswer Read(std::span<char> buffer) override;
  TWideToAnsiConverter ToAnsi() override;

 private:
  TUniqueFileHandle file_{INVALID_HANDLE_VALUE};
};

}  // namespace Platform
