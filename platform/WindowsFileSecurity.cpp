#include "platform/WindowsFileSecurity.h"

// After windows.h, which declares what it takes.
#include <aclapi.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/Sids.h"
#include "platform/UniqueHandle.h"
#include "platform/WindowsToken.h"

namespace Platform {
namespace {

std::string SidTextOf(PSID sid) {
  if (sid == nullptr || !::IsValidSid(sid)) return {};
  return SidText(SidBytes(sid));
}

// The entry's kind and, for the types whose SID follows the mask at once, its SID. An object entry
// (for directory objects, never seen on a file) keeps its SID elsewhere: left empty, so that no
// account passes for it.
// https://learn.microsoft.com/windows/win32/secauthz/ace
TAccessEntry EntryOf(const void* ace) {
  const auto* header = static_cast<const ACE_HEADER*>(ace);
  // Every ACE type places its mask right after the header; ACCESS_ALLOWED_ACE shows the layout.
  const auto* simple = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
  TAccessEntry entry{.InheritOnly = (header->AceFlags & INHERIT_ONLY_ACE) != 0,
                     .Mask = simple->Mask};
  switch (header->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_ACE_TYPE:
      entry.Kind = TAceKind::Allow;
      entry.Sid = SidTextOf(const_cast<DWORD*>(&simple->SidStart));
      break;
    case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE:
      entry.Kind = TAceKind::Allow;
      break;
    case ACCESS_DENIED_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_ACE_TYPE:
      entry.Kind = TAceKind::Deny;
      entry.Sid = SidTextOf(const_cast<DWORD*>(&simple->SidStart));
      break;
    case ACCESS_DENIED_OBJECT_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE:
      entry.Kind = TAceKind::Deny;
      break;
    default:
      entry.Kind = TAceKind::Other;
      break;
  }
  return entry;
}

}  // namespace

std::optional<TFileSecurity> FileSecurityFrom(PSID owner, PACL dacl) {
  TFileSecurity security{.Owner = SidTextOf(owner)};
  if (dacl == nullptr) return security;
  security.Dacl.emplace();
  for (DWORD index = 0; index < dacl->AceCount; ++index) {
    void* ace = nullptr;
    if (!::GetAce(dacl, index, &ace)) return std::nullopt;
    security.Dacl->push_back(EntryOf(ace));
  }
  return security;
}

TFileSecurityAnswer FileSecurityOf(HANDLE file) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // Returns its error code rather than setting the last error.
  // https://learn.microsoft.com/windows/win32/api/aclapi/nf-aclapi-getsecurityinfo
  const DWORD error = ::GetSecurityInfo(file, SE_FILE_OBJECT,
                                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                        &owner, nullptr, &dacl, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return {.Error = error};
  const TUniqueLocalMemory held(descriptor);
  std::optional<TFileSecurity> security = FileSecurityFrom(owner, dacl);
  if (!security) return {.Error = ERROR_INVALID_ACL};
  return {.Security = std::move(security)};
}

}  // namespace Platform
