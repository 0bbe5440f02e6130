#include "platform/WindowsRunSetting.h"

#include <windows.h>

#include <utility>

#include "platform/UniqueHandle.h"
#include "platform/WindowsToken.h"

namespace Platform {
namespace {

// The logon SID among a token's groups, which identifies the logon session the token belongs to:
// nullopt if the groups cannot be read, an empty SID if none of them is a logon SID.
// https://learn.microsoft.com/windows/win32/api/winnt/ns-winnt-token_groups
std::optional<TSid> LogonSidOf(HANDLE token) {
  std::vector<SID_AND_ATTRIBUTES> buffer = TokenInformation(token, TokenGroups);
  if (buffer.empty()) return std::nullopt;
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
  for (DWORD i = 0; i < groups->GroupCount; ++i) {
    const SID_AND_ATTRIBUTES& group = groups->Groups[i];
    if ((group.Attributes & SE_GROUP_LOGON_ID) == SE_GROUP_LOGON_ID && ::IsValidSid(group.Sid)) {
      return SidBytes(group.Sid);
    }
  }
  return TSid();
}

// Whether UAC elevated the token: false where the system cannot say, as before Windows Vista.
// https://learn.microsoft.com/windows/win32/api/winnt/ns-winnt-token_elevation
bool IsElevatedToken(HANDLE token) {
  TOKEN_ELEVATION elevation = {};
  DWORD needed = 0;
  return ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &needed) &&
         elevation.TokenIsElevated != 0;
}

// Whether the Administrators group is among the token's groups and enabled: a group UAC left in
// a filtered token is there for deny only, and grants nothing.
bool AdministratorsEnabledIn(HANDLE token) {
  std::vector<SID_AND_ATTRIBUTES> buffer = TokenInformation(token, TokenGroups);
  if (buffer.empty()) return false;
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
  for (DWORD i = 0; i < groups->GroupCount; ++i) {
    const SID_AND_ATTRIBUTES& group = groups->Groups[i];
    if ((group.Attributes & SE_GROUP_ENABLED) != 0 && ::IsValidSid(group.Sid) &&
        SidText(SidBytes(group.Sid)) == AdministratorsSid) {
      return true;
    }
  }
  return false;
}

class TWindowsRunSetting final : public TRunSettingSystem {
 public:
  std::optional<bool> WindowStationVisible() override {
    USEROBJECTFLAGS flags = {};
    DWORD needed = 0;
    if (station_ == nullptr ||
        !::GetUserObjectInformationA(station_, UOI_FLAGS, &flags, sizeof flags, &needed)) {
      return std::nullopt;
    }
    return (flags.dwFlags & WSF_VISIBLE) != 0;
  }

  // The process's own session, as the token's TokenSessionId also gives it.
  std::optional<unsigned long> SessionId() override {
    DWORD session = 0;
    if (!::ProcessIdToSessionId(::GetCurrentProcessId(), &session)) return std::nullopt;
    return session;
  }

  // No user is associated with the station where the system reports a length of 0.
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getuserobjectinformationa
  std::optional<TSid> WindowStationUser() override {
    DWORD needed = 0;
    if (station_ == nullptr) return std::nullopt;
    ::GetUserObjectInformationA(station_, UOI_USER_SID, nullptr, 0, &needed);
    if (needed == 0) return std::nullopt;
    TSid sid(needed);
    if (!::GetUserObjectInformationA(station_, UOI_USER_SID, sid.data(), needed, &needed) ||
        !::IsValidSid(sid.data())) {
      return std::nullopt;
    }
    sid.resize(::GetLengthSid(sid.data()));
    return sid;
  }

  std::optional<TCallerToken> CallerToken() override {
    TUniqueKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) return std::nullopt;
    std::optional<TSid> user = TokenUserSid(token.get());
    const std::optional<TSid> own = LogonSidOf(token.get());
    if (!user || !own) return std::nullopt;
    TCallerToken caller{.User = std::move(*user),
                        .LogonSids = {},
                        .Elevated = IsElevatedToken(token.get()),
                        .AdministratorsEnabled = AdministratorsEnabledIn(token.get())};
    if (own->empty()) return caller;
    caller.LogonSids.push_back(*own);
    // Only a token split by UAC has a linked token; for any other the call fails, as it may.
    TOKEN_LINKED_TOKEN linked = {};
    DWORD needed = 0;
    if (::GetTokenInformation(token.get(), TokenLinkedToken, &linked, sizeof linked, &needed)) {
      const TUniqueKernelHandle linkedToken(linked.LinkedToken);
      const std::optional<TSid> other = LogonSidOf(linkedToken.get());
      if (other && !other->empty()) caller.LogonSids.push_back(*other);
    }
    return caller;
  }

 private:
  // The handle belongs to the process and must not be closed.
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getprocesswindowstation
  HWINSTA station_ = ::GetProcessWindowStation();
};

TRunSetting AskTheSystem() {
  TWindowsRunSetting system;
  TRunSetting setting = DecideRunSetting(system);
  // A line of its own in a debugger or a trace, so it says what it is.
  ::OutputDebugStringA(("setting: " + setting.Description).c_str());
  return setting;
}

}  // namespace

const TRunSetting& ProcessSetting() {
  static const TRunSetting setting = AskTheSystem();
  return setting;
}

}  // namespace Platform
