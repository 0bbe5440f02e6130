// The family's requests to end a session, asked in this run's setting.

#include <windows.h>

#include "platform/UniqueHandle.h"
#include "platform/WindowStation.h"
#include "shared/Quennick.h"
#include "shared/ShutdownRule.h"
#include "shared/WindowsShutdown.h"

namespace Quennick {
namespace {

// Ends the session as this run's setting allows: see EndSession.
TSessionEndResult EndThisSession(TSessionEnd end, bool force) {
  const Frame::TRunSetting& setting = Frame::ProcessSetting();
  TWindowsShutdown system;
  return EndSession(system, setting.SomeoneCanSee, setting.CallerIsInteractiveUser, end, force);
}

}  // namespace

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

TSessionEndResult LogOffUser(bool force) { return EndThisSession(TSessionEnd::LogOff, force); }

TSessionEndResult ShutDownPC(bool force) { return EndThisSession(TSessionEnd::ShutDown, force); }

TSessionEndResult RestartPC(bool force) { return EndThisSession(TSessionEnd::Restart, force); }

}  // namespace Quennick
