#include "platform/WindowsSessionLogoff.h"

#include <windows.h>
#include <wtsapi32.h>

#include "platform/WtsApiLibrary.h"
#include "platform/WtsSessionQuery.h"

namespace Platform {
namespace {

using LogoffSessionFunction = BOOL(WINAPI*)(HANDLE, DWORD, BOOL);

// ERROR_INVALID_FUNCTION: a refusal must never read as accepted, even without a code.
unsigned long ErrorOrUnexplained(DWORD error) {
  return error != 0 ? error : ERROR_INVALID_FUNCTION;
}

}  // namespace

TSession TWindowsSessionLogoff::ReadSession(unsigned long sessionId) {
  TSession session{.Id = sessionId};
  const TWtsApiLibrary wtsapi = LoadWtsApi();
  if (!wtsapi.Module) {
    session.UserNameError = ErrorOrUnexplained(wtsapi.Error);
    return session;
  }
  const TWtsSessionQuery query(wtsapi);
  if (!query.Usable()) {
    session.UserNameError = ERROR_PROC_NOT_FOUND;
    return session;
  }
  if (const unsigned long error = query.ReadState(session); error != 0) {
    session.UserNameError = error;
    return session;
  }
  query.ReadUser(session);
  return session;
}

unsigned long TWindowsSessionLogoff::LogOffSession(unsigned long sessionId) {
  const TWtsApiLibrary wtsapi = LoadWtsApi();
  if (!wtsapi.Module) return ErrorOrUnexplained(wtsapi.Error);
  const auto logoffSession = WtsApiFunction<LogoffSessionFunction>(wtsapi, "WTSLogoffSession");
  if (logoffSession == nullptr) return ERROR_PROC_NOT_FOUND;
  // https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtslogoffsession
  // bWait FALSE: the program ends at once, as it does after any request; waiting on one session
  // would hold up the others' logoffs and the caller's own.
  if (!logoffSession(WTS_CURRENT_SERVER_HANDLE, sessionId, FALSE)) {
    return ErrorOrUnexplained(::GetLastError());
  }
  return 0;
}

}  // namespace Platform
