#include "platform/WindowStation.h"

#include <windows.h>

#include "platform/UniqueHandle.h"

namespace Frame {
namespace {

// The logon SID among a token's groups, which identifies the logon session the token belongs to.
// https://learn.microsoft.com/windows/win32/api/winnt/ns-winnt-token_groups
std::optional<TSid> LogonSidOf(HANDLE token) {
  DWORD needed = 0;
  ::GetTokenInformation(token, TokenGroups, nullptr, 0, &needed);
  if (needed == 0) return std::nullopt;
  // TOKEN_GROUPS holds pointers: the buffer must be aligned for them.
  std::vector<SID_AND_ATTRIBUTES> buffer(needed / sizeof(SID_AND_ATTRIBUTES) + 1);
  auto* groups = reinterpret_cast<TOKEN_GROUPS*>(buffer.data());
  if (!::GetTokenInformation(token, TokenGroups, groups,
                             static_cast<DWORD>(buffer.size() * sizeof(SID_AND_ATTRIBUTES)),
                             &needed)) {
    return std::nullopt;
  }
  for (DWORD i = 0; i < groups->GroupCount; ++i) {
    const SID_AND_ATTRIBUTES& group = groups->Groups[i];
    if ((group.Attributes & SE_GROUP_LOGON_ID) == SE_GROUP_LOGON_ID && ::IsValidSid(group.Sid)) {
      const auto* bytes = static_cast<const unsigned char*>(group.Sid);
      return TSid(bytes, bytes + ::GetLengthSid(group.Sid));
    }
  }
  return std::nullopt;
}

class TSystemSetting final : public TSettingSystem {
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

  std::vector<TSid> CallerLogonSids() override {
    std::vector<TSid> sids;
    UniqueKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) return sids;
    const std::optional<TSid> own = LogonSidOf(token.get());
    if (!own) return sids;
    sids.push_back(*own);
    // Only a token split by UAC has a linked token; for any other the call fails, as it may.
    TOKEN_LINKED_TOKEN linked = {};
    DWORD needed = 0;
    if (::GetTokenInformation(token.get(), TokenLinkedToken, &linked, sizeof linked, &needed)) {
      const UniqueKernelHandle linkedToken(linked.LinkedToken);
      if (const std::optional<TSid> other = LogonSidOf(linkedToken.get())) sids.push_back(*other);
    }
    return sids;
  }

 private:
  // The handle belongs to the process and must not be closed.
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getprocesswindowstation
  HWINSTA station_ = ::GetProcessWindowStation();
};

TRunSetting AskTheSystem() {
  TSystemSetting system;
  TRunSetting setting = DecideRunSetting(system);
  ::OutputDebugStringA(setting.Description.c_str());
  return setting;
}

}  // namespace

const TRunSetting& ProcessSetting() {
  static const TRunSetting setting = AskTheSystem();
  return setting;
}

}  // namespace Frame
