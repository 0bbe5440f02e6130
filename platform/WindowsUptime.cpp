#include "platform/WindowsUptime.h"

#include <windows.h>

namespace Platform {

// https://learn.microsoft.com/windows/win32/api/sysinfoapi/nf-sysinfoapi-gettickcount64
unsigned long long TWindowsUptime::UptimeMilliseconds() { return ::GetTickCount64(); }

}  // namespace Platform
