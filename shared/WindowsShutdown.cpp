#include "shared/WindowsShutdown.h"

#include <windows.h>

#include "platform/Utf8.h"
#include "shared/Quennick.h"

namespace Quennick {

static_assert(PlannedOtherReason ==
              (SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED));
static_assert(LogoffNotSupported == ERROR_NOT_SUPPORTED);
static_assert(ExitWindowsLogoff == EWX_LOGOFF && ExitWindowsShutdown == EWX_SHUTDOWN &&
              ExitWindowsReboot == EWX_REBOOT && ExitWindowsForce == EWX_FORCE);

void TWindowsShutdown::EnableShutdownPrivilege() { Quennick::EnableShutdownPrivilege(); }

bool TWindowsShutdown::RequestExitWindows(unsigned flags, unsigned long reason) {
  return ::ExitWindowsEx(flags, reason) != FALSE;
}

bool TWindowsShutdown::RequestSystemShutdown(const std::optional<std::string>& message,
                                             unsigned long timeout, bool forceAppsClosed,
                                             bool rebootAfterShutdown, unsigned long reason) {
  // This machine. Without a message or a delay the request is as immediate as ExitWindowsEx's;
  // with a delay Windows shows and holds the countdown, which shutdown /a can call off.
  // Wide, so that the message reaches the people at the screen and event 1074 as it was written,
  // whatever the ANSI code page can spell.
  // https://learn.microsoft.com/windows/win32/api/winreg/nf-winreg-initiatesystemshutdownexw
  std::u16string text = Frame::Utf16Of(message.value_or(""));  // the call takes it as writable
  return ::InitiateSystemShutdownExW(
             nullptr, message ? reinterpret_cast<wchar_t*>(text.data()) : nullptr, timeout,
             forceAppsClosed ? TRUE : FALSE, rebootAfterShutdown ? TRUE : FALSE, reason) != FALSE;
}

bool TWindowsShutdown::AbortSystemShutdown() { return ::AbortSystemShutdownA(nullptr) != FALSE; }

// Called by the rule right after the call that failed, before any other.
unsigned long TWindowsShutdown::LastError() { return ::GetLastError(); }

}  // namespace Quennick
