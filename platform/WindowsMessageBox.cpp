#include "platform/WindowsMessageBox.h"

#include <windows.h>

#include "platform/SystemErrors.h"
#include "platform/text/Utf8.h"

namespace Platform {

static_assert(MessageBoxOk == MB_OK);

TMessageBoxAnswer TWindowsMessageBox::Show(const char* text, const char* caption, unsigned flags) {
  // Wide, so that an entry named in the box shows as its source wrote it, whatever the code page;
  // the converted texts last until the call returns. No owner window: the program shows none, and
  // an unowned box gets a taskbar button of its own.
  const int button = ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(Utf16Of(text).c_str()),
                                   reinterpret_cast<const wchar_t*>(Utf16Of(caption).c_str()),
                                   flags | MB_APPLMODAL);
  if (button > 0) return {.Button = button};
  return {.Button = button, .Error = LastErrorOrUnexplained()};
}

}  // namespace Platform
