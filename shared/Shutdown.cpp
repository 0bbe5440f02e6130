#include "Quennick.h"
#include "UniqueHandle.h"

namespace Quennick {
namespace {

DWORD ExitWindowsAs(UINT flags, bool force) {
  EnableShutdownPrivilege();
  if (::ExitWindowsEx(flags | (force ? EWX_FORCE : 0), 0) != FALSE) return ERROR_SUCCESS;
  const DWORD error = ::GetLastError();
  // A refusal must never read as success, even if the system gave no reason.
  return error != ERROR_SUCCESS ? error : ERROR_INVALID_FUNCTION;
}

}  // namespace

void EnableShutdownPrivilege() {
  // No result is examined: a step that fails leaves the next one to fail as well, and the request
  // after this is made in every case. Logging off needs no privilege; it is enabled all the same.
  Frame::UniqueKernelHandle token;
  ::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put());

  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  ::LookupPrivilegeValueA(nullptr, "SeShutDownPrivilege", &privileges.Privileges[0].Luid);
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

  DWORD returnedLength = 0;
  ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, &returnedLength);
}

DWORD LogOffUser(bool force) { return ExitWindowsAs(EWX_LOGOFF, force); }

DWORD ShutDownPC(bool force) { return ExitWindowsAs(EWX_SHUTDOWN, force); }

DWORD RestartPC(bool force) { return ExitWindowsAs(EWX_REBOOT, force); }

}  // namespace Quennick
