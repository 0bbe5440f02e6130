// The shutdown requests as Windows takes them, and the family's calls that end this session in
// this run's setting.

#include "shared/WindowsShutdown.h"

#include <windows.h>

#include "platform/UniqueHandle.h"
#include "platform/WindowsRunSetting.h"
#include "platform/text/Utf8.h"
#include "shared/Quennick.h"

namespace Quennick {

static_assert(PlannedOtherReason ==
              (SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED));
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
  std::u16string text = Platform::Utf16Of(message.value_or(""));  // the call takes it as writable
  return ::InitiateSystemShutdownExW(
             nullptr, message ? reinterpret_cast<wchar_t*>(text.data()) : nullptr, timeout,
             forceAppsClosed ? TRUE : FALSE, rebootAfterShutdown ? TRUE : FALSE, reason) != FALSE;
}

bool TWindowsShutdown::AbortSystemShutdown() { return ::AbortSystemShutdownA(nullptr) != FALSE; }

// Called by the rule right after the call that failed, before any other.
unsigned long TWindowsShutdown::LastError() { return ::GetLastError(); }

namespace {

// Ends the session as this run's setting allows: see EndSession.
TSessionEndResult EndThisSession(TSessionEnd end, bool force) {
  const Platform::TRunSetting& setting = Platform::ProcessSetting();
  TWindowsShutdown system;
  return EndSession(system, setting.SomeoneCanSee, setting.CallerIsInteractiveUser, end, force);
}

}  // namespace

void EnableShutdownPrivilege() {
  // No result is examined: a step that fails leaves the next one to fail as well, and the request
  // after this is made in every case. Logging off needs no privilege; it is enabled all the same.
  Platform::TUniqueKernelHandle token;
  ::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put());

  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  ::LookupPrivilegeValueA(nullptr, "SeShutDownPrivilege", &privileges.Privileges[0].Luid);
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

  DWORD returnedLength = 0;
  ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, &returnedLength);
}

TSessionEndResult LogOffUser(bool force) { return EndThisSession(TSessionEnd::LogOff, force); }

TSessionEndResult ShutDownPC(bool force) { return EndThisSession(TSessionEnd::ShutDown, force); }

TSessionEndResult RestartPC(bool force) { return EndThisSession(TSessionEnd::Restart, force); }

}  // namespace Quennick
