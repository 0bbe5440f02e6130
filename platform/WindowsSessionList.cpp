#include "platform/WindowsSessionList.h"

#include <windows.h>
#include <wtsapi32.h>

#include "platform/SystemErrors.h"
#include "platform/WtsApiLibrary.h"
#include "platform/WtsSessionQuery.h"

namespace Platform {
namespace {

static_assert(static_cast<int>(TSessionState::Active) == WTSActive &&
              static_cast<int>(TSessionState::Disconnected) == WTSDisconnected &&
              static_cast<int>(TSessionState::Init) == WTSInit);

using EnumerateSessionsFunction = BOOL(WINAPI*)(HANDLE, DWORD, DWORD, PWTS_SESSION_INFOW*, DWORD*);

// A failure must never read as an empty list, even without a code.
TSessionListing Failed(unsigned long error) {
  return TSessionListing{false, ErrorOrUnexplained(error), {}};
}

using LogoffSessionFunction = BOOL(WINAPI*)(HANDLE, DWORD, BOOL);

}  // namespace

TSessionListing TWindowsSessionList::ListSessions() {
  const TWtsApiLibrary wtsapi = LoadWtsApi();
  if (!wtsapi.Module) return Failed(wtsapi.Error);
  const auto enumerateSessions =
      WtsApiFunction<EnumerateSessionsFunction>(wtsapi, "WTSEnumerateSessionsW");
  const TWtsSessionQuery query(wtsapi);
  if (enumerateSessions == nullptr || !query.Usable()) return Failed(ERROR_PROC_NOT_FOUND);

  // https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtsenumeratesessionsw
  TWtsMemory<PWTS_SESSION_INFOW> sessions(query.FreeMemory());
  DWORD count = 0;
  if (!enumerateSessions(WTS_CURRENT_SERVER_HANDLE, 0, 1, sessions.put(), &count)) {
    return Failed(LastErrorOrUnexplained());
  }
  TSessionListing listing{true, 0, {}};
  for (DWORD i = 0; i < count; ++i) {
    const WTS_SESSION_INFOW& info = sessions.get()[i];
    TSession session{.Id = info.SessionId, .State = static_cast<TSessionState>(info.State)};
    query.ReadUser(session);
    // Only a disconnected session's times mean anything to a run: how long it has been left.
    if (session.State == TSessionState::Disconnected) session.Times = query.ReadTimes(session.Id);
    listing.Sessions.push_back(std::move(session));
  }
  return listing;
}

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
    return LastErrorOrUnexplained();
  }
  return 0;
}

}  // namespace Platform
