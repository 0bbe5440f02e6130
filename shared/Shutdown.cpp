#include <windows.h>

#include "platform/UniqueHandle.h"
#include "platform/Utf8.h"
#include "platform/WindowStation.h"
#include "shared/Quennick.h"
#include "shared/ShutdownRule.h"

namespace Quennick {
namespace {

static_assert(PlannedOtherReason ==
              (SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED));
static_assert(LogoffNotSupported == ERROR_NOT_SUPPORTED);
static_assert(ExitWindowsLogoff == EWX_LOGOFF && ExitWindowsShutdown == EWX_SHUTDOWN &&
              ExitWindowsReboot == EWX_REBOOT && ExitWindowsForce == EWX_FORCE);

class TWindowsShutdown final : public TShutdownSystem {
 public:
  void EnableShutdownPrivilege() override { Quennick::EnableShutdownPrivilege(); }

  bool RequestExitWindows(unsigned flags, unsigned long reason) override {
    return ::ExitWindowsEx(flags, reason) != FALSE;
  }

  bool RequestSystemShutdown(const std::optional<std::string>& message, unsigned long timeout,
                             bool forceAppsClosed, bool rebootAfterShutdown,
                             unsigned long reason) override {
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

  bool AbortSystemShutdown() override { return ::AbortSystemShutdownA(nullptr) != FALSE; }

  // Called by the rule right after the call that failed, before any other.
  unsigned long LastError() override { return ::GetLastError(); }
};

}  // namespace

TSessionEndResult PlanSessionEnd(TSessionEnd end, bool force, const TRequestOptions& options) {
  const Frame::TRunSetting& setting = Frame::ProcessSetting();
  return PlanSessionEnd(setting.SomeoneCanSee, setting.CallerIsInteractiveUser, end, force,
                        options);
}

TSessionEndResult MakeRequest(const TSessionEndResult& plan) {
  TWindowsShutdown system;
  return MakeRequest(system, plan);
}

unsigned long AbortShutdown() {
  TWindowsShutdown system;
  return AbortShutdown(system);
}

void EnableShutdownPrivilege() {
  // No result is examined: a step that fails leaves the next one to fail as well, and the request
  // after this is made in every case. Logging off needs no privilege; it is enabled all the same.
  Frame::TUniqueKernelHandle token;
  ::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put());

  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  ::LookupPrivilegeValueA(nullptr, "SeShutDownPrivilege", &privileges.Privileges[0].Luid);
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

  DWORD returnedLength = 0;
  ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, &returnedLength);
}

TSessionEndResult LogOffUser(bool force) {
  return MakeRequest(PlanSessionEnd(TSessionEnd::LogOff, force));
}

TSessionEndResult ShutDownPC(bool force) {
  return MakeRequest(PlanSessionEnd(TSessionEnd::ShutDown, force));
}

TSessionEndResult RestartPC(bool force) {
  return MakeRequest(PlanSessionEnd(TSessionEnd::Restart, force));
}

}  // namespace Quennick
