#include "platform/WindowsUptime.h"

#include <windows.h>

namespace Frame {

// https://learn.microsoft.com/windows/win32/api/sysinfoapi/nf-sysinfoapi-gettickcount64
unsigned long long TWindowsUptime::UptimeMilliseconds() { return ::GetTickCount64(); }

}  // namespace Frame
