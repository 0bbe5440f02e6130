#include "platform/WindowsSessionList.h"

#include <windows.h>
#include <wtsapi32.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/Utf8.h"
#include "platform/WtsApiLibrary.h"

namespace Frame {
namespace {

static_assert(static_cast<int>(TSessionState::Active) == WTSActive &&
              static_cast<int>(TSessionState::Disconnected) == WTSDisconnected &&
              static_cast<int>(TSessionState::Init) == WTSInit);

using EnumerateSessionsFunction = BOOL(WINAPI*)(HANDLE, DWORD, DWORD, PWTS_SESSION_INFOW*, DWORD*);
using QuerySessionInformationFunction = BOOL(WINAPI*)(HANDLE, DWORD, WTS_INFO_CLASS, LPWSTR*,
                                                      DWORD*);
using FreeMemoryFunction = void(WINAPI*)(PVOID);

// Memory that a WTS call handed back, freed with WTSFreeMemory when it goes.
template <class Pointer>
class TWtsMemory {
 public:
  explicit TWtsMemory(FreeMemoryFunction freeMemory) : free_(freeMemory) {}
  TWtsMemory(const TWtsMemory&) = delete;
  TWtsMemory& operator=(const TWtsMemory&) = delete;
  ~TWtsMemory() {
    if (memory_ != nullptr) free_(memory_);
  }
  Pointer* put() { return &memory_; }
  Pointer get() const { return memory_; }

 private:
  FreeMemoryFunction free_;
  Pointer memory_ = nullptr;
};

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
  const auto querySessionInformation =
      WtsApiFunction<QuerySessionInformationFunction>(wtsapi, "WTSQuerySessionInformationW");
  const auto freeMemory = WtsApiFunction<FreeMemoryFunction>(wtsapi, "WTSFreeMemory");
  if (enumerateSessions == nullptr || querySessionInformation == nullptr || freeMemory == nullptr) {
    return Failed(ERROR_PROC_NOT_FOUND);
  }

  // https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtsenumeratesessionsw
  TWtsMemory<PWTS_SESSION_INFOW> sessions(freeMemory);
  DWORD count = 0;
  if (!enumerateSessions(WTS_CURRENT_SERVER_HANDLE, 0, 1, sessions.put(), &count)) {
    return Failed(::GetLastError());
  }
  TSessionListing listing{true, 0, {}};
  for (DWORD i = 0; i < count; ++i) {
    const WTS_SESSION_INFOW& info = sessions.get()[i];
    TSession session{info.SessionId, static_cast<TSessionState>(info.State), {}, 0};
    TWtsMemory<LPWSTR> name(freeMemory);
    DWORD bytes = 0;
    if (!querySessionInformation(WTS_CURRENT_SERVER_HANDLE, info.SessionId, WTSUserName, name.put(),
                                 &bytes)) {
      const DWORD error = ::GetLastError();
      session.UserNameError = error != 0 ? error : ERROR_INVALID_FUNCTION;
    } else if (name.get() != nullptr) {
      // As written, for the record: the ANSI code page may not spell it.
      AppendUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(name.get())),
                 session.UserName);
    }
    listing.Sessions.push_back(std::move(session));
  }
  return listing;
}

}  // namespace Frame
