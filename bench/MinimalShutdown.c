/* The floor for the start-up benchmark: a program that does nothing but the four calls of a
   forced shutdown request, the same calls that "Marrowdene ShutDown Force" makes, and no window,
   no parameter store, no C++ run-time. */

#include <windows.h>

/* Annotated as the Windows SDK declares it; MSVC warns of a definition that differs (C28251). */
int WINAPI WinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous, _In_ LPSTR commandLine,
                   _In_ int showCommand) {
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
  return ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, SHTDN_REASON_MAJOR_OTHER |
                                                     SHTDN_REASON_MINOR_OTHER |
                                                     SHTDN_REASON_FLAG_PLANNED)
             ? 0
             : 1;
}
