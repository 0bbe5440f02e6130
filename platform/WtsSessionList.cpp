/*
 * Lists the machine's sessions with wtsapi32.dll loaded for the length of one call. ListSessions
 * loads the library, looks up its three functions, enumerates the sessions and then asks for each
 * one's user name. A failure before the loop ends the call through Failed, with no sessions; a
 * name that cannot be read is noted in its own session, and the listing goes on. Memory from the
 * library sits in TWtsMemory, which frees it through the library's own function, so the library
 * must stay loaded until the last of it is gone.
 */
#include "platform/WtsSessionList.h"

#include <windows.h>
#include <wtsapi32.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/SystemCodePage.h"
#include "platform/SystemDllLoad.h"
#include "platform/UniqueHandle.h"

namespace Frame {
namespace {

// ListSessions casts the system's state straight to TSessionState, which holds only while these
// values agree.
static_assert(static_cast<int>(TSessionState::Active) == WTSActive &&
              static_cast<int>(TSessionState::Disconnected) == WTSDisconnected &&
              static_cast<int>(TSessionState::Init) == WTSInit);

void UnloadModule(HMODULE module) { ::FreeLibrary(module); }
using UniqueModule = TUniqueHandle<HMODULE, UnloadModule, nullptr>;

const wchar_t* WideName(const std::u16string& name) {
  return reinterpret_cast<const wchar_t*>(name.c_str());
}

// The error code of the call that has just failed, read before any other call can change it.
unsigned long FailureCode() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? error : ERROR_INVALID_FUNCTION;
}

// The loader's calls for LoadSystemDll; the DLL loaded stays loaded as long as the object.
// https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-loadlibraryexw
class TWindowsSystemDllLoad final : public TSystemDllLoadSystem {
 public:
  unsigned long LoadFromSystem32(std::u16string_view name) override {
    return Load(std::u16string(name), LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  TSystemDirectory SystemDirectory() override {
    // Windows is never installed deeper than MAX_PATH.
    std::array<wchar_t, MAX_PATH> path{};
    const UINT size = ::GetSystemDirectoryW(path.data(), path.size());
    if (size == 0) return {.Error = FailureCode()};
    // At 260 or more the path did not fit, and size is the room it needs.
    if (size >= path.size()) return {.Error = ERROR_INSUFFICIENT_BUFFER};
    return {.Path = std::u16string(reinterpret_cast<const char16_t*>(path.data()), size)};
  }
  unsigned long LoadFromFullPath(const std::u16string& fullPath) override {
    return Load(fullPath, LOAD_WITH_ALTERED_SEARCH_PATH);
  }

  HMODULE Module() const { return module_.get(); }

 private:
  unsigned long Load(const std::u16string& name, DWORD flags) {
    module_.reset(::LoadLibraryExW(WideName(name), nullptr, flags));
    return module_ ? ERROR_SUCCESS : FailureCode();
  }

  UniqueModule module_;
};

using EnumerateSessionsFunction = BOOL(WINAPI*)(HANDLE, DWORD, DWORD, PWTS_SESSION_INFOW*, DWORD*);
using QuerySessionInformationFunction = BOOL(WINAPI*)(HANDLE, DWORD, WTS_INFO_CLASS, LPWSTR*,
                                                      DWORD*);
using FreeMemoryFunction = void(WINAPI*)(PVOID);

// Memory that a WTS call handed back, freed with WTSFreeMemory when it goes.
template <class Pointer>
class TWtsMemory {
 public:
  explicit TWtsMemory(FreeMemoryFunction freeMemory) : free_(freeMemory) {}
  // A copy would free the same memory twice.
  TWtsMemory(const TWtsMemory&) = delete;
  TWtsMemory& operator=(const TWtsMemory&) = delete;
  ~TWtsMemory() {
    if (memory_ != nullptr) free_(memory_);
  }
  // For one call per object: a second answer would overwrite the first pointer, which would then
  // never be freed.
  Pointer* put() { return &memory_; }
  Pointer get() const { return memory_; }

 private:
  FreeMemoryFunction free_;
  Pointer memory_ = nullptr;
};

template <class Function>
Function Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

TSessionListing Failed(DWORD error) {
  // ERROR_INVALID_FUNCTION: a failure must never read as an empty list, even without a code.
  return TSessionListing{false, error != 0 ? error : ERROR_INVALID_FUNCTION, {}};
}

}  // namespace

TSessionListing TWtsSessionList::ListSessions() {
  // Declared before the TWtsMemory objects, so destroyed after them: their destructors call
  // WTSFreeMemory inside this library.
  TWindowsSystemDllLoad wtsapi;
  if (const unsigned long error = LoadSystemDll(wtsapi, u"wtsapi32.dll"); error != 0) {
    return Failed(error);
  }
  const auto enumerateSessions =
      Lookup<EnumerateSessionsFunction>(wtsapi.Module(), "WTSEnumerateSessionsW");
  const auto querySessionInformation =
      Lookup<QuerySessionInformationFunction>(wtsapi.Module(), "WTSQuerySessionInformationW");
  const auto freeMemory = Lookup<FreeMemoryFunction>(wtsapi.Module(), "WTSFreeMemory");
  // Checked together before the first call, since TWtsMemory calls its function without a check.
  if (enumerateSessions == nullptr || querySessionInformation == nullptr || freeMemory == nullptr) {
    return Failed(ERROR_PROC_NOT_FOUND);
  }

  // https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtsenumeratesessionsw
  TWtsMemory<PWTS_SESSION_INFOW> sessions(freeMemory);
  DWORD count = 0;
  // 0 is reserved and 1 is the version of the request, the only values the call takes.
  if (!enumerateSessions(WTS_CURRENT_SERVER_HANDLE, 0, 1, sessions.put(), &count)) {
    return Failed(::GetLastError());
  }
  // From here the listing counts as read, even with count 0: an empty list with true, where Failed
  // gives false.
  TSessionListing listing{true, 0, {}};
  for (DWORD i = 0; i < count; ++i) {
    const WTS_SESSION_INFOW& info = sessions.get()[i];
    TSession session{info.SessionId, static_cast<TSessionState>(info.State), {}, 0};
    // Made anew for each session, so that one name is freed before the next is asked for.
    TWtsMemory<LPWSTR> name(freeMemory);
    DWORD bytes = 0;
    // A session whose name cannot be read stays in the list, with the code in UserNameError and
    // UserName empty.
    if (!querySessionInformation(WTS_CURRENT_SERVER_HANDLE, info.SessionId, WTSUserName, name.put(),
                                 &bytes)) {
      const DWORD error = ::GetLastError();
      session.UserNameError = error != 0 ? error : ERROR_INVALID_FUNCTION;
    } else if (name.get() != nullptr) {
      // A name the code page cannot spell keeps a "?" in its place: it still names a user.
      WideToAnsiCodePage(std::u16string_view(reinterpret_cast<const char16_t*>(name.get())),
                         session.UserName);
    }
    listing.Sessions.push_back(std::move(session));
  }
  return listing;
}

}  // namespace Frame
