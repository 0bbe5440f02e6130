#include "platform/WindowsSessionList.h"

#include <windows.h>
#include <wtsapi32.h>

#include "platform/WtsApiLibrary.h"
#include "platform/WtsSessionQuery.h"

namespace Platform {
namespace {

static_assert(static_cast<int>(TSessionState::Active) == WTSActive &&
              static_cast<int>(TSessionState::Disconnected) == WTSDisconnected &&
              static_cast<int>(TSessionState::Init) == WTSInit);

using EnumerateSessionsFunction = BOOL(WINAPI*)(HANDLE, DWORD, DWORD, PWTS_SESSION_INFOW*, DWORD*);

TSessionListing Failed(DWORD error) {
  // ERROR_INVALID_FUNCTION: a failure must never read as an empty list, even without a code.
  return TSessionListing{false, error != 0 ? error : ERROR_INVALID_FUNCTION, {}};
}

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
    return Failed(::GetLastError());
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

}  // namespace Platform
