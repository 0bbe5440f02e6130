// The shutdown requests as Windows takes them, and the family's calls that end this session in
// this run's setting.

#include "shared/WindowsShutdown.h"

#include <windows.h>

#include "platform/SystemErrors.h"
#include "platform/UniqueHandle.h"
#include "platform/WindowsRunSetting.h"
#include "platform/text/Utf8.h"
#include "shared/Quennick.h"

namespace Quennick {

static_assert(ReasonFlagPlanned == SHTDN_REASON_FLAG_PLANNED);
static_assert(PlannedOtherReason ==
              (SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED));
static_assert(ExitWindowsLogoff == EWX_LOGOFF && ExitWindowsShutdown == EWX_SHUTDOWN &&
              ExitWindowsReboot == EWX_REBOOT && ExitWindowsForce == EWX_FORCE);

void TWindowsShutdown::EnableShutdownPrivilege() { Quennick::EnableShutdownPrivilege(); }

// Each reads the error code right after the call that failed, before any other call can change it.
unsigned long TWindowsShutdown::RequestExitWindows(unsigned flags, unsigned long reason) {
  return ::ExitWindowsEx(flags, reason) ? Platform::NoError : Platform::LastErrorOrUnexplained();
}

unsigned long TWindowsShutdown::RequestSystemShutdown(const TRequest& request) {
  // This machine. Without a message or a delay the request is as immediate as ExitWindowsEx's;
  // with a delay Windows shows and holds the countdown, which shutdown /a can call off.
  // Wide, so that the message reaches the people at the screen and event 1074 as it was written,
  // whatever the ANSI code page can spell.
  // https://learn.microsoft.com/windows/win32/api/winreg/nf-winreg-initiatesystemshutdownexw
  const std::optional<std::string>& message = request.Message;
  std::u16string text = Platform::Utf16Of(message.value_or(""));  // the call takes it as writable
  const BOOL accepted = ::InitiateSystemShutdownExW(
      nullptr, message ? reinterpret_cast<wchar_t*>(text.data()) : nullptr, request.Timeout,
      request.ForceAppsClosed ? TRUE : FALSE, request.Reboot ? TRUE : FALSE, request.Reason);
  return accepted ? Platform::NoError : Platform::LastErrorOrUnexplained();
}

unsigned long TWindowsShutdown::AbortSystemShutdown() {
  return ::AbortSystemShutdownA(nullptr) ? Platform::NoError : Platform::LastErrorOrUnexplained();
}

namespace {

// Ends the session as this run's setting allows: see EndSession.
TSessionEndResult EndThisSession(TSessionEnd end, bool force) {
  const Platform::TRunSetting& setting = Platform::ProcessSetting();
  TWindowsShutdown system;
  return EndSession(system, {setting.SomeoneCanSee, setting.CallerIsInteractiveUser},
                    {.End = end, .Force = force});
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
