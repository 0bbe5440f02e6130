#include "platform/WindowsMessageBox.h"

#include <windows.h>

#include "platform/WindowsRunSetting.h"

namespace Platform {

static_assert(MessageBoxOk == MB_OK);

std::optional<bool> TWindowsMessageBox::SomeoneCanSee() { return ProcessSetting().SomeoneCanSee; }

int TWindowsMessageBox::Show(const char* text, const char* caption, unsigned flags) {
  // No owner window: the program shows none, and an unowned box gets a taskbar button of its own.
  return ::MessageBoxA(nullptr, text, caption, flags | MB_APPLMODAL);
}

unsigned long TWindowsMessageBox::LastError() { return ::GetLastError(); }

}  // namespace Platform
