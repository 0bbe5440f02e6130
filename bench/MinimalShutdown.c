/* The floor for the start-up benchmark: a program that does nothing but the four calls of a
   forced shutdown request, the same calls that "Marrowdene ShutDown Force" makes, and no window,
   no parameter store, no C++ run-time. */

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  HANDLE token = NULL;
  TOKEN_PRIVILEGES privileges = {0};
  DWORD returnedLength = 0;
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)showCommand;
  OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token);
  LookupPrivilegeValueA(NULL, "SeShutDownPrivilege", &privileges.Privileges[0].Luid);
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  AdjustTokenPrivileges(token, FALSE, &privileges, 0, NULL, &returnedLength);
  return ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, 0) ? 0 : 1;
}
